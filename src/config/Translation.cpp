#include "config/Translation.h"

#include "config/DialogForm.h"
#include "platform/DisplayText.h"

namespace velmora {

std::string LangText(const std::string& key, const std::string& english)
{
    (void)key;
    return english;
}

QString TranslatedText(const std::string& key, const std::string& english)
{
    return platform::ToDisplayText(LangText(key, english));
}

bool TranslateItem(DialogForm& form, int id, const std::string& key)
{
    if (form.Item(id) == nullptr) {
        return false;
    }
    form.SetItemText(id, TranslatedText(key, platform::FromDisplayText(form.ItemText(id))));
    return true;
}

}  // namespace velmora
