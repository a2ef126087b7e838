#pragma once

#include <string>
#include <sys/types.h>

namespace velmora::test {

// A private PulseAudio server with one null sink, in a temporary folder, so
// that sound tests play through a real audio stack without a sound card.
// Start sets PULSE_SERVER for this process: start it before anything uses
// Qt Multimedia, which connects to the sound server once per process.
class PulseAudioServer {
public:
    PulseAudioServer() = default;
    ~PulseAudioServer();
    PulseAudioServer(const PulseAudioServer&) = delete;
    PulseAudioServer& operator=(const PulseAudioServer&) = delete;

    // False (with the reason in Error) when the server did not come up.
    bool Start();
    const std::string& Error() const { return error_; }

private:
    std::string folder_;
    std::string error_;
    pid_t pid_ = -1;
};

}  // namespace velmora::test
