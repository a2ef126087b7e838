#include "support/PulseAudioServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace velmora::test {

PulseAudioServer::~PulseAudioServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool PulseAudioServer::Start()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a temporary folder";
        return false;
    }
    folder_ = pattern;
    const std::string socket = folder_ + "/native";
    const std::string home = "HOME=" + folder_;
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder_;
    const std::string pulseRuntime = "PULSE_RUNTIME_PATH=" + folder_ + "/runtime";
    const std::string log = folder_ + "/server.log";

    std::vector<std::string> args = {
        "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
        "--disable-shm=yes", "--log-target=file:" + log,
        "-L", "module-null-sink",
        "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket};
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {home, runtime, pulseRuntime, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
        error_ = "pulseaudio cannot be started (is it installed?)";
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(socket)) {
            setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
            return true;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "pulseaudio ended at once; see " + log;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "pulseaudio made no socket within 5 s";
    return false;
}

}  // namespace velmora::test
