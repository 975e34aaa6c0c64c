/*
 * Builds the 3D layout window: a display frame with three model buttons and lists for arms, rings,
 * background and section; three rotation sliders; a ray slider; a vignetted-ray check box and an
 * unzoom button above a picture. Layout3DUpdate fits a view with FitView3D and calls
 * Layout3DRedraw, which draws with DrawLayout3D from the current settings. While the view is still
 * the fitted one, Layout3DRedraw refits it to the drawn picture; a zoomed view is kept. The arm
 * and ring counts live in members set from their lists, and Layout3DUpdate gives zero counts
 * defaults.
 */
#include "layout/windows/Frmlayout3D.h"

#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

namespace orvex::layout {

namespace {

const QString kCaption = QStringLiteral("3D-Layout   ");

// The display frame is parent of Option1, and the constructor reaches it again through
// Option1->parentWidget().
QFrame* displayFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeInTwips(frame, 40, 0, 4455, 1500);
    return frame;
}

// The model buttons form one column at left 90 twips. Sharing a parent, they are mutually
// exclusive.
QRadioButton* option(QWidget* parent, const char* name, const QString& text, int top) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    placeInTwips(button, 90, top, 1590, 300);
    return button;
}

// A list of the display frame's right column with its label to the left.
QComboBox* list(QWidget* parent, const char* name, const char* labelName, const QString& caption,
                const QStringList& items, const QString& chosen, int top) {
    // The label sits 30 twips below the list's top.
    labelInTwips(parent, labelName, caption, 1710, top + 30, 1260, 255);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setCurrentText(chosen);
    placeInTwips(combo, 2970, top, 1380, 315);
    return combo;
}

// A rotation from 0 to 360 degrees, stepping by 5 and paging by 10. Its appearance is inverted,
// while keys and wheel keep the normal direction.
QScrollBar* rotation(QWidget* parent, const char* name, const char* labelName, const QString& caption,
                     int value, int top) {
    labelInTwips(parent, labelName, caption, 4800, top, 1150, 210);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 360);
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(false);
    bar->setSingleStep(5);
    bar->setPageStep(10);
    bar->setValue(value);
    placeInTwips(bar, 6000, top, 1300, 210);
    return bar;
}

// The ray slider ranges from 0 to 30 and starts at 1; its "Ray number" label sits above it.
QScrollBar* raySlider(QWidget* parent) {
    labelInTwips(parent, "Label13", QStringLiteral("Ray number"), 7520, 200, 1065, 210);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QStringLiteral("HScroll3"));
    bar->setRange(0, 30);
    bar->setSingleStep(1);
    bar->setPageStep(3);
    bar->setValue(1);
    placeInTwips(bar, 7520, 440, 1065, 240);
    return bar;
}

QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

} // namespace

