#include <gtest/gtest.h>

#include <string>

#include "lang/TextFields.h"

namespace velmora {
namespace {

TEST(TextFields, FillEachFieldWhereTheTextPutsIt)
{
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"Could not reach {host} ({reason}).", "Could not reach feeds.lan (no answer)."},
        {"{reason}: {host}, {host}", "no answer: feeds.lan, feeds.lan"},
        // Braces of no field, and values that look like fields, stay as they are.
        {"{other} {host} {", "{other} feeds.lan {"},
        {"{{host}}", "{feeds.lan}"},
        {"{value}", "{host}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillFields(c.text, {{"host", "feeds.lan"}, {"reason", "no answer"}, {"value", "{host}"}}),
                  c.filled)
            << c.text;
    }
}

}  // namespace
}  // namespace velmora
