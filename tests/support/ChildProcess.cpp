#include "support/ChildProcess.h"

#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& extraEnv)
{
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : extraEnv)
        env[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);

    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    if (args.empty() || posix_spawnp(&pid_, args[0].c_str(), nullptr, nullptr, argp.data(), envp.data()) != 0)
        pid_ = -1;
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::WaitForExit(int timeoutMs)
{
    if (pid_ <= 0 || exited_)
        return exited_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) {
            exited_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            cpuSeconds_ = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            peakRssKiB_ = usage.ru_maxrss;
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Signal(int signal) const
{
    if (pid_ > 0 && !exited_)
        kill(pid_, signal);
}

std::vector<std::string> AsOrdinaryUser(const std::vector<std::string>& argv)
{
    if (geteuid() != 0)
        return argv;
    std::vector<std::string> command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

int RunProgram(const std::vector<std::string>& argv, int timeoutMs,
               const std::map<std::string, std::string>& extraEnv)
{
    ChildProcess child(argv, extraEnv);
    if (!child.Started() || !child.WaitForExit(timeoutMs))
        return -1;
    return child.ExitCode();
}

ProgramOutput RunCapturing(const std::vector<std::string>& argv, int timeoutMs,
                           const std::map<std::string, std::string>& extraEnv)
{
    TempFolder folder;
    // The shell's exec leaves the program's own status (or signal) to wait for.
    std::vector<std::string> wrapped = {
        "sh", "-c", "exec \"$0\" \"$@\" >'" + folder.File("out") + "' 2>'" + folder.File("err") + "'"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    ProgramOutput output;
    output.exitCode = RunProgram(wrapped, timeoutMs, extraEnv);
    output.out = folder.Read("out");
    output.err = folder.Read("err");
    return output;
}

}  // namespace velmora::test
