/*
 * Table-driven check of FdsnQueryUrl: each row gives a service address, a current time, an
 * optional least magnitude and the whole URL that must come out. The start time is seven days
 * before the given time, cut to the full hour. The current time is an argument, so the results do
 * not depend on the clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quake/FdsnQuery.h"

namespace velmora {
namespace {

constexpr AbsoluteTime kNow = 1'797'584'698;  // Fri, 18 Dec 2026 09:04:58 GMT

TEST(FdsnQuery, AsksForTheWeekFromTheHourInTheTextFormat)
{
    // An address without a query gets ?, one with parameters is joined by &, and one ending in ?
    // or & gets no second separator. An empty minimum leaves minmagnitude out.
    struct Case {
        const char* address;
        AbsoluteTime now;
        std::optional<double> minimum;
        const char* url;
    } const cases[] = {
        {"https://a.org/fdsnws/event/1/query", kNow, 4.0,
         "https://a.org/fdsnws/event/1/"
         "query?format=text&starttime=2026-12-11T09:00:00&minmagnitude=4&orderby=time"
         "&limit=20000"},
        {"https://a.org/q", kNow - 298, 2.5,  // on the hour itself
         "https://a.org/"
         "q?format=text&starttime=2026-12-11T09:00:00&minmagnitude=2.5&orderby=time&limit=20000"},
        {"https://a.org/q", kNow - 299, std::nullopt,  // a second before it
         "https://a.org/q?format=text&starttime=2026-12-11T08:00:00&orderby=time&limit=20000"},
        {"http://a.org/q?minlatitude=30", kNow, std::nullopt,
         "http://a.org/q?minlatitude=30&format=text&starttime=2026-12-11T09:00:00&orderby=time&limit=20000"},
        {"http://a.org/q?", kNow, std::nullopt,
         "http://a.org/q?format=text&starttime=2026-12-11T09:00:00&orderby=time&limit=20000"},
        {"http://a.org/q?eventtype=earthquake&", kNow, std::nullopt,
         "http://a.org/"
         "q?eventtype=earthquake&format=text&starttime=2026-12-11T09:00:00&orderby=time&limit=20000"},
        {"http://a.org/q", 3'000, std::nullopt,  // before 1970, the hour still rounds down
         "http://a.org/q?format=text&starttime=1969-12-25T00:00:00&orderby=time&limit=20000"},
    };
    // In the last row 3000 - 604800 is -601800 seconds, about -167.2 hours, which goes down to
    // -168: 1969-12-25T00:00:00. Cutting towards zero would give 01:00:00.
    for (const Case& c : cases)
        EXPECT_EQ(FdsnQueryUrl(c.address, c.now, c.minimum), c.url) << c.address << " " << c.now;
}

}  // namespace
}  // namespace velmora
