/*
 * The optimisation window. It builds the variable grid, the condition, field and operand tabs,
 * three spot pictures and an iteration listing, and reads them into a RunSetup. OPTIMIZE runs
 * DampedLeastSquaresRun one iteration at a time, pumping events between iterations so that STOP
 * can be seen. Results are written back to the workspace lens and the lens grid, and a glass
 * search can follow through the GlassSearch host. The window is also the marker record that
 * variable dialogs and surface insertion or deletion use: per-surface flags, pickups and dialog
 * rows live in the process-wide OptimizerState from optimizerState().
 */
#include "optimize/windows/FrmOpt.h"

#include "base/NumberText.h"
#include "base/ScopeExit.h"
#include "core/CentralUpdate.h"
#include "core/windows/DesignWorkspace.h"
#include "edit/OptimizationMarkers.h"
#include "edit/OptimizerMarks.h"
#include "edit/SurfaceData.h"
#include "edit/windows/EditToolWindows.h"
#include "edit/windows/EditWindows.h"
#include "edit/windows/FrmVarConic.h"
#include "edit/windows/FrmVarGlass.h"
#include "edit/windows/FrmVarHighOrder.h"
#include "help/windows/FrmGuida.h"
#include "optimize/GlassSubstitution.h"
#include "optimize/OperandKinds.h"
#include "optimize/OperandUpdate.h"
#include "optimize/OperandValues.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/windows/FrmVarOPT.h"
#include "platform/CellEditor.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "platform/SelectAllOnFocus.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsMenu.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace orvex::optimize {

namespace {

namespace og = optimizer_grid;
using edit::placeTwips;

// Text that cannot be read as a number counts as 0, so an empty box gives 0 rather than an error.
double num(const QLineEdit* box) {
    try {
        return numtext::readNumber(box->text().toStdString());
    } catch (const std::exception&) {
        return 0;
    }
}

// The box is created with `parent`, and Qt deletes it together with that parent.
QLineEdit* numberBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QLineEdit(QString::fromLatin1(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Every ray the residuals trace lands on its field point's picture, relative to the reference ray.
class SpotPictures final : public OptimizerSpotPlot {
  public:
    explicit SpotPictures(const std::array<platform::PictureBox*, 3>& pictures) : m_pictures(pictures) {}
    void point(int field, double x, double y, std::int32_t colour) override {
        platform::PictureBox* box = m_pictures[static_cast<std::size_t>(field)];
        // The scale turns millimetres into picture units: 0.152 mm becomes 190 units, the length
        // of the bar that frameSpotPictures draws.
        box->pset(x / kPlotScale, y / kPlotScale, platform::colorFromRef(colour));
    }
    static constexpr double kPlotScale = 0.4 / 500;

  private:
    std::array<platform::PictureBox*, 3> m_pictures;
};

// Orders 4 and 6 pick their arrays; every other order, 8 included, picks VarA8.
OptimizerSurfaceFlags& termFlags(OptimizerState& state, int order) {
    return order == 4 ? state.VarA4 : order == 6 ? state.VarA6 : state.VarA8;
}

// Moves the entries of a per-surface array as the surfaces move, new or freed numbers getting `empty`.
template <typename Array, typename Value>
void renumber(Array& array, const std::function<int(int)>& newNumber, int last, Value empty) {
    // The copy keeps element 0 and everything after `last`; only surfaces 1..last are cleared and
    // refilled.
    Array moved = array;
    for (int s = 1; s <= last; ++s)
        moved[s] = empty;
    for (int s = 1; s <= last; ++s) {
        // A number mapped outside 1..last (a deleted surface) is dropped. If two sources map to
        // one target, the later one wins. Example: an insertion before surface 3 moves 3 to 4, and
        // 3 stays `empty`.
        const int to = newNumber(s);
        if (to >= 1 && to <= last)
            moved[to] = array[s];
    }
    array = moved;
}

} // namespace

// Created on the first call and kept for the whole process, so markers survive closing and
// reopening the window.
OptimizerState& optimizerState() {
    static const std::unique_ptr<OptimizerState> state = std::make_unique<OptimizerState>();
    return *state;
}

// The controls must exist before CaricaFormOPT fills the combos and grids; the window then becomes
// the marker record that dialogs and renumbering reach.
FrmOpt::FrmOpt(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent)
    : QWidget(parent), m_ws(ws), m_frame(frame), m_app(app) {
    setObjectName(QLatin1String(Name));
    setWindowTitle(QStringLiteral("Optimization  (Damped Least Square method)"));
    resize(platform::twipsToPixels(13700), platform::twipsToPixels(8400));
    buildControls();
    CaricaFormOPT();
    edit::setOptimizerMarkerRecords(this);
}

// The record is cleared only if it is still this window, so a newer window's registration stays in
// place.
FrmOpt::~FrmOpt() {
    if (edit::optimizerMarkerRecords() == this)
        edit::setOptimizerMarkerRecords(nullptr);
}

void FrmOpt::buildControls() {
    MenuBar = new QMenuBar(this);
    QAction* exitAction = MenuBar->addAction(QStringLiteral("&Exit"));
    exitAction->setObjectName(QStringLiteral("Exit"));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    QAction* helpAction = MenuBar->addAction(QStringLiteral("&Help"));
    helpAction->setObjectName(QStringLiteral("Help"));
    connect(helpAction, &QAction::triggered, this,
            [this] { help::FrmGuida::showHelp(m_app, "Optimization", this); });
    QMenu* windowsMenu = MenuBar->addMenu(QStringLiteral("&Windows"));
    windowsMenu->setObjectName(QStringLiteral("MnuWindows"));
    platform::keepWindowsMenu(windowsMenu);
    // The body starts below the menu bar, so the twip placements of the controls are measured from
    // there.
    const int top = MenuBar->sizeHint().height();

    auto* body = new QWidget(this);
    body->setGeometry(0, top, width(), height());

    MSFlexGrid1 = new platform::FlexGrid(body);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setModel(&m_variables);
    txtDataEntry = new platform::CellEditor(body);
    txtDataEntry->setObjectName(QStringLiteral("txtDataEntry"));
    txtDataEntry->setKeyFilter(&platform::CellEditor::numericKey);
    txtDataEntry->hide();
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &FrmOpt::MSFlexGrid1_Click);
    // Leaving a cell or the grid regaining focus writes the open cell editor back into the
    // variable grid.
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &FrmOpt::CommitVariableCellEdit);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &FrmOpt::CommitVariableCellEdit);

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    placeTwips(SSTab1, 120, 4400, 9800, 3600);
    auto* conditions = new QWidget;
    auto* fields = new QWidget;
    auto* operands = new QWidget;
    SSTab1->addTab(conditions, QStringLiteral("Optim. Conditions"));
    SSTab1->addTab(fields, QStringLiteral("Fields / WaveL."));
    SSTab1->addTab(operands, QStringLiteral("Operands"));
    buildConditionsTab(conditions);
    buildFieldsTab(fields);
    buildOperandsTab(operands);
    // Leaving the operands tab keeps what was typed.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] {
        CommitOperandCellEdit();
        ComboOperand->hide();
    });

    for (int i = 0; i < 3; ++i) {
        auto* box = new platform::PictureBox(body);
        box->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        // The three pictures are stacked 1550 twips apart, field point 1 at the top.
        placeTwips(box, 10100, 120 + 1550 * i, 3400, 1450);
        box->setBackColor(platform::qbColor(15));
        Picture1[static_cast<std::size_t>(i)] = box;
    }
    // The listing reaches from the grid's column to the window's edge, in a type small enough for an
    // iteration line of 40 characters, "% Change" included.
    Label10 = new QLabel(QStringLiteral(" Iter.       Error      % Change   "), body);
    Label10->setObjectName(QStringLiteral("Label10"));
    placeTwips(Label10, 9800, 4800, 3800, 285);
    Text14 = new QPlainTextEdit(body);
    Text14->setObjectName(QStringLiteral("Text14"));
    Text14->setReadOnly(true);
    Text14->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text14->setFont(QFont(QStringLiteral("Courier New"), 7));
    placeTwips(Text14, 9800, 5100, 3800, 2100);
    Command1 = new QPushButton(QStringLiteral("OPTIMIZE"), body);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 10100, 7300, 1600, 450);
    CmdStop = new QPushButton(QStringLiteral("STOP"), body);
    CmdStop->setObjectName(QStringLiteral("CmdStop"));
    placeTwips(CmdStop, 11900, 7300, 1600, 450);
    LblGlassCandidate = new QLabel(body);
    LblGlassCandidate->setObjectName(QStringLiteral("LblGlassCandidate"));
    placeTwips(LblGlassCandidate, 10100, 7800, 3400, 285);
    connect(Command1, &QPushButton::clicked, this, &FrmOpt::Command1_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmOpt::CmdStop_Click);
}

