#include "resources/ProgramIcon.h"

namespace velmora {

QIcon ProgramIcon()
{
    // The drawing at 128 pixels serves screens of device pixel ratio 2.
    QIcon icon(QStringLiteral(":/art/velmora-icon.png"));
    icon.addFile(QStringLiteral(":/art/velmora-icon@2x.png"));
    return icon;
}

}  // namespace velmora
