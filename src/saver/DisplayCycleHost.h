#pragma once

namespace velmora {

// What the display cycle drives on every tick: the map view's event list and
// drawing, the feed schedule and the one setting read anew at every tick.
class DisplayCycleHost {
public:
    virtual ~DisplayCycleHost() = default;

    virtual int EventCount() const = 0;
    virtual bool IsEventVisible(int index) const = 0;
    virtual void ShowEventText(int index) = 0;
    virtual void BlinkEvent(int index) = 0;    // returns after the flash
    virtual void RepaintMap() = 0;             // the whole view, so disc colours follow the ages
    virtual void CheckSchedule() = 0;          // may refresh the feed
    virtual int ShowDelaySeconds() const = 0;  // "ShowDelay"
};

}  // namespace velmora
