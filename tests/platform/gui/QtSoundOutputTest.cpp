#include "platform/gui/sound/QtSoundOutput.h"

#include "saver/SoundPlayer.h"
#include "support/PulseAudioServer.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/UnixSocket.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Real playback through Qt Multimedia into a private PulseAudio null sink.
class QtSoundOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new test::PulseAudioServer;
        started_ = server_->Start();
    }
    static void TearDownTestSuite() { delete server_; }
    void SetUp() override { ASSERT_TRUE(started_) << server_->Error(); }

    static bool WaitUntilSilent(const platform::SoundOutput& output, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (output.IsPlaying() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !output.IsPlaying();
    }

    static std::string DataFolder() { return std::string(VELMORA_SOURCE_DIR) + "/data/"; }

    static test::PulseAudioServer* server_;
    static bool started_;
};
test::PulseAudioServer* QtSoundOutputTest::server_ = nullptr;
bool QtSoundOutputTest::started_ = false;

TEST_F(QtSoundOutputTest, PlaysToTheEndAndDropsWhatIsAskedMeanwhile)
{
    auto owned = std::make_unique<platform::QtSoundOutput>();
    platform::QtSoundOutput& output = *owned;
    SoundPlayer player(std::move(owned));
    player.SetDirectory(DataFolder());

    ASSERT_TRUE(player.Play("Tremors.wav"));
    EXPECT_TRUE(output.IsPlaying());
    EXPECT_FALSE(player.Play("Event.wav"));  // the rumble lasts two seconds
    ASSERT_TRUE(WaitUntilSilent(output, test::kEventLimitMs));
    EXPECT_TRUE(player.Play("Event.wav"));
    EXPECT_TRUE(WaitUntilSilent(output, test::kEventLimitMs));
    EXPECT_TRUE(player.Play("Event.wav"));  // a decoded sound plays again
}

TEST_F(QtSoundOutputTest, MissingOrBrokenFilesChangeNothing)
{
    const test::TempFolder folder;
    const std::string broken = folder.Write("broken.wav", "RIFF but not a sound");

    platform::QtSoundOutput output;
    EXPECT_FALSE(output.Start(DataFolder() + "NoSuch.wav"));
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_FALSE(output.Start(broken));  // decoded at once: no sound in it
    EXPECT_FALSE(output.IsPlaying());
    EXPECT_FALSE(output.Start(broken));
    EXPECT_TRUE(output.Start(DataFolder() + "Event.wav"));
    EXPECT_FALSE(output.Start(broken));  // and the sound that plays goes on
    EXPECT_TRUE(output.IsPlaying());
}

// A sound server that takes the connection and never answers (one that has
// hung) is asked on a thread of its own: nothing waits for it, the output
// counts as playing until the question's time is up, and stays silent after.
TEST_F(QtSoundOutputTest, AServerThatNeverAnswersLeavesTheOutputSilentAndNothingWaits)
{
    const test::TempFolder folder;
    const test::SilentUnixSocket hung(folder.File("native"));
    ASSERT_TRUE(hung.Listening());
    const test::ScopedEnv server("PULSE_SERVER", "unix:" + folder.File("native"));

    platform::QtSoundOutput output(std::chrono::milliseconds(200));
    EXPECT_TRUE(output.Start(DataFolder() + "Event.wav"));
    EXPECT_TRUE(output.IsPlaying());
    ASSERT_TRUE(WaitUntilSilent(output, test::kEventLimitMs));
    EXPECT_FALSE(output.Start(DataFolder() + "Event.wav"));
    EXPECT_FALSE(output.IsPlaying());
}

}  // namespace
}  // namespace velmora
