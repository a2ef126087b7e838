#pragma once

#include <QString>

namespace velmora {

// Opens a web address or a file with the desktop's handler for it, never
// through a shell. Addresses without a scheme are taken as web addresses,
// absolute paths as files. Whether the open succeeds is not reported.
void ShellOpen(const QString& target);

}  // namespace velmora
