// SYSINT.h: the OS2 component's private interface: the drive table and the path model.
//
// A framework path ("D:\A\B", "A\B", "\A", "D:A") is taken apart into a Location: a drive
// letter and the names below that drive's root, with "." dropped and ".." applied (never
// above the root). Resolving a Location gives the POSIX path of the same file: the drive's
// root, then each name as it exists on disk. A name that does not exist as written is
// looked up without regard to (ASCII) case in its directory; when several entries match,
// the first in byte order wins ("AB" before "Ab" before "ab"), so the choice never depends
// on the order in which the directory is read.
#pragma once
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "SYSPRO.h"

namespace sys {

// The framework's length limits for the texts handed out (current directory, full path).
inline constexpr std::size_t MaxFrameworkPath = 127;

struct Location {
    char drive = 'C';                 // 'A'..'Z', a drive of the table
    std::vector<std::string> names;   // below the drive's root; none at the root
};

// How the last name of a resolved Location was found.
enum class Found : std::int8_t {
    root,     // no names: the drive's root
    exact,    // exists as written
    folded,   // exists, found without regard to case (names[last] now holds its real name)
    missing   // does not exist (names keep their written form from the first missing one)
};

// The drive table. Loaded from TOLMO_DRIVES on first use and by SysResetDrives.
bool driveExists(char drive);
const std::string &driveRoot(char drive);  // POSIX root, "/" for C: unless configured
char currentDrive();
void setCurrentDrive(char drive);
const std::vector<std::string> &currentDirectory(char drive);
void setCurrentDirectory(char drive, std::vector<std::string> names);

// Takes a framework path apart against the current drive and directories. -1 for a null or
// empty path, a network name ("\\server"), an unknown drive or an overlong name.
RtnStatus parsePath(std::string_view path, Location *location);
// The POSIX path of a location, each name looked up as described above (names are updated
// to the names found). -1 when the result would exceed PATH_MAX.
RtnStatus resolve(Location *location, std::string *native, Found *found = nullptr);
// The POSIX path of a location taken literally (no lookup).
std::string nativeOf(const Location &location);
// The framework text of a location: "D:\" at the root, else "D:\A\B" (no trailing "\").
std::string frameworkText(const Location &location);
// The location of an absolute POSIX path: the drive with the longest root containing it
// (the lowest letter on a tie). -1 when no drive contains it.
RtnStatus locate(std::string_view native, Location *location);

// Wild-card match without regard to case: "*" any run, "?" one character; a trailing ".*"
// also matches a name without extension, so "*.*" matches every name.
bool wildMatch(std::string_view pattern, std::string_view name);

// Attributes of a file as the framework sees them (SysAttr bits; 0 when none is set).
// Hidden: the name begins with "." (but is not "." or ".."); read-only: the owner may not
// write it; directory. System and archived are never set.
LONG attributesOf(std::string_view name, const struct stat &st);
// The owner's write bit is clear.
bool readOnly(const struct stat &st);

// ASCII upper case; every other byte (UTF-8 included) stays as it is.
inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A new String (MemMalloc) holding a copy of the text.
String newText(std::string_view text);

}  // namespace sys
