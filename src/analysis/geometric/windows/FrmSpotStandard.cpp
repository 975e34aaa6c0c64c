/*
 * Builds the standard spot-diagram window on FieldSpotWindow: one picture for the four spots, four
 * columns of field labels above it, and a left column of controls for rays per colour, back
 * colour, scale, zoom, reference and actual B.F.L., field curvature, bold spots and six wavelength
 * boxes. refresh gathers those settings, prepares the picture, computes the spots with no visible
 * progress, then draws the overlay, the points, the field labels and the messages, in that order.
 */
#include "analysis/geometric/windows/FrmSpotStandard.h"

#include "analysis/geometric/windows/SpotPlotDrawing.h"
#include "base/Errors.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::geometric {

namespace {

// Left edges, in twips, of the captions and of the value controls in the control column.
constexpr int kLabelX = 60;
constexpr int kValueX = 1220;

// A row of fixed height 270 twips at the given left, top and width.
QRect column(int left, int top, int width) {
    return {left, top, width, 270};
}

} // namespace

FrmSpotStandard::FrmSpotStandard(Workspace& ws, QWidget* parent)
    : FieldSpotWindow(ws, QString::fromLatin1(Name), QStringLiteral("Standard Spot Diagram"), 12200, 7700,
                      "StandardSpotDiagram", parent) {
    Picture6 = new platform::PictureBox(this);
    Picture6->setObjectName("Picture6");
    Picture6->setGeometry(platform::twipsToPixels(2280), platform::twipsToPixels(1200),
                          platform::twipsToPixels(9555), platform::twipsToPixels(5115));

    // One column per field point; in each column, rows at tops 60, 330, 600 and 870 hold the kind,
    // the value, the caption and the height.
    constexpr std::array<int, 4> columns = {2925, 5325, 7965, 10485};
    std::array<QRect, 4> kinds, values, captions, heights;
    for (std::size_t k = 0; k < 4; ++k) {
        kinds[k] = column(columns[k], 60, 1100);
        values[k] = column(columns[k], 330, 1500);
        captions[k] = column(columns[k], 600, 1100);
        heights[k] = column(columns[k], 870, 1500);
    }
    addFieldLabels(kinds, values, captions, heights, {"Label23", "Label22", "Label38", "Label21"},
                   {"Label18", "Label16", "Label39", "Label15"}, {"Label28", "Label27", "Label31", "Label26"},
                   {" Height", " Height", " Height", "Height"}, {"Label29", "Label24", "Label30", "Label25"});

    Cmdmultispot = addButton("Cmdmultispot", "Update  Multi-SPOT", {kLabelX, 1200, 2100, 480});
    Command1 = addButton("Command1", "Auto Focus", {kLabelX, 1740, 2100, 400});
    addLabel("Label1", "Rays/color", column(kLabelX, 2240, 1150))
        ->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", {kValueX, 2210, 1000, 315});
    addLabel("Label2", "BackColor", column(kLabelX, 2620, 1150));
    Combo1 = addList("Combo1", {kValueX, 2590, 1000, 315});
    addLabel("Label3", "Show Scale", column(kLabelX, 2980, 2100));
    Combo2 = addList("Combo2", {kLabelX, 3260, 2100, 315});
    addLabel("Label4", "ZOOM", column(kLabelX, 3700, 1150))->setToolTip("A larger zoom enlarges the spots");
    Txtscalamultispot = addTextBox("Txtscalamultispot", "1", {kValueX, 3670, 1000, 315});
    addLabel("Label5", " Ref.  BFL", column(kLabelX, 4080, 1150))->setToolTip("Ref. Back Focal Lenght");
    Lbl_bflriferimento = addLabel("Lbl_bflriferimento", {}, column(kValueX, 4080, 1000));
    addLabel("Label6", "Actual  B.F.L.", column(kLabelX, 4460, 1150))->setToolTip("Actual Back Focal Lenght");
    Txtattualemultispot = addTextBox("Txtattualemultispot", {}, {kValueX, 4430, 1000, 315});
    addLabel("Label7", "Field Curv.Rad.", column(kLabelX, 4840, 1150))
        ->setToolTip("Focal surface Curvature radius");
    Text4 = addTextBox("Text4", "0", {kValueX, 4810, 1000, 315});
    CheckBoldSpots = addCheckBox("CheckBoldSpots", "Bold Spots", {kLabelX, 5260, 2100, 285});
    Frame1 = addFrame("Frame1", "      WaveLengths", {2280, 6380, 7200, 660});
    wavelengthBoxes =
        addWavelengthBoxes(Frame1, {"Check_ee", "Check_rr", "Check_cc", "Check_ff", "Check_gg", "Check_hh"},
                           {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13"}, 6);
    // Runs after every control above exists.
    finishLoading();
}

void FrmSpotStandard::refresh() {
    // Nothing is drawn before the window reports itself ready.
    if (!ready())
        return;
    const Workspace& ws = workspace();
    StandardSpotResult result;
    // If gathering the settings throws, startDrawing is skipped. The drawing steps below run in
    // every case, on the default result with kSpotCheckDataText as its status after an OrvexError.
    try {
        const FieldSpotSettings settings = gatherSettings();
        startDrawing(-420, 415, 420, -45, settings.outline);
        SilentProgress progress;
        result = computeStandardSpot(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        result.status = kSpotCheckDataText;
    }
    drawOverlay(*Picture6, result.overlay);
    // Only the spots use the bold width; it goes back to 1 before the next refresh draws its
    // overlay.
    Picture6->setDrawWidth(CheckBoldSpots->isChecked() ? 2 : 1);
    drawPoints(*Picture6, result.points);
    Picture6->setDrawWidth(1);
    showFieldLabels(result.labels);
    // The pupil-grid status and the computation status go to showMessages.
    showMessages(result.pupilGridStatus, result.status);
}

} // namespace orvex::geometric
