#include "config/CSPSettings.h"

#include "resources/DialogTemplate.h"

namespace velmora {

CSPSettings::CSPSettings(AppSettings& settings)
    : CPropertyPage(kSettingsPageTemplate, "cspsettings.title"), settings_(settings)
{
}

}  // namespace velmora
