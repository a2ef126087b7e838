#pragma once

#include <string>

namespace velmora::platform {

// The user's locale as a Windows language identifier in four upper-case
// hexadecimal digits, such as "0409" (en_US) or "0807" (de_CH). The locale is
// the first set of LC_ALL, LC_MESSAGES and LANG; "C", "POSIX" and an unset
// locale count as en_US, and a language without a country counts as spoken in
// its likely one ("de" as de_DE, 0407). Empty when the locale has no identifier.
std::string UserLanguageId();

}  // namespace velmora::platform
