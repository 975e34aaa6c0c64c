#include "layout/windows/FrmVolume.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "help/windows/FrmGuida.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace orvex::layout {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 200);
const QColor kGrey(120, 120, 120);
const QColor kProfileGrey(100, 100, 100);
const QColor kRed(200, 0, 0);

const QString kDiameterSign = QString(QChar(0x00F8)); // ø
const QString kDegreeSign = QString(QChar(0x00B0));

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QString fixed(double value, int decimals) {
    return q(numtext::fixedText(value, decimals));
}

void at(platform::PictureBox& p, double x, double y) {
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void printAt(platform::PictureBox& p, double x, double y, const QString& text) {
    at(p, x, y);
    p.print(text);
}

void printUpright(platform::PictureBox& p, double x, double y, const QString& text, int points) {
    at(p, x, y);
    p.printRotated(text, QFont(QStringLiteral("Arial"), points), 90);
}

// How far up the picture an upright text and a blank after it reach, in the picture's units.
double uprightReach(const platform::PictureBox& p, const QString& text, int points) {
    const QFontMetricsF metrics(QFont(QStringLiteral("Arial"), points));
    return std::fabs(p.fromPixelY(0) - p.fromPixelY(metrics.horizontalAdvance(text + QLatin1Char(' '))));
}

// Where a text that follows another on its line starts: at x, or after the other and a blank when the
// other reaches further.
double after(const platform::PictureBox& p, double x, double otherX, const QString& other) {
    return std::max(x, otherX + p.textWidth(other + QLatin1Char(' ')));
}

// Text at a point in a size and boldness of the picture's font.
void sizedAt(platform::PictureBox& p, double x, double y, const QString& text, double points,
             bool bold = false) {
    p.setFontSize(points);
    p.setFontBold(bold);
    printAt(p, x, y, text);
    p.setFontBold(false);
}

// The section's picture: the scale -2g..2g across and 1.4g..-1.4g up, the optical axis, then the outline pen.
void startSection(platform::PictureBox& p, double X1, double Y1, double X2, double Y2) {
    p.cls();
    p.scale(X1, Y1, X2, Y2);
    p.setForeColor(kBlack);
    p.setDrawWidth(1);
    p.setDrawStyle(platform::DrawStyle::DashDot);
    p.line(0.2 * X1, 0, 0.4 * X2, 0);
    p.setDrawStyle(platform::DrawStyle::Solid);
    p.setDrawWidth(2);
}

void polyline(platform::PictureBox& p, const ElementProfile& profile,
              const std::function<QColor(double)>& colour) {
    for (std::size_t k = 1; k < profile.x.size(); ++k)
        p.line(profile.x[k - 1], profile.y[k - 1], profile.x[k], profile.y[k], colour(profile.y[k]));
}

// A diameter dimension of semi-diameter s at xd, extension lines from the rim points (a, s) and (b, -s).
void diameterDimension(platform::PictureBox& p, double a, double b, double s, double xd, double xt, double xp,
                       double xm, double y1, const QString& plus, const QString& minus, double arrowWidth,
                       double arrowBase) {
    p.line(a, s, xd, s, kGrey);
    p.line(b, -s, xd, -s, kGrey);
    p.lineTo(xd, s, kBlack);
    p.lineTo((1 + arrowWidth) * xd, arrowBase * s, kBlack);
    p.lineTo((1 - arrowWidth) * xd, arrowBase * s, kBlack);
    p.lineTo(xd, s, kBlack);
    p.line(xd, -s, (1 + arrowWidth) * xd, -arrowBase * s, kBlack);
    p.lineTo((1 - arrowWidth) * xd, -arrowBase * s, kBlack);
    p.lineTo(xd, -s, kBlack);
    const QString value = fixed(2 * s, 3);
    printUpright(p, xt, 0, value, 9);
    if (!plus.isNull()) {
        // The tolerances start above the value, never over its last digits.
        const double y = std::max(0.2 * y1, uprightReach(p, value, 9));
        printUpright(p, xp, y, QStringLiteral("+") + plus, 7);
        printUpright(p, xm, y, QStringLiteral("- ") + minus, 7);
    }
}

} // namespace

