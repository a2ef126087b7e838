/*
 * Converts texts to and from a percent-escaped form, byte by byte, with one digit table for both
 * directions. As '%' is escaped too, unescaping an escaped text gives back the same bytes.
 */
#include "lang/LangEscaping.h"

#include <cstring>

namespace velmora {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char c)
{
    // strchr also finds the table's closing zero, so without this test a zero byte would pass for
    // a digit of value 16.
    const char* found = c ? std::strchr(kDigits, c) : nullptr;
    return found ? static_cast<int>(found - kDigits) : -1;
}

}  // namespace

std::string EscapeLangText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool finalSpace = byte == ' ' && i + 1 == text.size();
        if (byte >= 0x20 && byte <= 0x7D && byte != '%' && !finalSpace) {
            out += static_cast<char>(byte);
        } else {
            out += '%';
            // High half first: the UTF-8 bytes C3 BC become %C3%BC.
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0x0F];
        }
    }
    return out;
}

std::string UnescapeLangText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text: the '%' of "5%0" is copied.
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const int high = escape ? DigitValue(text[i + 1]) : -1;
        const int low = escape ? DigitValue(text[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace velmora