// As in the 2D window, declaration order matters: Option1 is initialised first, and its call
// creates the display frame that the later buttons and lists reach through
// Option1->parentWidget().
Frmlayout3D::Frmlayout3D(Workspace& ws, QWidget* parent)
    : LayoutPictureFrame(QStringLiteral("3D-Layout "), kCaption, 12000, 7900, parent),
      Option1(option(displayFrame(client()), "Option1", QStringLiteral("Wire Frame"), 180)),
      Option2(option(Option1->parentWidget(), "Option2", QStringLiteral("Solid model"), 600)),
      Option3(option(Option1->parentWidget(), "Option3", QStringLiteral("Shaded model"), 1020)),
      Combo1(list(Option1->parentWidget(), "Combo1", "Label1", QStringLiteral("N. of Arms"),
                  {"12", "16", "24", "36", "48", "60"}, QStringLiteral("24"), 90)),
      Combo4(list(Option1->parentWidget(), "Combo4", "Label4", QStringLiteral("N. of Rings"),
                  {"4", "8", "16", "24"}, QStringLiteral("8"), 435)),
      Combo2(list(Option1->parentWidget(), "Combo2", "Label3", QStringLiteral("BackColor"),
                  {"White", "Black", "Grey"}, QStringLiteral("White"), 780)),
      Combo3(list(Option1->parentWidget(), "Combo3", "Label5", QStringLiteral("Draw Section"),
                  {"Full", "3/4", "Half"}, QStringLiteral("3/4"), 1125)),
      HScrollX(rotation(client(), "HScrollX", "Label6", QStringLiteral("X-rotation"), 0, 120)),
      HScrollY(rotation(client(), "HScrollY", "Label9", QStringLiteral("Y-rotation"), 90, 360)),
      HScrollZ(rotation(client(), "HScrollZ", "Label10", QStringLiteral("Z-rotation"), 0, 615)),
      CheckVIGN(new QCheckBox(QStringLiteral("Plot Vignetted Rays"), client())),
      HScroll3(raySlider(client())),
      Label14(labelInTwips(client(), "Label14", QStringLiteral("3"), 8600, 450, 495, 240)),
      Command3(new QPushButton(QStringLiteral("UN ZOOM"), client())),
      Label11(labelInTwips(client(), "Label11", QString(), 9155, 50, 2700, 480)),
      Label16(labelInTwips(client(), "Label16", QString(), 5880, 1250, 1200, 210)),
      Lbllunghmassima(labelInTwips(client(), "Lbllunghmassima", QString(), 8640, 1250, 1200, 210)),
      Picture1(new platform::PictureBox(client())), m_ws(ws) {
    // Wire Frame is the starting model, with vignetted rays plotted.
    Option1->setChecked(true);
    CheckVIGN->setObjectName(QStringLiteral("CheckVIGN"));
    CheckVIGN->setChecked(true);
    placeInTwips(CheckVIGN, 4800, 870, 2400, 300);
    Command3->setObjectName(QStringLiteral("Command3"));
    placeInTwips(Command3, 7520, 750, 1455, 375);
    QLabel* hint = labelInTwips(
        client(), "Label2", QStringLiteral("ZOOM IN: left click and drag the mouse over the area to enlarge"),
        10200, 600, 1700, 900);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelInTwips(client(), "Label8", QStringLiteral("  Focal  Length"), 4680, 1250, 1150, 210);
    QLabel* label7 = labelInTwips(client(), "Label7", QStringLiteral("Total  Track"), 7440, 1250, 1150, 210);
    label7->setToolTip(QStringLiteral("fino al piano focale se il fuoco è esterno"));

    setUpPicture(Picture1, 40, 1550);
    addPictureMenu([this] { MnuUpdate_Click(); });

    // The model buttons and the check box refit, which discards a zoom. The section list and the
    // rotations only redraw.
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, &Frmlayout3D::Layout3DUpdate);
    connect(CheckVIGN, &QCheckBox::clicked, this, &Frmlayout3D::Layout3DUpdate);
    connect(Command3, &QPushButton::clicked, this, &Frmlayout3D::Command3_Click);
    connect(Combo1, &QComboBox::activated, this, &Frmlayout3D::Combo1_Click);
    connect(Combo4, &QComboBox::activated, this, &Frmlayout3D::Combo4_Click);
    connect(Combo2, &QComboBox::activated, this, &Frmlayout3D::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &Frmlayout3D::Layout3DRedraw);
    for (QScrollBar* bar : {HScrollX, HScrollY, HScrollZ})
        connect(bar, &QScrollBar::valueChanged, this, &Frmlayout3D::Layout3DRedraw);
    connect(HScroll3, &QScrollBar::valueChanged, this, &Frmlayout3D::HScroll3_Change);
}

Frmlayout3D::~Frmlayout3D() = default;

bool Frmlayout3D::blackBackground() const {
    return Combo2->currentIndex() == 1;
}

