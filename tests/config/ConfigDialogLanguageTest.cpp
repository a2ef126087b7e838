/*
 * Checks the configuration dialog under translation, with small language files written by the
 * fixture and with copies of the shipped ones. The language table is one instance for the whole
 * process, so a file is set before a dialog is built or a list filled, and the table is pointed
 * away again afterwards. List entries matter beyond their looks, because loading turns a stored
 * index into a text to search for and storing turns the selected text back into an index. The
 * shipped files are tested in two ways: each list entry must survive that round trip, and reading
 * the dialog's texts must leave the file unchanged.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <sstream>

#include "PageTestSupport.h"
#include "config/CSaverCfgDlg.h"
#include "config/OptionListBox.h"
#include "controls/ColourPopup.h"
#include "lang/LangTable.h"
#include "platform/FileSearch.h"
#include "settings/AppSettings.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/gui/MessageBoxWatcher.h"
#include "support/gui/OpenedUrls.h"

namespace velmora {
namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kShippedFolder = std::string(VELMORA_SOURCE_DIR) + "/data/";

// The dialog with a language file of the test's own in its program folder.
class TranslatedDialog : public testing::Test {
protected:
    void SetUp() override
    {
        settings.SetKeyPath(AppSettings::kKeyPath);
        settings.SetBool(setting::kShowSplash, false);
    }
    // Runs before the members are destroyed, so the table has left the file by the time its folder
    // goes.
    void TearDown() override { LangTable::Instance().SetFile(""); }

    // Each call writes a file of its own: the table reads a file it knows only once.
    void Open(const std::string& languageLines)
    {
        const std::string name = "test" + std::to_string(++files) + ".lang";
        // The table gets the file before the dialog is built, since the dialog takes its texts
        // while it is constructed.
        LangTable::Instance().SetFile(
            folder.Write(name, "[Info]\nLocaleID=0407\n\n[Language]\n" + languageLines));
        dialog = std::make_unique<CSaverCfgDlg>(settings, folder.Path() + "/");
    }

    QPushButton* Button(int id) { return qobject_cast<QPushButton*>(dialog->Item(id)); }

    test::RegistrySandbox registry;
    test::TempFolder folder;
    AppSettings settings;
    std::unique_ptr<CSaverCfgDlg> dialog;
    int files = 0;
};

TEST_F(TranslatedDialog, TitleStaysTheProductWhileTabsAndButtonsFollowTheFile)
{
    // The file offers a dialog title as well, which the window title must ignore. It has no line
    // for the Events tab, which therefore keeps its built-in caption.
    Open(
        "csavercfgdlg.title=Bildschirmschoner\ncspmap.title=Karte\ncspconnect.title=Verbindung\n"
        "csavercfgdlg.bt.idcancel=Abbrechen\ncspevents.st.updaterate=Aktualisierung:\n");
    EXPECT_EQ(dialog->windowTitle(), "Velmora v1.20");
    EXPECT_EQ(dialog->Sheet().tabText(2), "Karte");
    EXPECT_EQ(dialog->Sheet().tabText(3), "Events");
    EXPECT_EQ(dialog->Sheet().tabText(4), "Verbindung");
    EXPECT_EQ(Button(CSaverCfgDlg::kCancel)->text(), "Abbrechen");
    EXPECT_EQ(qobject_cast<QLabel*>(dialog->EventsPage().Item(1140))->text(), "Aktualisierung:");
}

TEST_F(TranslatedDialog, TranslatedEntryIsShownSelectedAndStored)
{
    settings.SetText(setting::kUpdateRate, "1");
    Open("cspevents.option.updaterate-1=Beim Start\n");
    auto* list = dialog->EventsPage().ItemAs<QComboBox>(CSPEvents::kUpdateRateList);
    EXPECT_EQ(list->itemText(1), "Beim Start");
    EXPECT_EQ(list->itemText(2), "Every hour");
    EXPECT_EQ(list->currentIndex(), 1);
    // The setting already held 1, so it is moved to 2 first. The 1 found after OK must then have
    // been stored by it.
    settings.SetText(setting::kUpdateRate, "2");
    test::Choose(dialog->EventsPage(), CSPEvents::kUpdateRateList, 1);
    Button(CSaverCfgDlg::kOk)->click();
    EXPECT_EQ(settings.GetText(setting::kUpdateRate), "1");
}

TEST_F(TranslatedDialog, EntriesTranslatedAlikeLoadTheFirstAndStoreTheLast)
{
    // The order entries differ only in letter case, while the two proxy entries are the same to
    // the letter. Loading ignores case and storing does not, so the pairs test different rules.
    const std::string alike =
        "cspevents.option.orderby-1=Zeit\ncspevents.option.orderby-3=zeit\n"
        "cspconnection.option.useproxy-0=Nein\n"
        "cspconnection.option.useproxy-2=Nein\n";
    for (const char* stored : {"1", "3"}) {
        settings.SetText(setting::kOrderBy, stored);
        Open(alike);
        // "zeit" begins, without regard to case, like "Zeit": the first of the two is selected.
        EXPECT_EQ(dialog->EventsPage().ItemAs<QComboBox>(CSPEvents::kOrderByList)->currentIndex(), 1)
            << stored;
    }
    settings.SetText(setting::kUseProxy, "2");
    Open(alike);
    // Stored 2 stands for "Nein", and the search from the top meets that text at entry 0 first.
    EXPECT_EQ(dialog->ConnectionPage().ItemAs<QComboBox>(CSPConnection::kProxyList)->currentIndex(), 0);
    // Identified as "No" for the fields, as the manual proxy for the check.
    EXPECT_FALSE(dialog->ConnectionPage().Item(CSPConnection::kProxyHost)->isEnabled());
    test::MessageBoxWatcher boxes;
    // The check resolves "Nein" to the last entry with that text, 2, and so asks for a host
    // although the host field is disabled.
    Button(CSaverCfgDlg::kOk)->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Proxy host must be defined");

    test::TypeInto(dialog->ConnectionPage(), CSPConnection::kProxyHost, "proxy.lan");
    test::TypeInto(dialog->ConnectionPage(), CSPConnection::kProxyPort, "8080");
    // Set to 0 so that the 2 expected below can only come from OK.
    settings.SetText(setting::kUseProxy, "0");
    Button(CSaverCfgDlg::kOk)->click();
    EXPECT_EQ(settings.GetText(setting::kUseProxy), "2");  // the higher of the two
}

TEST_F(TranslatedDialog, HelpOpensTheManualTheFileNames)
{
    // A plain file name is taken as it stands. A name with folders in it, or no name at all, leads
    // to the English manual.
    const struct {
        const char* line;
        const char* opened;
    } cases[] = {
        {"csavercfgdlg.const.manual=manual_de.html\n", "manual_de.html"},
        {"csavercfgdlg.const.manual=../../etc/passwd\n", "manual_en.html"},
        {"", "manual_en.html"},
    };
    for (const auto& c : cases) {
        Open(c.line);
        test::OpenedUrls opened({"file"});
        Button(CSaverCfgDlg::kHelp)->click();
        ASSERT_EQ(opened.urls.size(), 1) << c.line;
        EXPECT_EQ(opened.urls[0].toLocalFile().toStdString(), folder.File(c.opened)) << c.line;
    }
}

// Reading every text of the dialog, its messages included, from a shipped
// language file adds nothing to it: it already holds them all.
void ReadEveryTextOfTheDialog(const std::string& file)
{
    // Names the language file in each failure, since this function runs once for every shipped
    // file.
    SCOPED_TRACE(file);
    test::RegistrySandbox registry;
    test::TempFolder folder;
    const std::string copy = folder.File(file);
    // The table may add texts it misses to its file, so it is given a copy and the source folder
    // stays as it is.
    std::filesystem::copy_file(kShippedFolder + file, copy);
    const std::string shipped = folder.Read(file);
    // A failed ASSERT leaves only this function, so the caller goes on to the next file.
    ASSERT_FALSE(shipped.empty());
    LangTable::Instance().SetFile(copy);
    AppSettings settings;
    settings.SetBool(setting::kShowSplash, false);
    {
        // The block ends the dialog before the file is compared, so texts read while it closes
        // count as well.
        CSaverCfgDlg dialog(settings, folder.Path() + "/");
        test::MessageBoxWatcher boxes;
        qobject_cast<QPushButton*>(dialog.EventsPage().Item(CSPEvents::kForceUpdate))->click();
        dialog.GeneralPage().CheckForUpdates();
        dialog.MapPage().ItemAs<QCheckBox>(CSPMap::kUseCustomMap)->setChecked(true);
        // The order is minimum and maximum longitude, then minimum and maximum latitude. The
        // numbered cases each break one rule: longitude 200, latitude 100, latitudes reversed (1
        // above 0) and longitudes reversed. A refused OK leaves the dialog open for the next case.
        for (const char* bounds : {"", "0 200 0 1", "0 1 0 100", "0 1 1 0", "1 0 0 1"}) {
            std::istringstream values(bounds);
            // Declared inside the loop, so no bound is carried over from the case before.
            std::string minLon, maxLon, minLat, maxLat;
            values >> minLon >> maxLon >> minLat >> maxLat;
            test::TypeInto(dialog.MapPage(), CSPMap::kMinLongitude, QString::fromStdString(minLon));
            test::TypeInto(dialog.MapPage(), CSPMap::kMaxLongitude, QString::fromStdString(maxLon));
            test::TypeInto(dialog.MapPage(), CSPMap::kMinLatitude, QString::fromStdString(minLat));
            test::TypeInto(dialog.MapPage(), CSPMap::kMaxLatitude, QString::fromStdString(maxLat));
            qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kOk))->click();
        }
        // Pages are checked in tab order and the first refusal ends the check. The Map page has to
        // pass before the Events message can appear, and the base size is put back below for the
        // sake of the Connection page.
        dialog.MapPage().ItemAs<QCheckBox>(CSPMap::kUseCustomMap)->setChecked(false);
        test::TypeInto(dialog.EventsPage(), CSPEvents::kBaseSize, "0");
        qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kOk))->click();
        test::TypeInto(dialog.EventsPage(), CSPEvents::kBaseSize, "3");
        test::Choose(dialog.ConnectionPage(), CSPConnection::kProxyList, CSPConnection::kManualProxy);
        qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kOk))->click();
        test::TypeInto(dialog.ConnectionPage(), CSPConnection::kProxyHost, "proxy.lan");
        qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kOk))->click();
        test::OpenedUrls opened({"file"});
        qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kHelp))->click();
        for (int index = 0; index < ColourPopup::kColourCount; ++index) {
            // Called only for the lookup of the colour's name; the result is not needed.
            ColourPopup::CellName(index);
        }
    }
    LangTable::Instance().SetFile("");
    EXPECT_EQ(folder.Read(file), shipped);
}

// A stored index selects the first entry that begins with its text, any
// letter case, and OK stores the last entry of the list's exact text: in every
// language each entry of every list must come back as itself.
TEST(ShippedLanguageFiles, EveryListEntrySelectsAndStoresItself)
{
    const OptionList lists[] = {OptionList::Map,          OptionList::UpdateRate, OptionList::FeedSource,
                                OptionList::OnlineStatus, OptionList::Proxy,      OptionList::Order};
    test::TempFolder folder;
    for (const std::string& file : platform::FindFiles(kShippedFolder, "*.lang")) {
        std::filesystem::copy_file(kShippedFolder + file, folder.File(file));
        LangTable::Instance().SetFile(folder.File(file));
        for (OptionList list : lists) {
            QComboBox box;
            OptionListBox entries(&box, list);
            entries.Fill();
            AppSettings settings;
            for (int index = 0; index < OptionCount(list); ++index) {
                settings.SetChoice(OptionSetting(list), std::to_string(index));
                entries.Load(settings);
                // Fails when an earlier entry begins with a later one's text: with "Zeitpunkt" at
                // 1 and "Zeit" at 2, a stored 2 would select 1.
                EXPECT_EQ(box.currentIndex(), index) << file << ": " << box.itemText(index).toStdString();
                // Overwrites the index just loaded, so that the one read back below must have been
                // written by Store.
                settings.SetChoice(OptionSetting(list), "99");
                entries.Store(settings);
                EXPECT_EQ(CurrentOptionIndex(list, settings), index) << file;
            }
        }
    }
    LangTable::Instance().SetFile("");
}

TEST(ShippedLanguageFiles, HoldEveryTextOfTheDialog)
{
    const std::vector<std::string> files = platform::FindFiles(kShippedFolder, "*.lang");
    // With no files found, the loop below would pass without checking anything.
    ASSERT_GT(files.size(), 1u);
    for (const std::string& file : files)
        ReadEveryTextOfTheDialog(file);
}

}  // namespace
}  // namespace velmora
