#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// The user's locale as a Windows language identifier in four upper-case
// hexadecimal digits, such as "0409" (en_US) or "0807" (de_CH). The locale is
// the first set of LC_ALL, LC_MESSAGES and LANG; "C", "POSIX" and an unset
// locale count as en_US, and a language without a country counts as spoken in
// its likely one ("de" as de_DE, 0407). Empty when the locale has no identifier.
std::string UserLanguageId();

// The languages the user reads, in the order gettext tries them, as locale
// names ("fr", "de_DE", "zh_SG"): each entry of the colon list LANGUAGE, then
// the locale of UserLanguageId. As for gettext, LANGUAGE counts only when that
// locale is not "C" or "POSIX" (or unset).
std::vector<std::string> UserLanguages();

// A locale name's Windows language identifier, as UserLanguageId gives it for
// the user's locale; empty when the locale has none.
std::string LanguageIdOf(const std::string& localeName);

// The language and the script of a locale name, with the script the language
// is most likely written in where the name gives none: "zh_CN" and "zh_SG"
// give "zh_Hans", "zh_HK" "zh_Hant", "de_CH" "de_Latn". Empty when the
// language is unknown.
std::string LanguageAndScript(const std::string& localeName);

// The locale name ("de_DE", "zh_CN", "zh_Hant_TW") of a language identifier in
// hexadecimal digits as UserLanguageId gives them ("0407", "0404"); empty
// when the text is no known identifier.
std::string LocaleNameForLanguageId(const std::string& id);

// The language and country of a locale name as a language tag: "zh_Hant_TW"
// gives "zh-TW", "de_DE" "de-DE", "ja" "ja". Empty for an empty name.
std::string LanguageTag(const std::string& localeName);

}  // namespace velmora::platform
