#include "saver/FeedStatusLine.h"

#include <iterator>

#include "lang/LangTable.h"
#include "saver/FeedSources.h"

namespace velmora {

std::string FeedStatusLine(int feedIndex, const std::string& feedDateText)
{
    static const char* const kTitleKeys[] = {
        "csaverwnd.const.eq0", "csaverwnd.const.eq1", "csaverwnd.const.eq2", "csaverwnd.const.eq3",
        "csaverwnd.const.eq4", "csaverwnd.const.eq5", "csaverwnd.const.eq6"};
    static const char* const kTitles[] = {
        "M>2.5, past day",        "M>2.5, past 7 days",           "M>5, past 7 days",
        "EMSC: M>4, past 7 days", "GFZ GEOFON: M>4, past 7 days", "GeoNet New Zealand: M>2.5, past 7 days",
        "Custom FDSN service"};
    static_assert(std::size(kTitles) == FeedSources::kCount);
    // A hand-edited source outside the list still names a feed.
    const int title = FeedSources::Normalised(feedIndex);
    LangTable& texts = LangTable::Instance();
    return texts.Text(kTitleKeys[title], kTitles[title]) + " - " +
           texts.Text("csaverwnd.const.lastupdate", "Last update: ") + feedDateText;
}

}  // namespace velmora
