#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace velmora::test {

// A process as /proc shows it.
struct ProcessInfo {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = '?';                // 'Z': ended, not yet reaped
    unsigned long long started = 0;  // clock ticks after boot: tells a reused pid apart
    std::string name;                // the executable's file name, at most 15 characters
};

// Every process now on the machine.
std::vector<ProcessInfo> RunningProcesses();
// The processes `ancestor` started, and theirs, and so on.
std::vector<ProcessInfo> DescendantsOf(pid_t ancestor);
// A running descendant of `ancestor` that runs the program file `executable`
// (an absolute path without links); 0 when there is none.
pid_t DescendantRunning(pid_t ancestor, const std::string& executable);
// The same process still runs: its pid has the same start time and it has not ended.
bool StillRuns(const ProcessInfo& process);
std::vector<std::string> CommandLineOf(pid_t pid);
// The value of one variable in the environment the process started with;
// empty when it is unset or the process is gone.
std::string EnvironmentVariableOf(pid_t pid, const std::string& name);
// The absolute path of the program the process runs; empty when unknown.
std::string ExecutableOf(pid_t pid);
// The process has a handler in place for the signal (SigCgt in /proc).
bool CatchesSignal(pid_t pid, int signal);

}  // namespace velmora::test
