#pragma once

#include "platform/gui/SoundOutput.h"

#include <map>
#include <memory>
#include <string>

class QSoundEffect;

namespace velmora::platform {

// SoundOutput through Qt Multimedia. Each file is decoded once and kept, so
// that the sounds of the display cycle start without delay.
class QtSoundOutput : public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    bool IsPlaying() const override;
    bool Start(const std::string& path) override;

private:
    QSoundEffect* EffectFor(const std::string& path);

    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
};

}  // namespace velmora::platform
