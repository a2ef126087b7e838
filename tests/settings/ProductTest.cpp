#include <gtest/gtest.h>

#include <string>

#include "settings/Product.h"

// The version comes from the build's project version; "VLVersion" and every
// caption show it in this form.
TEST(Product, VersionAndLineAsTheProgramShowsThem)
{
    EXPECT_EQ(std::string(velmora::kProductVersion), "1.20");
    EXPECT_EQ(std::string(velmora::kProductLine), "Velmora v1.20");
}
