#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// How texts become numbers (settings, feeds, the command line), independent
// of the process locale.

// Optional white space, optional sign, decimal digits up to the first other
// character; no digits gives 0. Values beyond int32 saturate.
int32_t LeadingInt(std::string_view text);

// Optional white space, optional sign, digits with "." as the decimal point and
// an optional exponent; the longest such prefix counts. No numeric prefix gives
// 0.0; a value too large for a double gives +-HUGE_VAL (an infinity), one too
// small for it +-0.0, as atof has it.
double LeadingDecimal(std::string_view text);

// A whole decimal number that is all of the text (command-line words, say):
// digits with an optional '-', within int64. False for anything else.
bool ReadWholeNumber(std::string_view text, int64_t& number);

}  // namespace velmora
