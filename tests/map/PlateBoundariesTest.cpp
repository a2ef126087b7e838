#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "map/PlateBoundaries.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

const std::string kShipped = std::string(VELMORA_BINARY_DIR) + "/" + PlateBoundaries::kFileName;
const std::string kSourceFolder = std::string(VELMORA_SOURCE_DIR) + "/tools/plates/";

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(PlateBoundaries, TheShippedFileHoldsTheWholeModel)
{
    PlateBoundaries plates;
    ASSERT_TRUE(plates.Load(kShipped));
    EXPECT_EQ(plates.Segments().size(), 229u);
    EXPECT_EQ(plates.PointCount(), 6048);
    // SUB, OSR, OTF, OCB, CRB, CTF, CCB
    EXPECT_EQ(plates.StepCounts(), (std::array<int, kBoundaryClassCount>{1127, 1875, 1145, 341, 474, 456, 401}));

    // The same as the source files say: a segment per end line, a point per
    // other line that is no title, a step per line of the steps file.
    int segments = 0;
    int points = 0;
    bool title = true;
    for (const std::string& line : Lines(kSourceFolder + "PB2002_boundaries.dig.txt")) {
        if (line.rfind("***", 0) == 0) {
            ++segments;
            title = true;
        } else if (title) {
            title = false;
        } else {
            ++points;
        }
    }
    EXPECT_EQ(segments, 229);
    EXPECT_EQ(points, 6048);
    std::array<int, kBoundaryClassCount> classes{};
    const std::array<std::string, kBoundaryClassCount> names{"SUB", "OSR", "OTF", "OCB", "CRB", "CTF", "CCB"};
    for (const std::string& line : Lines(kSourceFolder + "PB2002_steps.dat.txt")) {
        for (int kind = 0; kind < kBoundaryClassCount; ++kind)
            classes[kind] += line.compare(92, 3, names[kind]) == 0;
    }
    EXPECT_EQ(classes, plates.StepCounts());

    // The first segment as its lines give it; a western longitude past 180 reads as negative.
    const BoundarySegment& first = plates.Segments().front();
    EXPECT_EQ(first.plates, "AF-AN");
    EXPECT_EQ(first.subducting, Subducting::None);
    EXPECT_DOUBLE_EQ(first.points.front().longitude, -0.43790);
    EXPECT_DOUBLE_EQ(first.points.front().latitude, -54.8518);
    EXPECT_EQ(first.steps.front(), BoundaryClass::OceanicTransform);
    for (const BoundarySegment& segment : plates.Segments()) {
        ASSERT_EQ(segment.steps.size() + 1, segment.points.size()) << segment.plates;
        for (const PlatePoint& point : segment.points) {
            EXPECT_GE(point.longitude, -180) << segment.plates;
            EXPECT_LT(point.longitude, 180) << segment.plates;
        }
    }
    // Titles name the side that goes under: "/" the right plate, "\" the left.
    int right = 0;
    int left = 0;
    for (const BoundarySegment& segment : plates.Segments()) {
        right += segment.subducting == Subducting::Right;
        left += segment.subducting == Subducting::Left;
    }
    EXPECT_EQ(right, 40);
    EXPECT_EQ(left, 21);
}

// Every way a file can be broken gives no boundaries, and loading one after
// a good file leaves none of the good one behind.
TEST(PlateBoundaries, ABrokenOrMissingFileGivesNoBoundaries)
{
    const std::string good = Bytes(kShipped);
    ASSERT_GT(good.size(), 1000u);
    const auto with = [&](size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    constexpr size_t kPoints = 16 + 229 * 8;  // the first point's longitude
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"the header alone", good.substr(0, 16)},
        {"cut in the segments", good.substr(0, 100)},
        {"cut in the points", good.substr(0, kPoints + 1001)},
        {"the last step missing", good.substr(0, good.size() - 1)},
        {"a byte too many", good + "x"},
        {"another magic", with(0, 'W')},
        {"more segments than points allow", with(8 + 3, '\x7f')},
        {"a segment of one point", with(16 + 6, 1).replace(16 + 7, 1, 1, '\0')},
        {"a segment longer than the points", with(16 + 7, '\x7f')},
        {"a step of no class", with(good.size() - 1, 7)},
        {"a latitude past the pole", with(kPoints + 7, '\x7f')},
        {"a longitude of 180 or more", with(kPoints + 3, '\x40')},
    };
    test::TempFolder folder;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        PlateBoundaries plates;
        ASSERT_TRUE(plates.Load(kShipped));
        EXPECT_FALSE(plates.Read(bytes));
        EXPECT_TRUE(plates.Empty());
        EXPECT_EQ(plates.PointCount(), 0);
        ASSERT_TRUE(plates.Load(kShipped));
        EXPECT_FALSE(plates.Load(folder.Write("plates.dat", bytes)));
        EXPECT_TRUE(plates.Empty());
    }
    PlateBoundaries plates;
    EXPECT_FALSE(plates.Load(folder.File("missing.dat")));
    EXPECT_FALSE(plates.Load(folder.Path()));  // a folder in the file's place
    EXPECT_TRUE(plates.Empty());
}

}  // namespace
}  // namespace velmora
