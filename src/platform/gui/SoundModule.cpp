#include "platform/gui/SoundModule.h"

#include <dlfcn.h>

#include <string>

#include "platform/Installation.h"

namespace velmora::platform {

namespace {

// Loads the module on its first Start; the module stays loaded for the
// process, as the objects it made need its code until the end.
class ModuleSoundOutput : public SoundOutput {
public:
    bool IsPlaying() const override { return output_ && output_->IsPlaying(); }

    bool Start(const std::string& path) override
    {
        if (!tried_) {
            tried_ = true;
            output_ = Load();
        }
        return output_ && output_->Start(path);
    }

private:
    static std::unique_ptr<SoundOutput> Load()
    {
        const std::string file = Installation::OfThisProgram().ModuleFolder() + kSoundModuleFile;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            return nullptr;
        using Make = SoundOutput* (*)();
        const auto make = reinterpret_cast<Make>(dlsym(module, kSoundModuleEntry));
        return std::unique_ptr<SoundOutput>(make ? make() : nullptr);
    }

    bool tried_ = false;
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeSoundOutput()
{
    return std::make_unique<ModuleSoundOutput>();
}

}  // namespace velmora::platform
