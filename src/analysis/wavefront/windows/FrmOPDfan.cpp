/*
 * Plots the optical path difference of the tangential and sagittal ray fans, at the full field and
 * on axis, with one coloured curve per traced wavelength in four pictures. Command1_Click reads
 * the image distance and field-curvature radius and calls computeOpdFans. On success it keeps the
 * settings in m_plotted, enables the text button, and plotPass draws the axes, grid and curves for
 * each pass. Command2_Click computes the fan tables for m_plotted, not for the current boxes, and
 * shows them in FrmOPDfanText. That window's close callback disables the text button again.
 */
#include "analysis/wavefront/windows/FrmOPDfan.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/windows/FrmOPDfanText.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <tuple>

namespace orvex::wavefront {

namespace {

const WavefrontFrameDescriptor kFrame{FrmOPDfan::Name,
                                      "OPD Fans  (optical path difference)",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::SaveImage, "&Save as bmp file"},
                                       {FrameCommand::Help, "&Help"},
                                       {FrameCommand::WindowList, "&Windows"}},
                                      {"OPDrayfan", nullptr, nullptr},
                                      12100,
                                      8100,
                                      true,
                                      true};

// Light grey is used for the tenth-division grid; black is used for the axes, ticks and scale
// labels.
const QColor kGridLine(232, 232, 232);
const QColor kBlack(0, 0, 0);

// Each of the four fan plots is a picture of the same size with a single border; only its position
// differs.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(p, left, top, 4035, 3435);
    return p;
}

// Moves the print position to (x, y) in the picture's current scale, then prints there.
void printAt(platform::PictureBox& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

} // namespace

FrmOPDfan::FrmOPDfan(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    Command1 = new QPushButton(QStringLiteral("OPD Fans Plot"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 360, 2700, 2415, 435);
    CmdAutofocus = new CaptionButton(QStringLiteral("Auto-Focus  (Min.on-axis RMS)"), c);
    CmdAutofocus->setObjectName(QStringLiteral("CmdAutofocus"));
    placeTwips(CmdAutofocus, 360, 3300, 2415, 435);
    Command2 = new QPushButton(QStringLiteral("OPD Fans TEXT"), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 360, 4140, 2415, 435);
    // The button stays disabled until a plot succeeds, because the tables are built from the
    // settings of the last successful plot.
    Command2->setEnabled(false);

    auto* frame1 = new QGroupBox(c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 120, 840, 2895, 1575);
    twipsLabel(frame1, "Label16", QStringLiteral("Wave Lengths (micron)"), 240, 120, 2400, 225);
    // Six labels are laid out two per row; for example, k = 3 gives Label13 at left 240 + 1*1320 =
    // 1560 and top 480 + 1*330 = 810.
    for (int k = 0; k < 6; ++k)
        WavelengthLabels[static_cast<std::size_t>(k)] =
            twipsLabel(frame1, QStringLiteral("Label%1").arg(10 + k).toLatin1().constData(), QString(),
                       240 + (k % 2) * 1320, 480 + (k / 2) * 330, 1200, 255);

    auto* frame2 = new QGroupBox(c);
    frame2->setObjectName(QStringLiteral("Frame2"));
    placeTwips(frame2, 120, 4920, 2895, 1575);
    twipsLabel(frame2, "Label5", QStringLiteral("Actual B.F.L."), 120, 240, 1350, 255);
    Text1 = twipsBox(frame2, "Text1", QStringLiteral("0"), 1620, 240, 1155, 285);
    twipsLabel(frame2, "Label2", QStringLiteral("Reference B.F.L"), 120, 660, 1350, 255);
    Label4 = twipsLabel(frame2, "Label4", QString(), 1620, 660, 1155, 255);
    twipsLabel(frame2, "Label25", QStringLiteral("Field Curv.Rad"), 120, 1080, 1350, 255);
    Text2 = twipsBox(frame2, "Text2", QStringLiteral("0"), 1620, 1080, 1155, 285);

    Picture3 = picture(c, "Picture3", 3540, 360);
    Picture4 = picture(c, "Picture4", 7680, 360);
    Picture1 = picture(c, "Picture1", 3540, 3840);
    Picture2 = picture(c, "Picture2", 7680, 3840);
    twipsLabel(c, "Label1", QStringLiteral("Tangential  OPD"), 5000, 100);
    twipsLabel(c, "Label3", QStringLiteral("Sagittal  OPD"), 9200, 100);
    twipsLabel(c, "Label8", QStringLiteral("F u  l  l  F i e l d"), 3120, 1500, 400, 1400)->setWordWrap(true);
    twipsLabel(c, "Label9", QStringLiteral("O N  A X I S"), 3120, 4900, 400, 1400)->setWordWrap(true);
    Label19 = twipsLabel(c, "Label19", QString(), 120, 240, 2895, 255);
    // The pupil-axis labels overlap the pictures, so they are raised to stay visible above them.
    for (auto [name, text, left, top] :
         {std::tuple{"Label17", "PY", 3600, 420}, std::tuple{"Label18", "PX", 7740, 420},
          std::tuple{"Label6", "PY", 3600, 3900}, std::tuple{"Label7", "PX", 7740, 3900}})
        twipsLabel(c, name, QLatin1String(text), left, top)->raise();

    // Form_Activate sets these two labels again, so they follow later changes to the workspace.
    Label4->setText(fixedText(m_ws.paraxial.Bfl, 4));
    Label19->setText(QString::fromStdString(m_ws.lens.FileTitle));
    connect(Command1, &QPushButton::clicked, this, &FrmOPDfan::Command1_Click);
    connect(CmdAutofocus, &QPushButton::clicked, this, &FrmOPDfan::CmdAutofocus_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmOPDfan::Command2_Click);
}

void FrmOPDfan::Form_Activate() {
    Label4->setText(fixedText(m_ws.paraxial.Bfl, 4));
    Label19->setText(QString::fromStdString(m_ws.lens.FileTitle));
    defaultImageDistance(Text1, m_ws.paraxial);
    for (int k = 1; k <= 6; ++k) {
        QLabel* label = WavelengthLabels[static_cast<std::size_t>(k - 1)];
        // Wavelength 1 is always listed. Any other wavelength is listed only when the second entry
        // from wavelengthIndices is nonzero; otherwise its label is cleared.
        const bool inUse = k == 1 || wavelengthIndices(m_ws.lens, k)[1] != 0;
        if (!inUse) {
            label->clear();
            continue;
        }
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, platform::colorFromRef(m_ws.lens.WLColour[k]));
        label->setPalette(palette);
        label->setText(QString::fromStdString(wavelengthBoxText(m_ws.lens.WL[k])));
    }
}

