/*
 * Derives the earliest next try from the number of failures in a row; Failed raises that count,
 * and Succeeded clears both it and the time.
 */
#include "saver/RetryBackoff.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace velmora {

namespace {

constexpr double kJitter = 0.2;
// 60 s doubled this often is far beyond the longest wait: no need to count on.
constexpr int kMostDoublings = 20;

}  // namespace

RetryBackoff::RetryBackoff()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void RetryBackoff::Failed(AbsoluteTime now, AbsoluteTime retryAfter)
{
    failures_ = std::min(failures_ + 1, kMostDoublings + 1);
    const double doubled = static_cast<double>(kFirstWait) * std::ldexp(1.0, failures_ - 1);
    const double capped = std::min(doubled, static_cast<double>(kLongestWait));
    // Jitter follows the cap, so a wait may exceed kLongestWait: the sixth failure gives 1920 s,
    // capped to 1800, then spread over 1440 to 2160. Retry-After is applied last, so jitter cannot
    // shorten it.
    double wait = capped * (1.0 - kJitter + 2.0 * kJitter * random_());
    wait = std::max(wait, static_cast<double>(std::clamp<AbsoluteTime>(retryAfter, 0, kLongestRetryAfter)));
    nextTry_ = now + static_cast<AbsoluteTime>(std::llround(wait));
}

void RetryBackoff::Succeeded()
{
    failures_ = 0;
    nextTry_.reset();
}

}  // namespace velmora
