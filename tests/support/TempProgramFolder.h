#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tbn::test {

// A program folder of its own for a test: Data/ with a database created from the schema, the ini path
// and the program folder pointed at it, the connection open. Everything is reset when it goes.
// Every file below the folder with its size, sorted: a listing that shows nothing was created or changed.
QStringList folderListing(const QString& folder);

class TempProgramFolder
{
public:
    explicit TempProgramFolder(bool openDatabase = true);
    ~TempProgramFolder();

    QString path(const QString& relative = QString()) const;
    QString databasePath() const { return path(QStringLiteral("Data/data.mdb")); }
    // Writes a file below the folder (its folders are created), as bytes.
    void writeFile(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

} // namespace tbn::test
