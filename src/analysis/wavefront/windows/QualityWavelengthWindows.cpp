/*
 * Builds the shared window behind the Strehl-versus-wavelength and RMS-versus-wavelength plots and
 * runs their sweep. Form_Activate fills the entry boxes from the current design each time the
 * window becomes active. Command1_Click reads the boxes back, chooses Strehl or RMS from the
 * window kind and hands runSweep a curve input. Command2_Click first writes an auto-focused
 * distance into the actual BFL box and then runs the same sweep. Command1, Command2, Label5,
 * ProgressBar1 and Picture5 come from QualityFrame and are only positioned here.
 */
#include "analysis/wavefront/windows/QualityWavelengthWindows.h"

#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace orvex::wavefront {

QualityWavelengthWindow::QualityWavelengthWindow(QualityWindow kind, Workspace& ws, AppState& app,
                                                 QWidget* parent)
    : QualityFrame(kind, ws, app, parent) {
    QWidget* c = client();
    auto* frame1 = new QGroupBox(c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 120, 60, 6000, 1900);
    twipsLabel(frame1, "Label1", QStringLiteral("Actual Short WL"), 120, 240, 1500, 255);
    Text1 = twipsBox(frame1, "Text1", QString(), 1680, 200, 1000, 300);
    twipsLabel(frame1, "Label2", QStringLiteral("Actual Long WL"), 120, 600, 1500, 255);
    Text2 = twipsBox(frame1, "Text2", QString(), 1680, 560, 1000, 300);
    twipsLabel(frame1, "Label7", QStringLiteral("Field Selection"), 120, 960, 1500, 255);
    ComboField = new QComboBox(frame1);
    ComboField->setObjectName(QStringLiteral("ComboField"));
    // Only the four field points can be chosen: a typed text would leave the field undefined.
    ComboField->addItems({"Field 1", "Field 2", "Field 3", "Field 4"});
    placeTwips(ComboField, 1680, 920, 1000, 315);
    ComboField->setCurrentIndex(0);
    twipsLabel(frame1, "Label3", QStringLiteral("Reference   B.F.L."), 2850, 240, 1800, 255);
    Label4 = twipsLabel(frame1, "Label4", QString(), 4700, 240, 1200, 255);
    twipsLabel(frame1, "Label8", QStringLiteral("Actual   B.F.L."), 2850, 600, 1800, 255);
    Text4 = twipsBox(frame1, "Text4", QString(), 4700, 560, 1200, 300);
    twipsLabel(frame1, "Label6", QStringLiteral("Field Curv. Radius"), 2850, 960, 1800, 255);
    // The curvature radius box starts at 0 rather than empty, so the sweep can read a number
    // without any typing.
    Text5 = twipsBox(frame1, "Text5", QStringLiteral("0"), 4700, 920, 1200, 300);

    placeTwips(Command1, 6300, 180, 1500, 675);
    placeTwips(Command2, 7980, 180, 1500, 675);
    placeTwips(Label5, 6300, 1080, 5100, 255);
    placeTwips(ProgressBar1, 6300, 1500, 5100, 200);
    placeOutput(120, 2100, 2700, 2940, 7600, 4920);
    placeTwips(Picture5, 10700, 2100, 675, 4920);

    connect(Command1, &QPushButton::clicked, this, &QualityWavelengthWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QualityWavelengthWindow::Command2_Click);
}

void QualityWavelengthWindow::Form_Activate() {
    // The starting values 100 and 0 bound the search: any wavelength below 100 replaces the short
    // end and any above 0 replaces the long end. For WL[1..3] = 0.486, 0.587 and 0.656 the boxes
    // show 0.4860 and 0.6560. With WLCount 0 the loop is skipped and the boxes show 100 and 0.
    float shortWl = 100;
    float longWl = 0;
    for (int i = 1; i <= m_ws.lens.WLCount; ++i) {
        shortWl = std::min(shortWl, m_ws.lens.WL[i]);
        longWl = std::max(longWl, m_ws.lens.WL[i]);
    }
    Text1->setText(fixedText(shortWl, 4));
    Text2->setText(fixedText(longWl, 4));
    // The same paraxial BFL text goes to the reference label and to the actual box. Each
    // activation therefore puts the paraxial distance back in Text4, replacing a typed or
    // auto-focused value.
    const QString bfl = fixedText(m_ws.paraxial.Bfl, 3);
    Text4->setText(bfl);
    Label4->setText(bfl);
    Label5->setText(QString::fromStdString(m_ws.lens.FileTitle));
}

void QualityWavelengthWindow::Command1_Click() {
    // runSweep calls the lambda with its own progress object. boxNumber throws OrvexError on text
    // it cannot read, and the lambda leaves that exception to runSweep.
    runSweep([this](Progress& progress) {
        WavelengthSweepSettings settings;
        settings.shortWlUm = boxNumber(Text1);
        settings.longWlUm = boxNumber(Text2);
        settings.imageDistanceMm = boxNumber(Text4);
        settings.imageRadiusMm = boxNumber(Text5);
        // Combo rows 0..3 select field points 1..4.
        settings.fieldPoint = ComboField->currentIndex() + 1;
        const QualityQuantity quantity =
            kind() == QualityWindow::StrehlWavelength ? QualityQuantity::Strehl : QualityQuantity::Rms;
        // The plot's axis ends and step come from wavelengthSweepAxis rather than straight from
        // the boxes, so the curve is labelled with the same axis that the sweep helper derives.
        const WavelengthSweepAxis axis = wavelengthSweepAxis(settings.shortWlUm, settings.longWlUm);
        QualityCurveInput input;
        input.window = kind();
        input.results = sweepQualityVersusWavelength(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, settings,
                                                     quantity, progress)
                            .results;
        input.shortWlUm = axis.shortWlUm;
        input.longWlUm = axis.longWlUm;
        input.wlStepUm = axis.stepUm;
        return input;
    });
}

void QualityWavelengthWindow::Command2_Click() {
    // Auto-focus always uses wavelength 1. The sweep reruns only when focusing succeeds; on
    // failure autoFocusInto has already shown the reason and Text4 keeps its old value.
    if (autoFocusInto(this, m_ws, 1, Text4))
        Command1_Click();
}

} // namespace orvex::wavefront
