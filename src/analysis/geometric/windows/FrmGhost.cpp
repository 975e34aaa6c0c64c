/*
 * Collects the ghost inputs (field choice, back focal distance, image diameter, obstruction and
 * one reflectivity per surface in an editable table), runs RunGhostAnalysis over every pair of
 * reflecting surfaces with the image plane counted as surface n+1, and fills the ghost table and
 * the overlapped-footprint picture from the result. A click on a table row, or "PLOT Ghost
 * Raytrace", takes one surface pair from Text1/Text2 and draws the section of that ghost in
 * Picture1 on a system built by ghostSystem from the typed BFL. m_result and m_analysed carry the
 * last analysis into that drawing, so Picture2 shows a footprint only after an analysis has
 * succeeded. m_view holds the part of the section shown and is changed by fit, zoom out and mouse
 * drag.
 */
#include "analysis/geometric/windows/FrmGhost.h"

#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/FileAccess.h"
#include "base/NumberText.h"
#include "base/Progress.h"
#include "base/ScopeExit.h"
#include "focus/FocusResult.h"
#include "focus/GeometricBestFocus.h"
#include "layout/windows/LayoutWindowFrame.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace orvex::analysis {

namespace {

// Pi for the degree and radian conversions of the plotted field in DrawGhostPath.
constexpr double kPi = 3.14159265358979;

// The program's one generator for ghost samples: never seeded, so each run draws the same sequence.
GhostRandom& ghostRandom() {
    // A function-local static, created on first use and shared by every analysis, so successive
    // analyses in one run continue a single sequence instead of restarting it.
    static GhostRandom random;
    return random;
}

// Fixed-point text with the given number of decimals, e.g. fixed(12.5, 3) gives "12.500".
QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

// Text that does not parse, an empty box included, reads as 0, so a mistyped entry never aborts a
// click; a caller that needs a real entry checks for empty text first, as Command1_Click does.
double readBox(const QLineEdit* box) {
    try {
        return numtext::readNumber(box->text().toStdString());
    } catch (const OrvexError&) {
        return 0;
    }
}

// A ghost ray that lands further than this beyond the image height is blocked there.
constexpr double kGhostLandingMarginMm = 0.1;

// The half width of a footprint picture: the image height, or where the image has no height (a design
// without field) the margin beyond it within which a ghost ray still lands.
double footprintHalfWidth(double imageHeight) {
    // For example a height of 0 or NaN gives 0.1 and a height of 12.5 gives 12.5; a negative
    // height is returned unchanged.
    return std::isfinite(imageHeight) && imageHeight != 0 ? imageHeight : kGhostLandingMarginMm;
}

// A surface number typed in a box, rounded; numbers beyond any design are held at a bound.
int readSurface(const QLineEdit* box) {
    // Clamping before the cast keeps a huge typed value such as 1e12 inside int range. Half-way
    // values go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(numtext::roundHalfEven(std::clamp(readBox(box), -1000.0, 1000.0)));
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
               int height) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    placeTwips(edit, left, top, width, height);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    placeTwips(b, left, top, width, height);
    fitButtonText(b);
    return b;
}

// A picture box with a single fixed border, placed in twips.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(p, left, top, width, height);
    return p;
}

// A read-only table with both headers hidden; row 0 holds the captions as ordinary cells, so data
// rows start at 1.
QTableWidget* grid(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    placeTwips(g, left, top, width, height);
    return g;
}

// A cell holds no item until one is set, so the item is created on first write.
void setCell(QTableWidget* g, int row, int column, const QString& text) {
    auto* item = g->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        g->setItem(row, column, item);
    }
    item->setText(text);
}

// A cell that was never written reads as empty text rather than failing.
QString cellText(const QTableWidget* g, int row, int column) {
    const auto* item = g->item(row, column);
    return item ? item->text() : QString();
}

// A cell without an item has no background to colour, so an empty item is created first.
void setCellColour(QTableWidget* g, int row, int column, const QColor& colour) {
    if (!g->item(row, column))
        setCell(g, row, column, QString());
    g->item(row, column)->setBackground(colour);
}

// Captions of the nine ghost-table columns. The runs of blanks are where fitTableColumns lets a
// caption wrap onto the second line of the tall caption row.
const char* const kTableCaptions[9] = {"Mirror Surf.",
                                       "Mirror Surf.",
                                       " Blur Diam.     on focal pl.",
                                       " Blur Height    on focal pl.",
                                       " Ghosts  EFL",
                                       " Ghosts  BFL",
                                       "% Rays Passed",
                                       "Rel.Intensity",
                                       "Cumulat.Int."};
