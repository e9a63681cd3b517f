// ACTAPPMSG.cpp: the inter-application message between framework programs: the record
// by value, this program's end of the channel, sending to every program and serving
// what others send.
//
// The record (APPMSGREC) holds texts and a list that live in the sender; another program
// gets a copy by value, field by field, little-endian, as the payload of one frame of the
// OS2 transport (SYSIPC.cpp):
//
//   u16 version (1)    u16 kind (1 record, 2 reply)
//   record:  i16 appHandle  text appName   i16 wndHandle  text wndName
//            i16 objHandle  text objName   i16 sysClass   i16 subClass
//            text subClassName             i16 sysMsg     text userMsg
//            u32 parameter count (0xFFFFFFFF: no list), then each text
//   reply:   i16 status (0 handled here, 1 not for this program)
//   text:    u32 length (0xFFFFFFFF: none), then the bytes, no zero byte among them
//
// Everything received is checked before use: lengths against the data left and the
// limits, every handle and message against its values, no bytes left over. A sender
// connects to each program in turn, sends the record and waits for the reply, at most for
// the timeout; meanwhile it serves records that arrive for itself, so two programs that
// message each other at the same moment both get through. Serving is not nested deeper
// than a few levels (a record that arrives deeper waits in the socket until then).
//
// State: the channel (listening descriptor, socket path, runtime directory, program name),
// the timeout and the depth of nested serving; from ActOpenTolmoChannel to
// ActCloseTolmoChannel or ActTerminate.
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ACTPRO.h"
#include "ACT_LOC.h"
#include "SYSPRO.h"
#include "WNDPRO.h"

