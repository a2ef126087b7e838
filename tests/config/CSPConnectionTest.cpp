#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "config/CSPConnection.h"
#include "settings/AppSettings.h"

namespace velmora {
namespace {

class ConnectionPage : public testing::Test {
protected:
    void SetUp() override
    {
        page.Activate();
        page.Load();
    }

    bool FieldsEnabled()
    {
        const bool host = page.Item(CSPConnection::kProxyHost)->isEnabled();
        EXPECT_EQ(page.Item(CSPConnection::kProxyPort)->isEnabled(), host);
        return host;
    }

    AppSettings settings;
    CSPConnection page{settings};
};

TEST_F(ConnectionPage, ProxyListDecidesWhetherHostAndPortAreEditable)
{
    EXPECT_EQ(page.Caption(), "Connection");
    EXPECT_EQ(page.ItemAs<QComboBox>(CSPConnection::kOnlineList)->currentText(),
              "Online when a IP address is present");
    EXPECT_FALSE(FieldsEnabled());
    test::TypeInto(page, CSPConnection::kProxyHost, "proxy.lan");
    test::Choose(page, CSPConnection::kProxyList, 2);
    EXPECT_TRUE(FieldsEnabled());
    test::Choose(page, CSPConnection::kProxyList, 1);
    EXPECT_FALSE(FieldsEnabled());
    test::Choose(page, CSPConnection::kProxyList, 2);
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_EQ(page.ItemAs<QLineEdit>(CSPConnection::kProxyHost)->text(), "proxy.lan");
}

TEST_F(ConnectionPage, ManualProxyNeedsHostAndPort)
{
    const struct {
        const char* host;
        const char* port;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"proxy.lan", "65535", nullptr},
        {"proxy.lan", "1", nullptr},
        {"proxy.lan", "0080", nullptr},
        {" ", "8080", nullptr},
        {"proxy.lan", "65536", "Proxy Port must be in 1-65535 range."},
        {"proxy.lan", "0", "Proxy Port must be in 1-65535 range."},
        {"proxy.lan", "", "Proxy Port must be in 1-65535 range."},
        {"proxy.lan", "99999999999", "Proxy Port must be in 1-65535 range."},
        {"", "8080", "Proxy host must be defined"},
    };
    test::Choose(page, CSPConnection::kProxyList, 2);
    for (const auto& c : cases) {
        test::TypeInto(page, CSPConnection::kProxyHost, c.host);
        test::TypeInto(page, CSPConnection::kProxyPort, c.port);
        std::string message;
        EXPECT_EQ(page.Validate(message), c.message == nullptr) << c.host << ":" << c.port;
        EXPECT_EQ(message, c.message ? c.message : "") << c.host << ":" << c.port;
    }
}

TEST_F(ConnectionPage, OtherModesStoreHostAndPortUnchecked)
{
    test::Choose(page, CSPConnection::kProxyList, 0);
    test::Choose(page, CSPConnection::kOnlineList, 3);
    std::string message;
    EXPECT_TRUE(page.Validate(message));
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kProxyHost), "");
    EXPECT_EQ(settings.GetText(setting::kProxyPort), "");
    EXPECT_EQ(settings.GetText(setting::kUseProxy), "0");
    EXPECT_EQ(settings.GetText(setting::kOnlineStatusDetection), "3");
}

TEST_F(ConnectionPage, PortIsStoredAsTyped)
{
    test::Choose(page, CSPConnection::kProxyList, 2);
    test::TypeInto(page, CSPConnection::kProxyHost, "proxy.lan");
    test::TypeInto(page, CSPConnection::kProxyPort, "0080");
    page.Store();
    EXPECT_EQ(settings.GetText(setting::kProxyPort), "0080");
    EXPECT_EQ(settings.GetText(setting::kUseProxy), "2");
}

TEST_F(ConnectionPage, StoredManualProxyWithoutHostOpensEditableAndIsRefused)
{
    settings.SetText(setting::kUseProxy, "2");
    page.Load();
    EXPECT_TRUE(FieldsEnabled());
    std::string message;
    EXPECT_FALSE(page.Validate(message));
    EXPECT_EQ(message, "Proxy host must be defined");
}

}  // namespace
}  // namespace velmora
