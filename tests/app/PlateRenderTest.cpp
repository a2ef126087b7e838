#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/RenderCommand.h"
#include "app/ToolOptions.h"
#include "map/PlateBoundaries.h"
#include "settings/AppSettings.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "view/PlateBoundaryLayer.h"

namespace velmora {
namespace {

constexpr std::time_t kNow = 1'766'048'698;
constexpr QRgb kSea = 0xFF204080;
constexpr QRgb kBackground = 0xFF000000;  // the bands' and the frame's, by default
const std::string kShippedPlates = std::string(VELMORA_BINARY_DIR) + "/" + PlateBoundaries::kFileName;

// How far a colour lies along the way from the sea to `ink`: 1 is the ink
// itself; -1 when it lies off that way.
double ShareOf(QRgb pixel, QRgb ink)
{
    const int channels[3][3] = {{qRed(pixel), qRed(kSea), qRed(ink)},
                                {qGreen(pixel), qGreen(kSea), qGreen(ink)},
                                {qBlue(pixel), qBlue(kSea), qBlue(ink)}};
    double along = 0;
    double length = 0;
    for (const auto& [value, sea, full] : channels) {
        along += double(value - sea) * (full - sea);
        length += double(full - sea) * (full - sea);
    }
    const double share = along / length;
    for (const auto& [value, sea, full] : channels) {
        if (std::abs(value - (sea + share * (full - sea))) > 12)
            return -1;
    }
    return share;
}

// At least half the boundaries' colour of either kind over the sea.
bool IsBoundary(QRgb pixel)
{
    return ShareOf(pixel, PlateBoundaryLayer::kConvergentColour) >= 0.5 ||
           ShareOf(pixel, PlateBoundaryLayer::kSpreadingColour) >= 0.5;
}

// A program folder with a world picture of one colour, the shipped plate
// boundaries and no feed: nothing covers the lines.
class PlateRender : public testing::Test {
protected:
    void SetUp() override
    {
        QImage world(5120, 2560, QImage::Format_RGB32);
        world.fill(kSea);
        ASSERT_TRUE(world.save(QString::fromStdString(folder.File("world.map")), "BMP"));
        std::filesystem::copy_file(kShippedPlates, folder.File(PlateBoundaries::kFileName));
        ASSERT_TRUE(plates.Load(kShippedPlates));
    }

    QImage Render(int width, int height)
    {
        const std::string picture = folder.File("frame.png");
        ToolOptions options{picture, width, height, {}, kNow};
        std::ostringstream error;
        EXPECT_EQ(RunRenderCommand(options, settings, folder.Path() + "/", error), 0) << error.str();
        return QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
    }

