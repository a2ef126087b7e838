/*
 * Picks the answer by mode, running the address scan only for values other than 0 and 3, which
 * return before it.
 */
#include "net/OnlineStatus.h"

#include "net/HostAddressScan.h"

namespace velmora {

bool IsOnline(int mode, const platform::HostLookup& lookup)
{
    if (mode == 0)
        return true;
    if (mode == 3)
        return false;
    HostAddressScan scan(lookup);
    scan.Scan();
    if (mode == 1)
        return scan.privateFound || scan.publicFound;
    if (mode == 2)
        return scan.publicFound;
    return false;
}

}  // namespace velmora
