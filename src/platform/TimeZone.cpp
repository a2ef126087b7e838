#include "platform/TimeZone.h"

#include <ctime>

namespace velmora::platform {

long StandardBiasMinutes()
{
    tzset();
    return timezone / 60;  // seconds west of UTC of the zone's standard time
}

}  // namespace velmora::platform