// The smallest width of each column in twips; fitTableColumns only ever widens a column past this.
const int kTableWidths[9] = {560, 560, 1000, 1000, 1100, 1100, 700, 1000, 1000};

// Widens each column of the ghost table from its usual width to what its texts need: a caption wraps at
// its blanks onto the caption row's two lines, so its longest word must fit; a value must fit whole.
void fitTableColumns(QTableWidget* g) {
    const QFontMetrics metrics(g->font());
    // The padding covers the focus-frame margin on both sides plus 6 pixels, so text does not
    // touch the grid lines.
    const int padding = 2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 6;
    for (int c = 0; c < g->columnCount(); ++c) {
        int needed = platform::twipsToPixels(kTableWidths[c]);
        for (int r = 0; r < g->rowCount(); ++r) {
            const QString text = cellText(g, r, c);
            if (r == 0) {
                // A caption is measured word by word, e.g. " Blur Diam.     on focal pl." as
                // "Blur", "Diam.", "on", "focal" and "pl.", so the column fits its longest word
                // rather than the whole caption.
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    needed = std::max(needed, metrics.horizontalAdvance(word) + padding);
            } else {
                needed = std::max(needed, metrics.horizontalAdvance(text) + padding);
            }
        }
        g->setColumnWidth(c, needed);
    }
}

} // namespace

