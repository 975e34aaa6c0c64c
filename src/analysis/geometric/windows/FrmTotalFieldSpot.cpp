/*
 * Builds the total-field spot window: a left column with lists for rays per colour and back
 * colour, six wavelength boxes, field-curvature and B.F.L. boxes, zoom and Airy controls and two
 * buttons, beside a grid of kTotalFieldCells picture cells, five to a row. PlotTotalFieldSpots
 * reads the controls into TotalFieldSpotSettings, calls computeTotalFieldSpot, then clears, rules
 * and labels every cell and draws its points. SpotDrawn records that a mosaic is shown:
 * Command1_Click sets it, closing clears it, and back-colour changes and resizes redraw only while
 * it is 1. m_gridHalf keeps the grid half that the rays list last gave.
 */
#include "analysis/geometric/windows/FrmTotalFieldSpot.h"

#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "analysis/geometric/windows/SpotPlotDrawing.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "shell/windows/Frmstampa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orvex::geometric {

namespace {

// Each cell spans -190..190 on both axes; nine rulings 38 units apart, at -152 up to 152, cut it
// into ten squares a side.
constexpr double kHalf = 190;
constexpr double kRuling = 38;
// Cells are 1815 twips wide on an 1800-twip pitch, so neighbours overlap by 15 twips and share
// their borders.
constexpr int kCellTwips = 1815;
constexpr int kCellPitchTwips = 1800;
const QColor kRulingColour(232, 232, 232);

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// A row inside a frame: left 120, height 285, width 1335 unless given.
QRect inFrame(int top, int width = 1335) {
    return {120, top, width, 285};
}

} // namespace

FrmTotalFieldSpot::FrmTotalFieldSpot(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name), QStringLiteral("Total Field Spot-Diagram"), 11700, 10300,
                      3, parent) {
    Label4 = addLabel("Label4", {}, {1920, 0, 8535, 345});
    Label4->setAlignment(Qt::AlignCenter);

    QGroupBox* lists = addFrame("Frame1", {}, {120, 360, 1575, 1400});
    addLabel("Label19", "Rays  per color", inFrame(180), lists)
        ->setToolTip("Select the number of rays for each color");
    Comboraggi = new QComboBox(lists);
    Comboraggi->setObjectName("Comboraggi");
    Comboraggi->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(470),
                            platform::twipsToPixels(1335), platform::twipsToPixels(315));
    addLabel("Label12", "BackColor", inFrame(840), lists);
    Combo1 = new QComboBox(lists);
    Combo1->setObjectName("Combo1");
    Combo1->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(1020),
                        platform::twipsToPixels(1335), platform::twipsToPixels(315));

    QGroupBox* wavelengths = addFrame("Frame2", "WaveLengths", {120, 1920, 1575, 1815});
    const std::array<const char*, 6> boxNames = {"Check_ee", "Check_rr", "Check_cc",
                                                 "Check_ff", "Check_gg", "Check_hh"};
    const std::array<const char*, 6> labelNames = {"Label13", "Label14", "Label15",
                                                   "Label16", "Label17", "Label18"};
    for (std::size_t k = 0; k < 6; ++k) {
        // Rows sit 250 twips apart: tops 250, 500, … 1500.
        const int top = 250 + static_cast<int>(k) * 250;
        addLabel(labelNames[k], QStringLiteral(" %1").arg(k + 1), {90, top, 260, 240}, wavelengths);
        QCheckBox* box = addCheckBox(boxNames[k], {}, {360, top, 1110, 240}, wavelengths);
        box->setAutoFillBackground(true);
        wavelengthBoxes[k] = box;
    }
    // WL1 starts ticked.
    wavelengthBoxes[0]->setChecked(true);

    QGroupBox* focus = addFrame("Frame3", {}, {120, 3850, 1575, 2055});
    addLabel("Label2", "Field Curv.Rad.", inFrame(150), focus)->setToolTip("Focal surface Curvature radius");
    Txtrcpf = new QLineEdit("0", focus);
    Txtrcpf->setObjectName("Txtrcpf");
    addLabel("Label3", "Actual  B.F.L.", inFrame(790), focus)->setToolTip("Actual Back Focal Lenght");
    Txtbflattuale = new QLineEdit(focus);
    Txtbflattuale->setObjectName("Txtbflattuale");
    addLabel("Label1", " Refer.  BFL", inFrame(1430), focus)->setToolTip("Reference Back Focal Lenght");
    Lbl_bflriferimento = addLabel("Lbl_bflriferimento", {}, inFrame(1700), focus);
    Txtrcpf->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(420),
                         platform::twipsToPixels(1335), platform::twipsToPixels(315));
    Txtbflattuale->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(1060),
                               platform::twipsToPixels(1335), platform::twipsToPixels(315));

    QGroupBox* zoom = addFrame("Frame4", {}, {120, 6000, 1575, 1215});
    addLabel("Label6", "ZOOM", {120, 180, 600, 285}, zoom)->setToolTip("A larger zoom enlarges the spots");
    TxtScala = new QLineEdit("1", zoom);
    TxtScala->setObjectName("TxtScala");
    TxtScala->setGeometry(platform::twipsToPixels(760), platform::twipsToPixels(150),
                          platform::twipsToPixels(695), platform::twipsToPixels(315));
    CheckAiry = addCheckBox("CheckAiry", "Show Airy ", {120, 540, 1335, 285}, zoom);
    addLabel("Label30", "AiryDiam.", {60, 860, 780, 285}, zoom);
    Label31 = addLabel("Label31", {}, {860, 860, 660, 285}, zoom);

    Command1 = addButton("Command1", "UPDATE SPOT", {240, 7575, 1095, 855});
    Command2 = addButton("Command2", "AutoFocus", {240, 8640, 1095, 375});
    analysis::fitButtonText(Command1);
    analysis::fitButtonText(Command2);
    // Boxes drawn around the two buttons, lowered beneath every other control.
    for (const auto& [name, rect] : {std::pair{"Shape1", QRect(180, 7515, 1215, 975)},
                                     std::pair{"Shape2", QRect(180, 8580, 1215, 495)}}) {
        auto* shape = new QFrame(this);
        shape->setObjectName(name);
        shape->setFrameShape(QFrame::Box);
        shape->setGeometry(platform::twipsToPixels(rect.x()), platform::twipsToPixels(rect.y()),
                           platform::twipsToPixels(rect.width()), platform::twipsToPixels(rect.height()));
        shape->lower();
    }

    for (int k = 0; k < kTotalFieldCells; ++k) {
        auto* cell = new platform::PictureBox(this);
        cell->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        // Column k % 5, row k / 5: for k = 7, column 2 and row 1 give left 1920 + 3600 = 5520 and
        // top 360 + 1800 = 2160.
        cell->setGeometry(platform::twipsToPixels(1920 + kCellPitchTwips * (k % 5)),
                          platform::twipsToPixels(360 + kCellPitchTwips * (k / 5)),
                          platform::twipsToPixels(kCellTwips), platform::twipsToPixels(kCellTwips));
        cell->setBorderStyle(platform::BorderStyle::FixedSingle);
        cell->setBackColor(palette().color(QPalette::Base));
        cell->setForeColor(palette().color(QPalette::Text));
        cell->setFontSize(6);
        Picture1[static_cast<std::size_t>(k)] = cell;
    }

    connect(Command1, &QPushButton::clicked, this, &FrmTotalFieldSpot::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmTotalFieldSpot::Command2_Click);
    // Connected before the lists are filled, so filling them already runs both handlers; the cells
    // must exist by then because Combo1_Click recolours each of them.
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &FrmTotalFieldSpot::Comboraggi_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &FrmTotalFieldSpot::Combo1_Click);
    fillRaysPerColour(Comboraggi);
    fillBackColours(Combo1);
    Label4->setText(text(ws.lens.FileTitle));
    const QString bfl = text(spot_frame::referenceBflText(ws.paraxial));
    Lbl_bflriferimento->setText(bfl);
    // The reference B.F.L. also becomes the starting actual B.F.L., the image distance of the
    // first plot.
    Txtbflattuale->setText(bfl);
}

