#pragma once

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"

namespace velmora {

// The About page. It holds no settings: loading, storing and checking do nothing.
class CSPGeneral : public CPropertyPage, public COptionBinder {
public:
    CSPGeneral();

    void FillLists() override {}
    void Load() override {}
    void Store() override {}
    bool Validate(std::string&) override { return true; }

protected:
    void OnInitPage() override {}
};

}  // namespace velmora
