#include "saver/SaverDisplay.h"

#include "controls/CSplashScreenEx.h"
#include "saver/CSaverWnd.h"
#include "saver/FeedUpdater.h"
#include "saver/SoundPlayer.h"
#include "settings/AppSettings.h"
#include "settings/NumberText.h"
#include "view/GisMapWnd.h"

#include <QTimerEvent>

namespace velmora {
namespace {

// "UpdateRate" 1: "On screensaver startup".
constexpr int kUpdateOnStartup = 1;

}  // namespace

SaverDisplay::SaverDisplay(CSaverWnd& window, const AppSettings& settings, std::string programFolder,
                           SoundPlayer& sounds, FeedUpdater& feed)
    : window_(window),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      sounds_(sounds),
      feed_(feed),
      cycle_(*this, sounds)
{
}

SaverDisplay::~SaverDisplay() = default;

void SaverDisplay::Start()
{
    const bool fullScreen = role_ == DisplayRole::FullScreen;
    if (fullScreen)
        window_.SetExitSwitches(true, true, true, !settings_.GetBool(setting::kIgnoreKeyboard));
    else
        window_.SetExitSwitches(false, false, false, false);
    StartMapView(settings_, programFolder_, View(), shown_);
    sounds_.SetDirectory(programFolder_);
    sounds_.SetMuted(!settings_.GetBool(setting::kEnableSound) || role_ == DisplayRole::Preview);
    // The splash and the first sound wait for the first frame on the screen:
    // the splash's window and the sound system's first use (which connects
    // to the sound server) would hold it back.
    sounds_.Hold();
    // A start-up download runs while the map, the cache's events and
    // "Updating data...." show. The cycle begins with the cache's events (the
    // start sound first, the download's dropped while it plays), or without a
    // cache as the download ends, so that the first event shows at once.
    feed_.RefreshFeed(LeadingInt(settings_.GetChoice(setting::kUpdateRate)) == kUpdateOnStartup,
                      [this] { BeginCycle(); });
    View().Invalidate();
    window_.update();
    View().AfterNextShow([this] { FinishStart(); });
}

void SaverDisplay::FinishStart()
{
    started_ = true;
    if (stopped_)
        return;
    if (role_ == DisplayRole::FullScreen && settings_.GetBool(setting::kShowSplash))
        CSplashScreenEx::ShowProductSplash(&window_);
    sounds_.Release();
}

void SaverDisplay::BeginCycle()
{
    if (stopped_)
        return;
    timer_.start(DisplayCycle::kTickMs, this);
    cycle_.Begin(role_ == DisplayRole::FullScreen && LeadingInt(settings_.GetChoice(setting::kTremorsSound)) != 0);
    View().Invalidate();
    window_.update();
}

void SaverDisplay::Stop()
{
    stopped_ = true;
    timer_.stop();
}

void SaverDisplay::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId() && !window_.Ended())
        cycle_.Tick();
    else
        QObject::timerEvent(event);
}

GisMapWnd& SaverDisplay::View() const
{
    return window_.MapView();
}

int SaverDisplay::EventCount() const
{
    return View().Events().Count();
}

bool SaverDisplay::IsEventVisible(int index) const
{
    return View().IsEventVisible(index);
}

void SaverDisplay::ShowEventText(int index)
{
    View().ShowEventText(index);
}

void SaverDisplay::BlinkEvent(int index)
{
    View().BlinkEvent(index);
}

void SaverDisplay::RepaintMap()
{
    View().Invalidate();
}

void SaverDisplay::CheckSchedule()
{
    feed_.CheckSchedule();
}

int SaverDisplay::ShowDelaySeconds() const
{
    return settings_.GetInt(setting::kShowDelay);
}

}  // namespace velmora
