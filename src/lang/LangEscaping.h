#pragma once

#include <string>
#include <string_view>

namespace velmora {

// How texts are stored in a language file, so that line breaks, a final blank
// and bytes outside plain ASCII survive the INI format: bytes from ' ' to '}'
// stay as they are, except '%' and a space that ends the text; every other
// byte becomes '%' and two upper-case hexadecimal digits (CR LF is %0D%0A).
std::string EscapeLangText(std::string_view text);

// The reverse: '%' and two upper-case hexadecimal digits give that byte; any
// other byte, and a '%' not followed by two such digits, is copied as it is.
std::string UnescapeLangText(std::string_view text);

}  // namespace velmora
