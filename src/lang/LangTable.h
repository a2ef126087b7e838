#pragma once

#include <map>
#include <string>

namespace velmora {

class AppSettings;

// Every text the program shows, looked up by a dotted key ("cspevents.st.updaterate")
// in section [Language] of the current language file (an INI file, texts
// escaped as in LangEscaping.h), with the built-in English text as default.
// A key the file lacks, or holds empty, is answered with the default, which is
// written at once, never into the shipped file: the additions go to a file of
// the same name in the user's cache folder (platform/FileLocations.h), read for
// the keys the shipped file lacks, so running the program completes a language
// file and makes up a missing english.lang. Each key is read at most once per
// file.
class LangTable {
public:
    LangTable();

    // The program's one table.
    static LangTable& Instance();

    // The text for the key; the default when the file gives none (and then
    // the default is written to the file; a failed write is ignored).
    std::string Text(const std::string& key, const std::string& defaultText);
    // The text for the key, empty when the file gives none; nothing is written.
    std::string Text(const std::string& key);

    // Uses the file at this path from now on; another path than the current
    // one empties the cache, the same path changes nothing.
    void SetFile(const std::string& path);
    // As SetFile, with the additions written to additionsPath (empty: nowhere).
    void SetFiles(const std::string& path, const std::string& additionsPath);
    const std::string& File() const { return file_; }

    // Picks the "*.lang" file of programFolder (ending with '/') whose
    // [Info] LocaleID suits the user's languages (platform::UserLanguages, the
    // first that any file suits) and stores its name in the setting
    // "Language": an exact match ends the search; otherwise the last file
    // found in the same language and script (another country's: de_CH takes
    // de_DE, zh_SG zh_CN, zh_HK zh_TW) wins. False when none suits; the
    // setting is unchanged.
    static bool ChooseLanguageByLocale(AppSettings& settings, const std::string& programFolder);

    // The [Info] LocaleID of a language file ("0407"): the language it is
    // written in. Empty when the file names none.
    static std::string FileLocaleId(const std::string& path);
    // The locale that LocaleID names ("de_DE", "zh_Hant_TW"); empty when none.
    static std::string FileLocaleName(const std::string& path);
    // The [Info] Name of a language file, the language's name for itself
    // ("Deutsch", "日本語"), for lists of languages. Empty when the file names none.
    static std::string FileLanguageName(const std::string& path);

private:
    std::string Lookup(const std::string& key, const std::string* defaultText);

    std::string file_;
    std::string additions_;
    std::map<std::string, std::string> cache_;
};

}  // namespace velmora
