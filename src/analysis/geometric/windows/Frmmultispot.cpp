/*
 * Builds the multi spot-diagram window on FieldSpotWindow. The constructor places the title,
 * Picture6, five column headings under it and the defocus captions. Each field row gets a group of
 * four labels to its right, and the left-hand control column stacks each caption above its
 * control; finishLoading is called last. refresh gathers the shared field-spot settings, adds the
 * defocus step and prepares Picture6 for drawing. It then computes the spots without a progress
 * bar, draws points and then the overlay, and fills headings, row labels and messages.
 */
#include "analysis/geometric/windows/Frmmultispot.h"

#include "analysis/geometric/MultiSpot.h"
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

constexpr int kLabelX = 60;
constexpr int kRowLabelsX = 10860;

// Rectangle in twips with the fixed single-line height of 270.
QRect line(int left, int top, int width) {
    return {left, top, width, 270};
}

} // namespace

Frmmultispot::Frmmultispot(Workspace& ws, QWidget* parent)
    : FieldSpotWindow(ws, QString::fromLatin1(Name),
                      QStringLiteral("Multi Spot-Diagram   (through Focus/Field)"), 12150, 8400,
                      "MultiSpotDiagram", parent) {
    // The title label uses black text on white.
    Label20 = addLabel("Label20", QString::fromStdString(ws.lens.FileTitle), line(kLabelX, 30, 12000));
    Label20->setStyleSheet("color: rgb(0, 0, 0); background: rgb(255, 255, 255)");
    Picture6 = new platform::PictureBox(this);
    Picture6->setObjectName("Picture6");
    Picture6->setGeometry(platform::twipsToPixels(2070), platform::twipsToPixels(330),
                          platform::twipsToPixels(8715), platform::twipsToPixels(6100));

    // Column centres under the picture, for x = -350, -175, 0, 175, 350 of its scale.
    constexpr std::array<int, 5> centres = {2796, 4612, 6427, 8243, 10059};
    // Object names in column order, matching the headings array.
    const std::array<const char*, 5> headingNames = {"Label8", "Label13", "Label9", "Label14", "Label10"};
    for (std::size_t c = 0; c < 5; ++c) {
        // Each heading is 1200 wide and centred on its column, e.g. 2796 - 600 = 2196 for the
        // first.
        headings[c] = addLabel(headingNames[c], {}, line(centres[c] - 600, 6480, 1200));
        headings[c]->setAlignment(Qt::AlignCenter);
    }
    addLabel("Label7", "<---  Defocus  -", line(2200, 6800, 2000));
    // The B.F.L. marker sits under the middle column, centres[2], in white on dark grey.
    QLabel* bfl = addLabel("Label17", "  B.F.L.   ", line(centres[2] - 600, 6800, 1200));
    bfl->setAlignment(Qt::AlignCenter);
    bfl->setStyleSheet("color: rgb(255, 255, 255); background: rgb(64, 64, 64)");
    addLabel("Label11", " + Defocus --->", line(8800, 6800, 2000));

    // Field point 4 at the top; each group centred on its row.
    constexpr std::array<int, 4> rowTops = {5039, 3620, 2202, 783};
    // Each field row gets four stacked labels 270 apart: kind, value, caption and height. The row
    // at 783 uses tops 783, 1053, 1323 and 1593.
    std::array<QRect, 4> kinds, values, captions, heightRects;
    for (std::size_t k = 0; k < 4; ++k) {
        kinds[k] = line(kRowLabelsX, rowTops[k], 1200);
        values[k] = line(kRowLabelsX, rowTops[k] + 270, 1200);
        captions[k] = line(kRowLabelsX, rowTops[k] + 540, 1200);
        heightRects[k] = line(kRowLabelsX, rowTops[k] + 810, 1200);
    }
    addFieldLabels(kinds, values, captions, heightRects, {"Label23", "Label38", "Label22", "Label21"},
                   {"Label18", "Label39", "Label16", "Label15"}, {"Label28", "Label31", "Label27", "Label26"},
                   {" Height", " Height", " Height", "Height"}, {"Label29", "Label30", "Label24", "Label25"});

    Cmdmultispot = addButton("Cmdmultispot", "Update  Multi-SPOT", {kLabelX, 330, 1920, 480});
    Command1 = addButton("Command1", "Auto Focus", {kLabelX, 870, 1920, 400});
    // Each caption above its control: the panel beside the picture is narrow.
    int top = 1340;
    // A caption takes 250 twips and its control 340, so each pair takes 590. Rays per color has
    // its caption at 1340, its list at 1590, and the next caption at 1930.
    auto nextCaption = [&top](const char* name, const char* caption, Frmmultispot* self) {
        QLabel* label = self->addLabel(name, caption, line(kLabelX, top, 1920));
        top += 250;
        return label;
    };
    auto control = [&top] {
        const QRect rect(kLabelX, top, 1920, 315);
        top += 340;
        return rect;
    };
    nextCaption("Label1", "Rays per color", this)->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", control());
    nextCaption("Label2", "BackColor", this);
    Combo1 = addList("Combo1", control());
    nextCaption("Label3", "Show Scale", this);
    Combo2 = addList("Combo2", control());
    nextCaption("Label4", "ZOOM", this)->setToolTip("A larger zoom enlarges the spots");
    Txtscalamultispot = addTextBox("Txtscalamultispot", "1", control());
    nextCaption("Label5", "Defocus +/-", this)->setToolTip("Shift of focal plane from actual BFL");
    // The defocus step d starts at 0.100.
    Txtscostamento = addTextBox("Txtscostamento", "0.100", control());
    Txtscostamento->setToolTip("Shift of focal plane from actual BFL");
    nextCaption("Label6", " Ref.  BFL", this)->setToolTip("Ref. Back Focal Lenght");
    Lbl_bflriferimento = addLabel("Lbl_bflriferimento", {}, control());
    nextCaption("Label12", "Actual  B.F.L.", this)->setToolTip("Actual Back Focal Lenght");
    Txtattualemultispot = addTextBox("Txtattualemultispot", {}, control());
    nextCaption("Label19", "Field Curv.Rad.", this)->setToolTip("Focal surface Curvature radius");
    Text4 = addTextBox("Text4", "0", control());
    // The wavelength frame spans the same left edge and width as Picture6.
    Frame1 = addFrame("Frame1", "      WaveLengths", {2070, 7120, 8715, 640});
    wavelengthBoxes =
        addWavelengthBoxes(Frame1, {"Check_ee", "Check_rr", "Check_cc", "Check_ff", "Check_gg", "Check_hh"},
                           {"Label32", "Label33", "Label34", "Label35", "Label36", "Label37"}, 6);
    // Called once every control exists.
    finishLoading();
}

// Does nothing until the window reports ready.
void Frmmultispot::refresh() {
    if (!ready())
        return;
    const Workspace& ws = workspace();
    MultiSpotResult result;
    try {
        MultiSpotSettings settings;
        // Copies only the FieldSpotSettings part into the multispot settings; the defocus is then
        // added.
        static_cast<FieldSpotSettings&>(settings) = gatherSettings();
        settings.defocusMm = numberIn(Txtscostamento);
        // Prepares Picture6 with a -420..420 by 555..-90 scale and the chosen outline before
        // computing.
        startDrawing(-420, 555, 420, -90, settings.outline);
        SilentProgress progress;
        result = computeMultiSpot(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        result.status = kSpotCheckDataText;
    }
    drawPoints(*Picture6, result.points);
    drawOverlay(*Picture6, result.overlay);
    // A heading that comes back empty keeps its previous text.
    for (std::size_t c = 0; c < 5; ++c)
        if (!result.headings[c].empty())
            headings[c]->setText(QString::fromStdString(result.headings[c]));
    showFieldLabels(result.labels);
    // The pupil-grid message and the status are handed on together for display.
    showMessages(result.pupilGridStatus, result.status);
}

} // namespace orvex::geometric
