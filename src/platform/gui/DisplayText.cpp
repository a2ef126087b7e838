/*
 * Converts between byte strings and QString, decoding each text as a whole: one invalid byte turns
 * all of it to Latin-1.
 */
#include "platform/gui/DisplayText.h"

#include <QByteArrayView>

namespace velmora::platform {

QString ToDisplayText(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return view.isValidUtf8() ? QString::fromUtf8(view) : QString::fromLatin1(view);
}

std::string FromDisplayText(const QString& text)
{
    return text.toStdString();
}

}  // namespace velmora::platform
