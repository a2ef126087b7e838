#include "lang/LangTable.h"

#include "lang/LangEscaping.h"
#include "platform/FileSearch.h"
#include "platform/Locale.h"
#include "platform/Profile.h"
#include "settings/AppSettings.h"

namespace velmora {

namespace {

constexpr char kTextSection[] = "Language";
constexpr std::size_t kTextBuffer = 4096;  // at most 4,095 bytes of a text are read
constexpr char kInfoSection[] = "Info";
constexpr char kLocaleKey[] = "LocaleID";
constexpr std::size_t kLocaleBuffer = 8;

}  // namespace

LangTable::LangTable() = default;
LangTable::~LangTable() = default;

LangTable& LangTable::Instance()
{
    static LangTable table;
    return table;
}

std::string LangTable::Text(const std::string& key, const std::string& defaultText)
{
    return Lookup(key, &defaultText);
}

std::string LangTable::Text(const std::string& key)
{
    return Lookup(key, nullptr);
}

std::string LangTable::Lookup(const std::string& key, const std::string* defaultText)
{
    if (const auto cached = cache_.find(key); cached != cache_.end())
        return cached->second;
    const std::string stored = platform::ReadProfileString(kTextSection, key, "", kTextBuffer, file_);
    std::string text = UnescapeLangText(stored);
    if (stored.empty() && defaultText) {
        text = *defaultText;
        platform::WriteProfileString(kTextSection, key, EscapeLangText(text), file_);
    }
    cache_.emplace(key, text);
    return text;
}

void LangTable::SetFile(const std::string& path)
{
    if (path == file_)
        return;
    file_ = path;
    cache_.clear();
}

bool LangTable::ChooseLanguageByLocale(AppSettings& settings, const std::string& programFolder)
{
    const std::string locale = platform::UserLanguageId();
    if (locale.size() != 4)
        return false;
    bool found = false;
    for (const std::string& name : platform::FindFiles(programFolder, "*.lang")) {
        const std::string id =
            platform::ReadProfileString(kInfoSection, kLocaleKey, "", kLocaleBuffer, programFolder + name);
        if (id.size() < 2)
            continue;
        if (id == locale) {
            settings.SetText(setting::kLanguage, name);
            return true;
        }
        if (id.compare(id.size() - 2, 2, locale, 2, 2) == 0) {
            settings.SetText(setting::kLanguage, name);
            found = true;
        }
    }
    return found;
}

}  // namespace velmora
