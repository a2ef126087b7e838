// Bytes on the wire for one feed refresh against a local server that speaks
// gzip and validators, with a week of M2.5+ events (300, as the USGS week
// feed holds): the whole body as the feed was fetched before (the server
// sends it uncompressed), compressed, and a 304 for an unchanged feed. The
// relay in front of the server counts both ways, headers included. The
// figures feed tools/feed_load.py (docs/feed-load.md).
#include <benchmark/benchmark.h>

#include <string>

#include "quake/FeedDocument.h"
#include "support/CountingRelay.h"
#include "support/FeedText.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

constexpr int kWeekEvents = 300;
const std::string kETag = "\"2.5_week-1797584400\"";

struct Wire {
    Wire()
    {
        // Today's client asked for no compression: the body went whole.
        server.Serve("/whole", 200, feed, "application/octet-stream");
        // A feed that changed since the cache: sent whole, compressed.
        server.Serve("/changed", 200, feed, "application/json");
        server.Get("/feed", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_header("ETag", kETag);
            response.set_header("Last-Modified", "Fri, 18 Dec 2026 09:00:00 GMT");
            if (request.get_header_value("If-None-Match") == kETag) {
                response.status = 304;
                return;
            }
            response.set_content(feed, "application/json");
        });
    }

    // One download; its bytes on the wire.
    std::size_t Refresh(const std::string& path)
    {
        const std::size_t before = relay.BytesUp() + relay.BytesDown();
        FeedDocument document;
        document.folder = folder.Path() + "/";
        document.writeFolder = document.folder;
        document.cacheFileName = "eqdata-1.xml";
        document.url = relay.Url(path);
        status = document.Download();
        return relay.BytesUp() + relay.BytesDown() - before;
    }

    const std::string feed = test::UsgsFeatureCollection(kWeekEvents);
    test::LocalHttpServer server;
    test::CountingRelay relay{server.Port()};
    test::TempFolder folder;
    int status = 0;
};

void BytesPerRefresh(benchmark::State& state, const std::string& path, int expectedStatus)
{
    Wire wire;
    wire.Refresh("/feed");  // a cache and its validators
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = wire.Refresh(path);
    if (wire.status != expectedStatus)
        state.SkipWithError(("the server answered " + std::to_string(wire.status)).c_str());
    state.counters["wire_bytes"] = static_cast<double>(bytes);
    state.counters["feed_bytes"] = static_cast<double>(wire.feed.size());
    state.SetLabel(std::to_string(bytes) + " bytes on the wire for a feed of " +
                   std::to_string(wire.feed.size()));
}
BENCHMARK_CAPTURE(BytesPerRefresh, whole, std::string("/whole"), 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BytesPerRefresh, gzip, std::string("/changed"), 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BytesPerRefresh, not_modified, std::string("/feed"), 304)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