// Controls are placed at twips positions. TxtDataEntry is a child of MSFlexGrid2's viewport, so
// the rectangle from visualItemRect puts it exactly over a cell. m_progress is declared after
// ProgressBar1, so the bar already exists when it is handed over.
FrmGhost::FrmGhost(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmGhost, app, parent), ComboField(new QComboBox(client())),
      Label7(twipsLabel(client(), "Label7", QString(), 240, 1035, 1815, 255)),
      TxtBfl(box(client(), "TxtBfl", QString(), 1200, 1305, 855, 285)),
      Command2(button(client(), "Command2", "AutoFocus", 600, 1680, 1215, 375)),
      Text3(box(client(), "Text3", QStringLiteral("0.02"), 1500, 2430, 615, 285)),
      Text7(box(client(), "Text7", QStringLiteral("0.00"), 1500, 2890, 615, 285)),
      CmdGhost(button(client(), "CmdGhost", "Perform  Ghost Analysis ", 160, 3705, 1900, 530)),
      CmdStop(button(client(), "CmdStop", "STOP", 1380, 3215, 700, 330)),
      ProgressBar1(new QProgressBar(client())),
      MSFlexGrid2(grid(client(), "MSFlexGrid2", 2400, 120, 1335, 4095)),
      TxtDataEntry(box(MSFlexGrid2->viewport(), "TxtDataEntry", QString(), 0, 0, 100, 100)),
      MSFlexGrid1(grid(client(), "MSFlexGrid1", 3840, 0, 8205, 4185)),
      Picture3(picture(client(), "Picture3", 12240, 0, 3255, 3255)),
      Label6(twipsLabel(client(), "Label6", QString(), 12240, 3360, 3255, 450)),
      Text1(box(client(), "Text1", QString(), 2040, 5400, 495, 285)),
      Text2(box(client(), "Text2", QString(), 2040, 5760, 495, 285)),
      HScroll5(new QScrollBar(Qt::Horizontal, client())),
      Command1(button(client(), "Command1", "PLOT Ghost Raytrace", 120, 7320, 1250, 735)),
      CmdZoomOut(button(client(), "CmdZoomOut", "Zoom Out", 1440, 7320, 1095, 375)),
      Command3(button(client(), "Command3", "UNZOOM", 1440, 7680, 1095, 375)),
      Picture1(picture(client(), "Picture1", 3840, 4440, 8205, 4125)),
      Picture2(picture(client(), "Picture2", 12240, 4440, 3255, 3225)),
      Label10(twipsLabel(client(), "Label10", QString(), 12240, 7800, 3255, 450)), m_ws(ws),
      m_progress(std::make_unique<platform::EventPumpProgress>(ProgressBar1)) {
    setBackColour(this, platform::qbColor(7));
    const LensSystem& lens = m_ws.lens;
    const int n = lens.SurfaceCount;
    // The image plane is numbered one past the last surface and is treated as one more reflecting
    // surface in both tables.
    m_imageSurf = n + 1;
    const int m = m_imageSurf;

    auto* frame = new QFrame(client());
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    placeTwips(frame, 120, 30, 2175, 3495);
    // The box frame is sent behind so that the input controls inside it stay clickable.
    frame->lower();
    twipsLabel(client(), "Frame1Caption", QStringLiteral(" Ghost Anl. Input"), 240, 60, 1500, 240);
    twipsLabel(client(), "Label15", QStringLiteral("Field Selection"), 240, 360, 1455, 255);
    ComboField->setObjectName(QStringLiteral("ComboField"));
    ComboField->addItems({QStringLiteral("Field 1"), QStringLiteral("Field 2"), QStringLiteral("Field 3"),
                          QStringLiteral("Field 4")});
    placeTwips(ComboField, 240, 600, 1815, 315);
    twipsLabel(client(), "Label3", QStringLiteral("Actual BFL"), 240, 1305, 855, 255);
    twipsLabel(client(), "Label8", QStringLiteral("Image Diam.(mm)"), 140, 2430, 1350, 255);
    twipsLabel(client(), "Label13", QStringLiteral("Obstruction (0-1)"), 140, 2910, 1350, 255);
    auto* shape2 = new QFrame(client());
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setFrameShape(QFrame::Box);
    placeTwips(shape2, 120, 3630, 1995, 645);
    // Shape2 was created after CmdGhost and would cover it; raising the button keeps it on top.
    CmdGhost->raise();
    auto* line1 = new QFrame(client());
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    placeTwips(line1, 120, 4300, 15720, 40);
    twipsLabel(client(), "Label4", QStringLiteral("Ghost  Raytrace  Plot    [between two surf.]"), 120, 4560,
               2415, 540)
        ->setWordWrap(true);
    twipsLabel(client(), "Label1", QStringLiteral("Enter First  Mirror Surf."), 120, 5400, 1935, 255);
    twipsLabel(client(), "Label2", QStringLiteral("Enter Second Mirror Surf."), 120, 5760, 1935, 255);
    twipsLabel(client(), "Label12", QStringLiteral("Field "), 195, 6525, 705, 330);
    twipsLabel(client(), "Label5", QStringLiteral(" Full                   0"), 1080, 6420, 1335, 180);
    HScroll5->setObjectName(QStringLiteral("HScroll5"));
    // The slider runs from 0 to 20 and starts at 20. DrawGhostPath scales the field by (1 −
    // value/20), so 0 is the full field and 20 is the axis, as Label5 reads.
    HScroll5->setRange(0, 20);
    HScroll5->setValue(20);
    placeTwips(HScroll5, 1080, 6600, 1410, 220);
    Label6->setWordWrap(true);
    Label10->setWordWrap(true);
    Picture1->setBackColor(Qt::white);
    // Mouse events on the path plot are routed through eventFilter to the zoom drag.
    Picture1->installEventFilter(this);
    m_zoom = std::make_unique<layout::ZoomDrag>(Picture1);

    TxtBfl->setText(fixed(m_ws.paraxial.Bfl, 3));
    // A design of many surfaces has thousands of pairs to trace: the run shows how far it is and
    // takes a STOP.
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    placeTwips(ProgressBar1, 240, 3260, 1080, 240);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    CmdStop->setEnabled(false);

    MSFlexGrid1->setColumnCount(9);
    // One row per unordered pair of the m reflecting surfaces plus two more, caption row included;
    // e.g. 3 surfaces give m = 4, 6 pairs and 8 rows.
    MSFlexGrid1->setRowCount(m * (m - 1) / 2 + 2);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setRowHeight(0, platform::twipsToPixels(450));
    // Before any analysis the first two captions are numbered. fillTable rewrites row 0 from
    // kTableCaptions, so afterwards both read "Mirror Surf.".
    const char* const loadCaptions[2] = {"Mirror Surf.1", "Mirror Surf.2"};
    for (int c = 0; c < 9; ++c) {
        MSFlexGrid1->setColumnWidth(c, platform::twipsToPixels(kTableWidths[c]));
        setCell(MSFlexGrid1, 0, c, QLatin1String(c < 2 ? loadCaptions[c] : kTableCaptions[c]));
    }
    fitTableColumns(MSFlexGrid1);

    MSFlexGrid2->setColumnCount(2);
    // The caption row plus one row for each surface 1..m, the image plane included.
    MSFlexGrid2->setRowCount(m + 1);
    MSFlexGrid2->setRowHeight(0, platform::twipsToPixels(450));
    MSFlexGrid2->setColumnWidth(0, platform::twipsToPixels(360));
    MSFlexGrid2->setColumnWidth(1, platform::twipsToPixels(810));
    setCell(MSFlexGrid2, 0, 0, QStringLiteral("Srf"));
    setCell(MSFlexGrid2, 0, 1, QStringLiteral("Refl.(0-1)"));
    for (int i = 1; i <= n; ++i) {
        setCell(MSFlexGrid2, i, 0, QString::number(i));
        // Absolute values are compared, so a sign change alone does not count as a change of
        // index. For example 1 → 1.5 gives a tinted 0.01, 1 → −1 gives 0.88, and an obstruction
        // screen gives 0.
        if (std::fabs(lens.IndexWL1[i - 1]) != std::fabs(lens.IndexWL1[i])) {
            setCell(MSFlexGrid2, i, 1, QStringLiteral("0.01"));
            setCellColour(MSFlexGrid2, i, 1, QColor(190, 250, 246));
        } else {
            setCell(MSFlexGrid2, i, 1,
                    lens.SurfaceType[i] == surface_type::ObsScreen ? QStringLiteral("0")
                                                                   : QStringLiteral("0.88"));
        }
    }
    // The image plane's row is greyed and starts at reflectivity 0.2.
    setCell(MSFlexGrid2, m, 0, QString::number(m));
    setCellColour(MSFlexGrid2, m, 0, QColor(190, 190, 190));
    setCell(MSFlexGrid2, m, 1, QStringLiteral("0.2"));
    setCellColour(MSFlexGrid2, m, 1, QColor(210, 210, 210));

    // The editor stays hidden until a reflectivity cell is clicked, and accepts only digits, '-',
    // '.' and '/'.
    TxtDataEntry->hide();
    TxtDataEntry->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-./0-9]*")), TxtDataEntry));
    connect(MSFlexGrid2, &QTableWidget::cellClicked, this, &FrmGhost::openCellEditor);
    connect(MSFlexGrid2, &QTableWidget::currentCellChanged, this, [this] { CommitCellEdit(); });
    // Scrolling only hides the editor. CommitCellEdit commits only a visible editor, so text typed
    // before a scroll is dropped rather than written to a cell the editor no longer covers.
    connect(MSFlexGrid2->verticalScrollBar(), &QScrollBar::valueChanged, TxtDataEntry, &QWidget::hide);
    connect(TxtDataEntry, &QLineEdit::returnPressed, this, &FrmGhost::CommitCellEdit);

    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Clicks on the caption row are ignored; any other row copies its surface pair into
        // Text1/Text2 and plots it.
        if (row <= 0)
            return;
        Text1->setText(cellText(MSFlexGrid1, row, 0));
        Text2->setText(cellText(MSFlexGrid1, row, 1));
        Command1_Click();
    });
    connect(CmdGhost, &QPushButton::clicked, this, &FrmGhost::CmdGhost_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmGhost::CmdStop_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmGhost::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmGhost::Command2_Click);
    connect(CmdZoomOut, &QPushButton::clicked, this, &FrmGhost::CmdZoomOut_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmGhost::FitGhostPathView);
    connect(HScroll5, &QScrollBar::valueChanged, this, &FrmGhost::DrawGhostPath);
    // The window may have no save-text action, in which case nothing is connected.
    if (QAction* saveText = action(FrameItem::SaveText))
        connect(saveText, &QAction::triggered, this, &FrmGhost::SaveText_Click);
}

