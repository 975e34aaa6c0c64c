/*
 * Builds the 2D layout window: a settings frame with field and ray-count sliders, a background
 * list, first and last surface boxes and three check boxes, plus labels for the title, focal
 * length and total track, above a picture. Drawing takes two steps: FitLayoutView reads the
 * settings, stores the surface range, fits a view with layout::FitLayoutView and then calls
 * DrawLayout, which draws in the view the window holds, using that stored range. Slider,
 * background and zoom-out changes only redraw. Activation, the menu update, UNZOOM, UPDATE and two
 * of the check boxes refit, and UPDATE first checks the range with CheckLayoutRange.
 */
#include "layout/windows/Frmlayout.h"

#include "base/NumberText.h"
#include "help/windows/FrmGuida.h"
#include "platform/Dialogs.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace orvex::layout {

namespace {

const QString kCaption = QStringLiteral("2D-Layout   ");

// A label of the settings frame's left column: always at left 120 twips and 1305 wide, given the
// two colours the column's labels share.
QLabel* settingLabel(QWidget* parent, const char* name, const QString& text, int top, int height) {
    QLabel* l = labelInTwips(parent, name, text, 120, top, 1305, height);
    setColours(l, QColor(192, 255, 255), QColor(0, 0, 192));
    return l;
}

// A horizontal scroll bar ranging from 0 to maximum, always 1170 by 220 twips.
QScrollBar* slider(QWidget* parent, const char* name, int maximum, int value, int left, int top) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, maximum);
    bar->setValue(value);
    placeInTwips(bar, left, top, 1170, 220);
    return bar;
}

// Every entry box sits on the frame's first row, at top 195 twips and 315 high.
QLineEdit* entry(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    placeInTwips(edit, left, 195, width, 315);
    return edit;
}

// The check boxes form one column at left 3960 twips; only the top differs.
QCheckBox* check(QWidget* parent, const char* name, const QString& text, int top) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    placeInTwips(box, 3960, top, 2820, 300);
    return box;
}

// The buttons form the frame's right column at left 7440 twips, each 375 high.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int top, int width) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    placeInTwips(b, 7440, top, width, 375);
    return b;
}

// The settings frame is parent of Label12, and the constructor reaches it again through
// Label12->parentWidget().
QFrame* settingsFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeInTwips(frame, 120, 0, 8640, 1470);
    return frame;
}

// A surface number as the range boxes give it: read, rounded to a whole number; -1 (never valid) for
// a number beyond the range of surface numbers.
int surfaceNumber(const QLineEdit* box) {
    // Example: "12.5" reads as 12.5 and rounds half to even to 12, and "13.5" gives 14. 40000
    // gives -1, and so does NaN, since it fails the comparison. Text that is not a number throws
    // OrvexError and also gives -1.
    try {
        const double value = numtext::readNumber(box->text().toStdString());
        if (!(std::fabs(value) < 32768))
            return -1;
        return static_cast<int>(numtext::roundHalfEven(value));
    } catch (const OrvexError&) {
        return -1;
    }
}

// A number in general notation, for the field label.
QString plainNumber(double value) {
    return QString::fromStdString(numtext::generalText(value, false));
}

// A number with a fixed count of decimals, for the focal length and the total track.
QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

} // namespace

