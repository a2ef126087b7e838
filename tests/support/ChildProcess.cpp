/*
 * Starts, watches and ends helper programs for tests with fork, exec and wait4. The constructor
 * builds the arguments and environment, forks, and learns through a pipe whether the exec worked.
 * WaitForExit then polls the child and stores its result; from that moment Signal and the
 * destructor leave the pid alone. RunProgram puts this whole life into one call, and RunCapturing
 * adds a shell that sends the output to files in a temporary folder.
 */
#include "support/ChildProcess.h"

#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora::test {

std::string SystemProgram(const std::string& name)
{
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return name;
}

bool DieWithParent(pid_t parent)
{
    // The request comes before the check: a parent that ended earlier sends no signal any more,
    // but getppid() then no longer returns its pid.
    return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& extraEnv)
{
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Only the first '=' splits, so "A=b=c" gives A the value "b=c".
        if (equals != std::string::npos)
            env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Going through a map lets an extra variable replace the inherited one instead of standing
    // beside it.
    for (const auto& [name, value] : extraEnv)
        env[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);

    // argp and envp point into args and envText, so those must stay unchanged until the exec. All
    // of it is built before the fork, because the child may not allocate memory.
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : envText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // With no arguments pid_ stays -1, and Started() is false.
    if (args.empty())
        return;
    const std::string program = args[0].find('/') == std::string::npos ? SystemProgram(args[0]) : args[0];
    // A pipe closed on exec tells whether the exec worked.
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return;
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        close(status[0]);
        if (DieWithParent(parent))
            execve(program.c_str(), argp.data(), envp.data());
        // Reached when the parent has gone or execve failed, since execve returns only on failure.
        const char failed = 1;
        (void)!write(status[1], &failed, 1);
        _exit(127);
    }
    // The parent's copy of the write end must be closed before the read, or a successful exec
    // would never show as the end of the pipe.
    close(status[1]);
    char failed = 0;
    // One byte means that the exec failed; an end of file means that it worked. A failed child is
    // reaped here, and pid_ goes back to -1 so that nothing signals it later.
    if (pid_ > 0 && read(status[0], &failed, 1) == 1) {
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    close(status[0]);
}

ChildProcess::~ChildProcess()
{
    // Once reaped, the pid may belong to another process, hence the check of exited_.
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
        // wait4 also reports the resource usage of this one child. With WNOHANG it returns 0 while
        // the child still runs.
        const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) {
            exited_ = true;
            // An exit with status 3 gives 3; an end by SIGKILL (9) gives 137.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            cpuSeconds_ = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            peakRssKiB_ = usage.ru_maxrss;
            return true;
        }
        // Checked after wait4, so even a timeout of 0 looks at the child once.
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
    // A change of user clears the parent-death signal: setpriv sets it again.
    std::vector<std::string> command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                        "--pdeathsig=keep"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

int RunProgram(const std::vector<std::string>& argv, int timeoutMs,
               const std::map<std::string, std::string>& extraEnv)
{
    ChildProcess child(argv, extraEnv);
    // After a timeout the destructor of child kills and reaps the program on return.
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
    // The shell takes argv[0] as $0 and the rest as "$@", so spaces and quotes in arguments reach
    // the program untouched.
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    ProgramOutput output;
    output.exitCode = RunProgram(wrapped, timeoutMs, extraEnv);
    output.out = folder.Read("out");
    output.err = folder.Read("err");
    return output;
}

}  // namespace velmora::test
