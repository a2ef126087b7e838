#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "config/CSPGeneral.h"
#include "controls/HyperlinkLabel.h"
#include "lang/LangTable.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/MessageBoxWatcher.h"
#include "support/gui/OpenedUrls.h"

namespace velmora {
namespace {

constexpr char kServices[] =
    "[Services]\n"
    "FeedBaseUrl=http://feeds.example.org\n"
    "MakerNotice=Made by us\n"
    "MakerSite=https://maker.example/\n"
    "TranslationsPage=https://maker.example/translate/\n"
    "DownloadPage=https://maker.example/download/\n";

// An About page over a program folder of its own, with its language file.
class AboutPage : public testing::Test {
protected:
    void SetUp() override { LangTable::Instance().SetFile(folder.File("english.lang")); }

    CSPGeneral& Open(const std::string& services = kServices)
    {
        folder.Write("velmora.conf", services);
        page = std::make_unique<CSPGeneral>(settings, folder.Path() + "/");
        page->Activate();
        page->show();  // the answer of a check is shown only while the page is up
        return *page;
    }

    // "Check for updates" as a click runs it, and its answer once it came.
    bool CheckForUpdates()
    {
        page->CheckForUpdates();
        return QTest::qWaitFor([this] { return !page->IsCheckingForUpdates(); }, test::kEventLimitMs);
    }

    HyperlinkLabel* Link(int id) { return page->ItemAs<HyperlinkLabel>(id); }
    QString Text(int id) { return page->ItemAs<QLabel>(id)->text(); }
    void Click(int id) { QTest::mouseClick(Link(id), Qt::LeftButton, {}, QPoint(2, 2)); }

    test::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
    test::TempFolder folder;
    AppSettings settings;
    std::unique_ptr<CSPGeneral> page;
};

TEST_F(AboutPage, ShowsTheProductTheMakerAndTheFeedSource)
{
    Open();
    EXPECT_EQ(page->Caption(), "About");
    EXPECT_EQ(Text(CSPGeneral::kProductLine), "Velmora v1.20");
    EXPECT_EQ(Text(CSPGeneral::kSystemsLine), "for Linux desktops (X11)");
    EXPECT_EQ(Text(CSPGeneral::kMakerNotice), "Made by us");
    EXPECT_EQ(Link(CSPGeneral::kMakerLink)->text(), "https://maker.example/");
    EXPECT_EQ(Link(CSPGeneral::kMakerLink)->Target(), "https://maker.example/");

    // A long address is cut short on screen only.
    const std::string longSite = "https://www.a-maker-with-a-long-name.example/products/velmora/";
    Open("[Services]\nMakerSite=" + longSite + "\n");
    EXPECT_TRUE(Link(CSPGeneral::kMakerLink)->ShownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(Link(CSPGeneral::kMakerLink)->text().toStdString(), longSite);
    EXPECT_EQ(Link(CSPGeneral::kMakerLink)->Target().toStdString(), longSite);
    Open();
    EXPECT_EQ(page->ItemAs<QGroupBox>(1155)->title(), "USGS Earthquakes");
    EXPECT_TRUE(Text(1153).startsWith("Earthquakes are obtained via RSS feeds provided by the USGS"));
    EXPECT_EQ(Link(CSPGeneral::kFeedPageLink)->text(), "USGS RSS feeds");
    EXPECT_EQ(page->ItemAs<QPushButton>(CSPGeneral::kCheckForUpdates)->text(), "&Check for updates");

    // The badge and the text lead to the same USGS page.
    EXPECT_FALSE(Link(CSPGeneral::kUsgsLogoLink)->pixmap().isNull());
    test::OpenedUrls opened;
    Click(CSPGeneral::kUsgsLogoLink);
    Click(CSPGeneral::kFeedPageLink);
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toString(), "https://earthquake.usgs.gov/earthquakes/feed/v1.0/geojson.php");
    EXPECT_EQ(opened.urls[1], opened.urls[0]);

    std::string message;
    EXPECT_TRUE(page->Validate(message));
}

TEST_F(AboutPage, TheTranslatorLinkAndTheSystemsLineComeFromTheLanguageFile)
{
    Open();
    EXPECT_EQ(Link(CSPGeneral::kTranslatorLink)->text(), "Default language file");
    test::OpenedUrls opened;
    Click(CSPGeneral::kTranslatorLink);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), "https://maker.example/translate/");

    folder.Write("italiano.lang",
                 "[Language]\ncspgeneral.st.translatedby=Tradotto da Lucia\n"
                 "cspgeneral.st.translatedbyurl=https://lucia.example/\n"
                 "cspgeneral.st.systems=per desktop Linux (X11)\n");
    LangTable::Instance().SetFile(folder.File("italiano.lang"));
    Open();
    EXPECT_EQ(Text(CSPGeneral::kSystemsLine), "per desktop Linux (X11)");
    EXPECT_EQ(Link(CSPGeneral::kTranslatorLink)->text(), "Tradotto da Lucia");
    Click(CSPGeneral::kTranslatorLink);
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[1].toString(), "https://lucia.example/");
}

TEST_F(AboutPage, CheckForUpdatesOffersTheDownloadPageForANewerVersion)
{
    test::LocalHttpServer server;
    server.Serve("/versions/versions.txt", 200, "Velmora\t1.21\r\n");
    Open(std::string(kServices) + "VersionsHost=" + server.BaseUrl() + "\n");
    test::OpenedUrls opened;
    {
        test::MessageBoxWatcher no(QMessageBox::No);
        ASSERT_TRUE(CheckForUpdates());
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].title, "Check for updates");
        EXPECT_EQ(no.shown[0].text, "A newer version is available.\r\nDo you want to download it now?");
        EXPECT_EQ(no.shown[0].icon, QMessageBox::Information);
        EXPECT_TRUE(opened.urls.isEmpty());
    }
    test::MessageBoxWatcher yes(QMessageBox::Yes);
    ASSERT_TRUE(CheckForUpdates());
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), "https://maker.example/download/");
    auto* button = page->ItemAs<QPushButton>(CSPGeneral::kCheckForUpdates);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor) << "the busy cursor is gone";
    EXPECT_EQ(server.CountRequests("/versions/versions.txt"), 2u);
}

TEST_F(AboutPage, CheckForUpdatesSaysUpToDateWhenNothingNewerIsKnown)
{
    std::string gone;
    {
        test::LocalHttpServer stopped;
        gone = stopped.BaseUrl();
    }
    test::LocalHttpServer server;
    server.Serve("/versions/versions.txt", 200, "Velmora 1.20\n");
    const std::string cases[] = {
        "",                                         // no versions host: nobody is asked
        "VersionsHost=" + server.BaseUrl() + "\n",  // the same version
        "VersionsHost=" + gone + "\n",              // the network is unreachable
    };
    for (const std::string& host : cases) {
        Open(std::string(kServices) + host);
        test::MessageBoxWatcher watcher;
        test::OpenedUrls opened;
        ASSERT_TRUE(CheckForUpdates()) << host;
        ASSERT_EQ(watcher.shown.size(), 1u) << host;
        EXPECT_EQ(watcher.shown[0].text, "Installed version is up to date.") << host;
        EXPECT_EQ(watcher.shown[0].title, "Check for updates") << host;
        EXPECT_TRUE(opened.urls.isEmpty()) << host;
    }
    EXPECT_EQ(server.CountRequests("/versions/versions.txt"), 1u);
}

}  // namespace
}  // namespace velmora
