#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>

#include "lang/LangTable.h"
#include "platform/FileSearch.h"
#include "platform/gui/DisplayText.h"
#include "saver/CHostedWnd.h"
#include "saver/DisplayStart.h"
#include "saver/FailureReason.h"
#include "saver/FeedSources.h"
#include "saver/FeedStatusLine.h"
#include "settings/AppSettings.h"
#include "support/TempFolder.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

const std::string kShipped = std::string(VELMORA_SOURCE_DIR) + "/data/";

// The map view as the saver starts it, with the default settings and a copy
// of a shipped language file as the language in use.
class StartedView {
public:
    explicit StartedView(const std::string& file)
    {
        std::filesystem::copy_file(kShipped + file, folder.File(file));
        LangTable::Instance().SetFile(folder.File(file));
        StartMapView(settings, folder.Path() + "/", view, shown);
    }
    ~StartedView() { LangTable::Instance().SetFile(""); }

    test::TempFolder folder;
    AppSettings settings;
    GisMapWnd view;
    ShownMap shown;
};

// The two bands of a 1024-wide frame in every shipped language, at the text
// font the settings start with: the status line of each feed source, of a
// download and of an offline start, and the line of an earthquake with a
// title of a usual length; the lines of a failed try on a wider screen.
TEST(SaverBands, FitA1024WideFrameInEveryLanguage)
{
    for (const std::string& file : platform::FindFiles(kShipped, "*.lang")) {
        SCOPED_TRACE(file);
        StartedView started(file);
        GisMapWnd& view = started.view;
        view.Resize(1024, 576);
        view.Events().Add(4.7, -30.9, -71.5, "M 4.7 - 35 km SW of Ovalle, Chile", "2026-12-18T10:04:58Z");
        const std::string lines[] = {
            FeedStatusLine(0, "2026-12-18 10:04:58"),
            FeedStatusLine(1, "2026-12-18 10:04:58"),
            FeedStatusLine(2, "2026-12-18 10:04:58"),
            FeedStatusLine(3, "2026-12-18 10:04:58"),
            FeedStatusLine(4, "2026-12-18 10:04:58"),
            FeedStatusLine(5, "2026-12-18 10:04:58"),
            FeedStatusLine(6, "2026-12-18 10:04:58"),
            LangTable::Instance().Text("csaverwnd.const.updatingdata", "Updating data...."),
            WaitingForNetworkLine(),
            view.EventLine(0),
        };
        const QFontMetrics metrics(view.Font());
        const auto fits = [&metrics](const std::string& line, int width) {
            // A band's text starts 10 pixels in.
            EXPECT_LE(10 + metrics.horizontalAdvance(platform::ToDisplayText(line)), width) << line;
        };
        for (const std::string& line : lines)
            fits(line, 1024);
        // Why the default source's feed is old or missing, for every reason:
        // whole from 1280 pixels on (narrower, the band's fitting shortens it).
        for (int failure = static_cast<int>(RequestFailure::BadAddress);
             failure <= static_cast<int>(RequestFailure::Other); ++failure) {
            const std::string reason = FailureReason(static_cast<RequestFailure>(failure), 503);
            fits(NotUpdatedLine(FeedStatusLine(2, "2026-12-18 10:04:58"), reason), 1280);
            fits(UnreachableLine("earthquake.usgs.gov", reason, 1'797'584'698), 1280);
        }
    }
}

// Titles as long as the USGS writes them.
const char* const kLongTitles[] = {
    "M 4.6 - 265 km SSE of Bristol Island, South Sandwich Islands",
    "M 4.5 - 41 km SSW of Kamituga, South Kivu Province, Democratic Republic of the Congo",
    "M 6.1 - 212 km ESE of Saint-Pierre, R\xC3\xA9union, French Southern and Antarctic Lands",
    "M 5.3 - 118 km NNW of San Antonio de los Cobres, Salta Province, Argentina, near the border "
    "with Chile and Bolivia",
};

// The rightmost column of the band's rows that is not the band's background.
int InkReach(const QImage& frame, const QRect& band)
{
    const QRgb background = frame.pixel(band.left(), band.top());
    int reach = -1;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = reach + 1; x <= band.right(); ++x)
            if (frame.pixel(x, y) != background)
                reach = x;
    return reach;
}

// Full screens 1024 and 1280 wide and previews beside a 1920 wide screen, in
// every shipped language: each line, the status line of each source and the
// lines of the longest titles, stands clear of the window's edge, with the
// magnitude and the date whole.
TEST(SaverBands, LongLinesFitFullScreensAndPreviewsInEveryLanguage)
{
    const std::string date = "2026-12-18 10:04:58";
    // The full screens show the configured font, the previews a miniature.
    const struct {
        QSize size;
        double scale;
    } windows[] = {{{1024, 768}, 1},
                   {{1280, 720}, 1},
                   {{320, 200}, CHostedWnd::MiniatureScaleFor(320, {1920})},
                   {{200, 150}, CHostedWnd::MiniatureScaleFor(200, {1920})}};
    for (const std::string& file : platform::FindFiles(kShipped, "*.lang")) {
        StartedView started(file);
        GisMapWnd& view = started.view;
        for (const char* title : kLongTitles)
            view.Events().Add(4.6, -58.2, -25.4, title, "December 18, 2026 10:04:58 GMT");
        view.SetFeedDateText(date);
        for (const auto& [size, scale] : windows) {
            SCOPED_TRACE(testing::Message() << file << " " << size.width() << "x" << size.height());
            view.Resize(size.width(), size.height());
            view.SetMiniatureScale(scale);
            view.Frame();
            // Each source's status line, one with a failed update after it, and the line of a host
            // that could not be reached.
            const std::string noAnswer = FailureReason(RequestFailure::NoAnswer, 0);
            for (int source = 0; source <= FeedSources::kCount; ++source) {
                view.SetTopText(source < FeedSources::kCount
                                    ? FeedStatusLine(source, date)
                                    : NotUpdatedLine(FeedStatusLine(2, date), noAnswer));
                EXPECT_NE(view.ShownTopText().find(date), std::string::npos) << view.ShownTopText();
                EXPECT_LT(InkReach(view.Frame(), QRect(0, 0, size.width(), view.LineHeight())),
                          size.width() - 5)
                    << view.ShownTopText();
            }
            view.SetTopText(UnreachableLine("earthquake.usgs.gov", noAnswer, 1'797'584'698));
            EXPECT_LT(InkReach(view.Frame(), QRect(0, 0, size.width(), view.LineHeight())), size.width() - 5)
                << view.ShownTopText();
            for (int index = 0; index < view.Events().Count(); ++index) {
                view.ShowEventText(index);
                const std::string line = view.EventLine(index);
                const std::string shown = view.ShownBottomText();
                const std::string stamp = line.substr(line.rfind(" ["));
                EXPECT_EQ(shown.rfind(stamp), shown.size() - stamp.size()) << shown;
                EXPECT_NE(shown.find(view.Events().At(index)->Title().substr(0, 5)), std::string::npos) << shown;
                const QRect bottom(0, size.height() - view.LineHeight() - 6, size.width(), view.LineHeight());
                EXPECT_LT(InkReach(view.Frame(), bottom), size.width() - 5) << shown;
            }
        }
    }
}

// Characters whose Japanese, Simplified and Traditional Chinese forms differ.
const QString kHanText = QString::fromUtf8("骨直角写");

QImage Drawn(const QFont& font)
{
    QImage image(160, 48, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(4, 36, kHanText);
    return image;
}

QImage DrawnIn(const char* family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return Drawn(font);
}

// The bands' face (Arial) has no Chinese: the language file's own forms must
// come in its place, not the first CJK face Qt would take.
TEST(SaverBands, WriteHanCharactersInTheFormsOfTheLanguageFile)
{
    const struct {
        const char* file;
        const char* face;
    } cases[] = {
        {"chinese-simplified.lang", "Noto Sans CJK SC"},
        {"chinese-traditional.lang", "Noto Sans CJK TC"},
        {"japanese.lang", "Noto Sans CJK JP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StartedView started(c.file);
        const GisMapWnd& view = started.view;
        const int pixels = view.Font().pixelSize();
        const QImage bands = Drawn(view.Font());
        EXPECT_EQ(bands, DrawnIn(c.face, pixels));
        for (const auto& other : cases) {
            if (other.face != c.face) {
                EXPECT_NE(bands, DrawnIn(other.face, pixels)) << other.face;
            }
        }
    }
}

// A language that the usual faces write keeps the bands' font as it is.
TEST(SaverBands, KeepTheirFaceAloneForLatinAndCyrillicLanguages)
{
    for (const char* file : {"german.lang", "russian.lang", "english.lang"}) {
        SCOPED_TRACE(file);
        StartedView started(file);
        EXPECT_EQ(started.view.Font().families(), QStringList{"Arial"});
    }
}

}  // namespace
}  // namespace velmora
