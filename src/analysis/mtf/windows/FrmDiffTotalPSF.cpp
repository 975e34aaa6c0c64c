#include "analysis/mtf/windows/FrmDiffTotalPSF.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr int kTileSide = 1815;
constexpr int kRowLabelTop[5] = {7920, 6240, 4515, 2595, 840}; // rows bottom to top
constexpr double kRowCaptionPoints = 7.5;

double typedNumber(const ControlModel& box) {
    try {
        return numtext::readNumber(box.text());
    } catch (const OrvexError&) {
        return 0;
    }
}

} // namespace

FrmDiffTotalPSF::FrmDiffTotalPSF(Workspace& ws, AppState& app, QWidget* parent)
    : PsfTileFrame(kTotalFieldPsfFrame, ws, app, parent) {
    QWidget* c = client();
    const char* columnNames[5] = {"Label6", "Label7", "Label8", "Label15", "Label16"};
    const char* rowNames[5] = {"Label21", "Label20", "Label19", "Label18", "Label17"};
    for (int k = 0; k < 5; ++k) {
        const int left = 2400 + 1800 * k;
        for (int r = 0; r < 5; ++r)
            tiles[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = tilePicture(
                c, QStringLiteral("Picture%1_%2").arg(k + 1).arg(r), left, 7320 - 1800 * r, kTileSide);
        columnCaptions[static_cast<std::size_t>(k)] =
            twipsLabel(c, columnNames[k], QString(), left, 9195, 1800, 255);
        rowCaptions[static_cast<std::size_t>(k)] =
            twipsLabel(c, rowNames[k], QString(), 11400, kRowLabelTop[k], 880, 480);
        rowCaptions[static_cast<std::size_t>(k)]->setWordWrap(true);
        QFont small = rowCaptions[static_cast<std::size_t>(k)]->font();
        small.setPointSizeF(kRowCaptionPoints); // the grid leaves the row captions a narrow strip
        rowCaptions[static_cast<std::size_t>(k)]->setFont(small);
        rowCaptions[static_cast<std::size_t>(k)]->installEventFilter(this);
    }
    writeCaptions();
}

void FrmDiffTotalPSF::writeCaptions() {
    const FrmdatiModel& lensData = m_ws.frmdati;
    m_fieldHalf =
        totalFieldHalf(m_ws.lens, typedNumber(lensData.Txtangolo), typedNumber(lensData.TxtangoloX));
    const bool heights = lensData.OptionImgHeight.value();
    // Typed image heights: each row and column at its own share of the typed full height.
    const double heightHalf = 0.7071 * typedNumber(lensData.Txtangolo);
    for (std::size_t i = 0; i < 5; ++i) {
        const double factor = kTotalFieldFactors[i];
        if (heights) {
            // Rounded to 4 decimals, as short as the degrees beside the tiles.
            const QString value =
                QString::fromStdString(numtext::generalText(numtext::roundTo(factor * heightHalf, 4), false));
            columnCaptions[i]->setText(QStringLiteral("FIELD(mm) ") + value);
            rowCaptions[i]->setText(QStringLiteral("FIELD(mm)  ") + value);
        } else {
            columnCaptions[i]->setText(QStringLiteral("FIELD(deg) ") + fixedText(factor * m_fieldHalf, 3));
            rowCaptions[i]->setText(QStringLiteral("FIELD(deg)  ") + fixedText(factor * m_fieldHalf, 3));
        }
        fitWords(rowCaptions[i]);
    }
}

// The strip right of the tiles is narrow: a caption whose longest word would be cut there, in the type the
// window gives it at its present size, is set in a smaller type, never below 4 points, so that
// "FIELD(deg)" keeps its bracket and a value its digits.
void FrmDiffTotalPSF::fitWords(QLabel* caption) {
    QFont font = caption->font();
    const int room = caption->contentsRect().width() - 2 * caption->margin();
    const auto widest = [&caption](const QFont& f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (const QString& word : caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, metrics.horizontalAdvance(word));
        return width;
    };
    if (widest(font) <= room)
        return;
    while (font.pointSizeF() > 4 && widest(font) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    caption->setFont(font);
}

// The window's resizing sets the captions' type afresh: each caption fits its words again whenever its
// type or size changes.
bool FrmDiffTotalPSF::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Resize)
        for (QLabel* caption : rowCaptions)
            if (caption == watched)
                fitWords(caption);
    return PsfTileFrame::eventFilter(watched, event);
}

void FrmDiffTotalPSF::computeTiles(const UpdateContext& context) {
    std::vector<TileRun> runs;
    for (std::size_t k = 0; k < 5; ++k)
        for (std::size_t r = 0; r < 5; ++r) {
            PsfRunSettings run;
            run.gridHalf = context.gridHalf;
            run.wavelengthMm = context.wavelength.wavelengthMm;
            run.fieldX = kTotalFieldFactors[k] * m_fieldHalf;
            run.fieldY = kTotalFieldFactors[r] * m_fieldHalf;
            run.imageDistanceMm = context.imageDistanceMm;
            run.imageRadiusMm = context.imageRadiusMm;
            run.variant.zeroHeightMm = 1e-5;
            run.variant.finiteObjectX = true;
            run.variant.apertureAfterMirrorTurn = true;
            runs.push_back({tiles[k][r], run});
        }
    runTiles(runs, context);
}

} // namespace orvex::mtf
