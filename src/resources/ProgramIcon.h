#pragma once

#include <QIcon>

namespace velmora {

// Icon resource 128: the program's own icon (art/velmora-icon.png, drawn by tools/make-icon.sh).
inline constexpr int kProgramIconId = 128;

QIcon ProgramIcon();

}  // namespace velmora
