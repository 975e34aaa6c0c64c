/*
 * Builds the real-ray window: a header band with wavelength and field lists, a B.F.L. box, X and Y
 * pupil-coordinate boxes and a trace button, over a listing canvas that holds the result. Choosing
 * a wavelength loads its indices into m_traceIndex. CmdReal_Click passes those indices, the field,
 * the image distance and the two pupil coordinates to traceRealRay and prints what comes back. The
 * pupil boxes are held within the beam half-diameter whenever they lose focus. Each trace first
 * reprints the header and clears the listing.
 */
#include "analysis/geometric/windows/FrmRealRay.h"

#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "platform/Dialogs.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::analysis {

namespace {

// Band height and listing-canvas size, in twips; the header picture takes the band's height and
// the canvas width.
constexpr int kBandTwips = 1600;
constexpr int kCanvasWidthTwips = 13000;
constexpr int kCanvasHeightTwips = 33000;
constexpr int kHeaderTopTwips = 10;

// Creates a control under the parent, names it and places it in twips; the Qt parent owns it.
template <class Control>
Control* control(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* c = new Control(parent);
    c->setObjectName(QLatin1String(name));
    placeTwips(c, left, top, width, height);
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
               int height) {
    auto* edit = control<QLineEdit>(parent, name, left, top, width, height);
    edit->setText(text);
    return edit;
}

// A number as the runtime's plain conversion writes it: no blank for a plus sign, a zero before the
// point of a magnitude below 1.
QString plainNumber(double value) {
    // For example ".25" becomes "0.25" and "-.25" becomes "-0.25"; any other text is kept as it
    // is.
    std::string text = numtext::generalText(value, false);
    if (text.starts_with('.'))
        text.insert(0, "0");
    else if (text.starts_with("-."))
        text.insert(1, "0");
    return QString::fromStdString(text);
}

// Errors from readNumber are not caught here: clampPupilCoordinate catches OverflowError and
// CmdReal_Click catches OrvexError.
double readBox(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

// Coordinates are in twips inside the sketch widget, which owns the line.
void sketchLine(QWidget* parent, int x1, int y1, int x2, int y2) {
    auto* line = new platform::LineControl(parent);
    line->setLine({platform::twipsToPixels(x1), platform::twipsToPixels(y1)},
                  {platform::twipsToPixels(x2), platform::twipsToPixels(y2)});
}

} // namespace

FrmRealRay::FrmRealRay(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmRealRay, app, parent), Header(new platform::PictureBox(client())),
      Combo1(control<QComboBox>(client(), "Combo1", 75, 840, 1365, 315)),
      ComboField(control<QComboBox>(client(), "ComboField", 1600, 840, 1335, 315)),
      Text3(box(client(), "Text3", QString(), 3180, 840, 975, 310)),
      Text1(box(client(), "Text1", QStringLiteral("0"), 6840, 710, 1005, 285)),
      Text2(box(client(), "Text2", QStringLiteral("0"), 6840, 990, 1005, 285)),
      CmdReal(control<QPushButton>(client(), "CmdReal", 8040, 690, 1140, 540)),
      listing(client(), kBandTwips, kCanvasWidthTwips, kCanvasHeightTwips), m_ws(ws) {
    Header->setObjectName(QStringLiteral("Header"));
    // The header takes the window colour and sits below every band control, so the combos and
    // boxes stay visible over it.
    Header->setBackColor(palette().color(QPalette::Window));
    placeTwips(Header, 0, 0, kCanvasWidthTwips, kBandTwips);
    Header->lower();

    twipsLabel(client(), "Label6", QStringLiteral(" W.L. Selection"), 0, 570, 1455, 240);
    twipsLabel(client(), "Label8", QStringLiteral("Field Selection"), 1560, 600, 1455, 255);
    twipsLabel(client(), "Label7", QStringLiteral("B.F.L"), 3180, 600, 915, 255);
    twipsLabel(client(), "Label1", QStringLiteral("X- Pupil  coord. of the ray"), 4440, 720, 2385, 240);
    twipsLabel(client(), "Label2", QStringLiteral("Y- Pupil  coord. of the ray"), 4500, 990, 2265, 240);
    auto* shape = control<QFrame>(client(), "Shape1", 7995, 660, 1230, 615);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The shape goes to the bottom first; lowering Header again puts it back beneath the shape, so
    // the frame around the trace button shows over the header.
    shape->lower();
    Header->lower();
    CmdReal->setText(QStringLiteral("Trace   Real Ray"));
    fitButtonText(CmdReal);

    // Axis sketch: a vertical Y line and a horizontal Z line from the corner (180, 540), with a
    // short diagonal for X.
    auto* sketch = control<QWidget>(client(), "Picture1", 9360, 600, 1815, 735);
    sketchLine(sketch, 180, 90, 180, 540);
    sketchLine(sketch, 180, 540, 900, 540);
    sketchLine(sketch, 180, 540, 450, 360);
    // The captions stand on the window over the sketch, so that the axis name may run past its edge.
    twipsLabel(client(), "Label3", QStringLiteral("Y"), 9360 + 225, 600);
    twipsLabel(client(), "Label4", QStringLiteral("Z (Opt.Axis)"), 9360 + 900, 600 + 420);
    twipsLabel(client(), "Label5", QStringLiteral("X"), 9360 + 450, 600 + 180);

    // Position k in this list is field k+1, as CmdReal_Click reads it.
    for (const char* field : {"Field 1", "Field 2", "Field 3", "Field 4"})
        ComboField->addItem(QString::fromLatin1(field));

    // The image distance starts at the paraxial back focal length, four decimals.
    Text3->setText(QString::fromStdString(numtext::fixedText(m_ws.paraxial.Bfl, 4)));
    printHeader();
    listing.clear();
    // WL is indexed from 1; at most six wavelengths are offered even when WLCount is larger.
    for (int k = 1; k <= m_ws.lens.WLCount && k <= 6; ++k)
        Combo1->addItem(QString::fromStdString(wavelengthBoxText(m_ws.lens.WL[k])));
    connect(Combo1, &QComboBox::activated, this, &FrmRealRay::Combo1_Click);
    // Setting the index doesn't emit activated, so Combo1_Click is called directly to load WL1's
    // indices. With no wavelengths the list stays empty, its index stays -1 and no indices are
    // loaded.
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    ComboField->setCurrentIndex(0);

    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(CmdReal, &QPushButton::clicked, this, &FrmRealRay::CmdReal_Click);
}

void FrmRealRay::Form_Resize_Update() {
    // The header widens to the client but never narrows below its current width.
    Header->resize(std::max(client()->width(), Header->width()), Header->height());
    listing.arrange();
}

bool FrmRealRay::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == Text1 || edit == Text2)) {
        // Selecting all on entry lets a typed value replace the old one; on leaving, the value is
        // held within the beam. The event is always passed on to the base filter.
        if (event->type() == QEvent::FocusIn)
            edit->selectAll();
        else if (event->type() == QEvent::FocusOut)
            clampPupilCoordinate(edit);
    }
    return AberrationFrame::eventFilter(watched, event);
}

