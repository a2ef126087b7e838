#include "quake/GeoJsonFeed.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace velmora {

namespace {

using Json = nlohmann::json;

// Only these members are kept while parsing: a feed carries a dozen more per
// feature (urls, felt reports, ...) that would multiply the parse's memory.
bool IsUsedMember(const std::string& key)
{
    static const std::array<std::string_view, 13> used = {
        "type",  "metadata", "generated", "title",    "features",    "properties", "mag",
        "place", "time",     "ids",       "geometry", "coordinates", "id"};
    for (std::string_view name : used) {
        if (key == name)
            return true;
    }
    return false;
}

const Json* Member(const Json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

const Json* NumberMember(const Json& object, const char* name)
{
    const Json* value = Member(object, name);
    return value && value->is_number() ? value : nullptr;
}

std::string StringMember(const Json& object, const char* name)
{
    const Json* value = Member(object, name);
    return value && value->is_string() ? value->get_ref<const std::string&>() : std::string();
}

// The parser takes element text verbatim up to the next tag, so a '<' in a
// place name would end the title early; line breaks would spoil the one-line
// status and event texts.
std::string ElementText(std::string text)
{
    for (char& c : text) {
        if (c == '<' || c == '>')
            c = ' ';
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    }
    return text;
}

std::string NumberText(double value)
{
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

struct UtcFields {
    int year, month, day, hour, minute, second, weekday;
};

UtcFields UtcFieldsOf(std::int64_t sinceEpochMs)
{
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds{sinceEpochMs}};
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(moment - day)};
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            int(time.hours().count()),
            int(time.minutes().count()),
            int(time.seconds().count()),
            int(weekday{day}.c_encoding())};
}

// "Fri, 18 Dec 2026 09:05:03 GMT", the RSS form of the channel date.
std::string ShortDate(std::int64_t milliseconds)
{
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const UtcFields f = UtcFieldsOf(milliseconds);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", weekdays[f.weekday], f.day,
                  months[f.month - 1], f.year, f.hour, f.minute, f.second);
    return text;
}

// "December 08, 2026 09:05:03 GMT": the long form the event time is read
// from. The day keeps two digits so that the text never falls below the
// 25 characters a date needs.
std::string LongDate(std::int64_t milliseconds)
{
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const UtcFields f = UtcFieldsOf(milliseconds);
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d, %04d %02d:%02d:%02d GMT", months[f.month - 1], f.day, f.year,
                  f.hour, f.minute, f.second);
    return text;
}

// Origin times are milliseconds since 1970; anything beyond ±10,000 years is
// not a date the calendar functions should be asked about.
bool PlausibleMilliseconds(const Json& value, std::int64_t& milliseconds)
{
    const double ms = value.get<double>();
    constexpr double limit = 253402300799000.0;  // 9999-12-31T23:59:59Z
    if (!(ms > -limit && ms < limit))
        return false;
    milliseconds = static_cast<std::int64_t>(ms);
    return true;
}

// One event may be listed by several networks; `ids` names them all
// (",us7000abcd,ci40123,"), so a feature sharing any id with an earlier one
// is the same event.
bool FirstSighting(const Json& feature, const Json& properties, std::unordered_set<std::string>& seen)
{
    std::vector<std::string> ids;
    const std::string list = StringMember(properties, "ids");
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    const std::string id = StringMember(feature, "id");
    if (!id.empty())
        ids.push_back(id);
    bool first = true;
    for (const std::string& each : ids) {
        if (seen.count(each))
            first = false;
    }
    seen.insert(ids.begin(), ids.end());
    return first;
}

bool AppendItem(const Json& feature, double minimumMagnitude, std::unordered_set<std::string>& seen,
                std::string& items)
{
    const Json& properties = *Member(feature, "properties");
    const Json* magnitude = NumberMember(properties, "mag");
    const Json* time = NumberMember(properties, "time");
    const Json* coordinates = Member(*Member(feature, "geometry"), "coordinates");
    if (!magnitude || !time || !coordinates || !coordinates->is_array() || coordinates->size() < 2 ||
        !(*coordinates)[0].is_number() || !(*coordinates)[1].is_number()) {
        return false;
    }
    const double mag = magnitude->get<double>();
    std::int64_t milliseconds = 0;
    if (!(mag >= minimumMagnitude) || !PlausibleMilliseconds(*time, milliseconds))
        return false;
    if (!FirstSighting(feature, properties, seen))
        return false;

    std::string title = StringMember(properties, "title");
    if (title.empty())
        title = "M " + NumberText(mag) + " - " + StringMember(properties, "place");

    items += "<item><title>" + ElementText(title) + "</title><description>" + LongDate(milliseconds) +
             "</description><geo:lat>" + NumberText((*coordinates)[1].get<double>()) +
             "</geo:lat><geo:long>" + NumberText((*coordinates)[0].get<double>()) +
             "</geo:long><dc:subject>" + NumberText(mag) + "</dc:subject></item>\n";
    return true;
}

bool IsFeature(const Json& feature)
{
    const Json* properties = Member(feature, "properties");
    const Json* geometry = Member(feature, "geometry");
    return properties && properties->is_object() && geometry &&
           (geometry->is_object() || geometry->is_null());
}

}  // namespace

bool LooksLikeJson(std::string_view document)
{
    for (char c : document) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{';
    }
    return false;
}

bool GeoJsonToRss(std::string_view json, double minimumMagnitude, std::size_t maxRssBytes, std::string& rss)
{
    rss.clear();
    if (json.size() > kMaxGeoJsonBytes)
        return false;
    const Json::parser_callback_t keepUsed = [](int, Json::parse_event_t event, Json& parsed) {
        return event != Json::parse_event_t::key || IsUsedMember(parsed.get_ref<const std::string&>());
    };
    const Json root = Json::parse(json.begin(), json.end(), keepUsed, /*allow_exceptions=*/false);
    if (root.is_discarded() || StringMember(root, "type") != "FeatureCollection")
        return false;
    const Json* features = Member(root, "features");
    const Json* metadata = Member(root, "metadata");
    const Json* generated = metadata ? NumberMember(*metadata, "generated") : nullptr;
    std::int64_t generatedMs = 0;
    if (!features || !features->is_array() || !generated || !PlausibleMilliseconds(*generated, generatedMs)) {
        return false;
    }
    for (const Json& feature : *features) {
        if (!IsFeature(feature))
            return false;
    }

    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:geo=\"http://www.w3.org/2003/01/geo/wgs84_pos#\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n<title>" +
        ElementText(StringMember(*metadata, "title")) + "</title>\n<pubDate>" + ShortDate(generatedMs) +
        "</pubDate>\n";
    const std::string ending = "</channel>\n</rss>\n";
    std::unordered_set<std::string> seen;
    std::string item;
    for (const Json& feature : *features) {
        item.clear();
        if (!AppendItem(feature, minimumMagnitude, seen, item))
            continue;
        if (document.size() + item.size() + ending.size() > maxRssBytes)
            break;
        document += item;
    }
    document += ending;
    if (document.size() > maxRssBytes)
        return false;
    rss = std::move(document);
    return true;
}

}  // namespace velmora
