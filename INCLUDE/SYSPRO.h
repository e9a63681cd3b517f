// SYSPRO.h: files, directories, drives, paths, system information, dates and times.
//
// Paths at this interface are the framework's own form: a drive letter and a colon, then
// names separated by backslashes ("C:\A\B\"). The OS2 layer maps them onto POSIX paths;
// every file access of the system goes through it. Texts and lists handed out belong to
// the caller (lists are type-1 memory lists, freed with MemListFreeFree).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "TOLMO.h"

// Attribute bits, both to ask for files and to describe a found file.
inline constexpr LONG SysAttrNormal = 0x01;
inline constexpr LONG SysAttrHidden = 0x02;
inline constexpr LONG SysAttrSystem = 0x04;
inline constexpr LONG SysAttrArchived = 0x08;
inline constexpr LONG SysAttrReadOnly = 0x10;
inline constexpr LONG SysAttrDirectory = 0x20;

// The list feeders take the list column flags of TOLMOENM.h: DlgLstColFhidden (include
// hidden files), DlgLstColFnoextension (file names without extension), DlgLstColFdirectory
// (subdirectory entries "[NAME]") and DlgLstColFvolume (drive entries "[-D-]").

// A date. In the lists of a file search the year counts from 1980 (0 is 1980); from the
// date functions it is the full year.
struct SYSDATEREC {
    LONG year;
    LONG month;
    LONG day;
};
// A time. In the lists of a file search the second is even (two-second steps).
struct SYSTIMEREC {
    LONG hour;
    LONG minute;
    LONG second;
    LONG fraction;
};

RtnStatus SysInitialize();
RtnStatus SysTerminate();

// Files and directories.
RtnStatus SysDeleteFile(const char *path);
RtnStatus SysCopyFile(const char *source, const char *target);
RtnStatus SysRenameFile(const char *source, const char *target);
RtnStatus SysCreateDirectory(const char *path);
RtnStatus SysRemoveDirectory(const char *path);

// Current drive and directory.
RtnStatus SysSetCurrentPath(const char *path);
RtnStatus SysSetCurrentDrive(const char *text);
RtnStatus SysGetCurrentDrive(String *text);
RtnStatus SysGetCurrentPath(String *text);
RtnStatus SysGetSystemPath(String *text);
RtnStatus SysGetApplicationPath(String *text);
RtnStatus SysMakeFullPath(const char *path, String *text);

// Searches and list feeders.
RtnStatus SysFindFile(const char *spec, LONG attributes, String **names, SYSDATEREC **dates,
                      SYSTIMEREC **times, LONG **sizes, LONG **attributeCodes);
RtnStatus SysFindVolume(String **list);
MemIndex SysRetrieveFileNames(const char *spec, ULONG flags, const char *format, String **list);
MemIndex SysRetrieveFileDates(const char *spec, ULONG flags, const char *format, String **list);
MemIndex SysRetrieveFileSizes(const char *spec, ULONG flags, const char *format, String **list);
MemIndex SysRetrieveDirectoryNames(ULONG flags, const char *format, String **list);
RtnStatus SysBuildFilePath(const char *directory, const char *entry, String *path);
RtnStatus SysSplitFilePath(const char *path, String *drive, String *directory, String *name);

// System information, dates and times (local time).
RtnStatus SysGetCurrentDate(String *text);
RtnStatus SysGetCurrentTime(String *text);
RtnStatus SysGetCurrentDay(String *text);
RtnStatus SysGetCurrentMonth(String *text);
RtnStatus SysGetCurrentYear(SHORT *year);
RtnStatus SysGetDateTime(SYSDATEREC *date, SYSTIMEREC *time);
RtnStatus SysGetOperatingSystem(String *text);

// The clock behind the date and time functions; tests install a fixed one. Null restores
// the system clock. The function returns seconds since the epoch (UTC).
using SysClockFn = std::int64_t (*)();
void SysSetClock(SysClockFn clock);
std::int64_t SysNow();

