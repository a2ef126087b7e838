/*
 * Registers an object as the process-wide handler for each scheme and removes those handlers on
 * destruction.
 */
#include "support/gui/OpenedUrls.h"

#include <QDesktopServices>

namespace velmora::test {

OpenedUrls::OpenedUrls(QStringList schemes) : schemes_(std::move(schemes))
{
    for (const QString& scheme : schemes_) {
        // Qt calls the slot by this name, so renaming Record means changing the string.
        QDesktopServices::setUrlHandler(scheme, this, "Record");
    }
}

OpenedUrls::~OpenedUrls()
{
    for (const QString& scheme : schemes_) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void OpenedUrls::Record(const QUrl& url)
{
    urls.append(url);
}

}  // namespace velmora::test
