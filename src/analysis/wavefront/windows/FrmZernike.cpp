/*
 * Computes the Zernike decomposition of the wavefront for the chosen wavelength and image distance
 * and lists the coefficients in a grid. The constructor builds the button, the wavelength options,
 * the image-surface entries, a red status label and a 40-row grid whose term numbers, headers and
 * term names never change. CmdZernike_Click traces a fixed OPD lattice with no progress display,
 * fits kZernikeTerms coefficients over the beam half-diameter and writes them with six decimals
 * into column 1. A failure blanks that column and shows the error text in the status label, and
 * Form_Activate refreshes the options from the lens.
 */
#include "analysis/wavefront/windows/FrmZernike.h"

#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::wavefront {

namespace {

// Returned as the help body through the frame descriptor.
std::string zernikeHelpText() {
    return "This analisys perfoms the Zernike decomposition of the wavefront.\n"
           "Th number of Zernike terms utilized in this analysis is 37.\n"
           "You may select the wavelength and edit the bfl. \n"
           "The output consists  of the coefficients of the various zernike polynomials\n"
           "for an expansion of the desired wavefront.\n"
           "The coefficients are in units of wavelengths.";
}

// The menu has no image save or export, only Exit, Print, Help and the window list.
const WavefrontFrameDescriptor kFrame{FrmZernike::Name,
                                      "Zernike Analysis of WaveFront",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::Help, "&Help"},
                                       {FrameCommand::WindowList, "&Window"}},
                                      {nullptr, "Zernike Analysis", &zernikeHelpText},
                                      9705,
                                      7965,
                                      false,
                                      false};

const ImageSurfaceLayout kImageSurface{
    "Frame4", {240, 2880, 2895, 1740}, {"Label7", "Label2", "Label5", "Label25"}, "FIELD"};

// Row 0 is the fixed header; rows 1..39 are numbered 0..38 in column 0, and term j goes into row j
// + 1.
constexpr int kGridRows = 40;
// The grid's fit uses a 32 x 32 lattice; the paraxial chief ray of a zero field is traced at 1 mrad, and a
// finite object's point on the axis is lifted to 0.01 mm.
constexpr int kZernikeGridHalf = 16;
constexpr double kZernikeZeroAngle = 0.001;
constexpr double kZernikeZeroHeight = 0.01;

} // namespace

FrmZernike::FrmZernike(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    CmdZernike = new QPushButton(QStringLiteral("Calculate Zernikes Coeff."), c);
    CmdZernike->setObjectName(QStringLiteral("CmdZernike"));
    placeTwips(CmdZernike, 240, 240, 2895, 495);
    wavelengths = WavelengthOptions::build(c, "Frame1", 240, 960, 2895, 1770, 315, 225, 9);

    surface = ImageSurfaceEntries::build(c, kImageSurface);
    LabelStatus = twipsLabel(c, "LabelStatus", QString(), 240, 4800, 2895, 1200);
    LabelStatus->setWordWrap(true);
    LabelStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Status text is dark red, so errors stand out from the grid.
    QPalette red = LabelStatus->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    LabelStatus->setPalette(red);

    // The box frame surrounds the grid with a 60-twip margin on every side: 3300 against 3360 and
    // 5280 against 5160.
    auto* shape = new QFrame(c);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    placeTwips(shape, 3300, 180, 5280, 6960);
    MSFlexGrid1 = new platform::FlexGrid(c);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    placeTwips(MSFlexGrid1, 3360, 240, 5160, 6840);

    GridModel& grid = MSFlexGrid1->model();
    grid.setRows(kGridRows);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRowHeight(0, 300);
    grid.setColWidth(0, 700);
    grid.setColWidth(1, 1100);
    grid.setColWidth(2, 3000);
    for (int r = 1; r < kGridRows; ++r)
        grid.setText(r, 0, std::to_string(r - 1));
    grid.setColAlignment(0, GridAlignment::CenterCenter);
    grid.setColAlignment(1, GridAlignment::LeftCenter);
    grid.setColAlignment(2, GridAlignment::LeftCenter);
    grid.setText(0, 0, "Zernike");
    grid.setText(0, 1, "    Coefficient");
    grid.setText(0, 2, "    Description");
    const GridModel::Color cyan = GridModel::rgb(0, 240, 255);
    const GridModel::Color black = GridModel::rgb(0, 0, 0);
    // The fixed column and the header row are cyan with black text.
    for (int r = 1; r < kGridRows; ++r) {
        grid.setBackColor(r, 0, cyan);
        grid.setForeColor(r, 0, black);
    }
    for (int col = 0; col < 3; ++col) {
        grid.setBackColor(0, col, cyan);
        grid.setForeColor(0, col, black);
    }
    for (int j = 0; j < kZernikeTerms; ++j)
        grid.setText(j + 1, 2, zernikeTermName(j));

    connect(CmdZernike, &QPushButton::clicked, this, &FrmZernike::CmdZernike_Click);
}

void FrmZernike::Form_Activate() {
    wavelengths.refresh(m_ws.lens);
    surface.refresh(m_ws.paraxial);
}

// Returns a grid cell's text as a QString, e.g. row j + 1, column 1 for term j's coefficient.
QString FrmZernike::cell(int row, int column) const {
    return QString::fromStdString(MSFlexGrid1->model().text(row, column));
}

void FrmZernike::CmdZernike_Click() {
    // When the guard refuses, the grid and status are left as they were.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    GridModel& grid = MSFlexGrid1->model();
    // Zero-initialised, although it is read only after a successful fit.
    ZernikeCoefficients coefficients{};
    try {
        const int w = wavelengths.selected();
        OpdGridSettings settings = surface.opdSettings(m_ws.lens, w);
        settings.gridHalf = kZernikeGridHalf;
        // The field value is rounded to float precision before the trace.
        settings.fieldX = static_cast<float>(settings.fieldX);
        settings.zeroAngleRad = kZernikeZeroAngle;
        settings.zeroHeightMm = kZernikeZeroHeight;
        OpdGrid lattice;
        // SilentProgress lets the trace run without a progress bar in this window.
        SilentProgress progress;
        TraceOpdGrid(m_ws.lens, m_ws.paraxial, opdWorkIndices(m_ws.lens, w), settings, lattice, progress);
        // The fit is normalised by the lens's BeamHalfDiam.
        coefficients = FitZernikeCoefficients(lattice, m_ws.lens.BeamHalfDiam);
    } catch (const OrvexError& error) {
        // The column of an earlier design or focus would look like this one's.
        for (int r = 1; r < kGridRows; ++r)
            grid.setText(r, 1, std::string());
        LabelStatus->setText(QString::fromUtf8(error.what()));
        return;
    }
    // A success clears the status and blanks every coefficient row before filling the terms, so
    // rows beyond kZernikeTerms never keep old values.
    LabelStatus->clear();
    for (int r = 1; r < kGridRows; ++r)
        grid.setText(r, 1, std::string());
    for (int j = 0; j < kZernikeTerms; ++j)
        grid.setText(j + 1, 1, numtext::fixedText(coefficients[static_cast<std::size_t>(j)], 6));
}

} // namespace orvex::wavefront
