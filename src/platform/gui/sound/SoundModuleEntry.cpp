#include "platform/gui/SoundOutput.h"
#include "platform/gui/sound/QtSoundOutput.h"

// The sound module's one entry: the program finds it by name (SoundModule.cpp).
extern "C" __attribute__((visibility("default"))) velmora::platform::SoundOutput* velmora_make_sound_output()
{
    return new velmora::platform::QtSoundOutput();
}
