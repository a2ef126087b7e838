#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quake/QuakeList.h"

namespace velmora {

// The feed is read by plain text search for the opening and closing tags of a
// few element names, not as XML: values are taken byte for byte, with no
// trimming, no entity decoding and no CDATA handling.

// The bytes between the first "<name>" and the first "</name>" of text, both
// searched from its start; empty when either is missing or the closing tag
// does not come after the opening one.
std::string_view TagValue(std::string_view name, std::string_view text);

// Hands every item of the document (which ends at its first NUL byte) to
// `events`, in document order; the list keeps those on its map. The channel's
// first pubDate becomes `feedDateText` in local time. Returns the number of
// items read, those off the map included, or -1 when the document has no
// "<channel>" or no "</channel>"; then neither output changes.
int32_t ParseFeed(std::string_view document, QuakeList& events, std::string& feedDateText);

}  // namespace velmora
