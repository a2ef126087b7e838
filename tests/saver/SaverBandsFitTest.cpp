#include <gtest/gtest.h>

#include <QFontMetrics>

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

// The two bands of a 1024-wide frame in every shipped language, at the text
// font the settings start with: the status line of each feed source and of a
// download, and the line of an earthquake with a title of a usual length.
TEST(SaverBands, FitA1024WideFrameInEveryLanguage)
{
    const std::string shipped = std::string(VELMORA_SOURCE_DIR) + "/data/";
    test::TempFolder folder;
    for (const std::string& file : platform::FindFiles(shipped, "*.lang")) {
        SCOPED_TRACE(file);
        std::filesystem::copy_file(shipped + file, folder.File(file));
        LangTable::Instance().SetFile(folder.File(file));
        AppSettings settings;
        GisMapWnd view;
        ShownMap shown;
        StartMapView(settings, folder.Path() + "/", view, shown);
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
    LangTable::Instance().SetFile("");
}

}  // namespace
}  // namespace velmora
