#pragma once

#include <string_view>

namespace velmora {

// Every setting of the program in one table: its registry value name, its
// default text, the kind of value it holds and, where the dialog checks one,
// its range. A new setting is one name and one row here plus its control.

// The six choice settings: each stores an index into a fixed list. The order
// of every list is stored data; an entry never changes its index.
enum class OptionList {
    Map,           // "MapName", 10 entries
    UpdateRate,    // "UpdateRate", 4
    FeedSource,    // "SrcEarthquakes", 7
    OnlineStatus,  // "OnlineStatusDetection", 4
    Proxy,         // "UseProxy", 3
    Order,         // "OrderBy", 4
};

enum class SettingKind {
    Text,
    Integer,  // the leading-integer rule
    Decimal,  // the leading-decimal rule
    Boolean,  // 1 or 0
    Choice,   // an index into its option list
    Colour,   // 0x00BBGGRR as signed decimal; FF000000 reads as the default
};

// Inclusive bounds that the dialog holds a value to; none when both are 0.
struct SettingRange {
    double low = 0;
    double high = 0;
};

struct SettingRow {
    const char* name;
    const char* defaultText;
    SettingKind kind;
    OptionList options = OptionList::Map;  // Choice rows only
    SettingRange range;
};

// The registry value names, spelled as stored (the four custom map bounds
// included).
namespace setting {
inline constexpr char kMapName[] = "MapName";
inline constexpr char kEnableSound[] = "EnableSound";
inline constexpr char kShowDelay[] = "ShowDelay";
inline constexpr char kBKColor[] = "BKColor";
inline constexpr char kLanguage[] = "Language";
inline constexpr char kPulseFactor[] = "PulseFactor";
inline constexpr char kTremorsSound[] = "TremorsSound";
inline constexpr char kShowSplash[] = "ShowSplash";
inline constexpr char kFlashColor[] = "FlashColor";
inline constexpr char kLastDownload[] = "LastDownload";
inline constexpr char kUpdateRate[] = "UpdateRate";
inline constexpr char kSrcEarthquakes[] = "SrcEarthquakes";
inline constexpr char kFontName[] = "FontName";
inline constexpr char kFontSize[] = "FontSize";
inline constexpr char kFontBorderColor[] = "FontBorderColor";
inline constexpr char kFontFillColor[] = "FontFillColor";
inline constexpr char kVLVersion[] = "VLVersion";
inline constexpr char kUseCustomMap[] = "UseCustomMap";
inline constexpr char kCustomMapMinLatitude[] = "CustmoMapMinLatitude";
inline constexpr char kCustomMapMaxLatitude[] = "CustmoMapMaxLatitude";
inline constexpr char kCustomMapMinLongitude[] = "CustmoMapMinLongitude";
inline constexpr char kCustomMapMaxLongitude[] = "CustmoMapMaxLongitude";
inline constexpr char kLastHourColor[] = "LastHourColor";
inline constexpr char kLastDayColor[] = "LastDayColor";
inline constexpr char kLastWeekColor[] = "LastWeekColor";
inline constexpr char kOtherColor[] = "OtherColor";
inline constexpr char kEventBaseSize[] = "EventBaseSize";
inline constexpr char kOnlineStatusDetection[] = "OnlineStatusDetection";
inline constexpr char kUseProxy[] = "UseProxy";
inline constexpr char kProxyHost[] = "ProxyHost";
inline constexpr char kProxyPort[] = "ProxyPort";
inline constexpr char kLastDownloadUrl[] = "LastDownloadUrl";
inline constexpr char kIgnoreKeyboard[] = "IgnoreKeyboard";
inline constexpr char kBlinkingColor[] = "BlinkingColor";
inline constexpr char kOrderBy[] = "OrderBy";
inline constexpr char kShowNight[] = "ShowNight";
inline constexpr char kShowPlates[] = "ShowPlates";
inline constexpr char kFdsnServiceUrl[] = "FdsnServiceUrl";
}  // namespace setting

namespace settingrow {
constexpr SettingRow Text(const char* name, const char* text)
{
    return {name, text, SettingKind::Text, OptionList::Map, {}};
}
constexpr SettingRow Integer(const char* name, const char* text)
{
    return {name, text, SettingKind::Integer, OptionList::Map, {}};
}
constexpr SettingRow Integer(const char* name, const char* text, double low, double high)
{
    return {name, text, SettingKind::Integer, OptionList::Map, {low, high}};
}
constexpr SettingRow Decimal(const char* name, const char* text, double low, double high)
{
    return {name, text, SettingKind::Decimal, OptionList::Map, {low, high}};
}
constexpr SettingRow Boolean(const char* name, const char* text)
{
    return {name, text, SettingKind::Boolean, OptionList::Map, {}};
}
constexpr SettingRow Choice(const char* name, const char* text, OptionList options)
{
    return {name, text, SettingKind::Choice, options, {}};
}
constexpr SettingRow Colour(const char* name, const char* text)
{
    return {name, text, SettingKind::Colour, OptionList::Map, {}};
}
}  // namespace settingrow

// In the order the values are defined and written.
inline constexpr SettingRow kSettingsTable[] = {
    settingrow::Choice(setting::kMapName, "0", OptionList::Map),
    settingrow::Boolean(setting::kEnableSound, "1"),
    settingrow::Integer(setting::kShowDelay, "5"),
    settingrow::Colour(setting::kBKColor, "0"),
    settingrow::Text(setting::kLanguage, "english.lang"),
    settingrow::Integer(setting::kPulseFactor, "1"),
    settingrow::Boolean(setting::kTremorsSound, "1"),
    settingrow::Boolean(setting::kShowSplash, "1"),
    settingrow::Colour(setting::kFlashColor, "255"),
    settingrow::Text(setting::kLastDownload, "0"),  // seconds since 1970, 64 bits
    settingrow::Choice(setting::kUpdateRate, "2", OptionList::UpdateRate),
    settingrow::Choice(setting::kSrcEarthquakes, "2", OptionList::FeedSource),
    settingrow::Text(setting::kFontName, "Arial"),
    settingrow::Integer(setting::kFontSize, "20"),
    settingrow::Colour(setting::kFontBorderColor, "0"),
    settingrow::Colour(setting::kFontFillColor, "16777215"),
    settingrow::Text(setting::kVLVersion, ""),
    settingrow::Boolean(setting::kUseCustomMap, "0"),
    settingrow::Decimal(setting::kCustomMapMinLatitude, "", -90, 90),
    settingrow::Decimal(setting::kCustomMapMaxLatitude, "", -90, 90),
    settingrow::Decimal(setting::kCustomMapMinLongitude, "", -180, 180),
    settingrow::Decimal(setting::kCustomMapMaxLongitude, "", -180, 180),
    settingrow::Colour(setting::kLastHourColor, "255"),
    settingrow::Colour(setting::kLastDayColor, "55295"),
    settingrow::Colour(setting::kLastWeekColor, "12614523"),
    settingrow::Colour(setting::kOtherColor, "16777215"),
    settingrow::Integer(setting::kEventBaseSize, "3", 1, 10),
    settingrow::Choice(setting::kOnlineStatusDetection, "1", OptionList::OnlineStatus),
    settingrow::Choice(setting::kUseProxy, "0", OptionList::Proxy),
    settingrow::Text(setting::kProxyHost, ""),
    settingrow::Integer(setting::kProxyPort, "", 1, 65535),
    settingrow::Text(setting::kLastDownloadUrl, "-1"),  // the "SrcEarthquakes" of the last download
    settingrow::Boolean(setting::kIgnoreKeyboard, "0"),
    settingrow::Colour(setting::kBlinkingColor, "16711935"),
    settingrow::Choice(setting::kOrderBy, "1", OptionList::Order),
    settingrow::Boolean(setting::kShowNight, "0"),   // shade the map where the sun is down
    settingrow::Boolean(setting::kShowPlates, "0"),  // draw the plates' boundaries
    settingrow::Text(setting::kFdsnServiceUrl, ""),  // the address of the user's own FDSN event service
};

// The row of a value name; null for a name that is no setting.
constexpr const SettingRow* FindSetting(std::string_view name)
{
    for (const SettingRow& row : kSettingsTable) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

// The range the dialog holds a setting to.
constexpr SettingRange RangeOf(std::string_view name)
{
    const SettingRow* row = FindSetting(name);
    return row ? row->range : SettingRange{};
}

}  // namespace velmora
