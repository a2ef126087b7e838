#pragma once

#include <QObject>

#include <functional>

namespace velmora::platform {

// The system's notice that it is about to sleep: logind's PrepareForSleep(true)
// on the system bus, from logind itself. Without a system bus (or logind) the
// notice never comes and nothing else changes.
class SleepNotice : public QObject {
    Q_OBJECT
public:
    // `onSleep` runs when the notice comes. `busName` names a connection that
    // QDBusConnection already knows; empty: the system bus.
    SleepNotice(std::function<void()> onSleep, QObject* parent = nullptr, const QString& busName = {});

    // Whether the bus answered, so that a notice can come.
    bool Listening() const { return listening_; }

private slots:
    void OnPrepareForSleep(bool sleeping);

private:
    std::function<void()> onSleep_;
    bool listening_ = false;
};

}  // namespace velmora::platform
