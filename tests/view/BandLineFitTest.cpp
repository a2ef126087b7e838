#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "platform/gui/DisplayText.h"
#include "view/BandLine.h"
#include "view/BandLineFit.h"

namespace velmora {
namespace {

// Every character as wide as the font's pixel size: widths are easy to count.
int Monospaced(const QString& text, int pixelSize)
{
    return static_cast<int>(text.size()) * pixelSize;
}

std::string Fitted(const BandLine& line, int room, int pixelSize = 10, int floor = 10)
{
    return platform::FromDisplayText(BandLineFit(Monospaced, pixelSize, floor).Fit(line, room).text);
}

const BandLine kEvent =  // 11 kept, 31 shortened, 22 kept: 64 characters
    BandLine::OfEvent("Quake ", "M 4.6 - 265 km SSE of Bristol Island", " [2026-12-18 10:04.58]");
const BandLine kStatus =  // 33 shortened, 19 kept, 30 shortened: 82 characters
    BandLine::Dated("M>5, past 7 days - Last update: 2026-12-18 10:04:58 (could not update: no answer)",
                    "2026-12-18 10:04:58");

TEST(BandLineFit, KeepsMagnitudeAndDatesAndShortensTheRest)
{
    const struct {
        const BandLine& line;
        int room;
        std::string shown;
    } cases[] = {
        {kEvent, 640, "Quake M 4.6 - 265 km SSE of Bristol Island [2026-12-18 10:04.58]"},
        {kEvent, 639, "Quake M 4.6 - 265 km SSE of Bristol Isla… [2026-12-18 10:04.58]"},
        {kEvent, 500, "Quake M 4.6 - 265 km SSE of… [2026-12-18 10:04.58]"},
        // The cut drops the spaces and marks that would stand before "…".
        {kEvent, 480, "Quake M 4.6 - 265 km SSE… [2026-12-18 10:04.58]"},
        {kEvent, 340, "Quake M 4.6… [2026-12-18 10:04.58]"},
        // Room for magnitude and date alone, then not even for them: their end goes.
        {kEvent, 330, "Quake M 4.6 [2026-12-18 10:04.58]"},
        {kEvent, 320, "Quake M 4.6 [2026-12-18 10:04.5…"},
        {kEvent, 10, "…"},
        {kEvent, 9, ""},
        // Both shortened pieces cut to the same length; the first keeps its
        // space before the date.
        {kStatus, 820, "M>5, past 7 days - Last update: 2026-12-18 10:04:58 (could not update: no answer)"},
        {kStatus, 600, "M>5, past 7 days - L… 2026-12-18 10:04:58 (could not update…"},
        {kStatus, 220, "… 2026-12-18 10:04:58…"},
        // No date to keep: the whole line may be shortened.
        {BandLine("Updating data...."), 100, "Updating…"},
        {BandLine::Dated("Updating data....", "2026-12-18"), 100, "Updating…"},
        {BandLine::Dated("Updating data....", ""), 100, "Updating…"},
        {BandLine(""), 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.Text() + " in " + std::to_string(c.room));
        const std::string shown = Fitted(c.line, c.room);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(Monospaced(platform::ToDisplayText(shown), 10), c.room);
    }
}

TEST(BandLineFit, ShrinksTheFontToItsFloorBeforeShortening)
{
    const BandLineFit fit(Monospaced, 10, 6);
    const struct {
        int room;
        int size;
        bool whole;
    } cases[] = {{640, 10, true}, {639, 9, true}, {576, 9, true}, {575, 8, true},
                 {384, 6, true},  {383, 6, false}, {100, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const BandLineFit::Fitted fitted = fit.Fit(kEvent, c.room);
        EXPECT_EQ(fitted.pixelSize, c.size);
        EXPECT_EQ(fitted.text == platform::ToDisplayText(kEvent.Text()), c.whole);
        EXPECT_LE(Monospaced(fitted.text, fitted.pixelSize), c.room);
    }
    // A floor above the font's size keeps the size.
    EXPECT_EQ(BandLineFit(Monospaced, 10, 12).Fit(kEvent, 100).pixelSize, 10);
}

TEST(BandLineFit, NeverSplitsACharacterOutsideTheBasicPlane)
{
    // "𝐌" takes two UTF-16 units: a cut between them would leave half of it.
    const BandLine line("ab\xF0\x9D\x90\x8C\xF0\x9D\x90\x8C");
    EXPECT_EQ(Fitted(line, 40), "ab…");
    EXPECT_EQ(Fitted(line, 50), "ab\xF0\x9D\x90\x8C…");
}

TEST(BandLine, KeepsAnEventsLeadingMagnitudeAndItsStamp)
{
    const struct {
        std::string title;
        std::string kept;
    } cases[] = {
        {"M 4.6 - 265 km SSE of Bristol Island", "M 4.6"},
        {"M 5.2, Sicily, Italy", "M 5.2"},
        {"M5,2 Sicilia", "M5,2"},
        {"M 7 - Honshu", "M 7"},
        {"M 4. - odd", "M 4"},
        {"Magnitude 4.6 - Chile", ""},
        {"M - 4.6", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const BandLine line = BandLine::OfEvent("Quake ", c.title, " [stamp]");
        EXPECT_EQ(line.Text(), "Quake " + c.title + " [stamp]");
        ASSERT_FALSE(line.Pieces().empty());
        EXPECT_TRUE(line.Pieces().front().kept);
        EXPECT_EQ(platform::FromDisplayText(line.Pieces().front().text), "Quake " + c.kept);
        EXPECT_TRUE(line.Pieces().back().kept);
        EXPECT_EQ(line.Pieces().back().text, QString(" [stamp]"));
    }
}

TEST(BandLine, KeepsTheLastOccurrenceOfTheDate)
{
    const BandLine line = BandLine::Dated("2026-12-18: updated 2026-12-18 (late)", "2026-12-18");
    ASSERT_EQ(line.Pieces().size(), 3u);
    EXPECT_EQ(line.Pieces()[0].text, QString("2026-12-18: updated "));
    EXPECT_FALSE(line.Pieces()[0].kept);
    EXPECT_TRUE(line.Pieces()[1].kept);
    EXPECT_EQ(line.Pieces()[2].text, QString(" (late)"));
    EXPECT_FALSE(line.Pieces()[2].kept);
}

}  // namespace
}  // namespace velmora
