/*
 * Window that draws an ISO 10110 element sheet, either for a lens between two surfaces or for a
 * mirror on one surface. Four tabs of line edits and labels are built in twips and registered by
 * name in m_boxes and m_labels; later reads and writes of entries go through box() and label().
 * CmdDraw_Click computes the element with ComputeLensElement or ComputeMirrorElement and builds a
 * sheet from it and the entries. It then replays each sheet picture's items onto Picture1
 * (section), Picture2 (table) and Picture3 (sags). The power buttons work on the surface of the
 * last element that computed successfully in the current mode.
 */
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
#include <optional>
#include <variant>

namespace orvex::layout {

namespace {

// Appended to the Label16 caption in the constructor.
const QString kDiameterSign = QString(QChar(0x00F8)); // ø
const QString kDegreeSign = QString(QChar(0x00B0));

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Red sits in the lowest byte, green in the next and blue in the third, so 0x0000FF is pure red.
QColor colourOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Solid, and any value outside the listed cases, gives a solid line.
platform::DrawStyle styleOf(SheetDash dash) {
    switch (dash) {
    case SheetDash::Dot:
        return platform::DrawStyle::Dot;
    case SheetDash::DashDot:
        return platform::DrawStyle::DashDot;
    case SheetDash::Solid:
        break;
    }
    return platform::DrawStyle::Solid;
}

void at(platform::PictureBox& p, double x, double y) {
    p.setCurrentX(x);
    p.setCurrentY(y);
}

// How far up the picture an upright text and a blank after it reach, in the picture's units.
double uprightReach(const platform::PictureBox& p, const QString& text, int points) {
    const QFontMetricsF metrics(QFont(QStringLiteral("Arial"), points));
    // The text's advance in pixels is turned into a distance in picture units through fromPixelY.
    // fabs makes it independent of the direction of the picture's Y axis.
    return std::fabs(p.fromPixelY(0) - p.fromPixelY(metrics.horizontalAdvance(text + QLatin1Char(' '))));
}

void drawItem(platform::PictureBox& p, const SheetLine& l) {
    // An item without a colour passes nullopt on to the picture.
    const std::optional<QColor> colour = l.colour ? std::optional<QColor>(colourOf(*l.colour)) : std::nullopt;
    // A line from the current point uses only its end point; x1 and y1 are ignored.
    if (l.fromCurrent)
        p.lineTo(l.x2, l.y2, colour);
    else
        p.line(l.x1, l.y1, l.x2, l.y2, colour);
}

void drawItem(platform::PictureBox& p, const SheetText& t) {
    if (t.points)
        p.setFontSize(*t.points);
    if (t.bold)
        p.setFontBold(true);
    double x = t.x;
    // The text starts no further left than just after the text it follows plus a blank, measured
    // in the current font. Example: a follower at x 10 whose text is 25 wide pushes x to at least
    // 35.
    if (t.follows)
        x = std::max(x, t.follows->x + p.textWidth(q(t.follows->text) + QLatin1Char(' ')));
    at(p, x, t.y);
    // Every run but the last continues on the same line, and the last one ends it. An empty run
    // list still prints an empty string.
    for (std::size_t k = 0; k + 1 < t.runs.size(); ++k)
        p.printContinue(q(t.runs[k]));
    p.print(t.runs.empty() ? QString() : q(t.runs.back()));
    // Bold is switched off after the item, but the font size is not restored, so a size set here
    // carries into later items.
    if (t.bold)
        p.setFontBold(false);
}

void drawItem(platform::PictureBox& p, const SheetUpright& t) {
    double y = t.y;
    // y is raised to at least the reach of the text above, measured at that text's own point size.
    if (t.above)
        y = std::max(y, uprightReach(p, q(*t.above), t.abovePoints));
    at(p, t.x, y);
    p.printRotated(q(t.text), QFont(QStringLiteral("Arial"), t.points), 90);
}

void drawItem(platform::PictureBox& p, const SheetPen& pen) {
    p.setDrawWidth(pen.width);
    p.setDrawStyle(styleOf(pen.dash));
}

void drawItem(platform::PictureBox& p, const SheetForeColour& c) {
    p.setForeColor(colourOf(c.colour));
}

void drawPicture(platform::PictureBox& p, const SheetPicture& picture) {
    // Each picture is cleared and rescaled to its sheet's corners before replay. Items run in
    // order, so a pen or colour item affects every item after it.
    p.cls();
    p.scale(picture.x1, picture.y1, picture.x2, picture.y2);
    for (const SheetItem& item : picture.items)
        std::visit([&p](const auto& i) { drawItem(p, i); }, item);
}

} // namespace

// Option1, Option2, the two power buttons and Label70 and Label71 start without a parent; the tab
// builders parent them.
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
    // The left surface tab uses plain names and the right one appends "R", so both tabs share
    // builder code while their entries keep distinct names.
    buildGeneralTab(pages[0]);
    buildSurfaceTab(pages[1], QString());
    buildMaterialTab(pages[2]);
    buildSurfaceTab(pages[3], QStringLiteral("R"));

