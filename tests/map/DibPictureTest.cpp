#include <gtest/gtest.h>

#include "map/DibPicture.h"

namespace velmora {
namespace {

// 256 MiB of pixel rows is the most a picture gets, whatever its header
// claims; the rows of one byte more are refused and leave no picture. The
// rows are not touched, so the test costs address space, not memory.
TEST(DibPicture, RefusesPixelRowsOverTwoHundredFiftySixMebibytes)
{
    struct Case {
        int32_t width, height;
        uint16_t bits;
        bool allocated;
    };
    // clang-format off
    const Case cases[] = {
        {4096, 65536, 8, true},    // 256 MiB exactly
        {4096, 65537, 8, false},   // one row more
        {4097, 65536, 8, false},   // rows padded to 4100 bytes
        {65536, 1024, 32, true},   // 256 MiB at 32 bits
        {65536, 1025, 32, false},
        {65536, 32768, 1, true},   // 256 MiB at 1 bit
        {65536, 32769, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.bits);
        DibPicture picture;
        EXPECT_EQ(picture.Allocate(c.width, c.height, c.bits, false), c.allocated);
        EXPECT_EQ(picture.Row(0) != nullptr, c.allocated);
    }
}

}  // namespace
}  // namespace velmora
