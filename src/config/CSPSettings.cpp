/*
 * Offers sound, splash screen, delay, font, colours and language, mostly as choices from lists.
 * OnInitPage fills the lists, Load then selects the entries that match the settings, and Store
 * reads the selections back. Language entries carry a file name behind the visible text;
 * SelectFile and Store both work with that hidden value, so the two must keep the same form.
 */
#include "config/CSPSettings.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <string>
#include <vector>

#include "config/CFontFaceCombo.h"
#include "config/ListOrder.h"
#include "config/Translate.h"
#include "controls/CColourPicker.h"
#include "lang/LangTable.h"
#include "platform/AsciiText.h"
#include "platform/FileSearch.h"
#include "platform/gui/DisplayText.h"
#include "resources/DialogTemplate.h"
#include "settings/AppSettings.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

// Keep these ascending: SelectString takes the first entry that begins with the text, so 12 finds
// its own entry only because it stands before 120, and 4 because it stands before 40.
constexpr int kDelays[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20, 25, 30, 40, 60, 90, 120};
// No size here begins another, so a listed size matches just its own entry.
constexpr int kFontSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 32, 36, 40};
// Pixel height of the face list's sample fonts.
constexpr int kFaceSampleHeight = 20;

template <std::size_t N>
void FillNumbers(QComboBox* list, const int (&values)[N])
{
    list->clear();
    for (int value : values)
        list->addItem(QString::number(value));
}

// The first entry that begins with the text, letter case ignored; none
// selects nothing.
void SelectString(QComboBox* list, const std::string& text)
{
    // findText gives -1 when nothing matches, and setting that index clears the selection. Without
    // Qt::MatchCaseSensitive the search ignores case.
    list->setCurrentIndex(list->findText(platform::ToDisplayText(text), Qt::MatchStartsWith));
}

// The first entry whose file name begins with the name, letter case ignored;
// none selects nothing.
void SelectFile(QComboBox* list, const std::string& name)
{
    int found = -1;
    for (int at = 0; at < list->count() && found < 0; ++at) {
        // Compares the file name in the item data, as the visible text may be the language's own
        // name.
        if (platform::StartsWithNoCase(list->itemData(at).toByteArray().toStdString(), name))
            found = at;
    }
    list->setCurrentIndex(found);
}

}  // namespace

CSPSettings::CSPSettings(AppSettings& settings, std::string programFolder)
    : CPropertyPage(kSettingsPageTemplate, "cspsettings.title"),
      settings_(settings),
      programFolder_(std::move(programFolder))
{
}

CFontFaceCombo* CSPSettings::FaceList() const
{
    return ItemAs<CFontFaceCombo>(kFaceList);
}

void CSPSettings::OnInitPage()
{
    // Fills the face list: the combo starts at height 16, so 20 counts as a change and triggers
    // the refill. FillLists leaves this list out.
    FaceList()->SetFontHeight(kFaceSampleHeight, true);
    TranslateItems({1095, 1096, 1113, 1103, 1104, 1105, 1106, 1066, 1065, 1158});
    FillLists();
}

void CSPSettings::FillLists()
{
    FillNumbers(ItemAs<QComboBox>(kSizeList), kFontSizes);
    FillNumbers(ItemAs<QComboBox>(kDelayList), kDelays);
    auto* splash = ItemAs<QCheckBox>(kSplashBox);
    splash->setEnabled(true);
    splash->setText(TranslatedText("cspsettings.bt.showsplashreg", "Show &splash screen"));
    FillLanguageList();
}

void CSPSettings::FillLanguageList()
{
    auto* list = ItemAs<QComboBox>(kLanguageList);
    list->clear();
    std::vector<std::string> files = platform::FindFiles(programFolder_, "*.lang");
    // Sorted by file name before the language names are read, so the order does not follow the
    // displayed names.
    std::sort(files.begin(), files.end(), ListOrderLess);
    // Each language shows its own name; the file name's own bytes ride along
    // as the stored value, so that a name that is not UTF-8 is stored as the
    // file system spells it.
    for (const std::string& file : files) {
        // Folder and file name are simply joined, so programFolder_ must end with a separator.
        const std::string name = LangTable::FileLanguageName(programFolder_ + file);
        list->addItem(platform::ToDisplayText(name.empty() ? file : name), QByteArray::fromStdString(file));
    }
}

void CSPSettings::Load()
{
    // The box means the opposite of the setting; Store inverts it again.
    ItemAs<QCheckBox>(kMuteBox)->setChecked(!settings_.GetBool(setting::kEnableSound));
    ItemAs<QCheckBox>(kSplashBox)->setChecked(settings_.GetBool(setting::kShowSplash));
    SelectString(ItemAs<QComboBox>(kDelayList), std::to_string(settings_.GetInt(setting::kShowDelay)));
    FaceList()->SelectFace(settings_.GetText(setting::kFontName));
    SelectString(ItemAs<QComboBox>(kSizeList), std::to_string(settings_.GetInt(setting::kFontSize)));
    ItemAs<CColourPicker>(kFontColour)->SetColour(settings_.GetColour(setting::kFontFillColor));
    ItemAs<CColourPicker>(kBackgroundColour)->SetColour(settings_.GetColour(setting::kBKColor));
    SelectFile(ItemAs<QComboBox>(kLanguageList), settings_.GetText(setting::kLanguage));
}

bool CSPSettings::Validate(std::string&)
{
    return true;
}

void CSPSettings::Store()
{
    const auto listNumber = [this](int id) {
        // The number is read from the shown text, because FillNumbers attaches no item data.
        return LeadingInt(platform::FromDisplayText(ItemAs<QComboBox>(id)->currentText()));
    };
    settings_.SetBool(setting::kEnableSound, !ItemAs<QCheckBox>(kMuteBox)->isChecked());
    settings_.SetBool(setting::kShowSplash, ItemAs<QCheckBox>(kSplashBox)->isChecked());
    settings_.SetInt(setting::kShowDelay, listNumber(kDelayList));
    settings_.SetText(setting::kFontName, FaceList()->GetSelectedFace());
    settings_.SetInt(setting::kFontSize, listNumber(kSizeList));
    settings_.SetInt(setting::kFontFillColor,
                     static_cast<std::int32_t>(ItemAs<CColourPicker>(kFontColour)->GetColour()));
    settings_.SetInt(setting::kBKColor,
                     static_cast<std::int32_t>(ItemAs<CColourPicker>(kBackgroundColour)->GetColour()));
    // Stores the file's bytes, not the visible name, which SelectFile could not match on the next
    // Load.
    settings_.SetText(setting::kLanguage,
                      ItemAs<QComboBox>(kLanguageList)->currentData().toByteArray().toStdString());
}

}  // namespace velmora
