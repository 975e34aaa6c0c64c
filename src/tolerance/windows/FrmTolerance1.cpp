/*
 * Builds the tolerance sensitivity window: a grid of nominal values, tolerances and results, with
 * boxes that choose the kinds, the criterion, the compensator, the field point and the
 * wavelengths. The constructor lays out the controls, connects their signals and fills the grid
 * with LoadToleranceGrid, then Form_Activate matches it to the design. All grid editing goes
 * through one floating cell editor, and CommitCellEntry writes its text back before any step that
 * reads or reshapes the grid. UPDATE reads settingsFromControls and runs RunToleranceAnalysis on
 * copies of the lens and paraxial data while only STOP stays enabled, then writes the results into
 * the grid.
 */
#include "tolerance/windows/FrmTolerance1.h"

#include "analysis/geometric/windows/AberrationWidgets.h"
#include "base/NumberText.h"
#include "base/ScopeExit.h"
#include "optimize/windows/FrmOpt.h"
#include "platform/CellEditor.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/WindowRegistry.h"
#include "tolerance/ToleranceGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::tolerance {

using analysis::placeTwips;

namespace {

// Indexed by tolerance kind: Check1_Click casts a box index straight to ToleranceKind, so this
// order must match that enum.
constexpr const char* kKindCaptions[kToleranceKindCount] = {
    "Curv. Radius", "Ax. Thickness", "Conic", "Decenter X", "Decenter Y", "Tilt  A", "Tilt  B"};
// Indexed as ToleranceCriterion: criterion() and Option_Click cast the radio-button index straight
// to that enum.
constexpr const char* kOptionCaptions[5] = {"GEOM. SPOT SIZE", "RMS SPOT SIZE", "RMS OPD", "STREHL RATIO",
                                            "PEAK TO VALLEY"};
// Object names of the six wavelength boxes, in the order of lens wavelengths 1 to 6.
constexpr const char* kWavelengthBoxNames[6] = {"Check_e", "Check_r", "Check_c",
                                                "Check_f", "Check_g", "Check_h"};

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                 int height) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

// Every button gets the same 1400 by 420 size; only its position differs.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    placeTwips(b, left, top, 1400, 420);
    return b;
}

