#include "config/CSPGeneral.h"

#include "resources/DialogTemplate.h"

namespace velmora {

CSPGeneral::CSPGeneral() : CPropertyPage(kGeneralPageTemplate, "cspgeneral.title") {}

}  // namespace velmora