void FrmTotalFieldSpot::Form_Activate() {
    const Workspace& ws = workspace();
    // Activation refreshes the grid half, the wavelength boxes, the reference B.F.L. and the Airy
    // diameter (twice AiryRadius, four decimals); the actual B.F.L. the user typed is left alone.
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
    showWavelengthBoxes(wavelengthBoxes);
    Lbl_bflriferimento->setText(text(spot_frame::referenceBflText(ws.paraxial)));
    Label31->setText(text(numtext::fixedText(2 * ws.paraxial.AiryRadius, 4)));
}

void FrmTotalFieldSpot::Comboraggi_Click() {
    // An empty list (index -1) leaves m_gridHalf unchanged.
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

void FrmTotalFieldSpot::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    // Every cell takes the new back colour; the mosaic is drawn again only when one is already
    // shown.
    const QColor back = platform::colorFromRef(spot_frame::backColourOfPosition(Combo1->currentIndex()));
    for (platform::PictureBox* cell : Picture1)
        cell->setBackColor(back);
    if (SpotDrawn == 1)
        PlotTotalFieldSpots();
}

void FrmTotalFieldSpot::Command1_Click() {
    PlotTotalFieldSpots();
    // SpotDrawn is set even when the plot returned early or failed, so later colour changes and
    // resizes will try to redraw.
    SpotDrawn = 1;
}

void FrmTotalFieldSpot::Command2_Click() {
    // autoFocus writes into Txtbflattuale; the spots are redrawn only when it returns true.
    if (autoFocus(tickedWavelengths(wavelengthBoxes), Txtbflattuale))
        Command1_Click();
}

