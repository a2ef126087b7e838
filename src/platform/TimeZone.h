#pragma once

namespace velmora::platform {

// The local time zone's standard bias in minutes, as Windows gives it:
// UTC = local standard time + bias (Rome: -60, Kolkata: -330, St John's: 210).
// Daylight saving time is not part of it. Follows TZ at every call.
long StandardBiasMinutes();

}  // namespace velmora::platform
