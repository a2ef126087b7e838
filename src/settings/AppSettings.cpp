/*
 * Fills the store with the rows of the settings table and adds two readings of its own: choices
 * cut down to the part before the dash, and colours with a marker for the default. Loading and
 * saving go to the key path set beforehand.
 */
#include "settings/AppSettings.h"

namespace velmora {

namespace {

std::string ChoicePart(const std::string& text)
{
    // Without a '-' find gives npos, and substr then takes the whole text.
    std::string part = text.substr(0, text.find('-'));
    const auto last = part.find_last_not_of(" \t\r\n\v\f");
    // A part of blanks only is erased from 0, which leaves it empty.
    part.erase(last == std::string::npos ? 0 : last + 1);
    return part;
}

}  // namespace

AppSettings::AppSettings()
{
    // In a constructor the virtual call reaches this class's SetDefaults, not an override in a
    // derived class.
    SetDefaults();
}

void AppSettings::SetDefaults()
{
    for (const SettingRow& row : kSettingsTable)
        DefineValue(row.name, row.defaultText);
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
    // The marker is replaced by the number in the value's default text; any other number is
    // returned as stored.
    if (colour == kDefaultColourMarker)
        GetDefaultInt(name, colour);
    return colour;
}

}  // namespace velmora
