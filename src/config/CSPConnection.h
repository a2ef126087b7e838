#pragma once

#include <optional>

#include "config/COptionBinder.h"
#include "config/CPropertyPage.h"
#include "config/OptionListBox.h"

namespace velmora {

class AppSettings;

// The Connection page: how the program decides it is online, and the proxy
// its downloads use.
class CSPConnection : public CPropertyPage, public COptionBinder {
public:
    enum Control {
        kOnlineList = 1139,
        kProxyList = 1142,
        kProxyHost = 1145,
        kProxyPort = 1146,
    };
    // The proxy list's entry for the host and port typed on this page.
    static constexpr int kManualProxy = 2;

    explicit CSPConnection(AppSettings& settings);

    void FillLists() override;
    void Load() override;
    void Store() override;
    bool Validate(std::string& message) override;

protected:
    void OnInitPage() override;

private:
    // Host and port are editable only for the manual proxy.
    void ApplyEnableRule();

    AppSettings& settings_;
    std::optional<OptionListBox> online_;
    std::optional<OptionListBox> proxy_;
};

}  // namespace velmora
