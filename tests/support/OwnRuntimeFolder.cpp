/*
 * Registers a per-test XDG_RUNTIME_DIR folder, which stays private to the user because sharing is
 * off.
 */
#include "support/OwnRuntimeFolder.h"

#include "support/PerTestFolder.h"

namespace velmora::test {

void GiveEveryTestItsOwnRuntimeFolder()
{
    testing::UnitTest::GetInstance()->listeners().Append(new PerTestFolder("XDG_RUNTIME_DIR", false));
}

}  // namespace velmora::test
