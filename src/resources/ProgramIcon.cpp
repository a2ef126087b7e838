#include "resources/ProgramIcon.h"

namespace velmora {

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/art/velmora-icon.png"));
}

}  // namespace velmora