// Red sits in the lowest byte, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80, blue
// 0xFF.
QColor colourOf(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

// Members are initialised in declaration order, so ProgressBar1 already exists when m_progress is
// made around it.
FrmTolerance1::FrmTolerance1(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(analysis::AberrationWindow::FrmTolerance1, app, parent),
      MSFlexGrid1(new platform::FlexGrid(client())), txtDataEntry(new platform::CellEditor(client())),
      Frame2(frame(client(), "Frame2", "Select Surface Tolerances", 120, 4440, 2500, 2700)),
      Frame1(frame(client(), "Frame1", " Eval. Criteria", 2740, 4440, 2400, 2100)),
      CheckCompensator(new QCheckBox(QStringLiteral("Best Focus compensator"), client())),
      Text1(new QLineEdit(QStringLiteral("0"), client())),
      Frame3(frame(client(), "Frame3", "WaveLengths", 8700, 4440, 1900, 2700)),
      CmdEseguiTolerance(button(client(), "CmdEseguiTolerance", "UPDATE", 10900, 4560)),
      CmdReport(button(client(), "CmdReport", "Show Report", 10900, 5100)),
      CmdStop(button(client(), "CmdStop", "STOP", 10900, 5640)), ProgressBar1(new QProgressBar(client())),
      m_ws(ws), m_progress(std::make_unique<platform::EventPumpProgress>(ProgressBar1)) {
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    placeTwips(MSFlexGrid1, 120, 120, 12300, 4200);
    txtDataEntry->setObjectName(QStringLiteral("txtDataEntry"));
    // Key presses reach the editor only as CellEditor::numericKey lets them through.
    txtDataEntry->setKeyFilter(&platform::CellEditor::numericKey);
    QPalette editorPalette = txtDataEntry->palette();
    editorPalette.setColor(QPalette::Base, QColor(192, 255, 255));
    txtDataEntry->setPalette(editorPalette);
    // The editor stays hidden until MSFlexGrid1_Click places it over an editable cell.
    txtDataEntry->hide();

    for (int k = 0; k < kToleranceKindCount; ++k) {
        Check1[k] = new QCheckBox(QString::fromLatin1(kKindCaptions[k]), Frame2);
        Check1[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        placeTwips(Check1[k], 150, 300 + 330 * k, 2200, 300);
        // Only the first two kinds start ticked.
        Check1[k]->setChecked(k <= 1);
        // Each lambda captures its own index, so one handler serves every box.
        connect(Check1[k], &QCheckBox::clicked, this, [this, k] { Check1_Click(k); });
    }
    for (int i = 0; i < 5; ++i) {
        Option[i] = new QRadioButton(QString::fromLatin1(kOptionCaptions[i]), Frame1);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        placeTwips(Option[i], 150, 300 + 330 * i, 2150, 300);
        connect(Option[i], &QRadioButton::clicked, this, [this, i] { Option_Click(i); });
    }
    // The second option, RMS SPOT SIZE, starts chosen; criterion() also falls back to RmsSpot when
    // none is checked.
    Option[1]->setChecked(true);
    CheckCompensator->setObjectName(QStringLiteral("CheckCompensator"));
    placeTwips(CheckCompensator, 2740, 6660, 2800, 300);
    CheckCompensator->setChecked(true);

    auto* label8 = analysis::makeLabel(client(), "Label8",
                                       QStringLiteral("Field Point    (0=on axis --> 1= full field)"), 5300,
                                       4440, 3300, 480);
    label8->setWordWrap(true);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 5300, 4980, 900, 315);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    placeTwips(ProgressBar1, 5300, 5700, 3200, 300);
    // The bar shows only while a run is going; enableInputs toggles it.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    // STOP is enabled only while a run has the other inputs disabled.
    CmdStop->setEnabled(false);

    for (int k = 0; k < 6; ++k) {
        auto* label = new QLabel(QStringLiteral(" %1").arg(k + 1), Frame3);
        // Labels are named Label17 to Label22.
        label->setObjectName(QStringLiteral("Label%1").arg(17 + k));
        placeTwips(label, 120, 300 + 360 * k, 300, 300);
        CheckWL[k] = new QCheckBox(Frame3);
        CheckWL[k]->setObjectName(QLatin1String(kWavelengthBoxNames[k]));
        placeTwips(CheckWL[k], 450, 300 + 360 * k, 1300, 300);
        CheckWL[k]->setAutoFillBackground(true);
    }
    // Only the first wavelength starts ticked; Form_Activate never disables or unticks that box.
    CheckWL[0]->setChecked(true);

    // Leaving a cell, focusing the grid or scrolling writes any open edit into the grid's current
    // cell and hides the editor.
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &FrmTolerance1::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &FrmTolerance1::CommitCellEntry);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &FrmTolerance1::CommitCellEntry);
    // Scrolling moves the cell away from the editor: keep what was typed, then hide it.
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, &FrmTolerance1::CommitCellEntry);
    connect(CmdEseguiTolerance, &QPushButton::clicked, this, &FrmTolerance1::CmdEseguiTolerance_Click);
    connect(CmdReport, &QPushButton::clicked, this, &FrmTolerance1::CmdReport_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmTolerance1::CmdStop_Click);

    // The grid is built from the kind boxes and criterion as just set above, so those must be set
    // first.
    LoadToleranceGrid(MSFlexGrid1->model(), m_ws.lens, tickedKinds(), criterion());
    // The headers and labels are ordinary cells and scroll with the rest: start with them in view.
    MSFlexGrid1->setTopRow(0);
    MSFlexGrid1->setLeftCol(0);
    // Form_Activate then fills the nominal values and the wavelength boxes from the design.
    Form_Activate();
}

