#include "analysis/mtf/windows/FrmMTFfield.h"

#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfTextWindow.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>

namespace orvex::mtf {

using namespace wavefront;

namespace {

const QColor kGrid(235, 235, 235);

QString plain(double value) {
    return QString::fromStdString(numtext::generalText(value, true));
}

} // namespace

FrmMTFfield::FrmMTFfield(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kDiffractionMtfFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    Command1 = new CaptionButton(QStringLiteral(" MTF Plot  "), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 6360, 120, 1500, 540);
    Command2 = new CaptionButton(QStringLiteral("MTF  Text"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 6360, 780, 1500, 540);
    Command2->setEnabled(false);
    choices = MtfChoices::build(c, m_ws.paraxial, true, Command2);
    twipsLabel(choices.Frame3, "Label5", QStringLiteral("Max. Freq."), 120, kMtfExtraRowTop, 1400, 255);
    TxtMaxFrequency = twipsBox(choices.Frame3, "TxtMaxFrequency", QStringLiteral("0"), 1560,
                               kMtfExtraRowTop - 20, 1300, 285);
    CmdAutofocus = new CaptionButton(QStringLiteral("     Auto-Focus    (Min. on-axis RMS)"), c);
    CmdAutofocus->setObjectName(QStringLiteral("CmdAutofocus"));
    placeTwips(CmdAutofocus, 8000, 120, 1900, 640);
    Label4 = twipsLabel(c, "Label4", QString(), 8000, 900, 3400, 255);

    Picture1 = twipsPicture(c, QStringLiteral("Picture1"), 60, 2160, 11300, 5250, QColor(255, 255, 255));
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 60, 7460, 11300, 150);
    ProgressBar1->hide();

    connect(Command1, &QPushButton::clicked, this, &FrmMTFfield::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmMTFfield::Command2_Click);
    connect(CmdAutofocus, &QPushButton::clicked, this, &FrmMTFfield::CmdAutofocus_Click);
    installStopKey(this, m_running);
    installCaptionReadOut(this, Picture1, c, QStringLiteral("Diffraction MTF ----  "),
                          [this](double x, double y) {
                              plotMouseMove(x, y);
                              return windowTitle();
                          });
}

FrmMTFfield::~FrmMTFfield() = default;

void FrmMTFfield::Form_Activate() {
    Label4->setText(QString::fromStdString(m_ws.lens.FileTitle));
    choices.refresh(m_ws.lens, m_ws.paraxial);
}

void FrmMTFfield::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runPlot();
}

