/*
 * Builds the texts of the display's top band from a source index, a feed date, a host, a reason or
 * a time. Each wording is looked up in LangTable by key, with its English text passed alongside.
 * NotUpdatedLine takes a finished status line and wraps it, so the date in that line stays
 * readable after a failed try. The functions keep nothing between calls.
 */
#include "saver/FeedStatusLine.h"

#include <cstdio>
#include <iterator>

#include "lang/LangTable.h"
#include "lang/TextFields.h"
#include "saver/FeedSources.h"

namespace velmora {

namespace {

// "hh:mm" of the minute a moment falls in, rounded up.
std::string MinuteText(AbsoluteTime time)
{
    constexpr AbsoluteTime kMinute = 60;
    const AbsoluteTime rest = time % kMinute;
    LocalCalendar fields;
    // Rounding up means the shown minute never comes before the try: 125 has rest 5 and becomes
    // 180. A negative time has a negative rest, so taking it away also moves up: -70 has rest -10
    // and becomes -60.
    if (!ToLocalCalendar(rest == 0 ? time : time + (rest > 0 ? kMinute - rest : -rest), fields))
        return "--:--";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", fields.hour, fields.minute);
    return text;
}

}  // namespace

std::string FeedTitle(int feedIndex)
{
    // Keys and titles are read with the same index, so both tables must keep the order of the
    // source numbers.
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
    return LangTable::Instance().Text(kTitleKeys[title], kTitles[title]);
}

std::string FeedStatusLine(int feedIndex, const std::string& feedDateText)
{
    return FeedTitle(feedIndex) + " - " +
           LangTable::Instance().Text("csaverwnd.const.lastupdate", "Last update: ") + feedDateText;
}

std::string NotUpdatedLine(const std::string& statusLine, const std::string& reason)
{
    return FillFields(
        LangTable::Instance().Text("csaverwnd.const.notupdated", "{line} (could not update: {reason})"),
        {{"line", statusLine}, {"reason", reason}});
}

std::string WaitingForNetworkLine()
{
    return LangTable::Instance().Text("csaverwnd.const.waitingfornetwork",
                                      "Waiting for a network connection...");
}

std::string UnreachableLine(const std::string& host, const std::string& reason,
                            std::optional<AbsoluteTime> nextTry)
{
    LangTable& texts = LangTable::Instance();
    // Without a next try the sentence names no time; each case has a complete wording of its own.
    if (!nextTry) {
        return FillFields(texts.Text("csaverwnd.const.unreachable", "Could not reach {host} ({reason})."),
                          {{"host", host}, {"reason", reason}});
    }
    return FillFields(texts.Text("csaverwnd.const.unreachableretry",
                                 "Could not reach {host} ({reason}). Trying again at {time}."),
                      {{"host", host}, {"reason", reason}, {"time", MinuteText(*nextTry)}});
}

}  // namespace velmora
