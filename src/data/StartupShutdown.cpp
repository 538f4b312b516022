#include "StartupShutdown.h"

#include "InitDatabase.h"
#include "Lookups.h"
#include "Settings.h"
#include "SqlHelpers.h"
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/IniSettings.h"
#include "language/Language.h"
#include "platform/DbFailures.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "platform/Services.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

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

// False when the file is no database of the program: it opens without the settings table, or it is no
// database at all. A file that cannot be looked at for another reason (another workstation holds it, the right
// to read it is missing) counts as the program's, without a wait: the open that follows waits and says why.
bool isProgramDatabase(const QString& path)
{
    try {
        Connection probe;
        probe.CommandTimeout = 0;
        probe.Open(path);
        return probe.tableInfo(QStringLiteral("tbl_Settings")) != nullptr;
    } catch (const DbError& e) {
        const int code = e.sqliteCode() & 0xff;
        return code != SQLITE_NOTADB && code != SQLITE_CORRUPT;
    } catch (const Error&) {
        return false;
    }
}

// What the user reads when the database file cannot be opened: the cause and what to do.
QString openFailureText(const Error& e, const QString& path)
{
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    QString cause;
    switch (dbError ? dbError->sqliteCode() & 0xff : 0) {
    case SQLITE_BUSY:
        cause = QStringLiteral("Ein anderer Arbeitsplatz hält die Datenbank '%1' gesperrt, auch nach der Wartezeit "
                               "noch.\r\n\r\nBitte starten Sie tablinor in einigen Augenblicken erneut.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        cause = QStringLiteral("Die Datei '%1' ist beschädigt oder keine Datenbank.\r\n\r\nBitte ersetzen Sie sie "
                               "durch eine unbeschädigte Kopie der Datenbank.");
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        cause = QStringLiteral("Es fehlt das Recht, die Datei '%1' zu lesen und zu beschreiben.\r\n\r\nBitte "
                               "lassen Sie sich dieses Recht für die Datei und ihren Ordner geben.");
        break;
    default:
        cause = QStringLiteral("Die Datei '%1' kann nicht geöffnet werden: ") + e.description();
        break;
    }
    return QStringLiteral("Fehler beim Öffnen der Datenbank!\r\n\r\n") + cause.arg(path);
}

enum class FallbackAnswer { Retry, GoOn, End };

// Asks before the program folder's database stands in for the named one, which is not there or is no database
// of the program: what is booked meanwhile would be missing from the named one.
FallbackAnswer askForFallback(const QString& named, const QString& fallback, bool missing)
{
    const QString problem =
        missing ? QStringLiteral("Die in den Einstellungen gewählte Datenbank wurde nicht gefunden:\r\n%1\r\n\r\n"
                                 "Vielleicht ist das Netzlaufwerk noch nicht verbunden oder der Server ausgeschaltet.")
                : QStringLiteral("Die in den Einstellungen gewählte Datei ist keine Datenbank von tablinor:\r\n%1");
    const QString consequence =
        QStringLiteral("\r\n\r\nStattdessen würde die Datenbank im Programmordner verwendet:\r\n%1\r\n\r\n"
                       "Reservationen, die Sie dann erfassen, werden dort gespeichert und fehlen in der gewählten "
                       "Datenbank. Was in der gewählten Datenbank gebucht ist, wird nicht angezeigt: reservierte "
                       "Tische erscheinen frei.");
    const int chosen = Services::instance().messages().askChoice(
        QStringLiteral("Datenbank nicht gefunden"), problem.arg(named) + consequence.arg(fallback),
        {QStringLiteral("Erneut versuchen"), QStringLiteral("Programmordner-Datenbank verwenden"),
         QStringLiteral("Beenden")});
    switch (chosen) {
    case 0:
        return FallbackAnswer::Retry;
    case 1:
        return FallbackAnswer::GoOn;
    default:
        return FallbackAnswer::End;
    }
}

} // namespace

