#pragma once

#include <string>

#include "quake/FeedDate.h"
#include "settings/OptionLists.h"

namespace velmora {

class AppSettings;

// The sources of the Events page, by the index "SrcEarthquakes" stores: the
// three USGS summary feeds (0 to 2), the FDSN event services of three
// agencies (3 EMSC, 4 GFZ GEOFON, 5 GeoNet) and the user's own FDSN service
// (6, its address in "FdsnServiceUrl"). Each has its own cache file and
// status-line name.
class FeedSources {
public:
    static constexpr int kCount = 7;
    static constexpr int kCustom = kCustomFdsnSource;

    // Any index as one of the sources. One outside the list counts modulo 3
    // among the USGS feeds, as every index did before the agencies came.
    static int Normalised(int index);
    // The source the settings choose, normalised.
    static int Current(const AppSettings& settings);

    // The service addresses come from velmora.conf in programFolder (ending
    // with '/'). Both references must outlive the object.
    FeedSources(const std::string& programFolder, const AppSettings& settings);

    // The full URL to ask at `now`; for an FDSN service its query (see
    // quake/FdsnQuery.h), empty for the user's own without an address.
    std::string Url(int index, AbsoluteTime now) const;
    // Events below this magnitude are left out of the answer.
    static double MinimumMagnitude(int index);
    static bool IsFdsn(int index);

private:
    const std::string& programFolder_;
    const AppSettings& settings_;
};

}  // namespace velmora
