#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "map/MapCatalog.h"
#include "map/MapImage.h"
#include "map/MapPicture.h"
#include "map/NightShade.h"
#include "map/SolarPosition.h"
#include "settings/NumberText.h"
#include "support/FeedText.h"
#include "support/ScopedTimeZone.h"
#include "view/GisMapWnd.h"

namespace velmora {
namespace {

using ColorRef = GisMapWnd::ColorRef;

constexpr int64_t kNow = 1'700'000'000;
constexpr ColorRef kBackground = 0x00302010;
constexpr ColorRef kText = 0x00FFFFFF;
constexpr ColorRef kFlash = 0x00FF00FF;
constexpr std::array<ColorRef, 4> kAgeColours{0x000000FF, 0x0000D7FF, 0x00C07B7B, 0x00EEEEEE};
constexpr QRgb kMapColour = 0xFF208040;

QRgb Rgb(ColorRef colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Of a disc's edge: a pixel whose centre lies just inside takes nearly all of
// the colour, not all of it.
testing::AssertionResult Nearly(QRgb found, QRgb expected)
{
    const int gap = std::max({std::abs(qRed(found) - qRed(expected)), std::abs(qGreen(found) - qGreen(expected)),
                              std::abs(qBlue(found) - qBlue(expected))});
    if (gap <= 8)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << found << " is not nearly " << expected;
}

// A world picture decoded from a BMP file, as the map file would be.
MapImage PictureOf(const QImage& world)
{
    const QString path =
        QDir::temp().filePath(QString("velmora-world-%1.bmp").arg(QCoreApplication::applicationPid()));
    world.save(path, "BMP");
    MapImage image;
    EXPECT_EQ(image.Load(path.toStdString()), 0);
    QFile::remove(path);
    return image;
}

// Of one colour.
MapPicture& WorldPicture()
{
    static MapPicture picture = [] {
        QImage world(5120, 2560, QImage::Format_RGB32);
        world.fill(kMapColour);
        MapPicture kept;
        kept.Keep(PictureOf(world));
        return kept;
    }();
    return picture;
}

// Every pixel unlike its neighbours: detail down to the last one.
MapPicture& DetailedWorldPicture()
{
    static MapPicture picture = [] {
        QImage world(5120, 2560, QImage::Format_RGB32);
        for (int y = 0; y < world.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(world.scanLine(y));
            for (int x = 0; x < world.width(); ++x)
                row[x] = qRgb(x * 7 & 0xFF, y * 13 & 0xFF, (x ^ y) & 0xFF);
        }
        MapPicture kept;
        kept.Keep(PictureOf(world));
        return kept;
    }();
    return picture;
}

// A feed description that dates the event.
std::string DescriptionAt(int64_t time)
{
    return test::FeedDateText(static_cast<std::time_t>(time));
}

// A view over the World map with known colours and a fixed clock; a 15 point
// font measures 23 pixels a line.
class MapViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.SetClock([] { return kNow; });
        view.SetFont("Arial", 15, kText);
        view.SetBackgroundColour(kBackground);
        view.SetFlashColour(kFlash);
        for (int age = 0; age < 4; ++age)
            view.SetFillColour(GisMapWnd::kEarthquakeKind, age, kAgeColours[age]);
        view.SetDiscScale(1.5);
        view.Resize(1024, 768);
        view.SetMap(&WorldPicture(), &map);
    }

    void AddEvent(double magnitude, double latitude, double longitude, int64_t ageSeconds = 0)
    {
        view.Events().Add(magnitude, latitude, longitude, "M " + std::to_string(magnitude),
                          DescriptionAt(kNow - ageSeconds));
    }

    QRgb Pixel(int x, int y) { return view.Frame().pixel(x, y); }