    CmdDraw->setObjectName(QStringLiteral("CmdDraw"));
    placeInTwips(CmdDraw, 1080, 6720, 2535, 375);
    // Picture3, for the sags, sits below the tabs; Picture1 and Picture2 are stacked on the right.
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

    // Runs after the tabs are built, because Option1_Click looks up their boxes by name. It starts
    // the window in lens mode, with the lens entries enabled and the mirror entries disabled.
    Option1->setChecked(true);
    Option1_Click();
    // Only the left tab's Label16 is renamed; the right tab's matching label is Label116.
    label(QStringLiteral("Label16"))
        ->setText(QStringLiteral("Clear Diam. (") + kDiameterSign + QStringLiteral(")"));
}

FrmVolume::~FrmVolume() = default;

QLineEdit* FrmVolume::addBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                             int width) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    placeInTwips(box, left, top, width, 285);
    // A second box with the same name replaces the earlier map entry.
    m_boxes[QLatin1String(name)] = box;
    return box;
}

QLabel* FrmVolume::addLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                            int width) {
    // Labels are registered the same way, and a repeated name keeps only the last label.
    QLabel* l = labelInTwips(parent, name, text, left, top, width, 255);
    m_labels[QLatin1String(name)] = l;
    return l;
}

QLineEdit* FrmVolume::box(const QString& name) const {
    auto it = m_boxes.find(name);
    // Returns nullptr for an unknown name. Callers such as Option1_Click use the result directly,
    // so they rely on the names built in the tabs.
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
    // The left column holds the lens entries (Text1, Text2, Text6 and hole tolerances) and the
    // right column the mirror entries (Text3 to Text5, back surface, material, density).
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
    // The title block rows sit at 360-twip steps from 4680, below the frame.
    for (int i = 0; i < 4; ++i) {
        addLabel(page, titles[i][0], QString::fromLatin1(titles[i][1]), 240, 4680 + 360 * i, 1200);
        addBox(page, titles[i][2], QString(), 1560, 4680 + 360 * i, 3735);
    }
}

void FrmVolume::buildSurfaceTab(QWidget* page, const QString& suffix) {
    const bool right = !suffix.isEmpty();
    // Example: "TxtDiameter" on the right tab becomes "TxtDiameterR".
    auto name = [&](const char* base) { return (QLatin1String(base) + suffix).toLatin1(); };
    auto box = [&](const char* base, const QString& text, int left, int top, int width) {
        return addBox(page, name(base).constData(), text, left, top, width);
    };
    auto rowLabel = [&](const char* lname, const char* caption, int top) {
        addLabel(page, lname, QString::fromLatin1(caption), 120, top, 1800);
    };
    // Example: Label13 on the left tab is Label113 on the right.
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
    // The "+" label takes number + 20 and the "_" label number + 40. Diameter (17) therefore uses
    // Label37 and Label57 on the left and Label137 and Label157 on the right.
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
    // One button and one result label per side are members, moved onto the tab being built so that
    // the power handlers can reach them directly.
    QPushButton* power = right ? CmdPower2 : CmdPower1;
    power->setParent(page);
    power->setObjectName(right ? QStringLiteral("CmdPower2") : QStringLiteral("CmdPower1"));
    placeInTwips(power, 120, 2520, right ? 1215 : 1300, 285);
    QLabel* result = right ? Label71 : Label70;
    result->setParent(page);
    result->setObjectName(right ? QStringLiteral("Label71") : QStringLiteral("Label70"));
    placeInTwips(result, 1440, 2520, 1500, 255);
    const char* headings[] = {"Power", "Irregular.", "Symm. irr."};
    // The column headings take numbers 50 to 52, or 150 to 152 on the right tab.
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
    // An unknown name reads as empty text.
    return b ? b->text() : QString();
}

