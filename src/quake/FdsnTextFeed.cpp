#include "quake/FdsnTextFeed.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/AsciiText.h"
#include "quake/AnswerSource.h"
#include "quake/QuakeList.h"

namespace velmora {

namespace {

constexpr char kSeparator = '|';

// The columns an event is read from, by their header names.
enum Column { kEventId, kTime, kLatitude, kLongitude, kMagnitude, kLocationName, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "EventID", "Time", "Latitude", "Longitude", "Magnitude", "EventLocationName"};
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Real lines are a few hundred bytes; a longer one is cut here, so that a
// line without end costs no memory.
constexpr std::size_t kMaxLineBytes = 1u << 20;

// The lines of an answer as it arrives, each without its line break and a
// carriage return before it.
class AnswerLines {
public:
    explicit AnswerLines(AnswerSource& answer) : answer_(answer) {}

    // The next line, valid until the next call; false after the last. `cut`:
    // it was longer than kMaxLineBytes and only its start is given.
    bool Next(std::string_view& line, bool& cut)
    {
        if (lineTaken_) {
            carried_.clear();
            cut_ = false;
            lineTaken_ = false;
        }
        for (;;) {
            const std::size_t end = piece_.find('\n');
            if (end != std::string_view::npos) {
                const std::string_view rest = piece_.substr(0, end);
                piece_.remove_prefix(end + 1);
                line = carried_.empty() && !cut_ ? rest : Carry(rest);
                return Take(line, cut);
            }
            Carry(piece_);
            piece_ = answer_.Next();
            if (piece_.empty()) {
                line = carried_;
                return (!carried_.empty() || cut_) && Take(line, cut);
            }
        }
    }

private:
    std::string_view Carry(std::string_view bytes)
    {
        const std::size_t room = kMaxLineBytes - carried_.size();
        cut_ = cut_ || bytes.size() > room;
        carried_.append(bytes.substr(0, room));
        return carried_;
    }

    bool Take(std::string_view& line, bool& cut)
    {
        if (line.size() > kMaxLineBytes) {  // a line of one piece
            line = line.substr(0, kMaxLineBytes);
            cut_ = true;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        cut = cut_;
        lineTaken_ = true;
        return true;
    }

    AnswerSource& answer_;
    std::string_view piece_;  // what is left of the piece being read
    std::string carried_;     // a line begun in an earlier piece
    bool cut_ = false;
    bool lineTaken_ = false;
};

// Real headers have a dozen or so columns; past this many nothing is read,
// so that a line of bars costs no memory.
constexpr std::size_t kMaxColumns = 64;

// The first `count` fields of a line (fewer when it has fewer), blanks around
// each removed, into `fields` (reused, so that a long answer allocates once).
void SplitFields(std::string_view line, std::size_t count, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t start = 0;
    while (fields.size() < count) {
        const std::size_t bar = line.find(kSeparator, start);
        fields.push_back(platform::TrimBlanks(line.substr(start, bar - start)));
        if (bar == std::string_view::npos)
            return;
        start = bar + 1;
    }
}

std::optional<double> FiniteNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Exactly `count` digits at `at`.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "M 4.6 - NAME": the magnitude with one decimal, as the USGS writes it.
std::string TitleOf(double magnitude, std::string_view place)
{
    std::array<char, 32> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, 1);
    std::string title = "M " + std::string(buffer.data(), result.ptr);
    if (!place.empty())
        title += " - " + std::string(place);
    return title;
}

// Where each column stands, by a header line ("#EventID|Time|...").
struct Columns {
    std::array<std::size_t, kColumnCount> at{};
    std::size_t fieldsNeeded = 0;  // a line with fewer is broken
};

// False when a column the list needs is missing.
bool ReadHeader(std::string_view header, Columns& columns, std::vector<std::string_view>& fields)
{
    header.remove_prefix(1);  // the '#'
    SplitFields(header, kMaxColumns, fields);
    columns.at.fill(kNoColumn);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            if (columns.at[c] == kNoColumn && platform::EqualNoCase(fields[i], kColumnNames[c])) {
                columns.at[c] = i;
                columns.fieldsNeeded = i + 1;
            }
        }
    }
    for (Column needed : {kTime, kLatitude, kLongitude, kMagnitude}) {
        if (columns.at[needed] == kNoColumn)
            return false;
    }
    return true;
}

