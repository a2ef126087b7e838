// GeoJSON conversion at the size bound: 64 MiB of the shapes a server may
// send, from a real feed's features to empty objects, deep nesting and long
// texts. The conversion reads the document once, so every shape costs about
// the same per byte; the shapes that would leave the parser holding a long
// stretch are refused at its first megabyte.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "quake/FeedFile.h"
#include "quake/GeoJsonFeed.h"
#include "support/FeedText.h"

namespace {

constexpr std::size_t kBound = velmora::kMaxAnswerBytes;

const std::string kHead =
    R"({"type":"FeatureCollection","metadata":{"generated":1797584400000,"title":"USGS"},)";

// A collection whose "features" are `element(i)` repeated until the bound.
std::string Repeated(const std::function<std::string(int)>& element)
{
    std::string json = kHead + R"("features":[)";
    const std::string end = "]}";
    for (int i = 0;; ++i) {
        const std::string next = (i ? "," : "") + element(i);
        if (json.size() + next.size() + end.size() > kBound)
            break;
        json += next;
    }
    return json + end;
}

std::string Shape(int which)
{
    switch (which) {
    case 0:  // a real feed's features, each a distinct event
        return Repeated(velmora::test::UsgsFeature);
    case 1:  // empty objects: not features, so the document is refused
        return Repeated([](int) { return std::string("{}"); });
    case 2:  // the least a feature needs, without ids
        return Repeated([](int) {
            return std::string(R"({"properties":{"mag":3,"time":1},"geometry":{"coordinates":[1,2]}})");
        });
    case 3: {  // one property nested 32 Mi arrays deep
        const std::size_t depth = (kBound - 200) / 2;
        return kHead + R"("features":[{"properties":{"deep":)" + std::string(depth, '[') +
               std::string(depth, ']') + R"(},"geometry":null}]})";
    }
    case 4:  // one event whose title is nearly the whole document
        return kHead + R"("features":[{"properties":{"mag":3,"time":1,"title":")" +
               std::string(kBound - 300, 'x') + R"("},"geometry":{"coordinates":[1,2]}}]})";
    default:  // numbers: coordinates of a million points
        return Repeated([](int i) {
            std::string coordinates = "[1,2";
            for (int k = 0; k < 4000; ++k)
                coordinates += "," + std::to_string(i + k);
            return R"({"properties":{"mag":3,"time":1},"geometry":{"coordinates":)" + coordinates + "]}}";
        });
    }
}

const char* const kShapeNames[] = {"usgs", "empty-objects", "minimal-features",
                                   "deep", "long-title",    "numbers"};

void ConvertGeoJson(benchmark::State& state)
{
    const std::string json = Shape(static_cast<int>(state.range(0)));
    std::string rss;
    bool converted = false;
    for (auto _ : state)
        converted = velmora::GeoJsonToRss(json, 0, velmora::kFeedBufferBytes, rss);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    state.SetLabel(std::string(kShapeNames[state.range(0)]) + ", " + std::to_string(json.size()) +
                   " bytes, " + (converted ? std::to_string(rss.size()) + " bytes of RSS" : "refused"));
}
BENCHMARK(ConvertGeoJson)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
