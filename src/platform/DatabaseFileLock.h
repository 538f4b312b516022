#pragma once

#include <QString>

namespace tbn {

// The lock by which copies of the program that share a database file (another PC on a shared folder) see
// each other. Every open connection holds it shared; a compaction, which puts a new file in the old one's
// place, needs it exclusively and so runs only while no other copy has the file open.
//
// It is an open-file-description lock (F_OFD_SETLK) on one byte far beyond the bytes SQLite locks, so it
// never meets SQLite's own locks; it holds between two connections of one process as between two
// processes, and closing another handle of the file does not release it. Closing its own handle releases
// the process's ordinary record locks on the file (SQLite's): release it only while no connection of the
// process is inside a transaction on that file.
class DatabaseFileLock
{
public:
    DatabaseFileLock() = default;
    ~DatabaseFileLock();
    DatabaseFileLock(const DatabaseFileLock&) = delete;
    DatabaseFileLock& operator=(const DatabaseFileLock&) = delete;

    // Opens the file and takes the lock shared, waiting up to timeoutMs while a compaction holds it
    // exclusively. Afterwards the file at path is the one locked: when a compaction has put a new file in
    // its place meanwhile, the new file is locked. False when the lock could not be had in time. True
    // without a lock when the file cannot be opened or its file system has no such locks (held() is false).
    bool lockShared(const QString& path, int timeoutMs);
    // Turns the shared lock into the exclusive one without waiting. False while another connection holds
    // the lock, or when no lock is held.
    bool tryExclusive();
    void release();
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace tbn
