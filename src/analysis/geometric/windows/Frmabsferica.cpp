/*
 * Traces the spherical-aberration zones for an image plane at the typed actual BFL. It draws the
 * longitudinal and transverse plots and the OSC table, and keeps the trace only when every step
 * succeeded. The constructor builds the controls, seeds Text1 with the paraxial BFL, fills the
 * captions and runs the first update. Command2_Click clears m_trace before doing anything, so
 * CmdText_Click and lastTrace see a trace only after a full success. Auto Focus writes a new
 * actual BFL into Text1 and reruns the update, and resizing also reruns it, reporting failures in
 * the picture only.
 */
#include "analysis/geometric/windows/Frmabsferica.h"

#include "analysis/geometric/windows/SphericalAberrationPlots.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "focus/GeometricBestFocus.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmUniv.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace orvex::analysis {

namespace {

// Shown when reading an entry or drawing throws.
constexpr const char* kDrawErrorText = " Error!";
constexpr const char* kReportWindow = "FrmUniv";
// Height given to the report window when Show TEXT places it.
constexpr int kReportHeightTwips = 11500;

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kReferenceBack(192, 192, 192);
const QColor kReferenceText(64, 64, 64);

// Heavy captions use Arial Black at 8.25 points.
QFont arialBlack() {
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSizeF(8.25);
    return font;
}

// Unlike the captions, these boxes get no border or colour here; they are named and placed in
// twips only.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new platform::PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

QLineEdit* entry(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

// All three buttons share top 260 and height 400 inside Frame1; only their left edge and width
// differ.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeTwips(b, left, 260, width, 400);
    return b;
}

// Plain OK box with no icon and an empty title, parented to the window.
void message(const char* text, QWidget* parent) {
    platform::msgBox(QString::fromLatin1(text), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                     parent);
}

} // namespace

// Label4 and Label14 start as null pointers and are filled by buildControls. That call runs in the
// body before anything reads them.
Frmabsferica::Frmabsferica(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::Frmabsferica, app, parent),
      Picture1(picture(client(), "Picture1", 40, 370, 6480, 5700)),
      Picture2(picture(client(), "Picture2", 6660, 370, 6495, 4005)),
      Picture3(picture(client(), "Picture3", 6600, 4680, 6555, 1755)),
      Label11(makeLabel(client(), "Label11", QString(), 1200, 6120, 1155, 255)),
      Text1(entry(client(), "Text1", 1200, 6435, 1155, 285)),
      TxtScala(entry(client(), "TxtScala", 1200, 6795, 1155, 285)), Label4{}, Label14{},
      Frame1(new QGroupBox(client())),
      Command2(button(Frame1, "Command2", QStringLiteral("UPDATE"), 120, 1125)),
      Command1(button(Frame1, "Command1", QStringLiteral("Auto Focus"), 1320, 1080)),
      CmdText(button(Frame1, "CmdText", QStringLiteral("Show TEXT"), 2520, 1065)), m_ws(ws) {
    buildControls();
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Frmabsferica::Command1_Click);
    connect(CmdText, &QPushButton::clicked, this, &Frmabsferica::CmdText_Click);
    Text1->installEventFilter(this);

    Picture1->cls();
    Picture2->cls();
    Picture3->cls();
    // Text1 must hold a number before Command2_Click, which reads it. A failure on load is
    // reported by message box, the default mode.
    Text1->setText(qText(numtext::fixedText(m_ws.paraxial.Bfl, 4)));
    Form_Activate();
    Command2_Click();
}

Frmabsferica::~Frmabsferica() = default;