    MapDef map = MapCatalog().Get(0);
    GisMapWnd view;
};

TEST_F(MapViewTest, LaysTheWorldOutAsInTheWorkedExample)
{
    ASSERT_EQ(view.LineHeight(), 23);
    EXPECT_EQ(view.MapRect(), QRect(0, 128, 1024, 512));
}

TEST_F(MapViewTest, FitsTheMapBetweenTheBandsAndCentresIt)
{
    struct Case {
        int width, height;
        QRect map;
    };
    // 1280 x 600: the height limits, and the map touches both bands exactly.
    for (const Case& c : {Case{1024, 768, {0, 128, 1024, 512}}, Case{1280, 600, {98, 29, 1084, 542}},
                          Case{1920, 1080, {0, 60, 1920, 960}}}) {
        view.Resize(c.width, c.height);
        EXPECT_EQ(view.MapRect(), c.map) << c.width << "x" << c.height;
    }
}

TEST_F(MapViewTest, FontChangeLaysTheViewOutAgain)
{
    view.Resize(1280, 600);
    view.SetFont("Arial", 20, kText);
    ASSERT_EQ(view.LineHeight(), 31);
    EXPECT_GE(view.MapRect().top(), 31 + 6);
    EXPECT_LE(view.MapRect().bottom() + 1, 600 - 31 - 6);
}

TEST_F(MapViewTest, AFontThatCannotBeMadeStillLeavesTextOnScreen)
{
    for (const auto& [face, points] : {std::pair<std::string, int>{"", 15}, {"Arial", 0}, {"Arial", -4}}) {
        EXPECT_FALSE(view.SetFont(face, points, kText)) << face << " " << points;
        view.SetTopText("Updating data....");
        EXPECT_GT(view.LineHeight(), 0);
        EXPECT_GE(view.MapRect().top(), view.LineHeight() + 6);
    }
    EXPECT_TRUE(view.SetFont("Arial", 15, kText));
}

TEST_F(MapViewTest, DrawsDiscsInTheBoxWithRightAndBottomEdgesExcluded)
{
    AddEvent(5.0, 0, 0);  // (512, 384), radius trunc(1.5 * 5) + 1 = 8
    const QRgb fill = Rgb(kAgeColours[0]);
    const QRgb outline = Rgb(GisMapWnd::kOutlineColour);
    EXPECT_EQ(Pixel(512, 384), fill);
    EXPECT_EQ(Pixel(509, 381), fill);
    EXPECT_TRUE(Nearly(Pixel(504, 384), outline));  // left edge of the box: inside
    EXPECT_EQ(Pixel(503, 384), kMapColour);
    EXPECT_TRUE(Nearly(Pixel(519, 384), outline));  // right edge x + r is outside
    EXPECT_EQ(Pixel(520, 384), kMapColour);
    EXPECT_TRUE(Nearly(Pixel(512, 376), outline));
    EXPECT_EQ(Pixel(512, 375), kMapColour);
    EXPECT_TRUE(Nearly(Pixel(512, 391), outline));
    EXPECT_EQ(Pixel(512, 392), kMapColour);
    EXPECT_EQ(Pixel(504, 376), kMapColour);  // the box's corner lies outside the ellipse
    EXPECT_TRUE(Nearly(Pixel(505, 384), fill));
}

// However small, a disc is round: its pixels take of the outline and the fill
// by how far inside their edges they lie, the same at the same distance from
// the centre, and together they cover a circle's area, not a square's.
TEST_F(MapViewTest, DrawsRoundAntialiasedDiscsAtEverySize)
{
    const QRgb outline = Rgb(GisMapWnd::kOutlineColour);
    const double pi = std::acos(-1.0);
    for (double magnitude : {0.0, 0.7, 1.4, 2.1, 3.5, 5.0}) {  // radius 1, 2, 3, 4, 6, 8
        SCOPED_TRACE(magnitude);
        view.Events().Clear();
        AddEvent(magnitude, 0, 0);
        view.Invalidate();
        const int r = static_cast<int>(1.5 * magnitude) + 1;
        const QImage& frame = view.Frame();
        double covered = 0;
        for (int y = 384 - r - 1; y < 384 + r + 1; ++y) {
            for (int x = 512 - r - 1; x < 512 + r + 1; ++x) {
                const QRgb p = frame.pixel(x, y);
                // Mirrored across both axes through the box's centre.
                ASSERT_EQ(p, frame.pixel(1023 - x, y)) << x << "," << y;
                ASSERT_EQ(p, frame.pixel(x, 767 - y)) << x << "," << y;
                ASSERT_EQ(p, frame.pixel(512 + (y - 384), 384 + (x - 512))) << x << "," << y;
                // The disc's share of each pixel, from its green: the map's is 0x80, both disc colours 0.
                covered += 1 - qGreen(p) / 128.0;
            }
        }
        EXPECT_NEAR(covered, pi * r * r, 0.08 * pi * r * r);
        int between = 0;
        for (int x = 512 - r - 1; x < 512 + r + 1; ++x)
            between += frame.pixel(x, 384 - r / 2) != kMapColour && frame.pixel(x, 384 - r / 2) != outline &&
                       frame.pixel(x, 384 - r / 2) != Rgb(kAgeColours[0]);
        EXPECT_GE(between, 2);  // the edges are blended
    }
}

TEST_F(MapViewTest, PlacesDiscCentresByProjectionAndScale)
{
    struct Case {
        double latitude, longitude;
        int x, y;
    };
    // Scale 0.2 on the World map; the western bound lies at map left.
    const std::vector<Case> cases{{0, 0, 512, 384},
                                  {0, -180, 0, 384},
                                  {90, -180, 0, 128},
                                  {48.2, 16.4, 558, 246},
                                  {-33.9, 151.2, 942, 480}};
    for (const Case& c : cases)
        AddEvent(0.0, c.latitude, c.longitude);  // radius 1: the 2 x 2 pixels up and left of the centre
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
        const QRgb dot = Pixel(c.x, c.y);
        EXPECT_LT(qGreen(dot), qGreen(kMapColour) / 2);
        if (c.x > 0) {
            EXPECT_EQ(Pixel(c.x - 1, c.y - 1), dot);
            EXPECT_EQ(Pixel(c.x - 1, c.y), dot);
            EXPECT_EQ(Pixel(c.x, c.y - 1), dot);
            EXPECT_EQ(Pixel(c.x - 2, c.y), kMapColour);
        }
        EXPECT_EQ(Pixel(c.x + 1, c.y), kMapColour);
        EXPECT_EQ(Pixel(c.x, c.y + 1), kMapColour);
    }
}

