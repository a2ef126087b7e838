/*
 * Looks up texts in the language table and puts them on windows and form controls. The overloads
 * without a default take the widget's current text as the default and hand over to the fuller
 * ones.
 */
#include "config/Translate.h"

#include <QWidget>

#include "config/DialogForm.h"
#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"

namespace velmora {

using platform::FromDisplayText;
using platform::ToDisplayText;

bool TranslateWindow(QWidget& window, const std::string& key)
{
    // The current title serves as the fallback, so after an earlier translation that translated
    // title, not the English one, is what remains for a missing key.
    return TranslateWindow(window, key, FromDisplayText(window.windowTitle()));
}

bool TranslateWindow(QWidget& window, const std::string& key, const std::string& defaultText)
{
    window.setWindowTitle(ToDisplayText(LangTable::Instance().Text(key, defaultText)));
    return true;
}

bool TranslateItem(DialogForm& form, int controlId, const std::string& key)
{
    if (!form.Item(controlId))
        return false;
    return TranslateItem(form, controlId, key, FromDisplayText(form.ItemText(controlId)));
}

bool TranslateItem(DialogForm& form, int controlId, const std::string& key, const std::string& defaultText)
{
    if (!form.Item(controlId))
        return false;
    // Also true for a control that has no text to set.
    return form.SetItemText(controlId, ToDisplayText(LangTable::Instance().Text(key, defaultText)));
}

QString TranslatedText(const std::string& key, const std::string& english)
{
    return ToDisplayText(LangTable::Instance().Text(key, english));
}

}  // namespace velmora
