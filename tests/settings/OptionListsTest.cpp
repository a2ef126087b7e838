/*
 * Checks the fixed lists behind the choice settings: their size, the setting they belong to, the
 * text and language key of their entries, and the entry that a stored setting selects. Indexes run
 * from 0, and one outside the list gives an empty text.
 */
#include <gtest/gtest.h>

#include "settings/OptionLists.h"

using namespace velmora;

TEST(OptionLists, EntriesKeysAndSettings)
{
    struct Case {
        OptionList list;
        int count;
        const char* setting;
        const char* last;
        const char* key0;
    };
    // A key joins a prefix, the setting's name in small letters and the index, as in
    // cspevents.option.orderby-0.
    const Case cases[] = {
        {OptionList::Map, 10, "MapName", "California", "cspmap.option.mapname-0"},
        {OptionList::UpdateRate, 4, "UpdateRate", "Every 15 minutes", "cspevents.option.updaterate-0"},
        {OptionList::FeedSource, 7, "SrcEarthquakes", "Custom FDSN service\xE2\x80\xA6",
         "cspevents.option.srcearthquakes-0"},
        {OptionList::OnlineStatus, 4, "OnlineStatusDetection", "Offline mode",
         "cspconnection.option.onlinestatusdetection-0"},
        {OptionList::Proxy, 3, "UseProxy", "Use manual settings", "cspconnection.option.useproxy-0"},
        {OptionList::Order, 4, "OrderBy", "Longitude", "cspevents.option.orderby-0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptionCount(c.list), c.count);
        EXPECT_STREQ(OptionSetting(c.list), c.setting);
        EXPECT_EQ(OptionText(c.list, c.count - 1), c.last);
        EXPECT_EQ(OptionKey(c.list, 0), c.key0);
        // The count itself is the first index past the end: for Order, 3 is Longitude and 4 gives
        // nothing.
        EXPECT_EQ(OptionText(c.list, c.count), "");
        EXPECT_EQ(OptionText(c.list, -1), "");
        EXPECT_EQ(OptionKey(c.list, c.count), "");
    }
    EXPECT_EQ(OptionText(OptionList::Map, 7), "Australia and New Zealand");
    EXPECT_EQ(OptionText(OptionList::FeedSource, 2), "M>5, past 7 days");  // the USGS feeds keep their places
    EXPECT_EQ(OptionText(OptionList::OnlineStatus, 1), "Online when a IP address is present");
}

TEST(OptionLists, CurrentEntryFollowsTheChoiceText)
{
    AppSettings settings;
    // The stored text is cut to its choice and read as a number: "2 - north" gives 2, Latitude.
    // Texts without a number, such as "x", count as 0 and select the first entry, whereas a number
    // past the end selects none.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "Longitude"}, {"2 - north", "Latitude"}, {"", "Magnitudo"},  {"-1", "Magnitudo"},
        {"4", ""},          {"99999999999", ""},       {"x", "Magnitudo"},
    };
    for (const auto& [stored, text] : cases) {
        settings.SetText("OrderBy", stored);
        EXPECT_EQ(CurrentOptionText(OptionList::Order, settings), text) << stored;
    }
    // UpdateRate was not touched here, so this is the entry its default selects.
    EXPECT_EQ(CurrentOptionText(OptionList::UpdateRate, settings), "Every hour");
}