// Members are initialised in declaration order, and Label12 comes first. Its call creates the
// settings frame, and every later control of the frame finds it through Label12->parentWidget(),
// so Label12 must stay declared before them.
Frmlayout::Frmlayout(Workspace& ws, AppState& app, QWidget* parent)
    : LayoutPictureFrame(QStringLiteral("2D- LAYOUT"), kCaption, 11950, 7900, parent),
      Label12(settingLabel(settingsFrame(client()), "Label12", QStringLiteral("Field Angle"), 240, 240)),
      HScroll5(slider(Label12->parentWidget(), "HScroll5", 20, 0, 1560, 240)),
      Label13(labelInTwips(Label12->parentWidget(), "Label13", QString(), 2760, 240, 855, 240)),
      HScroll4(slider(Label12->parentWidget(), "HScroll4", 200, 2, 1560, 550)),
      Label14(labelInTwips(Label12->parentWidget(), "Label14", QString(), 2760, 570, 495, 240)),
      Combo1(new QComboBox(Label12->parentWidget())),
      Text1(entry(Label12->parentWidget(), "Text1", QStringLiteral("1"), 5400, 495)),
      Text2(entry(Label12->parentWidget(), "Text2", QString(), 6720, 375)),
      CheckVIGN(check(Label12->parentWidget(), "CheckVIGN", QStringLiteral("Plot Vignetted Rays"), 600)),
      CheckFullField(
          check(Label12->parentWidget(), "CheckFullField", QStringLiteral("Plot both Half-Fields"), 840)),
      CheckDummy(
          check(Label12->parentWidget(), "CheckDummy", QStringLiteral("Plot Dummy Uncent. Surf."), 1080)),
      Command1(button(Label12->parentWidget(), "Command1", QStringLiteral("UPDATE"), 130, 1095)),
      CmdZoomOut(button(Label12->parentWidget(), "CmdZoomOut", QStringLiteral("Zoom Out"), 550, 1100)),
      Command3(button(Label12->parentWidget(), "Command3", QStringLiteral("UNZOOM"), 960, 1100)),
      Label11(labelInTwips(client(), "Label11", QString(), 9000, 0, 2760, 735)),
      Label16(labelInTwips(client(), "Label16", QString(), 10560, 1035, 1215, 210)),
      Lbllunghmassima(labelInTwips(client(), "Lbllunghmassima", QString(), 10440, 1260, 1335, 210)),
      Picture1(new platform::PictureBox(client())), m_ws(ws), m_app(app) {
    // The frame takes further labels that are not kept as members.
    QWidget* frame = Label12->parentWidget();
    setColours(Label13, QColor(192, 192, 192));
    setColours(Label14, QColor(192, 192, 192));
    settingLabel(frame, "Label18", QStringLiteral("Rays number"), 540, 240);
    settingLabel(frame, "Label1", QStringLiteral("BackColor"), 840, 285);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Grey")});
    placeInTwips(Combo1, 1560, 840, 1215, 315);
    labelInTwips(frame, "Label2", QStringLiteral("Draw from Srf."), 3960, 240, 1395, 255);
    labelInTwips(frame, "Label3", QStringLiteral("to  Srf."), 6000, 240, 735, 255);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);

    auto* line = new platform::LineControl(client());
    line->setObjectName(QStringLiteral("Line5"));
    line->setColor(QColor(0, 0, 255));
    line->setLine(QPoint(platform::twipsToPixels(8880), 0),
                  QPoint(platform::twipsToPixels(8880), platform::twipsToPixels(1500)));
    setColours(Label11, QColor(128, 128, 255), QColor(255, 255, 255));
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* label8 = labelInTwips(client(), "Label8", QStringLiteral("Focal Length"), 8880, 1035, 1560, 210);
    QLabel* label7 = labelInTwips(client(), "Label7", QStringLiteral("Total Track"), 8865, 1260, 1440, 210);
    label7->setToolTip(QStringLiteral("fino al piano focale se il fuoco è esterno"));
    for (QLabel* l : {label7, label8, Label16, Lbllunghmassima})
        setColours(l, QColor(224, 224, 224));

    setUpPicture(Picture1, 30, 1520);
    addPictureMenu([this] { MnuUpdate_Click(); }, [this] { Help_Click(); });

    // The last-surface box starts one past the surface count. Label14's "5" holds only until
    // activation sets it from HScroll4.
    Text2->setText(QString::number(m_ws.lens.SurfaceCount + 1));
    Label14->setText(QStringLiteral("5"));
    connect(Command1, &QPushButton::clicked, this, &Frmlayout::Command1_Click);
    connect(CmdZoomOut, &QPushButton::clicked, this, &Frmlayout::CmdZoomOut_Click);
    connect(Command3, &QPushButton::clicked, this, &Frmlayout::Command3_Click);
    // activated fires only on a user's choice, not on programmatic index changes.
    connect(Combo1, &QComboBox::activated, this, &Frmlayout::Combo1_Click);
    connect(HScroll4, &QScrollBar::valueChanged, this, &Frmlayout::HScroll4_Change);
    connect(HScroll5, &QScrollBar::valueChanged, this, &Frmlayout::HScroll5_Change);
    // These two check boxes refit the view instead of only redrawing, so a zoom is lost when
    // either is clicked.
    connect(CheckVIGN, &QCheckBox::clicked, this, &Frmlayout::FitLayoutView);
    connect(CheckFullField, &QCheckBox::clicked, this, &Frmlayout::FitLayoutView);
}

Frmlayout::~Frmlayout() = default;

// A nonzero object distance gives the object height. Otherwise the field angle text of the data
// form is read, and unreadable text gives 0.
double Frmlayout::fullField() const {
    if (m_ws.lens.ObjectDistance != 0)
        return m_ws.lens.ObjectHeight;
    try {
        return numtext::readNumber(m_ws.frmdati.Txtangolo.text());
    } catch (const OrvexError&) {
        return 0;
    }
}

// Index 1 is "Black" in Combo1's item order White, Black, Grey.
bool Frmlayout::blackBackground() const {
    return Combo1->currentIndex() == 1;
}

