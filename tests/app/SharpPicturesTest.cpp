#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/CFontFaceCombo.h"
#include "config/CSPGeneral.h"
#include "config/CSPSettings.h"
#include "config/PageTestSupport.h"
#include "controls/CSplashScreenEx.h"
#include "lang/LangTable.h"
#include "platform/FontFaces.h"
#include "resources/Bitmaps.h"
#include "resources/ProgramIcon.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/gui/DoubledPixels.h"

namespace velmora {
namespace {

constexpr const char* kChildVariable = "VELMORA_RATIO_TWO_CHILD";

struct Shot {
    const char* what;
    QImage image;
    QRect area;  // device pixels; empty: all of it
};

// The TrueType mark as the face list draws it in front of a TrueType face.
QImage FaceListEntry(CFontFaceCombo& faces, QRect& mark)
{
    int row = 0;
    while (row < faces.count() && !(faces.itemData(row).toInt() & platform::kTrueTypeFontType))
        ++row;
    const QSize entry(faces.DroppedWidth(), 24);
    QImage image(entry * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    faces.DrawEntry(painter, QRect(QPoint(0, 0), entry), row, false, false);
    mark = QRect(2 * 5, 2 * 4, 2 * 15, 2 * 13);
    return image;
}

// In a process whose screen has device pixel ratio 2 (the test below starts
// it): the splash, the About page's program icon and USGS badge and the face
// list's TrueType mark are drawn at the device's pixels, not blown up from
// pictures of half the size.
TEST(SharpPicturesChild, NoPictureIsDoubledAtRatioTwo)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs only inside SharpPictures";
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    test::RegistrySandbox registry;
    test::TempFolder folder;
    AppSettings settings;
    test::PrepareDialog(folder, settings);
    LangTable::Instance().SetFile(folder.File("english.lang"));
    std::vector<Shot> shots;

    auto* splash = new CSplashScreenEx;  // deletes itself once closed
    splash->Create(nullptr, "", 0, 0);
    ASSERT_TRUE(splash->SetBitmap(kSplashBitmap, 255, 0, 255));
    EXPECT_EQ(splash->size(), QSize(480, 220));  // logical, as at ratio 1
    shots.push_back({"splash", splash->grab().toImage(), {}});
    splash->close();

    CSPGeneral about(settings, folder.Path() + "/");
    about.Activate();
    shots.push_back({"program-icon", about.ItemAs<QLabel>(CSPGeneral::kProgramIcon)->grab().toImage(), {}});
    shots.push_back({"usgs-badge", about.ItemAs<QLabel>(CSPGeneral::kUsgsLogoLink)->grab().toImage(), {}});
    // Both have drawings of their own at twice the size; smoothed up from
    // their first size they would be blurred instead of doubled.
    EXPECT_EQ(ProgramIcon().pixmap(QSize(64, 64), 2.0).size(), QSize(128, 128));
    EXPECT_EQ(about.ItemAs<QLabel>(CSPGeneral::kUsgsLogoLink)->pixmap().devicePixelRatio(), 2.0);

    CSPSettings page(settings, folder.Path() + "/");
    page.Activate();
    Shot mark{"truetype-mark", {}, {}};
    mark.image = FaceListEntry(*page.FaceList(), mark.area);
    shots.push_back(mark);

    const std::filesystem::path saved = std::filesystem::path(VELMORA_BINARY_DIR) / "Testing";
    std::filesystem::create_directories(saved);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        shot.image.save(QString::fromStdString((saved / ("ratio-2-" + std::string(shot.what) + ".png")).string()));
        const QRect area = shot.area.isEmpty() ? shot.image.rect() : shot.area;
        const double doubled = test::DoubledShare(shot.image, area);
        std::printf("%s: %.2f of the detailed 2 x 2 squares uniform\n", shot.what, doubled);
        EXPECT_LT(doubled, 0.75);  // 1 when doubled
    }
    LangTable::Instance().SetFile("");
}

TEST(SharpPictures, NoPictureIsDoubledAtRatioTwo)
{
    test::ChildProcess child({"/proc/self/exe", "--gtest_filter=SharpPicturesChild.*"},
                             {{kChildVariable, "1"}, {"QT_SCALE_FACTOR", "2"}});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForExit(60000));
    EXPECT_EQ(child.ExitCode(), 0);
}

}  // namespace
}  // namespace velmora
