#pragma once

#include <cstdint>

namespace velmora {

class DisplayCycleHost;
class SoundPlayer;

// The timer-driven part of the full-screen display: presents the listed
// earthquakes one after another, flashing the current one on every tick, and
// runs the feed schedule and the full repaint at their intervals. Time is
// counted in ticks only, so a test drives it by calling Tick.
class DisplayCycle {
public:
    static constexpr int kTickMs = 500;
    static constexpr int kScheduleEveryTicks = 120;  // one minute
    static constexpr int kRepaintEveryTicks = 600;   // five minutes
    static constexpr const char* kStartSound = "Tremors.wav";
    static constexpr const char* kEventSound = "Event.wav";

    DisplayCycle(DisplayCycleHost& host, SoundPlayer& sounds);

    // Start of the display: the start sound when wanted, then the first
    // visible event's line, without flash or sound.
    void Begin(bool playStartSound);

    void Tick();

    // Moves the current event on to the next one the map shows, wrapping
    // around; -1 (and the index unchanged) when there is none.
    int NextVisibleEvent();

    int CurrentEvent() const { return currentEvent_; }
    std::int64_t TickCount() const { return tickCount_; }

private:
    bool CurrentShownLongEnough() const;

    DisplayCycleHost& host_;
    SoundPlayer& sounds_;
    int currentEvent_ = -1;
    int flashCount_ = 0;
    std::int64_t tickCount_ = 0;
};

}  // namespace velmora
