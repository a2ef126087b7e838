#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "config/CPropertyPage.h"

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

}  // namespace velmora::test
