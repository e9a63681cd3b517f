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
