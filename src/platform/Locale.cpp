/*
 * Translates between POSIX locale names and Windows language identifiers, leaving the language
 * data to ICU. The user's locale comes from the environment, loses its code set and falls back to
 * en_US; the identifier and the language list both start from that result. The environment is read
 * anew at each call, and a name ICU cannot place gives an empty string.
 */
#include "platform/Locale.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/AsciiText.h"

namespace velmora::platform {

namespace {

std::string PosixLocaleName()
{
    // A variable that is set but empty is passed over like an unset one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return {};
}

// A language alone ("de") has a neutral identifier (0007) that no user locale
// reports: it stands for the language as spoken in its likely country (de_DE).
std::string WithCountry(const std::string& name)
{
    char part[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    if (uloc_getCountry(name.c_str(), part, sizeof part, &status) > 0 || U_FAILURE(status))
        return name;
    char likely[ULOC_FULLNAME_CAPACITY];
    // ICU calls do nothing once status holds a failure, so one check after the chain covers them
    // all.
    uloc_addLikelySubtags(name.c_str(), likely, sizeof likely, &status);
    char language[ULOC_LANG_CAPACITY];
    uloc_getLanguage(likely, language, sizeof language, &status);
    const int32_t country = uloc_getCountry(likely, part, sizeof part, &status);
    if (U_FAILURE(status) || country <= 0)
        return name;
    // The likely script is dropped: "de" becomes "de_Latn_DE" and then "de_DE".
    return std::string(language) + "_" + part;
}

// Without the code set and modifier: de_CH.UTF-8@euro -> de_CH.
std::string WithoutCodeSet(const std::string& name)
{
    return name.substr(0, name.find_first_of(".@"));
}

bool IsPlainCLocale(const std::string& name)
{
    return name.empty() || name == "C" || name == "POSIX";
}

// The user's locale, en_US for the plain C one.
std::string UserLocaleName()
{
    const std::string name = WithoutCodeSet(PosixLocaleName());
    return IsPlainCLocale(name) ? "en_US" : name;
}

}  // namespace

std::string UserLanguageId()
{
    return LanguageIdOf(UserLocaleName());
}

std::vector<std::string> UserLanguages()
{
    std::vector<std::string> languages;
    const char* list = std::getenv("LANGUAGE");
    if (list && !IsPlainCLocale(WithoutCodeSet(PosixLocaleName()))) {
        const std::string entries = list;
        // The last entry ends at entries.size(), and at then steps past it to end the loop:
        // "fr:de_DE.UTF-8" has 14 characters, so at goes 0, 3, 15 and yields "fr" and "de_DE".
        // Empty entries are skipped.
        for (std::size_t at = 0; at <= entries.size();) {
            const std::size_t colon = std::min(entries.find(':', at), entries.size());
            const std::string entry = WithoutCodeSet(entries.substr(at, colon - at));
            if (!entry.empty())
                languages.push_back(entry);
            at = colon + 1;
        }
    }
    // Added last even if LANGUAGE already named it, so the list is never empty but may hold a
    // duplicate.
    languages.push_back(UserLocaleName());
    return languages;
}

std::string LanguageIdOf(const std::string& localeName)
{
    const std::uint32_t lcid = uloc_getLCID(WithCountry(localeName).c_str());
    if (lcid == 0)
        return {};
    char text[16];
    // The language identifier is the low 16 bits of an LCID; the bits above it select things such
    // as the sort order. 0x407 is padded to "0407".
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(lcid & 0xFFFF));
    return text;
}

std::string LocaleNameForLanguageId(const std::string& id)
{
    std::uint32_t lcid = 0;
    if (!ParseHexNumber(id, lcid) || lcid == 0)
        return {};  // 0: ICU's root locale, no language
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(lcid, name, sizeof name, &status);
    // A name that fills the buffer exactly gets no closing NUL and only a warning from ICU, so the
    // length is checked as well as the status.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof name))
        return {};
    return std::string(name, static_cast<std::size_t>(length));
}

std::string LanguageTag(const std::string& localeName)
{
    char language[ULOC_LANG_CAPACITY] = {};
    char country[ULOC_COUNTRY_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(localeName.c_str(), language, sizeof language, &status);
    uloc_getCountry(localeName.c_str(), country, sizeof country, &status);
    // A country without a language makes no tag.
    if (U_FAILURE(status) || !*language)
        return {};
    return *country ? std::string(language) + "-" + country : std::string(language);
}

std::string LanguageAndScript(const std::string& localeName)
{
    if (localeName.empty())
        return {};  // ICU's root locale, which it would make English
    char likely[ULOC_FULLNAME_CAPACITY] = {};
    char language[ULOC_LANG_CAPACITY] = {};
    char script[ULOC_SCRIPT_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // Adding the likely subtags first means a script is found even if the name gives none: "zh_SG"
    // becomes "zh_Hans_SG".
    uloc_addLikelySubtags(localeName.c_str(), likely, sizeof likely, &status);
    uloc_getLanguage(likely, language, sizeof language, &status);
    uloc_getScript(likely, script, sizeof script, &status);
    if (U_FAILURE(status) || !*language || !*script)
        return {};
    return std::string(language) + "_" + script;
}

}  // namespace velmora::platform
