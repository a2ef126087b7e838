#include "saver/RetryBackoff.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace velmora {
namespace {

// The waits after failures in a row, for a jitter draw.
std::vector<AbsoluteTime> Waits(double draw, int failures)
{
    RetryBackoff backoff;
    backoff.SetRandom([draw] { return draw; });
    std::vector<AbsoluteTime> waits;
    AbsoluteTime now = 1'000'000;
    for (int i = 0; i < failures; ++i) {
        backoff.Failed(now, 0);
        waits.push_back(*backoff.NextTry() - now);
        EXPECT_FALSE(backoff.MayTry(*backoff.NextTry() - 1));
        now = *backoff.NextTry();
        EXPECT_TRUE(backoff.MayTry(now));
    }
    return waits;
}

TEST(RetryBackoff, DoublesWithinAFifthUpToHalfAnHour)
{
    EXPECT_EQ(Waits(0.5, 8), (std::vector<AbsoluteTime>{60, 120, 240, 480, 960, 1800, 1800, 1800}));
    // The draw stretches or shrinks each wait by up to a fifth, the capped ones too.
    EXPECT_EQ(Waits(0.0, 7), (std::vector<AbsoluteTime>{48, 96, 192, 384, 768, 1440, 1440}));
    EXPECT_EQ(Waits(0.999999, 7), (std::vector<AbsoluteTime>{72, 144, 288, 576, 1152, 2160, 2160}));
    // Days of failures stay at half an hour.
    EXPECT_EQ(Waits(0.5, 100).back(), 1800);
}

TEST(RetryBackoff, RetryAfterIsTheLeastWaitUpToADay)
{
    RetryBackoff backoff;
    backoff.SetRandom([] { return 0.5; });
    struct Case {
        AbsoluteTime retryAfter;
        AbsoluteTime wait;  // after the first failure
    };
    for (const Case& c : {Case{0, 60}, Case{30, 60}, Case{600, 600}, Case{7200, 7200}, Case{31'536'000, 86'400},
                          Case{std::numeric_limits<AbsoluteTime>::max(), 86'400}, Case{-5, 60}}) {
        backoff.Succeeded();
        EXPECT_TRUE(backoff.MayTry(0));
        backoff.Failed(0, c.retryAfter);
        EXPECT_EQ(backoff.NextTry(), c.wait) << c.retryAfter;
    }
}

}  // namespace
}  // namespace velmora
