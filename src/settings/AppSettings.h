#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "settings/RegistryStore.h"
#include "settings/SettingsTable.h"

namespace velmora {

// The program's settings catalogue: the values of kSettingsTable with their
// defaults, stored as REG_SZ texts under one key of HKEY_CURRENT_USER. Changes stay in
// memory until SaveSettings, which writes all of them.
class AppSettings : public RegistryStore {
public:
    // The key the program uses, relative to HKEY_CURRENT_USER.
    static constexpr char kKeyPath[] = "Software\\Orrindale\\Velmora\\";
    // What the colour picker stores for "Automatic" (FF000000 as a signed number).
    static constexpr std::int32_t kDefaultColourMarker = -16777216;
    static constexpr int kValueCount = static_cast<int>(std::size(kSettingsTable));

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
