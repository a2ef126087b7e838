#include "settings/NumberText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace velmora {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipSpace(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

}  // namespace

int32_t LeadingInt(std::string_view text)
{
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the lowest value fits.
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < kLowest) {
            value = kLowest - 1;  // saturated; the sign decides below
            break;
        }
    }
    if (negative)
        return static_cast<int32_t>(value < kLowest ? kLowest : value);
    return value < -std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(-value);
}

double LeadingDecimal(std::string_view text)
{
    const std::size_t start = SkipSpace(text, 0);
    std::size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    i = SkipDigits(text, i);
    bool digits = i > mantissa;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = i + 1;
        const std::size_t end = SkipDigits(text, fraction);
        if (digits || end > fraction) {
            digits = true;
            i = end;
        }
    }
    if (!digits)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t end = SkipDigits(text, exponent);
        if (end > exponent)
            i = end;
    }
    // from_chars accepts no leading "+": convert the digits, then apply the sign.
    double value = 0.0;
    const auto [ptr, error] =
        std::from_chars(text.data() + mantissa, text.data() + i, value, std::chars_format::general);
    (void)ptr;
    if (error != std::errc())
        return 0.0;
    return negative ? -value : value;
}

bool ReadWholeNumber(std::string_view text, int64_t& number)
{
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty())
        return false;
    number = value;
    return true;
}

}  // namespace velmora
