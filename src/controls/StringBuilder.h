#pragma once

#include <QString>

namespace tbn {

// Collects text in a buffer that grows in chunks, so that many small appends do not copy the whole text
// each time. Only the first Length() characters count; the buffer behind them holds spaces from growing
// or leftovers of earlier content.
class cStringBuilder
{
public:
    int Length() const { return m_length; }
    int Capacity() const { return m_capacity; }
    int ChunkSize() const { return m_chunkSize; }
    void setChunkSize(int iChunkSize) { m_chunkSize = iChunkSize; } // at least 1

    QString ToString() const { return m_buffer.left(m_length); }
    // Replaces the content; an empty text also gives back the whole buffer.
    void setTheString(const QString& sThis);
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Puts the text before the character at iIndex (0-based); iIndex = Length() appends. Raises error 9
    // outside 0 to Length(), leaving the content as it was.
    void Insert(int iIndex, const QString& sThis);
    void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
    // Removes lLen characters from iIndex (0-based); error 9 when that leaves the content.
    void Remove(int iIndex, int lLen);
    // The 1-based position of sToFind in the content at or after lStartIndex (1-based); 0 when there is
    // none. compare 0 compares exactly, 1 ignores letter case.
    int Find(const QString& sToFind, int lStartIndex = 1, int compare = 0) const;
    // Gives back spare capacity beyond one chunk.
    void HeapMinimize();

private:
    void growTo(int length);

    QString m_buffer;
    int m_length = 0;
    int m_capacity = 0;
    int m_chunkSize = 8192;
};

} // namespace tbn
