#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quake/FeedDate.h"
#include "quake/RssForm.h"

namespace velmora {

class AnswerSource;

// Earthquake agencies publish their catalogues through the FDSN event web
// service; its plain-text answer (format=text) is one header line,
//   #EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|
//    ContributorID|MagType|Magnitude|MagAuthor|EventLocationName
// (some services add columns such as EventType, some pad the bars with
// blanks), then one line per event with its origin time in ISO 8601 UTC.
// Such an answer is rewritten into the RSS form (RssForm.h) as GeoJSON is.

// True when the document is such an answer: its first non-blank byte, after a
// UTF-8 byte order mark if there is one, opens a comment whose first column is
// EventID. Decided by content, never by URL or file name.
bool LooksLikeFdsnText(std::string_view document);

// "2026-12-18T09:04:58", with or without fractional seconds, a trailing Z, or
// a blank in place of the T: the second it falls in. False for anything else.
bool ParseIsoUtcTime(std::string_view text, AbsoluteTime& time);

// Writes the RSS form of the answer into `rss`: the channel dated `answered`
// (the answer carries no date of its own), then each event once (by EventID),
// in answer order, titled as the USGS titles theirs ("M 4.6 - NAME"), keeping
// only magnitudes of at least `minimumMagnitude`; of more events than the list
// holds, those it shows first by `priority` (see EventSelection); within
// `maxRssBytes` as WriteRss keeps it. Columns are found by their header names,
// in any order. A line with fewer fields than the columns it needs, a time,
// position or magnitude that does not read, or a line of over a megabyte, is
// left out; the rest still go in. False, with `rss` emptied, when the answer
// is over kMaxAnswerBytes, broke off, or has no header naming Time, Latitude,
// Longitude and Magnitude. One pass as the answer arrives, linear in its size;
// what is held is a line and the list's worth of events, not the answer.
bool FdsnTextToRss(AnswerSource& answer, double minimumMagnitude, EventPriority priority,
                   AbsoluteTime answered, std::size_t maxRssBytes, std::string& rss);
// The same of an answer in memory; the newest kept when there are too many.
bool FdsnTextToRss(std::string_view text, double minimumMagnitude, AbsoluteTime answered,
                   std::size_t maxRssBytes, std::string& rss,
                   EventPriority priority = EventPriority::NewestFirst);

}  // namespace velmora
