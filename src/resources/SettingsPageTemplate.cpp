#include "resources/DialogTemplate.h"

namespace velmora {

// The Settings page; its controls come with the page itself.
const DialogTemplate kSettingsPageTemplate{140, "Settings", 380, 141, {}};

}  // namespace velmora