FrmTolerance1::~FrmTolerance1() = default;

// Returns the index of the first checked option as a criterion.
ToleranceCriterion FrmTolerance1::criterion() const {
    for (int i = 0; i < 5; ++i)
        if (Option[i]->isChecked())
            return static_cast<ToleranceCriterion>(i);
    return ToleranceCriterion::RmsSpot;
}

std::array<bool, kToleranceKindCount> FrmTolerance1::tickedKinds() const {
    std::array<bool, kToleranceKindCount> kinds{};
    for (int k = 0; k < kToleranceKindCount; ++k)
        kinds[k] = Check1[k]->isChecked();
    return kinds;
}

// When RefreshToleranceGrid reports true, the editor is hidden so it does not stay over a cell of
// a grid that was rebuilt.
void FrmTolerance1::Form_Activate() {
    const LensSystem& lens = m_ws.lens;
    try {
        if (RefreshToleranceGrid(MSFlexGrid1->model(), lens, m_ws.paraxial, tickedKinds(), criterion()))
            txtDataEntry->hide();
    } catch (const std::exception&) {
        // A design beyond the grid's bounds shows what could be built; the run checks it again.
    }
    // Boxes run 0 to 5 while lens wavelengths run 1 to 6, hence k - 1.
    for (int k = 1; k <= 6; ++k) {
        QCheckBox* box = CheckWL[k - 1];
        box->setText(QString::fromStdString(numtext::fixedText(lens.WL[k], 5)));
        analysis::setBackColour(box, colourOf(lens.WLColour[k]));
        // Wavelength 1 stays enabled with its tick; from 2 on, a zero wavelength disables and
        // unticks its box, so settingsFromControls cannot ask for it.
        if (k == 1)
            continue;
        const bool inUse = lens.WL[k] != 0;
        box->setEnabled(inUse);
        if (!inUse)
            box->setChecked(false);
    }
}

void FrmTolerance1::Check1_Click(int kind) {
    // Pending text is committed and the editor hidden before ApplyKindBox resets that kind's
    // tolerances, so a later commit cannot write the old text over the reset cell.
    CommitCellEntry();
    ApplyKindBox(MSFlexGrid1->model(), m_ws.lens, static_cast<ToleranceKind>(kind),
                 Check1[kind]->isChecked());
}

void FrmTolerance1::Option_Click(int option) {
    SetCriterionHeaders(MSFlexGrid1->model(), static_cast<ToleranceCriterion>(option));
}

void FrmTolerance1::MSFlexGrid1_Click() {
    GridModel& grid = MSFlexGrid1->model();
    const int row = grid.row();
    const int col = grid.col();
    // An editable cell gets the editor over it, preloaded with its text. A click in the header row
    // goes to NegateToleranceColumn instead, and a surface number it returns is reported as too
    // large a tolerance.
    if (IsEditableToleranceCell(grid, row, col)) {
        txtDataEntry->setText(QString::fromStdString(grid.text(row, col)));
        txtDataEntry->placeOver(*MSFlexGrid1, row, col);
    } else if (row == 0) {
        if (const std::optional<int> tooLarge = NegateToleranceColumn(grid, col))
            platform::msgBox(QStringLiteral("Surface %1: the tolerance is too large!").arg(*tooLarge));
    }
}

// Returns at once while the editor is hidden, so the grid signals connected here change nothing
// when no edit is open.
void FrmTolerance1::CommitCellEntry() {
    if (!txtDataEntry->isVisible())
        return;
    GridModel& grid = MSFlexGrid1->model();
    // The text goes into the grid's current cell, which must still be the one the editor was
    // placed over.
    grid.setText(grid.row(), grid.col(), txtDataEntry->text().toStdString());
    txtDataEntry->hide();
}