FrmVolume::FrmVolume(Workspace& ws, AppState& app, QWidget* parent)
    : LayoutWindowFrame(QStringLiteral("ISO 10110  Element Drawing"), 13500, 10600, Placement::FrameDefault,
                        parent),
      SSTab1(new QTabWidget(client())), Option1(new QRadioButton(QStringLiteral("LENS"))),
      Option2(new QRadioButton(QStringLiteral("MIRROR"))),
      CmdDraw(new QPushButton(QStringLiteral("Update/Draw Element"), client())),
      CmdPower1(new QPushButton(QStringLiteral("Power Comput."))),
      CmdPower2(new QPushButton(QStringLiteral("Power Comput."))), Label70(new QLabel), Label71(new QLabel),
      Picture1(new platform::PictureBox(client())), Picture2(new platform::PictureBox(client())),
      Picture3(new platform::PictureBox(client())), m_ws(ws), m_app(app) {
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    placeInTwips(SSTab1, 100, 120, 5550, 6495);
    // The entry labels are laid out in twips for a small dialog font; a larger one would clip them.
    QFont entryFont = SSTab1->font();
    entryFont.setPointSizeF(7.5);
    SSTab1->setFont(entryFont);
    const char* tabs[] = {"General", "LEFT Surf.", "MATERIAL ", "RIGHT Surf."};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    buildGeneralTab(pages[0]);
    buildSurfaceTab(pages[1], QString());
    buildMaterialTab(pages[2]);
    buildSurfaceTab(pages[3], QStringLiteral("R"));

    CmdDraw->setObjectName(QStringLiteral("CmdDraw"));
    placeInTwips(CmdDraw, 1080, 6720, 2535, 375);
    const struct {
        platform::PictureBox* box;
        const char* name;
        const char* face;
        int left, top, width, height;
    } pictures[] = {
        {Picture3, "Picture3", "MS Sans Serif", 120, 7200, 5535, 2655},
        {Picture1, "Picture1", "Arial", 5700, 0, 7650, 5295},
        {Picture2, "Picture2", "Arial", 5700, 5300, 7650, 4600},
    };
    for (const auto& p : pictures) {
        p.box->setObjectName(QLatin1String(p.name));
        p.box->setFontName(QLatin1String(p.face));
        p.box->setFontSize(8.25);
        placeInTwips(p.box, p.left, p.top, p.width, p.height);
    }

    connect(addMenuCommand("Exit", QStringLiteral("&Exit")), &QAction::triggered, this, &QWidget::close);
    connect(addMenuCommand("Print", QStringLiteral("&Print")), &QAction::triggered, this,
            &FrmVolume::Print_Click);
    connect(addMenuCommand("SaveImage", QStringLiteral("&Save as bmp file")), &QAction::triggered, this,
            &FrmVolume::SaveImage_Click);
    connect(addMenuCommand("Help", QStringLiteral("&Help")), &QAction::triggered, this,
            &FrmVolume::Help_Click);
    addWindowList(QStringLiteral("&Windows"));

    connect(Option1, &QRadioButton::clicked, this, &FrmVolume::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmVolume::Option2_Click);
    connect(CmdDraw, &QPushButton::clicked, this, &FrmVolume::CmdDraw_Click);
    connect(CmdPower1, &QPushButton::clicked, this, &FrmVolume::CmdPower1_Click);
    connect(CmdPower2, &QPushButton::clicked, this, &FrmVolume::CmdPower2_Click);

    Option1->setChecked(true);
    Option1_Click();
    label(QStringLiteral("Label16"))
        ->setText(QStringLiteral("Clear Diam. (") + kDiameterSign + QStringLiteral(")"));
}

FrmVolume::~FrmVolume() = default;

QLineEdit* FrmVolume::addBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                             int width) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    placeInTwips(box, left, top, width, 285);
    m_boxes[QLatin1String(name)] = box;
    return box;
}

QLabel* FrmVolume::addLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                            int width) {
    QLabel* l = labelInTwips(parent, name, text, left, top, width, 255);
    m_labels[QLatin1String(name)] = l;
    return l;
}

QLineEdit* FrmVolume::box(const QString& name) const {
    auto it = m_boxes.find(name);
    return it == m_boxes.end() ? nullptr : it->second;
}

QLabel* FrmVolume::label(const QString& name) const {
    auto it = m_labels.find(name);
    return it == m_labels.end() ? nullptr : it->second;
}

