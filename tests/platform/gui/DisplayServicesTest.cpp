/*
 * Checks text conversion between bytes and QString in both directions, and that the primary and
 * virtual screen rectangles agree with each other.
 */
#include <gtest/gtest.h>

#include "platform/gui/DisplayText.h"
#include "platform/gui/Screens.h"

using namespace velmora::platform;

TEST(DisplayText, Utf8ShownAsUtf8OtherBytesAsLatin1)
{
    EXPECT_EQ(ToDisplayText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    // A lone E9 byte begins a UTF-8 sequence that never continues, so it is read as Latin-1.
    EXPECT_EQ(ToDisplayText("caf\xE9"), QString::fromUtf16(u"caf\u00E9"));
    EXPECT_EQ(ToDisplayText(""), QString());
    EXPECT_EQ(FromDisplayText(QString::fromUtf16(u"Z\u00FCrich")), "Z\xC3\xBCrich");
    EXPECT_EQ(FromDisplayText(ToDisplayText("plain")), "plain");
}

TEST(Screens, PrimaryStartsAtTheOrigin)
{
    const Rect primary = PrimaryScreenRect();
    EXPECT_EQ(primary.left, 0);
    EXPECT_EQ(primary.top, 0);
    EXPECT_GT(primary.Width(), 0);
    EXPECT_GE(ScreenCount(), 1);
    const Rect all = VirtualScreenRect();
    EXPECT_GE(all.Width(), primary.Width());
}
