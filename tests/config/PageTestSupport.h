#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "config/CPropertyPage.h"
#include "settings/AppSettings.h"
#include "support/TempFolder.h"

namespace velmora::test {

// Types over what a control holds, as a user would.
inline void TypeInto(CPropertyPage& page, int id, const QString& text)
{
    auto* edit = page.ItemAs<QLineEdit>(id);
    edit->clear();
    edit->setText(text);
}

inline void Choose(CPropertyPage& page, int id, int row)
{
    page.ItemAs<QComboBox>(id)->setCurrentIndex(row);
}

inline int Chosen(CPropertyPage& page, int id)
{
    return page.ItemAs<QComboBox>(id)->currentIndex();
}

// What a dialog starts from in these tests: a program folder that names a
// maker, and settings on the product's key with the splash screen off.
inline void PrepareDialog(TempFolder& programFolder, AppSettings& settings)
{
    programFolder.Write("velmora.conf",
                        "[Services]\nMakerNotice=Made by us\nMakerSite=https://maker.example/\n");
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.SetBool(setting::kShowSplash, false);
}

}  // namespace velmora::test
