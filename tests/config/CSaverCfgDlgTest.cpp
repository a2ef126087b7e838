/*
 * Works the whole configuration dialog through its buttons and fields, then checks the dialog
 * result, the settings object and what a sandboxed registry holds. The fixture saves settings,
 * takes a copy of the user hive and only then builds the dialog, so comparing the hive with that
 * copy shows whether anything was written. Pages load while the dialog is constructed, so a test
 * that needs other stored values or another program folder builds a new dialog over them. Two
 * tests go beyond saving: one leaves a version check waiting on a silent server, the other follows
 * Help to the manual.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <chrono>

#include "PageTestSupport.h"
#include "config/CSaverCfgDlg.h"
#include "controls/HyperlinkLabel.h"
#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/MessageBoxWatcher.h"
#include "support/gui/OpenedUrls.h"

namespace velmora {
namespace {

// A dialog over settings saved in a private registry, with a program folder of its own.
class ConfigDialog : public testing::Test {
protected:
    void SetUp() override
    {
        test::PrepareDialog(programFolder, settings);
        // The time is set before the save, so it is part of the stored state and tests can tell a
        // kept value from a cleared one.
        settings.SetText(setting::kLastDownload, "1766000000");
        ASSERT_TRUE(settings.SaveSettings());
        // Taken after the save and before the dialog exists, so a write made while the dialog is
        // being built would show up as a difference too.
        savedHive = registry.ReadHive(platform::Hive::CurrentUser);
        dialog = std::make_unique<CSaverCfgDlg>(settings, programFolder.Path() + "/");
    }

    // The settings as the registry now holds them.
    AppSettings Saved()
    {
        // A fresh object is filled from the registry, so the values cannot come from the memory of
        // the fixture's settings.
        AppSettings saved;
        saved.SetKeyPath(AppSettings::kKeyPath);
        saved.LoadSettings();
        return saved;
    }

    // click() runs the handler before it returns, so the result and the registry can be checked on
    // the next line.
    void PressOk() { qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kOk))->click(); }

    // Ticking the box is enough: the bounds that the page has loaded do not pass its check until a
    // test types larger maxima.
    void MakeMapInvalid() { dialog->MapPage().ItemAs<QCheckBox>(CSPMap::kUseCustomMap)->setChecked(true); }

    void MakeConnectionInvalid()
    {
        test::Choose(dialog->ConnectionPage(), CSPConnection::kProxyList, CSPConnection::kManualProxy);
        test::TypeInto(dialog->ConnectionPage(), CSPConnection::kProxyHost, "");
    }

    // Members are destroyed from the last to the first: the dialog goes before the settings and
    // the folder it was built over, and the registry sandbox goes last. Keep the dialog at the
    // end.
    test::RegistrySandbox registry;
    test::TempFolder programFolder;
    AppSettings settings;
    std::string savedHive;
    std::unique_ptr<CSaverCfgDlg> dialog;
};

TEST_F(ConfigDialog, OpensOnTheFirstOfFiveTabsUnderTheProductTitle)
{
    EXPECT_EQ(dialog->windowTitle(), "Velmora v1.20");
    QTabWidget& sheet = dialog->Sheet();
    ASSERT_EQ(sheet.count(), 5);
    const char* captions[] = {"About", "Settings", "Map", "Events", "Connection"};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(sheet.tabText(index), captions[index]);
    }
    EXPECT_EQ(sheet.currentIndex(), 0);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // fixed size
    EXPECT_EQ(qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kOk))->text(), "OK");
    EXPECT_TRUE(qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kOk))->isDefault());

    // Every page was built and loaded before the dialog shows.
    EXPECT_EQ(dialog->EventsPage().ItemAs<QLineEdit>(CSPEvents::kBaseSize)->text(), "3");
    EXPECT_EQ(dialog->MapPage().ItemAs<QComboBox>(CSPMap::kMapList)->currentText(), "World");
}

TEST_F(ConfigDialog, SheetSitsAtTheFrameAndAboveTheButtons)
{
    const QWidget* frame = dialog->Item(CSaverCfgDlg::kSheetFrame);
    EXPECT_EQ(dialog->Sheet().pos(), frame->pos());
    // QRect's bottom() is y + height - 1, so the sheet may touch the button but not cover it: at y
    // 10 and height 100 the bottom is 109, and a button at 110 passes.
    EXPECT_LT(dialog->Sheet().geometry().bottom(), dialog->Item(CSaverCfgDlg::kOk)->y());
    EXPECT_LE(dialog->Sheet().geometry().right(), dialog->width());
}

TEST_F(ConfigDialog, MakerLinkComesFromTheConfiguration)
{
    auto* link = qobject_cast<HyperlinkLabel*>(dialog->Item(CSaverCfgDlg::kMakerLink));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "Made by us");
    EXPECT_EQ(link->Target(), "https://maker.example/");
}

TEST_F(ConfigDialog, FirstRefusalInTabOrderIsShownAndNothingIsWritten)
{
    // Two pages are wrong at once, Map at tab 2 and Connection at tab 4, so the one message shown
    // tells which page is asked first.
    MakeMapInvalid();
    MakeConnectionInvalid();
    test::MessageBoxWatcher boxes;
    PressOk();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Max Latitude must be greater than Min Latitude.");
    EXPECT_EQ(boxes.shown[0].title, "Error");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    // A QDialog's result is 0 until it is closed with another one, and Rejected is 0 as well, so
    // this rules out Accepted.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), savedHive);
    EXPECT_EQ(settings.GetText(setting::kUseCustomMap), "0");  // not even in memory

    // The Map page mended, the Connection page's message comes next.
    test::TypeInto(dialog->MapPage(), CSPMap::kMaxLatitude, "10");
    test::TypeInto(dialog->MapPage(), CSPMap::kMaxLongitude, "10");
    PressOk();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Proxy host must be defined");
    // The Map page passes by now, yet its values are not in the registry either: one refusing page
    // holds back those before it.
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), savedHive);
}

TEST_F(ConfigDialog, OkWithEveryPageValidWritesThemAll)
{
    // The two helpers serve as a starting point here: they tick the custom map and choose the
    // manual proxy, and the values typed below make both pages valid.
    MakeMapInvalid();
    MakeConnectionInvalid();
    test::TypeInto(dialog->MapPage(), CSPMap::kMinLatitude, "-10");
    test::TypeInto(dialog->MapPage(), CSPMap::kMaxLatitude, "10");
    test::TypeInto(dialog->MapPage(), CSPMap::kMinLongitude, "-20");
    test::TypeInto(dialog->MapPage(), CSPMap::kMaxLongitude, "20");
    test::TypeInto(dialog->ConnectionPage(), CSPConnection::kProxyHost, "proxy.lan");
    test::TypeInto(dialog->ConnectionPage(), CSPConnection::kProxyPort, "3128");
    test::TypeInto(dialog->EventsPage(), CSPEvents::kBaseSize, "9");
    test::MessageBoxWatcher boxes;
    PressOk();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const AppSettings saved = Saved();
    EXPECT_EQ(saved.GetText(setting::kUseCustomMap), "1");
    EXPECT_EQ(saved.GetText(setting::kCustomMapMaxLongitude), "20");
    EXPECT_EQ(saved.GetText(setting::kProxyHost), "proxy.lan");
    EXPECT_EQ(saved.GetText(setting::kProxyPort), "3128");
    // A list is stored as the index of its entry, written as text: the manual proxy is entry 2.
    EXPECT_EQ(saved.GetText(setting::kUseProxy), "2");
    EXPECT_EQ(saved.GetText(setting::kEventBaseSize), "9");
    // Nothing here asked for a forced update, so OK has to leave this value as it was.
    EXPECT_EQ(saved.GetText(setting::kLastDownload), "1766000000");
}

// Bytes that are not UTF-8 (a Latin-1 host name, typed into the registry by
// hand or by another program) go back as they came when the user leaves the
// field alone; a field the user edits stores what it shows, as UTF-8.
TEST_F(ConfigDialog, OkStoresUntouchedFieldsByteForByte)
{
    // The escape ends at the dot. A hex digit right after \xE9 would be read as part of it.
    settings.SetText(setting::kProxyHost, "caf\xE9.example");
    settings.SetText(setting::kCustomMapMinLatitude, "-10\xB0");
    settings.SetText(setting::kCustomMapMaxLatitude, "10\xB0");
    ASSERT_TRUE(settings.SaveSettings());
    // The fixture's dialog loaded its fields before these bytes were set, so a new one is needed
    // to show them.
    dialog = std::make_unique<CSaverCfgDlg>(settings, programFolder.Path() + "/");
    EXPECT_EQ(dialog->ConnectionPage().ItemAs<QLineEdit>(CSPConnection::kProxyHost)->text(),
              QString::fromUtf8("caf\u00E9.example"));
    test::TypeInto(dialog->MapPage(), CSPMap::kMaxLatitude, QString::fromUtf8("12\u00B0"));
    // The custom map is switched off, so its bounds are not checked, but they are stored all the
    // same.
    PressOk();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);

    const struct {
        const char* name;
        std::string bytes;
    } stored[] = {
        {setting::kProxyHost, "caf\xE9.example"},
        {setting::kCustomMapMinLatitude, "-10\xB0"},
        {setting::kCustomMapMaxLatitude, "12\xC2\xB0"},  // edited: UTF-8
    };
    // Read through the registry key and not through AppSettings, so no text conversion can hide a
    // changed byte.
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(platform::Hive::CurrentUser, AppSettings::kKeyPath, key),
              platform::kRegSuccess);
    for (const auto& value : stored) {
        platform::RegistryValue raw;
        ASSERT_EQ(key.QueryValue(value.name, 256, raw), platform::kRegSuccess) << value.name;
        // Cuts the data at its first null, if there is one. Without a null, find() gives npos and
        // substr() keeps the whole string.
        EXPECT_EQ(raw.data.substr(0, raw.data.find('\0')), value.bytes) << value.name;
    }
}

TEST_F(ConfigDialog, CancelAfterForceUpdateKeepsTheRegistry)
{
    {
        test::MessageBoxWatcher boxes;
        qobject_cast<QPushButton*>(dialog->EventsPage().Item(CSPEvents::kForceUpdate))->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
    }
    // A second change of another kind, so Cancel has both an edited field and a requested update
    // to drop.
    test::TypeInto(dialog->EventsPage(), CSPEvents::kBaseSize, "8");
    qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kCancel))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), savedHive);
    EXPECT_EQ(Saved().GetText(setting::kLastDownload), "1766000000");
}

TEST_F(ConfigDialog, ForceUpdateThenOkClearsTheLastDownload)
{
    {
        test::MessageBoxWatcher boxes;
        qobject_cast<QPushButton*>(dialog->EventsPage().Item(CSPEvents::kForceUpdate))->click();
    }
    PressOk();
    // The click alone leaves the registry as it is, as the test before shows; it is OK that
    // carries the cleared time there.
    EXPECT_EQ(Saved().GetText(setting::kLastDownload), "");
}

TEST_F(ConfigDialog, EscapeCancels)
{
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(registry.ReadHive(platform::Hive::CurrentUser), savedHive);
}

// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    // The widget is not kept as a member, so it may be destroyed before the counter, as happens in
    // the test below.
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
    int paints = 0;
};

// "Check for updates" against a server that never answers: the dialog goes
// on painting and answering, the button waits disabled and busy, and Cancel
// closes the dialog at once, the question abandoned.
TEST_F(ConfigDialog, StaysResponsiveWhileTheVersionCheckWaits)
{
    // Keeps a proxy set in the environment from taking the request meant for the local server.
    test::ScopedEnv noProxy("no_proxy", "127.0.0.1");
    test::LocalHttpServer server;
    server.Hang("/versions/versions.txt");
    // Written before the dialog is rebuilt over the folder, so that the new dialog finds this
    // host.
    programFolder.Write("velmora.conf", "[Services]\nVersionsHost=" + server.BaseUrl() + "\n");
    dialog = std::make_unique<CSaverCfgDlg>(settings, programFolder.Path() + "/");
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    test::MessageBoxWatcher boxes;

    auto* check = dialog->GeneralPage().ItemAs<QPushButton>(CSPGeneral::kCheckForUpdates);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(check, Qt::LeftButton);
    // Waits until the server has the request. Checked earlier, the button and the painting would
    // say nothing about a check under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.CountRequests("/versions/versions.txt") == 1; },
                                test::kEventLimitMs));
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->cursor().shape(), Qt::BusyCursor);

    // Installed once the window is on screen, so its first paints are not counted. update() only
    // schedules a paint, and it is the wait that lets it happen.
    PaintCount painted(dialog.get());
    dialog->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, test::kEventLimitMs));
    dialog->Sheet().setCurrentIndex(3);  // the other pages answer too
    EXPECT_TRUE(dialog->EventsPage().isVisible());

    qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kCancel))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Destroyed while the question is still open, with the clock running: a destructor that waited
    // for the answer would show in the elapsed time.
    dialog.reset();
    EXPECT_LT(clock.elapsed(), 20000);  // a silent server is given up on only after 30 s
    // Runs the event loop a little longer, so that a late message from the abandoned check would
    // be caught.
    QTest::qWait(100);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ConfigDialog, HelpOpensTheManualOfTheProgramFolder)
{
    test::OpenedUrls opened({"file"});
    qobject_cast<QPushButton*>(dialog->Item(CSaverCfgDlg::kHelp))->click();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0],
              QUrl::fromLocalFile(QString::fromStdString(programFolder.File("manual_en.html"))));
}

}  // namespace
}  // namespace velmora