namespace {

constexpr std::uint16_t WireVersion = 1;
constexpr std::uint16_t KindRecord = 1;
constexpr std::uint16_t KindReply = 2;
constexpr std::uint32_t NoText = 0xFFFFFFFF;
constexpr SHORT ReplyHandled = 0;
constexpr SHORT ReplyNotForUs = 1;
constexpr std::size_t ReplyBytes = 6;
constexpr int ServeDepthLimit = 4;
constexpr int ConnectionsPerServe = 16;
// A sender writes its whole record as soon as it is connected, so a record has come at
// once or not at all: the connections taken in one serving share this short deadline, and
// one that has sent nothing by then is dropped. A silent peer therefore holds the program
// up for this long at most, however many connections it opens, and the others are served.
constexpr int ReceiveTimeout = 200;
// A connection whose turn comes after the deadline (a handler ran long) still gets this
// long for the rest of a record too large for one socket buffer.
constexpr int LateConnectionGrace = 20;
constexpr HandleType BaseWindow = 1;

struct Channel {
    int fd = -1;
    std::string socketPath;
    std::string directory;
    std::string programName;
    int timeout = ActTolmoMessageTimeout;
    int serveDepth = 0;
    int sending = 0;
    bool closeWhenIdle = false;
};
Channel channel;

// ---- Writing and reading by value ----------------------------------------------------------

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t> *out) : out_(out) { out_->clear(); }
    void u16(std::uint16_t v)
    {
        out_->push_back(static_cast<std::uint8_t>(v));
        out_->push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void text(const char *t)
    {
        if (!t) {
            u32(NoText);
            return;
        }
        std::size_t n = std::strlen(t);
        u32(static_cast<std::uint32_t>(n));
        out_->insert(out_->end(), t, t + n);
    }

private:
    std::vector<std::uint8_t> *out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    std::uint16_t u16()
    {
        if (!need(2))
            return 0;
        std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        std::uint32_t hi = u16();
        return lo | hi << 16;
    }
    // A new text (the caller's), or null for none; a text holding a zero byte fails.
    String text()
    {
        std::uint32_t n = u32();
        if (!ok_ || n == NoText || !need(n))
            return nullptr;
        const auto *begin = bytes_.data() + pos_;
        if (std::memchr(begin, 0, n)) {
            ok_ = false;
            return nullptr;
        }
        auto *t = static_cast<String>(MemMalloc(n + 1));
        std::memcpy(t, begin, n);
        t[n] = '\0';
        pos_ += n;
        return t;
    }
    void fail() { ok_ = false; }

private:
    bool need(std::size_t n)
    {
        if (!ok_ || bytes_.size() - pos_ < n)
            ok_ = false;
        return ok_;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

bool oneOf(HandleType v, std::initializer_list<HandleType> allowed)
{
    for (HandleType a : allowed)
        if (v == a)
            return true;
    return false;
}

bool validRecord(const APPMSGREC &r)
{
    return oneOf(r.appHandle, {HandleTnone, HandleTall, HandleTparent, HandleTchildren}) &&
           oneOf(r.wndHandle, {HandleTnone, BaseWindow, HandleTall}) &&
           oneOf(r.objHandle, {HandleTnone, HandleTall}) &&
           (r.sysClass == SysClassTall || (r.sysClass >= SysClassTdialog && r.sysClass <= SysClassTwindow)) &&
           r.sysMsg >= SysMsgTnone && r.sysMsg <= SysMsgTcascadechildren;
}

std::vector<std::uint8_t> replyBytes(SHORT status)
{
    std::vector<std::uint8_t> bytes;
    Writer w(&bytes);
    w.u16(WireVersion);
    w.u16(KindReply);
    w.i16(status);
    return bytes;
}

bool isReply(const std::vector<std::uint8_t> &bytes)
{
    Reader r(bytes);
    return bytes.size() == ReplyBytes && r.u16() == WireVersion && r.u16() == KindReply;
}

// ---- Accepting a record --------------------------------------------------------------------

const char *programName()
{
    if (channel.programName.empty())
        channel.programName = program_invocation_short_name;
    return channel.programName.c_str();
}

// Only a program's base window takes the record: addressed to every application, or to
// this program by its name without regard to case.
bool accepts(const APPMSGREC &r)
{
    if (!WndGetWindowRecord(BaseWindow, nullptr))
        return false;
    return r.appHandle == HandleTall || (r.appName && strcasecmp(r.appName, programName()) == 0);
}

SHORT deliverHere(const APPMSGREC &r)
{
    if (!accepts(r))
        return ReplyNotForUs;
    ActReceiveTolmoMessage(const_cast<APPMSGREC *>(&r));
    return ReplyHandled;
}

void serveFromWait(void *) { ActServeTolmoChannel(); }

// Serving while a send waits, unless serving is nested too deep already.
SysIpcServe serveWhileWaiting()
{
    if (channel.fd < 0 || channel.serveDepth >= ServeDepthLimit)
        return {-1, nullptr, nullptr};
    return {channel.fd, serveFromWait, nullptr};
}

void closeNow()
{
    SysIpcUnlisten(channel.fd, channel.socketPath);
    channel.fd = -1;
    channel.socketPath.clear();
    channel.closeWhenIdle = false;
}

// One program: connect, send, wait for its reply. False when it did not take the record.
bool sendTo(const std::string &peer, const std::vector<std::uint8_t> &bytes)
{
    int fd = SysIpcConnect(peer);
    if (fd == SysIpcNoPeer)
        return true;  // an ended program: nobody to tell
    if (fd < 0)
        return false;
    std::int64_t deadline = SysIpcClock() + channel.timeout;
    SysIpcServe serve = serveWhileWaiting();
    std::vector<std::uint8_t> reply;
    bool ok = SysIpcSendFrame(fd, bytes.data(), bytes.size(), deadline, &serve) == RtnOk &&
              SysIpcReceiveFrame(fd, &reply, ReplyBytes, deadline, &serve) == RtnOk && isReply(reply);
    SysIpcClose(fd);
    return ok;
}

// One connection from another program: its record (by the deadline), handled, and the reply.
void serveConnection(int fd, std::int64_t deadline)
{
    std::vector<std::uint8_t> bytes;
    APPMSGREC *record = nullptr;
    if (SysIpcReceiveFrame(fd, &bytes, ActTolmoMessageMaxBytes, deadline) != RtnOk ||
        ActDecodeTolmoMessage(bytes, &record) != RtnOk) {
        SysIpcClose(fd);  // malformed or incomplete: dropped without a reply
        return;
    }
    SHORT status = deliverHere(*record);
    ActFreeTolmoMessage(record);
    std::vector<std::uint8_t> reply = replyBytes(status);
    SysIpcSendFrame(fd, reply.data(), reply.size(), SysIpcClock() + ReceiveTimeout);
    SysIpcClose(fd);
}

}  // namespace

// ---- The record by value -------------------------------------------------------------------

RtnStatus ActEncodeTolmoMessage(const APPMSGREC *record, std::vector<std::uint8_t> *bytes)
{
    if (!record || !bytes || MemListCount(record->params) > ActTolmoMessageMaxParams)
        return RtnError;
    Writer w(bytes);
    w.u16(WireVersion);
    w.u16(KindRecord);
    w.i16(record->appHandle);
    w.text(record->appName);
    w.i16(record->wndHandle);
    w.text(record->wndName);
    w.i16(record->objHandle);
    w.text(record->objName);
    w.i16(record->sysClass);
    w.i16(record->subClass);
    w.text(record->subClassName);
    w.i16(record->sysMsg);
    w.text(record->userMsg);
    if (!record->params) {
        w.u32(NoText);
    } else {
        w.u32(static_cast<std::uint32_t>(MemListCount(record->params)));
        for (MemIndex i = 0; i < MemListCount(record->params); ++i)
            w.text(record->params[i] ? record->params[i] : "");
    }
    if (bytes->size() > ActTolmoMessageMaxBytes) {
        bytes->clear();
        return RtnError;
    }
    return RtnOk;
}

RtnStatus ActDecodeTolmoMessage(std::span<const std::uint8_t> bytes, APPMSGREC **record)
{
    if (!record)
        return RtnError;
    *record = nullptr;
    if (bytes.size() > ActTolmoMessageMaxBytes)
        return RtnError;
    Reader r(bytes);
    if (r.u16() != WireVersion || r.u16() != KindRecord)
        return RtnError;
    auto *rec = static_cast<APPMSGREC *>(MemCalloc(1, sizeof(APPMSGREC)));
    rec->appHandle = r.i16();
    rec->appName = r.text();
    rec->wndHandle = r.i16();
    rec->wndName = r.text();
    rec->objHandle = r.i16();
    rec->objName = r.text();
    rec->sysClass = static_cast<SystemClass>(r.i16());
    rec->subClass = r.i16();
    rec->subClassName = r.text();
    rec->sysMsg = static_cast<SysMsgType>(r.i16());
    rec->userMsg = r.text();
    std::uint32_t count = r.u32();
    if (r.ok() && count != NoText) {
        if (count > static_cast<std::uint32_t>(ActTolmoMessageMaxParams)) {
            r.fail();
        } else {
            rec->params = static_cast<ArgsList>(MemListMalloc(DataTstring, static_cast<MemIndex>(count ? count : 1), 0));
            for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
                String t = r.text();
                if (!t) {
                    r.fail();  // a parameter is always a text
                    break;
                }
                MemListInsert(&rec->params, MemListMaxEntries, &t);
            }
        }
    }
    if (!r.ok() || !r.atEnd() || !validRecord(*rec)) {
        ActFreeTolmoMessage(rec);
        return RtnError;
    }
    *record = rec;
    return RtnOk;
}

