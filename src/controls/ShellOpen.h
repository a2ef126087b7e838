#pragma once

#include <QString>

class QWidget;

namespace velmora {

// Opens a web address or a file with the desktop's handler for it, never
// through a shell. Addresses without a scheme are taken as web addresses,
// absolute paths as files. Where the desktop has no handler (xdg-open is
// missing) or the target is no address, a message over `parent` shows the
// path or address, to be opened by hand.
void ShellOpen(const QString& target, QWidget* parent);

}  // namespace velmora
