// The inter-application message: the record by value, two real programs exchanging
// messages (also at the same moment), a program that never answers, and records that are
// malformed or come too slowly.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ACTPRO.h"
#include "ActTestSupport.h"
#include "MEMPRO.h"
#include "SYSPRO.h"
#include "WNDPRO.h"

namespace fs = std::filesystem;

namespace {

// A record that owns nothing; its texts and list are the caller's.
APPMSGREC Record(HandleType appHandle, const char *appName, const char *userMsg, ArgsList params = nullptr)
{
    // Builds a record for window handle 1, the window on which both the fixture and the peer
    // program install their handlers. The const_casts only satisfy the record's field types.
    // Because the texts may be literals, a record made here must not go to ActFreeTolmoMessage.
    return {appHandle, const_cast<char *>(appName), 1, nullptr, 0, nullptr, SysClassTwindow, 0, nullptr,
            SysMsgTnone, const_cast<char *>(userMsg), params};
}

std::vector<std::uint8_t> Encoded(const APPMSGREC &r)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ActEncodeTolmoMessage(&r, &bytes), RtnOk);
    return bytes;
}

// A raw client of a socket path, blocking, for records that no framework program sends.
int RawConnect(const std::string &path)
{
    // A stream connect completes as soon as the listening side has queue room, before any accept.
    // That lets one thread connect, write a frame and only then call ActServeTolmoChannel. The
    // address starts zeroed and the copy stops one byte short, so the path stays terminated.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0) << path;
    return fd;
}

// Sends an eight-byte header, the magic and then the length, each low byte first, followed by the
// payload; a length of 5 goes out as 05 00 00 00. The length is a parameter of its own so that a
// test can announce more bytes than it sends.
void WriteFrame(int fd, std::uint32_t magic, std::uint32_t length, const std::vector<std::uint8_t> &payload)
{
    std::vector<std::uint8_t> frame;
    for (std::uint32_t v : {magic, length})
        for (int i = 0; i < 4; ++i)
            frame.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    frame.insert(frame.end(), payload.begin(), payload.end());
    ASSERT_EQ(send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
}

// Bytes that come back before the peer closes (at most 2 s).
std::vector<std::uint8_t> ReadUntilClosed(int fd)
{
    std::vector<std::uint8_t> all;
    std::uint8_t buffer[256];
    for (;;) {
        // The limit applies to each wait for data. A timeout, a close and a reset all end the
        // loop, and the bytes gathered so far are returned.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) != 1)
            break;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        all.insert(all.end(), buffer, buffer + n);
    }
    return all;
}

// Gives each test a runtime directory of its own and a window 1 that answers "Pong" by logging the
// first parameter. The channel is left closed, so that a test can arrange the socket directory
// before it opens one.
class ActAppMsgTest : public ActTest {
protected:
    void SetUp() override
    {
        ActTest::SetUp();
        // mkdtemp writes the chosen name back into its argument, so the pattern has to be a
        // writable array and not a literal.
        char pattern[] = "/tmp/tolmo-ipc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime = pattern;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ASSERT_EQ(NewWindow("Base"), 1);
        // The leading quote makes "Pong" a literal, while "^Param$(0)" is evaluated when the
        // message arrives. A parameter "a b" therefore appears in the log as "Pong,a b".
        Append(AddHandler(Handlers(1), 0, {"Pong"}), CallC("Log", {"\"Pong", "^Param$(0)"}));
    }
    void TearDown() override
    {
        // The channel is closed while its directory still exists and before the base fixture is
        // torn down; the directory tree goes last.
        ActCloseTolmoChannel();
        ActTest::TearDown();
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime);
    }
    std::string SocketDir() const { return runtime + "/tolmo"; }
    // The process number is read at each call, so a forked program gets a different socket name
    // from its parent's.
    std::string OwnSocket() const { return SocketDir() + "/" + std::to_string(getpid()) + ".sock"; }

    std::string runtime;
};

// ---- The other program of the exchange test ---------------------------------------------------

int notes = -1;  // the pipe to the test program
// Set by quitFunction from inside ActServeTolmoChannel and read by the loop in RunPeer. Both run
// on the same thread, so a plain bool is enough; the fork gives the peer a copy of its own.
bool quit = false;

