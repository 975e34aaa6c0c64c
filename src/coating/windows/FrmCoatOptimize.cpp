/*
 * Builds the four-tab window for a surface coating and handles its direct editing. Its grids are
 * the layers (material, thickness, variable mark), the sample wavelengths and angles with weights,
 * and up to 100 operands. Clicking a cell moves a hidden numeric editor or an editable list over
 * it. The pending text is written back only when the grid fires leaveCell or gotFocus, when the
 * tab changes, or when a clear command runs. Scrolling only hides the editors. The graph tab's
 * range boxes are filtered key by key, and STOP is passed to the running optimisation's progress
 * object if there is one.
 */
#include "coating/windows/FrmCoatOptimize.h"

#include "base/NumberText.h"
#include "help/windows/FrmGuida.h"
#include "platform/CellEditor.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace orvex::coating {

namespace {

// Data rows of both the layer grid and the wavelength/angle grid, each below one header row; this
// matches the 0..30 bounds of the thickness array.
constexpr int kLayerRows = 30;
// Operand rows below the header, numbered "1 " to "100 " in column 0.
constexpr int kOperandRows = 100;
// Marker written into the VAR column of a layer to be varied. MSFlexGrid1_Click compares against
// it exactly, leading spaces included.
const char* const kVar = "  V";

namespace layer_col {
// Column indices; column 0 of every grid is the fixed row-number column and is never edited.
constexpr int Material = 1, Thickness = 2, Var = 3;
}
namespace sample_col {
constexpr int Wavelength = 1, WavelengthWeight = 2, Angle = 3, AngleWeight = 4;
}
namespace op_col {
constexpr int Kind = 1, Ref1 = 2, Ref2 = 3, Current = 4, Target = 5, Weight = 6, Contrib = 7;
}

// Names the widget and sets its geometry from twips converted to pixels. It returns the same
// pointer so that creating, placing and keeping a widget fit in one expression.
template <typename W> W* place(W* widget, const char* name, int x, int y, int w, int h) {
    using platform::twipsToPixels;
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h));
    return widget;
}

// Monospaced, so text that the panels lay out with spaces keeps its columns.
QFont fixedFont() {
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    return fixed;
}

// No wrapping, so each line of a table stays on one screen row.
QPlainTextEdit* textPanel(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(fixedFont());
    return box;
}

// Sizes the grid with one fixed header row and one fixed number column, and blanks every cell. The
// header row gets its own height, the rest share rowHeight, and every column is aligned
// left-centre.
void prepareGrid(GridModel& grid, int rows, int cols, int headerHeight, int rowHeight) {
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setText(r, c, "");
    grid.setRowHeight(0, headerHeight);
    for (int r = 1; r < rows; ++r)
        grid.setRowHeight(r, rowHeight);
    for (int c = 0; c < cols; ++c)
        grid.setColAlignment(c, GridAlignment::LeftCenter);
}

} // namespace

FrmCoatOptimize::FrmCoatOptimize(Workspace& ws, CoatingData& coatings, AppState& app,
                                 std::string programFolder, QWidget* parent)
    : GlassPlotWindow(QString::fromLatin1(Name), QStringLiteral("New/ Optimize  Coating"), 13300, 8600, 3,
                      Menus{QStringLiteral("&Save as Bitmap"), true}, parent),
      m_ws(ws), m_coatings(coatings), m_app(app), m_programFolder(std::move(programFolder)),
      m_tables(std::make_unique<MaterialTables>()) {
    // The tab widget covers the window. Pages are appended in call order, so the tab indices
    // follow the order of the four addPage calls.
    SSTab1 = place(new QTabWidget(this), "SSTab1", 0, 0, 13180, 8520);
    buildOptimizationTab(addPage(QStringLiteral("OPTIMIZATION Conditions")));
    buildOperandTab(addPage(QStringLiteral("OPERANDS")));
    TxtOutput = place(textPanel(addPage(QStringLiteral("OUTPUT TEXT"))), "TxtOutput", 60, 60, 12980, 7920);
    TxtOutput->setReadOnly(true);
    buildGraphTab(addPage(QStringLiteral("OUTPUT GRAPH")));

    // These run after the tabs are built because they fill widgets those builders create: the
    // three grids, ComboCOAT, ComboMaterials and ComboOperand.
    initLayerGrid();
    initWavelengthGrid();
    fillLists();
    initOperandGrid();

    connect(Help, &QAction::triggered, this, &FrmCoatOptimize::Help_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &FrmCoatOptimize::SSTab1_Click);
}

