#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogOnX.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/WaitUntil.h"

namespace velmora {
namespace {

const std::string kUserHive =
    test::UserHive({{"VLVersion", "1.20"}, {"ShowSplash", "0"}, {"EventBaseSize", "4"}});

// `velmora /c` on its own X server, with its own registry and program folder.
class ConfigMode : public test::DialogOnX {
protected:
    void SetUp() override
    {
        if (!xvfb.Running()) {
            GTEST_SKIP() << "no Xvfb";
        }
        PrepareProgram({"english.lang", "velmora.conf"}, kUserHive);
    }

    void Start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env = {})
    {
        velmora = StartProgram(arguments, env);
        ASSERT_TRUE(velmora->Started());
    }

    bool DialogShows()
    {
        return X({"xdotool", "search", "--sync", "--onlyvisible", "--name", kDialogTitle}) == 0;
    }

    // The screen once something other than the black root window shows, at most a few seconds on.
    QImage Screenshot()
    {
        const std::string file = program.File("screen.png");
        QImage screen;
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (X({"import", "-window", "root", file}) == 0) {
                screen.load(QString::fromStdString(file));
                if (!screen.isNull() && screen.pixel(512, 384) != screen.pixel(5, 5)) {
                    break;
                }
            }
            test::RunProgram({"sleep", "0.25"});
        }
        return screen;
    }

    // Focuses the dialog, then types the key through the X server's test extension.
    bool PressKey(const char* key) { return FocusDialog(false) && X({"xdotool", "key", key}) == 0; }

    std::unique_ptr<test::ChildProcess> velmora;
};

TEST_F(ConfigMode, SwitchOpensTheDialogAndEscapeEndsWithoutSaving)
{
    Start({"/c"});
    ASSERT_TRUE(DialogShows());
    const QImage screen = Screenshot();
    ASSERT_FALSE(screen.isNull());
    EXPECT_NE(screen.pixel(512, 384), screen.pixel(5, 5));  // the dialog over the black root

    EXPECT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(velmora->WaitForExit(test::kEventLimitMs));
    EXPECT_EQ(velmora->ExitCode(), 0);
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), kUserHive);
}

TEST_F(ConfigMode, NoArgumentsOpenTheDialogAndEnterSavesEverySetting)
{
    Start({});
    ASSERT_TRUE(DialogShows());
    EXPECT_TRUE(PressKey("ctrl+Tab"));  // off the About page's first control, a link
    EXPECT_TRUE(PressKey("Return"));
    ASSERT_TRUE(velmora->WaitForExit(test::kEventLimitMs));
    const std::string hive = registry.ReadHive(platform::Hive::CurrentUser);
    EXPECT_NE(hive.find("\"EventBaseSize\"=\"4\""), std::string::npos);
    EXPECT_NE(hive.find("\"OrderBy\"=\"1\""), std::string::npos);  // a default, now written
    EXPECT_NE(hive.find("\"CustmoMapMaxLongitude\"=\"\""), std::string::npos);
}

// A desktop that asks for another style (Adwaita, whose taller lists would
// run into their frames) gets the dialog as the templates lay it out.
TEST_F(ConfigMode, TheDialogKeepsItsLayoutUnderTheDesktopsStyle)
{
    std::vector<QImage> shots;
    for (const char* style : {"Fusion", "Adwaita"}) {
        Start({"/c"}, {{"QT_STYLE_OVERRIDE", style}});
        ASSERT_TRUE(DialogShows());
        // The same picture twice in a row: the dialog has finished drawing.
        QImage shot = Screenshot();
        for (int attempt = 0; attempt < 10; ++attempt) {
            test::RunProgram({"sleep", "0.3"});
            const QImage again = Screenshot();
            if (again == shot)
                break;
            shot = again;
        }
        shots.push_back(shot);
        EXPECT_TRUE(PressKey("Escape"));
        ASSERT_TRUE(velmora->WaitForExit(test::kEventLimitMs));
    }
    ASSERT_FALSE(shots[0].isNull());
    EXPECT_EQ(shots[0], shots[1]);
}

}  // namespace
}  // namespace velmora
