#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// The USGS publishes its current earthquake feeds as GeoJSON. Rather than
// teach the rest of the program a second format, a downloaded GeoJSON
// FeatureCollection is rewritten into the small RSS subset the feed parser
// reads (channel pubDate; per item title, description with the origin time,
// geo:lat, geo:long and the magnitude as the first dc:subject). The result is
// what gets cached, so offline runs read it like any RSS feed.

// Largest GeoJSON answer accepted; a week of M2.5+ events is about 2 MiB.
inline constexpr std::size_t kMaxGeoJsonBytes = 8u << 20;

// True when the document is JSON rather than XML: its first non-blank byte,
// after a UTF-8 byte order mark if there is one, opens an object. Decided by
// content, never by URL or file name.
bool LooksLikeJson(std::string_view document);

// Writes the RSS form of `json` into `rss`, keeping only features whose
// magnitude is at least `minimumMagnitude`, each event once, in feed order;
// an item that would take the document past `maxRssBytes` is left out (the
// ones after it still go in while they fit), so that the cached copy stays
// within what the cache reader loads. False, with `rss` emptied, when `json`
// is cut, malformed or not a FeatureCollection of features that carry
// properties and geometry. One pass, linear in the size of `json`.
bool GeoJsonToRss(std::string_view json, double minimumMagnitude, std::size_t maxRssBytes, std::string& rss);

}  // namespace velmora
