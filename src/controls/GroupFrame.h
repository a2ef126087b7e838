#pragma once

#include <QGroupBox>

namespace velmora {

// A group box drawn as dialogs of templates expect it: an etched frame whose
// top edge runs through the middle of the title, so that controls placed a
// few units below the box's top stand inside the frame.
class GroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora
