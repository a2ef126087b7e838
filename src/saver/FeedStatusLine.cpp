#include "saver/FeedStatusLine.h"

#include "lang/LangTable.h"

namespace velmora {

std::string FeedStatusLine(int feedIndex, const std::string& feedDateText)
{
    static const char* const kTitleKeys[] = {"csaverwnd.const.eq0", "csaverwnd.const.eq1",
                                             "csaverwnd.const.eq2"};
    static const char* const kTitles[] = {"M>2.5, past day", "M>2.5, past 7 days", "M>5, past 7 days"};
    // Non-negative, so that a hand-edited source of -1 still names a feed.
    const int title = (feedIndex % 3 + 3) % 3;
    LangTable& texts = LangTable::Instance();
    return texts.Text(kTitleKeys[title], kTitles[title]) + " - " +
           texts.Text("csaverwnd.const.lastupdate", "Last update: ") + feedDateText;
}

}  // namespace velmora
