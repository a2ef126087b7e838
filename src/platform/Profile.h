#pragma once

// INI profile files ("[Section]" lines, then "key=value" lines), read and
// written with the semantics of the Windows profile functions:
// section and key names compare without regard to ASCII letter case and
// without the blanks around them; the first matching section and key count; a
// value loses its surrounding blanks and one pair of matching quotes. A write
// changes only the key's line (or adds the key at the end of its section, or
// the section at the end of the file) and keeps every other byte of the file;
// it is locked and atomic (see LockedFile.h), so processes adding keys to the
// same file at the same time lose none. Lines starting with ';' are comments.
// A UTF-8 byte order mark at the start of a file is kept and otherwise ignored.
// Both "\n" and "\r\n" line ends are read; a write keeps the file's own.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::platform {

// A file larger than this is neither read (reads give the default) nor rewritten.
inline constexpr std::size_t kMaxProfileFile = 8u << 20;

// The value of `key` in `section` of the file at `path`, at most bufferSize - 1
// bytes, as a C buffer of bufferSize bytes would hold it. `defaultText`
// (equally cut) when the file, the section or the key is missing; a key that is
// present with an empty value gives the empty text.
std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultText,
                              std::size_t bufferSize, const std::string& path);

// Writes key=value into `section`, creating the file and the section when
// needed. False when the path is empty, the file cannot be written or is too
// large, or a name or the value holds a line break (or the key a '=', the
// section a ']').
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path);

}  // namespace velmora::platform