TEST_F(MapViewTest, ColoursDiscsByAge)
{
    struct Case {
        int64_t ageSeconds;
        int ageClass;
    };
    const std::vector<Case> cases{{59 * 60, 0},          {-2 * 3600, 0},       {3600, 1},
                                  {23 * 3600 + 3599, 1}, {24 * 3600 + 300, 2}, {167 * 3600, 2},
                                  {168 * 3600, 3},       {400 * 3600, 3}};
    for (size_t i = 0; i < cases.size(); ++i)
        AddEvent(5.0, 0, -150 + 30.0 * i, cases[i].ageSeconds);
    for (size_t i = 0; i < cases.size(); ++i) {
        const int x = static_cast<int>((30.0 * i + 30) / 360 * 5120) / 5;
        EXPECT_EQ(Pixel(x, 384), Rgb(kAgeColours[cases[i].ageClass])) << cases[i].ageSeconds;
    }
}

TEST_F(MapViewTest, LaterDiscsLieOnTopAndSmallScalesCountAsOne)
{
    view.SetDiscScale(0.5);                             // treated as 1: radius trunc(5) + 1 = 6
    view.Events().SetSortMode(QuakeList::kByLatitude);  // equal keys keep the order of adding
    AddEvent(5.0, 0, 0, 400 * 3600);
    AddEvent(5.0, 0, 0, 0);
    EXPECT_EQ(Pixel(512, 384), Rgb(kAgeColours[0]));
    EXPECT_EQ(Pixel(506, 384), Rgb(GisMapWnd::kOutlineColour));
    EXPECT_EQ(Pixel(505, 384), kMapColour);
}