ToleranceSettings FrmTolerance1::settingsFromControls() const {
    ToleranceSettings settings;
    settings.kinds = tickedKinds();
    settings.criterion = criterion();
    settings.compensator = CheckCompensator->isChecked();
    settings.fieldFraction = numtext::readNumber(Text1->text().toStdString());
    for (int k = 0; k < 6; ++k)
        settings.wavelengths[k] = CheckWL[k]->isChecked();
    // The refocus weighs the field points typed in the optimisation window; referring to that window
    // loads it, hidden with its defaults, when it is not open.
    settings.focusFields = OptimizerSettings{}.fields;
    if (auto* optimisation =
            platform::windows().window<optimize::FrmOpt>(QString::fromLatin1(optimize::FrmOpt::Name)))
        settings.focusFields = optimisation->runSetup().settings.fields;
    // The tolerances come from the grid last, after the control values are filled in.
    ReadToleranceGrid(MSFlexGrid1->model(), settings);
    return settings;
}

void FrmTolerance1::CmdEseguiTolerance_Click() {
    // When the guard tests false, the click is ignored.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Committed first so the run reads the value just typed.
    CommitCellEntry();
    ToleranceSettings settings;
    try {
        // The grid holds two rows beyond one per surface: a three-surface design needs 5. A
        // mismatch means the design changed, so Form_Activate rebuilds the grid before the
        // settings are read. An exception from either step shows ERROR! and nothing runs.
        if (MSFlexGrid1->model().rows() - 2 != m_ws.lens.SurfaceCount)
            Form_Activate();
        settings = settingsFromControls();
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("ERROR!"));
        return;
    }
    // A zero case count returns without a run or a message.
    if (ToleranceCaseCount(settings, m_ws.lens.SurfaceCount) == 0)
        return;
    // The run works on its own copy: events let through while it runs may change the design.
    const LensSystem nominal = m_ws.lens;
    const ParaxialData paraxial = m_ws.paraxial;
    // What the run has read stays as it was until it ends: only STOP takes clicks.
    // The inputs come back however the run ends, an error that escapes it included.
    const QPointer<FrmTolerance1> self(this);
    const auto enableInputs = [self](bool on) {
        if (!self)
            return;
        for (QWidget* control :
             std::initializer_list<QWidget*>{self->MSFlexGrid1, self->Frame1, self->Frame2, self->Frame3,
                                             self->CheckCompensator, self->Text1, self->CmdEseguiTolerance})
            control->setEnabled(on);
        self->CmdStop->setEnabled(!on);
        self->ProgressBar1->setVisible(!on);
    };
    enableInputs(false);
    // ScopeExit re-enables the inputs even when an exception leaves the run. The explicit call
    // below does it before the error message, and the second call only sets the same states again.
    const ScopeExit enableAgain([&enableInputs] { enableInputs(true); });
    ProgressBar1->setValue(0);
    // A STOP requested during an earlier run is cleared so it does not carry into this one.
    m_progress->clearStop();
    const ToleranceRunResult result = RunToleranceAnalysis(nominal, paraxial, settings, *m_progress);
    // Results are written even when the run failed or was stopped; result.failed then adds the
    // message.
    WriteToleranceResults(MSFlexGrid1->model(), result);
    enableInputs(true);
    if (result.failed)
        platform::msgBox(QStringLiteral("ERROR!"));
}

void FrmTolerance1::CmdReport_Click() {
    platform::WindowRegistry& registry = platform::windows();
    // While no report window is registered, a message says so instead.
    if (!registry.isAvailable(QLatin1String(kToleranceReportWindow))) {
        platform::msgBox(QString::fromLatin1(kToleranceReportMissing));
        return;
    }
    // Pending events are handled before the modal report opens.
    QCoreApplication::processEvents();
    registry.unloadAndShow(QLatin1String(kToleranceReportWindow), platform::Modality::Modal);
}

void FrmTolerance1::CmdStop_Click() {
    // Only sets a request on m_progress, which the running analysis checks.
    m_progress->requestStop();
}

} // namespace orvex::tolerance
