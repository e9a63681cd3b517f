// The transport between framework programs: the private directory, frames and their
// limits, deadlines, serving while a frame is awaited, and sockets of ended programs.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "SYSPRO.h"

namespace fs = std::filesystem;

namespace {

// Runs the frame transport over real Unix sockets inside one process and one thread. Each test
// starts with its own runtime directory, which XDG_RUNTIME_DIR points to, and a connected pair:
// what is sent into one end is received at the other. Deadlines are points on the SysIpcClock
// scale, not durations. The listening test needs its order: directory, listen, connect, accept,
// exchange, close, unlisten.
class SysIpcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tolmo-sysipc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime = pattern;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
    }
    void TearDown() override
    {
        close(pair[0]);
        close(pair[1]);
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime);
    }
    std::string runtime;
    // TearDown runs even when SetUp stops at an assertion, and closing -1 merely fails.
    int pair[2] = {-1, -1};
};

int served = 0;
int servedFd = -1;
// Takes one byte a call, so the number of calls equals the bytes queued; a byte left unread would
// keep the descriptor readable.
void serveOnce(void *)
{
    char c;
    [[maybe_unused]] ssize_t n = read(servedFd, &c, 1);
    ++served;
}

}  // namespace

TEST_F(SysIpcTest, DirectoryIsPrivate)
{
    std::string dir;
    ASSERT_EQ(SysIpcDirectory(&dir), RtnOk);
    EXPECT_EQ(dir, runtime + "/tolmo");
    struct stat st;
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Open to others, or a symbolic link: refused.
    ASSERT_EQ(chmod(dir.c_str(), 0750), 0);
    EXPECT_EQ(SysIpcDirectory(&dir), RtnError);
    fs::remove(dir);
    fs::create_directory(runtime + "/elsewhere");
    fs::create_directory_symlink(runtime + "/elsewhere", runtime + "/tolmo");
    EXPECT_EQ(SysIpcDirectory(&dir), RtnError);
    EXPECT_EQ(SysIpcDirectory(nullptr), RtnError);
}

TEST_F(SysIpcTest, FramesAndTheirLimits)
{
    // The zero in the middle shows that the length, not a terminator, ends a payload.
    const std::uint8_t payload[] = {1, 2, 3, 0, 5};
    std::vector<std::uint8_t> got;
    std::int64_t deadline = SysIpcClock() + 1000;
    ASSERT_EQ(SysIpcSendFrame(pair[0], payload, sizeof payload, deadline), RtnOk);
    ASSERT_EQ(SysIpcReceiveFrame(pair[1], &got, 16, deadline), RtnOk);
    EXPECT_EQ(got, std::vector<std::uint8_t>(payload, payload + sizeof payload));
    // An empty frame is a valid one: a null pointer goes with length 0, and the receiver reports
    // success.
    ASSERT_EQ(SysIpcSendFrame(pair[0], nullptr, 0, deadline), RtnOk);
    ASSERT_EQ(SysIpcReceiveFrame(pair[1], &got, 16, deadline), RtnOk);
    EXPECT_TRUE(got.empty());
    // Longer than the receiver takes: refused before it is read.
    ASSERT_EQ(SysIpcSendFrame(pair[0], payload, sizeof payload, deadline), RtnOk);
    EXPECT_EQ(SysIpcReceiveFrame(pair[1], &got, 4, deadline), RtnError);
    EXPECT_TRUE(got.empty());
    // Wrong magic, on a fresh connection.
    int fresh[2];
    // The refused payload may still lie unread in the first pair, where it would be taken for the
    // next frame's start.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fresh), 0);
    const std::uint8_t junk[8] = {'X', 'X', 'X', 'X', 0, 0, 0, 0};
    ASSERT_EQ(write(fresh[0], junk, sizeof junk), 8);
    EXPECT_EQ(SysIpcReceiveFrame(fresh[1], &got, 16, deadline), RtnError);
    close(fresh[0]);
    close(fresh[1]);
}

TEST_F(SysIpcTest, DeadlinesAndServingWhileWaiting)
{
    std::vector<std::uint8_t> got;
    // Nothing comes: the wait ends at the deadline.
    EXPECT_EQ(SysIpcReceiveFrame(pair[1], &got, 16, SysIpcClock() + 50), RtnError);
    // A peer that has gone.
    close(pair[0]);
    // The number may be given out again by the next socketpair, so TearDown must not close it.
    pair[0] = -1;
    EXPECT_EQ(SysIpcReceiveFrame(pair[1], &got, 16, SysIpcClock() + 1000), RtnError);
    const std::uint8_t byte = 7;
    EXPECT_EQ(SysIpcSendFrame(pair[1], &byte, 1, SysIpcClock() + 1000), RtnError);  // and no SIGPIPE

    // While one frame is awaited, the other descriptor is served.
    int other[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, other), 0);
    int waited[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, waited), 0);
    // Two bytes make two calls of serveOnce; nothing is written to the awaited pair, so only the
    // deadline ends the wait.
    ASSERT_EQ(write(other[0], "ab", 2), 2);
    servedFd = other[1];
    served = 0;
    SysIpcServe serve{other[1], serveOnce, nullptr};
    EXPECT_EQ(SysIpcReceiveFrame(waited[1], &got, 16, SysIpcClock() + 100, &serve), RtnError);
    EXPECT_EQ(served, 2);
    for (int fd : {other[0], other[1], waited[0], waited[1]})
        close(fd);
}

TEST_F(SysIpcTest, ListeningConnectingAndEndedPrograms)
{
    std::string dir, own;
    ASSERT_EQ(SysIpcDirectory(&dir), RtnOk);
    int listening = SysIpcListen(dir, &own);
    ASSERT_GE(listening, 0);
    EXPECT_EQ(own, dir + "/" + std::to_string(getpid()) + ".sock");
    // The listening socket must not block, or this call would hang the test.
    EXPECT_EQ(SysIpcAccept(listening), -1);  // nobody waits

    // The file of a program that has ended (no such pid) goes at the first try.
    std::string stale = dir + "/4194305.sock";
    {
        // Binding creates the file and closing leaves it behind, as a program that ended without
        // unlistening would.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, stale.c_str(), sizeof a.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        close(fd);
    }
    std::vector<std::string> peers;
    // Both socket files exist here, but the one passed as own is left out.
    ASSERT_EQ(SysIpcListPeers(dir, own, &peers), RtnOk);
    EXPECT_EQ(peers, (std::vector<std::string>{stale}));
    EXPECT_EQ(SysIpcConnect(stale), SysIpcNoPeer);
    EXPECT_FALSE(fs::exists(stale));

    // This program's own socket takes a connection.
    int client = SysIpcConnect(own);
    ASSERT_GE(client, 0);
    // The kernel queues the connection before it is accepted, so one thread can play both sides.
    int server = SysIpcAccept(listening);
    ASSERT_GE(server, 0);
    const std::uint8_t hi[] = {'h', 'i'};
    std::vector<std::uint8_t> got;
    ASSERT_EQ(SysIpcSendFrame(client, hi, 2, SysIpcClock() + 1000), RtnOk);
    ASSERT_EQ(SysIpcReceiveFrame(server, &got, 16, SysIpcClock() + 1000), RtnOk);
    EXPECT_EQ(got.size(), 2u);
    SysIpcClose(client);
    SysIpcClose(server);
    SysIpcUnlisten(listening, own);
    EXPECT_FALSE(fs::exists(own));
    // A missing file gives the same result as a file nobody listens on.
    EXPECT_EQ(SysIpcConnect(own), SysIpcNoPeer);
}
