#include "app/RenderCommand.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <ctime>
#include <memory>

#include "app/ToolOptions.h"
#include "map/PngWriter.h"
#include "platform/FileLocations.h"
#include "platform/LockedFile.h"
#include "platform/ProcessEnd.h"
#include "quake/FeedFile.h"
#include "quake/FeedParser.h"
#include "saver/DisplayStart.h"
#include "saver/FeedSources.h"
#include "saver/FeedStatusLine.h"
#include "settings/AppSettings.h"
#include "view/GisMapWnd.h"

namespace velmora {

namespace {

// Text is drawn through a GUI application; a picture needs no display, so
// without one Qt draws offscreen.
std::unique_ptr<QGuiApplication> OffscreenApplicationIfNone()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 3;
    static char name[] = "velmora", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunRenderCommand(const ToolOptions& options, const AppSettings& settings,
                     const std::string& programFolder, std::ostream& err)
{
    // A feed named on the command line must be there; a missing cache is what
    // the saver shows before its first download: no events.
    const int feedIndex = FeedSources::Current(settings);
    std::string document;
    if (!options.feed.empty() && !ReadFeedFile(options.feed, document)) {
        err << "velmora --render: cannot read the feed " << options.feed << "\n";
        return kBadArguments;
    }
    if (options.feed.empty())
        ReadFeedFile(platform::FileLocations::For(programFolder).ReadPath(FeedCacheFileName(feedIndex)),
                     document);

    const std::unique_ptr<QGuiApplication> gui = OffscreenApplicationIfNone();
    GisMapWnd view;
    const AbsoluteTime now = options.now.value_or(std::time(nullptr));
    view.SetClock([now] { return now; });
    view.Resize(options.width, options.height);
    ShownMap shown;
    StartMapView(settings, programFolder, view, shown);
    // Drawn all the same, as the saver draws it; the folder tells which copy is incomplete.
    if (shown.picture.IsEmpty())
        err << "velmora: no readable map picture in " << programFolder << ": the picture shows no map\n";

    // As the display start without a download: the events and the status line.
    std::string feedDate;
    ParseFeed(document, view.Events(), feedDate);
    view.SetFeedDateText(feedDate);
    view.SetTopText(FeedStatusLine(feedIndex, view.FeedDateText()));
    for (int index = 0; index < view.Events().Count(); ++index) {
        if (view.IsEventVisible(index)) {
            view.ShowEventText(index);
            break;
        }
    }

    const QImage& frame = view.Frame();
    std::string png;
    const platform::FileWriteGuard whole;  // a signal now ends the program after the picture
    if (!EncodePng(frame.constBits(), frame.width(), frame.height(),
                   static_cast<int32_t>(frame.bytesPerLine()), png) ||
        !platform::ReplaceWholeFile(options.path, png)) {
        err << "velmora --render: cannot write the picture " << options.path << "\n";
        return kBadArguments;
    }
    return 0;
}

}  // namespace velmora
