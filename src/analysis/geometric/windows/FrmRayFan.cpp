/*
 * Builds the ray-intercept window and draws its fans. There are three fields, each with a
 * tangential and a sagittal picture, plus BFL and curvature boxes and six wavelength labels. The
 * update fills the wavelength labels, runs computeRayIntercept with the two boxes, and draws each
 * computed field with PlotRayFan. A field past the last computed one shows the failure or a blank
 * picture. AutoFocus finds the geometric best focus at wavelength 1 into m_focus, writes BFL plus
 * shift into Text1, and runs the update. Activation only refreshes the reference BFL and the
 * title.
 */
#include "analysis/geometric/windows/FrmRayFan.h"

#include "analysis/geometric/ZonalTrace.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/Progress.h"
#include "edit/WavelengthCommit.h"
#include "focus/FocusResult.h"
#include "focus/GeometricBestFocus.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace orvex::analysis {

namespace {

// Columns are 3720 twips apart but 3735 wide, so neighbouring plots overlap by 15 twips.
constexpr int kPlotTop[2] = {1800, 4800}; // tangential row, sagittal row
constexpr int kPlotLeft[kFanFields] = {480, 4200, 7920};
constexpr int kPlotWidth = 3735;
constexpr int kPlotHeight = 2985;

const QColor kGrid(240, 240, 240);
const QColor kVignetted(230, 230, 230);

// Callers give tangential plots the even numbers 2, 4, 6 and sagittal plots the odd numbers 1, 3,
// 5.
platform::PictureBox* plot(QWidget* parent, int number, int left, int top) {
    auto* picture = new platform::PictureBox(parent);
    picture->setObjectName(QStringLiteral("Picture%1").arg(number));
    picture->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(picture, left, top, kPlotWidth, kPlotHeight);
    return picture;
}

QLineEdit* entry(QWidget* parent, const char* name, int left, int top) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    placeTwips(edit, left, top, 1215, 285);
    return edit;
}

void printAt(platform::PictureBox& picture, double x, double y, const QString& text) {
    picture.setCurrentX(x);
    picture.setCurrentY(y);
    picture.print(text);
}

QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

} // namespace

void PlotRayFan(platform::PictureBox& p, const BoundedArray<FanCurve, 1, 6>& curves,
                const BoundedArray<FanFlags, 1, 6>& vignetted, const BoundedArray<bool, 1, 6>& inUse,
                const LensSystem& lens, const char* axisName, double floorMm) {
    const QColor black = platform::qbColor(0);
    p.cls();
    // x covers -310..310 and y 110 at the top to -110 at the bottom, leaving a 10-unit margin
    // around the ±300 by ±100 frame drawn below.
    p.scale(-310, 110, 310, -110);
    // The grid has nine lines on each side of both axes: every 10 units in y and every 30 units in
    // x (-270..-30 and 30..270).
    for (int k = 1; k <= 9; ++k) {
        p.line(-300, 10 * k, 300, 10 * k, kGrid);
        p.line(-300, -10 * k, 300, -10 * k, kGrid);
        p.line(30 * k - 300, -100, 30 * k - 300, 100, kGrid);
        p.line(30 * k, -100, 30 * k, 100, kGrid);
    }
    p.line(-300, 0, 300, 0, black);
    p.line(0, -100, 0, 100, black);
    const QColor frame = platform::qbColor(7);
    p.line(-300, -100, 300, -100, frame);
    p.line(-300, 100, 300, 100, frame);
    p.line(-300, -100, -300, 100, frame);
    p.line(300, -100, 300, 100, frame);
    // Ticks mark y = 70 and 100 on the vertical axis and x = -210 and -300 on the horizontal one.
    // The "70" and "100" texts printed below are placed at those same points.
    p.line(-6, 70, 0, 70, black);
    p.line(-6, 100, 0, 100, black);
    p.line(-210, 4, -210, 0, black);
    p.line(-300, 5, -300, 0, black);

    // Wavelengths not in use hold zeros and count too.
    double m = 0;
    for (int k = 1; k <= 6; ++k)
        for (double v : curves[k])
            m = std::max(m, std::fabs(v));
    // Intercepts within the diffraction blur are drawn as the straight line they are, not magnified.
    m = std::max(m, floorMm);
    // Dividing by m / 100 brings the largest intercept to the frame edge at ±100. For example, m =
    // 0.025 mm gives s = 0.00025, so 0.0125 mm is drawn at y = 50.
    double s = m / 100;
    p.setForeColor(black);
    // The labels are printed before the zero guard, so an all-zero fan shows 0.00000 at both
    // ticks.
    printAt(p, 0, 109, fixed(m, 5));
    printAt(p, 0, 75, fixed(0.7 * m, 5));
    // This avoids a division by zero when every intercept and the floor are 0.
    if (s == 0)
        s = 0.0001;
    printAt(p, -300, 0, QStringLiteral("100"));
    printAt(p, -210, 0, QStringLiteral("70"));
    printAt(p, 250, 0, QString::fromLatin1(axisName));

    p.setDrawWidth(2);
    // Segment i runs from x = 30(i-1) to 30i. Samples 0..10 give the positive half of the pupil;
    // samples 11..21 are mirrored to negative x, and both halves start at x = 0.
    for (int i = 1; i <= 10; ++i) {
        const double x0 = 30.0 * (i - 1);
        for (int k = 1; k <= 6; ++k) {
            if (!inUse[k])
                continue;
            const FanCurve& v = curves[k];
            const FanFlags& flag = vignetted[k];
            const QColor colour = platform::colorFromRef(lens.WLColour[k]);
            const auto at = [](int sample) { return static_cast<std::size_t>(sample); };
            // The vignetted flag of a segment's end sample decides whether that segment is drawn
            // grey instead of in the wavelength's colour.
            p.line(x0, v[at(i - 1)] / s, x0 + 30, v[at(i)] / s, flag[at(i)] ? kVignetted : colour);
            p.line(-x0, v[at(i + 10)] / s, -(x0 + 30), v[at(i + 11)] / s,
                   flag[at(i + 11)] ? kVignetted : colour);
        }
    }
    p.setDrawWidth(1);
}

