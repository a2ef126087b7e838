/*
 * Joins the set folder and a file name and gives the path to the sound output, one sound at a
 * time. While held, the first name asked for is kept in waiting_, and Release sends it back
 * through Play.
 */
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
    if (muted_ || !waiting_.empty() || output_->IsPlaying())
        return false;
    if (held_) {
        waiting_ = fileName;
        return true;
    }
    return output_->Start(directory_ + fileName);
}

void SoundPlayer::Release()
{
    // Cleared before the call to Play, which would otherwise put the name back into waiting_.
    held_ = false;
    const std::string fileName = std::move(waiting_);
    // A moved-from string may still hold text, and a non-empty waiting_ makes Play refuse.
    waiting_.clear();
    if (!fileName.empty())
        Play(fileName);
}

}  // namespace velmora
