#include <gtest/gtest.h>

#include "settings/NumberText.h"

namespace velmora {
namespace {

TEST(LeadingInt, ReadsTheLeadingDigits)
{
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
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" -12.5 ", -12.5}, {"4.7", 4.7}, {"+.5", 0.5},  {"5.", 5.0},  {"1e3x", 1000.0}, {"1e", 1.0},
        {"2E-1", 0.2},      {"1e+", 1.0}, {"abc", 0.0},  {"", 0.0},    {".", 0.0},       {"-", 0.0},
        {"inf", 0.0},       {"nan", 0.0}, {"0x10", 0.0}, {"1,5", 1.0}, {"1e999", 0.0},   {"-1e999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingDecimal(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace velmora
