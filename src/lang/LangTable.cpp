/*
 * Answers text lookups from a cache, then from the language file, then from a second file of
 * additions, and last from the caller's default, which it also stores in the additions. The cache
 * belongs to the current pair of files and is emptied when either path changes. Static helpers
 * read the [Info] section of language files and use it to pick one for the user.
 */
#include "lang/LangTable.h"

#include <algorithm>
#include <vector>

#include "lang/LangEscaping.h"
#include "platform/AsciiText.h"
#include "platform/FileLocations.h"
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
constexpr char kNameKey[] = "Name";
constexpr std::size_t kNameBuffer = 128;

}  // namespace

LangTable::LangTable() = default;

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

// Both Text overloads end here; a null defaultText means that nothing may be written.
std::string LangTable::Lookup(const std::string& key, const std::string* defaultText)
{
    if (const auto cached = cache_.find(key); cached != cache_.end())
        return cached->second;
    std::string stored = platform::ReadProfileString(kTextSection, key, "", kTextBuffer, file_);
    // The shipped file's texts come first, so that a translation it gains in
    // an update is not hidden by a default added for it earlier.
    if (stored.empty() && !additions_.empty() && additions_ != file_)
        stored = platform::ReadProfileString(kTextSection, key, "", kTextBuffer, additions_);
    std::string text = UnescapeLangText(stored);
    // Texts are C strings: a zero byte (%00) ends one.
    text.resize(std::min(text.find('\0'), text.size()));
    // Tests the stored form, not the unescaped one: a text stored as "%00" counts as given, comes
    // out empty and is not replaced by the default.
    if (stored.empty() && defaultText) {
        text = *defaultText;
        // Escaped for the file, as a later lookup unescapes what it reads; the cache keeps the
        // plain text.
        platform::WriteProfileString(kTextSection, key, EscapeLangText(text), additions_);
    }
    cache_.emplace(key, text);
    return text;
}

void LangTable::SetFile(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash stays with the folder: "/a/lang/german.lang" splits into "/a/lang/" and
    // "german.lang".
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A path without a file name, empty or ending in '/', gets no additions file.
    SetFiles(path, name.empty() ? std::string() : platform::FileLocations::For(folder).WritePath(name));
}

void LangTable::SetFiles(const std::string& path, const std::string& additionsPath)
{
    if (path == file_ && additionsPath == additions_)
        return;
    file_ = path;
    additions_ = additionsPath;
    cache_.clear();
}

bool LangTable::ChooseLanguageByLocale(AppSettings& settings, const std::string& programFolder)
{
    const std::vector<std::string> files = platform::FindFiles(programFolder, "*.lang");
    // The order of the user's languages outranks the quality of the match: a file that merely
    // shares the first language wins over an exact match for the second.
    for (const std::string& wanted : platform::UserLanguages()) {
        const std::string id = platform::LanguageIdOf(wanted);
        const std::string script = platform::LanguageAndScript(wanted);
        std::string sameLanguage;
        for (const std::string& name : files) {
            const std::string fileId = FileLocaleId(programFolder + name);
            if (!id.empty() && platform::EqualNoCase(fileId, id)) {
                settings.SetText(setting::kLanguage, name);
                return true;
            }
            // Weighed only after the exact test fails, and the loop goes on, since a later file
            // may still match exactly.
            if (!script.empty() && fileId.size() == 4 &&
                platform::LanguageAndScript(platform::LocaleNameForLanguageId(fileId)) == script)
                sameLanguage = name;
        }
        if (!sameLanguage.empty()) {
            settings.SetText(setting::kLanguage, sameLanguage);
            return true;
        }
    }
    return false;
}

std::string LangTable::FileLocaleId(const std::string& path)
{
    return platform::ReadProfileString(kInfoSection, kLocaleKey, "", kLocaleBuffer, path);
}

std::string LangTable::FileLocaleName(const std::string& path)
{
    return platform::LocaleNameForLanguageId(FileLocaleId(path));
}

std::string LangTable::FileLanguageName(const std::string& path)
{
    // Names are stored escaped like the texts, as they may hold bytes outside ASCII.
    return UnescapeLangText(platform::ReadProfileString(kInfoSection, kNameKey, "", kNameBuffer, path));
}

}  // namespace velmora