void FrmRealRay::printHeader() {
    // The header is cleared and printed again from the top offset, using the current lens.
    Header->cls();
    Header->setCurrentY(kHeaderTopTwips);
    printListing(*Header, realRayHeader(m_ws.lens));
}

void FrmRealRay::Combo1_Click() {
    // List positions are 0-based while wavelengths count from 1; an empty list gives 0 and loads
    // nothing.
    const int k = Combo1->currentIndex() + 1;
    if (k >= 1 && k <= 6)
        loadRealRayIndices(m_ws.lens, k, m_traceIndex);
}

void FrmRealRay::clampPupilCoordinate(QLineEdit* box) {
    const double h = m_ws.lens.BeamHalfDiam;
    double v = 0;
    try {
        v = readBox(box);
    } catch (const OverflowError&) {
        v = h + 1; // beyond any beam
    }
    // Any value outside [-h, h], a negative one included, is replaced by +h. With h = 10, both -12
    // and 15 become "10"; an overflowing entry is set to h + 1 so it is always replaced.
    if (v < -h || v > h)
        box->setText(plainNumber(h));
}

void FrmRealRay::Text1_LostFocus() {
    clampPupilCoordinate(Text1);
}

void FrmRealRay::Text2_LostFocus() {
    clampPupilCoordinate(Text2);
}

void FrmRealRay::CmdReal_Click() {
    printHeader();
    listing.clear();
    RealRaySettings settings;
    RealRayResult result;
    // A failure while reading a box or tracing leaves the rest of the result at its defaults and
    // puts the error text in status. The listing is printed either way, and a result that isn't
    // valid also shows its status in a message box.
    try {
        settings.field = ComboField->currentIndex() + 1;
        settings.imageDistanceMm = readBox(Text3);
        settings.pupilX = readBox(Text1);
        settings.pupilY = readBox(Text2);
        result = traceRealRay(m_ws.lens, m_ws.paraxial, m_traceIndex, settings);
    } catch (const OrvexError& error) {
        result.status = error.what();
    }
    listing.print(realRayListing(m_ws.lens, result));
    if (!result.valid)
        platform::msgBox(QString::fromStdString(result.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
}

} // namespace orvex::analysis
