/*
 * Lays out the through-focus PSF window as a grid of tiles, five image distances in columns and
 * the four field points in rows, with a defocus step box and captions for both axes. Both
 * writeCaptions and computeTiles read the step from TxtDefocus and use a step of 0 when it cannot
 * be read. computeTiles keeps the five column distances in m_distances and hands all twenty tile
 * runs to runTiles in one call. The constructor builds the tiles and captions before it calls
 * writeCaptions, because that method writes into the captions.
 */
#include "analysis/mtf/windows/FrmDiffrTFPSF.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>

namespace orvex::mtf {

using namespace wavefront;

namespace {

constexpr int kTileSide = 1935;
constexpr int kColumnLeft[5] = {2160, 4080, 6000, 7920, 9840};
// The tops fall as the index rises, so field point 1 sits in the bottom row and field point 4 in
// the top row.
constexpr int kRowTop[4] = {5880, 3960, 2040, 120}; // field points 1..4

} // namespace

FrmDiffrTFPSF::FrmDiffrTFPSF(Workspace& ws, AppState& app, QWidget* parent)
    : PsfTileFrame(kThroughFocusPsfFrame, ws, app, parent) {
    QWidget* c = client();
    twipsLabel(c, "LabelDefocus", QStringLiteral("Defocus +/-"), 60, 6080, 1180, 255)
        ->setToolTip(QStringLiteral("Shift of focal plane from actual BFL"));
    TxtDefocus = twipsBox(c, "TxtDefocus", QStringLiteral("0.100"), 1250, 6050, 830, 285);
    TxtDefocus->setToolTip(QStringLiteral("Shift of focal plane from actual BFL"));
    const char* columnNames[5] = {"Label6", "Label7", "Label8", "Label15", "Label16"};
    const char* fieldNames[4] = {"Label20", "Label19", "Label18", "Label17"};
    for (int col = 0; col < 5; ++col) {
        for (int f = 0; f < 4; ++f)
            tiles[static_cast<std::size_t>(col)][static_cast<std::size_t>(f)] =
                tilePicture(c, QStringLiteral("Picture%1_%2").arg(col + 1).arg(f), kColumnLeft[col],
                            kRowTop[f], kTileSide);
        columnCaptions[static_cast<std::size_t>(col)] =
            twipsLabel(c, columnNames[col], QString(), kColumnLeft[col], 7920, kTileSide, 255);
        columnCaptions[static_cast<std::size_t>(col)]->setAlignment(Qt::AlignHCenter);
    }
    for (int f = 0; f < 4; ++f) {
        // Offsetting by 800 twips places each field caption about halfway down its row of tiles.
        QLabel* caption = twipsLabel(c, fieldNames[f], QString(), 11800, kRowTop[f] + 800, 1050, 400);
        caption->setWordWrap(true);
        fieldCaptions[static_cast<std::size_t>(f)] = caption;
    }
    writeCaptions();
}

void FrmDiffrTFPSF::writeCaptions() {
    double step = 0;
    try {
        step = boxNumber(TxtDefocus);
    } catch (const OrvexError&) {
        step = 0;
    }
    // The column captions come from the paraxial BFL and the step, not from the distances of the
    // last update.
    const std::array<std::string, 5> captions = throughFocusCaptions(m_ws.paraxial.Bfl, step);
    for (std::size_t col = 0; col < 5; ++col)
        columnCaptions[col]->setText(QString::fromStdString(captions[col]));
    // With image heights selected, the caption repeats the typed text as it stands (Txt1y..Txt3y,
    // and Txtangolo for point 4); otherwise it shows the field point's y angle to 3 decimals.
    const bool heights = m_ws.frmdati.OptionImgHeight.value();
    const ControlModel* typed[4] = {&m_ws.frmdati.Txt1y, &m_ws.frmdati.Txt2y, &m_ws.frmdati.Txt3y,
                                    &m_ws.frmdati.Txtangolo};
    for (int f = 1; f <= 4; ++f) {
        const QString text =
            heights ? QStringLiteral("FIELD(mm)  ") + QString::fromStdString(typed[f - 1]->text())
                    : QStringLiteral("FIELD(deg)  ") + fixedText(fieldPointValues(m_ws.lens, f).y, 3);
        fieldCaptions[static_cast<std::size_t>(f - 1)]->setText(text);
    }
}

void FrmDiffrTFPSF::computeTiles(const UpdateContext& context) {
    double step = 0;
    try {
        step = boxNumber(TxtDefocus);
    } catch (const OrvexError&) {
        step = 0;
    }
    // All five distances are centred on the image distance of this update, so a new step takes
    // effect only at the next update.
    m_distances = throughFocusDistances(context.imageDistanceMm, step);
    std::vector<TileRun> runs;
    for (std::size_t col = 0; col < 5; ++col)
        for (int f = 1; f <= 4; ++f) {
            const FieldValues field = fieldPointValues(m_ws.lens, f);
            PsfRunSettings run;
            run.gridHalf = context.gridHalf;
            run.wavelengthMm = context.wavelength.wavelengthMm;
            run.fieldY = field.y;
            run.fieldX = field.x;
            run.imageDistanceMm = m_distances[col];
            run.imageRadiusMm = context.imageRadiusMm;
            runs.push_back({tiles[col][static_cast<std::size_t>(f - 1)], run});
        }
    runTiles(runs, context);
}

} // namespace orvex::mtf
