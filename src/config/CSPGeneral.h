#pragma once

#include <memory>
#include <string>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"
#include "resources/ProgramIcon.h"

namespace velmora {

class AppSettings;
class VersionCheckThread;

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
    ~CSPGeneral() override;

    void FillLists() override {}
    void Load() override {}
    void Store() override {}
    bool Validate(std::string&) override { return true; }

    // Asks the maker's versions file in the background, the button disabled
    // and busy meanwhile, and tells the user when the answer comes; on a
    // newer version offers the download page. Closing the dialog abandons it.
    void CheckForUpdates();
    bool IsCheckingForUpdates() const { return check_ != nullptr; }

protected:
    void OnInitPage() override;

private:
    void ShowVersionAnswer(bool newer);

    const AppSettings& settings_;
    std::string programFolder_;
    std::unique_ptr<VersionCheckThread> check_;
    bool refocus_ = false;
};

}  // namespace velmora