// Reports one line per call to the test program. The pipe carries the news because the peer's own
// log lives in another process and can't be read from the test.
void *noteFunction(ArgsList args)
{
    std::string line = MemListCount(args) ? args[0] : "";
    line += "\n";
    [[maybe_unused]] ssize_t n = write(notes, line.data(), line.size());
    return nullptr;
}

// Answers at once, while the sender still waits for this program to take its record.
void *replyFunction(ArgsList args)
{
    ArgsList params = static_cast<ArgsList>(MemListMalloc(DataTstring, 1, 0));
    String text = MemStrDup(MemListCount(args) ? args[0] : "");
    // The list takes the allocated text itself, so MemListFreeFree below frees both and the text
    // must not be freed separately.
    MemListInsert(&params, MemListMaxEntries, &text);
    APPMSGREC r = Record(HandleTnone, "MainApp", "Pong", params);
    // Runs while the peer is still serving the record from "MainApp". The post can finish only
    // because that sender serves its own channel during its wait; otherwise each side would hold
    // up the other until the timeout.
    ActPostTolmoMessage(&r);
    MemListFreeFree(params);
    return nullptr;
}

void *quitFunction(ArgsList)
{
    quit = true;
    return nullptr;
}

// The program "PeerApp": serves its channel until told to quit (at most 20 s).
[[noreturn]] void RunPeer(int ready, int notesFd)
{
    notes = notesFd;
    ActRegisterCFunction("Note", noteFunction, DataTnone);
    ActRegisterCFunction("Reply", replyFunction, DataTnone);
    ActRegisterCFunction("Quit", quitFunction, DataTnone);
    // The fork copied the fixture's window 1, so the peer only adds handlers to it. For "Hello"
    // the note comes before the reply, which puts the line in the pipe before the sender hears
    // back.
    ACTONREC **h = Handlers(1);
    ACTONREC *hello = AddHandler(h, 0, {"Hello"});
    Append(hello, CallC("Note", {"^Param$(0)"}));
    Append(hello, CallC("Reply", {"^Param$(0)"}));
    Append(AddHandler(h, 0, {"Quit"}), CallC("Quit"));
    // Exit codes tell the failures apart: 3 when the channel did not open, 4 when the time ran out
    // and 0 after a "Quit". _exit skips the exit handlers inherited from the test program.
    if (ActOpenTolmoChannel("PeerApp") != RtnOk)
        _exit(3);
    // Written only once the channel is open; an earlier byte would let the test send to a socket
    // that does not exist yet.
    [[maybe_unused]] ssize_t n = write(ready, "R", 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!quit && std::chrono::steady_clock::now() < until) {
        pollfd p{ActTolmoChannelDescriptor(), POLLIN, 0};
        // The short wait brings the loop back about ten times a second to look at the deadline,
        // even when no record arrives.
        if (poll(&p, 1, 100) == 1)
            ActServeTolmoChannel();
    }
    ActCloseTolmoChannel();
    _exit(quit ? 0 : 4);
}

std::string ReadNotes(int fd)
{
    std::string all;
    char buffer[256];
    for (;;) {
        // A zero timeout takes only what is already in the pipe. That suffices because the caller
        // has waited for the peer to end, so its lines have been written.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) != 1)
            break;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
}

}  // namespace

TEST_F(ActAppMsgTest, RecordTravelsByValue)
{
    ArgsList params = Args({"", "a b", "\xC3\xBC"});
    // Pairs the -1 handles with names and leaves subClassName and userMsg null. The checks below
    // expect these two to come back as null and not as empty texts.
    APPMSGREC r{-1, const_cast<char *>("App"), -1, const_cast<char *>("Wnd"), -1, const_cast<char *>("Obj"),
                SysClassTdialogitem, DlgItmClassTcheckbox, nullptr, SysMsgTsetcheck, nullptr, params};
    std::vector<std::uint8_t> bytes = Encoded(r);
    APPMSGREC *copy = nullptr;
    ASSERT_EQ(ActDecodeTolmoMessage(bytes, &copy), RtnOk);
    EXPECT_EQ(copy->appHandle, -1);
    EXPECT_STREQ(copy->appName, "App");
    EXPECT_STREQ(copy->wndName, "Wnd");
    EXPECT_STREQ(copy->objName, "Obj");
    EXPECT_EQ(copy->sysClass, SysClassTdialogitem);
    EXPECT_EQ(copy->subClass, DlgItmClassTcheckbox);
    EXPECT_EQ(copy->subClassName, nullptr);
    EXPECT_EQ(copy->sysMsg, SysMsgTsetcheck);
    EXPECT_EQ(copy->userMsg, nullptr);
    ASSERT_EQ(MemListCount(copy->params), 3);
    EXPECT_STREQ(copy->params[1], "a b");
    EXPECT_STREQ(copy->params[2], "\xC3\xBC");
    // The decoded record is a separate copy with its own texts and list, so it and the original
    // parameters are freed independently.
    ActFreeTolmoMessage(copy);
    MemListFreeFree(params);
}

