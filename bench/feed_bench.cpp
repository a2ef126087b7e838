// The feed parser and the sorted list at their largest: a 1,024-item feed,
// and a document of 262,144 bytes of tags that never close.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "map/MapCatalog.h"
#include "quake/FeedDate.h"
#include "quake/FeedParser.h"
#include "quake/QuakeFeed.h"

namespace {

constexpr std::size_t kLargestFeed = 262144;
constexpr int kItems = 1024;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Item i: spread-out places, magnitudes and times, some of them equal.
std::string FeedOfItems(int count)
{
    std::string feed =
        "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n<title>USGS M2.5+ "
        "Earthquakes</title>\n<pubDate>Fri, 18 Dec 2026 09:30:00 GMT</pubDate>\n";
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < count; ++i) {
        char item[512];
        const double magnitude = 2.5 + next(50) / 10.0;
        const double latitude = next(17000) / 100.0 - 85.0;
        const double longitude = next(35800) / 100.0 - 179.0;
        std::snprintf(item, sizeof item,
                      "<item><title>M %.1f, near a place of this region</title>"
                      "<description>Fri, %02u %s 2026 %02u:%02u:%02u GMT</description>"
                      "<geo:lat>%.4f</geo:lat><geo:long>%.4f</geo:long>"
                      "<dc:subject>%.1f</dc:subject><dc:subject>pacific</dc:subject></item>\n",
                      magnitude, next(28) + 1, kMonths[next(12)], next(24), next(60), next(4) * 15, latitude,
                      longitude, magnitude);
        feed += item;
    }
    return feed + "</channel></rss>\n";
}

void ParseAndSort(benchmark::State& state)
{
    const std::string document = FeedOfItems(kItems);
    const velmora::MapDef world = velmora::MapCatalog().Get(0);
    velmora::QuakeFeed feed;
    feed.events.SetMap(world);
    feed.events.SetSortMode(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        feed.events.Clear();
        benchmark::DoNotOptimize(velmora::ParseFeed(document, feed.events, feed.feedDateText));
    }
    if (feed.events.Count() != kItems || document.size() > kLargestFeed)
        state.SkipWithError("the feed must fit the download buffer and lie on the map");
    state.SetLabel(std::to_string(document.size()) + " bytes");
}
BENCHMARK(ParseAndSort)->ArgName("sortMode")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The way the list avoids: both event times parsed again at every comparison
// of the time order, for the same 1,024 descriptions.
void SortByTimeParsingAtEachComparison(benchmark::State& state)
{
    const std::string document = FeedOfItems(kItems);
    std::vector<std::string> descriptions;
    for (std::size_t p = document.find("<item>"); p != std::string::npos; p = document.find("<item>", p + 1))
        descriptions.emplace_back(velmora::TagValue("description", document.substr(p)));
    for (auto _ : state) {
        std::vector<const std::string*> sorted;
        sorted.reserve(descriptions.size());
        for (const std::string& added : descriptions) {
            auto position = sorted.begin();
            while (position != sorted.end() &&
                   !(velmora::ParseFeedDate(added) > velmora::ParseFeedDate(**position)))
                ++position;
            sorted.insert(position, &added);
        }
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(SortByTimeParsingAtEachComparison)->Unit(benchmark::kMillisecond);

// 262,144 bytes inside one channel of tags that open and never close.
std::string UnclosedTags(std::string_view pattern)
{
    std::string document = "<channel></channel>";
    while (document.size() + pattern.size() <= kLargestFeed)
        document += pattern;
    return document;
}

void ParseUnclosedTags(benchmark::State& state, std::string_view pattern)
{
    const std::string document = UnclosedTags(pattern);
    velmora::QuakeFeed feed;
    feed.events.SetMap(velmora::MapCatalog().Get(0));
    for (auto _ : state) {
        feed.events.Clear();
        benchmark::DoNotOptimize(velmora::ParseFeed(document, feed.events, feed.feedDateText));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.size()));
}
// Every item opens, none closes: the item loop ends at the first.
BENCHMARK_CAPTURE(ParseUnclosedTags, items, "<item><title><pubDate>")->Unit(benchmark::kMicrosecond);
// Every item closes, but none of its fields do.
BENCHMARK_CAPTURE(ParseUnclosedTags, fields,
                  "<item><title><description><geo:lat><geo:long><dc:subject></item>")
    ->Unit(benchmark::kMicrosecond);
// Nearly a tag everywhere: "<" and names without ">", a worst case for the searches.
BENCHMARK_CAPTURE(ParseUnclosedTags, prefixes, "<item<title</item<pubDate<</")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