void FrmOpt::buildConditionsTab(QWidget* tab) {
    auto* frame1 = new QGroupBox(QStringLiteral("Error Function "), tab);
    placeTwips(frame1, 120, 120, 2400, 900);
    Option1 = new QRadioButton(QStringLiteral("RMS Spot Radius"), frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("RMS WaveFront"), frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    placeTwips(Option1, 120, 260, 2200, 285);
    placeTwips(Option2, 120, 560, 2200, 285);
    Option1->setChecked(true);

    auto* frame2 = new QGroupBox(QStringLiteral(" Ray Distribution"), tab);
    placeTwips(frame2, 120, 1100, 2400, 1500);
    const std::pair<QRadioButton**, const char*> distributions[] = {{&OptionSquare, "SQUARE"},
                                                                    {&OptionGaussian, "GAUSSIAN"},
                                                                    {&OptionRadau, "RADAU"},
                                                                    {&OptionLobatto, "LOBATTO"}};
    const char* names[] = {"OptionSquare", "OptionGaussian", "OptionRadau", "OptionLobatto"};
    // `names` runs parallel to `distributions`: entry i names button i.
    for (int i = 0; i < 4; ++i) {
        *distributions[i].first = new QRadioButton(QString::fromLatin1(distributions[i].second), frame2);
        (*distributions[i].first)->setObjectName(QLatin1String(names[i]));
        placeTwips(*distributions[i].first, 120, 260 + 300 * i, 2200, 285);
    }
    OptionRadau->setChecked(true);

    auto* densityLabel = new QLabel(QStringLiteral("Ray Density"), tab);
    placeTwips(densityLabel, 2700, 200, 1300, 285);
    ComboRayDensity = new QComboBox(tab);
    ComboRayDensity->setObjectName(QStringLiteral("ComboRayDensity"));
    placeTwips(ComboRayDensity, 4000, 160, 1500, 315);
    auto* referenceLabel = new QLabel(QStringLiteral("Refer. Ray"), tab);
    placeTwips(referenceLabel, 2700, 600, 1300, 285);
    ComboRayReference = new QComboBox(tab);
    ComboRayReference->setObjectName(QStringLiteral("ComboRayReference"));
    placeTwips(ComboRayReference, 4000, 560, 1500, 315);
    auto* obstructionLabel = new QLabel(QStringLiteral("Obstruction (0-1)"), tab);
    placeTwips(obstructionLabel, 2700, 1000, 1500, 285);
    TxtObstruction = numberBox(tab, "TxtObstruction", "0");
    placeTwips(TxtObstruction, 4250, 980, 800, 285);
    CheckDelVign = new QCheckBox(QStringLiteral("Delete Vignett. Rays"), tab);
    CheckDelVign->setObjectName(QStringLiteral("CheckDelVign"));
    placeTwips(CheckDelVign, 2700, 1400, 2600, 285);

    auto* frame6 = new QGroupBox(QStringLiteral(" Damping Factor"), tab);
    placeTwips(frame6, 5850, 120, 3850, 1200);
    TxtDamping = numberBox(frame6, "TxtDamping", "");
    placeTwips(TxtDamping, 120, 300, 1300, 285);
    Slider1 = new QSlider(Qt::Horizontal, frame6);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // Positions 0..10 stand for damping 10^-position. The value is set before the connection, so
    // TxtDamping gets its first text from CaricaFormOPT, not from Slider1_Change.
    Slider1->setRange(0, 10);
    Slider1->setValue(5);
    placeTwips(Slider1, 1500, 300, 2100, 285);
    connect(Slider1, &QSlider::valueChanged, this, &FrmOpt::Slider1_Change);
    auto* dampingNote = new QLabel(QStringLiteral("Default Starting Value 10e-5"), frame6);
    placeTwips(dampingNote, 120, 750, 3400, 285);

    auto* frame8 = new QGroupBox(QStringLiteral("Iterations"), tab);
    placeTwips(frame8, 5850, 1400, 3850, 1200);
    OptionFixed = new QRadioButton(frame8);
    OptionFixed->setObjectName(QStringLiteral("OptionFixed"));
    placeTwips(OptionFixed, 120, 300, 300, 285);
    // Ten fixed iterations is the default for the FIXED mode; AUTOMATIC, checked below, is the
    // default mode.
    Text1 = numberBox(frame8, "Text1", "10");
    placeTwips(Text1, 450, 300, 800, 285);
    connect(Text1, &QLineEdit::textChanged, this, &FrmOpt::Text1_Change);
    OptionAutomatic = new QRadioButton(QStringLiteral("  AUTOMATIC"), frame8);
    OptionAutomatic->setObjectName(QStringLiteral("OptionAutomatic"));
    placeTwips(OptionAutomatic, 120, 700, 1500, 285);
    OptionAutomatic->setChecked(true);
    Txt_PercIncr = numberBox(frame8, "Txt_PercIncr", "0.01");
    placeTwips(Txt_PercIncr, 1450, 700, 600, 285);
    auto* percentLabel = new QLabel(QStringLiteral("% IMPROV. to Continue"), frame8);
    placeTwips(percentLabel, 2090, 700, 1740, 285);

    CmdAllCurv = new QPushButton(QStringLiteral("Vary  All  Curv."), tab);
    CmdAllCurv->setObjectName(QStringLiteral("CmdAllCurv"));
    placeTwips(CmdAllCurv, 2700, 1900, 1500, 400);
    CmdAllThick = new QPushButton(QStringLiteral("Vary  All  Thickn."), tab);
    CmdAllThick->setObjectName(QStringLiteral("CmdAllThick"));
    placeTwips(CmdAllThick, 4250, 1900, 1500, 400);
    connect(CmdAllCurv, &QPushButton::clicked, this, &FrmOpt::CmdAllCurv_Click);
    connect(CmdAllThick, &QPushButton::clicked, this, &FrmOpt::CmdAllThick_Click);
}

void FrmOpt::buildFieldsTab(QWidget* tab) {
    auto* frame5 = new QGroupBox(QStringLiteral("Field Points Set "), tab);
    placeTwips(frame5, 120, 120, 4600, 1800);
    const char* captions[] = {"Field Point 1  ", "Field Point 2 ", "Field Point 3 "};
    const char* fractionNames[] = {"Text10", "Text11", "Text15"};
    const char* weightNames[] = {"Text12", "Text13", "Text16"};
    // Default field points: on axis with weight 1, then 0.7 and full field with weight 0.7 each.
    const char* fractions[] = {"0.0", "0.7", "1"};
    const char* weights[] = {"1", "0.7", "0.7"};
    auto* note = new QLabel(QStringLiteral("(0=on axis --> 1= full field)"), frame5);
    placeTwips(note, 1500, 240, 2100, 285);
    auto* weightLabel = new QLabel(QStringLiteral("Weight"), frame5);
    placeTwips(weightLabel, 3600, 240, 800, 285);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), frame5);
        placeTwips(label, 120, 600 + 380 * i, 1300, 285);
        FieldFraction[static_cast<std::size_t>(i)] = numberBox(frame5, fractionNames[i], fractions[i]);
        placeTwips(FieldFraction[static_cast<std::size_t>(i)], 1500, 580 + 380 * i, 900, 285);
        FieldWeight[static_cast<std::size_t>(i)] = numberBox(frame5, weightNames[i], weights[i]);
        placeTwips(FieldWeight[static_cast<std::size_t>(i)], 3600, 580 + 380 * i, 800, 285);
    }
    platform::selectAllOnFocus(FieldFraction[0]);
    platform::selectAllOnFocus(FieldFraction[1]);

    auto* frame3 = new QGroupBox(QStringLiteral("WaveLen.    Weight"), tab);
    placeTwips(frame3, 4900, 120, 3000, 2600);
    const char* checkNames[] = {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"};
    for (int k = 0; k < 6; ++k) {
        auto* check = new QCheckBox(frame3);
        check->setObjectName(QLatin1String(checkNames[k]));
        placeTwips(check, 120, 280 + 360 * k, 1600, 285);
        // The weight boxes are named Text3..Text8. Only wavelength 1's box starts visible,
        // matching its check box, which starts ticked.
        auto* weight = numberBox(frame3, ("Text" + std::to_string(k + 3)).c_str(), "1");
        placeTwips(weight, 1900, 280 + 360 * k, 800, 285);
        weight->setVisible(k == 0);
        CheckWL[static_cast<std::size_t>(k)] = check;
        WLWeight[static_cast<std::size_t>(k)] = weight;
        // The lambda captures k, so each box calls CheckWL_Click with its own wavelength index.
        connect(check, &QCheckBox::clicked, this, [this, k] { CheckWL_Click(k); });
    }
    CheckWL[0]->setChecked(true);
    CmdSelectWL = new QPushButton(QStringLiteral("Select All WL"), tab);
    CmdSelectWL->setObjectName(QStringLiteral("CmdSelectWL"));
    placeTwips(CmdSelectWL, 8000, 240, 1500, 400);
    connect(CmdSelectWL, &QPushButton::clicked, this, &FrmOpt::CmdSelectWL_Click);
}