TEST_F(ActAppMsgTest, MalformedRecordsAreRefused)
{
    ArgsList params = Args({"p"});
    APPMSGREC good = Record(HandleTall, "App", "Hello", params);
    const std::vector<std::uint8_t> bytes = Encoded(good);
    APPMSGREC *r = nullptr;
    // Tries each proper prefix, from no bytes at all to all but the last one. Whichever field the
    // cut falls in, the decoder has to refuse the record.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(ActDecodeTolmoMessage(std::span(bytes.data(), n), &r), RtnError) << "cut at " << n;
    // One byte to overwrite in the sound record. The offsets fit only this record: the three
    // letters of "App" place the window handle at 13, and a longer name would shift it and the
    // fields after it.
    struct Change {
        const char *name;
        std::size_t offset;
        std::uint8_t value;
    } changes[] = {
        {"version", 0, 2},
        {"kind", 2, 2},
        {"application handle", 4, 5},
        {"text length past the end", 6, 200},
        {"window handle", 13, 2},
        {"object handle", 19, 3},
        {"class", 25, 0},
        {"system message", 33, 25},
        {"zero byte in a text", 40, 0},
        {"parameter count", 46, 200},
    };
    for (const Change &c : changes) {
        // A new copy for each change keeps the cases independent, so a refusal can be traced to
        // that single byte.
        std::vector<std::uint8_t> bad = bytes;
        ASSERT_LT(c.offset, bad.size()) << c.name;
        bad[c.offset] = c.value;
        EXPECT_EQ(ActDecodeTolmoMessage(bad, &r), RtnError) << c.name;
        // A refused record leaves the pointer null, so the caller has nothing to free.
        EXPECT_EQ(r, nullptr);
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_EQ(ActDecodeTolmoMessage(longer, &r), RtnError) << "bytes left over";
    // A record beyond the limits is not made.
    std::string big(ActTolmoMessageMaxBytes, 'x');
    // The name alone uses up the whole byte limit, so the remaining fields push the record over
    // it.
    APPMSGREC huge = Record(HandleTall, big.c_str(), "Hello");
    std::vector<std::uint8_t> out;
    EXPECT_EQ(ActEncodeTolmoMessage(&huge, &out), RtnError);
    EXPECT_EQ(ActEncodeTolmoMessage(nullptr, &out), RtnError);
    EXPECT_EQ(ActPostTolmoMessage(nullptr), RtnError);
    MemListFreeFree(params);
}

TEST_F(ActAppMsgTest, TwoProgramsExchangeMessages)
{
    int ready[2], notesPipe[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(notesPipe), 0);
    // The fork comes before this program opens its channel, so the peer inherits no channel and
    // opens its own under its own process number.
    pid_t peer = fork();
    ASSERT_GE(peer, 0);
    if (peer == 0)
        RunPeer(ready[1], notesPipe[1]);
    // The peer must hold the last write ends. Then its exit ends both pipes, and no read here can
    // wait for a writer that is gone.
    close(ready[1]);
    close(notesPipe[1]);
    pollfd p{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 10000), 1);
    ASSERT_EQ(ActOpenTolmoChannel("MainApp"), RtnOk);
    ASSERT_GE(ActTolmoChannelDescriptor(), 0);

    // The peer notes the record and, while this program waits for it, sends one back.
    ArgsList params = Args({"a b"});
    // The lower-case "peerapp" reaches the program opened as "PeerApp", which shows that
    // application names match without regard to case.
    APPMSGREC hello = Record(HandleTnone, "peerapp", "Hello", params);
    EXPECT_EQ(ActPostTolmoMessage(&hello), RtnOk);
    // No call here serves the channel explicitly. The answer is in the log because the post serves
    // incoming records while it waits for the peer.
    EXPECT_EQ(ActLog(), (Strings{"Pong,a b"}));
    // Records for another name, or for the parent or the children, are accepted by no one.
    APPMSGREC nobody = Record(HandleTnone, "Nobody", "Hello", params);
    // A record that no program accepts still counts as delivered, so these posts return RtnOk.
    // That the peer ignored them shows in its notes, which end up with a single line.
    APPMSGREC parent = Record(HandleTparent, nullptr, "Hello", params);
    APPMSGREC children = Record(HandleTchildren, nullptr, "Hello", params);
    for (APPMSGREC *r : {&nobody, &parent, &children})
        EXPECT_EQ(ActPostTolmoMessage(r), RtnOk);
    // Every application, this one included.
    APPMSGREC pong = Record(HandleTall, nullptr, "Pong", params);
    // The local handler adds the second log entry. The peer may log the message too, but only in
    // its own process.
    EXPECT_EQ(ActPostTolmoMessage(&pong), RtnOk);
    EXPECT_EQ(ActLog(), (Strings{"Pong,a b", "Pong,a b"}));
    APPMSGREC stop = Record(HandleTall, nullptr, "Quit");
    EXPECT_EQ(ActPostTolmoMessage(&stop), RtnOk);

    int status = 0;
    ASSERT_EQ(waitpid(peer, &status, 0), peer);
    // Status 0 proves that the peer ended through the "Quit" message and not through a failed open
    // or its 20-second limit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadNotes(notesPipe[0]), "a b\n");
    close(ready[0]);
    close(notesPipe[0]);
    // The ended program's socket is gone, so a send finds nobody to wait for.
    ActSetTolmoMessageTimeout(200);
    EXPECT_EQ(ActPostTolmoMessage(&pong), RtnOk);
    MemListFreeFree(params);
}

