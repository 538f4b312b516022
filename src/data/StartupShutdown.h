#pragma once

#include <QString>

namespace tbn {

class Connection;
class DbError;

// Opening the database at start and the data side of the shutdown.

// Opens globals().DBConnection on the database file that the ini file names (section "Database", key
// "AccessDatabase"), or on Data/data.mdb in the program folder when the ini file names none, a file that
// does not exist or a file that is no database of the program (no settings table) (the ini file is not
// changed). DatabasePath holds the file.
// The open waits up to 60 seconds for a lock that another workstation holds (see Connection::CommandTimeout).
// On failure the platform's critical message box has been shown ("Datenbank nicht gefunden" when neither
// file exists; "Datenbankfehler" when the file cannot be opened, saying why: held by another workstation past
// the wait, damaged or no database, no right to it) and the result is false: the caller ends the program.
// Nothing is created or written.
bool OpenDatabase();

// The data side of the start after OpenDatabase: the database found to take changes (CheckDatabaseWritable),
// then initialised (InitDatabase) with all the start's changes in one transaction, so that a database that
// stops taking them partway (the disk fills up) is left as it was, and time settings the screens can work with
// (EnsureUsableTimeSettings). An error of another kind ends the initialisation where it occurs and the start goes
// on with what was set up before it. False when the program must end: the message saying why has been shown
// once (the database cannot be written, the language file is missing) and the connection is closed.
bool StartDatabase();

// Finds, before the start changes anything, whether the open database takes changes: a change made in a
// transaction and rolled back, so the file stays as it was. False when it does not (read-only, full, held by
// another workstation past the wait): the message saying so has been shown (ShowDatabaseNotWritable) and the
// caller ends the program. Other faults are left to the statements that meet them.
bool CheckDatabaseWritable();

// The platform's critical message box "Datenbankfehler": the database cannot be changed, why (from the
// error's code: read-only or no right to write, disk full, held by another workstation, a disk error) and
// what to do before tablinor is started again.
void ShowDatabaseNotWritable(const DbError& e);

// Deletes the reservations older than the auto-delete setting (the Days of the chosen tbl_ResvAutoDelete
// row; 0 keeps everything): single reservations whose end, or begin when they have no end, lies more than
// that many days before now (their rows of tbl_ResvObjects stay), and each series whose every date does:
// a series goes only as a whole, the parent, its repeats and their rows of tbl_ResvObjects, in one
// transaction; repeats whose parent is gone count as that parent's series. A failing statement is shown and
// the others still run; a series that cannot be deleted whole stays whole.
void DeleteOldReservations();

// Compacts the database file that the connection has open (never a file that a setting names), then closes
// the connection, which is closed afterwards in every case. The compaction runs only under the exclusive
// lock on the file (see Connection::lockFileExclusively), held from the copy to the rename: while another
// copy of the program has the file open it is skipped without a message (the next end of the program
// tries again). Under the lock a "<base>_tmp.mdb" left by a compaction that was cut off is removed, the
// file is copied to "<base>_bak.mdb" beside it, then written compacted into "<base>_tmp.mdb", which
// replaces the file in one rename when it is complete on the disk. True when the file was replaced. On any
// failure the file is left as it was, the temporary file is removed, nothing is shown and the result is
// false.
bool CompactDatabase(Connection& connection);

// The data side of the program's end: deletes old reservations and compacts the database file, closing the
// connection. Runs once; later calls do nothing while the connection stays closed.
void ShutdownDatabase();

} // namespace tbn