FrmCoatOptimize::~FrmCoatOptimize() = default;

QWidget* FrmCoatOptimize::addPage(const QString& caption) {
    auto* page = new QWidget;
    // The count is read before addTab, so the first page is named Page0, the next Page1, and so
    // on.
    page->setObjectName(QStringLiteral("Page%1").arg(SSTab1->count()));
    SSTab1->addTab(page, caption);
    return page;
}

void FrmCoatOptimize::buildOptimizationTab(QWidget* page) {
    auto* data = place(new QGroupBox(QStringLiteral("Coating Data"), page), "Frame1", 120, 60, 4200, 1800);
    place(new QLabel(QStringLiteral("COAT. on SRF."), data), "Label1", 120, 330, 1200, 285);
    Text1 = place(new QLineEdit(QStringLiteral("1"), data), "Text1", 1320, 300, 500, 300);
    Option1 =
        place(new QRadioButton(QStringLiteral("New     Coating"), data), "Option1", 2040, 240, 2040, 300);
    Option2 =
        place(new QRadioButton(QStringLiteral("Existing Coating"), data), "Option2", 2040, 560, 2040, 300);
    // New Coating starts selected, so the catalog list and LOAD start hidden, as Option1_Click
    // leaves them.
    Option1->setChecked(true);
    ComboCOAT = place(new QComboBox(data), "ComboCOAT", 120, 940, 2760, 315);
    CmdLOAD = place(new QPushButton(QStringLiteral("LOAD"), data), "CmdLOAD", 3000, 920, 1080, 360);
    ComboCOAT->hide();
    CmdLOAD->hide();
    CmdIncidenceAngle = place(new QPushButton(QStringLiteral("Max Incid. Angle on Srf."), data),
                              "CmdIncidenceAngle", 120, 1360, 2760, 360);
    TxtMaxIncidence = place(new QLineEdit(data), "TxtMaxIncidence", 3000, 1390, 1080, 300);
    TxtMaxIncidence->setReadOnly(true);

    auto* aim = place(new QGroupBox(QStringLiteral("ERROR Function"), page), "Frame2", 4440, 60, 3840, 1800);
    OptionMinR = place(new QRadioButton(QStringLiteral("Min. Reflection/Max Transmission (Unpolar.)"), aim),
                       "OptionMinR", 120, 420, 3600, 300);
    OptionMaxR = place(new QRadioButton(QStringLiteral("Max Reflection/Min Transmission (Unpolar.)"), aim),
                       "OptionMaxR", 120, 1020, 3600, 300);
    OptionMinR->setChecked(true);

    auto* iterations =
        place(new QGroupBox(QStringLiteral("Iterations"), page), "Frame3", 8400, 60, 2520, 1800);
    OptionFixed = place(new QRadioButton(iterations), "OptionFixed", 120, 330, 300, 300);
    TxtTotIter = place(new QLineEdit(QStringLiteral("10"), iterations), "TxtTotIter", 480, 300, 780, 300);
    OptionAutomatic = place(new QRadioButton(QStringLiteral("  AUTOMATIC"), iterations), "OptionAutomatic",
                            120, 700, 2280, 300);
    OptionAutomatic->setChecked(true);
    TxtPercent = place(new QLineEdit(QStringLiteral("0.01"), iterations), "TxtPercent", 120, 1380, 780, 300);
    place(new QLabel(QStringLiteral("% Impovr. to Continue"), iterations), "Label2", 120, 1060, 2280, 300);

    CmdClearAll =
        place(new QPushButton(QStringLiteral("CLEAR ALL"), page), "CmdClearAll", 11040, 100, 1920, 390);
    CmdSAVE = place(new QPushButton(QStringLiteral("SAVE"), page), "CmdSAVE", 11040, 540, 1920, 390);
    CmdStop = place(new QPushButton(QStringLiteral("STOP"), page), "CmdStop", 11040, 980, 1920, 390);
    CmdOPT = place(new QPushButton(QStringLiteral("OPTIMIZE"), page), "CmdOPT", 11040, 1420, 1920, 440);

    MSFlexGrid1 = place(new platform::FlexGrid(page), "MSFlexGrid1", 120, 1980, 4900, 6060);
    MSFlexGrid2 = place(new platform::FlexGrid(page), "MSFlexGrid2", 5140, 1980, 5300, 6060);
    TxtMerit = place(textPanel(page), "TxtMerit", 10560, 1980, 2400, 6060);
    TxtMerit->setReadOnly(true);
    // The cell editors start at the origin and hidden; a grid click moves and shows them over a
    // cell.
    txtDataEntry = place(new platform::CellEditor(page), "txtDataEntry", 0, 0, 600, 300);
    txtDataEntry2 = place(new platform::CellEditor(page), "txtDataEntry2", 0, 0, 600, 300);
    ComboMaterials = place(new QComboBox(page), "ComboMaterials", 0, 0, 1750, 315);
    // Editable without NoInsert would let typed text become a list item. With it, the click
    // handlers reject any text that is not already in the list.
    ComboMaterials->setEditable(true);
    ComboMaterials->setInsertPolicy(QComboBox::NoInsert);
    ComboMaterials->hide();
    // Both layer and sample editors accept only the keys numericKey lets through.
    for (platform::CellEditor* editor : {txtDataEntry, txtDataEntry2}) {
        editor->setKeyFilter(&platform::CellEditor::numericKey);
        editor->hide();
    }

    connect(Option1, &QRadioButton::clicked, this, &FrmCoatOptimize::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FrmCoatOptimize::Option2_Click);
    connect(CmdLOAD, &QPushButton::clicked, this, &FrmCoatOptimize::CmdLOAD_Click);
    connect(CmdIncidenceAngle, &QPushButton::clicked, this, &FrmCoatOptimize::CmdIncidenceAngle_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &FrmCoatOptimize::CmdClearAll_Click);
    connect(CmdSAVE, &QPushButton::clicked, this, &FrmCoatOptimize::CmdSAVE_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmCoatOptimize::CmdStop_Click);
    connect(CmdOPT, &QPushButton::clicked, this, &FrmCoatOptimize::CmdOPT_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &FrmCoatOptimize::MSFlexGrid1_Click);
    // Both leaving a cell and the grid regaining focus write back any open editor, so an edit
    // lands in the cell it was opened on before the current cell moves on.
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &FrmCoatOptimize::CommitLayerEdit);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &FrmCoatOptimize::CommitLayerEdit);
    // A scroll drops an edit in progress: the editor is hidden, and CommitLayerEdit returns early
    // for a hidden editor.
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] {
        txtDataEntry->hide();
        ComboMaterials->hide();
    });
    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, &FrmCoatOptimize::MSFlexGrid2_Click);
    connect(MSFlexGrid2, &platform::FlexGrid::leaveCell, this, &FrmCoatOptimize::CommitWavelengthEdit);
    connect(MSFlexGrid2, &platform::FlexGrid::gotFocus, this, &FrmCoatOptimize::CommitWavelengthEdit);
    // As for the layer grid, a scroll hides the sample editor without writing its text.
    connect(MSFlexGrid2, &platform::FlexGrid::scrolled, txtDataEntry2, &QWidget::hide);
    // activated fires on a user pick, not on setCurrentText from a cell click.
    connect(ComboMaterials, &QComboBox::activated, this, &FrmCoatOptimize::ComboMaterials_Click);
}