FrmRayFan::FrmRayFan(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmRayFan, app, parent),
      Label3(twipsLabel(client(), "Label3", QString(), 480 + 1800, 240)),
      Text1(entry(client(), "Text1", 480 + 1800, 540)), Text2(entry(client(), "Text2", 480 + 1800, 900)),
      Label17(twipsLabel(client(), "Label17", QString(), 4560, 0, 7215, 255)),
      Command1(new QPushButton(QStringLiteral("Update  Ray-Intercept "), client())),
      Command2(new QPushButton(QStringLiteral("AutoFocus"), client())), m_ws(ws),
      m_focus(std::make_unique<FocusResult>()) {
    setBackColour(this, platform::qbColor(7));
    auto* frame = new QFrame(client());
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeTwips(frame, 480, 0, 3255, 1335);
    // Lowered so the labels and entries placed over the frame stay on top and clickable.
    frame->lower();
    // Label3 is narrowed to the width of the entries below it, so the reference value lines up
    // with Text1.
    Label3->resize(platform::twipsToPixels(1215), Label3->height());
    twipsLabel(client(), "Label2", QStringLiteral("Reference  B. F. L."), 480 + 120, 240);
    twipsLabel(client(), "Label1", QStringLiteral("Actual  B. F. L."), 480 + 120, 540);
    twipsLabel(client(), "Label4", QStringLiteral("Field Curv. Radius"), 480 + 120, 900);
    Text2->setText(QStringLiteral("0"));

    auto* shape = new QFrame(client());
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeTwips(shape, 4620, 615, 2595, 555);
    shape->lower(); // drawn around the button, below it, so that clicks reach the button
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 4680, 675, 2475, 435);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 7440, 675, 1395, 435);

    twipsLabel(client(), "Label16", QStringLiteral("Wave Lengths"), 9720, 300);
    // The six labels form two columns (9600 and 10500 twips), each with rows at 600, 840 and 1080.
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = QStringLiteral("Label%1").arg(10 + k).toLatin1();
        WavelengthLabels[static_cast<std::size_t>(k)] = twipsLabel(
            client(), name.constData(), QString(), k < 3 ? 9600 : 10500, 600 + 240 * (k % 3), 855, 195);
    }

    const char* titles[kFanFields] = {"Label5", "Label6", "Label7"};
    const int titleLeft[kFanFields] = {1680, 5520, 9240};
    for (int f = 0; f < kFanFields; ++f)
        twipsLabel(client(), titles[f], QString::fromLatin1(fanFieldName(static_cast<FanField>(f))),
                   titleLeft[f], 1500);
    QLabel* tangential =
        twipsLabel(client(), "Label8", QStringLiteral("T A N G E N T  I  A L"), 140, 2160, 255, 2115);
    QLabel* sagittal =
        twipsLabel(client(), "Label9", QStringLiteral("S A G I  T T A L"), 140, 5280, 255, 1635);
    // At 255 twips wide, word wrap breaks the spaced captions at their blanks, stacking the
    // letters down the strip beside each row.
    for (QLabel* strip : {tangential, sagittal}) {
        strip->setWordWrap(true);
        strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackColour(strip, QColor(224, 224, 224));
    }
    setForeColour(tangential, QColor(255, 0, 0));
    setForeColour(sagittal, QColor(0, 0, 255));

    for (int f = 0; f < kFanFields; ++f) {
        TangentialPictures[static_cast<std::size_t>(f)] =
            plot(client(), 2 + 2 * f, kPlotLeft[f], kPlotTop[0]);
        SagittalPictures[static_cast<std::size_t>(f)] = plot(client(), 1 + 2 * f, kPlotLeft[f], kPlotTop[1]);
    }

    // Both the actual box and the reference label start at the paraxial BFL, at 3 decimals.
    const QString bfl = QString::fromStdString(numtext::fixedText(m_ws.paraxial.Bfl, 3));
    Text1->setText(bfl);
    Label3->setText(bfl);
    Label17->setText(QString::fromStdString(m_ws.lens.FileTitle));

    connect(Command1, &QPushButton::clicked, this, &FrmRayFan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmRayFan::Command2_Click);
}

