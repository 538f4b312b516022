#include "StartupShutdown.h"

#include "Lookups.h"
#include "SqlHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/IniSettings.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tbn {
namespace {

const QString kReinstall = QStringLiteral("\r\n\r\nBitte Installieren Sie tablinor erneut.");

// Writes the file's data to the disk before it is renamed over the database.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// True when the file opens as a database that holds the settings table.
bool isProgramDatabase(const QString& path)
{
    try {
        Connection probe;
        probe.Open(path);
        return probe.tableInfo(QStringLiteral("tbl_Settings")) != nullptr;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

bool OpenDatabase()
{
    GlobalState& g = globals();
    DoEvents();
    const QString defaultPath = paths::inProgramFolder(QStringLiteral("Data/data.mdb"));
    g.DatabasePath = paths::fromNative(LoadIniSetting(QStringLiteral("Database"), QStringLiteral("AccessDatabase"),
                                                      defaultPath));
    // A named file that is no database of the program (the settings editor takes any existing file) gives way
    // to the delivered database.
    if (FileExists(g.DatabasePath) && g.DatabasePath != defaultPath && !isProgramDatabase(g.DatabasePath))
        g.DatabasePath = defaultPath;
    if (!FileExists(g.DatabasePath)) {
        g.DatabasePath = defaultPath;
        if (!FileExists(g.DatabasePath)) {
            Services::instance().messages().showCritical(
                QStringLiteral("Datenbank nicht gefunden"),
                QStringLiteral("Die Datenbank 'data.mdb' konnte nicht gefunden werden!") + kReinstall);
            return false;
        }
    }
    try {
        if (g.DBConnection.State() != 0) g.DBConnection.Close();
        g.DBConnection.CommandTimeout = 60;
        g.DBConnection.Open(g.DatabasePath);
        return true;
    } catch (const Error&) {
        Services::instance().messages().showCritical(QStringLiteral("Datenbankfehler"),
                                                     QStringLiteral("Fehler beim Öffnen der Datenbank!") + kReinstall);
        return false;
    }
}

void DeleteOldReservations()
{
    const int days = static_cast<int>(GetAutoDeleteDays(globals().ResvAutoDeleteFX));
    if (days <= 0) return;
    const QString cutoff = SqlDate(oledate::now() - days);
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE BeginDate<") + cutoff +
               QStringLiteral(" AND EndDate Is Null AND RepParentID=0"));
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE EndDate<") + cutoff +
               QStringLiteral(" AND NOT EndDate Is Null AND RepParentID=0"));
}

namespace {

// The compaction proper, under the exclusive lock on the file; the connection is open and idle.
bool compactLocked(Connection& conn, const QString& file)
{
    const QString folder = GetParentFolder(file);
    const QString base = GetBaseName(file);
    const QString temporary = folder + base + QStringLiteral("_tmp.mdb");
    const QString backup = folder + base + QStringLiteral("_bak.mdb");
    // No other copy of the program has the file open: a temporary file is what a compaction that was cut
    // off has left.
    DeleteFile(temporary);
    DeleteFile(backup);
    if (QFileInfo::exists(temporary) || QFileInfo::exists(backup)) return false;
    if (!QFile::copy(file, backup)) return false;
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    try {
        const QString sql = QStringLiteral("VACUUM INTO ?");
        Statement vacuum = conn.prepare(sql, sql);
        vacuum.bind(1, Variant(temporary));
        vacuum.run();
    } catch (const Error&) {
        QFile::remove(temporary);
        return false;
    }
    // The compacted file replaces the database in one step, only once it is complete on the disk.
    if (!syncFile(temporary) ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace

bool CompactDatabase(Connection& connection)
{
    if (connection.State() == 0) return false;
    const QString file = connection.fileName();
    // The lock is held from here to the connection's close, past the rename.
    const bool compacted = !file.isEmpty() && connection.transactionLevel() == 0 && QFileInfo(file).isFile() &&
                           connection.lockFileExclusively() && compactLocked(connection, file);
    connection.Close();
    return compacted;
}

void ShutdownDatabase()
{
    GlobalState& g = globals();
    if (g.DBConnection.State() == 0) return;
    DeleteOldReservations();
    CompactDatabase(g.DBConnection);
}

} // namespace tbn
