/*
 * Builds the shared pieces of the Schmidt-type camera wizards: a WizardLook carrying the camera
 * help, the corrector settings passed up to CorrectorFrame, and the two halves of a camera window.
 * cameraInputs lays out the left column from a fixed left edge at 240 twips and returns the
 * calculation and OK buttons so the camera can connect them. cameraResults places the sketch, the
 * RESULTS heading, the high-order caption and two result columns. Both draw through WizardFrame's
 * control helpers, so the OK button comes back disabled and registered in the frame's list of OK
 * buttons.
 */
#include "predesign/windows/SchmidtFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

// Only the glass choice's second-glass default is set here; every other setting keeps
// CorrectorLook's defaults.
CorrectorLook schmidtCorrector(bool secondGlassDefault) {
    CorrectorLook look;
    look.glass.secondGlassDefault = secondGlassDefault;
    return look;
}

// The left column runs from the captions at 240 to the boxes' right edge at 2500 + 1200 = 3700, so
// kCameraWidth is 3460 twips; the glass choice and both buttons take that full width.
constexpr int kCameraLeft = 240;
constexpr int kCameraBoxLeft = 2500;
constexpr int kCameraBoxWidth = 1200;
constexpr int kCameraWidth = kCameraBoxLeft + kCameraBoxWidth - kCameraLeft;

} // namespace

WizardLook SchmidtFrame::cameraLook(const QString& caption, double heightTwips, bool placedAtThird,
                                    const QString& firstStep, const QString& calculationStep) {
    WizardLook look;
    look.caption = caption;
    look.widthTwips = 10700;
    look.heightTwips = heightTwips;
    look.placedAtThird = placedAtThird;
    // Surfaces 0 through 21 have their decentres and tilts cleared when the frame is built.
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Schmidt Camera Predesign");
    // The camera's own first and calculation steps go to correctorHelp together with the closing
    // steps 7 to 9 listed here.
    look.helpLines = correctorHelp(
        firstStep, calculationStep,
        {QStringLiteral("Step 7 - Analyze this pre-design (spherical aberration,coma,etc.)"),
         QStringLiteral("Step 8 - If necessary Maximize Design-window and change some parameters"),
         QStringLiteral("Step 9 - Click again on OK button to analyze with ORVEX")});
    return look;
}

SchmidtFrame::SchmidtFrame(const WizardLook& look, bool secondGlassDefault, QWidget* parent)
    : CorrectorFrame(look, schmidtCorrector(secondGlassDefault), parent) {}

std::pair<QPushButton*, QPushButton*> SchmidtFrame::cameraInputs(const QString& title,
                                                                 std::span<const EntryRow> rows,
                                                                 const QString& calculation,
                                                                 const CameraInputsPlace& place) {
    heading(QStringLiteral("Label1"), title, kCameraLeft, 60, 3400, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kCameraLeft, place.dataTop, 3000);
    // Every entry box starts at 2500 twips and is 1200 wide, so the boxes end at the column's
    // right edge.
    entryRows(rows, kCameraLeft, kCameraBoxLeft, kCameraBoxWidth, place.rowsTop, 0, place.rowGap);
    placeGlassSelection(kCameraLeft, place.glassTop, kCameraWidth);
    QPushButton* calculate = button(QStringLiteral("Command1"), calculation, kCameraLeft,
                                    place.calculationTop, kCameraWidth, place.calculationHeight);
    // The OK button is created through okButton, so it starts disabled and is enabled only by a
    // successful calculation.
    return {calculate, okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kCameraLeft,
                                place.okTop, kCameraWidth, place.okHeight)};
}

void SchmidtFrame::cameraResults(const QRect& pictureTwips, int resultsTop, const QString& highOrder,
                                 const QPoint& highOrderTwips, std::span<const CaptionedRow<QLabel>> first,
                                 const ColumnPlace& firstPlace, std::span<const CaptionedRow<QLabel>> second,
                                 const ColumnPlace& secondPlace) {
    // pictureTwips sets both the sketch box and the left edge of the RESULTS heading, so the
    // heading lines up with the picture.
    placePicture(pictureTwips.left(), pictureTwips.top(), pictureTwips.width(), pictureTwips.height());
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), pictureTwips.left(), resultsTop, 2000);
    caption(QStringLiteral("LabelHigh"), highOrder, highOrderTwips.x(), highOrderTwips.y(), 3000);
    // The two result columns are placed independently, each by its own ColumnPlace.
    resultColumn(first, firstPlace);
    resultColumn(second, secondPlace);
}

} // namespace orvex::predesign