double FrmVolume::number(const char* name) const {
    try {
        // Any OrvexError from parsing gives 0, so a blank or malformed entry counts as zero.
        return numtext::readNumber(text(QLatin1String(name)).toStdString());
    } catch (const OrvexError&) {
        return 0;
    }
}

int FrmVolume::surfaceNumber(const char* name) const {
    const double value = number(name);
    // The value is clamped to ±1e6 before rounding, then into the short range. Example: 2.5 gives
    // 2, and 1e9 gives 32767.
    return static_cast<int>(
        std::clamp<long>(numtext::roundHalfEven(std::clamp(value, -1e6, 1e6)), -32768, 32767));
}

void FrmVolume::clearPictures() {
    for (platform::PictureBox* p : {Picture1, Picture2, Picture3}) {
        p->cls();
        // Each picture is cleared and returned to twips, so nothing of an earlier sheet's scale
        // remains.
        p->setScaleMode(platform::ScaleMode::Twips);
    }
}

void FrmVolume::Option1_Click() {
    Picture1->cls();
    Picture2->cls();
    // The two radio buttons are kept exclusive here and in Option2_Click. The mirror entries are
    // emptied, with 0 in the hole diameter box Text5.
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
    // The lens surface numbers are emptied and the hole diameter set to 0.
    for (int i = 0; i < 3; ++i) {
        box(QLatin1String(off[i]))->setEnabled(false);
        box(QLatin1String(off[i]))->setText(QLatin1String(offText[i]));
    }
    for (const char* on : {"Text3", "Text4", "Text5", "Text7"})
        box(QLatin1String(on))->setEnabled(true);
}

void FrmVolume::CmdDraw_Click() {
    // Prevents a nested draw, such as Form_Resize calling back in while a draw is under way.
    if (m_drawing)
        return;
    m_drawing = true;
    clearPictures();
    if (Option1->isChecked())
        DrawLensElement();
    else if (Option2->isChecked())
        DrawMirrorElement();
    // Cleared only after the drawing finishes.
    m_drawing = false;
}

void FrmVolume::Form_Resize() {
    // Redraws only after one successful draw; before that, a resize leaves the pictures as they
    // are.
    if (m_elementDrawn)
        CmdDraw_Click();
}

LensSheetEntries FrmVolume::lensEntries() const {
    auto t = [this](const QString& name) { return text(name).toStdString(); };
    auto surface = [&t](const QString& sfx) {
        SurfaceEntries e;
        e.radiusPlus = t(QStringLiteral("TxtRadiusPlus") + sfx);
        e.radiusMinus = t(QStringLiteral("TxtRadiusMinus") + sfx);
        e.diameterPlus = t(QStringLiteral("TxtDiamPlus") + sfx);
        e.diameterMinus = t(QStringLiteral("TxtDiamMinus") + sfx);
        e.clearDiameter = t(QStringLiteral("TxtClearDiam") + sfx);
        e.clearPlus = t(QStringLiteral("TxtClearPlus") + sfx);
        e.clearMinus = t(QStringLiteral("TxtClearMinus") + sfx);
        e.chamfer = t(QStringLiteral("TxtChamfer") + sfx);
        e.form1 = t(QStringLiteral("TxtForm1") + sfx);
        e.form2 = t(QStringLiteral("TxtForm2") + sfx);
        e.form3 = t(QStringLiteral("TxtForm3") + sfx);
        e.centering = t(QStringLiteral("TxtCentering") + sfx);
        e.imperfection = t(QStringLiteral("TxtImperfection") + sfx);
        e.laser = t(QStringLiteral("TxtLaser") + sfx);
        e.texture = t(QStringLiteral("TxtTexture") + sfx);
        e.coating = t(QStringLiteral("TxtCoating") + sfx);
        e.notes = t(QStringLiteral("TxtNotes") + sfx);
        return e;
    };
    LensSheetEntries e;
    e.left = surface(QString());
    e.right = surface(QStringLiteral("R"));
    e.holePlus = t(QStringLiteral("TxtHoleTolPlus"));
    e.holeMinus = t(QStringLiteral("TxtHoleTolMinus"));
    e.axialPlus = t(QStringLiteral("TxtAxThickPlus"));
    e.axialMinus = t(QStringLiteral("TxtAxThickMinus"));
    e.indexTolerance = t(QStringLiteral("TxtIndexTol"));
    e.dispersionTolerance = t(QStringLiteral("TxtDispersionTol"));
    e.stress = t(QStringLiteral("TxtStress"));
    e.bubbles = t(QStringLiteral("TxtBubbles"));
    e.inhomogeneity = t(QStringLiteral("TxtInhom1"));
    e.striae = t(QStringLiteral("TxtInhom2"));
    e.materialNotes = t(QStringLiteral("TxtNotesMaterial"));
    e.title = t(QStringLiteral("Text9"));
    e.company = t(QStringLiteral("Text10"));
    e.date = t(QStringLiteral("Text11"));
    e.designer = t(QStringLiteral("Text12"));
    return e;
}