void FrmCoatOptimize::buildOperandTab(QWidget* page) {
    CmdUpdateOperands = place(new QPushButton(QStringLiteral("UPDATE OPERANDS"), page), "CmdUpdateOperands",
                              120, 120, 2160, 420);
    CmdClearOP =
        place(new QPushButton(QStringLiteral("CLEAR GRID"), page), "CmdClearOP", 2400, 120, 1680, 420);
    MSFlexGridOP = place(new platform::FlexGrid(page), "MSFlexGridOP", 120, 660, 9180, 7380);
    TxtDataEntryOperand = place(new platform::CellEditor(page), "TxtDataEntryOperand", 0, 0, 600, 300);
    TxtDataEntryOperand->setKeyFilter(&platform::CellEditor::numericKey);
    TxtDataEntryOperand->hide();
    ComboOperand = place(new QComboBox(page), "ComboOperand", 0, 0, 1800, 315);
    ComboOperand->setEditable(true);
    ComboOperand->setInsertPolicy(QComboBox::NoInsert);
    ComboOperand->hide();

    connect(CmdUpdateOperands, &QPushButton::clicked, this, &FrmCoatOptimize::CmdUpdateOperands_Click);
    connect(CmdClearOP, &QPushButton::clicked, this, &FrmCoatOptimize::CmdClearOP_Click);
    connect(MSFlexGridOP, &platform::FlexGrid::clicked, this, &FrmCoatOptimize::MSFlexGridOP_Click);
    connect(MSFlexGridOP, &platform::FlexGrid::leaveCell, this, &FrmCoatOptimize::CommitOperandEdit);
    connect(MSFlexGridOP, &platform::FlexGrid::gotFocus, this, &FrmCoatOptimize::CommitOperandEdit);
    connect(MSFlexGridOP, &platform::FlexGrid::scrolled, this, [this] {
        TxtDataEntryOperand->hide();
        ComboOperand->hide();
    });
    connect(ComboOperand, &QComboBox::activated, this, &FrmCoatOptimize::ComboOperand_Click);
}

