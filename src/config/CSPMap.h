#pragma once

#include <optional>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"
#include "config/OptionListBox.h"

namespace velmora {

class AppSettings;

// The Map page: one of the predefined maps, or a custom longitude and
// latitude box.
class CSPMap : public CPropertyPage, public COptionBinder {
public:
    enum Control {
        kMapList = 1110,
        kUseCustomMap = 1115,
        kMinLongitude = 1116,
        kMaxLongitude = 1121,
        kMinLatitude = 1122,
        kMaxLatitude = 1123,
        kShowNight = 1124,
        kShowPlates = 1125,
    };

    explicit CSPMap(AppSettings& settings);

    void FillLists() override;
    void Load() override;
    void Store() override;
    bool Validate(std::string& message) override;

protected:
    void OnInitPage() override;

private:
    bool UsesCustomMap() const;
    // The custom box's fields are editable only while it is ticked, the map list only while not.
    void ApplyEnableRule();

    AppSettings& settings_;
    std::optional<OptionListBox> maps_;
};

}  // namespace velmora
