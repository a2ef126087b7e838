/*
 * Plays decoded wave files through a QAudioSink, holding the first back until a helper thread has
 * learned whether the sound server answers. Start gets the samples from SoundFor, then server_
 * decides: the first sound goes to AskServer, whose answer brings it back to Start, and later ones
 * reach Play directly. The helper touches only serverLimit_ and answers_, so the other state needs
 * no lock.
 */
#include "platform/gui/sound/QtSoundOutput.h"

#include "platform/WaveFile.h"
#include "platform/gui/sound/SoundServer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFileInfo>
#include <QMediaDevices>

namespace velmora::platform {

namespace {

QAudioFormat::SampleFormat QtSample(WaveSound::Sample sample)
{
    switch (sample) {
    case WaveSound::Sample::UInt8:
        return QAudioFormat::UInt8;
    case WaveSound::Sample::Int16:
        return QAudioFormat::Int16;
    case WaveSound::Sample::Int32:
        return QAudioFormat::Int32;
    case WaveSound::Sample::Float:
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

}  // namespace

QtSoundOutput::QtSoundOutput(std::chrono::milliseconds serverLimit) : serverLimit_(serverLimit) {}

QtSoundOutput::~QtSoundOutput()
{
    // The question has a time limit; its answer, posted to answers_, goes with it.
    if (asking_.joinable())
        asking_.join();
    StopPlaying();
}

bool QtSoundOutput::IsPlaying() const
{
    // A sink that has run out of data goes idle, which ends ActiveState, so a finished sound needs
    // no cleanup to count as over.
    return server_ == Server::Asking || (sink_ != nullptr && sink_->state() == QAudio::ActiveState);
}

bool QtSoundOutput::Start(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable())
        return false;
    const std::string whole = file.absoluteFilePath().toStdString();
    // Decoding comes before the server question, so an undecodable file is refused and leaves
    // server_ Unasked.
    const std::optional<Sound>& sound = SoundFor(whole);
    if (!sound)
        return false;
    switch (server_) {
    case Server::Unasked:
        AskServer(whole);
        return true;
    case Server::Answers:
        return Play(*sound);
    case Server::Asking:
    case Server::Silent:
        break;
    }
    return false;
}

void QtSoundOutput::AskServer(const std::string& firstSound)
{
    server_ = Server::Asking;
    firstSound_ = firstSound;
    asking_ = std::thread([this] {
        const bool answers = SoundServerAnswers(serverLimit_);
        // Queued, so ServerAnswered runs in the event loop of answers_'s thread; run on the
        // helper, it would join itself.
        QMetaObject::invokeMethod(
            &answers_, [this, answers] { ServerAnswered(answers); }, Qt::QueuedConnection);
    });
}

void QtSoundOutput::ServerAnswered(bool answers)
{
    asking_.join();
    // Must change before Start below, which refuses every sound while server_ is Asking.
    server_ = answers ? Server::Answers : Server::Silent;
    const std::string first = std::move(firstSound_);
    firstSound_.clear();
    if (answers)
        Start(first);
}

bool QtSoundOutput::Play(const Sound& sound)
{
    // Without a sound device nothing would be heard; silence is the honest answer.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    // The old sink must let go of playing_ first, and QBuffer takes no new data while open.
    StopPlaying();
    playing_.setData(sound.samples);  // shares the decoded bytes
    playing_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, sound.format);
    sink_->start(&playing_);
    return sink_->error() == QAudio::NoError;
}

const std::optional<QtSoundOutput::Sound>& QtSoundOutput::SoundFor(const std::string& path)
{
    auto found = sounds_.find(path);
    if (found != sounds_.end())
        return found->second;
    std::optional<Sound> sound;
    if (const auto wave = ReadWaveFile(path)) {
        sound.emplace();
        sound->format.setSampleRate(wave->sampleRate);
        sound->format.setChannelCount(wave->channels);
        sound->format.setSampleFormat(QtSample(wave->sample));
        sound->samples = QByteArray(wave->samples.data(), static_cast<qsizetype>(wave->samples.size()));
    }
    // A failed decode is stored as an empty optional, so the file is not read again. Map
    // references survive later insertions.
    return sounds_.emplace(path, std::move(sound)).first->second;
}

void QtSoundOutput::StopPlaying()
{
    if (sink_)
        sink_->stop();
    sink_.reset();
    playing_.close();
}

}  // namespace velmora::platform
