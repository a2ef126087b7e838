#include "quake/GeoJsonFeed.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <unordered_set>
#include <vector>

#include "platform/AsciiText.h"
#include "quake/AnswerSource.h"
#include "quake/FeedDate.h"
#include "quake/QuakeList.h"

namespace velmora {

namespace {

using Json = nlohmann::json;

// Origin times are milliseconds since 1970; anything beyond ±10,000 years is
// not a date the calendar functions should be asked about. The second the
// time falls in, also before 1970.
std::optional<AbsoluteTime> PlausibleTime(double ms)
{
    using namespace std::chrono;
    constexpr double limit = 253402300799000.0;  // 9999-12-31T23:59:59Z
    if (!(ms > -limit && ms < limit))
        return std::nullopt;
    return floor<seconds>(milliseconds{static_cast<std::int64_t>(std::floor(ms))}).count();
}

// What one feature contributes. Members are taken as the last of their name,
// and a member of the wrong kind counts as missing.
struct FeatureFields {
    bool propertiesObject = false;
    bool geometryUsable = false;  // an object or null
    std::optional<double> magnitude, time;
    std::string title, place, ids, id;
    bool coordinatesArray = false;
    std::size_t coordinateCount = 0;
    std::optional<double> coordinates[2];  // longitude, latitude
};

// One event may be listed by several networks; `ids` names them all
// (",us7000abcd,ci40123,"), so a feature sharing any id with an earlier one
// is the same event.
bool FirstSighting(const FeatureFields& feature, std::unordered_set<std::string>& seen)
{
    std::vector<std::string> ids;
    const std::string& list = feature.ids;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    if (!feature.id.empty())
        ids.push_back(feature.id);
    bool first = true;
    for (const std::string& each : ids) {
        if (seen.count(each))
            first = false;
    }
    seen.insert(ids.begin(), ids.end());
    return first;
}

// The event of a feature, or nothing when it lacks what an event needs,
// lies below the minimum or repeats an earlier event.
std::optional<RssEvent> EventOf(const FeatureFields& f, double minimumMagnitude,
                                std::unordered_set<std::string>& seen)
{
    if (!f.magnitude || !f.time || !f.coordinatesArray || f.coordinateCount < 2 || !f.coordinates[0] ||
        !f.coordinates[1])
        return std::nullopt;
    const double mag = *f.magnitude;
    const std::optional<AbsoluteTime> time = PlausibleTime(*f.time);
    if (!(mag >= minimumMagnitude) || !time)
        return std::nullopt;
    if (!FirstSighting(f, seen))
        return std::nullopt;

    const std::string title = f.title.empty() ? "M " + RssNumberText(mag) + " - " + f.place : f.title;
    return RssEvent{title, *time, *f.coordinates[1], *f.coordinates[0], mag};
}

// Reads a FeatureCollection in one pass, event by event, keeping only the
// members the RSS form needs: the work and the memory stay linear in the
// document, whatever its shape. Subtrees of no interest are only counted.
class FeatureCollectionReader : public nlohmann::json_sax<Json> {
public:
    FeatureCollectionReader(double minimumMagnitude, EventPriority priority)
        : minimumMagnitude_(minimumMagnitude), events_(priority, QuakeList::kCapacity)
    {
    }

    // After a successful parse: a FeatureCollection with a plausible
    // generation time whose features all carry properties and geometry.
    bool Usable() const
    {
        return type_ == "FeatureCollection" && generated_ && featuresArray_ && featuresValid_;
    }
    AbsoluteTime GeneratedTime() const { return *generated_; }
    const std::string& Title() const { return title_; }
    EventSelection& Events() { return events_; }

