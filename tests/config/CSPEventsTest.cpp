#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "PageTestSupport.h"
#include "config/CSPEvents.h"
#include "controls/CColourPicker.h"
#include "settings/AppSettings.h"
#include "support/gui/MessageBoxWatcher.h"

namespace velmora {
namespace {

class EventsPage : public testing::Test {
protected:
    void SetUp() override
    {
        page.Activate();
        page.Load();
    }

    AppSettings settings;
    CSPEvents page{settings};
};

TEST_F(EventsPage, LoadShowsTheSettings)
{
    EXPECT_EQ(page.Caption(), "Events");
    EXPECT_EQ(page.ItemAs<QLineEdit>(CSPEvents::kBaseSize)->text(), "3");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPEvents::kSourceList)->currentText(), "M>5, past 7 days");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPEvents::kUpdateRateList)->currentText(), "Every hour");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPEvents::kOrderByList)->currentText(), "Time");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPEvents::kOrderByList)->count(), 4);
    EXPECT_EQ(page.ItemAs<CColourPicker>(CSPEvents::kLastDayColour)->GetColour(), 55295u);
    EXPECT_EQ(page.ItemAs<CColourPicker>(CSPEvents::kBlinkingColour)->GetColour(), 16711935u);
    EXPECT_EQ(page.ItemAs<CColourPicker>(CSPEvents::kLastHourColour)->text(), "last hour");
}

TEST_F(EventsPage, BaseSizeMustBeOneToTen)
{
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"1", true}, {"10", true}, {"5", true}, {"0", false}, {"11", false}, {"", false}};
    for (const auto& c : cases) {
        test::TypeInto(page, CSPEvents::kBaseSize, c.typed);
        std::string message;
        EXPECT_EQ(page.Validate(message), c.accepted) << c.typed;
        EXPECT_EQ(message, c.accepted ? "" : "Base size must be in 1-10 range.") << c.typed;
    }
}

TEST_F(EventsPage, StoreWritesColoursSizeAndChoices)
{
    page.ItemAs<CColourPicker>(CSPEvents::kOtherColour)->SetColour(MakeColourRef(1, 2, 3));
    page.ItemAs<CColourPicker>(CSPEvents::kLastWeekColour)->SetColour(kAutomaticColour);
    test::TypeInto(page, CSPEvents::kBaseSize, "7");
    test::Choose(page, CSPEvents::kSourceList, 0);
    test::Choose(page, CSPEvents::kUpdateRateList, 3);
    test::Choose(page, CSPEvents::kOrderByList, 2);
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kOtherColor), std::to_string(MakeColourRef(1, 2, 3)));
    EXPECT_EQ(settings.GetText(setting::kLastWeekColor), "-16777216");
    EXPECT_EQ(settings.GetColour(setting::kLastWeekColor), 12614523);  // Automatic reads as the default
    EXPECT_EQ(settings.GetText(setting::kLastHourColor), "255");       // unchanged, written again
    EXPECT_EQ(settings.GetText(setting::kEventBaseSize), "7");
    EXPECT_EQ(settings.GetText(setting::kSrcEarthquakes), "0");
    EXPECT_EQ(settings.GetText(setting::kUpdateRate), "3");
    EXPECT_EQ(settings.GetText(setting::kOrderBy), "2");

    page.Load();
    EXPECT_EQ(page.ItemAs<CColourPicker>(CSPEvents::kLastWeekColour)->GetColour(), 12614523u);
}

TEST_F(EventsPage, StoredIndexOutsideTheListSelectsNothingAndIsKept)
{
    settings.SetText(setting::kUpdateRate, "7");
    settings.SetText(setting::kOrderBy, "12 - north");
    page.Load();
    EXPECT_EQ(test::Chosen(page, CSPEvents::kUpdateRateList), -1);
    EXPECT_EQ(test::Chosen(page, CSPEvents::kOrderByList), -1);
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kUpdateRate), "7");
    EXPECT_EQ(settings.GetText(setting::kOrderBy), "12 - north");
}

