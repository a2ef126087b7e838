#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "config/CFontFaceCombo.h"
#include "config/CSPSettings.h"
#include "config/CSaverCfgDlg.h"
#include "controls/CColourPicker.h"
#include "lang/LangTable.h"
#include "settings/AppSettings.h"
#include "support/OwnCacheFolder.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

// A Settings page over settings in memory, with a program folder of its own
// that holds the language files.
class SettingsPage : public testing::Test {
protected:
    void SetUp() override { LangTable::Instance().SetFile(folder.File("english.lang")); }

    CSPSettings& Open()
    {
        page = std::make_unique<CSPSettings>(settings, folder.Path() + "/");
        page->Activate();
        page->Load();
        return *page;
    }

    QComboBox* List(int id) { return page->ItemAs<QComboBox>(id); }
    QCheckBox* Box(int id) { return page->ItemAs<QCheckBox>(id); }
    std::vector<std::string> Entries(int id)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < List(id)->count(); ++row)
            texts.push_back(List(id)->itemText(row).toStdString());
        return texts;
    }

    test::TempFolder folder;
    AppSettings settings;
    std::unique_ptr<CSPSettings> page;
};

TEST_F(SettingsPage, ListsTheDelaysAndSizesInTheirOrder)
{
    Open();
    EXPECT_EQ(page->Caption(), "Settings");
    EXPECT_EQ(Entries(CSPSettings::kDelayList),
              (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "15", "20", "25",
                                        "30", "40", "60", "90", "120"}));
    EXPECT_EQ(Entries(CSPSettings::kSizeList),
              (std::vector<std::string>{"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24",
                                        "32", "36", "40"}));
    EXPECT_EQ(Box(CSPSettings::kSplashBox)->text(), "Show &splash screen");
    EXPECT_TRUE(Box(CSPSettings::kSplashBox)->isEnabled());
    std::string message;
    EXPECT_TRUE(page->Validate(message));
}

TEST_F(SettingsPage, StoredNumbersSelectTheFirstEntryBeginningWithThem)
{
    const struct {
        const char* stored;
        std::string shown;  // empty: no selection
        const char* written;
    } cases[] = {
        {"5", "5", "5"}, {"120", "120", "120"}, {"1", "10", "10"},
        {"11", "", "0"}, {"0", "", "0"},        {"9 seconds", "9", "9"},
    };
    for (const auto& c : cases) {
        settings.SetText(setting::kShowDelay, c.stored);
        settings.SetText(setting::kFontSize, c.stored);
        Open();
        EXPECT_EQ(List(CSPSettings::kDelayList)->currentText().toStdString(), c.shown) << c.stored;
        page->Store();
        EXPECT_EQ(settings.GetText(setting::kShowDelay), c.written) << c.stored;
    }
    // The size list follows the same rule: 1 selects 10, 13 nothing.
    settings.SetText(setting::kFontSize, "1");
    Open();
    EXPECT_EQ(List(CSPSettings::kSizeList)->currentText(), "10");
    settings.SetText(setting::kFontSize, "13");
    Open();
    EXPECT_EQ(List(CSPSettings::kSizeList)->currentIndex(), -1);
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kFontSize), "0");
}

TEST_F(SettingsPage, MuteSoundIsTheInverseOfEnableSound)
{
    Open();  // EnableSound 1 by default
    EXPECT_FALSE(Box(CSPSettings::kMuteBox)->isChecked());
    Box(CSPSettings::kMuteBox)->click();
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kEnableSound), "0");

    Open();
    EXPECT_TRUE(Box(CSPSettings::kMuteBox)->isChecked());
    Box(CSPSettings::kMuteBox)->click();
    Box(CSPSettings::kSplashBox)->click();  // ShowSplash 1 by default
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kEnableSound), "1");
    EXPECT_EQ(settings.GetText(setting::kShowSplash), "0");
}

TEST_F(SettingsPage, TheFaceListWritesTheFullNameOfTheChosenFace)
{
    // The test machine has the Liberation fonts; "Libe" is only the beginning of their names.
    settings.SetText(setting::kFontName, "Libe");
    Open();
    CFontFaceCombo* faces = page->FaceList();
    EXPECT_EQ(faces->FontHeight(), 20);
    EXPECT_EQ(faces->GetSelectedFace(), "Liberation Mono");
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kFontName), "Liberation Mono");

    test::Choose(*page, CSPSettings::kFaceList, faces->findText("Liberation Serif"));
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kFontName), "Liberation Serif");

    // The default, Arial, is not installed here: its stand-in is shown and kept.
    settings.SetText(setting::kFontName, "Arial");
    Open();
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kFontName), "Liberation Sans");
}

