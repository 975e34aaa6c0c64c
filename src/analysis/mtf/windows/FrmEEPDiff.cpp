/*
 * Builds the diffraction energy window, which plots the percentage of encircled or ensquared
 * energy against radius or square side, and lists the same curve as text. Update and AutoFocus
 * each pass through a CommandGuard, and AutoFocus runs the update only when the focus search
 * succeeds. runUpdate gives runPlotComputation three steps: read the controls into the settings,
 * compute with the shared PsfWork, then move the result into m_result and draw it. m_running is
 * passed both to the stop key and to the computation. Mouse moves over the plot write a read-out
 * into the window title.
 */
#include "analysis/mtf/windows/FrmEEPDiff.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "base/Errors.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace orvex::mtf {

using namespace wavefront;

namespace {

// This prefix is shared by the caption read-out and plotMouseMove, so the title and the read-out
// agree.
constexpr const char* kReadOutCaption = "Diffraction Energy Plot ----  ";

// Pick-only: a typed text would leave the last grid's arrays or another window's field in use.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items, int current, int left,
                    int top) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->addItems(items);
    combo->setCurrentIndex(current);
    // Every pick list has the same 1300 x 315 twips size; only its position varies.
    placeTwips(combo, left, top, 1300, 315);
    return combo;
}

} // namespace

FrmEEPDiff::FrmEEPDiff(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kDiffractionEnergyFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    auto* frame1 = new QGroupBox(QStringLiteral("         Energy Plot"), c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 60, 60, 2700, 760);
    Option1 = new QRadioButton(QStringLiteral("Encircled"), frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    placeTwips(Option1, 120, 280, 1250, 255);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Ensquared"), frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    placeTwips(Option2, 1380, 280, 1250, 255);

    wavelengths = WavelengthOptions::build(c, "Frame2", 60, 900, 2700, 2050, 280, 240, 13);
    wavelengths.frame->setTitle(QStringLiteral("         WaveL. Sel."));
    // These arrays map the build order of the wavelength options to this window's control names,
    // so the first two options become Option7 and Option8.
    const char* optionNames[6] = {"Option7", "Option8", "Option3", "Option4", "Option5", "Option6"};
    const char* labelNames[6] = {"Label18", "Label17", "Label16", "Label15", "Label13", "Label14"};
    for (std::size_t k = 0; k < 6; ++k) {
        wavelengths.options[k]->setObjectName(QLatin1String(optionNames[k]));
        wavelengths.labels[k]->setObjectName(QLatin1String(labelNames[k]));
    }
    // Because the button is a child of the wavelength frame, Qt's auto-exclusive radio buttons
    // make it exclusive with any other radio button in that frame.
    Option_Poly = new QRadioButton(QStringLiteral("Polychromatic"), wavelengths.frame);
    Option_Poly->setObjectName(QStringLiteral("Option_Poly"));
    placeTwips(Option_Poly, 120, 1740, 2000, 255);

    twipsLabel(c, "Label3", QStringLiteral("Field "), 60, 3060, 1300, 255);
    ComboField = pickList(c, "ComboField", {"Field 1", "Field 2", "Field 3", "Field 4"}, 0, 1460, 3030);
    auto* gridLabel = twipsLabel(c, "Label11", QStringLiteral("FFT Grid Size"), 60, 3460, 1300, 255);
    gridLabel->setToolTip(QStringLiteral("Select the number of rays for each color"));
    ComboGrid = pickList(c, "ComboGrid", {"16x16", "32x32", "64x64", "128x128", "256x256"}, 1, 1460, 3430);

    auto* frame3 = new QGroupBox(c);
    frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(frame3, 60, 3860, 2700, 2060);
    twipsLabel(frame3, "Label19", QStringLiteral("Plot Scale "), 100, 200, 1300, 255);
    TxtScale = twipsBox(frame3, "TxtScale", QStringLiteral("0"), 1400, 180, 1200, 285);
    auto* actual = twipsLabel(frame3, "Label9", QStringLiteral("Actual  B.F.L."), 100, 620, 1300, 255);
    actual->setToolTip(QStringLiteral("Actual Back focal length"));
    Txtbflattuale = twipsBox(frame3, "Txtbflattuale", QString(), 1400, 600, 1200, 285);
    twipsLabel(frame3, "Label10", QStringLiteral("Refer.  B.F.L. "), 100, 1040, 1300, 255);
    Lbl_bflrif = twipsLabel(frame3, "Lbl_bflrif", QString(), 1400, 1040, 1200, 255);
    auto* curvature =
        twipsLabel(frame3, "Label4", QStringLiteral(" Field  Curv. Radius"), 100, 1460, 1300, 450);
    curvature->setWordWrap(true);
    curvature->setToolTip(
        QStringLiteral("Enter the curvature radius of focal surfaces (zero for flat focal surface)"));
    Txtrcpf = twipsBox(frame3, "Txtrcpf", QStringLiteral("0"), 1400, 1480, 1200, 285);

    twipsLabel(c, "Label1", QStringLiteral(" %   ENERGY"), 2900, 60, 1500, 255);
    Picture2 = twipsPicture(c, QStringLiteral("Picture2"), 2900, 320, 5700, 5600, QColor(255, 255, 255));
    Label2 = twipsLabel(c, "Label2", QStringLiteral("RADIUS  [mm]"), 4900, 5960, 2400, 255);
    Command1 = new CaptionButton(QStringLiteral("Update "), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 2900, 6300, 1400, 450);
    Cmdautofocus = new CaptionButton(QStringLiteral("AutoFocus"), c);
    Cmdautofocus->setObjectName(QStringLiteral("Cmdautofocus"));
    placeTwips(Cmdautofocus, 4450, 6300, 1400, 450);
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 6000, 6420, 2600, 200);
    ProgressBar1->hide();
    Label12 = twipsLabel(c, "Label12", QString(), 2900, 6900, 5700, 255);

    Label7 = twipsLabel(c, "Label7", QStringLiteral("% Energy - Radius"), 8750, 60, 2600, 255);
    Text1 = new QPlainTextEdit(c);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(Text1, 8750, 320, 2600, 5600);

    // Both boxes start from the paraxial BFL, so the actual BFL equals the reference until it is
    // typed over or set by AutoFocus.
    Lbl_bflrif->setText(fixedText(m_ws.paraxial.Bfl, 3));
    Txtbflattuale->setText(fixedText(m_ws.paraxial.Bfl, 3));
    Label12->setText(QString::fromStdString(m_ws.lens.FileTitle));

    connect(Command1, &QPushButton::clicked, this, &FrmEEPDiff::Command1_Click);
    connect(Cmdautofocus, &QPushButton::clicked, this, &FrmEEPDiff::Cmdautofocus_Click);
    installStopKey(this, m_running);
    // The callback updates the title with the read-out and then returns that title as the caption
    // to show.
    installCaptionReadOut(this, Picture2, c, QLatin1String(kReadOutCaption), [this](double x, double y) {
        plotMouseMove(x, y);
        return windowTitle();
    });
}

