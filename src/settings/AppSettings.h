#pragma once

#include <cstdint>
#include <string>

#include "settings/RegistryStore.h"

namespace velmora {

// The registry value names of the settings catalogue, spelled as stored
// (the four custom map bounds included).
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
}  // namespace setting

// The program's settings catalogue: 35 values with fixed names and defaults,
// stored as REG_SZ texts under one key of HKEY_CURRENT_USER. Changes stay in
// memory until SaveSettings, which writes all of them.
class AppSettings : public RegistryStore {
public:
    // The key the program uses, relative to HKEY_CURRENT_USER.
    static constexpr char kKeyPath[] = "Software\\Orrindale\\Velmora\\";
    // What the colour picker stores for "Automatic" (FF000000 as a signed number).
    static constexpr std::int32_t kDefaultColourMarker = -16777216;
    static constexpr int kValueCount = 35;

    // Every value holds its default; the key path is empty until set.
    AppSettings();

    void SetKeyPath(const std::string& keyPath) { keyPath_ = keyPath; }
    const std::string& KeyPath() const { return keyPath_; }

    // False when the key does not exist (or cannot be opened); the values then
    // keep their texts.
    bool LoadSettings();
    bool SaveSettings() const;

    // The text before its first '-', trailing blanks removed: "2 - Every hour"
    // reads as "2", "-1" as "". Undefined names give "".
    std::string GetChoice(const std::string& name) const;
    // Stores the text cut the same way.
    bool SetChoice(const std::string& name, const std::string& text);
    // GetInt, except that the default-colour marker reads as the value's default.
    std::int32_t GetColour(const std::string& name) const;

protected:
    void SetDefaults() override;

private:
    std::string keyPath_;
};

}  // namespace velmora
