/*
 * Implements cStringBuilder over a buffer padded with spaces, which is kept as long as m_capacity.
 * growTo widens it in whole chunks. Each edit overwrites characters in place with equal-length
 * replace calls and then moves m_length, so ToString and Find only ever look at the first m_length
 * characters.
 */
#include "StringBuilder.h"

#include "platform/Errors.h"

namespace tbn {
namespace {

// Every range check ends here. The call does not return, so the calling edit stops before it
// changes anything.
[[noreturn]] void subscriptOutOfRange()
{
    raise(9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
}

} // namespace

void cStringBuilder::growTo(int length)
{
    // Capacity grows from its current value in whole chunks: with capacity 0 and chunk size 8192,
    // a length of 10000 gives 16384, and 16384 spaces are appended.
    if (length <= m_capacity) return;
    int capacity = m_capacity;
    while (capacity < length) capacity += m_chunkSize;
    m_buffer.append(QString(capacity - m_capacity, QLatin1Char(' ')));
    m_capacity = capacity;
}

void cStringBuilder::setTheString(const QString& sThis)
{
    if (sThis.isEmpty()) {
        m_buffer.clear();
        m_length = 0;
        m_capacity = 0;
        return;
    }
    // A text shorter than the old content keeps the capacity and the old characters after position
    // n; only m_length marks the new end.
    const int n = static_cast<int>(sThis.size());
    growTo(n);
    m_buffer.replace(0, n, sThis);
    m_length = n;
}

void cStringBuilder::Append(const QString& sThis)
{
    const int n = static_cast<int>(sThis.size());
    if (n == 0) return;
    growTo(m_length + n);
    m_buffer.replace(m_length, n, sThis);
    m_length += n;
}

void cStringBuilder::Insert(int iIndex, const QString& sThis)
{
    if (iIndex < 0 || iIndex > m_length) subscriptOutOfRange();
    const int n = static_cast<int>(sThis.size());
    if (n == 0) return;
    // Growing first makes room for the tail shifted to iIndex+n. Example: inserting "XY" at 2 into
    // "abcde" first moves "cde" to 4..6, then writes "XY" at 2, giving "abXYcde".
    growTo(m_length + n);
    // Move the tail right by n, then put the text into the gap.
    m_buffer.replace(iIndex + n, m_length - iIndex, m_buffer.mid(iIndex, m_length - iIndex));
    m_buffer.replace(iIndex, n, sThis);
    m_length += n;
}

void cStringBuilder::Remove(int iIndex, int lLen)
{
    if (iIndex < 0 || lLen < 0 || iIndex > m_length || iIndex + lLen > m_length) subscriptOutOfRange();
    const int tail = m_length - iIndex - lLen;
    // The tail is copied left over the removed characters; the last lLen characters in the buffer
    // keep their old text, now beyond the length.
    m_buffer.replace(iIndex, tail, m_buffer.mid(iIndex + lLen, tail));
    m_length -= lLen;
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, int compare) const
{
    // Start indexes are 1-based. Values below 1 count as 1, and a start past the content finds
    // nothing.
    if (lStartIndex < 1) lStartIndex = 1;
    if (lStartIndex > m_length) return 0;
    const QStringView content = QStringView(m_buffer).left(m_length);
    const qsizetype at = content.indexOf(sToFind, lStartIndex - 1, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

void cStringBuilder::HeapMinimize()
{
    // Capacity drops one chunk at a time until no more than one chunk is spare: length 100,
    // capacity 24576 and chunk 8192 end at 8192.
    if (m_capacity - m_length <= m_chunkSize) return;
    while (m_capacity - m_length > m_chunkSize) m_capacity -= m_chunkSize;
    m_buffer.truncate(m_capacity);
}

} // namespace tbn