void ActFreeTolmoMessage(APPMSGREC *record)
{
    if (!record)
        return;
    for (String t : {record->appName, record->wndName, record->objName, record->subClassName, record->userMsg})
        MemFree(t);
    MemListFreeFree(record->params);
    MemFree(record);
}

// ---- The channel ---------------------------------------------------------------------------

RtnStatus ActOpenTolmoChannel(const char *name)
{
    if (channel.fd >= 0) {
        if (channel.closeWhenIdle)
            channel.closeWhenIdle = false;
        return RtnOk;
    }
    std::string directory;
    if (SysIpcDirectory(&directory) != RtnOk)
        return RtnError;
    std::string path;
    int fd = SysIpcListen(directory, &path);
    if (fd < 0)
        return RtnError;
    channel.fd = fd;
    channel.socketPath = std::move(path);
    channel.directory = std::move(directory);
    channel.programName = name && *name ? name : program_invocation_short_name;
    return RtnOk;
}

RtnStatus ActCloseTolmoChannel()
{
    if (channel.fd < 0)
        return RtnOk;
    // A send that waits serves the descriptor: it goes when the send is done.
    if (channel.sending > 0 || channel.serveDepth > 0)
        channel.closeWhenIdle = true;
    else
        closeNow();
    return RtnOk;
}

int ActTolmoChannelDescriptor() { return channel.closeWhenIdle ? -1 : channel.fd; }

RtnStatus ActServeTolmoChannel()
{
    if (channel.fd < 0 || channel.closeWhenIdle)
        return RtnError;
    if (channel.serveDepth >= ServeDepthLimit)
        return RtnOk;
    ++channel.serveDepth;
    // Every waiting connection first, then their records under one deadline: a connection
    // that sends nothing costs the others nothing beyond it.
    std::vector<int> connections;
    for (int i = 0; i < ConnectionsPerServe; ++i) {
        int fd = SysIpcAccept(channel.fd);
        if (fd == SysIpcNoPeer)
            continue;
        if (fd < 0)
            break;
        connections.push_back(fd);
    }
    std::int64_t deadline = SysIpcClock() + ReceiveTimeout;
    for (int fd : connections) {
        if (channel.closeWhenIdle)
            SysIpcClose(fd);
        else
            serveConnection(fd, std::max(deadline, SysIpcClock() + LateConnectionGrace));
    }
    --channel.serveDepth;
    if (channel.closeWhenIdle && channel.serveDepth == 0 && channel.sending == 0)
        closeNow();
    return RtnOk;
}

RtnStatus ActPostTolmoMessage(const APPMSGREC *record)
{
    std::vector<std::uint8_t> bytes;
    if (ActEncodeTolmoMessage(record, &bytes) != RtnOk)
        return RtnError;
    std::string directory = channel.directory;
    if (directory.empty() && SysIpcDirectory(&directory) != RtnOk)
        return RtnError;
    std::vector<std::string> peers;
    if (SysIpcListPeers(directory, channel.socketPath, &peers) != RtnOk)
        return RtnError;

    ++channel.sending;
    deliverHere(*record);
    bool everyone = true;
    for (const std::string &peer : peers)
        everyone = sendTo(peer, bytes) && everyone;
    --channel.sending;
    if (channel.closeWhenIdle && channel.sending == 0 && channel.serveDepth == 0)
        closeNow();
    return everyone ? RtnOk : RtnError;
}

void ActSetTolmoMessageTimeout(int milliseconds)
{
    channel.timeout = milliseconds >= 1 ? milliseconds : ActTolmoMessageTimeout;
}

void actCloseChannel()
{
    closeNow();
    channel = Channel{};
}
