#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/CFontFaceCombo.h"
#include "config/CSaverCfgDlg.h"
#include "controls/CColourPicker.h"
#include "controls/HyperlinkLabel.h"
#include "lang/LangTable.h"
#include "platform/FileSearch.h"
#include "platform/gui/QtLanguage.h"
#include "settings/AppSettings.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

const std::string kShippedFolder = std::string(VELMORA_SOURCE_DIR) + "/data/";

// The text as drawn: without the '&' that marks a mnemonic.
QString Shown(const QString& text)
{
    QString shown = text;
    for (qsizetype at = shown.indexOf('&'); at >= 0 && at + 1 < shown.size(); at = shown.indexOf('&', at + 1))
        shown.remove(at, 1);
    return shown;
}

// How much wider than the room it is drawn in a control's text is, in pixels
// of the control's own font; 0 or less when it fits, and for controls whose
// text is not ours (the font faces, edit fields).
int Overflow(QWidget* control)
{
    const QFontMetrics metrics(control->font());
    if (auto* picker = qobject_cast<CColourPicker*>(control))
        return metrics.horizontalAdvance(Shown(picker->text())) - (picker->ArrowRect().left() - 2);
    const bool pushButton = qobject_cast<QPushButton*>(control) != nullptr;
    if (pushButton || qobject_cast<QCheckBox*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(
            pushButton ? QStyle::SE_PushButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        return metrics.horizontalAdvance(Shown(button->text())) - room.width();
    }
    if (auto* link = qobject_cast<HyperlinkLabel*>(control))
        return metrics.horizontalAdvance(link->text()) - link->contentsRect().width();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->wordWrap()) {
            // The line breaks that end a text take no room that shows.
            const QRect room = label->contentsRect();
            return metrics
                       .boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap,
                                     label->text().trimmed())
                       .height() -
                   room.height();
        }
        return metrics.horizontalAdvance(label->text()) - label->contentsRect().width();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // The title sits one character and a little in from the frame's left.
        const int indent = metrics.averageCharWidth() + 2;
        return indent + metrics.horizontalAdvance(group->title()) + 4 - (group->width() - indent);
    }
    if (auto* list = qobject_cast<QComboBox*>(control); list && !qobject_cast<CFontFaceCombo*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect room =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        int widest = 0;
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list->itemText(row)));
        return widest - room.width();
    }
    return 0;
}

// The letter that a text's mnemonic mark gives (the character after a single
// '&'), lower-cased; a null character when the text has none.
QChar MnemonicOf(const QString& text)
{
    for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size(); at = text.indexOf('&', at + 2)) {
        if (text[at + 1] != '&')
            return text[at + 1].toLower();
    }
    return {};
}

QString TextOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return {};
}

// The control's class and text (a list's first entry) for a message.
QString Describe(QWidget* control)
{
    const auto* list = qobject_cast<QComboBox*>(control);
    const QString text = list ? list->itemText(0) + "..." : TextOf(control);
    return QString::fromLatin1(control->metaObject()->className()) + " \"" + text + "\"";
}

// Opens the dialog once in every shipped language, with the font and Qt's
// texts the start-up gives that language, and hands it over page by page.
void ForEveryPageInEveryLanguage(
    const std::function<void(const std::string& file, CSaverCfgDlg& dialog, int page)>& check)
{
    test::RegistrySandbox registry;
    test::TempFolder folder;
    for (const std::string& file : platform::FindFiles(kShippedFolder, "*.lang")) {
        std::filesystem::copy_file(kShippedFolder + file, folder.File(file));
    }
    for (const std::string& file : platform::FindFiles(kShippedFolder, "*.lang")) {
        SCOPED_TRACE(file);
        LangTable::Instance().SetFile(folder.File(file));
        platform::QtLanguage language;
        language.Use(LangTable::FileLocaleName(folder.File(file)));
        AppSettings settings;
        settings.SetBool(setting::kShowSplash, false);
        CSaverCfgDlg dialog(settings, folder.Path() + "/");
        dialog.show();
        for (int index = 0; index < dialog.Sheet().count(); ++index) {
            dialog.Sheet().setCurrentIndex(index);
            check(file, dialog, index);
        }
    }
    LangTable::Instance().SetFile("");
}

// Every page of the dialog in every shipped language, at the font the display
// gives (CTest runs this at 96 and at 144 dots per inch): no control's text is
// wider (or a wrapped text higher) than the control, and the tabs and the
// dialog's buttons fit. With VELMORA_DIALOG_SHOTS set to a folder, each page
// is also saved there as LANGUAGE-PAGE.png to look at.
TEST(DialogTextFit, EveryTextFitsItsControlInEveryLanguage)
{
    const QString shots = qEnvironmentVariable("VELMORA_DIALOG_SHOTS");
    ForEveryPageInEveryLanguage([&](const std::string& file, CSaverCfgDlg& dialog, int index) {
        EXPECT_LE(dialog.Sheet().tabBar()->sizeHint().width(), dialog.Sheet().width());
        for (QPushButton* button : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(Overflow(button), 0) << Describe(button).toStdString();
        QWidget* page = dialog.Sheet().widget(index);
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(Overflow(control), 0)
                << "page " << index + 1 << ": " << Describe(control).toStdString();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            const QString name = QString::fromStdString(file.substr(0, file.rfind('.')));
            dialog.grab().save(shots + "/" + name + "-" + QString::number(index + 1) + ".png");
        }
    });
}

// Alt and a letter reaches one control of the page showing: no two of its
// controls, the dialog's buttons and the tabs among them, share a letter.
TEST(DialogMnemonics, NoLetterTwiceOnAPageInAnyLanguage)
{
    ForEveryPageInEveryLanguage([](const std::string&, CSaverCfgDlg& dialog, int index) {
        QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const QList<QWidget*> onPage =
            dialog.Sheet().widget(index)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.append(onPage);
        std::map<QChar, QString> taken;
        for (int tab = 0; tab < dialog.Sheet().count(); ++tab) {
            if (const QChar letter = MnemonicOf(dialog.Sheet().tabText(tab)); !letter.isNull())
                taken.emplace(letter, dialog.Sheet().tabText(tab));
        }
        for (QWidget* control : controls) {
            const QString text = TextOf(control);
            const QChar letter = MnemonicOf(text);
            if (letter.isNull())
                continue;
            const auto [at, added] = taken.emplace(letter, text);
            EXPECT_TRUE(added) << "page " << index + 1 << ": \"" << text.toStdString() << "\" and \""
                               << at->second.toStdString() << "\"";
        }
    });
}

}  // namespace
}  // namespace velmora