// A preview shows the screen in miniature: the magnitude's share of a disc
// and of its flash shrinks, to half at the most; their margins in pixels stay.
TEST_F(MapViewTest, AMiniatureShrinksDiscsAndTheirFlashToHalfTheirSize)
{
    AddEvent(5.0, 0, 0);
    QImage during;
    view.SetFlashWait([&](std::chrono::milliseconds) { during = view.Frame().copy(); });
    for (double scale : {0.5, 0.2}) {
        SCOPED_TRACE(scale);
        view.SetMiniatureScale(scale);  // radius trunc(1.5 * 0.5 * 5) + 1 = 4 around (512, 384)
        EXPECT_EQ(Pixel(512, 384), Rgb(kAgeColours[0]));
        EXPECT_TRUE(Nearly(Pixel(508, 384), Rgb(GisMapWnd::kOutlineColour)));
        EXPECT_EQ(Pixel(507, 384), kMapColour);
        EXPECT_TRUE(Nearly(Pixel(512, 380), Rgb(GisMapWnd::kOutlineColour)));
        EXPECT_EQ(Pixel(512, 379), kMapColour);
        view.BlinkEvent(0);  // f = trunc((1.5 * 0.5 * 5 + 2) * 1.3) = 7
        EXPECT_EQ(during.pixel(512, 384), Rgb(kFlash));
        EXPECT_TRUE(Nearly(during.pixel(505, 384), Rgb(GisMapWnd::kOutlineColour)));
        EXPECT_EQ(during.pixel(504, 384), kMapColour);
    }
    view.SetMiniatureScale(0.8);  // radius trunc(1.5 * 0.8 * 5) + 1 = 7
    EXPECT_TRUE(Nearly(Pixel(505, 384), Rgb(GisMapWnd::kOutlineColour)));
    EXPECT_EQ(Pixel(504, 384), kMapColour);
    // Full size again, and scales that are no miniature keep it.
    for (double scale : {1.0, 2.0, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        view.SetMiniatureScale(scale);
        EXPECT_TRUE(Nearly(Pixel(504, 384), Rgb(GisMapWnd::kOutlineColour))) << scale;  // radius 8
    }
}

TEST_F(MapViewTest, FillsBothBandsWithTheBackgroundAroundTheMap)
{
    view.Resize(1280, 600);  // map rows 29 to 570, bands 29 rows high
    const QImage& frame = view.Frame();
    for (int x : {0, 500, 1279}) {
        EXPECT_EQ(frame.pixel(x, 0), Rgb(kBackground));
        EXPECT_EQ(frame.pixel(x, 28), Rgb(kBackground));
        EXPECT_EQ(frame.pixel(x, 571), Rgb(kBackground));
        EXPECT_EQ(frame.pixel(x, 599), Rgb(kBackground));
    }
    EXPECT_EQ(frame.pixel(500, 29), kMapColour);
    EXPECT_EQ(frame.pixel(500, 570), kMapColour);
    EXPECT_EQ(frame.pixel(97, 300), Rgb(kBackground));
    EXPECT_EQ(frame.pixel(98, 300), kMapColour);
}

int CountColour(const QImage& frame, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += frame.pixel(x, y) == colour;
    return count;
}

TEST_F(MapViewTest, DrawsBandTextAtOnceWithoutARepaint)
{
    view.Frame();
    view.SetTopText("Updating data....");
    view.SetBottomText("Earthquake M 5.2 - Honshu");
    const QImage& frame = view.Frame();
    const QRect top(0, 0, 1024, 29);
    const QRect bottom(0, 768 - 29, 1024, 29);
    EXPECT_GT(CountColour(frame, top, Rgb(kText)), 20);
    EXPECT_GT(CountColour(frame, bottom, Rgb(kText)), 20);
    // Text starts 10 pixels in; nothing of it reaches the map.
    EXPECT_EQ(CountColour(frame, QRect(0, 0, 10, 768), Rgb(kText)), 0);
    EXPECT_EQ(CountColour(frame, QRect(0, 29, 1024, 768 - 58), Rgb(kText)), 0);
}

TEST_F(MapViewTest, WithoutAPictureShowsOnlyTheBackground)
{
    view.SetMap(nullptr, &map);
    AddEvent(5.0, 0, 0);
    view.SetTopText("title");
    view.Invalidate();
    const QImage& frame = view.Frame();
    EXPECT_EQ(CountColour(frame, frame.rect(), Rgb(kBackground)), 1024 * 768);
}

TEST_F(MapViewTest, FlashShowsItsDiscAndRestoresEveryPixel)
{
    AddEvent(5.0, 0, 0);     // f = trunc((1.5 * 5 + 2) * 1.3) = 12 around (512, 384)
    AddEvent(5.0, 0, -180);  // at the left edge: the square is cut by the frame
    view.SetTopText("title");
    const QImage before = view.Frame().copy();
    QImage during;
    std::vector<std::chrono::milliseconds> holds;
    view.SetFlashWait([&](std::chrono::milliseconds hold) {
        holds.push_back(hold);
        during = view.Frame().copy();
    });

    view.BlinkEvent(0);
    EXPECT_EQ(holds, std::vector<std::chrono::milliseconds>{GisMapWnd::kFlashHold});
    EXPECT_EQ(during.pixel(512, 384), Rgb(kFlash));
    EXPECT_TRUE(Nearly(during.pixel(500, 384), Rgb(GisMapWnd::kOutlineColour)));
    EXPECT_TRUE(Nearly(during.pixel(523, 384), Rgb(GisMapWnd::kOutlineColour)));
    EXPECT_EQ(during.pixel(499, 384), kMapColour);
    EXPECT_EQ(during.pixel(524, 384), kMapColour);
    EXPECT_EQ(view.Frame(), before);

    view.BlinkEvent(1);
    EXPECT_EQ(during.pixel(0, 384), Rgb(kFlash));
    EXPECT_EQ(view.Frame(), before);

    // At ratio 2 the flash is twice the size in device pixels, f = 24.
    view.SetDevicePixelRatio(2);
    const QImage sharp = view.Frame().copy();
    view.BlinkEvent(0);
    EXPECT_EQ(during.pixel(1024, 768), Rgb(kFlash));
    EXPECT_TRUE(Nearly(during.pixel(1000, 768), Rgb(GisMapWnd::kOutlineColour)));
    EXPECT_TRUE(Nearly(during.pixel(1001, 768), Rgb(GisMapWnd::kOutlineColour)));
    EXPECT_EQ(during.pixel(999, 768), kMapColour);
    EXPECT_EQ(view.Frame(), sharp);
}

TEST_F(MapViewTest, AFlashAtTheMapsEdgeStaysUnderTheBands)
{
    view.Resize(1280, 600);  // map rows 29 to 570, bands 29 rows high
    AddEvent(5.0, 90, 0);    // f = 12 around (640, 29): the square reaches into the top band
    view.SetTopText("title");
    const QImage before = view.Frame().copy();
    QImage during;
    view.SetFlashWait([&](std::chrono::milliseconds) { during = view.Frame().copy(); });

    view.BlinkEvent(0);
    EXPECT_EQ(during.pixel(640, 30), Rgb(kFlash));
    EXPECT_EQ(during.copy(0, 0, 1280, 29), before.copy(0, 0, 1280, 29));
    EXPECT_EQ(view.Frame(), before);
}

// At ratio 2 the frame has the device's own pixels. It is the frame of a
// ratio 1 view twice the size with the font and the discs twice as large,
// except where the ratio keeps logical sizes: outlines stay one logical pixel
// (two device pixels) and the bands' spacing and margin double.
TEST_F(MapViewTest, RatioTwoDrawsAtDevicePixels)
{
    GisMapWnd sharp;
    GisMapWnd large;
    const auto prepare = [&](GisMapWnd& v, double ratio, int points, double discScale, int width,
                             int height) {
        v.SetClock([] { return kNow; });
        v.SetDevicePixelRatio(ratio);
        v.SetFont("Arial", points, kText);
        v.SetBackgroundColour(kBackground);
        v.SetDiscScale(discScale);
        for (int age = 0; age < 4; ++age)
            v.SetFillColour(GisMapWnd::kEarthquakeKind, age, kAgeColours[age]);
        v.Resize(width, height);
        v.SetMap(&DetailedWorldPicture(), &map);
        for (const auto& [latitude, longitude] : {std::pair{0.0, 0.0}, {35.7, 139.7}, {-33.9, 151.2}})
            v.Events().Add(5.0, latitude, longitude, "M 5.0", DescriptionAt(kNow));
        v.SetTopText("Updating data....");
    };
    prepare(sharp, 2, 15, 1.5, 512, 384);
    prepare(large, 1, 30, 3.0, 1024, 768);
    const QImage& a = sharp.Frame();
    const QImage& b = large.Frame();
    ASSERT_EQ(a.size(), QSize(1024, 768));
    ASSERT_EQ(sharp.LineHeight(), large.LineHeight());
    ASSERT_EQ(sharp.MapRect(), large.MapRect());  // the width decides on this map
    const int band = sharp.LineHeight() + 12;
    int rings = 0;
    for (int y = band; y < 768 - band; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            // A two pixel outline where the one pixel outline is already
            // filled: more of the black outline, less of the fill.
            ASSERT_LE(qRed(p), qRed(q)) << x << "," << y;
            ASSERT_LE(qGreen(p), qGreen(q)) << x << "," << y;
            ASSERT_LE(qBlue(p), qBlue(q)) << x << "," << y;
            ++rings;
        }
    }
    // The ring between the radii 14 and 15 around each of the three discs,
    // radius 16, and the half pixel either side of it.
    const double pi = std::acos(-1.0);
    EXPECT_GT(rings, 3 * 2 * 30);
    EXPECT_LT(rings, 3 * pi * (15.5 * 15.5 - 13.5 * 13.5));
    // The same text, 20 device pixels in instead of 10.
    for (int y = 0; y < band - 6; ++y)
        for (int x = 0; x + 10 < 1024; ++x)
            ASSERT_EQ(a.pixel(x + 10, y), b.pixel(x, y)) << x << "," << y;
    // And no 2 x 2 blocks in the map: nearly every aligned square of the
    // picture has pixels that differ.
    int blocks = 0;
    int uniform = 0;
    const QRect area = sharp.MapRect();
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            ++blocks;
            const QRgb p = a.pixel(x, y);
            uniform += a.pixel(x + 1, y) == p && a.pixel(x, y + 1) == p && a.pixel(x + 1, y + 1) == p;
        }
    }
    EXPECT_LT(uniform, blocks / 100);
}

