#include "saver/SoundPlayer.h"

#include "platform/gui/SoundModule.h"
#include "support/WaitUntil.h"
#include "support/gui/RecordingSoundOutput.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>

namespace velmora {
namespace {

using test::RecordingSoundOutput;

struct PlayerWithOutput {
    explicit PlayerWithOutput(std::map<std::string, int> durations = {})
    {
        auto recording = std::make_unique<RecordingSoundOutput>(std::move(durations));
        output = recording.get();
        player = std::make_unique<SoundPlayer>(std::move(recording));
    }
    RecordingSoundOutput* output;
    std::unique_ptr<SoundPlayer> player;
};

TEST(SoundPlayer, DirectoryGetsOneTrailingSlash)
{
    PlayerWithOutput p;
    p.player->SetDirectory("/opt/velmora");
    EXPECT_EQ(p.player->Directory(), "/opt/velmora/");
    p.player->SetDirectory("/opt/velmora/");
    EXPECT_EQ(p.player->Directory(), "/opt/velmora/");

    EXPECT_TRUE(p.player->Play("Event.wav"));
    EXPECT_EQ(p.output->started, std::vector<std::string>{"/opt/velmora/Event.wav"});
}

TEST(SoundPlayer, MutedPlaysNothing)
{
    PlayerWithOutput p;
    p.player->SetDirectory("/d");
    p.player->SetMuted(true);
    EXPECT_FALSE(p.player->Play("Tremors.wav"));
    EXPECT_TRUE(p.output->started.empty());
}

TEST(SoundPlayer, SoundAskedForWhileAnotherPlaysIsDropped)
{
    PlayerWithOutput p({{"Tremors.wav", 2000}});
    p.player->SetDirectory("/d");
    EXPECT_TRUE(p.player->Play("Tremors.wav"));
    p.output->AdvanceMs(1999);
    EXPECT_FALSE(p.player->Play("Event.wav"));
    p.output->AdvanceMs(1);
    EXPECT_TRUE(p.player->Play("Event.wav"));
    EXPECT_EQ(p.output->started, (std::vector<std::string>{"/d/Tremors.wav", "/d/Event.wav"}));
}

// A held player starts nothing; the first sound asked for is the one
// Release starts, as if it had been playing since: the sounds after it are dropped.
TEST(SoundPlayer, HeldTheFirstSoundWaitsForReleaseAndDropsTheRest)
{
    PlayerWithOutput p({{"Tremors.wav", 2000}});
    p.player->SetDirectory("/d");
    p.player->Hold();
    EXPECT_TRUE(p.player->Play("Tremors.wav"));
    EXPECT_FALSE(p.player->Play("Receive.wav"));
    EXPECT_TRUE(p.output->started.empty());
    p.player->Release();
    EXPECT_EQ(p.output->started, std::vector<std::string>{"/d/Tremors.wav"});
    EXPECT_FALSE(p.player->Play("Event.wav")) << "Tremors.wav still plays";

    p.player->Hold();
    p.player->SetMuted(true);
    EXPECT_FALSE(p.player->Play("Event.wav"));
    p.player->Release();
    EXPECT_EQ(p.output->started.size(), 1u);
}

// Without any sound device (no sound server here) the real output stays
// silent once the server has not answered, and never counts as busy after,
// so later sounds are not blocked.
TEST(SoundPlayer, WithoutASoundDeviceNothingPlaysAndNothingHangs)
{
    setenv("PULSE_SERVER", "unix:/nonexistent/velmora-no-sound", 1);
    std::unique_ptr<platform::SoundOutput> owned = platform::MakeSoundOutput();
    const platform::SoundOutput& output = *owned;
    SoundPlayer player(std::move(owned));
    player.SetDirectory(std::string(VELMORA_SOURCE_DIR) + "/data");
    player.Play("Tremors.wav");
    ASSERT_TRUE(QTest::qWaitFor([&output] { return !output.IsPlaying(); }, test::kEventLimitMs));
    EXPECT_FALSE(player.Play("Event.wav"));
    EXPECT_FALSE(output.IsPlaying());
}

}  // namespace
}  // namespace velmora
