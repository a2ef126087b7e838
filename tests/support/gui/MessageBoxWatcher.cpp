/*
 * Polls every 5 ms for an active modal message box. The timer fires inside the box's own event
 * loop, so the click made here ends the call that blocks the code under test.
 */
#include "support/gui/MessageBoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace velmora::test {

MessageBoxWatcher::MessageBoxWatcher(QMessageBox::StandardButton answer) : answer_(answer)
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

void MessageBoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    shown.push_back({box->windowTitle(), box->text(), box->icon()});
    QAbstractButton* button = answer_ != QMessageBox::NoButton ? box->button(answer_) : nullptr;
    if (button == nullptr) {
        // Falls back from the wanted button to the default one, then to the escape button; a box
        // with none of them is closed by done(0).
        button =
            box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->escapeButton();
    }
    if (button != nullptr) {
        button->click();
    } else {
        box->done(0);
    }
}

}  // namespace velmora::test