void FrmCoatOptimize::buildGraphTab(QWidget* page) {
    // Upper (Text5, 1) and lower (Text4, 0) bounds of the intensity axis, set at the top and
    // bottom of the picture.
    Text5 = place(new QLineEdit(QStringLiteral("1"), page), "Text5", 120, 120, 600, 300);
    Text4 = place(new QLineEdit(QStringLiteral("0"), page), "Text4", 120, 7620, 600, 300);
    Picture1 = place(new platform::PictureBox(page), "Picture1", 780, 120, 9600, 7800);
    Picture1->setBackColor(QColor(255, 255, 255));
    CmdPlot = place(new QPushButton(QStringLiteral("PLOT"), page), "CmdPlot", 10560, 120, 2400, 480);
    auto* settings = place(new QGroupBox(QStringLiteral("Settings"), page), "Frame4", 10560, 780, 2400, 2160);
    Check1 =
        place(new QCheckBox(QStringLiteral("Use %  as Intensity "), settings), "Check1", 120, 300, 2160, 300);
    OptionPlotTR = place(new QRadioButton(QStringLiteral("Transmission"), settings), "OptionPlotTR", 120, 720,
                         2160, 300);
    OptionPlotRF =
        place(new QRadioButton(QStringLiteral("Reflection"), settings), "OptionPlotRF", 120, 1080, 2160, 300);
    // The graph starts on reflection.
    OptionPlotRF->setChecked(true);
    place(new QLabel(QStringLiteral("Enter Angle"), settings), "Label3", 120, 1560, 1080, 300);
    Text6 = place(new QLineEdit(QStringLiteral("0"), settings), "Text6", 1260, 1530, 900, 300);
    place(new QLabel(QStringLiteral("Min.WaveL (microns)"), page), "Label4", 10560, 3180, 2400, 300);
    Text2 = place(new QLineEdit(QStringLiteral("0.486"), page), "Text2", 10560, 3480, 1200, 300);
    place(new QLabel(QStringLiteral("Max. WaveL.(microns)"), page), "Label5", 10560, 3960, 2400, 300);
    Text3 = place(new QLineEdit(QStringLiteral("0.656"), page), "Text3", 10560, 4260, 1200, 300);
    // Only these four boxes get the key filter in eventFilter; the angle box Text6 does not.
    for (QLineEdit* box : {Text2, Text3, Text4, Text5})
        box->installEventFilter(this);

    connect(CmdPlot, &QPushButton::clicked, this, &FrmCoatOptimize::CmdPlot_Click);
    connect(Check1, &QCheckBox::clicked, this, &FrmCoatOptimize::Check1_Click);
}

