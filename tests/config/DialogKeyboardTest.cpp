// The configuration dialog by keyboard alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "config/CSaverCfgDlg.h"
#include "controls/HyperlinkLabel.h"
#include "settings/AppSettings.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/WaitUntil.h"
#include "support/gui/OpenedUrls.h"

namespace velmora {
namespace {

// A dialog on the screen, active, over settings of a private registry.
class DialogKeys : public testing::Test {
protected:
    void SetUp() override
    {
        test::PrepareDialog(programFolder, settings);
        dialog = std::make_unique<CSaverCfgDlg>(settings, programFolder.Path() + "/");
        dialog->show();
        dialog->activateWindow();
        // Qt reports a focus widget only while a window of the application is active, so the key
        // presses below depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whatever has the focus at that moment, so a sequence of presses follows
        // the focus as it moves. The key is an int because one test computes it from a letter.
        QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
    }
    // Returns a plain QWidget, since the maker link is looked up this way too and is not a button.
    QWidget* Button(int id) const { return dialog->Item(id); }

    test::RegistrySandbox registry;
    test::TempFolder programFolder;
    AppSettings settings;
    std::unique_ptr<CSaverCfgDlg> dialog;
};

TEST_F(DialogKeys, TabRunsThroughThePageInTemplateOrderThenTheButtons)
{
    CSPGeneral& about = dialog->GeneralPage();
    // The whole ring, with the first control repeated at the end: eleven entries, so ten presses
    // of Tab lead back to the start.
    const std::vector<QWidget*> aboutOrder = {
        about.Item(CSPGeneral::kMakerLink),      about.Item(CSPGeneral::kCheckForUpdates),
        about.Item(CSPGeneral::kTranslatorLink), about.Item(CSPGeneral::kFeedPageLink),
        about.Item(CSPGeneral::kUsgsLogoLink),   Button(CSaverCfgDlg::kOk),
        Button(CSaverCfgDlg::kCancel),           Button(CSaverCfgDlg::kHelp),
        Button(CSaverCfgDlg::kMakerLink),        dialog->Sheet().tabBar(),
        about.Item(CSPGeneral::kMakerLink),
    };
    EXPECT_EQ(Focused(), aboutOrder[0]) << "the dialog opens on the page's first control";
    for (std::size_t step = 1; step < aboutOrder.size(); ++step) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), aboutOrder[step]) << "Tab " << step;
    }
    // Shift+Tab reaches Qt as Backtab. From the page's first control it steps back to the tab bar,
    // the stop before it in the ring.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), dialog->Sheet().tabBar());

    // The Settings page, its lists and boxes as the template has them.
    dialog->Sheet().setCurrentIndex(1);
    CSPSettings& page = dialog->SettingsPage();
    const int settingsOrder[] = {CSPSettings::kDelayList,        CSPSettings::kMuteBox,
                                 CSPSettings::kSplashBox,        CSPSettings::kFaceList,
                                 CSPSettings::kSizeList,         CSPSettings::kFontColour,
                                 CSPSettings::kBackgroundColour, CSPSettings::kLanguageList};
    // Turning the page from code says nothing about where the focus lands, so the walk is started
    // by hand on the first control.
    page.Item(settingsOrder[0])->setFocus(Qt::TabFocusReason);
    for (int id : settingsOrder) {
        EXPECT_EQ(Focused(), page.Item(id)) << id;
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(Focused(), Button(CSaverCfgDlg::kOk));
}

