#include "saver/DisplayCycle.h"

#include "saver/DisplayCycleHost.h"
#include "saver/SoundPlayer.h"
#include "support/gui/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::RecordingSoundOutput;

// Records what the cycle does to the view, tick by tick.
class FakeHost : public DisplayCycleHost {
public:
    std::vector<bool> visible;  // one entry per listed event
    int showDelay = 5;
    std::vector<int> blinks;  // index per flash
    std::vector<int> texts;   // index per event line
    std::vector<long long> scheduleTicks;
    std::vector<long long> repaintTicks;
    long long tick = 0;  // set by the test before each Tick

    int EventCount() const override { return static_cast<int>(visible.size()); }
    bool IsEventVisible(int index) const override
    {
        return index >= 0 && index < EventCount() && visible[static_cast<std::size_t>(index)];
    }
    void ShowEventText(int index) override { texts.push_back(index); }
    void BlinkEvent(int index) override { blinks.push_back(index); }
    void RepaintMap() override { repaintTicks.push_back(tick); }
    void CheckSchedule() override { scheduleTicks.push_back(tick); }
    int ShowDelaySeconds() const override { return showDelay; }
};

// The cycle with its host and a sound output on a fake clock that moves
// 500 ms per tick, as the display timer does.
struct Rig {
    explicit Rig(int events, std::map<std::string, int> soundDurations = {})
    {
        host.visible.assign(static_cast<std::size_t>(events), true);
        auto recording = std::make_unique<RecordingSoundOutput>(std::move(soundDurations));
        output = recording.get();
        sounds = std::make_unique<SoundPlayer>(std::move(recording));
        sounds->SetDirectory("/prog");
        cycle = std::make_unique<DisplayCycle>(host, *sounds);
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            output->AdvanceMs(DisplayCycle::kTickMs);
            ++host.tick;
            cycle->Tick();
        }
    }
    int Played(const std::string& name) const
    {
        int n = 0;
        for (const auto& path : output->started)
            n += path == "/prog/" + name;
        return n;
    }

    FakeHost host;
    RecordingSoundOutput* output;
    std::unique_ptr<SoundPlayer> sounds;
    std::unique_ptr<DisplayCycle> cycle;
};

TEST(DisplayCycle, EachEventIsPresentedForTwiceTheDelayPlusTwoTicks)
{
    for (int delay : {0, 1, 5, 12}) {
        SCOPED_TRACE("ShowDelay " + std::to_string(delay));
        Rig rig(3);
        rig.host.showDelay = delay;
        rig.cycle->Begin(false);
        ASSERT_EQ(rig.host.texts, std::vector<int>{0});  // line shown at once, no flash, no sound
        EXPECT_TRUE(rig.host.blinks.empty());
        EXPECT_EQ(rig.Played("Event.wav"), 0);

        const int period = 2 * delay + 2;
        rig.Ticks(3 * period + 1);
        // A flash on every tick; the event changes on ticks period, 2 period, 3 period.
        ASSERT_EQ(rig.host.blinks.size(), static_cast<std::size_t>(3 * period + 1));
        for (int t = 1; t <= 3 * period + 1; ++t)
            EXPECT_EQ(rig.host.blinks[static_cast<std::size_t>(t - 1)], (t / period) % 3) << "tick " << t;
        EXPECT_EQ(rig.host.texts, (std::vector<int>{0, 1, 2, 0}));
        EXPECT_EQ(rig.Played("Event.wav"), 3);
    }
}

TEST(DisplayCycle, DelayIsReadAtEveryTick)
{
    Rig rig(2);
    rig.cycle->Begin(false);
    rig.Ticks(3);  // flash counter 3 under the default delay of 5
    rig.host.showDelay = 0;
    rig.Ticks(1);  // 3 × 500 ms > 0: moves on at once
    EXPECT_EQ(rig.host.texts, (std::vector<int>{0, 1}));
}