bool OpenDatabase()
{
    GlobalState& g = globals();
    DoEvents();
    const QString defaultPath = paths::inProgramFolder(QStringLiteral("Data/data.mdb"));
    const QString named =
        paths::fromNative(LoadIniSetting(QStringLiteral("Database"), QStringLiteral("AccessDatabase"), defaultPath));
    g.DatabasePath = named;
    // A named file that is not there (a shared folder not yet connected), or that is no database of the program
    // (the settings editor takes any existing file), gives way to the delivered database, but only once the user
    // has heard of it: the retry looks again, the ini file keeps its value either way.
    while (g.DatabasePath != defaultPath) {
        const bool missing = !FileExists(named);
        if (!missing && isProgramDatabase(named)) break;
        if (!FileExists(defaultPath)) {
            g.DatabasePath = defaultPath; // said below
            break;
        }
        const FallbackAnswer answer = askForFallback(named, defaultPath, missing);
        if (answer == FallbackAnswer::End) return false;
        if (answer == FallbackAnswer::GoOn) g.DatabasePath = defaultPath;
    }
    if (!FileExists(g.DatabasePath)) {
        Services::instance().messages().showCritical(
            QStringLiteral("Datenbank nicht gefunden"),
            QStringLiteral("Die Datenbank 'data.mdb' konnte nicht gefunden werden!") + kReinstall);
        return false;
    }
    try {
        if (g.DBConnection.State() != 0) g.DBConnection.Close();
        g.DBConnection.CommandTimeout = 60;
        g.DBConnection.Open(g.DatabasePath);
        return true;
    } catch (const Error& e) {
        Services::instance().messages().showCritical(QStringLiteral("Datenbankfehler"),
                                                     openFailureText(e, g.DatabasePath));
        return false;
    }
}

void ShowDatabaseNotWritable(const DbError& e)
{
    QString cause;
    switch (writeFailureOf(e.sqliteCode())) {
    case WriteFailure::Full:
        cause = QStringLiteral("Der Datenträger ist voll.\r\n\r\nBitte schaffen Sie Platz auf dem Datenträger und "
                               "starten Sie tablinor dann erneut.");
        break;
    case WriteFailure::InUse:
        cause = QStringLiteral("Ein anderer Arbeitsplatz hält sie gesperrt, auch nach der Wartezeit noch.\r\n\r\n"
                               "Bitte warten Sie, bis der andere Arbeitsplatz seine Arbeit beendet hat, und starten "
                               "Sie tablinor dann erneut.");
        break;
    case WriteFailure::DiskError:
        cause = QStringLiteral("Beim Schreiben hat der Datenträger einen Fehler gemeldet.\r\n\r\nBitte lassen Sie "
                               "den Datenträger prüfen und starten Sie tablinor dann erneut.");
        break;
    case WriteFailure::ReadOnly:
        cause = QStringLiteral("Die Datei, ihr Ordner oder der Datenträger ist schreibgeschützt, oder es fehlt das "
                               "Recht, dort zu schreiben.\r\n\r\nBitte sorgen Sie dafür, dass die Datei und ihr "
                               "Ordner beschrieben werden dürfen, und starten Sie tablinor dann erneut.");
        break;
    case WriteFailure::None:
        cause = e.description() + QStringLiteral("\r\n\r\nBitte starten Sie tablinor erneut.");
        break;
    }
    Services::instance().messages().showCritical(
        QStringLiteral("Datenbankfehler"),
        QStringLiteral("Die Datenbank '%1' kann nicht geändert werden: ").arg(globals().DatabasePath) + cause);
}

