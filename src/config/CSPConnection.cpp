/*
 * Lets the user pick the online check and the proxy, and checks host and port before they are
 * stored. OnInitPage binds both lists to their controls and fills them; the other methods need
 * those bindings, so the page must be activated before Load, Validate or Store. Changes reach the
 * shared settings object only in Store.
 */
#include "config/CSPConnection.h"

#include <QComboBox>

#include "lang/LangTable.h"
#include "resources/DialogTemplate.h"
#include "settings/AppSettings.h"
#include "settings/NumberText.h"

namespace velmora {
CSPConnection::CSPConnection(AppSettings& settings)
    : CPropertyPage(kConnectionPageTemplate, "cspconnect.title"), settings_(settings)
{
}

void CSPConnection::OnInitPage()
{
    TranslateItems({1138, 1140, 1143, 1144});
    online_.emplace(ItemAs<QComboBox>(kOnlineList), OptionList::OnlineStatus);
    proxy_.emplace(ItemAs<QComboBox>(kProxyList), OptionList::Proxy);
    FillLists();
    // Connected after the first fill, so that adding the entries does not run the rule.
    QObject::connect(proxy_->Box(), &QComboBox::currentIndexChanged, this, [this] { ApplyEnableRule(); });
}

void CSPConnection::ApplyEnableRule()
{
    const bool manual = proxy_->FirstMatch() == kManualProxy;
    Item(kProxyHost)->setEnabled(manual);
    Item(kProxyPort)->setEnabled(manual);
}

void CSPConnection::FillLists()
{
    online_->Fill();
    proxy_->Fill();
}

void CSPConnection::Load()
{
    LoadField(kProxyHost, settings_.GetText(setting::kProxyHost));
    LoadField(kProxyPort, settings_.GetText(setting::kProxyPort));
    online_->Load(settings_);
    proxy_->Load(settings_);
    // Called outright because the box sends no index change when the loaded entry is already the
    // current one.
    ApplyEnableRule();
}

bool CSPConnection::Validate(std::string& message)
{
    // Host and port matter only for the manual proxy, so an empty host does not hold up another
    // choice.
    if (proxy_->LastMatch() != kManualProxy) {
        return true;
    }
    if (FieldText(kProxyHost).empty()) {
        message = LangTable::Instance().Text("cspconnection.const.valerr-host", "Proxy host must be defined");
        return false;
    }
    const int port = LeadingInt(FieldText(kProxyPort));
    const SettingRange range = RangeOf(setting::kProxyPort);
    if (port < range.low || port > range.high) {
        message = LangTable::Instance().Text("cspconnection.const.valerr-port",
                                             "Proxy Port must be in 1-65535 range.");
        return false;
    }
    return true;
}

// Host and port are kept as typed, whichever proxy is chosen.
void CSPConnection::Store()
{
    settings_.SetText(setting::kProxyHost, FieldText(kProxyHost));
    settings_.SetText(setting::kProxyPort, FieldText(kProxyPort));
    online_->Store(settings_);
    proxy_->Store(settings_);
}

}  // namespace velmora