void FrmOpt::buildOperandsTab(QWidget* tab) {
    MSFlexGrid2 = new platform::FlexGrid(tab);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setModel(&m_operands);
    placeTwips(MSFlexGrid2, 120, 120, 7400, 2900);
    TxtDataEntryOperand = new platform::CellEditor(tab);
    TxtDataEntryOperand->setObjectName(QStringLiteral("TxtDataEntryOperand"));
    TxtDataEntryOperand->setKeyFilter(&platform::CellEditor::numericKey);
    TxtDataEntryOperand->hide();
    ComboOperand = new QComboBox(tab);
    ComboOperand->setObjectName(QStringLiteral("ComboOperand"));
    ComboOperand->hide();
    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, &FrmOpt::MSFlexGrid2_Click);
    // The name combo is hidden first, then any open number editor is written back.
    connect(MSFlexGrid2, &platform::FlexGrid::leaveCell, this, [this] {
        ComboOperand->hide();
        CommitOperandCellEdit();
    });
    connect(MSFlexGrid2, &platform::FlexGrid::gotFocus, this, &FrmOpt::CommitOperandCellEdit);
    // Scrolling hides the editors; what was typed is kept.
    connect(MSFlexGrid2, &platform::FlexGrid::scrolled, this, [this] {
        CommitOperandCellEdit();
        ComboOperand->hide();
    });
    connect(ComboOperand, &QComboBox::activated, this, &FrmOpt::ComboOperand_Click);

    CmdUpdateOperands = new QPushButton(QStringLiteral("Update Operands"), tab);
    CmdUpdateOperands->setObjectName(QStringLiteral("CmdUpdateOperands"));
    placeTwips(CmdUpdateOperands, 7700, 120, 1800, 400);
    connect(CmdUpdateOperands, &QPushButton::clicked, this, &FrmOpt::CmdUpdateOperands_Click);
    Check_ObjDist = new QCheckBox(QStringLiteral("Vary Object Distance"), tab);
    Check_ObjDist->setObjectName(QStringLiteral("Check_ObjDist"));
    placeTwips(Check_ObjDist, 7700, 700, 1900, 285);
    LblCurrentObjDist = new QLabel(tab);
    LblCurrentObjDist->setObjectName(QStringLiteral("LblCurrentObjDist"));
    placeTwips(LblCurrentObjDist, 7700, 1050, 1900, 285);
}

