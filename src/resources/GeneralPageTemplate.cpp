#include "resources/DialogTemplate.h"

namespace velmora {

// The About page; its controls come with the page itself.
const DialogTemplate kGeneralPageTemplate{135, "About", 380, 141, {}};

}  // namespace velmora