FrmEEPDiff::~FrmEEPDiff() = default;

void FrmEEPDiff::Form_Activate() {
    // The wavelength labels are refreshed on every activation, so they follow the lens currently
    // loaded.
    wavelengths.refresh(m_ws.lens);
}

void FrmEEPDiff::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runUpdate();
}

void FrmEEPDiff::runUpdate() {
    // The axis and table captions switch before the run and stay switched even if the run fails.
    const bool squares = Option2->isChecked();
    Label2->setText(squares ? QStringLiteral("SIDE OF SQUARE  [mm]") : QStringLiteral("RADIUS  [mm]"));
    Label7->setText(squares ? QStringLiteral("% Energy - Side") : QStringLiteral("% Energy - Radius"));
    // Clearing the old result and the table first means a failed run leaves no stale figures on
    // show.
    m_result = DiffractionEnergyResult();
    Text1->clear();
    DiffractionEnergySettings settings;
    DiffractionEnergyResult result;
    runPlotComputation(
        this, *Picture2, ProgressBar1, m_running,
        [&] {
            settings.kind = squares ? EnergyKind::Ensquared : EnergyKind::Encircled;
            // std::max turns an index of -1 (no selection) into 0, which keeps the table lookup in
            // range.
            settings.psf.gridHalf =
                kEnergyGridHalves[static_cast<std::size_t>(std::max(ComboGrid->currentIndex(), 0))];
            settings.psf.polychromatic = Option_Poly->isChecked();
            settings.psf.wavelength = wavelengths.selected();
            // The combo is 0-based, but the field number is 1-based (Field 1..4).
            settings.psf.field = ComboField->currentIndex() + 1;
            settings.psf.imageDistanceMm = boxNumber(Txtbflattuale);
            settings.psf.imageRadiusMm = boxNumber(Txtrcpf);
        },
        [&](Progress& progress, std::string& status) {
            result = computeDiffractionEnergy(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, settings, m_work,
                                              progress);
            status = result.status;
            return result.valid;
        },
        [&] {
            // The curve is drawn from m_result, so the result is moved there before
            // DrawEnergyCurve runs.
            m_result = std::move(result);
            DrawEnergyCurve();
        });
}