void FrmVolume::buildGeneralTab(QWidget* page) {
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeInTwips(frame, 120, 600, 5350, 3900);
    Option1->setParent(frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    placeInTwips(Option1, 120, 360, 1500, 285);
    Option2->setParent(frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    placeInTwips(Option2, 2640, 360, 1500, 285);
    auto* divider = new QFrame(frame);
    divider->setObjectName(QStringLiteral("Line1"));
    divider->setFrameStyle(QFrame::VLine | QFrame::Plain);
    placeInTwips(divider, 2580, 240, 30, 3500);
    const struct {
        const char *label, *caption, *box, *text;
        int left, top, labelLeft, labelWidth, boxWidth;
    } rows[] = {
        {"Label1", "Enter first surf. number ", "Text1", "", 1920, 840, 120, 1800, 495},
        {"Label2", "Enter sec. surf. number ", "Text2", "", 1920, 1200, 120, 1800, 495},
        {"Label6", "Enter Hole Diameter", "Text6", "0", 1920, 1560, 120, 1800, 495},
        {"Label68", "Hole Diam. Tolerance  +", "TxtHoleTolPlus", "0.1", 1920, 2040, 120, 1800, 495},
        {"Label69", "Hole Diam. Tolerance   -", "TxtHoleTolMinus", "0.1", 1920, 2400, 120, 1800, 495},
        {"Label3", "Enter mirror surf. number", "Text3", "", 4680, 840, 2700, 1980, 615},
        {"Label4", "Enter  Axial Thickness", "Text4", "", 4680, 1200, 2700, 1980, 615},
        {"Label5", "Enter  Hole Diameter", "Text5", "0", 4680, 1560, 2700, 1980, 615},
        {"Label66", "Enter back surf. Curv.Rad.", "TxtBackRadius", "0", 4680, 2040, 2700, 1980, 615},
        {"Label67", "Enter back surf.Flat Diam.", "TxtBackFlatDiam", "0", 4680, 2400, 2700, 1980, 615},
        {"Label7", "Enter Material", "Text7", "", 3840, 3000, 2700, 1140, 1455},
        {"Label8", "Enter Density (g/cc)", "Text8", "2.6", 4560, 3360, 2700, 1860, 735},
    };
    for (const auto& r : rows) {
        addLabel(frame, r.label, QString::fromLatin1(r.caption), r.labelLeft, r.top, r.labelWidth);
        addBox(frame, r.box, QString::fromLatin1(r.text), r.left, r.top, r.boxWidth);
    }
    const char* titles[][3] = {{"Label9", "Title", "Text9"},
                               {"Label10", "Company", "Text10"},
                               {"Label11", "Date", "Text11"},
                               {"Label12", "Designer", "Text12"}};
    for (int i = 0; i < 4; ++i) {
        addLabel(page, titles[i][0], QString::fromLatin1(titles[i][1]), 240, 4680 + 360 * i, 1200);
        addBox(page, titles[i][2], QString(), 1560, 4680 + 360 * i, 3735);
    }
}

void FrmVolume::buildSurfaceTab(QWidget* page, const QString& suffix) {
    const bool right = !suffix.isEmpty();
    auto name = [&](const char* base) { return (QLatin1String(base) + suffix).toLatin1(); };
    auto box = [&](const char* base, const QString& text, int left, int top, int width) {
        return addBox(page, name(base).constData(), text, left, top, width);
    };
    auto rowLabel = [&](const char* lname, const char* caption, int top) {
        addLabel(page, lname, QString::fromLatin1(caption), 120, top, 1800);
    };
    const int base = right ? 100 : 0; // the right tab's labels are numbered apart
    auto lname = [&](int n) { return QStringLiteral("Label%1").arg(n + base).toLatin1(); };

    rowLabel(lname(13).constData(), "Radius  (mm.) ", 600);
    addLabel(page, name("LblRadius").constData(), QString(), 1920, 600, 1455);
    addLabel(page, lname(14).constData(), QStringLiteral("+"), 3240, 600, 300);
    box("TxtRadiusPlus", QStringLiteral("0.1"), 3600, 600, 735);
    addLabel(page, lname(15).constData(), QStringLiteral("_"), 4320, 600, 300);
    box("TxtRadiusMinus", QStringLiteral("0.1"), 4680, 600, 735);
    const struct {
        int label;
        const char *caption, *first, *plus, *minus;
        int top;
    } rows[] = {{17, "Diameter", "TxtDiameter", "TxtDiamPlus", "TxtDiamMinus", 1080},
                {16, "Eff.  Diam. ", "TxtClearDiam", "TxtClearPlus", "TxtClearMinus", 1560}};
    for (const auto& r : rows) {
        rowLabel(lname(r.label).constData(), r.caption, r.top);
        box(r.first, QString(), 2040, r.top, 975);
        addLabel(page, lname(r.label + 20).constData(), QStringLiteral("+"), 3240, r.top, 300);
        box(r.plus, QStringLiteral("0.1"), 3600, r.top, 735);
        addLabel(page, lname(r.label + 40).constData(), QStringLiteral("_"), 4320, r.top, 300);
        box(r.minus, QStringLiteral("0.1"), 4680, r.top, 735);
    }
    rowLabel(lname(18).constData(), "Chamfer", 2040);
    box("TxtChamfer", QStringLiteral("1.5 x 45 ") + kDegreeSign, 2040, 2040, 3375);
    QPushButton* power = right ? CmdPower2 : CmdPower1;
    power->setParent(page);
    power->setObjectName(right ? QStringLiteral("CmdPower2") : QStringLiteral("CmdPower1"));
    placeInTwips(power, 120, 2520, right ? 1215 : 1300, 285);
    QLabel* result = right ? Label71 : Label70;
    result->setParent(page);
    result->setObjectName(right ? QStringLiteral("Label71") : QStringLiteral("Label70"));
    placeInTwips(result, 1440, 2520, 1500, 255);
    const char* headings[] = {"Power", "Irregular.", "Symm. irr."};
    for (int i = 0; i < 3; ++i)
        addLabel(page, lname(50 + i).constData(), QString::fromLatin1(headings[i]), 2040 + 1200 * i, 2760,
                 975);
    rowLabel(lname(19).constData(), "Form (fringes) 3/", 3000);
    box("TxtForm1", QStringLiteral("5"), 2040, 3000, 975);
    box("TxtForm2", QStringLiteral("1"), 3240, 3000, 975);
    box("TxtForm3", QString(), 4440, 3000, 975);
    const struct {
        int label;
        const char *caption, *box;
        QString text;
        int top, width;
    } more[] = {
        {20, "Centering        4/", "TxtCentering", QStringLiteral("30\""), 3480, 3375},
        {21, "Impertfection  5/", "TxtImperfection", QStringLiteral("MIL 40-20 scratch/dig"), 3960, 3375},
        {22, "Laser Damage 6/", "TxtLaser", QString(), 4440, 3375},
        {23, "Texture     P", "TxtTexture", QString(), 5040, 1935},
        {24, "Coating", "TxtCoating", QString(), 5520, 1935},
        {25, "Notes", "TxtNotes", QString(), 6000, right ? 1815 : 1935},
    };
    for (const auto& r : more) {
        rowLabel(lname(r.label).constData(), r.caption, r.top);
        box(r.box, r.text, 2040, r.top, r.width);
    }
}

void FrmVolume::buildMaterialTab(QWidget* page) {
    const struct {
        const char *label, *caption, *box;
        int top, width;
    } rows[] = {
        {"Label26", "Material", "TxtMaterial", 840, 3255},
        {"Label27", "Index (Nd)", "TxtIndex", 1440, 1335},
        {"Label28", "Dispersion (Vd )", "TxtDispersion", 2040, 1335},
        {"Label29", "Ax. Thickness", "TxtAxThick", 2760, 975},
        {"Label30", "Stress/Bir.   0/", "TxtStress", 3480, 3255},
        {"Label31", "Bubbles       1/", "TxtBubbles", 4080, 3255},
        {"Label32", "Inhomog.    2/", "TxtInhom1", 4680, 1095},
    };
    for (const auto& r : rows) {
        addLabel(page, r.label, QString::fromLatin1(r.caption), 120, r.top, 1980);
        addBox(page, r.box, QString(), 2160, r.top, r.width);
    }
    addLabel(page, "Label33", QStringLiteral("tol +/-"), 3720, 1440, 600);
    addBox(page, "TxtIndexTol", QString(), 4320, 1440, 1095);
    addLabel(page, "Label34", QStringLiteral("tol +/-"), 3720, 2040, 600);
    addBox(page, "TxtDispersionTol", QString(), 4320, 2040, 1095);
    addLabel(page, "Label35", QStringLiteral("+"), 3240, 2760, 300);
    addBox(page, "TxtAxThickPlus", QStringLiteral("0.1"), 3600, 2760, 735);
    addLabel(page, "Label36", QStringLiteral("_"), 4320, 2760, 300);
    addBox(page, "TxtAxThickMinus", QStringLiteral("0.1"), 4680, 2760, 735);
    addLabel(page, "Label37", QStringLiteral("Striae"), 3960, 4680, 600);
    addBox(page, "TxtInhom2", QString(), 4560, 4680, 855);
    addLabel(page, "Label38", QStringLiteral("Notes"), 120, 5520, 1500);
    addBox(page, "TxtNotesMaterial", QString(), 1680, 5520, 2055);
}

QString FrmVolume::text(const QString& name) const {
    QLineEdit* b = box(name);
    return b ? b->text() : QString();
}

double FrmVolume::number(const char* name) const {
    try {
        return numtext::readNumber(text(QLatin1String(name)).toStdString());
    } catch (const OrvexError&) {
        return 0;
    }
}

int FrmVolume::surfaceNumber(const char* name) const {
    const double value = number(name);
    return static_cast<int>(
        std::clamp<long>(numtext::roundHalfEven(std::clamp(value, -1e6, 1e6)), -32768, 32767));
}

void FrmVolume::clearPictures() {
    for (platform::PictureBox* p : {Picture1, Picture2, Picture3}) {
        p->cls();
        p->setScaleMode(platform::ScaleMode::Twips);
    }
}

void FrmVolume::Option1_Click() {
    Picture1->cls();
    Picture2->cls();
    Option2->setChecked(false);
    const char* off[] = {"Text3", "Text4", "Text5", "Text7"};
    const char* offText[] = {"", "", "0", ""};
    for (int i = 0; i < 4; ++i) {
        box(QLatin1String(off[i]))->setEnabled(false);
        box(QLatin1String(off[i]))->setText(QLatin1String(offText[i]));
    }
    for (const char* on : {"Text1", "Text2", "Text6"})
        box(QLatin1String(on))->setEnabled(true);
}

void FrmVolume::Option2_Click() {
    Picture1->cls();
    Picture2->cls();
    Option1->setChecked(false);
    const char* off[] = {"Text1", "Text2", "Text6"};
    const char* offText[] = {"", "", "0"};
    for (int i = 0; i < 3; ++i) {
        box(QLatin1String(off[i]))->setEnabled(false);
        box(QLatin1String(off[i]))->setText(QLatin1String(offText[i]));
    }
    for (const char* on : {"Text3", "Text4", "Text5", "Text7"})
        box(QLatin1String(on))->setEnabled(true);
}

void FrmVolume::CmdDraw_Click() {
    if (m_drawing)
        return;
    m_drawing = true;
    clearPictures();
    if (Option1->isChecked())
        DrawLensElement();
    else if (Option2->isChecked())
        DrawMirrorElement();
    m_drawing = false;
}

void FrmVolume::Form_Resize() {
    if (m_elementDrawn)
        CmdDraw_Click();
}

void FrmVolume::DrawLensElement() {
    m_lens = ComputeLensElement(m_ws.lens, surfaceNumber("Text1"), surfaceNumber("Text2"), number("Text6"),
                                m_ws.glassRegisters);
    if (!m_lens.valid) {
        // A refused or failed element draws nothing: no half drawing and no earlier element looks current.
        platform::msgBox(q(m_lens.status), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                         this);
        return;
    }
    drawLensDataTable();
    drawLensSection();
    m_elementDrawn = true;
}

void FrmVolume::drawLensDataTable() {
    const LensElement& e = m_lens;
    platform::PictureBox& p = *Picture2;
    p.cls();
    p.scale(0, 0, 1000, 1000);
    p.setForeColor(kBlack);
    p.setDrawWidth(1);
    p.setDrawStyle(platform::DrawStyle::Solid);
    p.line(0, 80, 1000, 80);
    p.line(330, 0, 330, 800);
    p.line(670, 0, 670, 800);
    p.setFontSize(8.25);
    sizedAt(p, 50, 15, QStringLiteral(" LEFT  Surf.   "), 8.25, true);
    sizedAt(p, 400, 15, QStringLiteral("MATERIAL  Data "), 8.25, true);
    sizedAt(p, 750, 15, QStringLiteral("RIGHT  Surf."), 8.25, true);
    p.setDrawWidth(2);
    p.line(0, 800, 1000, 800);
    p.setDrawWidth(1);
    p.line(0, 900, 1000, 900);
    p.line(500, 800, 500, 900);
    p.line(330, 900, 330, 1000);
    p.line(660, 900, 660, 1000);
    sizedAt(p, 0, 800, QStringLiteral("TITLE"), 6);
    sizedAt(p, 50, 840, text(QStringLiteral("Text9")), 12, true);
    sizedAt(p, 505, 800, QStringLiteral("COMPANY "), 6);
    sizedAt(p, 600, 840, text(QStringLiteral("Text10")), 12, true);
    sizedAt(p, 0, 900, QStringLiteral("DATE"), 6);
    sizedAt(p, 50, 940, text(QStringLiteral("Text11")), 10);
    sizedAt(p, 335, 900, QStringLiteral("DESIGNER"), 6);
    sizedAt(p, 350, 940, text(QStringLiteral("Text12")), 10);
    sizedAt(p, 675, 940, QStringLiteral("According to ISO 10110"), 8);

    for (const auto& [column, right] : {std::pair{&e.left, false}, std::pair{&e.right, true}}) {
        if (!*column)
            continue;
        const SurfaceColumn& c = **column;
        const QString sfx = right ? QStringLiteral("R") : QString();
        auto t = [&](const char* base) { return text(QLatin1String(base) + sfx); };
        auto x = [&](double left, double rightX) { return right ? rightX : left; };
        label(QStringLiteral("LblRadius") + sfx)->setText(q(c.radius));
        box(QStringLiteral("TxtDiameter") + sfx)->setText(q(c.diameter));
        sizedAt(p, x(10, 680), 110, QStringLiteral("R "), 9);
        sizedAt(p, x(90, 740), 110, q(c.radius), 9);
        sizedAt(p, x(210, 860), 100, QStringLiteral("+") + t("TxtRadiusPlus"), 7);
        sizedAt(p, x(210, 860), 130, QStringLiteral("-") + t("TxtRadiusMinus"), 7);
        sizedAt(p, x(270, 920), 110, q(c.shape), 9);
        sizedAt(p, x(10, 680), 180, kDiameterSign, 12);
        sizedAt(p, x(30, 700), 210, QStringLiteral("E"), 7);
        sizedAt(p, x(110, 750), 190, t("TxtClearDiam"), 9);
        sizedAt(p, x(200, 860), 180, QStringLiteral("+") + t("TxtClearPlus"), 7);
        sizedAt(p, x(200, 860), 215, QStringLiteral("-") + t("TxtClearMinus"), 7);
        p.setFontSize(9);
        printAt(p, x(10, 680), 270, QStringLiteral("Chamfer "));
        printAt(p, after(p, x(120, 780), x(10, 680), QStringLiteral("Chamfer")), 270, t("TxtChamfer"));
        printAt(p, x(10, 680), 340, QStringLiteral("3/ "));
        printAt(p, after(p, x(60, 720), x(10, 680), QStringLiteral("3/")), 340,
                t("TxtForm1") + QStringLiteral(" (") + t("TxtForm2") + QStringLiteral("/") + t("TxtForm3") +
                    QStringLiteral(")"));
        const struct {
            const char *caption, *box;
            double xl, xr, xvl, xvr, y;
        } rows[] = {
            {"4/ ", "TxtCentering", 10, 680, 60, 720, 400},
            {"5/ ", "TxtImperfection", 10, 680, 60, 720, 460},
            {"6/ ", "TxtLaser", 10, 680, 60, 720, 520},
            {"Texture ", "TxtTexture", 10, 680, 110, 790, 600},
            {"Coating ", "TxtCoating", 10, 680, 110, 790, 670},
            {"Notes", "TxtNotes", 10, 680, 110, 790, 730},
        };
        for (const auto& r : rows) {
            const QString caption = QLatin1String(r.caption);
            printAt(p, x(r.xl, r.xr), r.y, caption);
            printAt(p, after(p, x(r.xvl, r.xvr), x(r.xl, r.xr), caption.trimmed()), r.y, t(r.box));
        }
    }

    const LensMaterial& m = e.material;
    p.setFontSize(9);
    if (m.name == "USER GLASS") {
        printAt(p, 340, 110, q(m.caption + m.name));
    } else if (!m.caption.empty()) {
        printAt(p, 340, 110, q(m.caption));
        QString name = q(m.name);
        if (m.schott) {
            box(QStringLiteral("TxtMaterial"))->setText(name + QStringLiteral("   Schott"));
            name = text(QStringLiteral("TxtMaterial"));
        }
        printAt(p, 430, 110, name);
        if (m.nd && m.vd) {
            printAt(p, 340, 190, QStringLiteral("Nd"));
            printAt(p, 390, 190,
                    fixed(*m.nd, 5) + QStringLiteral("  +/- ") + text(QStringLiteral("TxtIndexTol")));
            printAt(p, 340, 270, QStringLiteral("Vd"));
            printAt(p, 390, 270,
                    fixed(*m.vd, 2) + QStringLiteral("  +/- ") + text(QStringLiteral("TxtDispersionTol")));
        } else {
            p.setForeColor(kRed);
            printAt(p, 340, 190, QStringLiteral("Nd, Vd: glass not found"));
            p.setForeColor(kBlack);
        }
    }
    box(QStringLiteral("TxtAxThick"))->setText(q(numtext::generalText(e.axialThickness, false)));
    printAt(p, 340, 340, QStringLiteral("0/"));
    printAt(p, 380, 340, text(QStringLiteral("TxtStress")));
    printAt(p, 340, 400, QStringLiteral("1/"));
    printAt(p, 380, 400, text(QStringLiteral("TxtBubbles")));
    printAt(p, 340, 460, QStringLiteral("2/"));
    printAt(p, 380, 460,
            text(QStringLiteral("TxtInhom1")) + QStringLiteral(";") + text(QStringLiteral("TxtInhom2")));
    printAt(p, 340, 620, QStringLiteral("Notes:"));
    printAt(p, 420, 620, text(QStringLiteral("TxtNotesMaterial")));

    if (e.sagTableSurface != 0)
        drawSagTable(e.sagTable, m_ws.lens.SurfaceType[e.sagTableSurface]);
}

void FrmVolume::drawSagTable(const std::vector<SagRow>& rows, float) {
    platform::PictureBox& p = *Picture3;
    p.cls();
    p.scale(0, 0, 500, 500);
    p.setForeColor(kRed);
    printAt(p, 20, 5, QStringLiteral(" ASPHERIC  SURF.  SAGITTAS  "));
    at(p, 20, 50);
    p.printContinue(QStringLiteral(" Y (mm.)  "));
    p.printContinue(QStringLiteral("   Z"));
    p.print(QStringLiteral(" (sag.)"));
    p.setForeColor(kBlack);
    double row = 100;
    for (const SagRow& r : rows) {
        printAt(p, 10, row, q(r.heightText));
        printAt(p, 200, row, q(r.sagText));
        row += 35;
    }
}

void FrmVolume::drawLensSection() {
    const LensElement& e = m_lens;
    platform::PictureBox& p = *Picture1;
    const double g = e.drawingSize;
    const double X1 = -2 * g, Y1 = 1.4 * g, X2 = 2 * g, Y2 = -1.4 * g;
    startSection(p, X1, Y1, X2, Y2);
    const double h = e.holeDiameter;
    auto profileColour = [h](double y) { return h > 0 && std::fabs(y) <= h / 2 ? kWhite : kBlack; };
    polyline(p, e.frontProfile, profileColour);
    polyline(p, e.backProfile, profileColour);

    const ElementProfile& F = e.frontProfile;
    const ElementProfile& B = e.backProfile;
    const double sdF = F.y.front(), sdB = B.y.front();
    const int top = 0, bottom = kElementProfilePoints - 1, nearAxis = 99, nearRim = 2;
    if (sdF >= sdB) {
        p.line(F.x[top], sdF, B.x[top], sdF, kBlack);
        p.lineTo(B.x[top], sdB, kBlue);
        p.line(F.x[bottom], -sdF, B.x[bottom], -sdF, kBlack);
        p.lineTo(B.x[bottom], -sdB, kBlue);
    } else {
        p.line(B.x[top], sdB, F.x[top], sdB, kBlack);
        p.lineTo(F.x[top], sdF, kBlue);
        p.line(B.x[bottom], -sdB, F.x[bottom], -sdB, kBlack);
        p.lineTo(F.x[bottom], -sdF, kBlue);
    }
    const double T = e.axialThickness;
    if (h > 0) {
        p.line(e.holeSagFront, h / 2, e.holeSagBack + T, h / 2, kBlack);
        p.line(e.holeSagFront, -h / 2, e.holeSagBack + T, -h / 2, kBlack);
    }
    p.setDrawWidth(1);

    const bool forward = e.lightLeftToRight;
    auto t = [&](const char* name) { return text(QLatin1String(name)); };
    if (forward) {
        diameterDimension(p, F.x[top], F.x[bottom], sdF, 0.8 * X1, 0.86 * X1, 0.88 * X1, 0.84 * X1, Y1,
                          t("TxtDiamPlus"), t("TxtDiamMinus"), 0.01, 0.94);
        diameterDimension(p, B.x[top], B.x[bottom], sdB, 0.9 * X2, 0.84 * X2, 0.82 * X2, 0.86 * X2, Y1,
                          t("TxtDiamPlusR"), t("TxtDiamMinusR"), 0.01, 0.94);
    } else {
        diameterDimension(p, F.x[top], F.x[bottom], sdF, 0.8 * X2, 0.8 * X2, 0.83 * X2, 0.79 * X2, Y1,
                          t("TxtDiamPlusR"), t("TxtDiamMinusR"), 0.01, 0.94);
        diameterDimension(p, B.x[top], B.x[bottom], sdB, 0.9 * X1, 0.96 * X1, 0.98 * X1, 0.94 * X1, Y1,
                          t("TxtDiamPlus"), t("TxtDiamMinus"), 0.01, 0.94);
    }
    if (h > 0) {
        const double xh = 0.6 * X1;
        p.line(F.x[nearAxis], h / 2, xh, h / 2, kGrey);
        p.line(F.x[nearAxis], -h / 2, xh, -h / 2, kGrey);
        p.lineTo(xh, h / 2, kBlack);
        printUpright(p, 0.66 * X1, 0, fixed(h, 3), 9);
        if (forward) {
            const double y = std::max(0.2 * Y1, uprightReach(p, fixed(h, 3), 9));
            printUpright(p, 0.68 * X1, y, QStringLiteral("+") + t("TxtHoleTolPlus"), 7);
            printUpright(p, 0.64 * X1, y, QStringLiteral("- ") + t("TxtHoleTolMinus"), 7);
        }
    }
    const double yd = 0.8 * Y2;
    p.line(F.x[nearAxis], 0, F.x[nearAxis], yd, kGrey);
    p.line(B.x[nearAxis], 0, B.x[nearAxis], yd, kGrey);
    p.lineTo(F.x[nearAxis], yd, kBlack);
    const double m = (B.x[nearAxis] + F.x[nearAxis]) / 2;
    const QString thickness = fixed(std::fabs(T), 3);
    printAt(p, m, 0.82 * Y2, thickness);
    const double xTolerance = after(p, m + 0.1 * X2, m, thickness);
    printAt(p, xTolerance, 0.8 * Y2, QStringLiteral("+") + t("TxtAxThickPlus"));
    printAt(p, xTolerance, 0.85 * Y2, QStringLiteral("-") + t("TxtAxThickMinus"));
    const double ye = 0.85 * Y1;
    p.line(F.x[top], e.maxSemiDiameter, F.x[top], ye, kGrey);
    p.line(B.x[top], e.maxSemiDiameter, B.x[top], ye, kGrey);
    p.lineTo(F.x[top], ye, kBlack);
    printAt(p, F.x[nearRim], 0.93 * Y1, fixed(e.edgeThickness, 3));
}

void FrmVolume::DrawMirrorElement() {
    MirrorSettings s;
    s.surface = surfaceNumber("Text3");
    s.thickness = number("Text4");
    s.holeDiameter = number("Text5");
    s.backRadius = number("TxtBackRadius");
    s.backFlatDiameter = number("TxtBackFlatDiam");
    s.density = number("Text8");
    m_mirror = ComputeMirrorElement(m_ws.lens, s);
    if (!m_mirror.valid) {
        platform::msgBox(q(m_mirror.status), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                         this);
        return;
    }
    m_ws.glassRegisters.Density = m_mirror.density;
    drawMirrorSheet();
    m_elementDrawn = true;
}

void FrmVolume::drawMirrorSheet() {
    const MirrorElement& e = m_mirror;
    const LensSystem& lens = m_ws.lens;
    platform::PictureBox& p = *Picture1;
    const double g = e.drawingSize;
    const double X1 = -2 * g, Y1 = 1.4 * g, X2 = 2 * g, Y2 = -1.4 * g;
    const double h = e.semiDiameter, r = e.holeRadius, d = 2 * r;
    const double t = e.thickness;
    startSection(p, X1, Y1, X2, Y2);

    const ElementProfile& face = e.face;
    polyline(p, face, [r](double y) { return std::fabs(y) > std::fabs(r) ? kProfileGrey : kWhite; });
    const double u = -e.holeOrientedSagitta; // the hole's rim on the drawn face
    const int top = 0, bottom = kElementProfilePoints - 1;
    if (e.back.x.empty()) {
        p.line(face.x[top], h, t, h, kBlack);
        p.line(face.x[bottom], -h, t, -h, kBlack);
        p.lineTo(t, -r, kBlack);
        p.line(t, h, t, r, kBlack);
        if (d > 0) {
            p.lineTo(u, r, kBlack);
            p.line(t, -r, u, -r, kBlack);
        }
    } else {
        const double fd = e.backFlatRadius;
        const ElementProfile& back = e.back;
        for (std::size_t k = 1; k < back.x.size(); ++k) {
            const double y = back.y[k];
            if (std::fabs(y) <= std::fabs(r))
                continue;
            if (std::fabs(y) <= fd)
                continue;
            p.line(back.x[k - 1], back.y[k - 1], back.x[k], y, kBlack);
        }
        if (fd > 0) {
            p.line(e.backFlatX, fd, e.backFlatX, r, kBlack);
            p.line(e.backFlatX, -fd, e.backFlatX, -r, kBlack);
        }
        p.line(face.x[top], h, e.backRimX, h, kBlack);
        p.line(face.x[bottom], -h, e.backRimX, -h, kBlack);
        if (d > 0) {
            p.line(u, r, e.backFlatX, r, kBlack);
            p.line(u, -r, e.backFlatX, -r, kBlack);
        }
    }
    p.setDrawWidth(1);

    auto dotted = [&](double x1, double y1, double x2, double y2) {
        p.setDrawStyle(platform::DrawStyle::Dot);
        p.line(x1, y1, x2, y2, kGrey);
        p.setDrawStyle(platform::DrawStyle::Solid);
    };
    auto arrows = [&](double xd) {
        p.lineTo(1.02 * xd, 0.95 * h, kBlack);
        p.lineTo(0.98 * xd, 0.95 * h, kBlack);
        p.lineTo(xd, h, kBlack);
        p.line(xd, -h, 1.02 * xd, -0.95 * h, kBlack);
        p.lineTo(0.98 * xd, -0.95 * h, kBlack);
        p.lineTo(xd, -h, kBlack);
    };
    const double xo = 0.8 * X1;
    dotted(face.x[top], h, xo, h);
    dotted(face.x[bottom], -h, xo, -h);
    p.lineTo(xo, h, kBlack);
    arrows(xo);
    printUpright(p, 0.86 * X1, 0, fixed(2 * h, 3), 9);
    if (d > 0) {
        const double xh = 0.6 * X1;
        p.line(face.x[99], r, xh, r, kGrey);
        p.line(face.x[99], -r, xh, -r, kGrey);
        p.lineTo(xh, r, kBlack);
        printUpright(p, 0.66 * X1, 0, fixed(d, 3), 9);
    }
    const double xb = 0.9 * X2;
    dotted(t, h, xb, h);
    dotted(t, -h, xb, -h);
    p.lineTo(xb, h, kBlack);
    arrows(xb);
    printUpright(p, 0.84 * X2, 0, fixed(2 * h, 3), 9);
    dotted(0, 0, 0, 0.85 * Y2);
    dotted(t, 0, t, 0.85 * Y2);
    p.lineTo(0, 0.85 * Y2, kBlack);
    printAt(p, 0, 0.87 * Y2, fixed(t, 3));
    dotted(face.x[top], h, face.x[top], 0.85 * Y1);
    dotted(e.backRimX, h, e.backRimX, 0.85 * Y1);
    p.lineTo(face.x[top], 0.85 * Y1, kBlack);
    printAt(p, numtext::roundTo(face.x[2], 2), 0.93 * Y1, fixed(e.edgeThickness, 3));

    platform::PictureBox& s = *Picture2;
    s.cls();
    s.scale(0, 0, 1000, 1000);
    s.setForeColor(kBlack);
    s.setDrawWidth(1);
    s.line(0, 120, 1000, 120);
    s.line(330, 0, 330, 1000);
    s.line(670, 0, 670, 1000);
    const QString rows[][4] = {
        {QStringLiteral(" MIRROR SURF.   "), QString(), QStringLiteral("MATERIAL  Data "), QString()},
        {QStringLiteral("Surf. Type "), q(e.typeText), QStringLiteral("Material type"),
         text(QStringLiteral("Text7"))},
        {QStringLiteral("Diameter"), fixed(2 * h, 3), QStringLiteral("Edge Thick."),
         fixed(e.edgeThickness, 4)},
        {QStringLiteral("Curv.Rad. "), q(radiusText(lens.Radius[e.surface])), QStringLiteral("Axial Thick."),
         fixed(t, 4)},
        {QStringLiteral("Curv. Type "), q(e.curvature), QStringLiteral("Hole Diam."), fixed(d, 3)},
        {QStringLiteral("Sagitta "), fixed(std::fabs(e.sagitta), 4), QStringLiteral("Volume[mm3]"),
         fixed(e.volume, 2)},
        {QStringLiteral("Conic Const. "), fixed(lens.Conic[e.surface], 6), QStringLiteral("Weight[g]"),
         fixed(e.weight, 2)},
    };
    printAt(s, 50, 10, rows[0][0]);
    printAt(s, 400, 10, rows[0][2]);
    for (int i = 1; i < 7; ++i) {
        const double y = 100.0 * (i + 1);
        printAt(s, 10, y, rows[i][0]);
        printAt(s, 150, y, rows[i][1]);
        printAt(s, 340, y, rows[i][2]);
        printAt(s, 500, y, rows[i][3]);
    }
    if (e.sagTableSurface != 0)
        drawSagTable(e.sagTable, lens.SurfaceType[e.surface]);
}

void FrmVolume::showPower(QLabel* target, const char* diameterBox, const char* toleranceBox, int surface) {
    if (surface == 0) {
        // No element stands drawn: a refused surface number has no radius to speak of.
        target->clear();
        platform::msgBox(QStringLiteral("Error! Draw the element first."), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    try {
        target->setText(
            q(PowerInFringes(number(diameterBox), number(toleranceBox), m_ws.lens.Radius[surface])));
    } catch (const OrvexError&) {
        target->clear();
        platform::msgBox(QStringLiteral("Error! Radius 0: draw the element first."), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
    }
}

void FrmVolume::CmdPower1_Click() {
    showPower(Label70, "TxtClearDiam", "TxtRadiusPlus", drawnSurface(m_mirror.surface, m_lens.front));
}

void FrmVolume::CmdPower2_Click() {
    showPower(Label71, "TxtClearDiamR", "TxtRadiusPlusR", drawnSurface(m_mirror.surface, m_lens.back));
}

int FrmVolume::drawnSurface(int mirrorSurface, int lensSurface) const {
    if (Option2->isChecked())
        return m_mirror.valid ? mirrorSurface : 0;
    return m_lens.valid ? lensSurface : 0;
}

void FrmVolume::Print_Click() {
    shell::printWindowPicture(this);
}

void FrmVolume::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void FrmVolume::Help_Click() {
    help::FrmGuida::showHelp(m_app, "ElementDrawing", this);
}

} // namespace orvex::layout
