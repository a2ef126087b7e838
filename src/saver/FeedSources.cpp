#include "saver/FeedSources.h"

#include <limits>
#include <optional>

#include "quake/FdsnQuery.h"
#include "services/ServiceConfig.h"
#include "settings/AppSettings.h"
#include "settings/OptionLists.h"

namespace velmora {

namespace {

constexpr int kUsgsCount = 3;
constexpr double kAnyMagnitude = -std::numeric_limits<double>::infinity();

// Where each USGS source is published today, the path it had on the legacy
// RSS service, and the smallest magnitude it shows: the USGS has no "M5+,
// past week" summary, so source 2 keeps M5 and above of its M4.5 feed.
struct UsgsFeed {
    const char* currentUrl;
    const char* legacyPath;
    double minimumMagnitude;
};
constexpr UsgsFeed kUsgsFeeds[kUsgsCount] = {
    {"https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/2.5_day.geojson",
     "/eqcenter/recenteqsww/catalogs/eqs1day-M2.5.xml", kAnyMagnitude},
    {"https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/2.5_week.geojson",
     "/eqcenter/recenteqsww/catalogs/eqs7day-M2.5.xml", kAnyMagnitude},
    {"https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/4.5_week.geojson",
     "/eqcenter/recenteqsww/catalogs/eqs7day-M5.xml", 5.0},
};

// The agencies' FDSN event services and the smallest magnitude asked of each.
struct FdsnAgency {
    const char* serviceUrl;
    double minimumMagnitude;
};
constexpr FdsnAgency kAgencies[] = {
    {"https://www.seismicportal.eu/fdsnws/event/1/query", 4.0},   // EMSC, worldwide
    {"https://geofon.gfz-potsdam.de/fdsnws/event/1/query", 4.0},  // GFZ GEOFON, worldwide
    {"https://service.geonet.org.nz/fdsnws/event/1/query", 2.5},  // GeoNet, New Zealand
};
constexpr int kFirstAgency = kUsgsCount;
static_assert(kFirstAgency + std::size(kAgencies) == FeedSources::kCustom);

}  // namespace

int FeedSources::Normalised(int index)
{
    if (index >= 0 && index < kCount)
        return index;
    return (index % kUsgsCount + kUsgsCount) % kUsgsCount;
}

int FeedSources::Current(const AppSettings& settings)
{
    return Normalised(CurrentOptionIndex(OptionList::FeedSource, settings));
}

FeedSources::FeedSources(const std::string& programFolder, const AppSettings& settings)
    : programFolder_(programFolder), settings_(settings)
{
}

bool FeedSources::IsFdsn(int index)
{
    return Normalised(index) >= kFirstAgency;
}

double FeedSources::MinimumMagnitude(int index)
{
    const int source = Normalised(index);
    if (source < kUsgsCount)
        return kUsgsFeeds[source].minimumMagnitude;
    if (source < kCustom)
        return kAgencies[source - kFirstAgency].minimumMagnitude;
    return kAnyMagnitude;
}

std::string FeedSources::Url(int index, AbsoluteTime now) const
{
    const int source = Normalised(index);
    if (source == kCustom) {
        const std::string address = settings_.GetText(setting::kFdsnServiceUrl);
        return address.empty() ? address : FdsnQueryUrl(address, now, std::nullopt);
    }
    std::string url = ReadServiceValue(programFolder_, service::kFeedUrls[source]);
    if (source >= kFirstAgency) {
        const FdsnAgency& agency = kAgencies[source - kFirstAgency];
        return FdsnQueryUrl(url.empty() ? agency.serviceUrl : url, now, agency.minimumMagnitude);
    }
    if (!url.empty())
        return url;
    std::string base = ReadServiceValue(programFolder_, service::kFeedBaseUrl);
    if (base.empty())
        return kUsgsFeeds[source].currentUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kUsgsFeeds[source].legacyPath;
}

}  // namespace velmora
