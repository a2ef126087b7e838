#pragma once

#include <QComboBox>
#include <QFont>
#include <QPixmap>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include "platform/FontFaces.h"

namespace velmora {

// Drop-down list of the installed font faces: each entry shows the TrueType
// mark (for TrueType faces), the face name, and a sample text drawn in that
// face. The display fonts are made once per fill and reused for every paint.
//
// Measuring a sample loads its font file, about a millisecond per face, so the
// samples are measured in small batches while the event loop is idle after a
// fill, and any left are measured before the list drops down: the dialog opens
// at once even with hundreds of faces installed.
class CFontFaceCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CFontFaceCombo(QWidget* parent = nullptr);

    // Changes the pixel height of the display fonts; refills when asked to and
    // the height did change.
    void SetFontHeight(int height, bool refill);
    void FillFontList();
    void FillFontList(std::vector<platform::FontFace> faces);

    // Selects the first face whose name begins with `name` (any case); else
    // the installed face that stands in for it with the same metrics
    // (Liberation Sans for Arial); else the first entry.
    void SelectFace(const std::string& name);
    // The selected face's name, empty when nothing is selected.
    std::string GetSelectedFace() const;

    int FontHeight() const { return fontHeight; }
    int NameColumnWidth() const { return nameColumnWidth; }
    int SampleColumnWidth() const { return sampleColumnWidth; }
    // Measures the samples not measured yet.
    void FinishMeasuring();
    // The width the list takes when it drops down.
    int DroppedWidth() const;

    // Draws entry `row` into `rect`. The selection field (the closed list)
    // puts the sample right after the entry's own name.
    void DrawEntry(QPainter& painter, const QRect& rect, int row, bool selected, bool selectionField) const;

    // Widens the dropped list so that the longest name and widest sample fit.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddFace(const platform::FontFace& face);
    QFont DisplayFont(const QString& family) const;
    void MeasureSamples(int batch);
    void FitSample(QFont& sampleFont, QString& sample, int room) const;

    QString sampleText = QStringLiteral("abcdeABCDE");
    QColor sampleColour;
    QPixmap trueTypeGlyph;
    std::map<std::string, QFont> fontCache;
    int fontHeight = 16;
    int nameColumnWidth = 0;
    int sampleColumnWidth = 0;
    int samplesMeasured = 0;  // entries 0 .. samplesMeasured-1 widened the sample column
    QTimer measureTimer;
};

}  // namespace velmora
