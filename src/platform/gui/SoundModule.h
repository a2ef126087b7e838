#pragma once

#include <memory>

#include "platform/gui/SoundOutput.h"

namespace velmora::platform {

// The machine's sound output, from the sound module of this installation
// (Installation::ModuleFolder), loaded when the first sound starts. Without a
// module that loads, every sound is refused and nothing else changes.
std::unique_ptr<SoundOutput> MakeSoundOutput();

}  // namespace velmora::platform
