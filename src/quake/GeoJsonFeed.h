#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quake/RssForm.h"

namespace velmora {

class AnswerSource;

// The USGS publishes its current earthquake feeds as GeoJSON. A downloaded
// GeoJSON FeatureCollection is rewritten into the RSS form (RssForm.h):
// channel pubDate; per item title, description with the origin time,
// geo:lat, geo:long and the magnitude as the first dc:subject.

// True when the document is JSON rather than XML: its first non-blank byte,
// after a UTF-8 byte order mark if there is one, opens an object. Decided by
// content, never by URL or file name.
bool LooksLikeJson(std::string_view document);

// Writes the RSS form of the answer into `rss`, keeping only features whose
// magnitude is at least `minimumMagnitude`, each event once; of more events
// than the list holds, those it shows first by `priority` (see
// EventSelection); in feed order, within `maxRssBytes` as WriteRss keeps it.
// False, with `rss` emptied, when the answer is over kMaxAnswerBytes, broke
// off, is cut, malformed or not a FeatureCollection of features that carry
// properties and geometry. One pass as the answer arrives, linear in its size;
// what is held is the list's worth of events, not the answer.
bool GeoJsonToRss(AnswerSource& answer, double minimumMagnitude, EventPriority priority,
                  std::size_t maxRssBytes, std::string& rss);
// The same of an answer in memory; the newest kept when there are too many.
bool GeoJsonToRss(std::string_view json, double minimumMagnitude, std::size_t maxRssBytes, std::string& rss,
                  EventPriority priority = EventPriority::NewestFirst);

}  // namespace velmora