// Each call resets the combos to their first entries and the damping to 1e-5, so a grid rebuild
// through rebuildVariableGrid also returns ray density, reference and damping to their defaults.
void FrmOpt::CaricaFormOPT() {
    const int n = m_ws.lens.SurfaceCount;
    LayOutOptimizationGrids(m_variables, m_operands, m_ws.lens, m_ws.paraxial);
    const auto [w, h] = VariableGridSize(n);
    placeTwips(MSFlexGrid1, 120, 120, w, h);
    // Up to 11 surfaces the grid shows every row without scrolling, the image row too: it is as large as
    // its cells and frame need, at least the size above, and a scroll bar left from a larger design would
    // only hide the last row.
    const Qt::ScrollBarPolicy bars = n <= 11 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    MSFlexGrid1->setHorizontalScrollBarPolicy(bars);
    MSFlexGrid1->setVerticalScrollBarPolicy(bars);
    // The natural size sums every column width and row height, converted from twips, plus the
    // frame on both sides. The grid only grows to it, never shrinks below the size from
    // VariableGridSize.
    if (n <= 11) {
        const int frame = 2 * MSFlexGrid1->frameWidth();
        int width = frame, height = frame;
        for (int c = 0; c < m_variables.cols(); ++c)
            width += platform::twipsToPixels(m_variables.colWidth(c));
        for (int r = 0; r < m_variables.rows(); ++r)
            height += platform::twipsToPixels(m_variables.rowHeight(r));
        MSFlexGrid1->resize(std::max(MSFlexGrid1->width(), width), std::max(MSFlexGrid1->height(), height));
    }
    ComboOperand->clear();
    // The list starts with an empty entry, followed by every OperandKinds name in order.
    ComboOperand->addItem(QString());
    for (const OperandKind& kind : OperandKinds())
        ComboOperand->addItem(QString::fromLatin1(kind.name.data(), static_cast<int>(kind.name.size())));
    ComboRayDensity->clear();
    ComboRayDensity->addItems({QStringLiteral("DEFAULT "), QStringLiteral("HIGHER")});
    ComboRayDensity->setCurrentIndex(0);
    ComboRayReference->clear();
    ComboRayReference->addItems({QStringLiteral("CENTROID"), QStringLiteral("CHIEF RAY")});
    ComboRayReference->setCurrentIndex(0);
    TxtDamping->setText(QString::fromStdString(numtext::generalText(0.00001, false)));
}

void FrmOpt::followSurfaceCount() {
    const int n = std::max<int>(0, m_ws.lens.SurfaceCount);
    // The image is the last row; the grids are laid out again only when that row is no longer row
    // n + 1.
    const int oldImage = m_variables.rows() - 1;
    if (oldImage == (n == 0 ? 1 : n + 1))
        return;
    // The old image row's cells (columns 1 on) are saved and emptied before the new layout, then
    // written into the new last row, so the image marks follow the image surface. Example: 5 → 6
    // surfaces moves row 6's cells to row 7.
    std::vector<GridModel::Cell> image;
    for (int c = 1; c < m_variables.cols(); ++c) {
        image.push_back(m_variables.cell(oldImage, c));
        m_variables.setText(oldImage, c, "");
        m_variables.setBackColor(oldImage, c, GridModel::DefaultColor);
    }
    // Only the grids: the settings of the window stay as the user left them.
    LayOutOptimizationGrids(m_variables, m_operands, m_ws.lens, m_ws.paraxial);
    const auto [w, h] = VariableGridSize(n);
    placeTwips(MSFlexGrid1, 120, 120, w, h);
    const int newImage = m_variables.rows() - 1;
    for (int c = 1; c < m_variables.cols(); ++c) {
        const GridModel::Cell& kept = image[static_cast<std::size_t>(c - 1)];
        m_variables.setText(newImage, c, kept.text);
        m_variables.setBackColor(newImage, c, kept.backColor);
    }
}

void FrmOpt::Form_Activate() {
    try {
        followSurfaceCount();
        const LensSystem& lens = m_ws.lens;
        // Each check box shows its wavelength to 4 decimals on its colour. Wavelength 1 always
        // stays enabled; the others are disabled and unticked when their wavelength is 0.
        for (int k = 1; k <= 6; ++k) {
            QCheckBox* box = CheckWL[static_cast<std::size_t>(k - 1)];
            box->setText(QString::fromStdString(numtext::fixedText(lens.WL[k], 4)));
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, platform::colorFromRef(lens.WLColour[k]));
            box->setPalette(palette);
            box->setAutoFillBackground(true);
            if (k == 1)
                continue;
            const bool inUse = lens.WL[k] != 0;
            box->setEnabled(inUse);
            WLWeight[static_cast<std::size_t>(k - 1)]->setEnabled(inUse);
            // setChecked does not emit clicked, so CheckWL_Click does not run here and the weight
            // box keeps its visibility and text.
            if (!inUse)
                box->setChecked(false);
        }
        // The variable grid takes its current values from the lens and the lens grid.
        RefreshVariableGrid(m_variables, lens, m_ws.paraxial, m_ws.frmdati.MSFlexGrid1);
        LblCurrentObjDist->setText(QString::fromStdString(numtext::generalText(lens.ObjectDistance, true)));
    } catch (const std::exception&) {
        // A refresh that fails leaves what it wrote; the next activation tries again.
    }
}

void FrmOpt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The refresh runs when the window is shown and again each time it becomes active, so edits
    // made in other windows reach the grids.
    Form_Activate();
}

void FrmOpt::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FrmOpt::closeEvent(QCloseEvent* event) {
    // While a CommandGuard holds the window (a run pumping events), closing is refused.
    if (platform::CommandGuard::isBusy(this)) {
        event->ignore();
        return;
    }
    platform::restoreMaximizedWindows();
    QWidget::closeEvent(event);
}

void FrmOpt::CmdStop_Click() {
    // m_stop is what the running iteration and the glass search read; StopFlag is the shared
    // record, cleared again when a run ends on STOP.
    optimizerState().StopFlag = -1;
    m_stop = true;
}

void FrmOpt::CmdAllCurv_Click() {
    MarkAllVariable(m_variables, og::Curvature, m_ws.lens.SurfaceCount);
}

void FrmOpt::CmdAllThick_Click() {
    MarkAllVariable(m_variables, og::Thickness, m_ws.lens.SurfaceCount);
}

// Only enabled boxes are ticked. CheckWL_Click is called by hand because setChecked does not emit
// clicked, and that shows their weight boxes.
void FrmOpt::CmdSelectWL_Click() {
    for (int k = 0; k < 6; ++k) {
        if (CheckWL[static_cast<std::size_t>(k)]->isEnabled()) {
            CheckWL[static_cast<std::size_t>(k)]->setChecked(true);
            CheckWL_Click(k);
        }
    }
}

void FrmOpt::CheckWL_Click(int k) {
    QLineEdit* weight = WLWeight[static_cast<std::size_t>(k)];
    if (CheckWL[static_cast<std::size_t>(k)]->isChecked()) {
        weight->setVisible(true);
    } else {
        weight->setVisible(false);
        // An unticked wavelength's weight goes back to 1, so ticking it again starts at 1.
        weight->setText(QStringLiteral("1"));
    }
}

void FrmOpt::Text1_Change() {
    // Values above 100 are set back to 100; that setText fires this check again, which then
    // passes. Unreadable text reads 0 and is left as typed.
    if (num(Text1) > 100) {
        platform::msgBox(QStringLiteral("Invalid Entry: max. 100 iterations "));
        Text1->setText(QStringLiteral("100"));
    }
}

void FrmOpt::Slider1_Change() {
    // Position p gives 10^-p: position 3 gives 0.001.
    TxtDamping->setText(
        QString::fromStdString(numtext::generalText(std::pow(10.0, -Slider1->value()), false)));
}

