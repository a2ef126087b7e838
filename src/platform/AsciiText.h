#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::platform {

// Byte-string helpers for text files (hives, profiles, feeds):
// letter case is ASCII only, so bytes from 0x80 up are never changed.

char AsciiLower(char c);
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Without the spaces, tabs and carriage returns at both ends.
std::string_view TrimBlanks(std::string_view text);
// One to eight hexadecimal digits and nothing else.
bool ParseHexNumber(std::string_view text, std::uint32_t& number);
// Editors often begin a UTF-8 file with a byte order mark, which is part of
// no line: its length at the start of `text` (3), or 0 when there is none.
std::size_t Utf8BomSize(std::string_view text);

}  // namespace velmora::platform
