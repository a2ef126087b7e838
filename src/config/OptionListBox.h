#pragma once

#include <QString>

#include "settings/OptionLists.h"

class QComboBox;

namespace velmora {

class AppSettings;

// A drop-down list that shows an option list in the current language and
// moves its choice between the list and the setting. Entries are recognised
// by their text: a stored index selects the first entry beginning with that
// index's text (any letter case); the list's text is matched exactly against
// every entry, so that when translations repeat, the last matching index
// counts.
class OptionListBox {
public:
    OptionListBox(QComboBox* box, OptionList list);

    // The text shown for entry `index`.
    QString EntryText(int index) const;
    // Empties the list, then adds every entry in index order.
    void Fill();
    // Selects the setting's entry; an index outside the list selects nothing.
    void Load(const AppSettings& settings);
    // The first and the last index whose entry text is the list's current text; -1 for none.
    int FirstMatch() const;
    int LastMatch() const;
    // Writes LastMatch to the setting; with no match the setting keeps its value.
    void Store(AppSettings& settings) const;

    QComboBox* Box() const { return box_; }

private:
    QComboBox* box_;
    OptionList list_;
};

}  // namespace velmora