void FrmTotalFieldSpot::prepareCell(int k, const TotalFieldSpotResult& result, const QColor& fore) {
    platform::PictureBox& cell = *Picture1[static_cast<std::size_t>(k)];
    // Clears the cell, sets the y-up scale of ±kHalf, rules it in light grey, then switches to the
    // foreground colour. Only the axis cell gets the bold scale bar from y = -80 to 110 and the
    // scale text; the Airy circle, at the result's radius in cell units, goes in every cell while
    // the box is ticked.
    cell.cls();
    cell.scale(-kHalf, kHalf, kHalf, -kHalf);
    cell.setDrawWidth(1);
    for (int j = 1; j <= 9; ++j) {
        cell.line(-kHalf, kRuling * j - kHalf, kHalf, kRuling * j - kHalf, kRulingColour);
        cell.line(kRuling * j - kHalf, -kHalf, kRuling * j - kHalf, kHalf, kRulingColour);
    }
    cell.setForeColor(fore);
    if (k == kTotalFieldAxisCell) {
        cell.setDrawWidth(2);
        cell.line(-150, -80, -150, 110);
        cell.setDrawWidth(1);
        cell.setCurrentX(-185);
        cell.setCurrentY(-93);
        cell.print(text(result.scaleText));
    }
    if (CheckAiry->isChecked())
        cell.circle(0, 0, result.airyRadiusUnits);
}

void FrmTotalFieldSpot::PlotTotalFieldSpots() {
    platform::CommandGuard guard(this);
    // When the guard doesn't hold, nothing is computed or drawn.
    if (!guard)
        return;
    const Workspace& ws = workspace();
    TotalFieldSpotResult result;
    try {
        TotalFieldSpotSettings settings;
        // A list with no usable selection keeps the previous grid half.
        m_gridHalf = gridHalfOfList(Comboraggi, m_gridHalf);
        settings.gridHalf = m_gridHalf;
        settings.zoom = numberIn(TxtScala);
        settings.imageRadiusMm = numberIn(Txtrcpf);
        settings.imageDistanceMm = numberIn(Txtbflattuale);
        settings.wavelengths = tickedWavelengths(wavelengthBoxes);
        // The full-field entries come from the data window's angle boxes.
        settings.fullFieldYEntry = numtext::readNumber(ws.frmdati.Txtangolo.text());
        settings.fullFieldXEntry = numtext::readNumber(ws.frmdati.TxtangoloX.text());
        platform::EventPumpProgress progress;
        result = computeTotalFieldSpot(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        // A partly filled result is thrown away so that only the error status remains.
        result = TotalFieldSpotResult{};
        result.status = kSpotCheckDataText;
    }
    if (result.zoomReset)
        TxtScala->setText("1");

    // White spots on list position 1, black on any other.
    const QColor fore =
        platform::colorFromRef(Combo1->currentIndex() == 1 ? spot_frame::kWhite : spot_frame::kBlack);
    for (int k = 0; k < kTotalFieldCells; ++k) {
        prepareCell(k, result, fore);
        const TotalFieldCell& cell = result.cells[static_cast<std::size_t>(k)];
        platform::PictureBox& picture = *Picture1[static_cast<std::size_t>(k)];
        // A cell's label is printed only when it isn't empty; the points follow in every cell.
        if (!cell.label.empty()) {
            picture.setCurrentX(-185);
            picture.setCurrentY(-156);
            picture.print(text(cell.label));
        }
        drawPoints(picture, cell.points);
    }
    // The pupil-grid status and then the computation status, each in its own box when not empty.
    for (const std::string* message : {&result.pupilGridStatus, &result.status})
        if (!message->empty())
            platform::msgBox(text(*message), platform::MsgButtons::Ok, platform::MsgIcon::None, {}, this);
}

void FrmTotalFieldSpot::resizeEvent(QResizeEvent* event) {
    SpotWindowFrame::resizeEvent(event);
    // The cells follow the new size once the resizing is over; then the mosaic is drawn on them again.
    if (SpotDrawn == 1 && !m_redrawPending) {
        m_redrawPending = true;
        QTimer::singleShot(0, this, [this] {
            m_redrawPending = false;
            if (SpotDrawn == 1)
                PlotTotalFieldSpots();
        });
    }
}

void FrmTotalFieldSpot::closeEvent(QCloseEvent* event) {
    // Cleared so that later colour changes and resizes stop redrawing.
    SpotDrawn = 0;
    SpotWindowFrame::closeEvent(event);
}

void FrmTotalFieldSpot::Print_Click() {
    shell::printWindowPicture(this);
    // The mosaic is drawn again after the window picture is printed.
    PlotTotalFieldSpots();
}

void FrmTotalFieldSpot::Help_Click() {
    platform::msgBox(
        QStringLiteral("Total Field  Spot Diagram plots  spot diagrams for each field position around "
                       "optical axis. \n"
                       "25 Spots are performed: the central spot is on-axis while  upper and lower \n"
                       "Spots correspond respectively to X ,Y and -X,-Y direction in order to provide \n"
                       " some idea of how each spot would look relative to the other field points\n"
                       "Total Field is very useful when used with Uncentered systems."),
        platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Total Field Spot Diagram"),
        this);
}

} // namespace orvex::geometric