// ---- Path mapping ----------------------------------------------------------------------
// Maps a framework path (absolute, or relative to the current drive and directory) to the
// POSIX path of the same file: drive C: is "/" (unless TOLMO_DRIVES names it), other
// letters from TOLMO_DRIVES ("D=/home/me;E=/media/usb"), "\" and "/" both separate names,
// ".." stops at a drive's root, and a name that does not exist as written is found without
// regard to (ASCII) case in its directory, the first in byte order when several match.
// -1 when the path cannot be mapped (unknown drive, a name over 255 bytes, a result of
// PATH_MAX or more, a network name such as "\\server\share", null or empty).
RtnStatus SysMapPath(const char *path, std::string *native);
// Rereads TOLMO_DRIVES (the table loads by itself on first use; tests call this after
// changing the environment). The current drive and its directory become those of the
// process's working directory (drive C at its root when no drive contains it); every
// other drive's current directory is its root.
void SysResetDrives();

// ---- Low-level file access (the database engine's files) -------------------------------
// Descriptors are >= 0; -1 is failure. Only regular files open; a file whose owner may not
// write it (the read-only attribute) never opens for writing. Offsets and lengths are
// checked (negative ones fail); interrupted calls are restarted.
inline constexpr int SysFileRead = 0;       // open an existing file for reading
inline constexpr int SysFileReadWrite = 1;  // open an existing file for reading and writing
inline constexpr int SysFileCreate = 2;     // create (or truncate) for reading and writing

int SysFileOpen(const char *path, int mode);
RtnStatus SysFileClose(int fd);
// Bytes read at offset: fewer than length only at the end of the file; -1 on failure.
long SysFileReadAt(int fd, long offset, void *buffer, long length);
// length when every byte was written at offset, else -1 (a short write is a failure).
long SysFileWriteAt(int fd, long offset, const void *buffer, long length);
// Size of an open file in bytes, or -1.
long SysFileSize(int fd);
RtnStatus SysFileTruncate(int fd, long length);
RtnStatus SysFileSync(int fd);
// 1 when the path names an existing file (or directory), 0 when not.
int SysFileExists(const char *path);
// 1 when the existing file can be written (not read-only, and this process may), 0 when not.
int SysFileWritable(const char *path);
// An advisory lock on the whole file, held by this descriptor until it is closed: exclusive
// for one writer, shared for readers. Never waits: RtnError when another holds a lock that
// conflicts (or locks cannot be taken there).
RtnStatus SysFileLock(int fd, bool exclusive);
// Removes a file, and makes the removal and any other change of the directory that holds
// the path durable (the directory is synced).
RtnStatus SysFileRemove(const char *path);
// Removes a file without syncing its directory (the removal may not survive a power loss).
RtnStatus SysFileUnlink(const char *path);
RtnStatus SysFileSyncDirectory(const char *path);

// Crash-test hook: the process kills itself with SIGKILL at the n-th write, sync, truncate
// or removal counted from this call (n from 1; 0 turns it off). With torn set a write that
// is hit moves the first half of its bytes before the kill. SysFileOperations gives the
// count since the last call of SysFileKillAt.
void SysFileKillAt(long n, bool torn);
long SysFileOperations();

// ---- Other programs --------------------------------------------------------------------
// A program is started directly with an argument vector: the program (a framework path,
// mapped as above; a name ending in ".EXE" that exists only without it is found so), then
// each argument as one argument, never through a shell and never split at blanks. The
// child inherits the environment and is not awaited. Children are reaped without
// blocking, each started pid on its own (never another component's children): at every
// start and whenever SysReapProcesses is called.

// 0 when the program started, -1 when it cannot be found or run, or when its name and
// arguments would not fit the 500-byte start block of the framework's programs.
RtnStatus SysSpawnProcess(const char *program, ArgsList args);
// Reaps every started program that has ended; the number still running.
int SysReapProcesses();

// ---- Messages between framework programs ------------------------------------------------
// The transport under the inter-application message: one Unix-domain stream socket per
// running program, "<pid>.sock" in a private directory of the user, and frames (magic,
// length, payload) with bounded length. Every descriptor is non-blocking and close-on-exec;
// every wait ends at a deadline on the monotonic clock; writes never raise SIGPIPE. A peer
// whose uid differs from ours is never talked to (SO_PEERCRED, in both directions).

