// Large answers downloaded whole from a server on 127.0.0.1 and converted as
// they arrive: 20,000 events as GeoJSON (over 15 MB, as an FDSN service
// answers a busy week) and as FDSN text, and 85,000 as GeoJSON (near the
// size bound), each kept for magnitude order and for time order.
// peak_growth_MB is the rise of the process's peak resident memory over one
// download (the peak is reset to what is held before it); the server hands
// the answer out in pieces and holds no copy of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "quake/FeedDocument.h"
#include "support/FeedText.h"
#include "support/LocalHttpServer.h"
#include "support/PeakMemory.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

constexpr int kEvents = 20'000;
constexpr int kEventsNearTheBound = 85'000;

std::string FdsnTextAnswer()
{
    std::string text =
        "#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|MagType|"
        "Magnitude|MagAuthor|EventLocationName|EventType\n";
    for (int i = 0; i < kEvents; ++i) {
        const int second = 604'800 - i * 30;
        char line[256];
        std::snprintf(line, sizeof line,
                      "2026p%d|2026-12-%02dT%02d:%02d:%02d.%03dZ|%d.%d|%d.%d|%d.1|||WEL|2026p%d|ML|%d.%d||"
                      "NEAR EAST COAST OF HONSHU, JAPAN|earthquake\n",
                      954'871 - i, 11 + second / 86'400, second / 3'600 % 24, second / 60 % 60, second % 60,
                      i % 1000, -60 + (i * 37) % 120, i % 97, -179 + (i * 53) % 358, i % 89, i % 600,
                      954'871 - i, 2 + (i * 7919) % 6, (i * 104'729) % 10);
        text += line;
    }
    return text;
}

struct Answer {
    const char* name;
    std::string (*make)();
    const char* contentType;
};
const Answer kAnswers[] = {
    {"GeoJSON", [] { return test::FdsnFeatureCollection(kEvents); }, "application/json"},
    {"FDSN text", FdsnTextAnswer, "text/plain"},
    {"GeoJSON near the bound", [] { return test::FdsnFeatureCollection(kEventsNearTheBound); },
     "application/json"}};

void DownloadLargeAnswer(benchmark::State& state)
{
    const Answer& kind = kAnswers[state.range(0)];
    const bool largestFirst = state.range(1) == 0;
    const std::string answer = kind.make();
    test::LocalHttpServer server;
    server.Get("/query", [&answer, &kind](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(
            answer.size(), kind.contentType,
            [&answer](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                sink.write(answer.data() + offset, std::min<std::size_t>(length, 65536));
                return true;
            });
    });
    test::TempFolder folder;
    long growth = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        FeedDocument document;
        document.folder = folder.Path() + "/";
        document.cacheFileName = "eqdata-6.xml";
        document.url = server.Url("/query");
        document.priority = largestFirst ? EventPriority::LargestFirst : EventPriority::NewestFirst;
        const long before = test::ResetPeakResident();
        if (document.Download() != 200)
            state.SkipWithError("the download failed");
        growth = std::max(growth, test::PeakResidentKilobytes() - before);
        items = 0;
        for (auto at = document.content.find("<item>"); at != std::string::npos;
             at = document.content.find("<item>", at + 1))
            ++items;
    }
    state.counters["answer_MB"] = static_cast<double>(answer.size()) / 1e6;
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1024;
    state.counters["items"] = static_cast<double>(items);
    state.SetLabel(std::string(kind.name) + (largestFirst ? ", largest first" : ", newest first"));
}
BENCHMARK(DownloadLargeAnswer)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
