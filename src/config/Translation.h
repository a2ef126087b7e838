#pragma once

#include <QString>

#include <string>

namespace velmora {

// The text for `key` from the program's language table, `english` when the
// language file has none, ready for the screen.
QString TranslatedText(const std::string& key, const std::string& english);

}  // namespace velmora