bool StartDatabase()
{
    Connection& db = globals().DBConnection;
    // A database that cannot be written is said once, before anything in it is changed.
    bool ready = CheckDatabaseWritable();
    if (ready) {
        try {
            // The start's changes are one: a database that stops taking them partway (the disk fills up) is left
            // as it was.
            Transaction changes(db);
            try {
                ready = InitDatabase();
            } catch (const DbError& e) {
                if (writeFailureOf(e.sqliteCode()) != WriteFailure::None) throw;
                // Any other error ends the initialisation there; the start goes on with what was set up.
            } catch (const std::exception&) {
                // The same.
            }
            if (ready) changes.commit();
        } catch (const DbError& e) {
            ShowDatabaseNotWritable(e);
            ready = false;
        }
    }
    if (!ready) {
        db.Close();
        return false;
    }
    // Settings that could not be read leave values the screens can work with.
    EnsureUsableTimeSettings();
    return true;
}

bool CheckDatabaseWritable()
{
    Connection& db = globals().DBConnection;
    try {
        // A change that every database takes, in a transaction that is rolled back: it needs the write lock,
        // the journal beside the file, room on the disk and a new page of the file, as the start's own changes do.
        Transaction probe(db);
        db.Execute(QStringLiteral("CREATE TABLE tbn_WriteProbe (Probe INTEGER)"));
        return true;
    } catch (const DbError& e) {
        if (writeFailureOf(e.sqliteCode()) == WriteFailure::None) return true; // a fault the start meets later
        ShowDatabaseNotWritable(e);
        return false;
    }
}

namespace {

// Deletes the series whose every date lies before the cut-off, each as a whole: the parent, its repeats
// and the booked objects of all of them, in one transaction. The repeats that point at a parent that is
// gone (older databases) count as the series of that parent. A date counts by its end, or by its begin when
// it has no end; a date without either keeps its series.
void deleteOldSeries(const QString& cutoff)
{
    // A date m of the series s that is not past.
    const QString toKeep = QStringLiteral("(m.EndDate Is Null AND (m.BeginDate Is Null OR m.BeginDate>=%1)) OR "
                                          "m.EndDate>=%1")
                               .arg(cutoff);
    const QString oldSeries = QStringLiteral(
        "SELECT DISTINCT s.RepParentID FROM tbl_Reservations AS s WHERE s.RepParentID<>0 AND NOT EXISTS (SELECT * "
        "FROM tbl_Reservations AS m WHERE (m.RepParentID=s.RepParentID OR (m.ReservationID=s.RepParentID AND "
        "m.RepParentID=0)) AND (%1))");
    Connection& db = globals().DBConnection;
    try {
        Transaction transaction(db);
        QStringList parents;
        {
            Recordset rs;
            rs.Open(oldSeries.arg(toKeep), db);
            for (; !rs.Eof(); rs.MoveNext())
                parents << QString::number(static_cast<long long>(SafeCLng(rs.Fields(0).Value())));
        }
        if (parents.isEmpty()) return;
        const QString members =
            QStringLiteral("RepParentID IN (%1) OR (ReservationID IN (%1) AND RepParentID=0)").arg(parents.join(','));
        db.Execute(QStringLiteral("DELETE FROM tbl_ResvObjects WHERE ReservationFX IN (SELECT ReservationID FROM "
                                  "tbl_Reservations WHERE %1)")
                       .arg(members));
        db.Execute(QStringLiteral("DELETE FROM tbl_Reservations WHERE ") + members);
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(30), e.description());
    }
}

} // namespace

void DeleteOldReservations()
{
    const int days = static_cast<int>(GetAutoDeleteDays(globals().ResvAutoDeleteFX));
    if (days <= 0) return;
    const QString cutoff = SqlDate(oledate::now() - days);
    // Single reservations: rows that are no repeat and that no repeat points at. Their booked objects stay.
    const QString single = QStringLiteral(" AND RepParentID=0 AND NOT EXISTS (SELECT * FROM tbl_Reservations AS r "
                                          "WHERE r.RepParentID=tbl_Reservations.ReservationID)");
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE BeginDate<") + cutoff +
               QStringLiteral(" AND EndDate Is Null") + single);
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE EndDate<") + cutoff +
               QStringLiteral(" AND NOT EndDate Is Null") + single);
    deleteOldSeries(cutoff);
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
