#include <gtest/gtest.h>

#include "support/DesktopProxySetting.h"
#include "support/OwnCacheFolder.h"
#include "support/OwnRuntimeFolder.h"

// Tests of the base library run without any application object.
int main(int argc, char** argv)
{
    velmora::test::KeepDesktopSettingsInMemory();
    testing::InitGoogleTest(&argc, argv);
    velmora::test::GiveEveryTestItsOwnCacheFolder();
    velmora::test::GiveEveryTestItsOwnRuntimeFolder();
    return RUN_ALL_TESTS();
}
