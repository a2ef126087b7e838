#pragma once

#include <string>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"
#include "resources/ProgramIcon.h"

namespace velmora {

class AppSettings;

// The About page: the product and its maker, where the earthquakes come
// from, who translated the current language file, and "Check for updates".
// It holds no settings: loading, storing and checking do nothing.
class CSPGeneral : public CPropertyPage, public COptionBinder {
public:
    enum Control {
        kUsgsLogoLink = 1161,
        kFeedPageLink = 1156,
        kTranslatorLink = 1099,
        kMakerLink = 1039,
        kProductLine = 1035,
        kMakerNotice = 1038,
        kSystemsLine = 1037,
        kCheckForUpdates = 1148,
        kProgramIcon = kProgramIconId,
    };

    // The settings give the version check its proxy; the program folder
    // (ending with '/') holds velmora.conf.
    CSPGeneral(const AppSettings& settings, std::string programFolder);

    void FillLists() override {}
    void Load() override {}
    void Store() override {}
    bool Validate(std::string&) override { return true; }

    // Asks the maker's versions file and tells the user; on a newer version
    // offers the download page.
    void CheckForUpdates();

protected:
    void OnInitPage() override;

private:
    const AppSettings& settings_;
    std::string programFolder_;
};

}  // namespace velmora
