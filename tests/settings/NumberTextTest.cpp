/*
 * Tables of texts and expected numbers for the two prefix parsers, one for integers and one for
 * decimals. Both skip leading blanks, stop at the first character that does not fit and give 0
 * when no number starts the text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "settings/NumberText.h"

namespace velmora {
namespace {

TEST(LeadingInt, ReadsTheLeadingDigits)
{
    // Values past either end stop at the limit. The lowest is written as -2147483647 - 1 because
    // the literal 2147483648 does not fit an int.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t-7x", -7},
        {"+9:", 9},
        {"", 0},
        {"x1", 0},
        {"- 1", 0},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(LeadingDecimal, ReadsTheLongestNumericPrefix)
{
    // An exponent without digits is dropped, so "1e+" reads as 1. The names inf and nan and the
    // hexadecimal form are not accepted: "0x10" stops after its 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" -12.5 ", -12.5}, {"4.7", 4.7}, {"+.5", 0.5},  {"5.", 5.0},  {"1e3x", 1000.0}, {"1e", 1.0},
        {"2E-1", 0.2},      {"1e+", 1.0}, {"abc", 0.0},  {"", 0.0},    {".", 0.0},       {"-", 0.0},
        {"inf", 0.0},       {"nan", 0.0}, {"0x10", 0.0}, {"1,5", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingDecimal(c.text), c.value) << c.text;
}

// Beyond the range of a double the value is an infinity of the number's sign,
// below it a zero of that sign.
TEST(LeadingDecimal, OutOfRangeGivesHugeValOrZero)
{
    // The size depends on digits and exponent together: 49 digits with e260 come to about
    // 1.7976931348623158e308, just past the largest double. Zero digits stay zero under any
    // exponent.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1e309", HUGE_VAL},
        {"-1e309", -HUGE_VAL},
        {"+1e999x", HUGE_VAL},
        {"1797693134862315807937289714053034150799341327710e260", HUGE_VAL},
        {"0.00000000000000000000000000000000000001e347", HUGE_VAL},
        {"1e99999999999999999999999999", HUGE_VAL},
        {"1.7976931348623157e308", 1.7976931348623157e308},  // the largest double
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"123456e-99999999999999999999999999", 0.0},
        {"0e999", 0.0},
        {"000.000e999", 0.0},
    };
    for (const auto& c : cases) {
        const double value = LeadingDecimal(c.text);
        EXPECT_EQ(value, c.value) << c.text;
        // Needed beside the comparison above, because 0.0 and -0.0 compare equal.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

}  // namespace
}  // namespace velmora
