#include "quake/FdsnQuery.h"

#include <algorithm>

#include "platform/AsciiText.h"
#include "quake/RssForm.h"

namespace velmora {

namespace {

constexpr AbsoluteTime kWeek = 7 * 86'400;
constexpr AbsoluteTime kHour = 3'600;

// A line of the text answer is rarely over 250 bytes; at twice that, this
// many still stay under the size bound, so the service never sends more
// than is read. Some services refuse a limit over 20,000.
constexpr std::size_t kMaxEvents = std::min<std::size_t>(kMaxAnswerBytes / 512, 20'000);

// What FdsnQueryUrl sets, with the short forms the services also accept.
// "nodata" is among them: it would turn a quiet week's 204 into an error.
constexpr std::string_view kProgramParameters[] = {"format", "starttime", "start", "endtime",
                                                   "end",    "orderby",   "limit", "nodata"};

// "YYYY-MM-DDThh:mm:ss", as the services read their times.
std::string QueryTime(AbsoluteTime time)
{
    std::string text = FormatUtcTimestamp(time);
    if (!text.empty() && text.back() == 'Z')
        text.pop_back();
    return text;
}

}  // namespace

std::string FdsnQueryUrl(std::string_view serviceAddress, AbsoluteTime now,
                         std::optional<double> minimumMagnitude)
{
    // The start is a week back, rounded down to the hour: every saver that
    // asks within the same hour sends the very same URL, so the agency's
    // cache (and any proxy's) can answer it, and a conditional request can
    // match the last answer. A start to the second would make each request
    // unique and reach the database every time. The list holds at most an
    // hour more than a week.
    const AbsoluteTime start = (now - kWeek) - ((now - kWeek) % kHour + kHour) % kHour;
    std::string url(serviceAddress);
    const bool hasQuery = url.find('?') != std::string::npos;
    if (hasQuery && url.back() != '?' && url.back() != '&')
        url += '&';
    else if (!hasQuery)
        url += '?';
    url += "format=text&starttime=" + QueryTime(start);
    if (minimumMagnitude)
        url += "&minmagnitude=" + RssNumberText(*minimumMagnitude);
    url += "&orderby=time&limit=" + std::to_string(kMaxEvents);
    return url;
}

FdsnAddressCheck CheckFdsnAddress(std::string_view address)
{
    std::size_t schemeEnd = 0;
    if (platform::StartsWithNoCase(address, "http://"))
        schemeEnd = 7;
    else if (platform::StartsWithNoCase(address, "https://"))
        schemeEnd = 8;
    else
        return FdsnAddressCheck::NotHttp;
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '#')
            return FdsnAddressCheck::NotHttp;
    }
    const std::size_t hostEnd = address.find_first_of("/?", schemeEnd);
    const std::string_view host = address.substr(schemeEnd, hostEnd - schemeEnd);
    if (host.empty() || host.front() == ':' || host.find('@') != std::string_view::npos)
        return FdsnAddressCheck::NotHttp;

    const std::size_t question = address.find('?');
    if (question == std::string_view::npos)
        return FdsnAddressCheck::Usable;
    std::string_view query = address.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::string_view name = pair.substr(0, pair.find('='));
        for (std::string_view own : kProgramParameters) {
            if (platform::EqualNoCase(name, own))
                return FdsnAddressCheck::ClashingParameter;
        }
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return FdsnAddressCheck::Usable;
}

}  // namespace velmora
