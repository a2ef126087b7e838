#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include <tuple>

#include "PageTestSupport.h"
#include "config/CSPMap.h"
#include "settings/AppSettings.h"

namespace velmora {
namespace {

class MapPage : public testing::Test {
protected:
    void SetUp() override
    {
        page.Activate();
        page.Load();
    }

    void Bounds(const char* minLon, const char* maxLon, const char* minLat, const char* maxLat)
    {
        test::TypeInto(page, CSPMap::kMinLongitude, minLon);
        test::TypeInto(page, CSPMap::kMaxLongitude, maxLon);
        test::TypeInto(page, CSPMap::kMinLatitude, minLat);
        test::TypeInto(page, CSPMap::kMaxLatitude, maxLat);
    }

    QCheckBox* CustomBox() { return page.ItemAs<QCheckBox>(CSPMap::kUseCustomMap); }

    AppSettings settings;
    CSPMap page{settings};
};

TEST_F(MapPage, CustomBoxTogglesListAndFields)
{
    EXPECT_EQ(CustomBox()->text(), "&Use custom map");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPMap::kMapList)->count(), 10);
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPMap::kMapList)->itemText(7), "Australia and New Zealand");
    for (bool ticked : {true, false, true, false}) {
        QTest::mouseClick(CustomBox(), Qt::LeftButton, {}, QPoint(4, CustomBox()->height() / 2));
        EXPECT_EQ(CustomBox()->isChecked(), ticked);
        EXPECT_EQ(page.Item(CSPMap::kMapList)->isEnabled(), !ticked);
        for (int id :
             {CSPMap::kMinLongitude, CSPMap::kMaxLongitude, CSPMap::kMinLatitude, CSPMap::kMaxLatitude}) {
            EXPECT_EQ(page.Item(id)->isEnabled(), ticked) << id;
        }
    }
}

TEST_F(MapPage, NightShadeAndPlateBoxesShowAndKeepTheirSettings)
{
    const std::tuple<int, const char*, const char*> boxes[] = {
        {CSPMap::kShowNight, "Shade the &night side", setting::kShowNight},
        {CSPMap::kShowPlates, "Show &plate boundaries", setting::kShowPlates},
    };
    for (const auto& [id, text, name] : boxes) {
        SCOPED_TRACE(name);
        auto* box = page.ItemAs<QCheckBox>(id);
        EXPECT_EQ(box->text(), text);
        EXPECT_FALSE(box->isChecked());
        for (bool shown : {true, false}) {
            settings.SetBool(name, shown);
            page.Load();
            EXPECT_EQ(box->isChecked(), shown);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            page.Store();
            EXPECT_EQ(settings.GetText(name), shown ? "0" : "1");
        }
    }
}

TEST_F(MapPage, LoadAppliesTheStoredCustomBox)
{
    settings.SetBool(setting::kUseCustomMap, true);
    settings.SetText(setting::kCustomMapMinLongitude, "-10.5");
    settings.SetText(setting::kMapName, "4");
    page.Load();
    EXPECT_TRUE(CustomBox()->isChecked());
    EXPECT_FALSE(page.Item(CSPMap::kMapList)->isEnabled());
    EXPECT_TRUE(page.Item(CSPMap::kMinLongitude)->isEnabled());
    EXPECT_EQ(page.ItemAs<QLineEdit>(CSPMap::kMinLongitude)->text(), "-10.5");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPMap::kMapList)->currentText(), "Europe");
}

TEST_F(MapPage, BoundsAreCheckedOnlyWithTheCustomBoxTicked)
{
    const struct {
        const char *minLon, *maxLon, *minLat, *maxLat;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"-180", "180", "-90", "90", nullptr},
        {"", "", "", "", "Max Latitude must be greater than Min Latitude."},
        {"-180.5", "0", "0", "1", "Longitude must be in -180/+180 range."},
        {"200", "210", "0", "1", "Longitude must be in -180/+180 range."},
        {"0", "1", "-90.01", "0", "Latitude must be in -90/+90 range."},
        {"0", "1", "0", "91", "Latitude must be in -90/+90 range."},
        {"0", "1", "5", "5", "Max Latitude must be greater than Min Latitude."},
        {"170", "160", "0", "10", "Max Longitude must be greater than Min Longitude."},
        {"12abc", "13", "1e1", "2e1", nullptr},
        {"-180", "-190", "0", "10", "Max Longitude must be greater than Min Longitude."},
        {"0", "1", "0", "1e309", "Latitude must be in -90/+90 range."},  // too large for a double
        {"-1e999", "1", "0", "1", "Longitude must be in -180/+180 range."},
    };
    CustomBox()->setChecked(true);
    for (const auto& c : cases) {
        Bounds(c.minLon, c.maxLon, c.minLat, c.maxLat);
        std::string message;
        EXPECT_EQ(page.Validate(message), c.message == nullptr) << c.minLon << " " << c.maxLon;
        EXPECT_EQ(message, c.message ? c.message : "") << c.minLon << " " << c.maxLon;
    }

    CustomBox()->setChecked(false);
    Bounds("west", "", "x", "");
    std::string message;
    EXPECT_TRUE(page.Validate(message));
}

TEST_F(MapPage, StoreKeepsTheTextsAsTypedAndTheListChoice)
{
    test::Choose(page, CSPMap::kMapList, 9);
    CustomBox()->setChecked(true);
    Bounds("12abc", "13", " -5", "east");
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kMapName), "9");
    EXPECT_EQ(settings.GetText(setting::kUseCustomMap), "1");
    EXPECT_EQ(settings.GetText(setting::kCustomMapMinLongitude), "12abc");
    EXPECT_EQ(settings.GetText(setting::kCustomMapMaxLongitude), "13");
    EXPECT_EQ(settings.GetText(setting::kCustomMapMinLatitude), " -5");
    EXPECT_EQ(settings.GetText(setting::kCustomMapMaxLatitude), "east");
}

}  // namespace
}  // namespace velmora
