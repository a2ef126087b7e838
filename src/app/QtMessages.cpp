#include "app/QtMessages.h"

#include <QString>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace velmora {

namespace {

std::atomic<bool> loopRunning{false};

void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const bool fatal = type == QtFatalMsg;
    if (!fatal && (type != QtCriticalMsg || loopRunning.load()))
        return;
    // One line: every run of white space, line breaks included, one space.
    std::fprintf(stderr, "velmora: %s\n", message.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    if (fatal)
        std::_Exit(1);
}

}  // namespace

void RouteQtMessages()
{
    qInstallMessageHandler(Handle);
}

void QtMessagesEventLoopRunning()
{
    loopRunning.store(true);
}

}  // namespace velmora
