/*
 * Steps through the visible events on a counted clock. Begin puts up the first event's text; each
 * Tick then either flashes that event or moves on, and afterwards runs the schedule check and the
 * repaint when due.
 */
#include "saver/DisplayCycle.h"

#include "saver/DisplayCycleHost.h"
#include "saver/SoundPlayer.h"

namespace velmora {

DisplayCycle::DisplayCycle(DisplayCycleHost& host, SoundPlayer& sounds) : host_(host), sounds_(sounds) {}

void DisplayCycle::Begin(bool playStartSound)
{
    if (playStartSound)
        sounds_.Play(kStartSound);
    currentEvent_ = -1;
    if (NextVisibleEvent() >= 0)
        host_.ShowEventText(currentEvent_);
}

void DisplayCycle::Tick()
{
    if (CurrentShownLongEnough()) {
        if (NextVisibleEvent() >= 0) {
            sounds_.Play(kEventSound);
            host_.ShowEventText(currentEvent_);
            host_.BlinkEvent(currentEvent_);
        }
        flashCount_ = 0;
    } else {
        if (currentEvent_ >= 0)
            host_.BlinkEvent(currentEvent_);
        ++flashCount_;
    }
    // The count is raised only after both checks, so the very first tick, at 0, already checks the
    // schedule and repaints.
    if (tickCount_ % kScheduleEveryTicks == 0)
        host_.CheckSchedule();
    if (tickCount_ % kRepaintEveryTicks == 0)
        host_.RepaintMap();
    ++tickCount_;
}

int DisplayCycle::NextVisibleEvent()
{
    const int count = host_.EventCount();
    if (count <= 0)
        return -1;
    // Up to count steps, so the last one returns to the starting event: a lone visible event
    // follows itself.
    for (int step = 0; step < count; ++step) {
        currentEvent_ = (currentEvent_ + 1) % count;
        if (host_.IsEventVisible(currentEvent_))
            return currentEvent_;
    }
    return -1;
}

bool DisplayCycle::CurrentShownLongEnough() const
{
    // 64-bit, so that a huge "ShowDelay" from a hand-edited registry cannot overflow.
    const std::int64_t shownMs = std::int64_t{flashCount_} * kTickMs;
    // Strictly greater: with a delay of 5, ten flashes make 5000 ms and are not enough; the
    // eleventh makes 5500, and the tick after it moves on.
    return shownMs > std::int64_t{host_.ShowDelaySeconds()} * 1000;
}

}  // namespace velmora
