/*
 * Draws one frame of the display into a PNG file. The words are first read into RenderOptions, and
 * a bad one ends the command before a view exists. The view then gets its clock, size and map
 * setup, is filled from a feed document, and is given a status line and one event's text before
 * its frame is saved.
 */
#include "saver/RenderCommand.h"

#include <QImage>
#include <QString>

#include <ctime>

#include "map/GisMapWnd.h"
#include "quake/FeedFile.h"
#include "quake/FeedParser.h"
#include "quake/NumberText.h"
#include "saver/DisplayStart.h"
#include "saver/FeedStatusLine.h"
#include "settings/AppSettings.h"
#include "settings/OptionLists.h"

namespace velmora {

namespace {

// Also the exit status when the feed named by --feed cannot be read or the picture cannot be
// written.
constexpr int kBadArguments = 2;
// 8K and a little more; a larger frame is a typing error, not a wallpaper.
constexpr int64_t kLargestSide = 8192;

struct RenderOptions {
    std::string picturePath;
    int width = 0;
    int height = 0;
    std::string feedPath;  // empty: the cache of the current source
    // Needed as a flag of its own because 0 is a valid value for --now.
    bool hasNow = false;
    AbsoluteTime now = 0;
};

bool ReadSide(std::string_view text, int& side)
{
    int64_t number = 0;
    // The range is checked on the 64-bit number, so the narrowing below cannot lose anything; on
    // failure side keeps its value.
    if (!ReadWholeNumber(text, number) || number < 1 || number > kLargestSide)
        return false;
    side = static_cast<int>(number);
    return true;
}

// "WxH", both whole numbers of pixels from 1 to kLargestSide.
bool ReadSize(const std::string& word, int& width, int& height)
{
    // The word is split at the first small x: "1920x1080" gives 1920 and 1080, while "1920X1080"
    // has no separator and is refused.
    const std::size_t x = word.find('x');
    return x != std::string::npos && ReadSide(std::string_view(word).substr(0, x), width) &&
           ReadSide(std::string_view(word).substr(x + 1), height);
}

bool ReadOptions(const std::vector<std::string>& words, RenderOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (word == "--size") {
            // hasValue is tested first, so the index moves on only when a next word exists. That
            // word is taken as the value whatever it looks like, and a repeated option replaces
            // the earlier value.
            if (!hasValue || !ReadSize(words[++i], options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each 1 to " +
                        std::to_string(kLargestSide);
                return false;
            }
        } else if (word == "--feed") {
            if (!hasValue) {
                error = "--feed needs a feed file";
                return false;
            }
            options.feedPath = words[++i];
        } else if (word == "--now") {
            if (!hasValue || !ReadWholeNumber(words[++i], options.now) || options.now < 0) {
                error = "--now needs a whole number of seconds since 1970";
                return false;
            }
            options.hasNow = true;
        } else if (word.starts_with("--")) {
            error = "--render does not take " + word;
            return false;
        } else if (!options.picturePath.empty()) {
            error = "--render writes one picture, not also " + word;
            return false;
        } else {
            options.picturePath = word;
        }
    }
    // These checks wait until all words are read, since the options and the picture path may come
    // in either order. A width of 0 can only mean that no size was given, as ReadSide accepts
    // nothing below 1.
    if (options.picturePath.empty())
        error = "--render needs the PNG file to write";
    else if (options.width == 0)
        error = "--render needs --size WIDTHxHEIGHT";
    return error.empty();
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& words, const AppSettings& settings,
                     const std::string& programFolder, std::ostream& err)
{
    RenderOptions options;
    std::string error;
    if (!ReadOptions(words, options, error)) {
        err << "velmora: " << error << "\n";
        return kBadArguments;
    }
    // A feed named on the command line must be there; a missing cache is what
    // the saver shows before its first download: no events.
    const int feedIndex = CurrentOptionIndex(OptionList::FeedSource, settings);
    std::string document;
    if (!options.feedPath.empty() && !ReadFeedFile(options.feedPath, document)) {
        err << "velmora: cannot read the feed " << options.feedPath << "\n";
        return kBadArguments;
    }
    if (options.feedPath.empty())
        ReadFeedFile(programFolder + FeedCacheFileName(feedIndex), document);

    GisMapWnd view;
    // The time is read once and the clock returns that value on each call, so the whole picture is
    // drawn for a single moment.
    const AbsoluteTime now = options.hasNow ? options.now : std::time(nullptr);
    view.SetClock([now] { return now; });
    view.Resize(options.width, options.height);
    ShownMap shown;
    StartMapView(settings, programFolder, view, shown);

    // As the display start without a download: the events and the status line.
    std::string feedDate;
    ParseFeed(document, view.Events(), feedDate);
    view.SetFeedDateText(feedDate);
    view.SetTopText(FeedStatusLine(feedIndex, view.FeedDateText()));
    // Only the first visible event gets its text; when none is visible, no event text is set.
    for (int index = 0; index < view.Events().Count(); ++index) {
        if (view.IsEventVisible(index)) {
            view.ShowEventText(index);
            break;
        }
    }

    const QString path = QString::fromStdString(options.picturePath);
    // The format is named here, so the file is a PNG whatever its extension.
    if (!view.Frame().save(path, "PNG")) {
        err << "velmora: cannot write the picture " << options.picturePath << "\n";
        return kBadArguments;
    }
    return 0;
}

}  // namespace velmora
