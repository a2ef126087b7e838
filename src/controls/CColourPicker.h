#pragma once

#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "controls/ColourPopup.h"
#include "controls/ColourRef.h"

namespace velmora {

// A push button that chooses a colour: it shows the colour as a sunken swatch
// with a drop-down arrow and opens a ColourPopup when clicked.
class CColourPicker : public QPushButton {
    Q_OBJECT

public:
    explicit CColourPicker(QWidget* parent = nullptr);

    // Places the button in `rect` with the height of the arrow box, centred
    // on the rectangle's row, and at least the width of two arrow boxes.
    void Attach(const QRect& rect);

    void SetColour(ColourRef colour);
    ColourRef GetColour() const { return colour_; }

    // When on, the swatch follows the colour highlighted in the open pop-up.
    void SetTrackSelection(bool track) { trackSelection_ = track; }

    void SetDefaultText(const QString& text) { defaultText_ = text; }
    void SetCustomText(const QString& text) { customText_ = text; }

    bool IsPopupOpen() const { return popupOpen_; }
    ColourPopup* Popup() const { return popup_; }
    QRect ArrowRect() const { return arrowRect_; }
    // Where the colour shows: inside the sunken edge, left of the arrow.
    QRect SwatchRect() const;
    // Side of the drop-down arrow box; the button is that high plus its edges.
    int ArrowSize() const;

signals:
    void SelChange(ColourRef colour);     // the highlighted colour changed
    void DropDown(ColourRef colour);      // the pop-up was opened
    void CloseUp(ColourRef colour);       // the pop-up was closed
    void SelEndOk(ColourRef colour);      // the choice ended with a colour
    void SelEndCancel(ColourRef colour);  // cancelled; the colour from before

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenPopup();
    void OnPopupChange(ColourRef colour);
    void OnPopupEnd(ColourRef colour, bool accepted);

    bool popupOpen_ = false;
    bool trackSelection_ = false;
    ColourRef colour_;
    QRect arrowRect_;
    QString defaultText_;
    QString customText_;
    QPointer<ColourPopup> popup_;
};

}  // namespace velmora