void FrmOPDfan::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // All four pictures are cleared first, so a failure leaves only the message.
    for (platform::PictureBox* p : {Picture1, Picture2, Picture3, Picture4})
        p->cls();
    OpdFanSettings settings;
    // An OrvexError thrown in this block becomes the status of an empty, invalid result, which
    // takes the failure branch below.
    try {
        settings.imageDistanceMm = boxNumber(Text1);
        settings.imageRadiusMm = boxNumber(Text2);
        m_result = computeOpdFans(m_ws.lens, m_ws.paraxial, settings);
    } catch (const OrvexError& error) {
        m_result = OpdFanResult();
        m_result.status = error.what();
    }
    if (!m_result.valid) {
        // Tables of an earlier plot would not belong to what the window now shows.
        Command2->setEnabled(false);
        // The message is printed in red at (90, 90) twips, and the fore colour is then set back to
        // black.
        Picture3->setScaleMode(platform::ScaleMode::Twips);
        Picture3->setCurrentX(90);
        Picture3->setCurrentY(90);
        Picture3->setForeColor(QColor(255, 0, 0));
        Picture3->print(QString::fromUtf8(m_result.status.c_str()));
        Picture3->setForeColor(kBlack);
        return;
    }
    // Only a valid plot updates m_plotted, so the text command uses the image surface that is
    // currently drawn.
    m_plotted = settings;
    Command2->setEnabled(true);
    plotPass(m_result.fullField, *Picture3, *Picture4);
    plotPass(m_result.onAxis, *Picture1, *Picture2);
}

