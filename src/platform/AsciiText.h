#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Byte-string helpers for the text files the platform reads (hives, profiles):
// letter case is ASCII only, so bytes from 0x80 up are never changed.

char AsciiLower(char c);
std::string AsciiLower(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Without the spaces, tabs and carriage returns at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace velmora::platform
