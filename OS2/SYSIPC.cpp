// SYSIPC.cpp: the transport between framework programs of one user.
//
// Every running framework program listens on one Unix-domain stream socket, "<pid>.sock",
// in a directory that only its user can enter: $XDG_RUNTIME_DIR/tolmo, or /tmp/tolmo-<uid>
// when XDG_RUNTIME_DIR is unset. The directory is made with mode 0700 when missing and is
// used only when it is a real directory (not a symbolic link) owned by this user without
// any access for group or others, so nobody else can place or replace a socket in it.
// Each connection is checked in both directions with SO_PEERCRED: a program whose uid is
// not ours is never talked to.
//
// A connection carries frames:
//
//   offset  size  field
//   0       4     magic "TLMF" (SysIpcMagic, little-endian)
//   4       4     payload length (little-endian), at most the receiver's bound
//   8       n     payload
//
// Descriptors are non-blocking and close-on-exec (a started program inherits none); writes
// use MSG_NOSIGNAL, so a peer that closes early costs no SIGPIPE. Every wait ends at a
// deadline on the monotonic clock, so a peer that hangs, dribbles or sends garbage delays
// the other side at most by the timeout. No state is kept here: the caller owns its
// descriptors and paths.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "SYSPRO.h"

namespace {

constexpr const char *RuntimeSubdirectory = "tolmo";
constexpr const char *SocketSuffix = ".sock";
constexpr int ListenBacklog = 16;

void putU32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t getU32(const std::uint8_t *p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t{p[i]} << (8 * i);
    return v;
}

// The directory exists (or was made) as a private directory of this user.
bool privateDirectory(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

bool socketAddress(const std::string &path, sockaddr_un *address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool peerIsUs(int fd)
{
    ucred cred{};
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred &&
           cred.uid == geteuid();
}

// The pid in a socket's file name ("1234.sock"), or 0.
pid_t socketPid(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    char *end = nullptr;
    long pid = std::strtol(name.c_str(), &end, 10);
    return pid > 0 && end && std::strcmp(end, SocketSuffix) == 0 ? static_cast<pid_t>(pid) : 0;
}

// Waits until fd is ready for events, serving the other descriptor meanwhile. 1 ready,
// 0 deadline passed, -1 error or hang-up without the event.
int waitFor(int fd, short events, std::int64_t deadline, const SysIpcServe *serve)
{
    bool serving = serve && serve->serve && serve->fd >= 0 && serve->fd != fd;
    for (;;) {
        std::int64_t left = deadline - SysIpcClock();
        if (left <= 0)
            return 0;
        std::array<pollfd, 2> fds{{{fd, events, 0}, {serving ? serve->fd : -1, POLLIN, 0}}};
        int n = poll(fds.data(), serving ? 2 : 1, static_cast<int>(std::min<std::int64_t>(left, 60000)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (fds[0].revents & events)
            return 1;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
            return -1;
        if (serving && (fds[1].revents & POLLNVAL))
            serving = false;
        else if (serving && (fds[1].revents & POLLIN))
            serve->serve(serve->context);
    }
}

bool writeAll(int fd, const std::uint8_t *data, std::size_t length, std::int64_t deadline, const SysIpcServe *serve)
{
    while (length > 0) {
        ssize_t n = send(fd, data, length, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(fd, POLLOUT, deadline, serve) != 1)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

bool readAll(int fd, std::uint8_t *data, std::size_t length, std::int64_t deadline, const SysIpcServe *serve)
{
    while (length > 0) {
        ssize_t n = recv(fd, data, length, 0);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0)
            return false;  // the peer closed
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (waitFor(fd, POLLIN, deadline, serve) != 1)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

RtnStatus SysIpcDirectory(std::string *directory)
{
    if (!directory)
        return RtnError;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path;
    if (runtime && runtime[0] == '/') {
        path = std::string(runtime) + "/" + RuntimeSubdirectory;
    } else {
        path = "/tmp/tolmo-" + std::to_string(geteuid());
    }
    if (!privateDirectory(path))
        return RtnError;
    *directory = std::move(path);
    return RtnOk;
}

int SysIpcListen(const std::string &directory, std::string *socketPath)
{
    if (!socketPath)
        return -1;
    std::string path = directory + "/" + std::to_string(getpid()) + SocketSuffix;
    sockaddr_un address;
    if (!socketAddress(path, &address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A file of our pid belongs to an ended program that had this pid before.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, ListenBacklog) != 0) {
        close(fd);
        return -1;
    }
    *socketPath = std::move(path);
    return fd;
}

void SysIpcUnlisten(int fd, const std::string &socketPath)
{
    if (fd >= 0)
        close(fd);
    if (!socketPath.empty())
        unlink(socketPath.c_str());
}

RtnStatus SysIpcListPeers(const std::string &directory, const std::string &ownPath, std::vector<std::string> *peers)
{
    if (!peers)
        return RtnError;
    peers->clear();
    DIR *dir = opendir(directory.c_str());
    if (!dir)
        return RtnError;
    while (dirent *entry = readdir(dir)) {
        std::string path = directory + "/" + entry->d_name;
        if (socketPid(path) == 0 || path == ownPath)
            continue;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            peers->push_back(std::move(path));
    }
    closedir(dir);
    std::sort(peers->begin(), peers->end());
    return RtnOk;
}

int SysIpcConnect(const std::string &socketPath)
{
    sockaddr_un address;
    if (!socketAddress(socketPath, &address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int rc;
    do {
        rc = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int error = errno;
        close(fd);
        if (error == ECONNREFUSED || error == ENOENT) {
            // Nobody listens: when the program of that pid has ended, its file goes.
            pid_t pid = socketPid(socketPath);
            if (error == ECONNREFUSED && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
                unlink(socketPath.c_str());
            return SysIpcNoPeer;
        }
        return -1;
    }
    if (!peerIsUs(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

int SysIpcAccept(int listenFd)
{
    if (listenFd < 0)
        return -1;
    for (;;) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            if (errno == ECONNABORTED)
                return SysIpcNoPeer;
            return -1;
        }
        if (!peerIsUs(fd)) {
            close(fd);
            return SysIpcNoPeer;
        }
        return fd;
    }
}

void SysIpcClose(int fd)
{
    if (fd >= 0)
        close(fd);
}

std::int64_t SysIpcClock()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

RtnStatus SysIpcSendFrame(int fd, const std::uint8_t *payload, std::size_t length, std::int64_t deadline,
                          const SysIpcServe *serve)
{
    if (fd < 0 || (!payload && length > 0) || length > 0xFFFFFFFFu)
        return RtnError;
    std::uint8_t header[SysIpcHeaderBytes];
    putU32(header, SysIpcMagic);
    putU32(header + 4, static_cast<std::uint32_t>(length));
    if (!writeAll(fd, header, sizeof header, deadline, serve) || !writeAll(fd, payload, length, deadline, serve))
        return RtnError;
    return RtnOk;
}

RtnStatus SysIpcReceiveFrame(int fd, std::vector<std::uint8_t> *payload, std::size_t maxBytes, std::int64_t deadline,
                             const SysIpcServe *serve)
{
    if (fd < 0 || !payload)
        return RtnError;
    payload->clear();
    std::uint8_t header[SysIpcHeaderBytes];
    if (!readAll(fd, header, sizeof header, deadline, serve) || getU32(header) != SysIpcMagic)
        return RtnError;
    std::uint32_t length = getU32(header + 4);
    if (length > maxBytes)
        return RtnError;
    payload->resize(length);
    if (!readAll(fd, payload->data(), length, deadline, serve)) {
        payload->clear();
        return RtnError;
    }
    return RtnOk;
}
