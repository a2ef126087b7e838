#pragma once

#include <QLabel>
#include <QString>

#include "controls/ColourRef.h"

namespace velmora {

// A label that is a link: its text is underlined, blue, red while the pointer
// is over it, the pointer is a hand, and a click opens the target. A label
// showing a picture keeps the picture and gains the pointer and the click.
// It takes the focus by Tab or click like a button, shows it with a dotted
// frame, and Enter or Space open the target too.
class HyperlinkLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr ColourRef kLinkColour = MakeColourRef(0, 0, 255);
    static constexpr ColourRef kHoverColour = MakeColourRef(255, 0, 0);

    explicit HyperlinkLabel(QWidget* parent = nullptr);

    // The target also becomes the tool tip, so that the pointer tells where a click leads.
    void SetTarget(const QString& target);
    const QString& Target() const { return target_; }
    // The text as drawn: cut short with an ellipsis when the label is too narrow for it.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenTarget();

    QString target_;
    bool hovered_ = false;
};

}  // namespace velmora
