/*
 * Fetches a text from the shared language table and converts it to a QString for display.
 */
#include "config/Translation.h"

#include "lang/LangTable.h"
#include "platform/DisplayText.h"

namespace velmora {

QString TranslatedText(const std::string& key, const std::string& english)
{
    return platform::ToDisplayText(LangTable::Instance().Text(key, english));
}

}  // namespace velmora
