#pragma once

#include "saver/DisplayCycle.h"
#include "saver/DisplayCycleHost.h"
#include "saver/DisplayStart.h"

#include <QBasicTimer>
#include <QObject>

#include <string>

namespace velmora {

class AppSettings;
class CSaverWnd;
class FeedUpdater;
class GisMapWnd;
class SoundPlayer;

// Where the display runs. Full screen it greets the user with the splash and
// the start sound and ends on input; inside a host's window (XScreenSaver)
// input is the host's business and the display starts without either. A
// preview, a host's window smaller than its screen, plays no sound at all:
// it shows the saver beside other work, not in its place.
enum class DisplayRole { FullScreen, Hosted, Preview };

// The display of the full-screen saver: set up from the settings when the
// window gets its start command, then driven by the display timer until the
// window begins to close.
class SaverDisplay : public QObject, private DisplayCycleHost {
public:
    SaverDisplay(CSaverWnd& window, const AppSettings& settings, std::string programFolder,
                 SoundPlayer& sounds, FeedUpdater& feed);
    ~SaverDisplay() override;

    // Exit switches, map view, sound, first feed refresh, then, once the
    // refresh has filled the list (from the cache, or after a start-up
    // download without one, when that ends): display timer, start sound,
    // first event line. The splash and the first sound follow the first frame
    // on the screen. The map view must have been created.
    void Start();
    // Start's first frame is on the screen, and the splash and sound are out.
    bool Started() const { return started_; }
    // Before Start; FullScreen unless set.
    void SetRole(DisplayRole role) { role_ = role; }
    // Closing has begun: no tick runs from now on.
    void Stop();

    bool Running() const { return timer_.isActive(); }
    const DisplayCycle& Cycle() const { return cycle_; }
    const ShownMap& Shown() const { return shown_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int EventCount() const override;
    bool IsEventVisible(int index) const override;
    void ShowEventText(int index) override;
    void BlinkEvent(int index) override;
    void RepaintMap() override;
    void CheckSchedule() override;
    int ShowDelaySeconds() const override;

    GisMapWnd& View() const;
    void FinishStart();
    void BeginCycle();

    CSaverWnd& window_;
    const AppSettings& settings_;
    std::string programFolder_;
    SoundPlayer& sounds_;
    FeedUpdater& feed_;
    ShownMap shown_;
    DisplayCycle cycle_;
    QBasicTimer timer_;
    DisplayRole role_ = DisplayRole::FullScreen;
    bool stopped_ = false;
    bool started_ = false;
};

}  // namespace velmora
