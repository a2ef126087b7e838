#pragma once

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"

namespace velmora {

class AppSettings;

// The Settings page: delay, sound, splash, the text font and colours, the
// language file.
class CSPSettings : public CPropertyPage, public COptionBinder {
public:
    explicit CSPSettings(AppSettings& settings);

    void FillLists() override {}
    void Load() override {}
    void Store() override {}
    bool Validate(std::string&) override { return true; }

protected:
    void OnInitPage() override {}

private:
    [[maybe_unused]] AppSettings& settings_;
};

}  // namespace velmora
