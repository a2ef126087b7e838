#pragma once

#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velmora::test {

// The velmora executable of this build.
inline std::string VelmoraProgram()
{
    return std::string(VELMORA_BINARY_DIR) + "/velmora";
}

// The absolute path of a system program: the first of /usr/bin, /bin,
// /usr/sbin and /sbin that has it, or the name itself when none has. Never
// looked up on PATH, which a saver daemon or a desktop may have put folders
// of its own in front of.
std::string SystemProgram(const std::string& name);

// For a process just forked from a test, before it execs: the kernel kills it
// when the thread that forked it ends, even by SIGKILL, so that no helper
// outlives its test. False when `parent` has already gone (the child then
// leaves with _exit). Only async-signal-safe calls.
bool DieWithParent(pid_t parent);

// A program started by a test, with this process's environment plus some
// variables; killed and reaped when the object goes, if it still runs, and
// killed by the kernel when the test ends otherwise (DieWithParent).
// argv[0] is an absolute path, or a system program's name (SystemProgram).
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& extraEnv = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Waits up to timeoutMs for the program to end; true when it has ended.
    bool WaitForExit(int timeoutMs);
    bool Exited() const { return exited_; }
    // The exit status, or 128 + the signal that ended it.
    int ExitCode() const { return exitCode_; }
    // Processor time (user + system) and peak resident memory of the ended program.
    double CpuSeconds() const { return cpuSeconds_; }
    long PeakRssKiB() const { return peakRssKiB_; }

    void Signal(int signal) const;

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
    double cpuSeconds_ = 0;
    long peakRssKiB_ = 0;
};

// argv as an ordinary user (nobody) runs it when the test runs as root, who
// may write anywhere; argv itself otherwise.
std::vector<std::string> AsOrdinaryUser(const std::vector<std::string>& argv);

// Runs a program to its end (at most timeoutMs) and returns its exit code,
// -1 when it could not be started or did not end in time.
int RunProgram(const std::vector<std::string>& argv, int timeoutMs = 30000,
               const std::map<std::string, std::string>& extraEnv = {});

// A program run to its end (at most timeoutMs) with what it printed.
struct ProgramOutput {
    int exitCode = -1;  // as ChildProcess::ExitCode; -1: not started or not ended in time
    std::string out;
    std::string err;
};
ProgramOutput RunCapturing(const std::vector<std::string>& argv, int timeoutMs = 30000,
                           const std::map<std::string, std::string>& extraEnv = {});

}  // namespace velmora::test
