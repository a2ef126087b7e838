/*
 * Runs a tinyproxy child process for the life of an object. The constructor picks a loopback port,
 * and StartOn writes the configuration, launches the program and polls its log until it reports
 * that it accepts connections. Only then is `port` set, so a proxy that was launched but is not
 * ready does not count as running. A failed start throws nothing: Running() stays false and Port()
 * stays -1.
 */
#include "support/TinyProxy.h"

#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

#include <chrono>

#include <unistd.h>

namespace velmora::test {

namespace {

constexpr int kAttempts = 5;

// A port nobody listens on now: bound once and released.
int FreeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return -1;
    return probe.serverPort();
}

}  // namespace

TinyProxy::TinyProxy(const std::string& configLines) : extraConfig(configLines)
{
    // Between the probe's release of a port and tinyproxy's bind another process may take it, so
    // each attempt asks for a new port.
    for (int attempt = 0; attempt < kAttempts && !Running(); ++attempt)
        StartOn(FreeLoopbackPort());
}

TinyProxy::~TinyProxy()
{
    // SIGTERM first, then SIGKILL after three seconds; the last wait reaps the child before
    // QProcess is destroyed.
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}

bool TinyProxy::Running() const
{
    return port > 0 && process.state() == QProcess::Running;
}

std::string TinyProxy::Address() const
{
    return "127.0.0.1:" + std::to_string(port);
}

std::string TinyProxy::Log() const
{
    QFile file(folder.filePath("tinyproxy.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

bool TinyProxy::StartOn(int candidate)
{
    const QString program = QString::fromStdString(SystemProgram("tinyproxy"));
    if (candidate <= 0 || !folder.isValid())
        return false;
    // A log left by an earlier attempt could hold the ready line and make this attempt pass too
    // soon.
    QFile::remove(folder.filePath("tinyproxy.log"));
    const QString configPath = folder.filePath("tinyproxy.conf");
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    config.write(QStringLiteral("Port %1\n"
                                "Listen 127.0.0.1\n"
                                "Timeout 30\n"
                                "MaxClients 20\n"
                                "Allow 127.0.0.1\n"
                                "LogLevel Info\n"
                                "LogFile \"%2\"\n")
                     .arg(candidate)
                     .arg(folder.filePath("tinyproxy.log"))
                     .toUtf8());
    config.write(extraConfig.c_str());
    config.write("\n");
    config.close();

    process.setProgram(program);
    process.setArguments({"-d", "-c", configPath});
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Read here because the modifier runs in the child, where getpid() gives the child's own id.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        if (!DieWithParent(parent))
            _exit(127);
    });
    process.start();
    if (!process.waitForStarted(kEventLimitMs))
        return false;

    const auto deadline = std::chrono::steady_clock::now() + kEventLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (process.state() != QProcess::Running)
            return false;
        if (Log().find("Accepting connections") != std::string::npos) {
            port = candidate;
            return true;
        }
        // Serves as the pause between polls and lets QProcess notice an exit, since no event loop
        // runs here to update state().
        process.waitForFinished(50);
    }
    process.kill();
    process.waitForFinished(3000);
    return false;
}

}  // namespace velmora::test