void FrmEEPDiff::DrawEnergyCurve() {
    const DiffractionEnergyResult& r = m_result;
    // Only samples 0..N/2 are used; for example, N = 64 gives 33 samples, with last = 32.
    const int last = r.N / 2;
    setWindowTitle(QStringLiteral("Diffraction  Energy  Plot (FFT method)"));
    platform::PictureBox& p = *Picture2;
    p.cls();
    double S = 0;
    try {
        S = boxNumber(TxtScale);
    } catch (const OrvexError&) {
        S = 0;
    }
    // A scale that is zero, negative or unreadable falls back to the abscissa of the last sample,
    // so the whole curve fits.
    if (S <= 0)
        S = r.abscissaMm(last);
    // The margins leave room for labels: x spans -0.06S..1.06S, and y runs from 105 at the top to
    // -7 at the bottom, so higher energy is drawn higher.
    p.scale(-0.06 * S, 105, 1.06 * S, -7);
    const QColor black(0, 0, 0);
    const QColor grid(235, 235, 235);
    p.line(0, 0, 0, 100, black);
    p.line(0, 0, S, 0, black);
    p.line(S, 0, S, 100, black);
    p.line(0, 100, S, 100, black);
    // Grey grid lines mark every 10 % of energy and every tenth of S.
    for (int k = 1; k <= 9; ++k) {
        p.line(0, 10 * k, S, 10 * k, grid);
        p.line(S * k / 10, 0, S * k / 10, 100, grid);
    }
    p.setForeColor(black);
    // The percent labels sit left of the axis, raised by 2 units above their grid lines.
    for (int k = 0; k <= 10; ++k) {
        p.setCurrentX(-0.05 * S);
        p.setCurrentY(10 * k + 2);
        p.print(QString::number(10 * k));
    }
    for (int k = 1; k <= 10; ++k) {
        p.setCurrentX(S * k / 10 - 0.015 * S);
        p.setCurrentY(-1);
        p.print(fixedText(S * k / 10, 3));
    }
    const QColor blue(0, 0, 255);
    p.setDrawWidth(2);
    p.setCurrentX(0);
    p.setCurrentY(100 * r.fraction[0]);
    for (int k = 1; k <= last; ++k) {
        const double x = r.abscissaMm(k);
        const double e = 100 * r.fraction[static_cast<std::size_t>(k)];
        // When a sample passes S, the line stops at S at the mean of the two percentages: 80 % and
        // 90 % end the line at 85 %.
        if (x > S) {
            p.lineTo(S, (100 * r.fraction[static_cast<std::size_t>(k) - 1] + e) / 2, blue);
            break;
        }
        p.lineTo(x, e, blue);
        // If every sample lies within S, the curve is carried flat from its last value to the
        // right edge.
        if (k == last)
            p.lineTo(S, e, blue);
    }
    p.setDrawWidth(1);
    QString table;
    // The table stops at last - 1, so the final plotted sample is not listed; it gives percent to
    // 1 decimal and the abscissa to 4 decimals.
    for (int k = 0; k < last; ++k)
        table += QStringLiteral("  ") + fixedText(100 * r.fraction[static_cast<std::size_t>(k)], 1) +
                 QStringLiteral("       ") + fixedText(r.abscissaMm(k), 4) + QLatin1Char('\n');
    Text1->setPlainText(table);
}

void FrmEEPDiff::plotMouseMove(double x, double y) {
    setWindowTitle(QLatin1String(kReadOutCaption) + QStringLiteral(" Energy % : ") + fixedText(y, 1) +
                   QStringLiteral("    Radius : ") + fixedText(x, 4));
}

void FrmEEPDiff::Cmdautofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Polychromatic mode passes wavelength 1 to the focus search; otherwise the selected
    // wavelength is used.
    if (autoFocusInto(this, m_ws, Option_Poly->isChecked() ? 1 : wavelengths.selected(), Txtbflattuale))
        runUpdate();
}

} // namespace orvex::mtf
