#include <gtest/gtest.h>

// Tests of the base library run without any application object.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
