/*
 * Runs pulseaudio as a child process with its home, runtime files, socket and log kept apart from
 * the user's. StartAt launches it and waits for the socket; Start does the same in the object's
 * own folder and then publishes the address in PULSE_SERVER. The log the server writes is later
 * searched to count the streams of a process.
 */
#include "support/PulseAudioServer.h"

#include <cstdlib>
#include <fstream>

#include "support/UnixSocket.h"
#include "support/WaitUntil.h"

namespace velmora::test {

bool PulseAudioServer::Start()
{
    const std::string socket = folder_.File("native");
    if (!StartAt(socket))
        return false;
    // Set only once the server accepts connections, so a failed start leaves the variable as it
    // was.
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    return true;
}

bool PulseAudioServer::StartAt(const std::string& socket)
{
    const std::string log = folder_.File("server.log");
    // With -n no default configuration is loaded, so the two modules named here are what the
    // server gets: a sink that discards sound and the socket clients connect to. The idle time of
    // -1 keeps it up while no client is connected.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                 "--use-pid-file=no", "--disable-shm=yes", "--log-level=info",
                                 "--log-target=file:" + log, "-L", "module-null-sink", "-L",
                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
        std::map<std::string, std::string>{{"HOME", folder_.Path()},
                                           {"XDG_RUNTIME_DIR", folder_.Path()},
                                           {"PULSE_RUNTIME_PATH", folder_.File("runtime")}});
    if (!server_->Started()) {
        error_ = "pulseaudio cannot be started (is it installed?)";
        return false;
    }
    WaitUntil([&] { return server_->WaitForExit(0) || AcceptsConnections(socket); }, kEventLimit);
    // The wait ends on an exit, a connection or the time limit, so the outcomes are told apart
    // here.
    if (server_->WaitForExit(0)) {
        error_ = "pulseaudio ended at once; see " + log;
        return false;
    }
    if (!AcceptsConnections(socket)) {
        error_ = "pulseaudio accepted no connection within " + std::to_string(kEventLimit.count()) + " s";
        return false;
    }
    return true;
}

int PulseAudioServer::StreamsOf(pid_t process) const
{
    // Each stream is logged as "Created input N ..." followed by its
    // properties, among them application.process.id = "PID".
    std::ifstream log(folder_.File("server.log"));
    const std::string owner = "application.process.id = \"" + std::to_string(process) + "\"";
    int streams = 0;
    bool inStream = false;
    for (std::string line; std::getline(log, line);) {
        if (line.find("Created input") != std::string::npos)
            inStream = true;
        else if (inStream && line.find(owner) != std::string::npos) {
            // Clearing the flag counts a stream once even if its owner line shows up again before
            // the next "Created input".
            ++streams;
            inStream = false;
        }
    }
    return streams;
}

}  // namespace velmora::test
