/*
 * Swaps the TZ variable and restores or removes it afterwards.
 */
#include "support/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace velmora::test {

ScopedTimeZone::ScopedTimeZone(const std::string& zone)
{
    if (const char* current = std::getenv("TZ"))
        previous_ = current;
    setenv("TZ", zone.c_str(), 1);
    // Makes the C library take up the changed TZ for local time conversions.
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (previous_)
        setenv("TZ", previous_->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace velmora::test