TEST_F(DialogKeys, CtrlTabAndCtrlPageKeysTurnThePagesFromAnywhere)
{
    QTabWidget& sheet = dialog->Sheet();
    // From page 0 the steps lead to 1, 2, 1, 0, 4 and 0. They end where they began, so the same
    // table serves both starting points.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 4},  // round the end
        {Qt::Key_Tab, Qt::ControlModifier, 0},
    };
    // From a button of the dialog, and from an edit field of a page.
    for (QWidget* start :
         {Button(CSaverCfgDlg::kOk), dialog->ConnectionPage().Item(CSPConnection::kProxyHost)}) {
        // A field can take the focus only while its page is showing, so the edit field starts from
        // page 4 and the OK button from page 0.
        sheet.setCurrentIndex(start == Button(CSaverCfgDlg::kOk) ? 0 : 4);
        // The host field is disabled unless the manual proxy is chosen, and a disabled widget
        // refuses the focus.
        dialog->ConnectionPage().Item(CSPConnection::kProxyHost)->setEnabled(true);
        start->setFocus(Qt::TabFocusReason);
        if (start != Button(CSaverCfgDlg::kOk)) {
            Press(Qt::Key_Tab, Qt::ControlModifier);  // from the Connection page to the first
            ASSERT_EQ(sheet.currentIndex(), 0);
        }
        for (const auto& step : steps) {
            // After a turn the key goes to the widget that has the focus by then, so the keys are
            // tried from the new page's side as well.
            Press(step.key, step.modifiers);
            EXPECT_EQ(sheet.currentIndex(), step.page) << step.key;
        }
    }
}

TEST_F(DialogKeys, F1RunsHelp)
{
    test::OpenedUrls opened({"file"});
    // Sent to the focused control on the page, not to the dialog, so the key has to find its way
    // up from there.
    Press(Qt::Key_F1);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].fileName(), "manual_en.html");
}

TEST_F(DialogKeys, LinksOpenOnEnterAndSpaceAndShowTheirFocus)
{
    test::OpenedUrls opened;
    auto* link = dialog->GeneralPage().ItemAs<HyperlinkLabel>(CSPGeneral::kMakerLink);
    ASSERT_EQ(Focused(), link);
    // Taken while the link has the focus. The picture made after Tab must differ from it, which
    // shows that the focus is drawn.
    const QImage focused = link->grab().toImage();
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    // One address for Return and one for Space.
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toString(), "https://maker.example/");
    EXPECT_TRUE(dialog->isVisible()) << "Enter on a link is not OK";
    Press(Qt::Key_Tab);
    EXPECT_NE(link->grab().toImage(), focused) << "the focus frame has gone";
}

TEST_F(DialogKeys, MnemonicsLeadToTheirControls)
{
    const struct {
        int page;
        char letter;
        QWidget* control;
    } cases[] = {
        {1, 'D', dialog->SettingsPage().Item(CSPSettings::kDelayList)},
        {1, 'L', dialog->SettingsPage().Item(CSPSettings::kLanguageList)},  // a group's title
        {2, 'O', dialog->MapPage().Item(CSPMap::kMinLongitude)},
        {3, 'S', dialog->EventsPage().Item(CSPEvents::kBaseSize)},
        {4, 'P', dialog->ConnectionPage().Item(CSPConnection::kProxyList)},
    };
    for (const auto& c : cases) {
        // A mnemonic works only on the page that is showing, so the page is turned first.
        dialog->Sheet().setCurrentIndex(c.page);
        // A control that the loaded settings leave disabled could not take the focus.
        c.control->setEnabled(true);
        // Qt numbers its letter keys in order, so 'D' - 'A' = 3 turns Key_A into Key_D.
        Press(Qt::Key_A + (c.letter - 'A'), Qt::AltModifier);
        EXPECT_EQ(Focused(), c.control) << c.letter;
    }
    // A check box's mnemonic ticks it.
    dialog->Sheet().setCurrentIndex(2);
    auto* custom = dialog->MapPage().ItemAs<QAbstractButton>(CSPMap::kUseCustomMap);
    // Compared with its earlier state, so the test does not depend on whether the box starts
    // ticked.
    const bool before = custom->isChecked();
    Press(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return custom->isChecked() != before; },
                                test::kEventLimitMs));  // a click shown first
}

TEST_F(DialogKeys, EnterOnAClosedListIsOk)
{
    dialog->Sheet().setCurrentIndex(2);
    auto* list = dialog->MapPage().ItemAs<QComboBox>(CSPMap::kMapList);
    list->setFocus(Qt::TabFocusReason);
    // On a closed list, Down moves the selection without opening it, here from entry 0 to entry 1.
    Press(Qt::Key_Down);
    // The closed list leaves Return to the dialog, whose default button is OK; the new selection
    // is stored as "1".
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings.GetText(setting::kMapName), "1");
}

}  // namespace
}  // namespace velmora
