/*
 * Plays sound files through one cached QSoundEffect per absolute path, where Start picks the
 * current effect and IsPlaying asks about that one alone.
 */
#include "platform/gui/QtSoundOutput.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace velmora::platform {

QtSoundOutput::QtSoundOutput() = default;
QtSoundOutput::~QtSoundOutput() = default;

bool QtSoundOutput::IsPlaying() const
{
    return current_ != nullptr && current_->isPlaying();
}

bool QtSoundOutput::Start(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable())
        return false;
    // Without a sound device Qt would still report the effect as playing
    // until it gives up; silence is the honest answer.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return false;
    // The absolute path is the key, so a relative and a full spelling of one file share an effect.
    QSoundEffect* effect = EffectFor(file.absoluteFilePath().toStdString());
    if (effect->status() == QSoundEffect::Error)
        return false;
    current_ = effect;
    effect->play();
    return true;
}

QSoundEffect* QtSoundOutput::EffectFor(const std::string& path)
{
    auto found = effects_.find(path);
    if (found != effects_.end())
        return found->second.get();
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    // The map owns the effects and no entry is erased, so this pointer, and current_ with it,
    // stays valid as long as the object lives.
    return effects_.emplace(path, std::move(effect)).first->second.get();
}

}  // namespace velmora::platform
