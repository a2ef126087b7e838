#pragma once

#include "platform/gui/SoundOutput.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QAudioSink;

namespace velmora::platform {

// SoundOutput through Qt Multimedia's audio sink. Each file is decoded once,
// on its first Start, and kept, so that the sounds of the display cycle start
// without delay; a file that does not decode is refused from then on. The
// decoding is ours and synchronous: no loader thread of Qt's can still be at
// work when the program ends.
class QtSoundOutput : public SoundOutput {
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    bool IsPlaying() const override;
    bool Start(const std::string& path) override;

private:
    struct Sound {
        QAudioFormat format;
        QByteArray samples;
    };

    const std::optional<Sound>& SoundFor(const std::string& path);
    void StopPlaying();

    std::map<std::string, std::optional<Sound>> sounds_;
    QBuffer playing_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace velmora::platform
