#pragma once

#include "platform/gui/SoundOutput.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QAudioSink;

namespace velmora::platform {

// SoundOutput through Qt Multimedia's audio sink. Each file is decoded once,
// on its first Start, and kept, so that the sounds of the display cycle start
// without delay; a file that does not decode is refused from then on. The
// decoding is ours and synchronous: no loader thread of Qt's can still be at
// work when the program ends. Before Qt's first use of the sound system, the
// sound server is asked on a thread of its own whether it answers within
// serverLimit; the first sound plays once it has, and a server that does not
// leaves the output silent for good. Meanwhile the output counts as playing.
// Nothing waits for the answer but the end of the output. The limit is
// generous: a loaded machine's server may be slow, and waiting costs nothing.
class QtSoundOutput : public SoundOutput {
public:
    static constexpr std::chrono::milliseconds kServerLimit{10000};

    explicit QtSoundOutput(std::chrono::milliseconds serverLimit = kServerLimit);
    ~QtSoundOutput() override;

    bool IsPlaying() const override;
    bool Start(const std::string& path) override;

private:
    enum class Server { Unasked, Asking, Answers, Silent };

    struct Sound {
        QAudioFormat format;
        QByteArray samples;
    };

    const std::optional<Sound>& SoundFor(const std::string& path);
    bool Play(const Sound& sound);
    void AskServer(const std::string& firstSound);
    void ServerAnswered(bool answers);
    void StopPlaying();

    std::map<std::string, std::optional<Sound>> sounds_;
    QBuffer playing_;
    std::unique_ptr<QAudioSink> sink_;
    Server server_ = Server::Unasked;
    std::string firstSound_;  // plays once the server has answered
    std::chrono::milliseconds serverLimit_;
    std::thread asking_;
    QObject answers_;  // where the answer arrives, on this output's thread
};

}  // namespace velmora::platform
