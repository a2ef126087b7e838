#pragma once

#include <QString>

#include <string>

namespace velmora {

class DialogForm;

// The text for `key` in the current language file, `english` when it has none.
std::string LangText(const std::string& key, const std::string& english);
// The same, ready for the screen.
QString TranslatedText(const std::string& key, const std::string& english);

// Gives control `id` of the form the text for `key`, its current (English)
// text being the default. False when the form has no such control.
bool TranslateItem(DialogForm& form, int id, const std::string& key);

}  // namespace velmora