// The directory: $XDG_RUNTIME_DIR/tolmo, or /tmp/tolmo-<uid> without XDG_RUNTIME_DIR;
// created with mode 0700 when missing. -1 unless it is a real directory (not a symbolic
// link) owned by this user with no access for group or others.
RtnStatus SysIpcDirectory(std::string *directory);
// A listening socket "<pid>.sock" in the directory (a stale file of that name is replaced);
// its descriptor, or -1. The path is set on success.
int SysIpcListen(const std::string &directory, std::string *socketPath);
// Closes a listening socket and removes its file.
void SysIpcUnlisten(int fd, const std::string &socketPath);
// The sockets of the other programs ("*.sock" except own), in name order. -1 when the
// directory cannot be read.
RtnStatus SysIpcListPeers(const std::string &directory, const std::string &ownPath,
                          std::vector<std::string> *peers);
// A connection to a program's socket, its owner checked: the descriptor; SysIpcNoPeer when
// nobody listens there (the file of a program that has ended is removed); -1 on any other
// failure (another user's socket, a full backlog, an overlong path).
inline constexpr int SysIpcNoPeer = -2;
int SysIpcConnect(const std::string &socketPath);
// One waiting connection from a program of this user: the descriptor; -1 when none waits;
// SysIpcNoPeer for a connection that was refused (another uid) and closed.
int SysIpcAccept(int listenFd);
void SysIpcClose(int fd);

// Milliseconds on the monotonic clock; a deadline is now plus a timeout.
std::int64_t SysIpcClock();
// Work to do while a frame waits: when fd becomes readable, serve(context) runs (then the
// wait goes on). The caller keeps fd open while it waits.
struct SysIpcServe {
    int fd;
    void (*serve)(void *context);
    void *context;
};
// Frame magic; the header is the magic and the payload's length (4 bytes each, LE).
inline constexpr std::uint32_t SysIpcMagic = 0x464D4C54;  // "TLMF"
inline constexpr std::size_t SysIpcHeaderBytes = 8;
// Writes one frame. -1 when the deadline passes, the peer is gone or the payload is larger
// than 4 GiB.
RtnStatus SysIpcSendFrame(int fd, const std::uint8_t *payload, std::size_t length, std::int64_t deadline,
                          const SysIpcServe *serve = nullptr);
// Reads one frame into payload. -1 when the deadline passes, the peer closes, the magic is
// wrong or the length exceeds maxBytes (nothing of it is read then).
RtnStatus SysIpcReceiveFrame(int fd, std::vector<std::uint8_t> *payload, std::size_t maxBytes,
                             std::int64_t deadline, const SysIpcServe *serve = nullptr);

// ---- Profiles ----------------------------------------------------------------------------
// A profile is a file of texts stored under an application name and a key (SYSPROF.cpp
// describes the format). `file` is a framework path, mapped as above; null or empty names
// the system profile, $XDG_CONFIG_HOME/tolmo/system.ini (~/.config/tolmo/system.ini when
// XDG_CONFIG_HOME is unset or not absolute). Names and texts may hold any characters but
// NUL; names are compared byte for byte and must not be empty.

// The file is not a profile (a bad line, a NUL byte, too large): it is neither read nor
// replaced.
inline constexpr RtnStatus SysProfileDamaged = -2;

// The POSIX path of a profile. -1 when the name cannot be mapped, or for the system profile
// when no home directory is known.
RtnStatus SysProfilePath(const char *file, std::string *native);
// The text under application and key into *value (empty on failure). -1 when there is no
// such entry, the file does not exist or cannot be read, or a name is null or empty;
// SysProfileDamaged for a damaged file.
RtnStatus SysReadProfileString(const char *file, const char *application, const char *key,
                               std::string *value);
// Stores the text under application and key. A null text deletes the key (an application
// left without keys goes with it); a null key deletes the application with all its keys;
// deleting what is not there changes nothing and gives 0. The whole profile is written to
// a new file beside the old one and renamed over it, so a failed write leaves the old file
// as it was; the directory of the system profile is made (mode 0700) when missing. -1 when
// the application name is null or empty, the key empty, the file read-only or in a missing
// directory, or the write fails; SysProfileDamaged for a damaged file.
RtnStatus SysWriteProfileString(const char *file, const char *application, const char *key,
                                const char *value);