    // The rectangle of the map in the middle of the frame, between the background.
    static QRect MapArea(const QImage& frame)
    {
        const int middleRow = frame.height() / 2;
        const int middleColumn = frame.width() / 2;
        int left = middleColumn;
        int right = middleColumn;
        int top = middleRow;
        int bottom = middleRow;
        const auto sea = [&](int x, int y) { return frame.pixel(x, y) != kBackground; };
        while (left > 0 && sea(left - 1, middleRow))
            --left;
        while (right + 1 < frame.width() && sea(right + 1, middleRow))
            ++right;
        while (top > 0 && sea(middleColumn, top - 1))
            --top;
        while (bottom + 1 < frame.height() && sea(middleColumn, bottom + 1))
            ++bottom;
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // The equirectangular world in that rectangle.
    static QPointF WorldPoint(const QRect& area, double latitude, double longitude)
    {
        return {area.left() + (longitude + 180) / 360 * area.width(),
                area.top() + (90 - latitude) / 180 * area.height()};
    }

    static bool BoundaryNear(const QImage& frame, QPointF point, int reach)
    {
        const int x = static_cast<int>(std::floor(point.x()));
        const int y = static_cast<int>(std::floor(point.y()));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (frame.valid(x + dx, y + dy) && IsBoundary(frame.pixel(x + dx, y + dy)))
                    return true;
        return false;
    }

    // The model's point nearest a place, and the class of the step from it.
    struct Nearest {
        PlatePoint point;
        BoundaryClass kind = BoundaryClass::Subduction;
        double degrees = 1e9;
        const BoundarySegment* segment = nullptr;
        size_t index = 0;
    };
    Nearest NearestTo(double latitude, double longitude) const
    {
        Nearest nearest;
        for (const BoundarySegment& segment : plates.Segments()) {
            for (size_t i = 0; i + 1 < segment.points.size(); ++i) {
                const PlatePoint& p = segment.points[i];
                const double degrees = std::hypot(p.latitude - latitude, p.longitude - longitude);
                if (degrees < nearest.degrees)
                    nearest = {p, segment.steps[i], degrees, &segment, i};
            }
        }
        return nearest;
    }

    test::RegistrySandbox registry;
    test::TempFolder folder;
    AppSettings settings;
    PlateBoundaries plates;
};

TEST_F(PlateRender, TheWorldMapShowsEveryKindOfBoundaryOnItsPoints)
{
    settings.SetBool(setting::kShowPlates, true);
    const QImage frame = Render(2048, 1024);
    const QRect area = MapArea(frame);
    ASSERT_GT(area.width(), 1800);
    EXPECT_NEAR(area.width(), 2 * area.height(), 2);

    // Seven points of every class, spread over the model.
    std::vector<std::vector<PlatePoint>> byClass(kBoundaryClassCount);
    for (const BoundarySegment& segment : plates.Segments())
        for (size_t i = 0; i < segment.steps.size(); ++i)
            byClass[static_cast<int>(segment.steps[i])].push_back(segment.points[i]);
    int sampled = 0;
    for (int kind = 0; kind < kBoundaryClassCount; ++kind) {
        const std::vector<PlatePoint>& points = byClass[kind];
        for (size_t i = 0; i < 7; ++i) {
            const PlatePoint& p = points[(2 * i + 1) * points.size() / 14];
            EXPECT_TRUE(BoundaryNear(frame, WorldPoint(area, p.latitude, p.longitude), 2))
                << "class " << kind << " at " << p.latitude << ", " << p.longitude;
            ++sampled;
        }
    }
    EXPECT_EQ(sampled, 49);

    // Well-known places: the model has a boundary of the expected kind there, and it is drawn.
    struct Place {
        const char* name;
        double latitude;
        double longitude;
        std::vector<BoundaryClass> kinds;
    };
    const Place places[] = {
        {"Mid-Atlantic Ridge", 0, -15, {BoundaryClass::SpreadingRidge, BoundaryClass::OceanicTransform}},
        {"Peru-Chile trench", -20, -71, {BoundaryClass::Subduction}},
        {"Japan trench", 38, 143.5, {BoundaryClass::Subduction}},
        {"San Andreas", 36, -121, {BoundaryClass::ContinentalTransform}},
        {"Afar rift", 12.5, 40.5, {BoundaryClass::ContinentalRift}},
        {"Himalaya", 29, 85, {BoundaryClass::ContinentalConvergent}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Nearest nearest = NearestTo(place.latitude, place.longitude);
        EXPECT_LT(nearest.degrees, 3);
        EXPECT_NE(std::find(place.kinds.begin(), place.kinds.end(), nearest.kind), place.kinds.end());
        EXPECT_TRUE(BoundaryNear(frame, WorldPoint(area, nearest.point.latitude, nearest.point.longitude), 2));
    }

    // Teeth stand on the plate that stays on top: west of the Japan trench,
    // east of the Peru-Chile trench, both lines running roughly north-south.
    // Row by row, the boundary pixels a little way off each side of the line
    // that the model's points give.
    const auto teethSides = [&](double latitude, double longitude) {
        const Nearest nearest = NearestTo(latitude, longitude);
        const std::vector<PlatePoint>& points = nearest.segment->points;
        std::vector<QPointF> line;
        const size_t first = nearest.index >= 20 ? nearest.index - 20 : 0;
        for (size_t i = first; i < std::min(nearest.index + 21, points.size()); ++i)
            line.push_back(WorldPoint(area, points[i].latitude, points[i].longitude));
        const QPointF at = WorldPoint(area, nearest.point.latitude, nearest.point.longitude);
        int west = 0;
        int east = 0;
        for (int y = static_cast<int>(at.y()) - 12; y <= static_cast<int>(at.y()) + 12; ++y) {
            // Where the line crosses the row's centre.
            const double centre = y + 0.5;
            double crossing = -1;
            for (size_t i = 1; i < line.size(); ++i) {
                const QPointF a = line[i - 1];
                const QPointF b = line[i];
                if ((a.y() <= centre) != (b.y() <= centre))
                    crossing = a.x() + (b.x() - a.x()) * (centre - a.y()) / (b.y() - a.y());
            }
            if (crossing < 0)
                continue;
            const int x = static_cast<int>(crossing);
            for (int away = 3; away <= 5; ++away) {
                west += IsBoundary(frame.pixel(x - away, y));
                east += IsBoundary(frame.pixel(x + away, y));
            }
        }
        return std::pair{west, east};
    };
    const auto [japanWest, japanEast] = teethSides(38, 143.5);
    EXPECT_GT(japanWest, 2 * japanEast + 3) << japanWest << " " << japanEast;
    const auto [peruWest, peruEast] = teethSides(-20, -71);
    EXPECT_GT(peruEast, 2 * peruWest + 3) << peruWest << " " << peruEast;

    // Nothing crosses the map along a row, as a segment over the ±180° seam
    // drawn the long way round would.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = frame.pixel(x, y) == kSea ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        ASSERT_LT(longest, area.width() / 4) << "row " << y;
    }
    // And nothing outside the map.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (!area.contains(x, y)) {
                ASSERT_FALSE(IsBoundary(frame.pixel(x, y))) << x << ", " << y;
            }
        }
    }
}