void FrmOpt::MSFlexGrid1_Click() {
    const int r = m_variables.row();
    const int c = m_variables.col();
    const int n = m_ws.lens.SurfaceCount;
    // The image-radius cell (row n + 1) and the image-distance cell (row n) are edited in place
    // with the cell editor instead of a dialog.
    if ((c == variable_grid::Radius && r == n + 1) || (c == variable_grid::Thickness && r == n)) {
        m_variables.setBackColor(r, c, og::MarkedBack);
        txtDataEntry->setText(QString::fromStdString(m_variables.text(r, c)));
        txtDataEntry->placeOver(*MSFlexGrid1, r, c);
        return;
    }
    // The curvature column takes rows through n + 1, the image surface included; thickness, conic,
    // high order and glass take rows through n. Row 0, the header, is excluded by the r >= 1 test.
    const bool markColumn = c == og::Curvature ? r <= n + 1
                            : c == og::Thickness || c == og::Conic || c == og::HighOrder || c == og::Glass
                                ? r <= n
                                : false;
    if (r >= 1 && markColumn)
        openMarkerDialog(r, c);
}

void FrmOpt::openMarkerDialog(int row, int column) {
    OptimizerState& state = optimizerState();
    m_variables.setBackColor(row, column, og::MarkedBack);
    // Each dialog reads its surface from the state field written here, as the row minus 1.
    const auto dialogRow = static_cast<std::int16_t>(row - 1);
    std::unique_ptr<QDialog> dialog;
    switch (column) {
    case og::Curvature:
        state.CurvDlgRow = dialogRow;
        dialog = std::make_unique<FrmVarOPT>(m_ws, m_frame, *this, row, this);
        break;
    case og::Thickness:
        state.ThickDlgRow = dialogRow;
        dialog = std::make_unique<FrmVarOPTthick>(m_ws, m_frame, *this, row, this);
        break;
    case og::Conic:
        state.ConicDlgRow = dialogRow;
        dialog = std::make_unique<edit::FrmVarConic>(m_ws, m_frame, *this, this);
        break;
    case og::HighOrder:
        state.HighOrderDlgRow = dialogRow;
        dialog = std::make_unique<edit::FrmVarHighOrder>(m_ws, m_frame, *this, this);
        break;
    default:
        // Glass is the only column left that reaches this point.
        state.GlassDlgRow = dialogRow;
        dialog = std::make_unique<edit::FrmVarGlass>(m_ws, m_frame, *this, this);
        break;
    }
    const QRect cell = MSFlexGrid1->cellRect(row, column);
    // The dialog opens at the top-right corner of the clicked cell, in screen coordinates.
    const QPoint corner = MSFlexGrid1->mapToGlobal(QPoint(cell.right(), cell.top()));
    dialog->move(corner);
    dialog->exec();
    // A dialog that left the cell empty also takes away the marked colour set above.
    if (m_variables.text(row, column).empty())
        m_variables.setBackColor(row, column, og::UnmarkedBack);
}

void FrmOpt::MSFlexGrid2_Click() {
    const int r = m_operands.row();
    const int c = m_operands.col();
    // Clicks on the header row or the row-number column do nothing.
    if (r == 0 || c == 0)
        return;
    auto applyHeaders = [this, r] {
        // When the row's operand has argument names, the header row's First and Second columns are
        // relabelled with them.
        if (const auto headers = OperandArgumentHeaders(m_operands.text(r, operand_grid::Name))) {
            m_operands.setText(0, operand_grid::First, headers->first);
            m_operands.setText(0, operand_grid::Second, headers->second);
        }
    };
    if (c == operand_grid::Name) {
        platform::placeOverCell(ComboOperand, *MSFlexGrid2, r, c, true);
        ComboOperand->setCurrentText(QString::fromStdString(m_operands.text(r, c)));
        ComboOperand->show();
        ComboOperand->setFocus();
        applyHeaders();
    } else if (c == operand_grid::First || c == operand_grid::Second || c == operand_grid::Target ||
               c == operand_grid::Weight) {
        TxtDataEntryOperand->setText(QString::fromStdString(m_operands.text(r, c)));
        TxtDataEntryOperand->placeOver(*MSFlexGrid2, r, c);
        applyHeaders();
    }
}

void FrmOpt::ComboOperand_Click() {
    // An activation that arrives while the combo is hidden is ignored, so a closed combo cannot
    // change an operand.
    if (ComboOperand->isHidden())
        return;
    ChooseOperand(m_operands, m_operands.row(), ComboOperand->currentText().toStdString());
    ComboOperand->hide();
}

void FrmOpt::CommitVariableCellEdit() {
    if (txtDataEntry->isHidden())
        return;
    const int c = m_variables.col();
    // Only the radius and thickness columns accept the typed text; in any other column the editor
    // is hidden and its text dropped.
    if (c == variable_grid::Radius || c == variable_grid::Thickness)
        m_variables.setText(m_variables.row(), c, txtDataEntry->text().toStdString());
    txtDataEntry->hide();
}

void FrmOpt::CommitOperandCellEdit() {
    if (TxtDataEntryOperand->isHidden())
        return;
    const int c = m_operands.col();
    if (c == operand_grid::First || c == operand_grid::Second || c == operand_grid::Target ||
        c == operand_grid::Weight)
        m_operands.setText(m_operands.row(), c, TxtDataEntryOperand->text().toStdString());
    TxtDataEntryOperand->hide();
}

