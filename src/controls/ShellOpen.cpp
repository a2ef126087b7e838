#include "controls/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmora {

void ShellOpen(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target);
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace velmora
