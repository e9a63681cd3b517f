// SYSPRO.h: files, directories, drives, paths, system information, dates and times.
//
// Paths at this interface are the framework's own form: a drive letter and a colon, then
// names separated by backslashes ("C:\A\B\"). The OS2 layer maps them onto POSIX paths;
// every file access of the system goes through it. Texts and lists handed out belong to
// the caller (lists are type-1 memory lists, freed with MemListFreeFree).
#pragma once
#include <cstdint>
#include <string>
#include "TOLMO.h"

// Attribute bits, both to ask for files and to describe a found file.
inline constexpr LONG SysAttrNormal = 0x01;
inline constexpr LONG SysAttrHidden = 0x02;
inline constexpr LONG SysAttrSystem = 0x04;
inline constexpr LONG SysAttrArchived = 0x08;
inline constexpr LONG SysAttrReadOnly = 0x10;
inline constexpr LONG SysAttrDirectory = 0x20;

struct SYSDATEREC {
    LONG year;
    LONG month;
    LONG day;
};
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
// POSIX path of the same file: drive C: is "/", other letters from TOLMO_DRIVES
// ("D=/home/me;E=/media/usb"), ".." stops at a drive's root, and a name that does not
// exist as written is found without regard to case in its directory. -1 when the path
// cannot be mapped (unknown drive, overlong path, null).
RtnStatus SysMapPath(const char *path, std::string *native);
// Rereads TOLMO_DRIVES and resets every drive's current directory to its root
// (start-up does it; tests call it after changing the environment).
void SysResetDrives();

// ---- Low-level file access (the database engine's files) -------------------------------
// Descriptors are >= 0; -1 is failure. Offsets and lengths are checked: a short read or
// write is reported as the number of bytes actually moved, never as success.
inline constexpr int SysFileRead = 0;       // open an existing file for reading
inline constexpr int SysFileReadWrite = 1;  // open an existing file for reading and writing
inline constexpr int SysFileCreate = 2;     // create (or truncate) for reading and writing

int SysFileOpen(const char *path, int mode);
RtnStatus SysFileClose(int fd);
// Bytes read at offset (may be fewer at the end of the file), or -1.
long SysFileReadAt(int fd, long offset, void *buffer, long length);
// Bytes written at offset, or -1; anything but length is a failure for the caller.
long SysFileWriteAt(int fd, long offset, const void *buffer, long length);
// Size of an open file in bytes, or -1.
long SysFileSize(int fd);
RtnStatus SysFileTruncate(int fd, long length);
RtnStatus SysFileSync(int fd);
// 1 when the path names an existing file (or directory), 0 when not.
int SysFileExists(const char *path);
// 1 when the existing file can be written, 0 when not.
int SysFileWritable(const char *path);
