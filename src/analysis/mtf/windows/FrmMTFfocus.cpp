#include "analysis/mtf/windows/FrmMTFfocus.h"

#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/mtf/windows/MtfTextWindow.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace orvex::mtf {

using namespace wavefront;

FrmMTFfocus::FrmMTFfocus(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kThroughFocusMtfFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    Command1 = new CaptionButton(QStringLiteral(" MTF Plot  "), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 6360, 120, 1500, 540);
    Command2 = new CaptionButton(QStringLiteral("TEXT"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 6360, 780, 1500, 540);
    Command2->setEnabled(false);
    CmdAutofocus = new CaptionButton(QStringLiteral("Auto-Focus"), c);
    CmdAutofocus->setObjectName(QStringLiteral("CmdAutofocus"));
    placeTwips(CmdAutofocus, 6360, 1440, 1500, 540);
    choices = MtfChoices::build(c, m_ws.paraxial, true, Command2);
    twipsLabel(c, "Label16", QStringLiteral("Enter  Frequency"), 8000, 140, 1600, 255);
    TxtFrequency = twipsBox(c, "TxtFrequency", QStringLiteral("20"), 9700, 120, 1200, 285);
    twipsLabel(c, "Label5", QStringLiteral("Defocus"), 8000, 520, 1600, 255);
    Text3 = twipsBox(c, "Text3", QStringLiteral("0.1"), 9700, 500, 1200, 285);
    Label4 = twipsLabel(c, "Label4", QStringLiteral(" "), 8000, 900, 4400, 255);

    Picture1 = twipsPicture(c, QStringLiteral("Picture1"), 60, 2160, 12400, 4400, QColor(255, 255, 255));
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 60, 6620, 12400, 150);
    ProgressBar1->hide();

    connect(Command1, &QPushButton::clicked, this, &FrmMTFfocus::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmMTFfocus::Command2_Click);
    connect(CmdAutofocus, &QPushButton::clicked, this, &FrmMTFfocus::CmdAutofocus_Click);
    installStopKey(this, m_running);
    installCaptionReadOut(this, Picture1, c, QStringLiteral("Diffraction Through/Focus MTF ----  "),
                          [this](double x, double y) {
                              plotMouseMove(x, y);
                              return windowTitle();
                          });
}

FrmMTFfocus::~FrmMTFfocus() = default;

void FrmMTFfocus::Form_Activate() {
    Label4->setText(QString::fromStdString(m_ws.lens.FileTitle));
    choices.refresh(m_ws.lens, m_ws.paraxial);
}

void FrmMTFfocus::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runPlot();
}

void FrmMTFfocus::runPlot() {
    Picture1->cls();
    m_result = ThroughFocusResult();
    ThroughFocusSettings settings;
    try {
        settings.mtf = choices.settings(m_ws.paraxial);
        settings.frequency = boxNumber(TxtFrequency);
        settings.defocusMm = boxNumber(Text3);
        m_fieldY = fieldPointValues(m_ws.lens, settings.mtf.field).y;
    } catch (const OrvexError& error) {
        showComputeFailure(this, *Picture1, QString::fromUtf8(error.what()));
        return;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    platform::EventPumpProgress progress(ProgressBar1);
    m_running = &progress;
    ThroughFocusResult result =
        computeThroughFocusMtf(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, settings, m_work, progress);
    m_running = nullptr;
    ProgressBar1->hide();
    if (!result.valid) {
        showComputeFailure(this, *Picture1, QString::fromStdString(result.status));
        return;
    }
    m_result = std::move(result);
    drawPlot();
    Command2->setEnabled(true);
}

void FrmMTFfocus::drawPlot() {
    platform::PictureBox& p = *Picture1;
    const ThroughFocusResult& r = m_result;
    const double D = r.defocusMm;
    const QColor fore = p.foreColor();
    const QColor grid(235, 235, 235);
    p.scale(-1.1 * D, 1.1, 1.16 * D, -0.14);
    auto text = [&p](double x, double y, const QString& s) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.print(s);
    };
    text(-D, 1.05,
         (m_ws.lens.ObjectDistance == 0 ? QStringLiteral("MODULATION       FIELD  (deg.) ")
                                        : QStringLiteral("MODULATION       FIELD  (Obj.Heigth) ")) +
             fixedText(m_fieldY, 3));
    p.box(-D, 1, D, 0, fore);
    for (int i = 1; i <= 9; ++i) {
        p.line(-D, i / 10.0, D, i / 10.0, grid);
        p.line(-D, i / 10.0, -D + D / 70, i / 10.0, fore);
    }
    for (int i = 0; i <= 10; ++i)
        text(-1.08 * D, i / 10.0 + 0.02, QString::fromStdString(numtext::generalText(i / 10.0, true)));
    for (int i = 1; i <= 9; ++i) {
        const double x = -D + i * D / 5;
        p.line(x, 0, x, 1, grid);
        p.line(x, 0, x, -0.015, fore);
    }
    for (int i = 0; i <= 10; ++i)
        text(i * D / 5 - D - 0.03 * D, -0.02, fixedText(i * D / 5 - D, 3));
    p.line(0, 0, 0, 1, fore);
    text(-D / 6, -0.08, QStringLiteral("FOCUS SHIFT (mm.)"));
    p.setForeColor(platform::qbColor(0));
    text(1.01 * D, 0.8, QStringLiteral("TAN __"));
    text(1.01 * D, 0.75, QStringLiteral("SAG ...."));
    const QColor curve = platform::qbColor(9);
    for (const auto* values : {&r.tangential, &r.sagittal}) {
        p.setDrawStyle(values == &r.tangential ? platform::DrawStyle::Solid : platform::DrawStyle::Dot);
        p.setCurrentX(r.shiftMm[0]);
        p.setCurrentY((*values)[0]);
        for (std::size_t k = 1; k < kFocusSteps; ++k)
            p.lineTo(r.shiftMm[k], (*values)[k], curve);
    }
    p.setDrawStyle(platform::DrawStyle::Solid);
}

void FrmMTFfocus::plotMouseMove(double x, double y) {
    setWindowTitle(QStringLiteral("Diffraction Through focus MTF ----  ") + QStringLiteral(" Modulation: ") +
                   fixedText(y, 3) + QStringLiteral("  Defocus: ") + fixedText(x, 3));
}

void FrmMTFfocus::Command2_Click() {
    if (m_result.valid)
        openMtfText(MtfTextKind::Diffraction, textListing(), this);
}

void FrmMTFfocus::CmdAutofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    if (autoFocusInto(this, m_ws, choices.focusWavelength(), choices.Text1))
        runPlot();
}

} // namespace orvex::mtf
