/*
 * Fills a combo box from an option list and carries the choice to and from the settings by text,
 * not by row number. Fill must run before Load, which searches the rows already in the box.
 * EntryText translates anew on each call, so a language change after Fill would keep Store from
 * recognising the old rows.
 */
#include "config/OptionListBox.h"

#include <QComboBox>

#include <string>

#include "config/Translate.h"
#include "settings/AppSettings.h"

namespace velmora {

OptionListBox::OptionListBox(QComboBox* box, OptionList list) : box_(box), list_(list) {}

QString OptionListBox::EntryText(int index) const
{
    return TranslatedText(OptionKey(list_, index), OptionText(list_, index));
}

void OptionListBox::Fill()
{
    box_->clear();
    for (int index = 0; index < OptionCount(list_); ++index) {
        box_->addItem(EntryText(index));
    }
}

void OptionListBox::Load(const AppSettings& settings)
{
    const int index = CurrentOptionIndex(list_, settings);
    int selected = -1;
    if (index >= 0 && index < OptionCount(list_)) {
        const QString wanted = EntryText(index);
        for (int row = 0; row < box_->count() && selected < 0; ++row) {
            if (box_->itemText(row).startsWith(wanted, Qt::CaseInsensitive)) {
                selected = row;
            }
        }
    }
    // With -1 nothing is selected, so an invalid stored index is not passed off as the first
    // entry.
    box_->setCurrentIndex(selected);
}

int OptionListBox::FirstMatch() const
{
    const QString current = box_->currentText();
    for (int index = 0; index < OptionCount(list_); ++index) {
        if (EntryText(index) == current) {
            return index;
        }
    }
    return -1;
}

int OptionListBox::LastMatch() const
{
    const QString current = box_->currentText();
    // Searched from the end: if entries 1 and 3 read the same, this gives 3 where FirstMatch gives
    // 1.
    for (int index = OptionCount(list_) - 1; index >= 0; --index) {
        if (EntryText(index) == current) {
            return index;
        }
    }
    return -1;
}

void OptionListBox::Store(AppSettings& settings) const
{
    const int index = LastMatch();
    if (index >= 0) {
        settings.SetChoice(OptionSetting(list_), std::to_string(index));
    }
}

}  // namespace velmora
