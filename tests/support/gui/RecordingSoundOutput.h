#pragma once

#include "platform/gui/SoundOutput.h"

#include <map>
#include <string>
#include <vector>

namespace velmora::test {

// A sound output on a fake clock: records every sound it starts and counts a
// sound as playing for the duration given for its file name (0 by default).
class RecordingSoundOutput : public platform::SoundOutput {
public:
    explicit RecordingSoundOutput(std::map<std::string, int> durationsMs = {})
        : durationsMs_(std::move(durationsMs))
    {
    }

    bool IsPlaying() const override { return nowMs_ < playingUntilMs_; }

    bool Start(const std::string& path) override
    {
        started.push_back(path);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        const auto duration = durationsMs_.find(name);
        playingUntilMs_ = nowMs_ + (duration == durationsMs_.end() ? 0 : duration->second);
        return true;
    }

    void AdvanceMs(long long ms) { nowMs_ += ms; }

    std::vector<std::string> started;  // full paths, in order

private:
    std::map<std::string, int> durationsMs_;
    long long nowMs_ = 0;
    long long playingUntilMs_ = 0;
};

}  // namespace velmora::test
