#include "TempProgramFolder.h"

#include "core/Globals.h"
#include "data/Schema.h"
#include "language/Language.h"
#include "platform/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tbn::test {

QStringList folderListing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << it.filePath().mid(folder.size()) + " " + QString::number(it.fileInfo().size());
    }
    out.sort();
    return out;
}

TempProgramFolder::TempProgramFolder(bool openDatabase)
{
    resetGlobals();
    language() = LanguageState();
    paths::setProgramFolder(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("language"));
    CreateDatabase(databasePath());
    globals().IniFilePath = path(QStringLiteral("Data/tablinor.ini"));
    if (openDatabase) {
        globals().DatabasePath = databasePath();
        globals().DBConnection.Open(databasePath());
    }
}

TempProgramFolder::~TempProgramFolder()
{
    resetGlobals();
    language() = LanguageState();
    paths::setProgramFolder(QString());
}

QString TempProgramFolder::path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

void TempProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace tbn::test
