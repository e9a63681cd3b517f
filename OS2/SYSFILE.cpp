// SYSFILE.cpp: low-level file access by descriptor, for the database engine's files.
//
// Paths are framework paths, mapped by SYSPATH. Reads and writes are positioned (pread,
// pwrite), loop until the whole length has moved and restart after a signal; a write
// either moves every byte or fails. Only regular files are opened. A file whose read-only
// attribute is set (its owner may not write it) is never opened for writing, whoever the
// process runs as, as the framework's file system would refuse it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "SYSINT.h"

namespace {

bool validRange(int fd, long offset, const void *buffer, long length)
{
    return fd >= 0 && offset >= 0 && length >= 0 && (buffer || length == 0) &&
           length <= LONG_MAX - offset;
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
