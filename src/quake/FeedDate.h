#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Seconds since 1970-01-01 00:00:00 UTC.
using AbsoluteTime = int64_t;

// The moment a feed date stands for. Two forms, told apart by a comma at
// position 3: "Thu, 18 Dec 2026 09:04:58 GMT" (fixed positions) and
// "December 18, 2026 09:04:58 GMT" (scanned). With a zone the fields are that
// zone's calendar time; without one they are the machine's local time.
// Moments before 1970 are negative. Texts shorter than 25 characters give 0,
// and so does a long form that names no month where its local midnight of
// 1970 lies before 1970, and fields the calendar cannot convert.
AbsoluteTime ParseFeedDate(std::string_view text);

// Hours east of UTC of a zone name ("CEST", "gmt", "GMT+2"); 0 when unknown.
double ZoneHours(std::string_view zone);

// A moment's calendar fields in local time, daylight saving applied where in
// force. Past the calendar's range there are no local fields: the date is all
// zero and the time -1:-1:-1, and the answer is false.
struct LocalCalendar {
    long long year = 0;
    int month = 0;
    int day = 0;
    int hour = -1;
    int minute = -1;
    int second = -1;
};
bool ToLocalCalendar(AbsoluteTime time, LocalCalendar& fields);

// "YYYY-MM-DD hh:mm:ss" in local time, daylight saving applied where in force.
// A time past the calendar's range prints as "0000-00-00 -1:-1:-1".
std::string FormatLocalTimestamp(AbsoluteTime time);

// "YYYY-MM-DDThh:mm:ssZ".
std::string FormatUtcTimestamp(AbsoluteTime time);

// The two forms ParseFeedDate reads, in UTC: "Fri, 18 Dec 2026 09:05:03 GMT"
// and "December 08, 2026 09:05:03 GMT". The long form's day keeps two digits
// so that the text never falls below the 25 characters a date needs.
std::string FormatShortFeedDate(AbsoluteTime time);
std::string FormatLongFeedDate(AbsoluteTime time);

}  // namespace velmora