void FrmCoatOptimize::initLayerGrid() {
    GridModel& grid = MSFlexGrid1->model();
    // 31 rows by 4 columns: number, material, thickness, VAR.
    prepareGrid(grid, kLayerRows + 1, 4, 420, 330);
    const int widths[] = {500, 1750, 1880, 460};
    const char* headers[] = {"Layer", "COATING MATERIAL", "LAYER THICK. [micron]", "VAR"};
    for (int c = 0; c < 4; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setText(0, c, headers[c]);
    }
    for (int r = 1; r <= kLayerRows; ++r)
        grid.setText(r, 0, std::to_string(r));
}

void FrmCoatOptimize::initWavelengthGrid() {
    GridModel& grid = MSFlexGrid2->model();
    // The sample grid uses the same 30 data rows as the layer grid, with wavelength and angle
    // columns each followed by a weight.
    prepareGrid(grid, kLayerRows + 1, 5, 420, 330);
    const int widths[] = {350, 1500, 800, 1500, 800};
    const char* headers[] = {"", "WAVEL. [micron]", "Weight", "ANGLES (deg.)", "Weight"};
    for (int c = 0; c < 5; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setText(0, c, headers[c]);
    }
    for (int r = 1; r <= kLayerRows; ++r) {
        grid.setText(r, 0, std::to_string(r));
        // Every row's weights start at 1, empty rows included, and CmdClearAll_Click restores the
        // same 1s.
        grid.setText(r, sample_col::WavelengthWeight, "1");
        grid.setText(r, sample_col::AngleWeight, "1");
    }
    // Rows 1 to 7 get 0.4 to 0.7 µm in steps of 0.05. The next loop puts 0, 10, 20, 30 and 40
    // degrees in rows 1 to 5, as 10*(r-1) gives for r=1..5.
    const double wavelengths[] = {0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7};
    for (int r = 1; r <= 7; ++r)
        grid.setText(r, sample_col::Wavelength, numtext::generalText(wavelengths[r - 1], true));
    for (int r = 1; r <= 5; ++r)
        grid.setText(r, sample_col::Angle, numtext::generalText(10.0 * (r - 1), true));
}

void FrmCoatOptimize::initOperandGrid() {
    GridModel& grid = MSFlexGridOP->model();
    prepareGrid(grid, kOperandRows + 1, 8, 330, 300);
    // The number column is a little wider than 300 twips so that " Nr." and "100 " show whole.
    const int widths[] = {390, 1800, 500, 500, 2000, 2000, 800, 900};
    const char* headers[] = {" Nr.",     " Operand", "Layer",   "Layer",
                             " Current", " Target",  " Weight", " % Contrib."};
    for (int c = 0; c < 8; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setText(0, c, headers[c]);
    }
    for (int r = 1; r <= kOperandRows; ++r)
        grid.setText(r, 0, std::to_string(r) + " ");
    ComboOperand->clear();
    // The blank first item lets a user pick "nothing", which ComboOperand_Click turns into
    // clearing the whole row.
    ComboOperand->addItem(QString());
    for (std::string_view kind : kOperandKinds)
        ComboOperand->addItem(QString::fromLatin1(kind.data(), qsizetype(kind.size())));
}

