#include "platform/Locale.h"

#include <unicode/uloc.h>

#include <cstdio>
#include <cstdlib>

#include "platform/AsciiText.h"

namespace velmora::platform {

namespace {

std::string PosixLocaleName()
{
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
    uloc_addLikelySubtags(name.c_str(), likely, sizeof likely, &status);
    char language[ULOC_LANG_CAPACITY];
    uloc_getLanguage(likely, language, sizeof language, &status);
    const int32_t country = uloc_getCountry(likely, part, sizeof part, &status);
    if (U_FAILURE(status) || country <= 0)
        return name;
    return std::string(language) + "_" + part;
}

}  // namespace

std::string UserLanguageId()
{
    std::string name = PosixLocaleName();
    name = name.substr(0, name.find_first_of(".@"));  // de_CH.UTF-8@euro -> de_CH
    if (name.empty() || name == "C" || name == "POSIX")
        name = "en_US";
    const std::uint32_t lcid = uloc_getLCID(WithCountry(name).c_str());
    if (lcid == 0)
        return {};
    char text[16];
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
    if (U_FAILURE(status) || !*language)
        return {};
    return *country ? std::string(language) + "-" + country : std::string(language);
}

}  // namespace velmora::platform