TEST(DisplayCycle, ScheduleEveryMinuteAndRepaintEveryFiveMinutesFromTheFirstTick)
{
    Rig rig(1);
    rig.cycle->Begin(false);
    rig.Ticks(1201);
    ASSERT_EQ(rig.host.scheduleTicks.size(), 11u);
    EXPECT_EQ(rig.host.scheduleTicks.front(), 1);
    EXPECT_EQ(rig.host.scheduleTicks[1], 121);
    EXPECT_EQ(rig.host.scheduleTicks.back(), 1201);
    EXPECT_EQ(rig.host.repaintTicks, (std::vector<long long>{1, 601, 1201}));
    EXPECT_EQ(rig.cycle->TickCount(), 1201);
}

TEST(DisplayCycle, IndexStaysInsideAShorterListAfterARefill)
{
    Rig rig(10);
    rig.host.showDelay = 0;
    rig.cycle->Begin(false);
    rig.Ticks(14);  // seven changes: 0 → 7
    ASSERT_EQ(rig.cycle->CurrentEvent(), 7);
    rig.host.visible.assign(5, true);
    rig.Ticks(2);
    EXPECT_EQ(rig.cycle->CurrentEvent(), 3);  // (7 + 1) mod 5
    EXPECT_EQ(rig.host.texts.back(), 3);
}

TEST(DisplayCycle, NextVisibleEventSkipsEventsOffTheMap)
{
    Rig rig(4);
    rig.host.visible = {false, true, false, true};
    EXPECT_EQ(rig.cycle->NextVisibleEvent(), 1);
    EXPECT_EQ(rig.cycle->NextVisibleEvent(), 3);
    EXPECT_EQ(rig.cycle->NextVisibleEvent(), 1);

    rig.host.visible = {false, false, false, false};
    EXPECT_EQ(rig.cycle->NextVisibleEvent(), -1);
    EXPECT_EQ(rig.cycle->CurrentEvent(), 1);  // once round, back where it was

    rig.host.visible.clear();
    EXPECT_EQ(rig.cycle->NextVisibleEvent(), -1);
    EXPECT_EQ(rig.cycle->CurrentEvent(), 1);
}

TEST(DisplayCycle, EmptyListIsRetriedUntilARefreshBringsEvents)
{
    Rig rig(0);
    rig.cycle->Begin(false);
    rig.Ticks(5);
    EXPECT_TRUE(rig.host.blinks.empty());
    EXPECT_TRUE(rig.host.texts.empty());

    rig.host.visible.assign(2, true);  // a refresh filled the list
    rig.Ticks(6);
    EXPECT_TRUE(rig.host.texts.empty());  // the next attempt is due on tick 12
    rig.Ticks(1);
    EXPECT_EQ(rig.host.texts, std::vector<int>{0});
    EXPECT_EQ(rig.host.blinks, std::vector<int>{0});
    EXPECT_EQ(rig.Played("Event.wav"), 1);
}

TEST(DisplayCycle, StartSoundOnlyWhenWantedAndEventSoundNotOverIt)
{
    {
        Rig rig(2, {{"Tremors.wav", 2000}});
        rig.cycle->Begin(false);
        EXPECT_EQ(rig.Played("Tremors.wav"), 0);
    }
    Rig rig(2, {{"Tremors.wav", 2000}});
    rig.host.showDelay = 0;
    rig.cycle->Begin(true);
    EXPECT_EQ(rig.Played("Tremors.wav"), 1);
    rig.Ticks(2);  // first change after 1 s: the rumble still plays
    EXPECT_EQ(rig.host.texts, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.Played("Event.wav"), 0);
    rig.Ticks(2);  // second change after 2 s: the rumble has ended
    EXPECT_EQ(rig.Played("Event.wav"), 1);
}

TEST(DisplayCycle, HugeOrNegativeDelaysNeitherOverflowNorStall)
{
    Rig rig(2);
    rig.host.showDelay = 2147483647;
    rig.cycle->Begin(false);
    rig.Ticks(50);
    EXPECT_EQ(rig.host.texts, std::vector<int>{0});
    rig.host.showDelay = -3;
    rig.Ticks(1);
    EXPECT_EQ(rig.host.texts, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace velmora