void FrmMTFfield::runPlot() {
    Command2->setEnabled(true);
    Picture1->cls();
    m_result = DiffractionMtfResult();
    DiffractionPsfSettings settings;
    double maxFrequency = 0;
    try {
        settings = choices.settings(m_ws.paraxial);
        maxFrequency = boxNumber(TxtMaxFrequency);
    } catch (const OrvexError& error) {
        showComputeFailure(this, *Picture1, QString::fromUtf8(error.what()));
        return;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    platform::EventPumpProgress progress(ProgressBar1);
    m_running = &progress;
    DiffractionMtfResult result =
        computeDiffractionMtfPlot(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, settings, m_work, progress);
    m_running = nullptr;
    ProgressBar1->hide();
    if (!result.valid) {
        showComputeFailure(this, *Picture1, QString::fromStdString(result.status));
        return;
    }
    m_result = std::move(result);
    m_plotField = settings.field;
    m_plotFieldY = fieldPointValues(m_ws.lens, settings.field).y;
    PlotDiffractionMtf(maxFrequency);
}

void FrmMTFfield::PlotDiffractionMtf(double F) {
    platform::PictureBox& p = *Picture1;
    const DiffractionMtfResult& r = m_result;
    const double half = r.N / 2;
    const double X = F != 0 ? half / r.cutoff * F : half;
    p.scale(-0.04 * X, 1.1, 1.04 * X, -0.14);
    const QColor fore = p.foreColor();
    p.setCurrentX(0);
    p.setCurrentY(1.05);
    p.print((m_ws.lens.ObjectDistance == 0 ? QStringLiteral("MODULATION       FIELD  (deg.) ")
                                           : QStringLiteral("MODULATION       FIELD  (Obj.Heigth) ")) +
            fixedText(m_plotFieldY, 3));
    p.box(0, 1, X, 0, fore);
    for (int i = 1; i <= 9; ++i) {
        p.line(0, i / 10.0, X, i / 10.0, kGrid);
        p.line(0, i / 10.0, X / 150, i / 10.0, fore);
        p.line(i * X / 10, 0, i * X / 10, 1, kGrid);
        p.line(i * X / 10, 0, i * X / 10, 0.02, fore);
    }
    for (int i = 0; i <= 10; ++i) {
        p.setCurrentX(-0.035 * X);
        p.setCurrentY(i / 10.0 + 0.02);
        p.print(plain(i / 10.0));
    }
    for (int i = 1; i <= 10; ++i) {
        p.setCurrentX(i * X / 10 - 0.02 * X);
        p.setCurrentY(-0.02);
        p.print(fixedText((F == 0 ? r.cutoff : F) * i / 10, 1));
    }
    p.setCurrentX(X / 3);
    p.setCurrentY(-0.08);
    p.print(QStringLiteral("SPATIAL FREQUENCY   (Cycles/mm.)"));
    const double legend = X / 1.4;
    const std::pair<const char*, double> captions[] = {{"IDEAL", 0}, {"TANG", 0.1}, {"SAG", 0.2}};
    for (const auto& [text, offset] : captions) {
        p.setCurrentX(legend + offset * X);
        p.setCurrentY(1.08);
        p.print(QLatin1String(text));
    }
    const QColor red = platform::qbColor(12);
    const QColor blue = platform::qbColor(9);
    p.setDrawWidth(2);
    p.line(legend, 1.03, legend + 0.05 * X, 1.03, fore);
    p.line(legend + 0.1 * X, 1.03, legend + 0.15 * X, 1.03, red);
    p.line(legend + 0.2 * X, 1.03, legend + 0.25 * X, 1.03, blue);
    for (int k = 0; k < r.N / 2 && k < X; ++k) {
        const auto at = static_cast<std::size_t>(k);
        double t1 = r.tangential[at + 1];
        double s1 = r.sagittal[at + 1];
        double x1 = k + 1;
        if (x1 > X) {
            // The segment that crosses the axis's end stops on it.
            const double share = X - k;
            t1 = r.tangential[at] + (t1 - r.tangential[at]) * share;
            s1 = r.sagittal[at] + (s1 - r.sagittal[at]) * share;
            x1 = X;
        }
        p.line(k, r.tangential[at], x1, t1, red);
        p.line(k, r.sagittal[at], x1, s1, blue);
    }
    p.setDrawWidth(1);
    p.setCurrentX(0);
    p.setCurrentY(1);
    const QColor black = platform::qbColor(0);
    for (int f = 0; f <= r.cutoff && (F == 0 || f <= F); ++f)
        p.lineTo(f / r.cutoff * half, IdealMtf(f, r.cutoff), black);
}

void FrmMTFfield::plotMouseMove(double x, double y) {
    if (m_result.N == 0) {
        setWindowTitle(QStringLiteral("Diffraction MTF ----  "));
        return;
    }
    setWindowTitle(QStringLiteral("Diffraction MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Frequence: ") +
                   fixedText(x * m_result.cutoff / (m_result.N / 2), 3));
}

Listing FrmMTFfield::textListing() const {
    return diffractionMtfListing(m_result, m_plotField, m_plotFieldY);
}

void FrmMTFfield::Command2_Click() {
    if (!m_result.valid)
        return;
    openMtfText(MtfTextKind::Diffraction, textListing(), this);
}

void FrmMTFfield::CmdAutofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    if (autoFocusInto(this, m_ws, choices.focusWavelength(), choices.Text1))
        runPlot();
}

} // namespace orvex::mtf
