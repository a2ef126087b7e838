#pragma once

#include <QString>

#include <string>

namespace velmora::platform {

// Our texts are byte strings. On screen they are UTF-8; bytes that are not
// valid UTF-8 (a Latin-1 language file, say) are shown as Latin-1.
QString ToDisplayText(const std::string& bytes);
// What the user typed or a widget holds, back as UTF-8 bytes.
std::string FromDisplayText(const QString& text);

}  // namespace velmora::platform
