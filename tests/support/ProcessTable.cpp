/*
 * Reads processes from the text files under /proc. ReadProcess parses one stat line, and the
 * listing, the descendant search and the check for a reused pid all build on it. Each answer is a
 * snapshot: a process may end between two reads, and one that can no longer be read is left out or
 * gives an empty result.
 */
#include "support/ProcessTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

std::optional<ProcessInfo> ReadProcess(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return std::nullopt;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const auto open = stat.find('(');
    // The last ')' ends the name: in "42 (a) b) S 7" the name is "a) b", the state S and the
    // parent 7.
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    ProcessInfo process;
    process.pid = pid;
    process.name = stat.substr(open + 1, close - open - 1);
    std::istringstream fields(stat.substr(close + 1));
    fields >> process.state >> process.parent;
    std::string skipped;
    // State and parent were fields 3 and 4, so this skips the 17 fields from 5 to 21.
    for (int field = 5; field < 22; ++field)  // up to the start time, field 22
        fields >> skipped;
    fields >> process.started;
    if (!fields)
        return std::nullopt;
    return process;
}

}  // namespace

std::vector<ProcessInfo> RunningProcesses()
{
    std::vector<ProcessInfo> processes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit entries of /proc are processes; others, such as "self" or "meminfo",
        // are passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (const auto process = ReadProcess(std::atoi(name.c_str())))
            processes.push_back(*process);
    }
    return processes;
}

// Walks down from the ancestor with a stack of pids whose children are still to be looked up, all
// within one snapshot. The ancestor itself is not in the result, while ended but unreaped
// processes are.
std::vector<ProcessInfo> DescendantsOf(pid_t ancestor)
{
    const std::vector<ProcessInfo> all = RunningProcesses();
    std::vector<ProcessInfo> found;
    std::vector<pid_t> parents = {ancestor};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const ProcessInfo& process : all) {
            if (process.parent == parent) {
                found.push_back(process);
                parents.push_back(process.pid);
            }
        }
    }
    return found;
}

bool StillRuns(const ProcessInfo& process)
{
    // A pid can be given to a new process after the old one is reaped; the start time tells the
    // two apart.
    const auto now = ReadProcess(process.pid);
    return now && now->started == process.started && now->state != 'Z';
}

std::vector<std::string> CommandLineOf(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::vector<std::string> argv;
    // Arguments are separated by NUL bytes, so spaces within one survive.
    for (std::string word; std::getline(file, word, '\0');)
        argv.push_back(word);
    return argv;
}

pid_t DescendantRunning(pid_t ancestor, const std::string& executable)
{
    for (const ProcessInfo& process : DescendantsOf(ancestor)) {
        if (process.state != 'Z' && ExecutableOf(process.pid) == executable)
            return process.pid;
    }
    return 0;
}

std::string EnvironmentVariableOf(pid_t pid, const std::string& name)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/environ");
    // The '=' keeps a search for "PATH" from matching "PATH_X=1".
    const std::string prefix = name + "=";
    for (std::string entry; std::getline(file, entry, '\0');) {
        if (entry.starts_with(prefix))
            return entry.substr(prefix.size());
    }
    return {};
}

bool CatchesSignal(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The mask is hexadecimal with signal 1 in the lowest bit: for signal 15 it is shifted by
        // 14, so a mask of 4000 gives 1. The 7 skips the label "SigCgt:".
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::strtoull(line.c_str() + 7, nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

std::string ExecutableOf(pid_t pid)
{
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
}

}  // namespace velmora::test
