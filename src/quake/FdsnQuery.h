#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quake/FeedDate.h"

namespace velmora {

// The question put to an FDSN event service (its ".../fdsnws/event/1/query"
// address): the text format, the past seven days, newest first, as many
// events as the answer's size bound holds, and optionally a smallest
// magnitude. An address may carry a query of its own (a region, a smallest
// magnitude, an event type...), which is kept; the parameters the program
// sets itself may not be among it (see CheckFdsnAddress).
std::string FdsnQueryUrl(std::string_view serviceAddress, AbsoluteTime now,
                         std::optional<double> minimumMagnitude);

enum class FdsnAddressCheck {
    Usable,
    NotHttp,            // not an http:// or https:// address with a host, or it holds blanks
    ClashingParameter,  // carries a parameter the program sets
};

// Whether an address of the user's own service can be asked as FdsnQueryUrl
// asks. A user name or password in it is refused too: it would be stored
// and sent in the clear.
FdsnAddressCheck CheckFdsnAddress(std::string_view address);

}  // namespace velmora
