#pragma once

#include "platform/gui/SoundOutput.h"

#include <memory>
#include <string>

namespace velmora {

// Plays the program's sound files by name from one folder. A sound asked for
// while another still plays is dropped, not queued, so the start sound is
// never cut short and sounds never pile up behind a slow tick.
class SoundPlayer {
public:
    SoundPlayer();  // plays through the machine's sound output
    explicit SoundPlayer(std::unique_ptr<platform::SoundOutput> output);

    // The folder the file names are relative to; a trailing '/' is added.
    void SetDirectory(const std::string& directory);
    const std::string& Directory() const { return directory_; }

    void SetMuted(bool muted) { muted_ = muted; }

    // Starts the sound and returns at once; true when it was started (or,
    // while held, will be).
    bool Play(const std::string& fileName);

    // From Hold to Release the first sound asked for waits, and drops those
    // after it as one playing would; Release starts it.
    void Hold() { held_ = true; }
    void Release();

private:
    std::unique_ptr<platform::SoundOutput> output_;
    std::string directory_;
    bool muted_ = false;
    bool held_ = false;
    std::string waiting_;  // the held sound's file name
};

}  // namespace velmora