Layout3DSettings Frmlayout3D::settings() const {
    Layout3DSettings s;
    // Shaded takes precedence over Solid; with neither checked the model is WireFrame.
    s.model = Option3->isChecked()   ? Layout3DModel::Shaded
              : Option2->isChecked() ? Layout3DModel::Solid
                                     : Layout3DModel::WireFrame;
    s.armCount = m_armCount;
    s.ringCount = m_ringCount;
    // Index 0 gives Full and index 2 gives Half. Index 1 ("3/4"), or any other index, gives
    // ThreeQuarter.
    const int section = Combo3->currentIndex();
    s.section = section == 0   ? Layout3DSection::Full
                : section == 2 ? Layout3DSection::Half
                               : Layout3DSection::ThreeQuarter;
    s.blackBackground = blackBackground();
    s.rotationXDeg = HScrollX->value();
    s.rotationYDeg = HScrollY->value();
    s.rotationZDeg = HScrollZ->value();
    s.rayHalfCount = HScroll3->value();
    s.plotVignetted = CheckVIGN->isChecked();
    return s;
}

// Zero counts become 24 arms and 4 rings, used until a choice in a list sets them.
void Frmlayout3D::Layout3DUpdate() {
    if (m_armCount == 0)
        m_armCount = 24;
    if (m_ringCount == 0)
        m_ringCount = 4;
    // The fresh fit replaces the view, so any zoom is lost.
    m_fit = FitView3D(m_ws.lens, m_ws.paraxial);
    m_view = m_fit.view;
    Layout3DRedraw();
}

void Frmlayout3D::Layout3DRedraw() {
    // Turned, the model takes another shape on the picture: the fitted view follows it, a zoom stays.
    const bool fitted = m_view.left == m_fit.view.left && m_view.top == m_fit.view.top &&
                        m_view.right == m_fit.view.right && m_view.bottom == m_fit.view.bottom;
    m_picture = DrawLayout3D(m_ws.lens, m_ws.paraxial, m_fit, settings());
    if (fitted && m_picture.valid) {
        // The fitted view is refitted to the picture just drawn, so a turned model stays framed;
        // the next redraw then compares against this new fit.
        m_fit.view = FitViewToPicture(m_picture, m_fit.view);
        m_view = m_fit.view;
    }
    paintPicture(false);
    // The total track appears as an absolute value with two decimals, and is blank when the
    // picture is not valid.
    Lbllunghmassima->setText(m_picture.valid ? fixed(std::fabs(m_fit.totalTrack), 2) : QString());
}

void Frmlayout3D::Form_Activate() {
    Label11->setText(QString::fromStdString(m_ws.lens.FileTitle));
    Label16->setText(fixed(m_ws.paraxial.Efl, 3));
    // The picture is cleared before the refit and redraw.
    Picture1->cls();
    Layout3DUpdate();
}

void Frmlayout3D::MnuUpdate_Click() {
    Form_Activate();
}

void Frmlayout3D::Command3_Click() {
    Picture1->cls();
    Layout3DUpdate();
}

void Frmlayout3D::Combo1_Click() {
    // Every item of the list is a whole number, such as "24", which readNumber turns into 24 arms.
    m_armCount = static_cast<int>(numtext::readNumber(Combo1->currentText().toStdString()));
    Layout3DRedraw();
}

void Frmlayout3D::Combo4_Click() {
    m_ringCount = static_cast<int>(numtext::readNumber(Combo4->currentText().toStdString()));
    Layout3DRedraw();
}

void Frmlayout3D::Combo2_Click() {
    // Index 1 is a near-black and index 2 a light grey, in the item order White, Black, Grey.
    static const QColor backgrounds[] = {QColor(255, 255, 255), QColor(10, 10, 10), QColor(222, 222, 222)};
    showBackground(Combo2->currentIndex(), backgrounds);
    Layout3DRedraw();
}

void Frmlayout3D::HScroll3_Change() {
    Label14->setText(rayCountText(HScroll3->value()));
    // The picture is cleared before drawing with the new ray count.
    Picture1->cls();
    Layout3DRedraw();
}

} // namespace orvex::layout
