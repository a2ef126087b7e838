#include "settings/AppSettings.h"

namespace velmora {

namespace {

std::string ChoicePart(const std::string& text)
{
    std::string part = text.substr(0, text.find('-'));
    const auto last = part.find_last_not_of(" \t\r\n\v\f");
    part.erase(last == std::string::npos ? 0 : last + 1);
    return part;
}

}  // namespace

AppSettings::AppSettings()
{
    SetDefaults();
}

void AppSettings::SetDefaults()
{
    using namespace setting;
    DefineValue(kMapName, "0");
    DefineValue(kEnableSound, "1");
    DefineValue(kShowDelay, "5");
    DefineValue(kBKColor, "0");
    DefineValue(kLanguage, "english.lang");
    DefineValue(kPulseFactor, "1");
    DefineValue(kTremorsSound, "1");
    DefineValue(kShowSplash, "1");
    DefineValue(kFlashColor, "255");
    DefineValue(kLastDownload, "0");
    DefineValue(kUpdateRate, "2");
    DefineValue(kSrcEarthquakes, "2");
    DefineValue(kFontName, "Arial");
    DefineValue(kFontSize, "20");
    DefineValue(kFontBorderColor, "0");
    DefineValue(kFontFillColor, "16777215");
    DefineValue(kVLVersion, "");
    DefineValue(kUseCustomMap, "0");
    DefineValue(kCustomMapMinLatitude, "");
    DefineValue(kCustomMapMaxLatitude, "");
    DefineValue(kCustomMapMinLongitude, "");
    DefineValue(kCustomMapMaxLongitude, "");
    DefineValue(kLastHourColor, "255");
    DefineValue(kLastDayColor, "55295");
    DefineValue(kLastWeekColor, "12614523");
    DefineValue(kOtherColor, "16777215");
    DefineValue(kEventBaseSize, "3");
    DefineValue(kOnlineStatusDetection, "1");
    DefineValue(kUseProxy, "0");
    DefineValue(kProxyHost, "");
    DefineValue(kProxyPort, "");
    DefineValue(kLastDownloadUrl, "-1");
    DefineValue(kIgnoreKeyboard, "0");
    DefineValue(kBlinkingColor, "16711935");
    DefineValue(kOrderBy, "1");
}

bool AppSettings::LoadSettings()
{
    return LoadFromRegistry(keyPath_);
}

bool AppSettings::SaveSettings() const
{
    return SaveToRegistry(keyPath_);
}

std::string AppSettings::GetChoice(const std::string& name) const
{
    return ChoicePart(GetText(name));
}

bool AppSettings::SetChoice(const std::string& name, const std::string& text)
{
    return SetText(name, ChoicePart(text));
}

std::int32_t AppSettings::GetColour(const std::string& name) const
{
    std::int32_t colour = GetInt(name);
    if (colour == kDefaultColourMarker)
        GetDefaultInt(name, colour);
    return colour;
}

}  // namespace velmora