TEST_F(ActAppMsgTest, ProgramThatNeverAnswersCostsOnlyTheTimeout)
{
    // Opening the channel also creates the socket directory, which the two bind calls below need.
    ASSERT_EQ(ActOpenTolmoChannel("MainApp"), RtnOk);
    // A program that listens but never takes a connection, and the file of one that ended.
    int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::string silentPath = SocketDir() + "/1.sock";
    std::strncpy(a.sun_path, silentPath.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // Listening without accepting lets a sender connect but gives it no answer, so only the
    // timeout can end its wait.
    ASSERT_EQ(listen(silent, 4), 0);
    std::string stalePath = SocketDir() + "/4194305.sock";
    int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    // strncpy fills the rest of the field with zeros, so nothing of the previous path remains in
    // the reused address.
    std::strncpy(a.sun_path, stalePath.c_str(), sizeof a.sun_path - 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // Closing a bound socket leaves its file behind. The send below is expected to find nobody
    // there and to remove the file.
    close(stale);

    ActSetTolmoMessageTimeout(200);
    ArgsList params = Args({"t"});
    APPMSGREC pong = Record(HandleTall, nullptr, "Pong", params);
    auto start = std::chrono::steady_clock::now();
    // One program that does not take the record makes the whole post fail, yet the local delivery
    // checked below still happens.
    EXPECT_EQ(ActPostTolmoMessage(&pong), RtnError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ActLog(), (Strings{"Pong,t"})) << "this program still got it";
    EXPECT_FALSE(fs::exists(stalePath));
    close(silent);
    unlink(silentPath.c_str());
    // Nobody else: every program took it.
    EXPECT_EQ(ActPostTolmoMessage(&pong), RtnOk);
    MemListFreeFree(params);
}

TEST_F(ActAppMsgTest, MalformedOrSlowRecordsAreDroppedAndServingGoesOn)
{
    ASSERT_EQ(ActOpenTolmoChannel("MainApp"), RtnOk);
    EXPECT_EQ(ActServeTolmoChannel(), RtnOk);  // nothing waits
    ArgsList params = Args({"x"});
    std::vector<std::uint8_t> good = Encoded(Record(HandleTall, nullptr, "Pong", params));
    // The encoded bytes hold copies of the texts, so the list can go before they are sent.
    MemListFreeFree(params);

    // Each case breaks one thing. "Wrong magic" carries a sound payload, "too long" announces
    // 1,073,741,824 bytes and sends none, and "shorter than it says" holds back the last 10. A
    // magic of 0 tells the loop to write nothing.
    struct Case {
        const char *name;
        std::uint32_t magic, length;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"garbage", SysIpcMagic, 5, {1, 2, 3, 4, 5}},
        {"wrong magic", 0x12345678, static_cast<std::uint32_t>(good.size()), good},
        {"too long", SysIpcMagic, 1u << 30, {}},
        {"shorter than it says", SysIpcMagic, static_cast<std::uint32_t>(good.size() + 10), good},
        {"nothing at all", 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int fd = RawConnect(OwnSocket());
        if (c.magic)
            WriteFrame(fd, c.magic, c.length, c.payload);
        // Dropping a bad record is not an error of serving, so the result stays RtnOk and the
        // sender just sees its connection closed.
        EXPECT_EQ(ActServeTolmoChannel(), RtnOk);
        EXPECT_TRUE(ReadUntilClosed(fd).empty()) << "no reply";
        close(fd);
    }
    EXPECT_TRUE(ActLog().empty());
    // The channel still serves a sound record, and replies.
    int fd = RawConnect(OwnSocket());
    WriteFrame(fd, SysIpcMagic, static_cast<std::uint32_t>(good.size()), good);
    EXPECT_EQ(ActServeTolmoChannel(), RtnOk);
    EXPECT_EQ(ReadUntilClosed(fd).size(), SysIpcHeaderBytes + 6);
    close(fd);
    EXPECT_EQ(ActLog(), (Strings{"Pong,x"}));
}

TEST_F(ActAppMsgTest, SilentConnectionsDoNotHoldUpTheOthers)
{
    // Peers of this user that connect and send nothing, then one that sends a record: one
    // serving takes them all, drops the silent ones at a short deadline and serves the
    // record. Each silent connection used to hold the program for a second, in turn.
    ASSERT_EQ(ActOpenTolmoChannel("MainApp"), RtnOk);
    ArgsList params = Args({"y"});
    std::vector<std::uint8_t> good = Encoded(Record(HandleTall, nullptr, "Pong", params));
    MemListFreeFree(params);
    std::vector<int> silent;
    // These connections are queued ahead of the one with the record, so the record is reached only
    // if the silent ones do not block the queue.
    for (int i = 0; i < 12; ++i)
        silent.push_back(RawConnect(OwnSocket()));
    int fd = RawConnect(OwnSocket());
    WriteFrame(fd, SysIpcMagic, static_cast<std::uint32_t>(good.size()), good);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ActServeTolmoChannel(), RtnOk);
    // Waiting one second for each of the 12 in turn would take 12 seconds; the bound of 3 passes
    // only if they share the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(ActLog(), (Strings{"Pong,y"}));
    EXPECT_EQ(ReadUntilClosed(fd).size(), SysIpcHeaderBytes + 6);
    close(fd);
    for (int s : silent) {
        // The client ends are still open here, so the end of the stream comes from the serving
        // side.
        EXPECT_TRUE(ReadUntilClosed(s).empty()) << "dropped without a reply";
        close(s);
    }
}

TEST_F(ActAppMsgTest, ChannelNeedsAPrivateDirectory)
{
    // The directory exists beforehand with access for others, and the channel refuses to use it.
    // Without a channel the descriptor is -1 and serving fails. Changing the mode to 0700 is all
    // it takes for the same open to succeed.
    ASSERT_EQ(mkdir(SocketDir().c_str(), 0755), 0);
    EXPECT_EQ(ActOpenTolmoChannel("MainApp"), RtnError);
    EXPECT_EQ(ActTolmoChannelDescriptor(), -1);
    EXPECT_EQ(ActServeTolmoChannel(), RtnError);
    ASSERT_EQ(chmod(SocketDir().c_str(), 0700), 0);
    EXPECT_EQ(ActOpenTolmoChannel("MainApp"), RtnOk);
    EXPECT_TRUE(fs::exists(OwnSocket()));
    EXPECT_EQ(ActCloseTolmoChannel(), RtnOk);
    EXPECT_FALSE(fs::exists(OwnSocket()));
}