void FrmOPDfan::plotPass(const OpdFanPass& pass, platform::PictureBox& tangential,
                         platform::PictureBox& sagittal) {
    // The horizontal axis is pupil coordinate from -R to R, and the vertical axis is OPD from -e
    // to e waves, each with a 20% margin. The y range is given top first, so positive OPD points
    // up; for example, R = 10 and e = 0.5 give x from -12 to 12 and y from 0.6 down to -0.6.
    const double R = m_ws.lens.BeamHalfDiam;
    const double e = opdFanScale(pass);
    const OpdFanSamples& samples = m_result.samples;
    for (platform::PictureBox* p : {&tangential, &sagittal}) {
        p->scale(-1.2 * R, 1.2 * e, 1.2 * R, -1.2 * e);
        // There are ten divisions on each side of each axis, with lines every e/10 across and
        // every R/10 up and down.
        for (int j = 1; j <= 10; ++j) {
            p->line(-R, j * e / 10, R, j * e / 10, kGridLine);
            p->line(-R, -j * e / 10, R, -j * e / 10, kGridLine);
            p->line(j * R / 10, -e, j * R / 10, e, kGridLine);
            p->line(-j * R / 10, -e, -j * R / 10, e, kGridLine);
        }
        p->line(-R, 0, R, 0, kBlack);
        p->line(0, -e, 0, e, kBlack);
        // Tick marks at plus and minus e/2 and e reach R/20 on either side of the vertical axis.
        // The next line adds a short tick at -R on the horizontal axis.
        for (double y : {e / 2, e, -e / 2, -e})
            p->line(-R / 20, y, R / 20, y, kBlack);
        p->line(-R, -0.05 * e, -R, 0.05 * e, kBlack);
        p->setForeColor(kBlack);
        // The +e label sits in the top margin, and the -e label sits at the lower edge of the
        // grid.
        printAt(*p, 0, 1.2 * e, QStringLiteral("+") + fixedText(e, 3) + QStringLiteral(" waves"));
        printAt(*p, 0, -e, QStringLiteral("-") + fixedText(e, 3) + QStringLiteral(" waves"));
        // The curves drawn below use width 2; the width goes back to 1 after all curves are drawn.
        p->setDrawWidth(2);
    }
    // At most six wavelengths are plotted, even when WLCount is larger, and untraced wavelengths
    // are skipped.
    for (int k = 1; k <= std::min<int>(m_ws.lens.WLCount, 6); ++k) {
        if (!pass.traced[k])
            continue;
        const QColor colour = platform::colorFromRef(m_ws.lens.WLColour[k]);
        // Each curve is shifted so that its centre sample sits at OPD 0. The tangential curve uses
        // samples 1 to 21 against pupilY, and the sagittal curve uses samples 22 to 42 against
        // pupilX.
        const double tanCentre = pass.opd(kTangentialCentre, k);
        // A segment is drawn only when both of its ends are nonzero, so a zero value breaks the
        // curve; if sample 5 is 0, the segments 4-5 and 5-6 are left out.
        for (int i = 2; i <= 21; ++i)
            if (pass.opd(i - 1, k) != 0 && pass.opd(i, k) != 0)
                tangential.line(samples.pupilY[i - 1], pass.opd(i - 1, k) - tanCentre, samples.pupilY[i],
                                pass.opd(i, k) - tanCentre, colour);
        const double sagCentre = pass.opd(kSagittalCentre, k);
        for (int i = 23; i <= 42; ++i)
            if (pass.opd(i - 1, k) != 0 && pass.opd(i, k) != 0)
                sagittal.line(samples.pupilX[i - 1], pass.opd(i - 1, k) - sagCentre, samples.pupilX[i],
                              pass.opd(i, k) - sagCentre, colour);
    }
    for (platform::PictureBox* p : {&tangential, &sagittal}) {
        p->setForeColor(kBlack);
        p->setDrawWidth(1);
    }
}

void FrmOPDfan::CmdAutofocus_Click() {
    // Autofocus always uses wavelength 1, and the plot follows only when autoFocusInto returns
    // true.
    if (!autoFocusInto(this, m_ws, 1, Text1))
        return;
    Command1_Click();
}

void FrmOPDfan::Command2_Click() {
    // The guard is scoped to the computation, so it ends before a message box or the text dialog
    // opens.
    OpdFanTablesResult tables;
    {
        platform::CommandGuard guard(this);
        if (!guard)
            return;
        // The tables use m_plotted, the surface of the last successful plot, not the current
        // contents of Text1 and Text2.
        tables = computeOpdFanTables(m_ws.lens, m_ws.paraxial, m_plotted);
    }
    if (!tables.valid) {
        platform::msgBox(QString::fromStdString(tables.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    // The tables are kept for tables() before the dialog opens.
    m_tables = tables.tables;
    // exec() shows the dialog modally, and WA_DeleteOnClose deletes it once it closes. Closing it
    // disables the text button, so the tables must be computed again for the next view.
    auto* text = new FrmOPDfanText(
        m_tables, [this] { Command2->setEnabled(false); }, this);
    text->setAttribute(Qt::WA_DeleteOnClose);
    text->exec();
}

} // namespace orvex::wavefront
