#pragma once

#include <string>

#include "settings/AppSettings.h"

namespace velmora {

// The entry of OptionList::FeedSource that is the user's own FDSN service,
// whose address "FdsnServiceUrl" holds.
inline constexpr int kCustomFdsnSource = 6;

// The number of entries of a list.
int OptionCount(OptionList list);
// The setting the list belongs to.
const char* OptionSetting(OptionList list);
// The language key of an entry ("cspevents.option.updaterate-2"); the English
// text is its default. Empty outside the list.
std::string OptionKey(OptionList list, int index);
// The English text of an entry; empty outside 0 to OptionCount - 1.
std::string OptionText(OptionList list, int index);
// The index the list's setting selects: GetChoice read by the leading-integer
// rule (it may lie outside the list when the registry was edited by hand).
int CurrentOptionIndex(OptionList list, const AppSettings& settings);
// OptionText of that index; empty when it lies outside the list.
std::string CurrentOptionText(OptionList list, const AppSettings& settings);

}  // namespace velmora
