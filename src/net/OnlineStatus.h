#pragma once

#include "platform/HostLookup.h"
#include "settings/AppSettings.h"

namespace velmora {

// Whether the machine counts as online by "OnlineStatusDetection": 0 always,
// 3 never; 1 when any private or public address is present, 2 only for a
// public one (see HostAddressScan); any other value never.
bool IsOnline(const AppSettings& settings, const platform::HostLookup& lookup = platform::SystemHostLookup());

}  // namespace velmora
