#pragma once

#include <QGroupBox>

namespace velmora {

// A group box drawn as dialogs of templates expect it: an etched frame whose
// top edge runs through the middle of the title, so that controls placed a
// few units below the box's top stand inside the frame. The controls stand
// beside it, not in it: the title's mnemonic leads to the buddy.
class GroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

    // The control that the title's mnemonic gives the focus to.
    void SetBuddy(QWidget* buddy) { buddy_ = buddy; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buddy_ = nullptr;
};

}  // namespace velmora
