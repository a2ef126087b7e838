/*
 * Checks that EscapeLangText and UnescapeLangText undo each other, on chosen texts and on all 256
 * byte values, and that a stored '%' without two upper-case hexadecimal digits after it stays as
 * it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/LangEscaping.h"

using namespace velmora;

TEST(LangEscaping, EscapesWhatTheIniFormatWouldLose)
{
    // The text with a zero byte passes its length, 9, since a bare literal would end at that byte.
    const std::pair<std::string, std::string> cases[] = {
        {"A newer version is available.\r\nDo you want to download it now?",
         "A newer version is available.%0D%0ADo you want to download it now?"},
        {"ends in a space ", "ends in a space%20"},
        {" starts with one", " starts with one"},
        {"100%", "100%25"},
        {"~{}", "%7E{}"},
        {"caf\xE9", "caf%E9"},
        {std::string("nul\0tab\t\x7F", 9), "nul%00tab%09%7F"},
        {"", ""},
        {" ", "%20"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(EscapeLangText(text), escaped);
        EXPECT_EQ(UnescapeLangText(escaped), text) << escaped;
    }
}

TEST(LangEscaping, EveryByteRoundTrips)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(UnescapeLangText(EscapeLangText(all)), all);
    // all ends in byte 0xFF, so only the added space tests the rule for a blank in last place.
    EXPECT_EQ(UnescapeLangText(EscapeLangText(all + " ")), all + " ");
}

TEST(LangEscaping, HandWrittenValues)
{
    const std::pair<std::string, std::string> cases[] = {
        {"%41", "A"},
        {"%e9", "%e9"},  // only upper-case digits count
        {"%4", "%4"},
        {"%", "%"},
        {"50%%41", "50%A"},
        {"%G1", "%G1"},
        {"\xE9t\xE9", "\xE9t\xE9"},  // bytes from 0x80 up pass through
    };
    for (const auto& [stored, text] : cases)
        EXPECT_EQ(UnescapeLangText(stored), text) << stored;
}
