#pragma once

#include <QString>

#include <string>

class QWidget;

namespace velmora {

class DialogForm;

// Window and control texts through the program's LangTable. The English text
// (the default) is the given one, or the widget's current text when none is
// given, as the dialog templates set it.

// A window's caption. Always true.
bool TranslateWindow(QWidget& window, const std::string& key);
bool TranslateWindow(QWidget& window, const std::string& key, const std::string& defaultText);

// The text of the form's control with this id; false, and nothing changes,
// when the form has no such control.
bool TranslateItem(DialogForm& form, int controlId, const std::string& key);
bool TranslateItem(DialogForm& form, int controlId, const std::string& key, const std::string& defaultText);

// The text for `key` from the program's language table, `english` when the
// language file has none, ready for the screen.
QString TranslatedText(const std::string& key, const std::string& english);

}  // namespace velmora
