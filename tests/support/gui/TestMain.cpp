#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "support/DesktopProxySetting.h"
#include "support/OwnCacheFolder.h"
#include "support/OwnRuntimeFolder.h"

// Widget tests need an application object; the offscreen platform lets them
// run without a display (CTest sets it too, this covers test discovery).
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    velmora::test::KeepDesktopSettingsInMemory();
    testing::InitGoogleTest(&argc, argv);
    velmora::test::GiveEveryTestItsOwnCacheFolder();
    velmora::test::GiveEveryTestItsOwnRuntimeFolder();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