    bool null() override { return Scalar(Value{Kind::Null}); }
    bool boolean(bool) override { return Scalar(Value{Kind::Other}); }
    bool number_integer(number_integer_t value) override { return Scalar(Number(double(value))); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(Number(double(value))); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(Number(value)); }
    bool string(string_t& text) override { return Scalar(Value{Kind::String, 0, &text}); }
    bool binary(binary_t&) override { return Scalar(Value{Kind::Other}); }
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        if (ignoredDepth_ == 0)
            frames_.back().member = MemberOf(frames_.back().role, name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    enum class Kind { Null, Number, String, Object, Array, Other };
    struct Value {
        Kind kind;
        double number = 0;
        std::string* text = nullptr;
    };
    enum class Role { Top, Root, Metadata, Features, Feature, Properties, Geometry, Coordinates };
    enum class Member {
        None,
        Type,
        Metadata,
        Features,
        Generated,
        Title,
        Properties,
        Geometry,
        Id,
        Mag,
        Time,
        Place,
        Ids,
        Coordinates
    };
    struct Frame {
        Role role;
        Member member = Member::None;
    };

    static Value Number(double value) { return Value{Kind::Number, value}; }
    static std::optional<double> NumberOf(const Value& v)
    {
        return v.kind == Kind::Number ? std::optional<double>(v.number) : std::nullopt;
    }
    static std::string TextOf(const Value& v)
    {
        return v.kind == Kind::String ? std::move(*v.text) : std::string();
    }

    static Member MemberOf(Role role, std::string_view name)
    {
        struct Known {
            Role role;
            std::string_view name;
            Member member;
        };
        static constexpr Known known[] = {
            {Role::Root, "type", Member::Type},
            {Role::Root, "metadata", Member::Metadata},
            {Role::Root, "features", Member::Features},
            {Role::Metadata, "generated", Member::Generated},
            {Role::Metadata, "title", Member::Title},
            {Role::Feature, "properties", Member::Properties},
            {Role::Feature, "geometry", Member::Geometry},
            {Role::Feature, "id", Member::Id},
            {Role::Properties, "mag", Member::Mag},
            {Role::Properties, "time", Member::Time},
            {Role::Properties, "title", Member::Title},
            {Role::Properties, "place", Member::Place},
            {Role::Properties, "ids", Member::Ids},
            {Role::Geometry, "coordinates", Member::Coordinates},
        };
        for (const Known& k : known) {
            if (k.role == role && k.name == name)
                return k.member;
        }
        return Member::None;
    }

    bool Scalar(const Value& value)
    {
        if (ignoredDepth_ == 0)
            Take(value);
        return true;
    }

    bool Open(Kind kind)
    {
        if (ignoredDepth_ > 0) {
            ++ignoredDepth_;
            return true;
        }
        const std::optional<Role> role = Take(Value{kind});
        if (role)
            frames_.push_back(Frame{*role});
        else
            ignoredDepth_ = 1;
        return true;
    }

    bool Close()
    {
        if (ignoredDepth_ > 0) {
            --ignoredDepth_;
            return true;
        }
        if (frames_.back().role == Role::Feature)
            FinishFeature();
        frames_.pop_back();
        return true;
    }

    // Records a value where it stands; for a container, the role it is read
    // in, or nothing when its content does not matter.
    std::optional<Role> Take(const Value& v)
    {
        Frame& frame = frames_.back();
        const bool object = v.kind == Kind::Object;
        const bool array = v.kind == Kind::Array;
        switch (frame.role) {
        case Role::Top:
            if (object)
                return Role::Root;
            break;
        case Role::Root:
            switch (frame.member) {
            case Member::Type:
                type_ = TextOf(v);
                break;
            case Member::Metadata:
                generated_.reset();
                title_.clear();
                if (object)
                    return Role::Metadata;
                break;
            case Member::Features:
                featuresArray_ = array;
                featuresValid_ = true;
                events_.Clear();
                seen_.clear();
                if (array)
                    return Role::Features;
                break;
            default:
                break;
            }
            break;
        case Role::Metadata:
            if (frame.member == Member::Generated) {
                const std::optional<double> number = NumberOf(v);
                generated_ = number ? PlausibleTime(*number) : std::nullopt;
            } else if (frame.member == Member::Title) {
                title_ = TextOf(v);
            }
            break;
        case Role::Features:
            if (object) {
                feature_ = FeatureFields();
                return Role::Feature;
            }
            featuresValid_ = false;
            break;
        case Role::Feature:
            return TakeFeatureMember(frame.member, v);
        case Role::Properties:
            TakeProperty(frame.member, v);
            break;
        case Role::Geometry:
            if (frame.member == Member::Coordinates) {
                feature_.coordinatesArray = array;
                feature_.coordinateCount = 0;
                feature_.coordinates[0] = feature_.coordinates[1] = std::nullopt;
                if (array)
                    return Role::Coordinates;
            }
            break;
        case Role::Coordinates:
            if (feature_.coordinateCount < 2)
                feature_.coordinates[feature_.coordinateCount] = NumberOf(v);
            ++feature_.coordinateCount;
            break;
        }
        return std::nullopt;
    }

    std::optional<Role> TakeFeatureMember(Member member, const Value& v)
    {
        switch (member) {
        case Member::Properties:
            feature_.propertiesObject = v.kind == Kind::Object;
            feature_.magnitude = feature_.time = std::nullopt;
            feature_.title.clear();
            feature_.place.clear();
            feature_.ids.clear();
            if (feature_.propertiesObject)
                return Role::Properties;
            break;
        case Member::Geometry:
            feature_.geometryUsable = v.kind == Kind::Object || v.kind == Kind::Null;
            feature_.coordinatesArray = false;
            if (v.kind == Kind::Object)
                return Role::Geometry;
            break;
        case Member::Id:
            feature_.id = TextOf(v);
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    void TakeProperty(Member member, const Value& v)
    {
        switch (member) {
        case Member::Mag:
            feature_.magnitude = NumberOf(v);
            break;
        case Member::Time:
            feature_.time = NumberOf(v);
            break;
        case Member::Title:
            feature_.title = TextOf(v);
            break;
        case Member::Place:
            feature_.place = TextOf(v);
            break;
        case Member::Ids:
            feature_.ids = TextOf(v);
            break;
        default:
            break;
        }
    }

    void FinishFeature()
    {
        if (!feature_.propertiesObject || !feature_.geometryUsable) {
            featuresValid_ = false;
            return;
        }
        if (std::optional<RssEvent> event = EventOf(feature_, minimumMagnitude_, seen_))
            events_.Offer(std::move(*event));
    }

    double minimumMagnitude_;
    std::vector<Frame> frames_{Frame{Role::Top}};
    std::size_t ignoredDepth_ = 0;

    std::string type_;
    std::optional<AbsoluteTime> generated_;  // none: missing or implausible
    std::string title_;
    bool featuresArray_ = false;
    bool featuresValid_ = true;
    FeatureFields feature_;
    std::unordered_set<std::string> seen_;
    EventSelection events_;
};

// The parser keeps every byte it reads from the start of its latest string
// or number on (for its error messages), so a long stretch without one, or a
// long string or number, would make it hold that much. Real answers start one
// every few bytes; a stretch longer than this ends the answer as unusable.
constexpr std::size_t kMaxTokenStretch = 1u << 20;

// Where the stretch the parser holds begins anew.
class TokenStretch {
public:
    // False once a stretch has grown past kMaxTokenStretch.
    bool Read(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (inString_) {
                if (escaped_)
                    escaped_ = false;
                else if (c == '\\')
                    escaped_ = true;
                else if (c == '"')
                    inString_ = false;
            } else if (c == '"') {
                inString_ = true;
                inNumber_ = false;
                length_ = 0;
            } else if ((c >= '0' && c <= '9') || c == '-') {
                if (!inNumber_)
                    length_ = 0;
                inNumber_ = true;
            } else if (c != '.' && c != 'e' && c != 'E' && c != '+') {
                inNumber_ = false;
            }
            if (++length_ > kMaxTokenStretch)
                return false;
        }
        return true;
    }

private:
    bool inString_ = false;
    bool escaped_ = false;
    bool inNumber_ = false;
    std::size_t length_ = 0;
};

// The answer as the parser reads it: one piece at a time, up to a stretch
// longer than the parser should hold.
class AnswerStreamBuffer : public std::streambuf {
public:
    explicit AnswerStreamBuffer(AnswerSource& answer) : answer_(answer) {}

    bool StretchTooLong() const { return stretchTooLong_; }

protected:
    int_type underflow() override
    {
        const std::string_view piece = answer_.Next();
        if (piece.empty() || stretchTooLong_)
            return traits_type::eof();
        if (!stretch_.Read(piece)) {
            stretchTooLong_ = true;
            return traits_type::eof();
        }
        // The stream only reads: the piece stays as the source handed it out.
        char* start = const_cast<char*>(piece.data());
        setg(start, start, start + piece.size());
        return traits_type::to_int_type(*start);
    }

private:
    AnswerSource& answer_;
    TokenStretch stretch_;
    bool stretchTooLong_ = false;
};

}  // namespace

bool LooksLikeJson(std::string_view document)
{
    document.remove_prefix(platform::Utf8BomSize(document));
    for (char c : document) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{';
    }
    return false;
}

bool GeoJsonToRss(AnswerSource& answer, double minimumMagnitude, EventPriority priority,
                  std::size_t maxRssBytes, std::string& rss)
{
    rss.clear();
    // The parser passes over a byte order mark itself.
    AnswerStreamBuffer buffer(answer);
    std::istream stream(&buffer);
    FeatureCollectionReader reader(minimumMagnitude, priority);
    if (!Json::sax_parse(stream, &reader) || !reader.Usable() || answer.BrokeOff() || answer.TooLarge() ||
        buffer.StretchTooLong())
        return false;
    return WriteRss(reader.Title(), reader.GeneratedTime(), reader.Events().TakeInOfferOrder(), maxRssBytes,
                    rss);
}

bool GeoJsonToRss(std::string_view json, double minimumMagnitude, std::size_t maxRssBytes, std::string& rss,
                  EventPriority priority)
{
    TextAnswer answer(json);
    return GeoJsonToRss(answer, minimumMagnitude, priority, maxRssBytes, rss);
}

}  // namespace velmora
