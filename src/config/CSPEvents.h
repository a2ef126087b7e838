#pragma once

#include <optional>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"
#include "config/OptionListBox.h"

namespace velmora {

class AppSettings;
class CColourPicker;

// The Events page: which feed (the address of the user's own FDSN service
// among them), how often it is refreshed, the order of the events, the marker
// colours and their base size, and "Force update".
class CSPEvents : public CPropertyPage, public COptionBinder {
public:
    enum Control {
        kSourceList = 1127,
        kUpdateRateList = 1141,
        kForceUpdate = 1083,
        kBlinkingColour = 1142,
        kLastHourColour = 1129,
        kLastDayColour = 1130,
        kLastWeekColour = 1131,
        kOtherColour = 1138,
        kBaseSize = 1137,
        kOrderByList = 1164,
        kFdsnAddress = 1166,  // the address of the user's own FDSN service
    };

    explicit CSPEvents(AppSettings& settings);

    void FillLists() override;
    void Load() override;
    void Store() override;
    bool Validate(std::string& message) override;

protected:
    void OnInitPage() override;

private:
    CColourPicker* Picker(int id) const;
    int BaseSize() const;
    bool CustomSourceChosen() const;
    std::string FdsnAddress() const;
    void ForceUpdate();

    AppSettings& settings_;
    std::optional<OptionListBox> source_;
    std::optional<OptionListBox> updateRate_;
    std::optional<OptionListBox> orderBy_;
};

}  // namespace velmora