FrmGhost::~FrmGhost() = default;

std::unique_ptr<LensSystem> FrmGhost::ghostSystem() const {
    // The system is rebuilt on every call from the current BFL text; unreadable text counts as 0.
    return MakeGhostSystem(m_ws.lens, m_ws.paraxial.ImageHeight, readBox(TxtBfl));
}

void FrmGhost::Form_Activate() {
    Label7->setText(QStringLiteral("Refer. BFL    ") + fixed(m_ws.paraxial.Bfl, 3));
}

void FrmGhost::Form_Resize_Update() {
    // The path plot keeps twice the width of its height.
    if (2 * Picture1->height() > Picture1->width())
        Picture1->resize(Picture1->width(), Picture1->width() / 2);
    else if (2 * Picture1->height() < Picture1->width())
        Picture1->resize(2 * Picture1->height(), Picture1->height());
    FitGhostPathView();
}

void FrmGhost::openCellEditor(int row, int column) {
    // Only the reflectivity column of a data row is editable. A pending edit is committed first,
    // so moving to another cell keeps what was typed.
    if (column != 1 || row < 1)
        return;
    CommitCellEdit();
    MSFlexGrid2->setCurrentCell(row, column);
    TxtDataEntry->setText(cellText(MSFlexGrid2, row, column));
    const QRect cell = MSFlexGrid2->visualItemRect(MSFlexGrid2->item(row, column));
    TxtDataEntry->setGeometry(cell);
    // The row is stored on the editor, so the commit writes to the row that was opened even after
    // the current cell has moved.
    TxtDataEntry->setProperty("row", row);
    TxtDataEntry->show();
    TxtDataEntry->setFocus();
    TxtDataEntry->selectAll();
}

