#pragma once

#include <string>

namespace velmora {

// What the configuration dialog asks of every page: fill its lists, load its
// controls from the settings, check them, and store them back into the
// settings in memory. Saving to the registry is the dialog's job.
class COptionBinder {
public:
    virtual ~COptionBinder() = default;

    virtual void FillLists() = 0;
    virtual void Load() = 0;
    virtual void Store() = 0;
    // False, with `message` set to the reason, when the page's input is not acceptable.
    virtual bool Validate(std::string& message) = 0;
};

}  // namespace velmora