void FrmVolume::DrawLensElement() {
    // Text1 and Text2 give the first and second surface numbers and Text6 the hole diameter. The
    // glass registers are passed so the material can be found.
    m_lens = ComputeLensElement(m_ws.lens, surfaceNumber("Text1"), surfaceNumber("Text2"), number("Text6"),
                                m_ws.glassRegisters);
    if (!m_lens.valid) {
        // A refused or failed element draws nothing: no half drawing and no earlier element looks current.
        platform::msgBox(q(m_lens.status), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                         this);
        return;
    }
    // The sheet combines the computed element with every tolerance and title entry read fresh from
    // the tabs.
    const LensSheet sheet = LensElementSheet(m_lens, lensEntries());
    for (const auto& [column, sfx] :
         {std::pair{&m_lens.left, QString()}, std::pair{&m_lens.right, QStringLiteral("R")}}) {
        // A side the element does not have is skipped, so its radius label and diameter box keep
        // their text.
        if (!*column)
            continue;
        label(QStringLiteral("LblRadius") + sfx)->setText(q((*column)->radius));
        box(QStringLiteral("TxtDiameter") + sfx)->setText(q((*column)->diameter));
    }
    // The material box is overwritten only when the sheet supplies an entry.
    if (sheet.materialEntry)
        box(QStringLiteral("TxtMaterial"))->setText(q(*sheet.materialEntry));
    box(QStringLiteral("TxtAxThick"))->setText(q(sheet.axialThickness));
    // Each drawPicture clears and rescales its own picture. Picture3 is drawn only when the sheet
    // has sags, so otherwise it stays as clearPictures left it.
    drawPicture(*Picture2, sheet.table);
    if (sheet.sags)
        drawPicture(*Picture3, *sheet.sags);
    drawPicture(*Picture1, sheet.section);
    m_elementDrawn = true;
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
    // The computed density is written back into the workspace glass registers, so it remains after
    // this window closes.
    m_ws.glassRegisters.Density = m_mirror.density;
    const MirrorSheet sheet =
        MirrorElementSheet(m_ws.lens, m_mirror, text(QStringLiteral("Text7")).toStdString());
    drawPicture(*Picture1, sheet.section);
    drawPicture(*Picture2, sheet.table);
    if (sheet.sags)
        drawPicture(*Picture3, *sheet.sags);
    m_elementDrawn = true;
}

void FrmVolume::showPower(QLabel* target, const char* diameterBox, const char* toleranceBox, int surface) {
    // Surface 0 comes from drawnSurface when no element of the current mode computed successfully.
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
    // The left button uses the lens front surface; the right one uses its back surface. In mirror
    // mode both buttons use the mirror surface.
    showPower(Label70, "TxtClearDiam", "TxtRadiusPlus", drawnSurface(m_mirror.surface, m_lens.front));
}

void FrmVolume::CmdPower2_Click() {
    showPower(Label71, "TxtClearDiamR", "TxtRadiusPlusR", drawnSurface(m_mirror.surface, m_lens.back));
}

int FrmVolume::drawnSurface(int mirrorSurface, int lensSurface) const {
    // The mode comes from the radio buttons as they stand now, so a valid result from the other
    // mode is never used.
    if (Option2->isChecked())
        return m_mirror.valid ? mirrorSurface : 0;
    return m_lens.valid ? lensSurface : 0;
}

void FrmVolume::Print_Click() {
    // Printed with the default background, unlike the footprint window's white one.
    shell::printWindowPicture(this);
}

void FrmVolume::SaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void FrmVolume::Help_Click() {
    // Opens the help topic for element drawing.
    help::FrmGuida::showHelp(m_app, "ElementDrawing", this);
}

} // namespace orvex::layout