void FrmGhost::CommitCellEdit() {
    if (!TxtDataEntry->isVisible())
        return;
    const int row = TxtDataEntry->property("row").toInt();
    // The text is stored unparsed; text that does not read as a number becomes 0 when
    // CmdGhost_Click reads the table.
    if (row >= 1)
        setCell(MSFlexGrid2, row, 1, TxtDataEntry->text());
    TxtDataEntry->hide();
}

void FrmGhost::CmdStop_Click() {
    m_progress->requestStop();
}

void FrmGhost::CmdGhost_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Text still in the open editor is committed first, so the run sees it.
    CommitCellEdit();
    const LensSystem& lens = m_ws.lens;
    GhostInputs in;
    in.imageDiamMm = readBox(Text3);
    in.obstruction = readBox(Text7);
    in.actualBflMm = readBox(TxtBfl);
    in.fieldChoice = ComboField->currentIndex();
    // Reflectivities are read for surfaces 1..m, at most 102 of them. A cell that does not parse
    // reads as 0.
    for (int i = 1; i <= m_imageSurf && i <= 102; ++i) {
        try {
            in.Refl[i] = numtext::readNumber(cellText(MSFlexGrid2, i, 1).toStdString());
        } catch (const OrvexError&) {
            in.Refl[i] = 0;
        }
    }
    // What the run reads stays as it was until it ends: only STOP takes clicks.
    // They come back however the run ends, an error that escapes it included.
    const QPointer<FrmGhost> self(this);
    const auto enableInputs = [self](bool on) {
        if (!self)
            return;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 self->CmdGhost, self->Command1, self->Command2, self->MSFlexGrid1, self->MSFlexGrid2,
                 self->ComboField, self->TxtBfl, self->Text3, self->Text7})
            control->setEnabled(on);
        self->CmdStop->setEnabled(!on);
        self->ProgressBar1->setVisible(!on);
    };
    ProgressBar1->setValue(0);
    m_progress->clearStop();
    GhostAnalysisResult result;
    {
        enableInputs(false);
        const ScopeExit enableAgain([&enableInputs] { enableInputs(true); });
        result = RunGhostAnalysis(lens, m_ws.paraxial, in, ghostRandom(), m_ws.pupilRays, *m_progress);
    }
    // A failed run leaves the previous result, table and footprints as they were.
    if (!result.valid) {
        platform::msgBox(QString::fromStdString(result.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    m_result = std::move(result);
    m_analysed = true;
    fillTable();
    drawFootprints();
    // A run can succeed and still carry a note; that note is shown after the table and pictures
    // are drawn.
    if (!m_result.status.empty())
        platform::msgBox(QString::fromStdString(m_result.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
}

void FrmGhost::fillTable() {
    // Texts are cleared but the row count stays, so rows not reached by this result come out
    // empty.
    MSFlexGrid1->clearContents();
    for (int c = 0; c < 9; ++c)
        setCell(MSFlexGrid1, 0, c, QLatin1String(kTableCaptions[c]));
    int r = 1;
    for (const GhostRow& row : m_result.rows) {
        for (int c = 0; c < 9; ++c)
            setCell(MSFlexGrid1, r, c, QString::fromStdString(row.cells[static_cast<std::size_t>(c)]));
        // The first column is greyed where the first mirror is the image plane, and the strongest
        // ghost is marked in column 7, Rel.Intensity.
        setCellColour(MSFlexGrid1, r, 0,
                      row.mirrorSurf1 == m_imageSurf ? QColor(210, 210, 210) : QColor(255, 255, 255));
        ++r;
    }
    if (m_result.strongestRow > 0)
        setCellColour(MSFlexGrid1, m_result.strongestRow, 7, QColor(255, 165, 165));
    fitTableColumns(MSFlexGrid1);
}

void FrmGhost::drawFootprints() {
    const double h = m_ws.paraxial.ImageHeight;
    const double s = footprintHalfWidth(h);
    // Both axes span ±s with y increasing upward; the label below is set even when no footprints
    // are drawn.
    Picture3->scale(-s, s, s, -s);
    Picture3->cls();
    Label6->setText(QStringLiteral("  Overlapped  Ghost Footprints                          IMAGE SIZE:  ") +
                    fixed(2 * h, 2) + QStringLiteral(" X ") + fixed(2 * h, 2) + QStringLiteral(" mm."));
    if (!m_result.drawFootprints)
        return;
    // sortedRows holds 1-based row numbers: rows is indexed with row−1, and footprintColour with
    // the row itself. Each colour is packed as 0xRRGGBB, and landing points run from 1 to
    // raysPassed.
    for (int row : m_result.sortedRows) {
        const GhostRow& g = m_result.rows[static_cast<std::size_t>(row - 1)];
        const Rgb c = m_result.footprintColour[static_cast<std::size_t>(row)];
        const QColor colour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        for (int t = 1; t <= g.landing.raysPassed; ++t)
            Picture3->pset(g.landing.X[static_cast<std::size_t>(t)], g.landing.Y[static_cast<std::size_t>(t)],
                           colour);
    }
}

void FrmGhost::Command1_Click() {
    // Nothing is plotted until an analysis has filled the first table row.
    if (cellText(MSFlexGrid1, 1, 1).isEmpty())
        return;
    auto message = [this](const char* text) {
        platform::msgBox(QLatin1String(text), platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                         this);
    };
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        message("Enter the number of the mirror surfaces!");
        return;
    }
    const double s1 = readBox(Text1);
    const double s2 = readBox(Text2);
    // The first surface must have the larger number: 5 and 3 are accepted, 3 and 5 or 3 and 3 are
    // rejected, and either number above the image surface is rejected as well.
    if (!(s1 > s2)) {
        message("Invalid Entry !The first mirror surface number must be higher than the second one !");
        return;
    }
    if (s1 > m_imageSurf || s2 > m_imageSurf) {
        message("Invalid Entry !");
        return;
    }
    // Refitting the view also redraws the path and its footprint.
    FitGhostPathView();
}

void FrmGhost::Command2_Click() {
    FocusResult focus;
    SilentProgress progress;
    std::array<bool, 6> wavelengths{};
    // Best focus is searched at the first wavelength only.
    wavelengths[0] = true;
    const FocusOutcome outcome = BestFocusGeometric(m_ws.lens, m_ws.paraxial, wavelengths, focus, progress);
    if (!outcome.valid) {
        platform::msgBox(QString::fromStdString(outcome.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    // The focus shift is added to the paraxial BFL and shown in TxtBfl with four decimals; the
    // workspace itself is not changed.
    TxtBfl->setText(fixed(m_ws.paraxial.Bfl + outcome.shift, 4));
}

void FrmGhost::FitGhostPathView() {
    try {
        m_view = GhostPathView(PlaceGhostSection(*ghostSystem()));
    } catch (const OrvexError&) {
        // When the section cannot be placed, the view falls back to the same extent as the
        // member's initial value.
        m_view = {-1, 0.5, 1, -0.5};
    }
    DrawGhostPath();
}

void FrmGhost::CmdZoomOut_Click() {
    m_view = layout::ZoomOut(m_view);
    DrawGhostPath();
}

bool FrmGhost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != Picture1 ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return AberrationFrame::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Pixel positions are turned into section coordinates before they reach the zoom drag.
    const QPointF at(Picture1->fromPixelX(mouse->position().x()),
                     Picture1->fromPixelY(mouse->position().y()));
    if (type == QEvent::MouseButtonPress) {
        m_zoom->press(at, false);
    } else if (type == QEvent::MouseMove) {
        m_zoom->move(at);
    } else if (const std::optional<layout::LayoutView> zoomed = m_zoom->release(at, m_view)) {
        m_view = *zoomed;
        DrawGhostPath();
    }
    // Mouse events on Picture1 are consumed here and are not passed on.
    return true;
}

void FrmGhost::DrawGhostPath() {
    const int s1 = readSurface(Text1);
    const int s2 = readSurface(Text2);
    const auto ghost = ghostSystem();
    const LensSystem& g = *ghost;
    GhostPathPicture section;
    try {
        // A section that cannot be drawn still paints: the error becomes a note on the picture,
        // and the section is marked incomplete.
        section = DrawGhostSection(g, m_ws.paraxial, PlaceGhostSection(g), s1, s2, HScroll5->value());
    } catch (const OrvexError& error) {
        section.picture.notes.emplace_back(error.what());
        section.complete = false;
    }
    layout::paintLayoutPicture(*Picture1, section.picture, m_view, QColor(0, 0, 0), true);

    // The footprint of the plotted ghost, from the sample of the last analysis.
    const double v = HScroll5->value();
    // The full-field angle in radians and the object height are both scaled by (1 − v/20); for
    // example v = 10 gives half of each, and v = 20 gives the axis.
    const double A0 = kPi / 180 * m_ws.lens.FieldY4;
    const double fieldY = m_ws.lens.ObjectHeight - m_ws.lens.ObjectHeight / 20 * v;
    const GhostStart start =
        GhostStartFromField((A0 - A0 / 20 * v) * 180 / kPi, 0, fieldY, m_ws.paraxial.EntrancePupil);
    const double h = m_ws.paraxial.ImageHeight;
    const double s = footprintHalfWidth(h);
    Picture2->scale(-s, s, s, -s);
    Picture2->cls();
    Picture2->setDrawWidth(2);
    // The landing is reset on every draw, so a trace from an earlier pair never stays on screen.
    m_plotLanding = GhostLanding();
    // A section that could not be drawn has no footprint either.
    if (m_analysed && section.complete) {
        // The double-bounce trace starts from the field chosen on the slider and uses the pupil
        // rays of the workspace.
        TraceDoubleBounce(g, s1, s2, 0, 0, start, m_ws.pupilRays, m_plotLanding);
        for (int k = 1; k <= m_plotLanding.raysPassed; ++k)
            Picture2->pset(m_plotLanding.X[static_cast<std::size_t>(k)],
                           m_plotLanding.Y[static_cast<std::size_t>(k)]);
    }
    Picture2->setDrawWidth(1);
    Label10->setText(QStringLiteral("Ghost Footprint between  Surf.") + QString::number(s1) +
                     QStringLiteral(" and Surf. ") + QString::number(s2) +
                     QStringLiteral("   IMAGE SIZE:  ") + fixed(2 * h, 2) + QStringLiteral(" X ") +
                     fixed(2 * h, 2) + QStringLiteral("  mm."));
}

void FrmGhost::SaveText_Click() {
    const std::string last = m_ws.scratch.FileName;
    platform::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save As...");
    request.filter = QStringLiteral("file (*.txt)|*.txt");
    request.initialDir = QCoreApplication::applicationDirPath();
    request.overwritePrompt = true;
    // Without a file chosen yet in this run the dialog proposes the list's own name.
    request.fileName =
        QString::fromStdString(last.size() >= 4 ? last.substr(0, last.size() - 4) : std::string()) +
        QStringLiteral("_Ghost List");
    const platform::FileDialogResult chosen = platform::dialogs().file(this, request);
    if (!chosen.accepted || chosen.path.isEmpty())
        return;
    std::vector<GhostCells> rows;
    // Every pair row is saved as the table shows it, so rows not filled by an analysis are written
    // with empty cells.
    const int pairs = m_imageSurf * (m_imageSurf - 1) / 2;
    for (int r = 1; r <= pairs; ++r) {
        GhostCells cells;
        for (int c = 0; c < 9; ++c)
            cells[static_cast<std::size_t>(c)] = cellText(MSFlexGrid1, r, c).toStdString();
        rows.push_back(cells);
    }
    // A failed write is reported with the reason from writeFileReplacing; nothing else changes.
    if (const auto failure = files::writeFileReplacing(chosen.path.toStdString(), GhostListText(rows)))
        platform::msgBox(QStringLiteral("The file could not be written: ") + QString::fromStdString(*failure),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
}

} // namespace orvex::analysis
