/*
 * Runs the saver program on a private X server against prepared data. The constructor fills a
 * program folder with files from the build and a cached feed of known quakes, and writes registry
 * values. Start then launches the program as a child, while Screenshot and PressKey work on the
 * same display through the tools import and xdotool. Ready() tells whether the display and the map
 * file are there, so it belongs before Start.
 */
#include "support/gui/SaverRun.h"

#include <cstdio>
#include <filesystem>

#include "support/FeedText.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

}  // namespace

const std::vector<SampleQuake>& SaverRun::SampleQuakes()
{
    // Far apart, so no disc hides another; ages in all four colour classes.
    static const std::vector<SampleQuake> quakes = {
        {6.1, 35.7, 139.7, 0, "Near the east coast of Honshu, Japan"},
        {5.4, -33.4, -70.7, 5, "Central Chile"},
        {4.8, 61.2, -149.9, 30, "Southern Alaska"},
        {5.0, -41.3, 174.8, 200, "Cook Strait, New Zealand"},
        {4.1, 35.2, 24.9, 2, "Crete, Greece"},
    };
    return quakes;
}

std::string SaverRun::CachedFeed(std::time_t now)
{
    std::string feed =
        "<?xml version=\"1.0\"?>\n<rss><channel><title>USGS M 5+ Earthquakes</title>\n<pubDate>" +
        FeedDateText(now) + "</pubDate>\n";
    for (const SampleQuake& q : SampleQuakes()) {
        char item[512];
        // Each time lies hoursAgo hours and one more minute before `now`: 5 hours give now - 18060
        // seconds, and 0 hours is still a minute in the past. An item beyond 511 bytes would be
        // cut off, closing tags included.
        std::snprintf(
            item, sizeof item,
            "<item><title>M %.1f, %s</title><description>%s</description>"
            "<geo:lat>%.1f</geo:lat><geo:long>%.1f</geo:long><dc:subject>%.1f</dc:subject></item>\n",
            q.magnitude, q.place,
            FeedDateText(now - q.hoursAgo * 3600 - 60, "%B %d, %Y %H:%M:%S GMT").c_str(), q.latitude,
            q.longitude, q.magnitude);
        feed += item;
    }
    return feed + "</channel></rss>\n";
}

SaverRun::SaverRun(int width, int height) : xvfb_(width, height)
{
    const fs::path build(VELMORA_BINARY_DIR);
    for (const char* name :
         {"world.map", "english.lang", "velmora.conf", "Tremors.wav", "Event.wav", "Receive.wav"}) {
        // A file that cannot be copied does not throw here; a missing world.map shows up in
        // Ready(), the others do not.
        std::error_code ignored;
        fs::copy_file(build / name, program_.File(name), ignored);
    }
    program_.Write("eqdata-2.xml", CachedFeed(std::time(nullptr)));  // the default source
    registry_.SetProgramFolder(program_.Path());
    // "Offline mode": the schedule never downloads, so the cache is all there is.
    registry_.WriteHive(platform::Hive::CurrentUser,
                        UserHive({{"OnlineStatusDetection", "3"}, {"VLVersion", "1.20"}}));
}

bool SaverRun::Ready() const
{
    return xvfb_.Running() && fs::exists(program_.File("world.map"));
}

bool SaverRun::Start()
{
    return Start({"/s"});
}

bool SaverRun::Start(const std::vector<std::string>& switches, const std::map<std::string, std::string>& env)
{
    // A second Start launches the new child before saver_ drops the one it held.
    saver_ = Launch(switches, env);
    return saver_->Started();
}

// Keeps no hold on the child, so the caller owns it and can run it beside the one in saver_.
std::unique_ptr<ChildProcess> SaverRun::Launch(const std::vector<std::string>& switches,
                                               const std::map<std::string, std::string>& env) const
{
    std::vector<std::string> argv{VelmoraProgram()};
    argv.insert(argv.end(), switches.begin(), switches.end());
    std::map<std::string, std::string> environment{
        {"DISPLAY", xvfb_.Display()}, {"QT_QPA_PLATFORM", "xcb"}, {"TZ", "UTC"}};
    if (!soundServer_.empty())
        environment["PULSE_SERVER"] = soundServer_;
    // Applied last, so a caller's value replaces a default: a TZ given in `env` wins over UTC.
    for (const auto& [name, value] : env)
        environment[name] = value;
    return std::make_unique<ChildProcess>(argv, environment);
}

QImage SaverRun::Screenshot(const std::string& file) const
{
    if (RunProgram({"import", "-display", xvfb_.Display(), "-window", "root", file}, 20000) != 0)
        return {};
    return QImage(QString::fromStdString(file));
}

bool SaverRun::PressKey(const std::string& key) const
{
    // No window is named, so the key goes to whichever one has the focus on that display.
    return RunProgram({"xdotool", "key", key}, 10000, {{"DISPLAY", xvfb_.Display()}}) == 0;
}

}  // namespace velmora::test