void Frmabsferica::buildControls() {
    setBackColour(this, platform::qbColor(7));
    setDisabledTextColour(this, platform::qbColor(8));
    QWidget* c = client();
    // Every caption is yellow and 255 twips high; heavy ones switch to Arial Black.
    auto caption = [c](const char* name, const char* text, int left, int top, int width, bool heavy) {
        QLabel* label = makeLabel(c, name, QString::fromLatin1(text), left, top, width, 255);
        setBackColour(label, kYellow);
        if (heavy)
            label->setFont(arialBlack());
        return label;
    };
    caption("Label1", "LONGITUDINAL SPHERICAL  ABERRATION", 40, 120, 6480, true);
    caption("Label2", "TRANSVERSAL SPHERICAL ABERRATION", 6720, 120, 6435, true);
    caption("Label3", "%zone", 6600, 4440, 900, false);
    caption("Label10", "COMA [ O.S.C.]", 8640, 4440, 2535, true);

    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    Picture3->setFont(verdana);

    const int valueLefts[] = {7320, 8280, 9360, 10320, 11280, 12240};
    const int captionLefts[] = {7440, 8400, 9360, 10440, 11400, 12360};
    // Pair k creates Label(14+k) for the wavelength value and Label(4+k) for its caption. For
    // example, k = 0 gives Label14 at left 7320 and "WL-1" at left 7440.
    for (int k = 0; k < 6; ++k) {
        Label14[k] = makeLabel(c, qPrintable(QStringLiteral("Label%1").arg(14 + k)), QString(), valueLefts[k],
                               6480, 900, 225);
        Label4[k] = makeLabel(c, qPrintable(QStringLiteral("Label%1").arg(4 + k)),
                              QStringLiteral("WL-%1").arg(k + 1), captionLefts[k], 6720, 735, 225);
        setBackColour(Label14[k], QColor(255, 255, 255));
        setBackColour(Label4[k], QColor(255, 255, 255));
    }

    QLabel* reference = makeLabel(c, "Label12", QStringLiteral(" Refer.   BFL "), 165, 6120, 1035, 255);
    // The reference BFL value shares the grey look of its caption, marking it as read-only
    // information.
    for (QLabel* label : {reference, Label11}) {
        setBackColour(label, kReferenceBack);
        setTextColour(label, kReferenceText);
    }
    setBackColour(makeLabel(c, "Label13", QStringLiteral("Actual BFL "), 150, 6480, 1035, 255), kGreen);
    setBackColour(makeLabel(c, "Label20", QStringLiteral("Max Scale "), 120, 6825, 1035, 255), kGreen);
    // The longitudinal plot starts on the automatic scale.
    TxtScala->setText(QStringLiteral("0"));

    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 2500, 6195, 3735, 880);
    Command2->setToolTip(QStringLiteral("Modify actual B.F.L.  then Focusing"));
}

bool Frmabsferica::eventFilter(QObject* watched, QEvent* event) {
    // The whole text is selected on entry, so that a new value replaces it.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, [box = Text1] { box->selectAll(); });
    return AberrationFrame::eventFilter(watched, event);
}

void Frmabsferica::Form_Activate() {
    const LensSystem& lens = m_ws.lens;
    Label11->setText(qText(numtext::fixedText(m_ws.paraxial.Bfl, 4)));
    // Design wavelengths 1 to 6 map to label slots 0 to 5, each caption coloured with its
    // wavelength's colour.
    for (int k = 1; k <= 6; ++k) {
        Label14[k - 1]->setText(qText(numtext::fixedText(lens.WL[k], 4)));
        setTextColour(Label4[k - 1], platform::colorFromRef(lens.WLColour[k]));
    }
}

void Frmabsferica::Form_Resize_Update() {
    Form_Activate();
    // Resizing redraws without message boxes, so a failing design does not pop one up on every
    // resize.
    Command2_Click(Report::InPicture);
}

bool Frmabsferica::Command2_Click(Report report) {
    Picture1->cls();
    Picture2->cls();
    Picture3->cls();
    // Clearing first means any failure below leaves lastTrace null and Show TEXT refusing.
    m_trace.reset();
    std::unique_ptr<ZonalTrace> trace;
    try {
        const double B = numtext::readNumber(Text1->text().toStdString());
        trace = std::make_unique<ZonalTrace>(CalcSphericalZones(m_ws.lens, m_ws.paraxial, B));
    } catch (const std::exception& e) {
        // Only a number too large for the box gets here.
        showFailure(*Picture1, kDrawErrorText, e.what());
        if (report == Report::MessageBox)
            message(kDrawErrorText, this);
        return false;
    }
    if (!trace->valid) {
        // A partial trace is not drawn: curves half of new values and half of zeros would look current.
        showFailure(*Picture1, trace->status, trace->reason);
        if (report == Report::MessageBox)
            message(kZonalErrorText, this);
        return false;
    }
    // The scale is read inside this try, so bad scale text is reported like a drawing failure.
    try {
        const double maxScale = numtext::readNumber(TxtScala->text().toStdString());
        PlotLongitudinalSpherical(*Picture1, *trace, m_ws.lens, maxScale,
                                  diffractionDepthOfFocusMm(m_ws.lens, m_ws.paraxial));
        PlotTransverseSpherical(*Picture2, *trace, m_ws.lens, diffractionBlurMm(m_ws.lens, m_ws.paraxial));
        PrintOscTable(*Picture3, *trace);
    } catch (const std::exception& e) {
        // After a drawing failure the other boxes are cleared, so no plot from this attempt stays
        // half drawn.
        Picture2->cls();
        Picture3->cls();
        showFailure(*Picture1, kDrawErrorText, e.what());
        if (report == Report::MessageBox)
            message(kDrawErrorText, this);
        return false;
    }
    // The trace is kept only once every plot and the table have been drawn.
    m_trace = std::move(trace);
    return true;
}