void FrmCoatOptimize::fillLists() {
    // Both lists are emptied first, so calling this again does not duplicate entries.
    ComboCOAT->clear();
    ComboMaterials->clear();
    ComboMaterials->addItem(QString());
    // A missing file leaves its list empty. A record that cannot be read is listed all the same and
    // fails only when it is used.
    try {
        for (const std::string& name : readCoatingCatalog(m_programFolder).names())
            ComboCOAT->addItem(QString::fromStdString(name));
    } catch (const CoatingFileError&) {
    }
    try {
        for (const std::string& name : readMaterialFile(m_programFolder).names())
            if (!name.empty())
                ComboMaterials->addItem(QString::fromStdString(name));
    } catch (const CoatingFileError&) {
    }
}

void FrmCoatOptimize::message(const QString& text) {
    // An OK-only box with no icon and no title, modal over this window.
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
}

void FrmCoatOptimize::MSFlexGrid1_Click() {
    // mouseRow/mouseCol is where the click landed, so clicks on the header or number column are
    // ignored. The edit itself goes by the grid's current row and column.
    if (MSFlexGrid1->mouseRow() == 0 || MSFlexGrid1->mouseCol() == 0)
        return;
    GridModel& grid = MSFlexGrid1->model();
    const int row = grid.row();
    if (row < 1)
        return;
    switch (grid.col()) {
    case layer_col::Material:
        platform::placeOverCell(ComboMaterials, *MSFlexGrid1, row, layer_col::Material, true);
        ComboMaterials->setCurrentText(QString::fromStdString(grid.text(row, layer_col::Material)));
        ComboMaterials->show();
        ComboMaterials->raise();
        ComboMaterials->setFocus(Qt::MouseFocusReason);
        break;
    case layer_col::Thickness:
        txtDataEntry->setText(QString::fromStdString(grid.text(row, layer_col::Thickness)));
        txtDataEntry->placeOver(*MSFlexGrid1, row, layer_col::Thickness);
        break;
    case layer_col::Var:
        // The mark toggles only on a row with a thickness. For example, row 3 with "0.1" and an
        // empty VAR becomes "  V", and a second click empties it. Text other than the exact marker
        // is left alone.
        if (grid.text(row, layer_col::Thickness).empty())
            break;
        if (grid.text(row, layer_col::Var).empty())
            grid.setText(row, layer_col::Var, kVar);
        else if (grid.text(row, layer_col::Var) == kVar)
            grid.setText(row, layer_col::Var, "");
        break;
    default:
        break;
    }
}

void FrmCoatOptimize::MSFlexGrid2_Click() {
    if (MSFlexGrid2->mouseRow() == 0 || MSFlexGrid2->mouseCol() == 0)
        return;
    const GridModel& grid = MSFlexGrid2->model();
    if (grid.row() < 1 || grid.col() < 1)
        return;
    // Every data column of this grid, weights included, is edited with the same numeric editor.
    txtDataEntry2->setText(QString::fromStdString(grid.text(grid.row(), grid.col())));
    txtDataEntry2->placeOver(*MSFlexGrid2, grid.row(), grid.col());
}

void FrmCoatOptimize::MSFlexGridOP_Click() {
    if (MSFlexGridOP->mouseRow() == 0 || MSFlexGridOP->mouseCol() == 0)
        return;
    const GridModel& grid = MSFlexGridOP->model();
    const int row = grid.row();
    const int col = grid.col();
    if (row < 1)
        return;
    // Kind gets the operand list; the two references, target and weight get the numeric editor.
    // Current and % Contrib are not editable and return before the headers are touched.
    if (col == op_col::Kind) {
        platform::placeOverCell(ComboOperand, *MSFlexGridOP, row, col, true);
        ComboOperand->setCurrentText(QString::fromStdString(grid.text(row, col)));
        ComboOperand->show();
        ComboOperand->raise();
        ComboOperand->setFocus(Qt::MouseFocusReason);
    } else if (col == op_col::Ref1 || col == op_col::Ref2 || col == op_col::Target || col == op_col::Weight) {
        TxtDataEntryOperand->setText(QString::fromStdString(grid.text(row, col)));
        TxtDataEntryOperand->placeOver(*MSFlexGridOP, row, col);
    } else {
        return;
    }
    // The reference column headers are retitled for the kind of the clicked row, so they describe
    // whatever row is being edited.
    applyOperandHeaders(grid.text(row, op_col::Kind));
}

