/*
 * Holds the entries of the choice lists and links each list to its setting and its language keys.
 * An entry is known by its position alone: the same index picks the English text, ends the
 * language key and is what the setting stores. Info maps a list to its key prefix and texts, and
 * the other functions build on it. To read the current choice, the settings table gives the
 * setting's name, and the number at the start of its text is the index.
 */
#include "settings/OptionLists.h"

#include <array>
#include <span>

#include "settings/NumberText.h"

namespace velmora {

namespace {

// The order of this and the following arrays is fixed by stored settings and language keys; an
// entry put in the middle would change the meaning of those after it.
constexpr std::array kMapTexts = {
    "World",  "North America", "Central America",           "South America", "Europe",
    "Africa", "South Asia",    "Australia and New Zealand", "Japan",         "California",
};
constexpr std::array kUpdateRateTexts = {"Daily", "On screensaver startup", "Every hour", "Every 15 minutes"};
constexpr std::array kFeedSourceTexts = {
    "M>2.5, past day",
    "M>2.5, past 7 days",
    "M>5, past 7 days",
    "EMSC: M>4, past 7 days",
    "GEOFON: M>4, past 7 days",
    "GeoNet NZ: M>2.5, past 7 days",
    "Custom FDSN service\xE2\x80\xA6",
};
// Keeps the custom service the last entry: seven texts, with 6 as its index.
static_assert(kFeedSourceTexts.size() == kCustomFdsnSource + 1);
constexpr std::array kOnlineStatusTexts = {
    "Always online",
    "Online when a IP address is present",
    "Online when a PUBLIC IP address is present",
    "Offline mode",
};
constexpr std::array kProxyTexts = {"No", "Use Windows settings", "Use manual settings"};
constexpr std::array kOrderTexts = {"Magnitudo", "Time", "Latitude", "Longitude"};

struct ListInfo {
    const char* keyPrefix;  // the key pattern before its "%d"
    // A view of one of the constant arrays above, which live as long as the program, so a ListInfo
    // can be returned by value.
    std::span<const char* const> texts;
};

ListInfo Info(OptionList list)
{
    switch (list) {
    case OptionList::Map:
        return {"cspmap.option.mapname-", kMapTexts};
    case OptionList::UpdateRate:
        return {"cspevents.option.updaterate-", kUpdateRateTexts};
    case OptionList::FeedSource:
        return {"cspevents.option.srcearthquakes-", kFeedSourceTexts};
    case OptionList::OnlineStatus:
        return {"cspconnection.option.onlinestatusdetection-", kOnlineStatusTexts};
    case OptionList::Proxy:
        return {"cspconnection.option.useproxy-", kProxyTexts};
    // Leaves the switch for the return below it, so the function gives a list for any value of the
    // enum.
    case OptionList::Order:
        break;
    }
    return {"cspevents.option.orderby-", kOrderTexts};
}

bool InList(OptionList list, int index)
{
    // Guards the array access in OptionText, since an index read from the settings may be too
    // large.
    return index >= 0 && index < OptionCount(list);
}

}  // namespace

int OptionCount(OptionList list)
{
    return static_cast<int>(Info(list).texts.size());
}

const char* OptionSetting(OptionList list)
{
    // The first Choice row that names this list wins, so a list should belong to one setting only.
    for (const SettingRow& row : kSettingsTable) {
        if (row.kind == SettingKind::Choice && row.options == list)
            return row.name;
    }
    return "";
}

std::string OptionKey(OptionList list, int index)
{
    if (!InList(list, index))
        return {};
    return Info(list).keyPrefix + std::to_string(index);
}

std::string OptionText(OptionList list, int index)
{
    if (!InList(list, index))
        return {};
    return Info(list).texts[static_cast<std::size_t>(index)];
}

int CurrentOptionIndex(OptionList list, const AppSettings& settings)
{
    // "2 - Every hour" is cut to "2" and gives 2. A text without a leading number gives 0, the
    // first entry, and so does "-1", which GetChoice cuts to nothing.
    return LeadingInt(settings.GetChoice(OptionSetting(list)));
}

std::string CurrentOptionText(OptionList list, const AppSettings& settings)
{
    return OptionText(list, CurrentOptionIndex(list, settings));
}

}  // namespace velmora
