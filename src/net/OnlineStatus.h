#pragma once

#include "platform/HostLookup.h"

namespace velmora {

// Whether the machine counts as online by the mode of "OnlineStatusDetection":
// 0 always, 3 never; 1 when any private or public address is present, 2 only
// for a public one (see HostAddressScan); any other value never. Modes 1 and
// 2 resolve the machine's own name, which may wait for a name server; the
// lookup is only read, so this may run on any thread.
bool IsOnline(int mode, const platform::HostLookup& lookup = platform::SystemHostLookup());

}  // namespace velmora