TEST_F(PlateRender, ARegionalMapAndACustomBoxCutTheLinesAtTheirEdges)
{
    settings.SetBool(setting::kShowPlates, true);
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        settings.SetText(setting::kMapName, "8");  // Japan
        settings.SetBool(setting::kUseCustomMap, custom);
        settings.SetText(setting::kCustomMapMinLatitude, "-50");
        settings.SetText(setting::kCustomMapMaxLatitude, "10");
        settings.SetText(setting::kCustomMapMinLongitude, "150");
        settings.SetText(setting::kCustomMapMaxLongitude, "180");  // boundaries around Fiji run past the seam
        const QImage frame = Render(1280, 800);
        const QRect area = MapArea(frame);
        int inside = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (!IsBoundary(frame.pixel(x, y)))
                    continue;
                ASSERT_TRUE(area.contains(x, y)) << x << ", " << y;
                ++inside;
            }
        }
        EXPECT_GT(inside, 1000);
    }
}

// Off, or with the boundaries' file missing or broken, the picture is the one without them.
TEST_F(PlateRender, WithoutThemThePictureIsThatOfTheMapAlone)
{
    settings.SetBool(setting::kShowPlates, false);
    const QImage off = Render(1024, 512);
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            ASSERT_FALSE(IsBoundary(off.pixel(x, y))) << x << ", " << y;
    settings.SetBool(setting::kShowPlates, true);
    EXPECT_NE(Render(1024, 512), off);
    for (const std::string& bytes : {std::string(), std::string("VPLATES1\1\0\0\0\2\0\0\0", 16)}) {
        folder.Write(PlateBoundaries::kFileName, bytes);
        EXPECT_EQ(Render(1024, 512), off);
    }
    std::filesystem::remove(folder.File(PlateBoundaries::kFileName));
    EXPECT_EQ(Render(1024, 512), off);
}

}  // namespace
}  // namespace velmora
