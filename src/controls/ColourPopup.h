#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

#include "controls/ColourRef.h"

namespace velmora {

// The palette that CColourPicker opens under its button: an optional
// "Automatic" choice above a grid of 40 named colours and an optional
// "More Colors..." choice below it that opens the system colour dialog.
// It reports the highlighted colour while it is open and the outcome when it
// ends, then closes and deletes itself.
class ColourPopup : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColourCount = 40;
    static constexpr int kColumns = 8;
    static constexpr int kRows = (kColourCount + kColumns - 1) / kColumns;
    // Highlight values besides the cell indices 0 to 39.
    static constexpr int kDefaultChoice = -3;
    static constexpr int kCustomChoice = -2;
    static constexpr int kNoChoice = -1;

    struct NamedColour {
        ColourRef colour;
        const char* name;  // English name
    };
    static const std::array<NamedColour, kColourCount>& Palette();
    // A cell's tool tip: its colour's name in the current language.
    static QString CellName(int index);

    // Opens at the screen point `origin`, kept on the primary screen; when it
    // would leave the bottom it opens above `owner` instead. An empty text
    // leaves its choice out.
    ColourPopup(QPoint origin, ColourRef colour, QWidget* owner, const QString& defaultText,
                const QString& customText);

    int Highlighted() const { return highlighted_; }
    int InitialIndex() const { return initialIndex_; }
    QRect CellRect(int index) const;
    QRect DefaultRect() const { return defaultRect_; }
    QRect CustomRect() const { return customRect_; }

signals:
    // The highlighted colour changed.
    void SelChange(ColourRef colour);
    // The choice ended with a colour.
    void SelEndOk(ColourRef colour);
    // The choice was cancelled; the colour is the one the pop-up opened with.
    void SelEndCancel(ColourRef colour);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout(QPoint origin, int ownerHeight);
    int FindInitialIndex() const;
    int ItemAt(QPoint point) const;
    QRect ItemRect(int item) const;
    void Select(int item);
    void End(bool accepted);
    int StepLeft(int item) const;
    int StepUp(int item) const;
    int StepRight(int item) const;
    int StepDown(int item) const;
    void PaintCell(QPainter& painter, int index) const;
    void PaintChoice(QPainter& painter, int item) const;
    void PaintItemFrame(QPainter& painter, const QRect& rect, int item, const QBrush& plain,
                        const QBrush& marked) const;

    QString defaultText_;
    QString customText_;
    int boxSize_;
    int margin_;
    QRect defaultRect_;
    QRect customRect_;
    int gridTop_ = 0;
    ColourRef initialColour_;
    ColourRef chosenColour_;
    int initialIndex_ = kNoChoice;
    int highlighted_ = kNoChoice;
    bool ended_ = false;
};

}  // namespace velmora