// The address field is for the own FDSN service only, and must be an address
// the program can add its query to.
TEST_F(EventsPage, TheOwnFdsnServiceNeedsAUsableAddress)
{
    QLineEdit* address = page.ItemAs<QLineEdit>(CSPEvents::kFdsnAddress);
    EXPECT_FALSE(address->isEnabled());  // the default source is a USGS feed
    test::Choose(page, CSPEvents::kSourceList, 6);
    EXPECT_TRUE(address->isEnabled());

    const std::string notHttp = "The FDSN service address must be an http:// or https:// address.";
    const std::string clash =
        "The FDSN service address may not set format, starttime, endtime, orderby, limit, nodata: Velmora "
        "adds "
        "them itself.";
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"https://service.example.org/fdsnws/event/1/query", ""},
        {"  HTTP://10.0.0.5:8080/fdsnws/event/1/query  ", ""},
        {"https://x.org/fdsnws/event/1/query?minlatitude=30&eventtype=earthquake", ""},
        {"", notHttp},
        {"service.example.org/fdsnws/event/1/query", notHttp},
        {"ftp://service.example.org/query", notHttp},
        {"https:///fdsnws/event/1/query", notHttp},
        {"https://user:secret@x.org/query", notHttp},
        {"https://x.org/fdsn query", notHttp},
        {"https://x.org/query#top", notHttp},
        {"https://x.org/query?format=xml", clash},
        {"https://x.org/query?minmag=3&Limit=10", clash},
        {"https://x.org/query?start=2026-01-01", clash},
        {"https://x.org/query?nodata=404", clash},
    };
    for (const auto& c : cases) {
        test::TypeInto(page, CSPEvents::kFdsnAddress, c.typed);
        std::string message;
        EXPECT_EQ(page.Validate(message), c.message.empty()) << c.typed;
        EXPECT_EQ(message, c.message) << c.typed;
    }
    // Another source leaves whatever the field holds alone.
    test::Choose(page, CSPEvents::kSourceList, 3);
    EXPECT_FALSE(address->isEnabled());
    std::string message;
    EXPECT_TRUE(page.Validate(message));
}

TEST_F(EventsPage, AChangedAddressIsStoredAndDownloadedAnew)
{
    settings.SetText(setting::kFdsnServiceUrl, "https://old.example.org/fdsnws/event/1/query");
    settings.SetText(setting::kSrcEarthquakes, "6");
    settings.SetText(setting::kLastDownload, "1766000000");
    page.Load();
    EXPECT_EQ(page.ItemAs<QLineEdit>(CSPEvents::kFdsnAddress)->text(),
              "https://old.example.org/fdsnws/event/1/query");
    EXPECT_TRUE(page.ItemAs<QLineEdit>(CSPEvents::kFdsnAddress)->isEnabled());
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kLastDownload), "1766000000");  // the same service

    test::TypeInto(page, CSPEvents::kFdsnAddress, " https://new.example.org/fdsnws/event/1/query ");
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kFdsnServiceUrl), "https://new.example.org/fdsnws/event/1/query");
    EXPECT_EQ(settings.GetText(setting::kSrcEarthquakes), "6");
    EXPECT_EQ(settings.GetText(setting::kLastDownload), "");
}

TEST_F(EventsPage, ForceUpdateClearsTheLastDownloadInMemory)
{
    settings.SetText(setting::kLastDownload, "1766000000");
    test::MessageBoxWatcher boxes;
    page.ItemAs<QPushButton>(CSPEvents::kForceUpdate)->click();
    EXPECT_EQ(settings.GetText(setting::kLastDownload), "");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Force update");
    EXPECT_EQ(boxes.shown[0].text, "Data will be updated on next screensaver startup");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Information);
}

}  // namespace
}  // namespace velmora
