#include "DatabaseFileLock.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tbn {
namespace {

// SQLite locks the bytes from 1 GiB (0x40000000) on for 512 bytes; this byte lies well beyond them.
constexpr off_t kLockByte = 0x50000000;

int setLock(int fd, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockByte;
    lock.l_len = 1;
    lock.l_pid = 0; // required for open-file-description locks
    return ::fcntl(fd, F_OFD_SETLK, &lock);
}

// True when the handle and the path name the same file.
bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

DatabaseFileLock::~DatabaseFileLock()
{
    release();
}

bool DatabaseFileLock::lockShared(const QString& path, int timeoutMs)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true; // the opening of the database reports it
        if (setLock(fd, F_RDLCK) == 0) {
            if (sameFile(fd, name)) {
                m_fd = fd;
                m_held = true;
                return true;
            }
            ::close(fd); // a compaction replaced the file meanwhile: lock the new one
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EAGAIN && error != EACCES) return true; // no such locks here
        if (waited.elapsed() >= timeoutMs) return false;
        ::usleep(20000); // a compaction is running
    }
}

bool DatabaseFileLock::tryExclusive()
{
    return m_held && setLock(m_fd, F_WRLCK) == 0;
}

void DatabaseFileLock::release()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_held = false;
}

} // namespace tbn
