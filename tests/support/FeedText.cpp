/*
 * Builds earthquake feeds as text for tests and reads recorded answers from the source tree.
 * UsgsFeature derives one event from its index with a small number generator; FeatureCollection
 * joins such events under a common header, and the two public collection functions differ only in
 * the member they put first in each event.
 */
#include "support/FeedText.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace velmora::test {

std::string FeedDateText(std::time_t when, const char* format)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    // The text must fit in 63 characters and the terminator; the default format takes 29.
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

std::string UsgsFeature(int index)
{
    // The index alone sets the seed, with no clock or random source, so a test gets the same event
    // again for the same index. Adding 1 keeps index 0 from starting at a seed of 0.
    std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(index + 1);
    // A linear congruential generator modulo 2^32, where unsigned overflow is the wrap-around. Its
    // lowest bits repeat after short periods, so eight are dropped before the remainder is taken.
    // The result lies from 0 to range - 1, and range must not be 0.
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    static const char* const networks[] = {"us", "ak", "ci", "nc", "hv", "nn", "pr", "uw", "ok", "tx"};
    static const char* const directions[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    static const char* const places[] = {"Ofunato, Japan",
                                         "Hengchun, Taiwan",
                                         "Sand Point, Alaska",
                                         "Ridgecrest, CA",
                                         "Pahala, Hawaii",
                                         "Ndoi Island, Fiji",
                                         "Tobelo, Indonesia",
                                         "Lata, Solomon Islands",
                                         "Port-Vila, Vanuatu",
                                         "La Serena, Chile",
                                         "Acapulco, Mexico",
                                         "Puerto Madero, Mexico",
                                         "Tirana, Albania",
                                         "Ishikawa, Japan",
                                         "Anchorage, Alaska",
                                         "Petrolia, CA",
                                         "Mina, Nevada",
                                         "Dededo, Guam",
                                         "Kokopo, Papua New Guinea",
                                         "Kuril'sk, Russia",
                                         "Esmeraldas, Ecuador",
                                         "Ovalle, Chile",
                                         "Pangai, Tonga",
                                         "Stanley, Idaho"};
    static const char* const magTypes[] = {"mb", "ml", "md", "mww", "mwr"};
    // The number given to next must match the length of the table it indexes: 10 networks, 16
    // directions, 24 places and 5 magnitude types. A change to a table needs the same change in
    // its call.
    const char* network = networks[next(10)];
    char code[16];
    // Two letters and eight hex digits make 10 characters. The "code" member below uses code + 2
    // to leave out the network.
    std::snprintf(code, sizeof code, "%s%04x%04x", network, next(0x10000), next(0x10000));
    // From 2.50 to 6.99, in keeping with a feed of magnitude 2.5 and above.
    const double magnitude = 2.5 + next(450) / 100.0;
    // Counts back from the moment in the collection's "generated" member, by at most 604799999 ms,
    // so each event falls within the week before it.
    const long long time = 1797584400000LL - next(604800) * 1000LL - next(1000);
    const bool reviewed = next(3) != 0;
    // About one event in four has a number here; "cdi" below follows it and is null exactly when
    // this is.
    const std::string felt = next(4) == 0 ? std::to_string(next(300)) : "null";
    char place[96];
    std::snprintf(place, sizeof place, "%u km %s of %s", next(300) + 1, directions[next(16)],
                  places[next(24)]);
    char feature[1600];
    // The arguments must keep the order of the placeholders, so a new member needs its argument at
    // the same position. Longitude runs from -180 to just under 180, latitude from -85 to just
    // under 85 and depth from 0 to 599.99. snprintf cuts the text at the buffer's size, so longer
    // members may need a larger buffer.
    std::snprintf(
        feature, sizeof feature,
        R"({"type":"Feature","properties":{"mag":%.2f,"place":"%s","time":%lld,"updated":%lld,"tz":null,)"
        R"("url":"https://earthquake.usgs.gov/earthquakes/eventpage/%s",)"
        R"("detail":"https://earthquake.usgs.gov/earthquakes/feed/v1.0/detail/%s.geojson",)"
        R"("felt":%s,"cdi":%s,"mmi":null,"alert":null,"status":"%s","tsunami":0,"sig":%u,"net":"%s",)"
        R"("code":"%s","ids":",%s,","sources":",%s,","types":",origin,phase-data%s,","nst":%u,"dmin":%.3f,)"
        R"("rms":%.2f,"gap":%u,"magType":"%s","type":"earthquake","title":"M %.1f - %s"},)"
        R"("geometry":{"type":"Point","coordinates":[%.4f,%.4f,%.2f]},"id":"%s"})",
        magnitude, place, time, time + next(86400000), code, code, felt.c_str(),
        felt == "null" ? "null" : "3.4", reviewed ? "reviewed" : "automatic", next(900), network, code + 2,
        code, network, reviewed ? ",moment-tensor" : "", next(120), next(20000) / 1000.0, next(150) / 100.0,
        next(300), magTypes[next(5)], magnitude, place, next(3600000) / 10000.0 - 180.0,
        next(1700000) / 10000.0 - 85.0, next(60000) / 100.0, code);
    return feature;
}

namespace {

// `count` features, each with `member` first among its own.
std::string FeatureCollection(int count, std::string_view member)
{
    std::string json =
        R"({"type":"FeatureCollection","metadata":{"generated":1797584400000,)"
        R"("url":"https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/2.5_week.geojson",)"
        R"("title":"USGS Magnitude 2.5+ Earthquakes, Past Week","status":200,"api":"1.14.1",)"
        R"("count":)" +
        std::to_string(count) + R"(},"features":[)";
    for (int i = 0; i < count; ++i) {
        const std::string feature = UsgsFeature(i);
        // The opening brace is written here so that member can follow it; the feature is then
        // appended from its second character, without its own brace. A member that is not empty
        // must therefore end with a comma. With a count of 0 the array stays empty.
        json += i ? ",{" : "{";
        json += member;
        json.append(feature, 1);
    }
    return json + R"(],"bbox":[-179.9,-60.2,0.5,179.9,70.1,620.3]})";
}

}  // namespace

std::string UsgsFeatureCollection(int count)
{
    return FeatureCollection(count, "");
}

std::string FdsnFeatureCollection(int count)
{
    return FeatureCollection(count, R"("source":"https://service.example.org/fdsnws/event/1/query",)");
}

std::string RecordedFdsnAnswer(const std::string& name)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tests/support/fdsn/" + name + ".txt",
                       std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace velmora::test
