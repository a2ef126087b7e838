/*
 * Hands a target to the desktop and, when that fails, shows it in a message box. An empty target
 * does nothing; an invalid address and a refused one end in the same message.
 */
#include "controls/ShellOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"

namespace velmora {

namespace {

void ShowUnopened(const QString& target, QWidget* parent)
{
    const QString text = platform::ToDisplayText(LangTable::Instance().Text(
        "shellopen.const.noopener", "No program on this system opens it. Open it yourself:"));
    // The title comes from the top-level window that holds the control; without a parent it is
    // empty.
    QMessageBox box(QMessageBox::Information, parent ? parent->window()->windowTitle() : QString(),
                    text + "\n\n" + target, QMessageBox::Ok, parent);
    // So that the path or address can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Over a caller's wait cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Blocks until the box is closed, so the arrow cursor lasts just as long.
    box.exec();
    QApplication::restoreOverrideCursor();
}

}  // namespace

void ShellOpen(const QString& target, QWidget* parent)
{
    if (target.isEmpty())
        return;
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        ShowUnopened(target, parent);
}

}  // namespace velmora
