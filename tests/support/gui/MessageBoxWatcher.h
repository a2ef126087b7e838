#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <vector>

namespace velmora::test {

// Answers the modal message boxes that code under test opens, while it lives:
// each box is recorded, then closed with its default button (or `answer`
// when the box has that button), so that tests never block on one.
class MessageBoxWatcher {
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    explicit MessageBoxWatcher(QMessageBox::StandardButton answer = QMessageBox::NoButton);

    std::vector<Shown> shown;

private:
    void Poll();

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

}  // namespace velmora::test
