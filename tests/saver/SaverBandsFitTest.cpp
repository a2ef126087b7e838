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
#include "saver/DisplayStart.h"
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
// font the settings start with: the status line of each feed source and of a
// download, and the line of an earthquake with a title of a usual length.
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
            view.EventLine(0),
        };
        const QFontMetrics metrics(view.Font());
        for (const std::string& line : lines) {
            // A band's text starts 10 pixels in.
            EXPECT_LE(10 + metrics.horizontalAdvance(platform::ToDisplayText(line)), 1024) << line;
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