TEST_F(SettingsPage, ColoursGoToAndFromThePickers)
{
    settings.SetInt(setting::kFontFillColor, AppSettings::kDefaultColourMarker);  // reads as the default
    settings.SetInt(setting::kBKColor, 0x00402010);
    Open();
    EXPECT_EQ(page->ItemAs<CColourPicker>(CSPSettings::kFontColour)->GetColour(), 16777215u);
    EXPECT_EQ(page->ItemAs<CColourPicker>(CSPSettings::kBackgroundColour)->GetColour(), 0x00402010u);
    EXPECT_EQ(page->ItemAs<CColourPicker>(CSPSettings::kFontColour)->text(), "font");
    EXPECT_EQ(page->ItemAs<CColourPicker>(CSPSettings::kBackgroundColour)->text(), "&background");

    page->ItemAs<CColourPicker>(CSPSettings::kBackgroundColour)->SetColour(0x000000FF);
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kFontFillColor), "16777215");
    EXPECT_EQ(settings.GetText(setting::kBKColor), "255");
}

// Each file shows its language's own name (the file name where it names
// none), in the order of the file names; the file name is what is stored.
TEST_F(SettingsPage, LanguageFilesOfTheProgramFolderSortedByName)
{
    folder.Write("deutsch.lang", "[Info]\nLocaleID=0407\nName=Deutsch\n");
    folder.Write("ja.lang", "[Info]\nName=日本語\n");
    folder.Write("english.lang", "[Info]\nLocaleID=0409\n");
    folder.Write("Zulu.LANG", "");
    folder.Write("notes.txt", "");
    Open();  // the lookups add texts to the user's copy of english.lang, which is no entry of its own
    EXPECT_EQ(Entries(CSPSettings::kLanguageList),
              (std::vector<std::string>{"Deutsch", "english.lang", "日本語", "Zulu.LANG"}));
    EXPECT_EQ(List(CSPSettings::kLanguageList)->currentIndex(), 1);  // "english.lang" by default

    test::Choose(*page, CSPSettings::kLanguageList, 2);
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kLanguage), "ja.lang");

    settings.SetText(setting::kLanguage, "DEUTSCH.lang");  // letter case ignored
    page->Load();
    EXPECT_EQ(List(CSPSettings::kLanguageList)->currentIndex(), 0);
}

TEST_F(SettingsPage, WithoutLanguageFilesTheLanguageIsEmpty)
{
    LangTable::Instance().SetFile(folder.File("missing/english.lang"));  // nothing gets written
    Open();
    EXPECT_EQ(List(CSPSettings::kLanguageList)->count(), 0);
    page->Store();
    EXPECT_EQ(settings.GetText(setting::kLanguage), "");
}

TEST_F(SettingsPage, TextsComeFromTheLanguageFile)
{
    folder.Write("english.lang",
                 "[Language]\ncspsettings.title=Einstellungen\ncspsettings.bt.mutesound=Ton aus\n"
                 "cspsettings.bt.showsplashreg=Startbild zeigen\n");
    Open();
    EXPECT_EQ(page->Caption(), "Einstellungen");
    EXPECT_EQ(Box(CSPSettings::kMuteBox)->text(), "Ton aus");
    EXPECT_EQ(Box(CSPSettings::kSplashBox)->text(), "Startbild zeigen");
    EXPECT_EQ(page->ItemAs<QLabel>(1096)->text(), "&Delay between events:");
    // Missing texts are added in English, to the user's copy.
    EXPECT_NE(test::ReadCacheFile("english.lang").find("cspsettings.st.fontface=&Face:"), std::string::npos);
    EXPECT_EQ(folder.Read("english.lang").find("cspsettings.st.fontface"), std::string::npos);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(SettingsInTheDialog, OkWhileTheSettingsTabShowsSavesTheChosenFace)
{
    test::RegistrySandbox registry;
    test::TempFolder folder;
    LangTable::Instance().SetFile(folder.File("english.lang"));
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.SetBool(setting::kShowSplash, false);
    CSaverCfgDlg dialog(settings, folder.Path() + "/");
    dialog.Sheet().setCurrentWidget(&dialog.SettingsPage());
    CFontFaceCombo* faces = dialog.SettingsPage().FaceList();
    test::Choose(dialog.SettingsPage(), CSPSettings::kFaceList, faces->findText("Liberation Serif"));
    qobject_cast<QPushButton*>(dialog.Item(CSaverCfgDlg::kOk))->click();

    AppSettings saved;
    saved.SetKeyPath(AppSettings::kKeyPath);
    ASSERT_TRUE(saved.LoadSettings());
    EXPECT_EQ(saved.GetText(setting::kFontName), "Liberation Serif");
    LangTable::Instance().SetFile("");
}

}  // namespace
}  // namespace velmora