// The surface numbers may be -1 when a box is unreadable; nothing here checks the range.
Layout2DSettings Frmlayout::settings() const {
    Layout2DSettings s;
    s.firstSurface = surfaceNumber(Text1);
    s.lastSurface = surfaceNumber(Text2);
    s.rayHalfCount = HScroll4->value();
    s.fieldStep = HScroll5->value();
    s.bothHalfFields = CheckFullField->isChecked();
    s.plotVignetted = CheckVIGN->isChecked();
    s.plotDummy = CheckDummy->isChecked();
    s.blackBackground = blackBackground();
    return s;
}

// The range is stored so later redraws keep it even after the boxes are edited. Setting m_view to
// the fitted view discards any zoom.
void Frmlayout::FitLayoutView() {
    const Layout2DSettings s = settings();
    m_firstSurface = s.firstSurface;
    m_lastSurface = s.lastSurface;
    m_fit = layout::FitLayoutView(m_ws.lens, m_ws.paraxial, s);
    m_view = m_fit.view;
    DrawLayout();
}

// The range read by the last fitting holds until the next one.
void Frmlayout::DrawLayout() {
    // Every other setting is read fresh, but the surface range comes from the last fit.
    Layout2DSettings s = settings();
    s.firstSurface = m_firstSurface;
    s.lastSurface = m_lastSurface;
    m_picture = layout::DrawLayout(m_ws.lens, m_ws.paraxial, m_fit, s);
    paintPicture(true);
    // The total track appears as an absolute value with two decimals, and is blank when the
    // picture is not valid.
    Lbllunghmassima->setText(m_picture.valid ? fixed(std::fabs(m_fit.trackLength), 2) : QString());
}

// Resetting HScroll5 to 0 (full field) emits valueChanged only when the value differs, so it may
// redraw once with the old fit before FitLayoutView runs.
void Frmlayout::Form_Activate() {
    const bool finite = m_ws.lens.ObjectDistance != 0;
    Label13->setText(plainNumber(fullField()));
    Label12->setText(finite ? QStringLiteral("Obj. Height") : QStringLiteral("Field "));
    Label11->setText(QString::fromStdString(m_ws.lens.FileTitle));
    Label16->setText(fixed(m_ws.paraxial.Efl, 3));
    HScroll5->setValue(0);
    Label14->setText(rayCountText(HScroll4->value()));
    FitLayoutView();
}

void Frmlayout::Command1_Click() {
    const Layout2DSettings s = settings();
    // A nonempty message means the range is refused; it is shown and nothing is refitted.
    const std::string message = CheckLayoutRange(s.firstSurface, s.lastSurface, m_ws.lens.SurfaceCount);
    if (!message.empty()) {
        platform::msgBox(QString::fromStdString(message), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
        return;
    }
    FitLayoutView();
}

void Frmlayout::CmdZoomOut_Click() {
    // Zooms out from the current view, zoomed or not, without refitting.
    m_view = ZoomOut(m_view);
    DrawLayout();
}

void Frmlayout::Command3_Click() {
    FitLayoutView();
}

void Frmlayout::Combo1_Click() {
    // The colours are indexed by Combo1's index, in the same order as its items.
    static const QColor backgrounds[] = {QColor(255, 255, 255), QColor(0, 0, 0), QColor(192, 192, 192)};
    showBackground(Combo1->currentIndex(), backgrounds);
    DrawLayout();
}

void Frmlayout::HScroll4_Change() {
    Label14->setText(rayCountText(HScroll4->value()));
    DrawLayout();
}

void Frmlayout::HScroll5_Change() {
    const double f = fullField();
    // The field in use falls in twentieths of the full field. Example: a full field of 20 with the
    // slider at 5 gives 20 - 20/20*5 = 15, and the slider at 20 gives 0.
    Label13->setText(plainNumber(f - f / 20 * HScroll5->value()));
    DrawLayout();
}

// Unlike fullField, this always rereads the field angle text, even for a finite object distance;
// unreadable text shows "0". The refit then discards any zoom.
void Frmlayout::MnuUpdate_Click() {
    try {
        Label13->setText(plainNumber(numtext::readNumber(m_ws.frmdati.Txtangolo.text())));
    } catch (const OrvexError&) {
        Label13->setText(QStringLiteral("0"));
    }
    Label11->setText(QString::fromStdString(m_ws.lens.FileTitle));
    Label16->setText(fixed(m_ws.paraxial.Efl, 3));
    FitLayoutView();
}

// Opens the "Layout2D" help topic.
void Frmlayout::Help_Click() {
    help::FrmGuida::showHelp(m_app, "Layout2D", this);
}

} // namespace orvex::layout
