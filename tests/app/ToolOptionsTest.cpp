/*
 * Checks how ParseToolOptions turns a tool's words into a ToolOptions or an error text. A table
 * pairs a tool and its words with the expected verdict, and a loop runs the parser over it. A
 * second test reads the fields back after a successful parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ToolOptions.h"

using namespace velmora;

// Both tools read their words by the same rules, so an option that both take
// is accepted or refused alike.
TEST(ToolOptions, BothToolsShareTheirRules)
{
    struct Case {
        Tool tool;
        std::vector<std::string> words;
        bool accepted;
    };
    // The refused numbers sit around the limits: 9223372036854775808 is one more than a signed
    // 64-bit integer can hold, and "12x" starts as a number but does not end as one. For Render, a
    // file name without --size is refused, and so is --size without a file name.
    const Case cases[] = {
        {Tool::List, {}, true},
        {Tool::List, {"feed.xml", "--now", "0"}, true},
        {Tool::List, {"--now", "-5"}, false},
        {Tool::Render, {"x.png", "--size", "2x2", "--now", "-5"}, false},
        {Tool::Render, {"x.png", "--size", "2x2", "--now", "-9223372036854775808"}, false},
        {Tool::List, {"--now", "9223372036854775808"}, false},
        {Tool::Render, {"x.png", "--size", "2x2", "--now", "12x"}, false},
        {Tool::List, {"--now"}, false},
        {Tool::List, {"--size", "2x2"}, false},
        {Tool::List, {"--feed", "f.xml"}, false},
        {Tool::List, {"a.xml", "b.xml"}, false},
        {Tool::Render, {"x.png", "--size", "640x360", "--feed", "f.xml", "--now", "1797588000"}, true},
        {Tool::Render, {"x.png"}, false},
        {Tool::Render, {"--size", "2x2"}, false},
        {Tool::Render, {"x.png", "--size", "0x5"}, false},
        {Tool::Render, {"x.png", "--size", "16385x1"}, false},
        {Tool::Render, {"x.png", "--size", "2x"}, false},
        {Tool::Render, {"x.png", "--size", "2x2", "--colour", "red"}, false},
        {Tool::XScreenSaverAdd, {}, true},
        {Tool::XScreenSaverAdd, {"velmora"}, false},
        {Tool::XScreenSaverRemove, {}, true},
        {Tool::XScreenSaverRemove, {"--now", "7"}, false},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so that an error left by a refused row cannot fail the accepted row
        // after it.
        ToolOptions options;
        std::string error;
        std::string words;
        for (const std::string& word : c.words)
            words += word + " ";
        EXPECT_EQ(ParseToolOptions(c.tool, c.words, options, error), c.accepted) << words;
        // An error text must come with each refusal and must stay away on success.
        EXPECT_EQ(error.empty(), c.accepted) << words << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ToolOptions, ValuesArriveWhereTheToolsReadThem)
{
    ToolOptions options;
    std::string error;
    // Options stand before and after the file name here, so the path has to be found by
    // elimination rather than by position.
    ASSERT_TRUE(ParseToolOptions(
        Tool::Render, {"--now", "7", "x.png", "--feed", "f.xml", "--size", "640x360"}, options, error));
    EXPECT_EQ(options.path, "x.png");
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 360);
    EXPECT_EQ(options.feed, "f.xml");
    EXPECT_EQ(options.now, 7);
}
