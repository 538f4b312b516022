#include "DbFailures.h"

#include <sqlite3.h>

namespace tbn {

WriteFailure writeFailureOf(int sqliteCode)
{
    // Extended codes (as SQLITE_READONLY_DIRECTORY for a folder the journal cannot be made in) count as their
    // primary code.
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: // the journal beside the file cannot be made
        return WriteFailure::ReadOnly;
    case SQLITE_FULL:
        return WriteFailure::Full;
    case SQLITE_BUSY:
        return WriteFailure::InUse;
    case SQLITE_IOERR:
        return WriteFailure::DiskError;
    default:
        return WriteFailure::None;
    }
}

QString databaseFailureText(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("Die Datenbank ist von einem anderen Arbeitsplatz gesperrt, auch nach der Wartezeit "
                              "noch. Bitte versuchen Sie es gleich noch einmal.");
    case SQLITE_READONLY:
        return QStringLiteral("Die Datenbank ist schreibgeschützt: Die Datei, ihr Ordner oder der Datenträger "
                              "nimmt keine Änderungen an.");
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("Auf die Datenbank kann nicht zugegriffen werden: Es fehlt das Recht, die Datei oder "
                              "ihren Ordner zu lesen oder zu beschreiben.");
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger der Datenbank ist voll: Es kann nichts mehr gespeichert werden.");
    case SQLITE_IOERR:
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbank hat der Datenträger einen Fehler gemeldet.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datenbankdatei ist beschädigt oder keine Datenbank.");
    default:
        return QString();
    }
}

} // namespace tbn
