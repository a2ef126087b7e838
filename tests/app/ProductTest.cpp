/*
 * Checks that the product line is name and version joined by " v".
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Product.h"

TEST(Product, LineJoinsNameAndVersion)
{
    EXPECT_EQ(std::string(velmora::ProductLine()),
              std::string(velmora::kProductName) + " v" + velmora::kProductVersion);
}