// Empty for a column the header does not name.
std::string_view FieldOf(const std::vector<std::string_view>& fields, const Columns& columns, Column column)
{
    return columns.at[column] == kNoColumn ? std::string_view() : fields[columns.at[column]];
}

// The event of a line, or nothing when it lacks what an event needs, lies
// below the minimum or repeats an earlier event.
std::optional<RssEvent> EventOf(const std::vector<std::string_view>& fields, const Columns& columns,
                                double minimumMagnitude, std::unordered_set<std::string>& seen)
{
    if (fields.size() < columns.fieldsNeeded)
        return std::nullopt;
    AbsoluteTime time = 0;
    const std::optional<double> latitude = FiniteNumber(FieldOf(fields, columns, kLatitude));
    const std::optional<double> longitude = FiniteNumber(FieldOf(fields, columns, kLongitude));
    const std::optional<double> magnitude = FiniteNumber(FieldOf(fields, columns, kMagnitude));
    if (!ParseIsoUtcTime(FieldOf(fields, columns, kTime), time) || !latitude || !longitude || !magnitude ||
        !(*magnitude >= minimumMagnitude))
        return std::nullopt;
    const std::string_view id = FieldOf(fields, columns, kEventId);
    if (!id.empty() && !seen.emplace(id).second)
        return std::nullopt;
    return RssEvent{TitleOf(*magnitude, FieldOf(fields, columns, kLocationName)), time, *latitude, *longitude,
                    *magnitude};
}

}  // namespace

bool LooksLikeFdsnText(std::string_view document)
{
    document.remove_prefix(platform::Utf8BomSize(document));
    const std::size_t start = document.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || document[start] != '#')
        return false;
    std::string_view first = document.substr(start + 1, document.find_first_of("|\r\n", start) - start - 1);
    return platform::EqualNoCase(platform::TrimBlanks(first), kColumnNames[kEventId]);
}

bool ParseIsoUtcTime(std::string_view text, AbsoluteTime& time)
{
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s))
        return false;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == digits)
            return false;
    }
    if (at < text.size() && text[at] == 'Z')
        ++at;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (at != text.size() || !date.ok() || h > 23 || mi > 59 || s > 59)
        return false;
    time = (sys_days{date} + hours{h} + minutes{mi} + seconds{s}).time_since_epoch().count();
    return true;
}

bool FdsnTextToRss(AnswerSource& answer, double minimumMagnitude, EventPriority priority,
                   AbsoluteTime answered, std::size_t maxRssBytes, std::string& rss)
{
    rss.clear();
    AnswerLines lines(answer);
    std::string_view line;
    bool cut = false;
    // The header is the first line that is not blank.
    bool first = true;
    do {
        if (!lines.Next(line, cut))
            return false;
        if (std::exchange(first, false))
            line.remove_prefix(platform::Utf8BomSize(line));
    } while (line.find_first_not_of(" \t") == std::string_view::npos);
    std::vector<std::string_view> fields;
    Columns columns;
    // Only the answer's start may hold a byte order mark, which LooksLikeFdsnText would pass over.
    if (platform::Utf8BomSize(line) != 0 || !LooksLikeFdsnText(line) ||
        !ReadHeader(line.substr(line.find('#')), columns, fields))
        return false;

    EventSelection events(priority, QuakeList::kCapacity);
    std::unordered_set<std::string> seen;
    while (lines.Next(line, cut)) {
        if (cut || platform::TrimBlanks(line).empty() || line.front() == '#')
            continue;
        SplitFields(line, columns.fieldsNeeded, fields);
        if (std::optional<RssEvent> event = EventOf(fields, columns, minimumMagnitude, seen))
            events.Offer(std::move(*event));
    }
    if (answer.BrokeOff() || answer.TooLarge())
        return false;
    return WriteRss("", answered, events.TakeInOfferOrder(), maxRssBytes, rss);
}

bool FdsnTextToRss(std::string_view text, double minimumMagnitude, AbsoluteTime answered,
                   std::size_t maxRssBytes, std::string& rss, EventPriority priority)
{
    TextAnswer answer(text);
    return FdsnTextToRss(answer, minimumMagnitude, priority, answered, maxRssBytes, rss);
}

}  // namespace velmora
