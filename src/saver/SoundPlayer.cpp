#include "saver/SoundPlayer.h"

#include "platform/gui/SoundModule.h"

namespace velmora {

SoundPlayer::SoundPlayer() : SoundPlayer(platform::MakeSoundOutput()) {}

SoundPlayer::SoundPlayer(std::unique_ptr<platform::SoundOutput> output) : output_(std::move(output)) {}

void SoundPlayer::SetDirectory(const std::string& directory)
{
    directory_ = directory;
    if (directory_.empty() || directory_.back() != '/')
        directory_ += '/';
}

bool SoundPlayer::Play(const std::string& fileName)
{
    if (muted_ || output_->IsPlaying())
        return false;
    return output_->Start(directory_ + fileName);
}

}  // namespace velmora