// Retitles the two reference columns for an operand kind: "Layer" for thickness operands and
// "Oper." for ones that refer to other operands. A blank second title means one reference is used.
// Kinds not listed here leave the headers as they were.
void FrmCoatOptimize::applyOperandHeaders(const std::string& kind) {
    GridModel& grid = MSFlexGridOP->model();
    if (kind == "MAX LAYER THICK." || kind == "MIN LAYER THICK.") {
        grid.setText(0, op_col::Ref1, "Layer");
        grid.setText(0, op_col::Ref2, "");
    } else if (kind == "TOTAL LAYER THICK.") {
        grid.setText(0, op_col::Ref1, "Layer");
        grid.setText(0, op_col::Ref2, "Layer");
    } else if (kind == "OPER. LESS THAN" || kind == "OPER. GREATER THAN") {
        grid.setText(0, op_col::Ref1, "Oper.");
        grid.setText(0, op_col::Ref2, "");
    } else if (kind == "OPER. SUM" || kind == "OPER. DIFFERENCE") {
        grid.setText(0, op_col::Ref1, "Oper.");
        grid.setText(0, op_col::Ref2, "Oper.");
    }
}

void FrmCoatOptimize::ComboMaterials_Click() {
    // A pick fired while the list is hidden, for example after it was closed by a commit, is
    // ignored.
    if (!ComboMaterials->isVisible())
        return;
    // Text typed into the list's edit field is not a pick.
    if (ComboMaterials->findText(ComboMaterials->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) <
        0) {
        ComboMaterials->hide();
        return;
    }
    GridModel& grid = MSFlexGrid1->model();
    if (grid.row() >= 1)
        grid.setText(grid.row(), layer_col::Material, ComboMaterials->currentText().toStdString());
    ComboMaterials->hide();
}

