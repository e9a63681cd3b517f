// SYSFILE.cpp: low-level file access by descriptor, for the database engine's files.
//
// Paths are framework paths, mapped by SYSPATH. Reads and writes are positioned (pread,
// pwrite), loop until the whole length has moved and restart after a signal; a write
// either moves every byte or fails. Only regular files are opened. A file whose read-only
// attribute is set (its owner may not write it) is never opened for writing, whoever the
// process runs as, as the framework's file system would refuse it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <climits>

#include "SYSINT.h"

namespace {

bool validRange(int fd, long offset, const void *buffer, long length)
{
    return fd >= 0 && offset >= 0 && length >= 0 && (buffer || length == 0) &&
           length <= LONG_MAX - offset;
}

// The crash-test hook's counters (one thread writes the engine's files).
long operations = 0;
long killAt = 0;
bool killTorn = false;

// Counts one operation that changes a file; at the chosen one the process dies before it
// (or, torn, after half of a write).
void countOperation(int fd = -1, long offset = 0, const void *buffer = nullptr, long length = 0)
{
    ++operations;
    if (killAt == 0 || operations != killAt)
        return;
    if (killTorn && fd >= 0 && length > 1) {
        ssize_t ignored = pwrite(fd, buffer, static_cast<size_t>(length / 2), offset);
        (void)ignored;
    }
    raise(SIGKILL);
}

}  // namespace

int SysFileOpen(const char *path, int mode)
{
    int flags;
    switch (mode) {
    case SysFileRead:
        flags = O_RDONLY;
        break;
    case SysFileReadWrite:
        flags = O_RDWR;
        break;
    case SysFileCreate:
        flags = O_RDWR | O_CREAT | O_TRUNC;
        break;
    default:
        return -1;
    }
    std::string native;
    if (SysMapPath(path, &native) != RtnOk)
        return -1;
    struct stat st;
    if (mode != SysFileRead && stat(native.c_str(), &st) == 0 && sys::readOnly(st))
        return -1;
    // Opened without blocking, so that a FIFO or a device in the file's place is refused
    // at once instead of waiting in open(); the flag means nothing to a regular file.
    int fd;
    do {
        fd = open(native.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || 
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

RtnStatus SysFileClose(int fd)
{
    if (fd < 0)
        return RtnError;
    // Linux releases the descriptor even when close is interrupted: never retry it.
    if (close(fd) != 0 && errno != EINTR)
        return RtnError;
    return RtnOk;
}

long SysFileReadAt(int fd, long offset, void *buffer, long length)
{
    if (!validRange(fd, offset, buffer, length))
        return -1;
    auto *at = static_cast<char *>(buffer);
    long done = 0;
    while (done < length) {
        ssize_t n = pread(fd, at + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;  // end of file
        done += n;
    }
    return done;
}

long SysFileWriteAt(int fd, long offset, const void *buffer, long length)
{
    if (!validRange(fd, offset, buffer, length))
        return -1;
    countOperation(fd, offset, buffer, length);
    const auto *at = static_cast<const char *>(buffer);
    long done = 0;
    while (done < length) {
        ssize_t n = pwrite(fd, at + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            return -1;  // no progress: the device takes no more
        done += n;
    }
    return done;
}

long SysFileSize(int fd)
{
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}

RtnStatus SysFileTruncate(int fd, long length)
{
    if (fd < 0 || length < 0)
        return RtnError;
    countOperation();
    int rc;
    do {
        rc = ftruncate(fd, length);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? RtnOk : RtnError;
}

RtnStatus SysFileSync(int fd)
{
    if (fd < 0)
        return RtnError;
    countOperation();
    int rc;
    do {
        rc = fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? RtnOk : RtnError;
}

int SysFileExists(const char *path)
{
    std::string native;
    struct stat st;
    return SysMapPath(path, &native) == RtnOk && stat(native.c_str(), &st) == 0 ? 1 : 0;
}

int SysFileWritable(const char *path)
{
    std::string native;
    struct stat st;
    if (SysMapPath(path, &native) != RtnOk || stat(native.c_str(), &st) != 0 || sys::readOnly(st))
        return 0;
    return faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) == 0 ? 1 : 0;
}

RtnStatus SysFileLock(int fd, bool exclusive)
{
    if (fd < 0)
        return RtnError;
    int rc;
    do {
        rc = flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? RtnOk : RtnError;
}

RtnStatus SysFileSyncDirectory(const char *path)
{
    std::string native;
    if (!path || SysMapPath(path, &native) != RtnOk)
        return RtnError;
    std::string::size_type slash = native.find_last_of('/');
    std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    int fd;
    do {
        fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return RtnError;
    countOperation();
    int rc;
    do {
        rc = fsync(fd);
    } while (rc != 0 && errno == EINTR);
    close(fd);
    return rc == 0 ? RtnOk : RtnError;
}

RtnStatus SysFileUnlink(const char *path)
{
    std::string native;
    if (!path || SysMapPath(path, &native) != RtnOk)
        return RtnError;
    countOperation();
    return unlink(native.c_str()) == 0 || errno == ENOENT ? RtnOk : RtnError;
}

RtnStatus SysFileRemove(const char *path)
{
    std::string native;
    if (!path || SysMapPath(path, &native) != RtnOk)
        return RtnError;
    countOperation();
    if (unlink(native.c_str()) != 0 && errno != ENOENT)
        return RtnError;
    return SysFileSyncDirectory(path);
}

void SysFileKillAt(long n, bool torn)
{
    operations = 0;
    killAt = n > 0 ? n : 0;
    killTorn = torn;
}

long SysFileOperations() { return operations; }
