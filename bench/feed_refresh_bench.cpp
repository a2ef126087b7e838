// What a feed refresh costs, network time aside: the GET of a full-size feed
// from a server on 127.0.0.1, the whole refresh (download on its own thread,
// cache file replaced, list refilled, status line), and the refresh from the
// cache alone, which is all the display is held for.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "map/MapCatalog.h"
#include "net/HttpClient.h"
#include "quake/FeedFile.h"
#include "saver/FeedRefresh.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/gui/RecordingSoundOutput.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

constexpr char kFeedPath[] = "/eqcenter/recenteqsww/catalogs/eqs7day-M2.5.xml";

// 1,024 items spread over the world, just under the download buffer.
std::string FullFeed()
{
    std::string feed =
        "<?xml version=\"1.0\"?><rss><channel><title>USGS</title>"
        "<pubDate>Fri, 18 Dec 2026 09:30:00 GMT</pubDate>\n";
    for (int i = 0; i < 1024; ++i) {
        const std::string lat = std::to_string((i * 37) % 170 - 85) + "." + std::to_string(i % 10);
        const std::string lon = std::to_string((i * 71) % 358 - 179) + "." + std::to_string(i % 7);
        feed += "<item><title>M " + std::to_string(3 + i % 5) + ".2, a region of the world, item " +
                std::to_string(i) + "</title><description>Fri, 18 Dec 2026 0" + std::to_string(i % 10) +
                ":15:00 GMT</description><geo:lat>" + lat + "</geo:lat><geo:long>" + lon +
                "</geo:long><dc:subject>" + std::to_string(3 + i % 5) +
                ".2</dc:subject><dc:subject>pacific</dc:subject></item>\n";
    }
    return feed + "</channel></rss>\n";
}

struct Setup {
    Setup()
    {
        server.Serve(kFeedPath, 200, document, "application/xml");
        folder.Write("velmora.conf", "[Services]\nFeedBaseUrl=" + server.BaseUrl() + "\n");
        settings.SetKeyPath(AppSettings::kKeyPath);
        settings.SetText(setting::kSrcEarthquakes, "1");
        view.Resize(1920, 1080);
        view.Events().SetMap(MapCatalog().Get(0));
    }

    test::RegistrySandbox registry;
    test::TempFolder folder;
    test::LocalHttpServer server;
    std::string document = FullFeed();
    AppSettings settings;
    SoundPlayer sounds{std::make_unique<test::RecordingSoundOutput>()};
    GisMapWnd view;
    FeedRefresh refresh{settings, view, sounds, folder.Path() + "/"};
};

// Made in main, after the application object that the view needs.
Setup* shared = nullptr;

Setup& Shared()
{
    return *shared;
}

void Download(benchmark::State& state)
{
    Setup& setup = Shared();
    std::vector<char> buffer(kFeedBufferBytes);
    std::size_t length = 0;
    for (auto _ : state) {
        HttpClient client("VL", std::nullopt);
        client.Request(setup.server.Url(kFeedPath), HttpClient::kFlagReload);
        length = buffer.size();
        client.Read(buffer.data(), length);
    }
    if (length != setup.document.size())
        state.SkipWithError(
            ("the feed must arrive whole: " + std::to_string(setup.document.size()) + " bytes").c_str());
    state.SetLabel(std::to_string(length) + " bytes");
}
BENCHMARK(Download)->Unit(benchmark::kMillisecond);

// The download runs on its own thread; this is the time until its feed is
// listed, not time the display is held (that is the refresh from the cache).
void RefreshWithDownload(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state) {
        setup.refresh.RefreshFeed(true, nullptr);
        while (setup.refresh.Downloading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (setup.view.Events().Count() != 1024)
        state.SkipWithError("the refresh must download and list every event");
}
BENCHMARK(RefreshWithDownload)->Unit(benchmark::kMillisecond);

void RefreshFromCache(benchmark::State& state)
{
    Setup& setup = Shared();
    setup.refresh.RefreshFeed(true, nullptr);  // leaves the cache file
    while (setup.refresh.Downloading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (auto _ : state)
        setup.refresh.RefreshFeed(false, nullptr);
    if (setup.view.Events().Count() != 1024)
        state.SkipWithError("the cache must list every event");
}
BENCHMARK(RefreshFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    velmora::Setup setup;
    velmora::shared = &setup;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