RunSetup FrmOpt::runSetup() const {
    RunSetup setup;
    OptimizerSettings& s = setup.settings;
    s.errorFunction = Option2->isChecked() ? ErrorFunction::RmsWaveFront : ErrorFunction::RmsSpotRadius;
    // With none of Gaussian, Radau or Lobatto checked, the distribution is Square.
    s.distribution = OptionGaussian->isChecked()  ? RayDistribution::Gaussian
                     : OptionRadau->isChecked()   ? RayDistribution::Radau
                     : OptionLobatto->isChecked() ? RayDistribution::Lobatto
                                                  : RayDistribution::Square;
    s.density = ComboRayDensity->currentIndex();
    s.obstruction = num(TxtObstruction);
    // Combo index 1 is CHIEF RAY; any other index, 0 included, gives Centroid.
    s.reference = ComboRayReference->currentIndex() == 1 ? RayReference::ChiefRay : RayReference::Centroid;
    s.deleteVignetted = CheckDelVign->isChecked();
    for (std::size_t i = 0; i < 3; ++i)
        s.fields[i] = {num(FieldFraction[i]), num(FieldWeight[i])};
    for (std::size_t k = 0; k < 6; ++k) {
        s.wavelengths[k] = CheckWL[k]->isChecked();
        s.wavelengthWeights[k] = num(WLWeight[k]);
    }
    s.varyObjectDistance = Check_ObjDist->isChecked();
    setup.mode = OptionFixed->isChecked() ? IterationMode::Fixed : IterationMode::Automatic;
    setup.iterationLimit = IterationLimitOf(num(Text1));
    setup.improvementPercent = num(Txt_PercIncr);
    setup.damping = num(TxtDamping);
    const int n = m_ws.lens.SurfaceCount;
    // Grid cells that cannot be read count as 0, like the text boxes read by num.
    auto cell = [this](int r, int c) {
        try {
            return numtext::readNumber(m_variables.text(r, c));
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    // The image distance sits in the variable grid's thickness cell of surface n, and the image
    // radius in the radius cell of row n + 1.
    setup.imageDistance = n > 0 ? cell(n, variable_grid::Thickness) : 0;
    setup.imageRadius = cell(n + 1, variable_grid::Radius);
    return setup;
}

void FrmOpt::appendLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        Text14->appendPlainText(QString::fromStdString(line));
    // After appending, the listing scrolls to its last line so the latest iteration stays visible.
    Text14->verticalScrollBar()->setValue(Text14->verticalScrollBar()->maximum());
}

void FrmOpt::frameSpotPictures() {
    for (int i = 0; i < 3; ++i) {
        platform::PictureBox* box = Picture1[static_cast<std::size_t>(i)];
        // Clearing each picture before an iteration leaves only the spots of the latest
        // evaluation.
        box->cls();
        // Picture coordinates run from -190 at the left to 190 at the right, and from 144 at the
        // top to -124 at the bottom.
        box->scale(-190, 144, 190, -124);
        box->setDrawWidth(1);
        // A red scale bar 190 units long (y from -90 to 100), labelled with the millimetres it
        // spans: 0.0008 × 190 = 0.152.
        box->line(-175, -90, -175, 100, platform::qbColor(12));
        box->setCurrentX(-185);
        box->setCurrentY(-93);
        box->print(QString::fromStdString(numtext::fixedText(SpotPictures::kPlotScale * 190, 3)));
        box->setCurrentX(-190);
        box->setCurrentY(140);
        box->print(QStringLiteral("SpotDiagr.-Field Point: %1").arg(i + 1));
        // The spots that SpotPictures plots during the run are drawn two pixels wide.
        box->setDrawWidth(2);
    }
}

// The window as the glass search's host: the design a candidate changes is the workspace's, kept with
// the lens grid's texts and the object distance box.
class FrmOpt::GlassSearch final : public GlassSearchHost {
  public:
    GlassSearch(FrmOpt& window, KeptDesign& kept) : m_window(window), m_kept(kept) {}

    // The candidate glass goes into the lens and the lens grid, the glass pickups of the surface
    // are applied, and the central update runs. An OrvexError or a failed update reports false.
    bool setCandidate(int surface, const GlassCandidate& candidate) override {
        Workspace& ws = m_window.m_ws;
        GridModel& lensGrid = ws.frmdati.MSFlexGrid1;
        try {
            SetCandidateGlass(ws.lens, lensGrid, surface, candidate);
            ApplyGlassPickups(ws.lens, lensGrid, m_window.m_variables, optimizerState(), surface);
            return orvex::CmdUpdate_Click(ws, m_window.m_frame).succeeded;
        } catch (const OrvexError&) {
            return false;
        }
    }
    // Each trial refreshes the window and clears the listing, then runs as a glass trial, which
    // shows no message box when the run cannot be set up.
    GlassTrialOutcome optimise() override {
        m_window.Form_Activate();
        m_window.Text14->clear();
        return m_window.runOptimization(true);
    }
    void keep(double merit) override { m_window.keepDesign(m_kept, merit); }
    void restore() override { m_window.restoreDesign(m_kept); }
    // A STOP click sets m_stop, so the search sees it between candidates.
    bool stopRequested() override { return m_window.m_stop; }
    void candidate(int k, int count) override {
        m_window.LblGlassCandidate->setText(QStringLiteral("candidate %1 of %2").arg(k).arg(count));
    }
    // Events are pumped between candidates, so the window repaints and STOP can be clicked.
    void pause() override { platform::pumpEvents(); }

  private:
    FrmOpt& m_window;
    KeptDesign& m_kept;
};

void FrmOpt::Command1_Click() {
    // The guard refuses a second OPTIMIZE while a run pumps events; it also makes closeEvent
    // refuse closing.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // A STOP pressed while no run was going does not end this one.
    optimizerState().StopFlag = 0;
    m_stop = false;
    // Typed but uncommitted cells, and a changed surface count, must reach the grids before the
    // setup is read from them.
    CommitVariableCellEdit();
    CommitOperandCellEdit();
    followSurfaceCount();
    // A chief-ray operand without a field would fail at every evaluation of the run: refuse it once.
    for (int r = 1; r < m_operands.rows(); ++r) {
        const std::string& name = m_operands.text(r, operand_grid::Name);
        if ((name == "EXIT PUP.DIST." || name == "CHIEF RAY ANG.") &&
            ExitPupilNeedsField(m_ws.lens, m_ws.lens.ObjectDistance)) {
            platform::msgBox(QString::fromLatin1(kEnterHalfFieldText));
            return;
        }
    }
    const int n = m_ws.lens.SurfaceCount;
    std::vector<int> searched;
    // Surfaces whose glass mark is "V" are searched; these alone count as variables even when no
    // other mark varies anything.
    for (int s = 1; s <= n; ++s)
        if (m_variables.text(s, og::Glass) == "V")
            searched.push_back(s);
    if (searched.empty() &&
        !AnyVariable(MarksOf(m_variables, n), optimizerState(), n, Check_ObjDist->isChecked())) {
        platform::msgBox(QString::fromLatin1(kNoVariableText));
        return;
    }
    // OPTIMIZE and Update Operands (which writes the image distance) wait for the run's end, however
    // it ends.
    const std::array<std::pair<QPointer<QPushButton>, bool>, 2> held = {
        {{Command1, Command1->isEnabled()}, {CmdUpdateOperands, CmdUpdateOperands->isEnabled()}}};
    // The buttons' earlier enabled states are put back by the ScopeExit on every return below. The
    // QPointer skips a button that has been destroyed.
    for (const auto& [button, enabled] : held)
        button->setEnabled(false);
    const ScopeExit enableAgain([&held] {
        for (const auto& [button, enabled] : held)
            if (button)
                button->setEnabled(enabled);
    });
    const GlassTrialOutcome first = runOptimization(false);
    // A first run that failed has reported itself; there is no design to search from.
    if (first.completed && !searched.empty()) {
        auto kept = std::make_unique<KeptDesign>(); // the records are large
        // The design of the first run and its merit are kept as the point each surface's search
        // returns to.
        keepDesign(*kept, first.merit);
        double bestMerit = first.merit;
        // A STOP of the first run stays pending for the first surface searched.
        m_stop = first.stopped;
        GlassSearch search(*this, *kept);
        for (int s : searched) {
            // A search returning true clears both stop markers before the next surface is
            // searched.
            if (SearchGlass(s, GlassCandidates(optimizerState(), s), search, bestMerit)) {
                m_stop = false;
                optimizerState().StopFlag = 0;
            }
        }
        // The candidate label is emptied once every listed surface has been searched.
        LblGlassCandidate->clear();
    }
}

// The lens, every lens-grid cell text row by row and the object distance text are copied, so
// restoreDesign can write them back in the same order.
void FrmOpt::keepDesign(KeptDesign& kept, double merit) {
    const GridModel& lensGrid = m_ws.frmdati.MSFlexGrid1;
    kept.lens = m_ws.lens;
    kept.grid.clear();
    for (int r = 0; r < lensGrid.rows(); ++r)
        for (int c = 0; c < lensGrid.cols(); ++c)
            kept.grid.push_back(lensGrid.text(r, c));
    kept.objectDistance = m_ws.frmdati.Text2.text();
    kept.merit = merit;
}

void FrmOpt::restoreDesign(const KeptDesign& kept) {
    GridModel& lensGrid = m_ws.frmdati.MSFlexGrid1;
    m_ws.lens = kept.lens;
    std::size_t k = 0;
    for (int r = 0; r < lensGrid.rows(); ++r)
        for (int c = 0; c < lensGrid.cols() && k < kept.grid.size(); ++c)
            lensGrid.setText(r, c, kept.grid[k++]);
    m_ws.frmdati.Text2.setText(kept.objectDistance);
    // The central update rebuilds the derived data from the restored texts before the window
    // refreshes.
    orvex::CmdUpdate_Click(m_ws, m_frame);
    Form_Activate();
}

GlassTrialOutcome FrmOpt::runOptimization(bool glassTrial) {
    OptimizerState& state = optimizerState();
    const RunSetup setup = runSetup();
    const OptimizerMarks marks = MarksOf(m_variables, m_ws.lens.SurfaceCount);
    // The pictures and progress object are locals, so they live exactly as long as this run.
    SpotPictures plot(Picture1);
    platform::EventPumpProgress progress;
    OperandGridRows operands(m_operands);
    std::unique_ptr<DampedLeastSquaresRun> run;
    try {
        run = std::make_unique<DampedLeastSquaresRun>(m_ws.lens, state, marks, setup, &operands, &plot,
                                                      &progress);
    } catch (const OrvexError& error) {
        // A setup error is shown only outside a glass trial; the empty outcome tells the caller
        // there is nothing to keep.
        if (!glassTrial)
            platform::msgBox(QString::fromUtf8(error.what()));
        return {};
    }
    Text14->clear();
    for (auto& box : Picture1)
        box->cls();
    IterationReport report;
    while (true) {
        frameSpotPictures();
        // m_stop is passed on each iteration, so a STOP clicked during the pumped events ends the
        // next one.
        report = run->iterate(m_stop);
        // The workspace lens follows the run's records only after an accepted step.
        if (run->madeStep())
            m_ws.lens = run->records();
        appendLines(report.lines);
        if (report.end != RunEnd::Running)
            break;
        // Events are pumped between iterations, so the listing and pictures repaint and STOP can
        // be clicked.
        platform::pumpEvents();
    }
    // A run that ended on STOP clears the shared marker that CmdStop_Click set.
    if (report.end == RunEnd::Stop)
        state.StopFlag = 0;
    // A glass trial that fails is judged by the search, which puts the kept design back.
    if (report.end == RunEnd::Error && glassTrial)
        return {};
    endRun(report, *run, marks);
    // The outcome reports completion (any end but Error), whether STOP ended the run, and the best
    // merit reached.
    return {report.end != RunEnd::Error, report.end == RunEnd::Stop, run->meritBest()};
}

void FrmOpt::endRun(const IterationReport& report, const DampedLeastSquaresRun& run,
                    const OptimizerMarks& marks) {
    // The vary-object-distance setting is read again from its check box when the run ends.
    const bool varyObjectDistance = runSetup().settings.varyObjectDistance;
    GridModel& lensGrid = m_ws.frmdati.MSFlexGrid1;
    if (report.end == RunEnd::Error) {
        // A run that failed before its first step changes nothing: not a digit of the design.
        if (!run.madeStep()) {
            platform::msgBox(QString::fromStdString(report.message));
            return;
        }
        // The records hold the last accepted design: both grids and the update show that one, so that
        // nothing mixes it with the design of before the run.
        const LensSystem& records = run.records();
        // Radii, thicknesses and types of surfaces 1..n are rewritten from the records, and the
        // image distance cell from Thickness[n], so the grids show the accepted design and not the
        // one from before the run.
        m_ws.lens = records;
        const int n = records.SurfaceCount;
        for (int s = 1; s <= n; ++s) {
            lensGrid.setText(s, lens_grid::Radius, numtext::generalText(records.Radius[s], true));
            lensGrid.setText(s, lens_grid::Thickness, numtext::generalText(records.Thickness[s], true));
            // A surface without a type (one added by raising the surface count) keeps its cell.
            if (const char* word = surfaceTypeWord(records.SurfaceType[s]))
                lensGrid.setText(s, lens_grid::Type, word);
        }
        m_variables.setText(n, variable_grid::Thickness, numtext::generalText(records.Thickness[n], true));
        if (varyObjectDistance)
            m_ws.frmdati.Text2.setText(numtext::generalText(records.ObjectDistance, true));
        // The run's own message says what failed; the closing operand update does not say it again.
        finishRunRefresh(varyObjectDistance, false);
        platform::msgBox(QString::fromStdString(report.message));
        return;
    }
    // Without grids to write, only the central update runs and its messages are shown.
    if (!report.writeGrids) {
        showMessages(orvex::CmdUpdate_Click(m_ws, m_frame).messages, this);
        return;
    }
    // After a completed run the grids and the object distance box take the accepted design.
    WriteRunGrids(lensGrid, m_variables, run, marks, optimizerState());
    if (varyObjectDistance)
        m_ws.frmdati.Text2.setText(numtext::generalText(run.accepted().AcceptedObjectDistance, true));
    finishRunRefresh(varyObjectDistance, true);
}

void FrmOpt::finishRunRefresh(bool varyObjectDistance, bool operandMessages) {
    GridModel& lensGrid = m_ws.frmdati.MSFlexGrid1;
    // Readable numbers get six decimals (12.3456789 becomes 12.345679); unreadable text is kept as
    // it is.
    auto sixDecimals = [](const std::string& text) {
        try {
            return numtext::fixedText(numtext::readNumber(text), 6);
        } catch (const std::exception&) {
            return text;
        }
    };
    const int n = m_ws.lens.SurfaceCount;
    // The loop stops at the lens grid's last row even if the lens has more surfaces.
    for (int s = 1; s <= n && s < lensGrid.rows(); ++s) {
        lensGrid.setText(s, lens_grid::Radius, sixDecimals(lensGrid.text(s, lens_grid::Radius)));
        lensGrid.setText(s, lens_grid::Thickness, sixDecimals(lensGrid.text(s, lens_grid::Thickness)));
    }
    if (varyObjectDistance)
        m_ws.frmdati.Text2.setText(sixDecimals(m_ws.frmdati.Text2.text()));
    showMessages(orvex::CmdUpdate_Click(m_ws, m_frame).messages, this);
    Form_Activate();
    // The image radius cell is rounded only when the image curvature is marked as a pickup or a
    // variable, the cases in which a run can have changed it.
    const std::string& imageMark = m_variables.text(n + 1, og::Curvature);
    if (imageMark == "P" || imageMark == "V")
        m_variables.setText(n + 1, variable_grid::Radius,
                            sixDecimals(m_variables.text(n + 1, variable_grid::Radius)));
    updateOperands(operandMessages);
}

void FrmOpt::CmdUpdateOperands_Click() {
    updateOperands(true);
}

void FrmOpt::updateOperands(bool showMessage) {
    // Open edits and the surface count reach the grids first, since the update reads the image
    // distance cell of row n.
    CommitVariableCellEdit();
    CommitOperandCellEdit();
    followSurfaceCount();
    const int n = m_ws.lens.SurfaceCount;
    const OperandUpdateResult result =
        UpdateOperands(m_operands, m_ws.lens, m_ws.paraxial, m_variables.text(n, variable_grid::Thickness),
                       runSetup().settings, optimizerState());
    // A returned image distance becomes the lens's last thickness, provided there is at least one
    // surface.
    if (result.imageDistance && n >= 1)
        m_ws.lens.Thickness[n] = *result.imageDistance;
    if (showMessage && !result.message.empty())
        platform::msgBox(QString::fromStdString(result.message));
}

OptimizerPickup FrmOpt::pickup(int column, std::string_view mark, int row) const {
    const OptimizerState& s = optimizerState();
    switch (column) {
    case og::Curvature:
        // Only curvature and thickness pickups have a scale; only thickness has an offset. The
        // other columns report 0 for both.
        return {s.PickupCurvFrom[row], s.PickupCurvScale[row], 0};
    case og::Thickness:
        return {s.PickupThickFrom[row], s.PickupThickScale[row], s.PickupThickOffset[row]};
    case og::Conic:
        return {s.PickupConicFrom[row], 0, 0};
    case og::HighOrder:
        return {s.PickupHighOrderFrom[row], 0, 0};
    default:
        // A glass marked "P-" reads the minus pickup array; any other glass mark reads the plain
        // one.
        return {mark == "P-" ? s.PickupGlassMinusFrom[row] : s.PickupGlassFrom[row], 0, 0};
    }
}

void FrmOpt::setPickup(int column, std::string_view mark, int row, const OptimizerPickup& p) {
    OptimizerState& s = optimizerState();
    // The source surface is stored as int16 and the scale as single precision, the types of the
    // state arrays.
    const auto from = static_cast<std::int16_t>(p.from);
    switch (column) {
    case og::Curvature:
        s.PickupCurvFrom[row] = from;
        s.PickupCurvScale[row] = static_cast<float>(p.scale);
        break;
    case og::Thickness:
        s.PickupThickFrom[row] = from;
        s.PickupThickScale[row] = static_cast<float>(p.scale);
        s.PickupThickOffset[row] = p.offset;
        break;
    case og::Conic:
        s.PickupConicFrom[row] = from;
        break;
    case og::HighOrder:
        s.PickupHighOrderFrom[row] = from;
        break;
    default:
        (mark == "P-" ? s.PickupGlassMinusFrom : s.PickupGlassFrom)[row] = from;
        break;
    }
}

void FrmOpt::moveSurfaceFlags(const SurfaceInsertion& insertion) {
    OptimizerState& s = optimizerState();
    const auto to = [&insertion](int surface) { return insertion.renumbered(surface); };
    // The three aspheric-term arrays and the seven catalog arrays move with the surfaces over
    // numbers 1..101; freed numbers become 0, meaning no.
    for (OptimizerSurfaceFlags* flags :
         {&s.VarA4, &s.VarA6, &s.VarA8, &s.VarGlassSchott, &s.VarGlassOhara, &s.VarGlassCorning,
          &s.VarGlassHoya, &s.VarGlassLzos, &s.VarGlassChengdu, &s.VarGlassSpecial})
        renumber(*flags, to, 101, std::int16_t{0});
}

void FrmOpt::removeSurfaceFlags(const SurfaceDeletion& deletion) {
    OptimizerState& s = optimizerState();
    const auto to = [&deletion](int surface) { return deletion.renumbered(surface); };
    for (OptimizerSurfaceFlags* flags :
         {&s.VarA4, &s.VarA6, &s.VarA8, &s.VarGlassSchott, &s.VarGlassOhara, &s.VarGlassCorning,
          &s.VarGlassHoya, &s.VarGlassLzos, &s.VarGlassChengdu, &s.VarGlassSpecial})
        renumber(*flags, to, 101, std::int16_t{0});
}

// The argument is ignored: the grids are laid out again from the current lens and refreshed.
void FrmOpt::rebuildVariableGrid(int) {
    CaricaFormOPT();
    Form_Activate();
}

GridModel& FrmOpt::variableGrid() {
    return m_variables;
}

int FrmOpt::dialogRow(MarkerDialog dialog) const {
    const OptimizerState& s = optimizerState();
    switch (dialog) {
    case MarkerDialog::Conic:
        return s.ConicDlgRow;
    case MarkerDialog::HighOrder:
        return s.HighOrderDlgRow;
    case MarkerDialog::Glass:
        break;
    }
    // Glass, and any value not listed in the switch, reads the glass dialog's row.
    return s.GlassDlgRow;
}

bool FrmOpt::termVaries(int surface, int order) const {
    // Only -1 counts as varying; an order other than 4 or 6 reads the 8th-order array.
    return termFlags(optimizerState(), order)[surface] == -1;
}

void FrmOpt::setTermVaries(int surface, int order, bool varies) {
    termFlags(optimizerState(), order)[surface] = varies ? -1 : 0;
}

bool FrmOpt::catalogSearched(int surface, MediumCode catalog) const {
    const OptimizerSurfaceFlags* flags = catalogFlags(optimizerState(), catalog);
    // A catalog without a flag array is never searched, and setCatalogSearched ignores it.
    return flags && (*flags)[surface] == -1;
}

void FrmOpt::setCatalogSearched(int surface, MediumCode catalog, bool searched) {
    if (OptimizerSurfaceFlags* flags = catalogFlags(optimizerState(), catalog))
        (*flags)[surface] = searched ? -1 : 0;
}

void FrmOpt::focusOptimize() {
    Command1->setFocus();
}

void registerOptimizeWindows(AppState& app) {
    // The registry builds the window on demand from the global workspace and frame commands.
    platform::windows().registerWindow(
        QString::fromLatin1(FrmOpt::Name), [&app] { return new FrmOpt(workspace(), frameCommands(), app); },
        platform::WindowKind::Child);
    edit::setInsertionFollower(edit::InsertionFollower::OptimizerMarks,
                               [](const SurfaceInsertion& insertion) {
                                   // Renumbering reaches the marks only through the current marker
                                   // record; with no FrmOpt recorded, an insertion or deletion
                                   // leaves the marks untouched.
                                   if (auto* records = dynamic_cast<FrmOpt*>(edit::optimizerMarkerRecords()))
                                       RenumberOptimizerMarks(records->variableGrid(), *records, insertion);
                               });
    edit::setDeletionFollower(edit::DeletionFollower::OptimizerMarks, [](const SurfaceDeletion& deletion) {
        if (auto* records = dynamic_cast<FrmOpt*>(edit::optimizerMarkerRecords()))
            RenumberOptimizerMarksAfterDeletion(records->variableGrid(), *records, deletion);
    });
}

} // namespace orvex::optimize
