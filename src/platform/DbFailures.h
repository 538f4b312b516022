#pragma once

#include <QString>

namespace tbn {

// What keeps the database from taking a change, read from an error's SQLite result code.
enum class WriteFailure
{
    None,      // no such failure: a statement the engine refuses, a damaged file, ...
    ReadOnly,  // the file, its folder or its file system is read-only, or the right to write is missing
    Full,      // the disk (or the database's size limit) is full
    InUse,     // another workstation held its lock on the file past the wait
    DiskError, // the system failed to read or write the file
};

WriteFailure writeFailureOf(int sqliteCode);

// The German text for a failure of the database file itself (held by another workstation, read-only, full,
// damaged, not to be read or written), which the user can act on; empty for every other error, whose text
// stays the engine's (it names the statement's fault, as "no such table").
QString databaseFailureText(int sqliteCode);

} // namespace tbn
