#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

#include <sys/types.h>

namespace velmora::test {

// A private PulseAudio server with one null sink, in a temporary folder, so
// that sound tests play through a real audio stack without a sound card.
// Start sets PULSE_SERVER for this process: start it before anything uses
// Qt Multimedia, which connects to the sound server once per process.
class PulseAudioServer {
public:
    // False (with the reason in Error) when the server did not come up.
    bool Start();
    // The same listening at `socket` (in a folder that exists), without
    // PULSE_SERVER: for clients that find the server where they look by themselves.
    bool StartAt(const std::string& socket);
    const std::string& Error() const { return error_; }
    // The sound streams a process has opened so far (one a sound played),
    // from the server's log.
    int StreamsOf(pid_t process) const;

private:
    TempFolder folder_;
    std::unique_ptr<ChildProcess> server_;
    std::string error_;
};

}  // namespace velmora::test