// Defined here, after FocusResult.h is included, so the unique_ptr member is destroyed with a
// complete FocusResult.
FrmRayFan::~FrmRayFan() = default;

void FrmRayFan::Form_Activate() {
    Label3->setText(QString::fromStdString(numtext::fixedText(m_ws.paraxial.Bfl, 3)));
    // Text1 is not touched, so an actual BFL from AutoFocus or the user is kept.
    Label17->setText(QString::fromStdString(m_ws.lens.FileTitle));
}

void FrmRayFan::Command1_Click() {
    const LensSystem& lens = m_ws.lens;
    for (int k = 1; k <= 6; ++k) {
        QLabel* label = WavelengthLabels[static_cast<std::size_t>(k - 1)];
        // Labels of wavelengths not in use are cleared, so a shorter wavelength list leaves no
        // stale texts.
        if (wavelengthInUse(lens, k)) {
            label->setText(QString::fromStdString(wavelengthBoxText(lens.WL[k])));
            label->adjustSize();
            setForeColour(label, platform::colorFromRef(lens.WLColour[k]));
        } else {
            label->clear();
        }
    }
    PlotRayFans();
}

void FrmRayFan::PlotRayFans() {
    RayInterceptSettings settings;
    // The result is reset first, so a throw from reading the boxes does not leave the previous
    // run's fields in place.
    m_result = RayInterceptResult();
    try {
        settings.imageDistanceMm = static_cast<float>(numtext::readNumber(Text1->text().toStdString()));
        settings.imageRadiusMm = numtext::readNumber(Text2->text().toStdString());
        m_result = computeRayIntercept(m_ws.lens, m_ws.paraxial, settings);
    } catch (const OrvexError& error) {
        // The exception's text becomes the message shown in the first uncomputed field.
        m_result.status = error.what();
    }
    for (int f = 0; f < kFanFields; ++f) {
        platform::PictureBox& tangential = *TangentialPictures[static_cast<std::size_t>(f)];
        platform::PictureBox& sagittal = *SagittalPictures[static_cast<std::size_t>(f)];
        // For example, with fieldsComputed = 1, field 0 is drawn, field 1's tangential picture
        // shows the status, and field 2 is cleared.
        if (f >= m_result.fieldsComputed) {
            // A field that was not computed shows why, not the curves of an earlier run.
            if (f == m_result.fieldsComputed)
                showFailure(tangential, QString::fromStdString(m_result.status));
            else
                tangential.cls();
            sagittal.cls();
            continue;
        }
        const RayFanData& data = m_result.fields[static_cast<std::size_t>(f)];
        // The same diffraction floor applies to every field and to both fans of a field.
        const double floor = diffractionBlurMm(m_ws.lens, m_ws.paraxial);
        PlotRayFan(tangential, data.TSAWL, data.TangentialVignetted, m_result.inUse, m_ws.lens, "%Y", floor);
        PlotRayFan(sagittal, data.SagWL, data.SagittalVignetted, m_result.inUse, m_ws.lens, "%X", floor);
    }
}

void FrmRayFan::Command2_Click() {
    SilentProgress progress;
    // Only wavelength 1 is used, and the outcome's shift is stored in m_focus.
    const FocusOutcome outcome = BestFocusGeometric(
        m_ws.lens, m_ws.paraxial, {true, false, false, false, false, false}, *m_focus, progress);
    // On failure the status is shown and Text1 keeps its previous value.
    if (!outcome.valid) {
        platform::msgBox(QString::fromStdString(outcome.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    // For example, a BFL of 50.1234 and a shift of -0.0321 put 50.0913 in Text1, which the update
    // then reads as the image distance.
    Text1->setText(QString::fromStdString(numtext::fixedText(m_ws.paraxial.Bfl + m_focus->Shift, 4)));
    Command1_Click();
}

} // namespace orvex::analysis
