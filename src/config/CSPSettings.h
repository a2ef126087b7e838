#pragma once

#include <string>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"

class QComboBox;

namespace velmora {

class AppSettings;
class CFontFaceCombo;

// The Settings page: delay between events, sound, splash screen, the face,
// size and colour of the event text, the background colour, and the
// language file.
class CSPSettings : public CPropertyPage, public COptionBinder {
public:
    enum Control {
        kLanguageList = 1160,
        kMuteBox = 1113,
        kDelayList = 1041,
        kSizeList = 1108,
        kFontColour = 1066,
        kBackgroundColour = 1065,
        kSplashBox = 1081,
        kFaceList = 1107,
    };

    // Language files are looked for in programFolder (ending with '/').
    CSPSettings(AppSettings& settings, std::string programFolder);

    void FillLists() override;
    void Load() override;
    void Store() override;
    bool Validate(std::string& message) override;

    CFontFaceCombo* FaceList() const;

protected:
    void OnInitPage() override;

private:
    void FillLanguageList();

    AppSettings& settings_;
    std::string programFolder_;
};

}  // namespace velmora