void FrmCoatOptimize::ComboOperand_Click() {
    if (!ComboOperand->isVisible())
        return;
    if (ComboOperand->findText(ComboOperand->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        ComboOperand->hide();
        return;
    }
    GridModel& grid = MSFlexGridOP->model();
    const int row = grid.row();
    if (row >= 1) {
        // A new kind resets the row: references and current value are blanked, and target and
        // weight become "0". For a blank kind, the loop then blanks Ref1 through % Contrib, so
        // target and weight end empty too.
        const std::string kind = ComboOperand->currentText().toStdString();
        for (int c : {op_col::Ref1, op_col::Ref2, op_col::Current})
            grid.setText(row, c, "");
        grid.setText(row, op_col::Target, "0");
        grid.setText(row, op_col::Weight, "0");
        grid.setText(row, op_col::Kind, kind);
        if (kind.empty())
            for (int c = op_col::Ref1; c <= op_col::Contrib; ++c)
                grid.setText(row, c, "");
        applyOperandHeaders(kind);
    }
    ComboOperand->hide();
}

// The list is hidden whether or not a pick was made, so an unpicked material is dropped. The
// editor's text goes only into a material, thickness or VAR cell of a data row.
void FrmCoatOptimize::CommitLayerEdit() {
    ComboMaterials->hide();
    if (txtDataEntry->isHidden())
        return;
    GridModel& grid = MSFlexGrid1->model();
    if (grid.row() >= 1 && grid.col() >= layer_col::Material && grid.col() <= layer_col::Var)
        grid.setText(grid.row(), grid.col(), txtDataEntry->text().toStdString());
    txtDataEntry->hide();
}

// Writes the sample editor's text into the current cell when it lies below the header and right of
// the number column.
void FrmCoatOptimize::CommitWavelengthEdit() {
    if (txtDataEntry2->isHidden())
        return;
    GridModel& grid = MSFlexGrid2->model();
    if (grid.row() >= 1 && grid.col() >= 1)
        grid.setText(grid.row(), grid.col(), txtDataEntry2->text().toStdString());
    txtDataEntry2->hide();
}

// Writes the operand editor's text only into an editable column (references, target or weight),
// then hides it.
void FrmCoatOptimize::CommitOperandEdit() {
    ComboOperand->hide();
    if (TxtDataEntryOperand->isHidden())
        return;
    GridModel& grid = MSFlexGridOP->model();
    const int col = grid.col();
    if (grid.row() >= 1 &&
        (col == op_col::Ref1 || col == op_col::Ref2 || col == op_col::Target || col == op_col::Weight))
        grid.setText(grid.row(), col, TxtDataEntryOperand->text().toStdString());
    TxtDataEntryOperand->hide();
}

void FrmCoatOptimize::SSTab1_Click() {
    // Leaving the tab writes back an open operand edit rather than leaving the editor floating
    // over another page.
    CommitOperandEdit();
    TxtDataEntryOperand->hide();
}

void FrmCoatOptimize::Option1_Click() {
    ComboCOAT->hide();
    CmdLOAD->hide();
}

// Shows the catalog list and LOAD, and selects the first coating when the catalog listed any.
void FrmCoatOptimize::Option2_Click() {
    ComboCOAT->show();
    CmdLOAD->show();
    if (ComboCOAT->count() > 0)
        ComboCOAT->setCurrentIndex(0);
}

void FrmCoatOptimize::CmdClearAll_Click() {
    // Open edits are written and hidden first. Otherwise a later leaveCell would write their old
    // text into the freshly cleared grids.
    CommitLayerEdit();
    CommitWavelengthEdit();
    CommitOperandEdit();
    GridModel& layers = MSFlexGrid1->model();
    GridModel& samples = MSFlexGrid2->model();
    for (int r = 1; r <= kLayerRows; ++r) {
        for (int c = layer_col::Material; c <= layer_col::Var; ++c)
            layers.setText(r, c, "");
        // Wavelengths and angles are blanked, not restored to the defaults of initWavelengthGrid,
        // while both weights go back to 1.
        samples.setText(r, sample_col::Wavelength, "");
        samples.setText(r, sample_col::Angle, "");
        samples.setText(r, sample_col::WavelengthWeight, "1");
        samples.setText(r, sample_col::AngleWeight, "1");
    }
    // The operand grid, the merit text and the picture are cleared as well. The output text panel
    // and the header titles are not.
    CmdClearOP_Click();
    TxtMerit->clear();
    Picture1->cls();
}

void FrmCoatOptimize::CmdClearOP_Click() {
    CommitOperandEdit();
    GridModel& grid = MSFlexGridOP->model();
    // Columns 1 to 7 are blanked; the row numbers in column 0 stay.
    for (int r = 1; r <= kOperandRows; ++r)
        for (int c = op_col::Kind; c <= op_col::Contrib; ++c)
            grid.setText(r, c, "");
}

void FrmCoatOptimize::CmdStop_Click() {
    // Only a run of this window hears its STOP; a click while none runs is forgotten.
    if (m_progress)
        m_progress->requestStop();
}

void FrmCoatOptimize::Help_Click() {
    help::FrmGuida::showHelp(m_app, "CoatingOptimization", this);
}

bool FrmCoatOptimize::eventFilter(QObject* watched, QEvent* event) {
    // Applies only to the four graph range boxes. Any other widget, and any other event, go on to
    // the base class.
    if (event->type() == QEvent::KeyPress &&
        (watched == Text2 || watched == Text3 || watched == Text4 || watched == Text5)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // A key with no text, such as an arrow, gives a null character below 32 and passes, as do
        // control characters like backspace.
        const QChar c = text.isEmpty() ? QChar() : text.front();
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter, or a printable character that numericKey rejects, shows "Invalid Entry".
        // Returning true eats the key, so it never reaches the box.
        if (enter || (c.unicode() >= 32 && !platform::CellEditor::numericKey(c))) {
            message(QStringLiteral("Invalid Entry"));
            return true;
        }
    }
    return GlassPlotWindow::eventFilter(watched, event);
}

} // namespace orvex::coating