void Frmabsferica::Command1_Click() {
    auto focus = std::make_unique<FocusResult>();
    SilentProgress progress;
    // Only the first wavelength is searched, and progress is not displayed.
    const FocusOutcome outcome = BestFocusGeometric(
        m_ws.lens, m_ws.paraxial, {true, false, false, false, false, false}, *focus, progress);
    if (!outcome.valid) {
        // A failed search leaves the actual BFL as typed rather than writing an old shift into it.
        message(outcome.status.c_str(), this);
        return;
    }
    // The shift is added to the paraxial BFL, not to the typed value. For example, Bfl 50.0000
    // with shift -0.1234 writes 49.8766.
    Text1->setText(qText(numtext::fixedText(m_ws.paraxial.Bfl + outcome.shift, 4)));
    Command2_Click();
}

void Frmabsferica::CmdText_Click() {
    // The report needs a successful trace; printReport dereferences m_trace.
    if (!m_trace) {
        message(kZonalErrorText, this);
        return;
    }
    auto* report = platform::windows().window<reports::FrmUniv>(QString::fromLatin1(kReportWindow));
    // Nothing happens if the registry has no report window of that name.
    if (!report)
        return;
    platform::windows().show(QString::fromLatin1(kReportWindow));
    // Placed from this window's size: a sixth of the free height above, a third of the free width beside.
    QWidget* outer = platform::outerWindow(report);
    QWidget* mine = platform::outerWindow(this);
    outer->resize(outer->width(), platform::twipsToPixels(kReportHeightTwips));
    const QWidget* area = outer->parentWidget();
    const QSize free = area ? area->size() : outer->screen()->availableSize();
    // Example: a free area of 1200 x 900 and this window at 600 x 600 give a position of (200,
    // 50). The max with 0 keeps the report on screen when this window is larger than the free
    // area.
    outer->move(std::max(0, (free.width() - mine->width()) / 3),
                std::max(0, (free.height() - mine->height()) / 6));
    report->setWindowTitle(QStringLiteral("Sperical Aberration Data Report"));
    printReport(*report->surface);
}

// Callers must ensure m_trace is set; CmdText_Click checks it before calling.
void Frmabsferica::printReport(platform::PictureBox& surface) const {
    const ZonalTrace& trace = *m_trace;
    const LensSystem& lens = m_ws.lens;
    surface.cls();
    surface.print();
    surface.setFontBold(true);
    surface.nextPrintZone();
    surface.nextPrintZone();
    surface.print(QStringLiteral("LONGITUDINAL SPHERICAL ABERRATION"));
    surface.setFontBold(false);
    surface.print();
    surface.printContinue(QStringLiteral("  WaveLength "));
    for (int k = 1; k <= 6; ++k) {
        surface.nextPrintZone();
        surface.printContinue(qText(numtext::generalTextSingle(lens.WL[k], true)) + QLatin1Char(' '));
    }
    surface.print();
    surface.nextPrintZone();
    surface.print(QStringLiteral("% Zone"));

    // Each row restarts at x 0 and the given y. It prints the zone in the second print zone, then
    // the six wavelength values with four decimals.
    auto row = [&surface](double y, int zone, auto value) {
        surface.setCurrentX(0);
        surface.setCurrentY(y);
        surface.nextPrintZone();
        surface.printContinue(printedNumber(zone));
        for (int w = 1; w <= 6; ++w) {
            surface.nextPrintZone();
            surface.printContinue(qText(numtext::fixedText(value(w), 4)));
        }
        surface.print();
    };
    for (int k = kUpperRimZone; k >= 1; --k)
        row(800 + 150 * (21 - k), 5 * k, [&](int w) { return trace.LSAWL(w)[k]; });

    surface.print();
    surface.setFontBold(true);
    surface.setCurrentY(4200);
    surface.nextPrintZone();
    surface.nextPrintZone();
    surface.print(QStringLiteral("TRANSVERSAL SPHERICAL ABERRATION"));
    surface.setFontBold(false);
    surface.nextPrintZone();
    surface.print(QStringLiteral("% Zone"));
    surface.setCurrentY(4650);
    // The lower half of the pupil carries the positive percentages, the upper half the negative ones.
    for (int k = kLowerRimZone; k >= 1; --k) {
        // Zones below kLowerCentreZone read the mirrored index kLowerCentreZone - k. Labels are 5
        // * (k - 21), so k = 21 prints 0 at y 7600 and k = 1 prints -100 at y 10600.
        const int i = k >= kLowerCentreZone ? k : kLowerCentreZone - k;
        row(7600 + 150 * (21 - k), 5 * (k - 21), [&](int w) { return trace.TSAWL(w)[i]; });
    }
}

} // namespace orvex::analysis