TEST_F(MapViewTest, RatiosThatMeanNothingAreIgnored)
{
    view.SetDevicePixelRatio(1.5);
    for (double ratio :
         {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        view.SetDevicePixelRatio(ratio);
    EXPECT_EQ(view.DevicePixelRatio(), 1.5);
    EXPECT_EQ(view.Frame().size(), QSize(1536, 1152));
}

// A preview window 320 pixels wide beside a 1920 pixel screen: both lines
// whole, in the smallest font the view allows.
TEST_F(MapViewTest, SmallWindowsScaleTheBandsFontSoBothLinesFit)
{
    const std::string top = "M>2.5, past 7 days - Last update: 2026-12-18 09:04:58";
    const std::string bottom = "Earthquake M 6.1 - 120 km NNE of Port-Vila, Vanuatu [2026-12-18 10:04.58]";
    view.SetFont("Arial", 20, kText);
    for (const auto& [width, height, scale] :
         {std::tuple{320, 200, 320 / 1920.0}, {700, 400, 700 / 1920.0}, {1920, 1080, 1.0}}) {
        SCOPED_TRACE(width);
        view.Resize(width, height);
        view.SetMiniatureScale(scale);
        view.SetTopText(top);
        view.SetBottomText(bottom);
        const QFontMetrics metrics(view.Font());
        EXPECT_GE(view.Font().pixelSize(), scale == 1 ? 27 : GisMapWnd::kMinTextPixels);
        for (const std::string& line : {top, bottom})
            EXPECT_LE(10 + metrics.horizontalAdvance(QString::fromStdString(line)), width) << line;
        // Drawn whole: the last text pixel stands clear of the right edge.
        const QImage& frame = view.Frame();
        int rightmost = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (frame.pixel(x, y) == Rgb(kText))
                    rightmost = std::max(rightmost, x);
        EXPECT_LT(rightmost, width - 2);
        EXPECT_GE(view.MapRect().top(), view.LineHeight() + 6);
    }
    // The configured size exactly at full size, and a font already below the
    // smallest is left alone.
    EXPECT_EQ(view.Font().pixelSize(), 27);
    view.SetFont("Arial", 5, kText);
    view.SetMiniatureScale(0.1);
    EXPECT_EQ(view.Font().pixelSize(), 7);
}

// A line too long for its band: in a miniature the font shrinks to its floor
// before the place is shortened; at full size the configured font stays and
// the place is shortened at once.
TEST_F(MapViewTest, OnlyAMiniatureShrinksALongLineBeforeShorteningIt)
{
    view.SetFont("Arial", 20, kText);
    view.SetKindPrefix(GisMapWnd::kEarthquakeKind, "Earthquake");
    std::string title = "M 5.3 - 118 km NNW of San Antonio de los Cobres";
    while (title.size() < 120)
        title += ", Salta Province";
    view.Events().Add(5.3, 0, 0, title, DescriptionAt(kNow));
    const struct {
        int width;
        double scale;
        bool whole;
    } cases[] = {{700, 700 / 1920.0, true}, {1024, 1.0, false}, {200, 200 / 1920.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        view.Resize(c.width, 400);
        view.SetMiniatureScale(c.scale);
        view.Frame();
        view.ShowEventText(0);
        const QString line = QString::fromStdString(view.BottomText());
        ASSERT_GT(QFontMetrics(view.Font()).horizontalAdvance(line), c.width - 20);
        const std::string shown = view.ShownBottomText();
        EXPECT_EQ(shown == view.BottomText(), c.whole) << shown;
        EXPECT_EQ(shown.substr(0, 16), "Earthquake M 5.3");
        EXPECT_EQ(shown.substr(shown.size() - 22), view.BottomText().substr(view.BottomText().size() - 22));
        const QImage& frame = view.Frame();
        int rightmost = 0;
        for (int y = 400 - view.LineHeight() - 6; y < 400; ++y)
            for (int x = 0; x < c.width; ++x)
                if (frame.pixel(x, y) != Rgb(kBackground))
                    rightmost = std::max(rightmost, x);
        EXPECT_LT(rightmost, c.width - 5);
    }
}

// 2026-06-21 12:00 UTC.
constexpr int64_t kJuneNoon = 1'782'043'200;

// The columns of a frame row where daylight turns to night or back.
std::vector<int> Terminators(const QImage& frame, const QRect& map, int y)
{
    std::vector<int> edges;
    for (int x = map.left(); x < map.right(); ++x) {
        if ((frame.pixel(x, y) == kMapColour) != (frame.pixel(x + 1, y) == kMapColour))
            edges.push_back(x);
    }
    return edges;
}

TEST_F(MapViewTest, NightSideFollowsTheSunOnTheWorldAndACustomBox)
{
    view.SetClock([] { return kJuneNoon; });
    view.SetShowNight(true);
    const SunPosition sun = SolarPosition(kJuneNoon);
    const double pi = std::acos(-1.0);
    struct Case {
        MapDef map;
        std::vector<double> latitudes;
    };
    const Case cases[] = {
        {MapCatalog().Get(0), {-62, -50, -40, -25, -10, 0, 15, 30, 45, 60}},
        {MapCatalog().MakeMap("Custom", -170, -10, -60, 40), {-55, -20, 10, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map.name);
        map = c.map;
        view.SetMap(&WorldPicture(), &map);
        const QImage& frame = view.Frame();
        const QRect area = view.MapRect();
        const double scale = static_cast<double>(area.width()) / map.CropWidth();
        const double rowDegrees = map.CropHeight() * map.degreesPerPixelDown / area.height();
        for (double target : c.latitudes) {
            // The row whose centre lies nearest, and the sunrise and sunset
            // meridians there, placed as a disc there would be.
            const int y = area.top() + static_cast<int>((map.north - target) / rowDegrees);
            const double latitude = map.north - (y - area.top() + 0.5) * rowDegrees;
            const double halfDay =
                std::acos(-std::tan(latitude * pi / 180) * std::tan(sun.subsolarLatitude * pi / 180));
            std::vector<int> expected;
            for (double side : {-1.0, 1.0}) {
                double longitude = sun.subsolarLongitude + side * halfDay * 180 / pi;
                longitude -= 360 * std::floor((longitude + 180) / 360);
                if (map.Contains(latitude, longitude))
                    expected.push_back(static_cast<int>(map.Project(latitude, longitude).x * scale) +
                                       area.left());
            }
            std::sort(expected.begin(), expected.end());
            const std::vector<int> found = Terminators(frame, area, y);
            ASSERT_EQ(found.size(), expected.size()) << latitude;
            for (size_t i = 0; i < found.size(); ++i)
                EXPECT_NEAR(found[i], expected[i], 1) << latitude;
        }
    }
}

TEST_F(MapViewTest, NightSideDarkensTheAntipodeNotTheSunOrTheDiscs)
{
    view.SetClock([] { return kJuneNoon; });
    const SunPosition sun = SolarPosition(kJuneNoon);
    AddEvent(5.0, -40, -150, 400 * 3600);  // in the dark
    const QImage unshaded = view.Frame().copy();
    view.SetShowNight(true);
    const QImage& frame = view.Frame();
    const auto at = [&](double latitude, double longitude) {
        const MapPixel p = map.Project(latitude, longitude);
        return QPoint(p.x / 5, p.y / 5 + 128);  // scale 0.2 at (0, 128)
    };
    EXPECT_EQ(frame.pixel(at(sun.subsolarLatitude, sun.subsolarLongitude)), kMapColour);
    const uint32_t b = NightShade::kNightBrightness;
    const QRgb night =
        qRgb(qRed(kMapColour) * b >> 8, qGreen(kMapColour) * b >> 8, qBlue(kMapColour) * b >> 8);
    EXPECT_EQ(frame.pixel(at(-sun.subsolarLatitude, sun.subsolarLongitude - 180)), night);
    EXPECT_EQ(frame.pixel(at(-40, -150)), Rgb(kAgeColours[3]));
    // The shade goes as it came: off, the frame is the one never shaded.
    view.SetShowNight(false);
    EXPECT_EQ(view.Frame(), unshaded);
}

TEST_F(MapViewTest, EventLineGivesPrefixTitleAndLocalTime)
{
    const test::ScopedTimeZone rome("Europe/Rome");
    view.SetKindPrefix(GisMapWnd::kEarthquakeKind, "Earthquake");
    view.Events().SetSortMode(QuakeList::kByTime);
    view.Events().Add(5.2, 38.1, 13.3, "M 5.2, Sicily, Italy", "Sun, 05 Mar 2006 13:07:33 GMT");
    view.Events().Add(4.0, 0, 0, "M 4.0, undated", "no date here");
    view.Events().Add(9.5, -38.29, -73.05, "M 9.5, Valdivia", "May 22, 1960 19:11:20 GMT");
    EXPECT_EQ(view.EventLine(0), "Earthquake M 5.2, Sicily, Italy [2006-03-05 14:07.33]");
    EXPECT_EQ(view.EventLine(1), "Earthquake M 4.0, undated [1970-01-01 01:00.00]");
    EXPECT_EQ(view.EventLine(2), "Earthquake M 9.5, Valdivia [1960-05-22 20:11.20]");
    view.ShowEventText(0);
    EXPECT_EQ(view.BottomText(), view.EventLine(0));
}

// Feeds and hand-edited settings can hold anything: the view draws what it
// can and never leaves the frame.
TEST_F(MapViewTest, ExtremeValuesStayInsideTheFrame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = std::numeric_limits<double>::max();
    for (double magnitude : {huge, -huge, -3.0, nan, 1e9})
        AddEvent(magnitude, 10, 20);
    view.SetDiscScale(huge);
    view.SetShowNight(true);
    view.SetFlashWait([](std::chrono::milliseconds) {});
    for (double ratio : {1.0, 2.0, 1.25}) {
        view.SetDevicePixelRatio(ratio);
        for (const QSize size : {QSize(1024, 768), QSize(1, 1), QSize(300, 20), QSize(0, 0)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " at " << ratio);
            view.Resize(size.width(), size.height());
            const QImage before = view.Frame().copy();
            for (int index = 0; index < view.Events().Count(); ++index)
                view.BlinkEvent(index);
            EXPECT_EQ(view.Frame(), before);
        }
    }
}

// Custom boxes edited by hand and feeds with numbers beyond a double (read as
// infinities) reach the integer pixel arithmetic only saturated: the sanitizer
// build stays silent, and the frame keeps its size and is restored after every flash.
TEST_F(MapViewTest, InfiniteAndHugeBoxesAndFeedsDrawWithinTheFrame)
{
    const struct {
        const char *low, *high;
    } boxes[] = {{"-1e10", "1e10"},  {"-3e9", "3e9"},      {"-1e300", "1e300"}, {"-1e999", "1e999"},
                 {"1e999", "1e999"}, {"-1e999", "-1e999"}, {"1e999", "-1e999"}, {"-180", "180"}};
    const struct {
        const char *magnitude, *latitude, *longitude;
    } items[] = {{"1e999", "0", "0"},  {"-1e999", "10", "20"},  {"5", "1e999", "0"},
                 {"5", "0", "-1e999"}, {"5", "1e999", "1e999"}, {"1e308", "-1e300", "1e300"},
                 {"7", "0", "0"}};
    view.SetFlashWait([](std::chrono::milliseconds) {});
    view.SetShowNight(true);
    for (const auto& box : boxes) {
        SCOPED_TRACE(testing::Message() << box.low << " .. " << box.high);
        map = MapCatalog().MakeMap("Custom", LeadingDecimal(box.low), LeadingDecimal(box.high),
                                   LeadingDecimal(box.low), LeadingDecimal(box.high));
        view.SetMap(&WorldPicture(), &map);
        for (const auto& item : items)
            view.Events().Add(LeadingDecimal(item.magnitude), LeadingDecimal(item.latitude),
                              LeadingDecimal(item.longitude), "q", DescriptionAt(kNow));
        const QImage before = view.Frame().copy();
        EXPECT_EQ(before.size(), QSize(1024, 768));
        for (int index = 0; index < view.Events().Count(); ++index)
            view.BlinkEvent(index);
        EXPECT_EQ(view.Frame(), before);
    }
}

TEST_F(MapViewTest, IndexesOutsideTheListDoNothing)
{
    AddEvent(5.0, 0, 0);
    view.SetBottomText("kept");
    const QImage before = view.Frame().copy();
    int holds = 0;
    view.SetFlashWait([&](std::chrono::milliseconds) { ++holds; });
    for (int index : {-1, 1, 1000}) {
        view.ShowEventText(index);
        view.BlinkEvent(index);
        EXPECT_FALSE(view.IsEventVisible(index));
    }
    EXPECT_TRUE(view.IsEventVisible(0));
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(view.BottomText(), "kept");
    EXPECT_EQ(view.Frame(), before);
}

}  // namespace
}  // namespace velmora
