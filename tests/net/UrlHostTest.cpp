#include <gtest/gtest.h>

#include "net/UrlHost.h"

namespace velmora {
namespace {

TEST(UrlHost, IsTheServerPartOfTheAddress)
{
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"https://earthquake.usgs.gov/earthquakes/feed/v1.0/summary/4.5_week.geojson", "earthquake.usgs.gov"},
        {"http://127.0.0.1:8080/feed.xml", "127.0.0.1"},
        {"http://user:secret@feeds.lan/one", "feeds.lan"},
        {"http://[::1]:80/", "[::1]"},
        {"", ""},
        {"not a url", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace velmora
