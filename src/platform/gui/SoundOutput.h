#pragma once

#include <string>

namespace velmora::platform {

// The machine's sound output: plays one sound file at a time, asynchronously.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // True while a sound started by Start is still playing (or about to).
    virtual bool IsPlaying() const = 0;

    // Starts playing the file and returns at once; false when the file
    // cannot be played (missing, unreadable, no audio device).
    virtual bool Start(const std::string& path) = 0;
};

// The sound module, loaded on the first sound, and the function in it that
// makes its output (Qt Multimedia's): runs that play nothing never load the
// audio libraries.
inline constexpr char kSoundModuleFile[] = "libvelmora-sound.so";
inline constexpr char kSoundModuleEntry[] = "velmora_make_sound_output";

}  // namespace velmora::platform
