/*
 * Checks how earthquake events are chosen and how feed answers become RSS. The first tests offer
 * events to an EventSelection of limited capacity and compare the titles it keeps. The others pass
 * an AnswerSource to GeoJsonToRss or FdsnTextToRss, which pull the answer in pieces through
 * ReadPiece. PiecewiseAnswer sets where the pieces end and where the answer breaks off, and
 * EndlessAnswer never ends, so cuts, broken bodies and the size bound can be tried without a
 * network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quake/AnswerSource.h"
#include "quake/FdsnTextFeed.h"
#include "quake/GeoJsonFeed.h"
#include "quake/QuakeList.h"
#include "quake/RssForm.h"
#include "support/FeedText.h"

namespace velmora {
namespace {

using Kept = std::vector<std::string>;

struct Offer {
    const char* title;
    double magnitude;
    AbsoluteTime time;
};

// Only magnitude, time and the order of offering can affect the outcome, since the two other
// numbers of the event are zero. Titles serve to tell the events apart.
Kept Select(EventPriority priority, std::size_t capacity, const std::vector<Offer>& offers)
{
    EventSelection selection(priority, capacity);
    for (const Offer& offer : offers)
        selection.Offer(RssEvent{offer.title, offer.time, 0, 0, offer.magnitude});
    Kept kept;
    for (const RssEvent& event : selection.TakeInOfferOrder())
        kept.push_back(event.title);
    return kept;
}

TEST(EventSelection, KeepsWhatTheListShowsFirstInTheOrderOffered)
{
    constexpr auto kLargest = EventPriority::LargestFirst;
    constexpr auto kNewest = EventPriority::NewestFirst;
    // With room for three and the largest first, g (7.2), b and e (both 6.5) stay, and come back
    // as b, e, g because that is the order offered. With room for two, g stays and e beats b, as
    // its time 80 is newer than 50.
    const std::vector<Offer> week = {{"a", 4.0, 100}, {"b", 6.5, 50}, {"c", 2.5, 300}, {"d", 5.1, 200},
                                     {"e", 6.5, 80},  {"f", 3.0, 10}, {"g", 7.2, 20}};
    struct Case {
        const char* name;
        EventPriority priority;
        std::size_t capacity;
        std::vector<Offer> offers;
        Kept kept;
    } const cases[] = {
        {"room for all", kLargest, 10, week, {"a", "b", "c", "d", "e", "f", "g"}},
        {"largest three", kLargest, 3, week, {"b", "e", "g"}},
        {"newest three", kNewest, 3, week, {"a", "c", "d"}},
        {"equal magnitudes: the newer", kLargest, 2, week, {"e", "g"}},
        {"equal magnitude and time: the earlier offered",
         kLargest,
         2,
         {{"x", 5, 1}, {"y", 5, 1}, {"z", 5, 1}},
         {"x", "y"}},
        {"equal times: the earlier offered", kNewest, 1, {{"x", 1, 9}, {"y", 8, 9}}, {"x"}},
        {"newest ignores magnitude", kNewest, 1, {{"old", 9, 1}, {"new", 1, 2}}, {"new"}},
        {"largest ignores age", kLargest, 1, {{"new", 1, 2}, {"old", 9, 1}}, {"old"}},
        {"no room", kLargest, 0, week, {}},
        {"nothing offered", kNewest, 4, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Select(c.priority, c.capacity, c.offers), c.kept) << c.name;
}

TEST(EventSelection, ThePriorityFollowsTheListsSortMode)
{
    EXPECT_EQ(PriorityForSortMode(QuakeList::kByMagnitude), EventPriority::LargestFirst);
    EXPECT_EQ(PriorityForSortMode(QuakeList::kByTime), EventPriority::NewestFirst);
    EXPECT_EQ(PriorityForSortMode(QuakeList::kByLatitude), EventPriority::NewestFirst);
    EXPECT_EQ(PriorityForSortMode(QuakeList::kByLongitude), EventPriority::NewestFirst);
    EXPECT_EQ(PriorityForSortMode(7), EventPriority::LargestFirst);  // sorts as magnitude
}

// An answer handed out in pieces of a fixed size, as a download does, that
// may break off after some bytes.
class PiecewiseAnswer : public AnswerSource {
public:
    PiecewiseAnswer(std::string text, std::size_t pieceSize, std::size_t breaksAfter = std::string::npos)
        : text_(std::move(text)), pieceSize_(pieceSize), breaksAfter_(breaksAfter)
    {
    }

protected:
    // Returning false means the answer broke off, while true with an empty piece means it has
    // ended. Since at_ grows only by what was handed out, it never passes the end of the text, and
    // substr stays within its range.
    bool ReadPiece(std::string_view& piece) override
    {
        if (at_ >= breaksAfter_)
            return false;
        // The piece is cut short at the breaking point. With pieces of 100 and a break after 250
        // bytes, the calls give 100, 100 and 50 bytes, and the next one fails.
        piece = std::string_view(text_).substr(at_, std::min(pieceSize_, breaksAfter_ - at_));
        at_ += piece.size();
        return true;
    }

private:
    std::string text_;
    std::size_t pieceSize_;
    std::size_t breaksAfter_;
    std::size_t at_ = 0;
};

// The same piece again and again: an answer of any size that takes no memory.
class EndlessAnswer : public AnswerSource {
public:
    EndlessAnswer(std::string head, const std::string& pattern) : head_(std::move(head))
    {
        // The pattern is repeated whole until the block holds at least 1 MiB, so the bound is
        // reached in few calls. A pattern of 17 bytes is repeated 61,681 times, to 1,048,577
        // bytes.
        while (fill_.size() < (1u << 20))
            fill_ += pattern;
    }

protected:
    bool ReadPiece(std::string_view& piece) override
    {
        piece = headGiven_ ? std::string_view(fill_) : std::string_view(head_);
        headGiven_ = true;
        return true;
    }

private:
    std::string head_;
    bool headGiven_ = false;
    std::string fill_;
};

// The text starts with a byte order mark and ends its lines with CR LF, so small pieces cut
// through both. Row 12, for example, has the time 02:00, latitude 12.5, longitude 12.25 and
// magnitude 7.1, from 2 + 12 % 7.
std::string FdsnAnswer(int events)
{
    std::string text =
        "\xEF\xBB\xBF#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|"
        "MagType|Magnitude|MagAuthor|EventLocationName\r\n";
    for (int i = 0; i < events; ++i) {
        text += "id" + std::to_string(i) + "|2026-12-18T0" + std::to_string(i % 10) + ":00:00Z|" +
                std::to_string(i % 80) + ".5|" + std::to_string(i % 170) + ".25|10|||||ML|" +
                std::to_string(2 + i % 7) + ".1||Place " + std::to_string(i) + "\r\n";
    }
    return text;
}

// Converting as the answer arrives gives what converting it whole gives,
// wherever the pieces end; a body that broke off, or runs past the bound,
// is no answer.
TEST(AnswerSource, ConversionDoesNotDependOnHowTheAnswerIsCut)
{
    const std::string json = "\xEF\xBB\xBF" + test::UsgsFeatureCollection(60);
    const std::string fdsn = FdsnAnswer(60);
    // These lambdas capture nothing, which lets them be stored as the plain function pointers of
    // Case.
    const auto geoJson = [](AnswerSource& answer, std::string& rss) {
        return GeoJsonToRss(answer, 0, EventPriority::LargestFirst, 262144, rss);
    };
    const auto fdsnText = [](AnswerSource& answer, std::string& rss) {
        return FdsnTextToRss(answer, 0, EventPriority::LargestFirst, 1'797'584'698, 262144, rss);
    };
    struct Case {
        const char* name;
        const std::string& text;
        bool (*convert)(AnswerSource&, std::string&);
    } const cases[] = {{"GeoJSON", json, geoJson}, {"FDSN text", fdsn, fdsnText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whole;
        PiecewiseAnswer oneBlock(c.text, c.text.size());
        ASSERT_TRUE(c.convert(oneBlock, whole));
        EXPECT_NE(whole.find("<item>"), std::string::npos);
        // Pieces of one byte split every token, line end and multi-byte character; the result must
        // equal that of the single block.
        for (std::size_t size : {1, 2, 3, 7, 128, 4096}) {
            PiecewiseAnswer pieces(c.text, size);
            std::string rss;
            EXPECT_TRUE(c.convert(pieces, rss)) << size;
            EXPECT_EQ(rss, whole) << size;
        }
        // The document is complete up to its last event line or bracket.
        PiecewiseAnswer brokeOff(c.text, 100, c.text.size() - 3);
        // The old content shows that a failed conversion empties the output instead of leaving it
        // or a partial document there.
        std::string rss = "old";
        EXPECT_FALSE(c.convert(brokeOff, rss));
        EXPECT_TRUE(brokeOff.BrokeOff());
        EXPECT_EQ(rss, "");
    }
}

TEST(AnswerSource, AnAnswerPastTheBoundIsRefusedWithoutBeingHeld)
{
    // The head opens the features array and the pattern fills it with numbers without ever closing
    // it, so only the bound can stop the reading.
    EndlessAnswer json(R"({"type":"FeatureCollection","metadata":{"generated":1},"features":[)",
                       "1234567890123456,");
    std::string rss = "old";
    EXPECT_FALSE(GeoJsonToRss(json, 0, EventPriority::NewestFirst, 262144, rss));
    EXPECT_TRUE(json.TooLarge());
    EXPECT_EQ(rss, "");

    EndlessAnswer text("#EventID|Time|Latitude|Longitude|Magnitude\n", "\n");
    EXPECT_FALSE(FdsnTextToRss(text, 0, EventPriority::NewestFirst, 1, 262144, rss));
    EXPECT_TRUE(text.TooLarge());
}

// A line of over a megabyte is passed over whole, even where the RSS form
// would take it; the lines around it are read.
TEST(AnswerSource, AnFdsnLineWithoutEndIsPassedOver)
{
    const std::string header = "#EventID|Time|Latitude|Longitude|Magnitude|EventLocationName\n";
    const std::string text = header + "a|2026-12-18T08:00:00|1|2|4|First\n" + "b|2026-12-18T08:00:00|1|2|4|" +
                             std::string(3u << 20, 'x') + "\nc|2026-12-18T08:00:00|1|2|5|Last";
    // The long line spans about 48 pieces of 64 KiB in the first round and lies within a single
    // piece in the second. The output limit of 8 MiB would have room for its 3 MiB, so that limit
    // cannot be why the line is missing. The last line has no line break and must still be read.
    for (std::size_t pieceSize : {std::size_t{64 * 1024}, text.size()}) {
        PiecewiseAnswer answer(text, pieceSize);
        std::string rss;
        ASSERT_TRUE(FdsnTextToRss(answer, 0, EventPriority::NewestFirst, 1, 8u << 20, rss)) << pieceSize;
        EXPECT_NE(rss.find("<title>M 4.0 - First</title>"), std::string::npos);
        EXPECT_NE(rss.find("<title>M 5.0 - Last</title>"), std::string::npos);
        EXPECT_EQ(rss.find("xxx"), std::string::npos);
    }
}

}  // namespace
}  // namespace velmora
