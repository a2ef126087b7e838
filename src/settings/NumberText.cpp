/*
 * Turns text into numbers without using the locale. LeadingInt and LeadingDecimal read the longest
 * numeric start of a text and ignore the rest, so they always give some number. ReadWholeNumber
 * accepts the text only as a whole and reports failure. LeadingDecimal marks out the number by
 * hand and leaves the conversion to from_chars; LeadingDigitPower is needed only when that reports
 * a value out of range.
 */
#include "settings/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace velmora {

namespace {

// Reading of an exponent stops once it reaches this bound, so the next multiplication by ten
// cannot overflow int64.
constexpr int64_t kSaturatedExponent = int64_t{1} << 40;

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

// The power of ten of the first non-zero digit of a number without sign
// ("123e4" gives 6, "0.05" gives -2); the exponent saturates far beyond any
// double. Tells a value too large for a double from one too small.
int64_t LeadingDigitPower(std::string_view number)
{
    const std::size_t exponentMark = number.find_first_of("eE");
    const std::string_view digits = number.substr(0, exponentMark);
    int64_t exponent = 0;
    if (exponentMark != std::string_view::npos) {
        std::size_t j = exponentMark + 1;
        const bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '+' || number[j] == '-'))
            ++j;
        // The caller has already checked the characters, so only digits follow the sign here.
        for (; j < number.size() && exponent < kSaturatedExponent; ++j)
            exponent = exponent * 10 + (number[j] - '0');
        exponent = negative ? -exponent : exponent;
    }
    // Without a point, the number is treated as if one stood behind its last digit.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return -kSaturatedExponent;  // all zeros: nothing to overflow
    // In "12.5" the point is at 2 and the first non-zero digit at 0, which gives 1; in "0.007"
    // they are at 1 and 4, which gives -3.
    const int64_t place =
        first < point ? static_cast<int64_t>(point - first) - 1 : -static_cast<int64_t>(first - point);
    return exponent + place;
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
        // The value is still within int32 before this step, so ten times it fits easily in int64.
        value = value * 10 - (text[i] - '0');
        if (value < kLowest) {
            value = kLowest - 1;  // saturated; the sign decides below
            break;
        }
    }
    // "-3000000000" has stopped at kLowest - 1 and is raised to -2147483648; "-2147483648" itself
    // passes unchanged.
    if (negative)
        return static_cast<int32_t>(value < kLowest ? kLowest : value);
    // The positive range is one shorter: "2147483648" is held as -2147483648, which cannot be
    // negated within int32, and gives 2147483647.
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
        // The point needs a digit on at least one side: "5." and ".5" are numbers, "." alone is
        // not.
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
        // An exponent without digits is left out, so "3e+" reads as 3.
        if (end > exponent)
            i = end;
    }
    // from_chars accepts no leading "+": convert the digits, then apply the sign.
    double value = 0.0;
    const auto [ptr, error] =
        std::from_chars(text.data() + mantissa, text.data() + i, value, std::chars_format::general);
    (void)ptr;
    // from_chars leaves the value unset here and does not say which way it went out of range.
    // "1e400" has the power 400 and becomes HUGE_VAL; "1e-400" has -400 and becomes 0.
    if (error == std::errc::result_out_of_range)
        value = LeadingDigitPower(text.substr(mantissa, i - mantissa)) >= 0 ? HUGE_VAL : 0.0;
    else if (error != std::errc())
        return 0.0;
    return negative ? -value : value;
}

bool ReadWholeNumber(std::string_view text, int64_t& number)
{
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Checking ptr refuses texts with a tail, such as "12a"; from_chars itself refuses leading
    // blanks and "+". The caller's number is left as it was.
    if (error != std::errc() || ptr != end || text.empty())
        return false;
    number = value;
    return true;
}

}  // namespace velmora
