/*
 * Runs the commands of the coating optimization window: each button slot wraps its work in
 * refusingBadEntries, so a number too large to read ends the command with a message naming the
 * entry. The commands read the surface box Text1, the layer grid MSFlexGrid1, the wavelength and
 * angle grid MSFlexGrid2 and the operand grid MSFlexGridOP, and report a bad or missing entry with
 * a message before going on. They then load the coating materials, compute the optics at each
 * wavelength and evaluate or optimize. LOAD and OPTIMIZE load materials into the window's
 * m_coatings and *m_tables, while UPDATE OPERANDS and PLOT load them into a separate GridLoad
 * built from the layer grid. An edit still open in a grid is committed before that grid's cells
 * are read.
 */
#include "base/Errors.h"
#include "base/NumberText.h"
#include "base/ScopeExit.h"
#include "coating/CoatingOptimizer.h"
#include "coating/CoatingSave.h"
#include "coating/IncidenceAngle.h"
#include "coating/windows/FrmCoatOptimize.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orvex::coating {

namespace {

// Rows 1 through kGridRows of the layer grid and of the wavelength and angle grid are read and
// cleared; row 0 is never read.
constexpr int kGridRows = 30;
// A layer is varied by OPTIMIZE exactly when its third layer-grid column equals this text, with
// its two leading spaces; any other text in that column leaves the thickness fixed.
const char* const kVar = "  V";

// A number the program cannot hold (a 400-digit value or "1E400", typed, or pasted past a cell's key
// filter) ends the command with a message that names the entry, before anything has changed.
class EntryRefused : public OrvexError {
  public:
    using OrvexError::OrvexError;
};

// For the entry "Iterations" the message reads "Iterations: the number is too large!".
EntryRefused tooLarge(const QString& entry) {
    return EntryRefused((entry + QStringLiteral(": the number is too large!")).toStdString());
}

// Only an OverflowError from readNumber becomes a refusal; any other error it throws passes on
// unchanged.
double entryValue(const std::string& text, const QString& entry) {
    try {
        return numtext::readNumber(text);
    } catch (const OverflowError&) {
        throw tooLarge(entry);
    }
}

double valueOf(const QLineEdit* box, const QString& entry) {
    return entryValue(box->text().toStdString(), entry);
}

// The plot's entries are held in single precision.
float singleOf(const QLineEdit* box, const QString& entry) {
    // The negated comparison also refuses NaN, which compares false with everything. A value such
    // as 1e39 fits a double but not a float, so it is refused here instead of being cast to
    // infinity.
    const double value = valueOf(box, entry);
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw tooLarge(entry);
    return static_cast<float>(value);
}

// The entry is a pattern whose %1 takes the row, so kWavelengthCell at row 4 names "Row 4,
// WAVEL.".
double cellValue(const GridModel& grid, int row, int col, const QString& entry) {
    return entryValue(grid.text(row, col), entry.arg(row));
}

const QString kSurfaceEntry = QStringLiteral("COAT. on SRF.");
const QString kThicknessCell = QStringLiteral("Layer %1, LAYER THICK.");
const QString kWavelengthCell = QStringLiteral("Row %1, WAVEL.");
const QString kWavelengthWeightCell = QStringLiteral("Row %1, Weight of the wavelength");
const QString kAngleCell = QStringLiteral("Row %1, ANGLES");
const QString kAngleWeightCell = QStringLiteral("Row %1, Weight of the angle");

// Runs a command of the window; an entry it refuses ends it with its message.
template <typename Command> void refusingBadEntries(QWidget* window, Command command) {
    // Only EntryRefused is caught here; any other exception leaves the command and reaches the
    // caller.
    try {
        command();
    } catch (const EntryRefused& refused) {
        platform::msgBox(QString::fromStdString(refused.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), window);
    }
}

// The surface number as the coating commands round it; a value too large for a surface stays large.
long roundedSurface(double value) {
    // Clamping before rounding keeps huge entries within the range of long. ±1e6 is still outside
    // every surface check the commands make, so 1e300 becomes 1000000 and is rejected as an
    // invalid surface.
    return numtext::roundHalfEven(std::clamp(value, -1e6, 1e6));
}

} // namespace

// Accepts the rounded surface only within 1..100 and only when the unrounded entry is not above
// the lens's SurfaceCount. With SurfaceCount 3, an entry of 2.6 passes as surface 3, but 3.2 fails
// even though it also rounds to 3.
std::optional<int> FrmCoatOptimize::designSurface() {
    const double value = valueOf(Text1, kSurfaceEntry);
    const long s = roundedSurface(value);
    if (value > m_ws.lens.SurfaceCount || s < 1 || s > 100) {
        message(QStringLiteral("Invalid Surface Number"));
        return std::nullopt;
    }
    return static_cast<int>(s);
}

// Builds the coating from the layer grid. Each row with a material in column 1 becomes the next
// layer, taking its thickness from column 2. A thickness or variable mark with no material ends
// the read, and so does any report listGapProblem makes about the pattern of filled rows. A
// thickness too large to read throws before any of these messages.
std::optional<CoatingRecord> FrmCoatOptimize::gridCoating() {
    const GridModel& grid = MSFlexGrid1->model();
    std::vector<bool> filled;
    // The coating name comes from ComboCOAT only while the combo is visible; otherwise it is
    // empty.
    CoatingRecord record{ComboCOAT->isVisible() ? ComboCOAT->currentText().toStdString() : std::string(), {}};
    for (int r = 1; r <= kGridRows; ++r) {
        const bool hasMaterial = !grid.text(r, 1).empty();
        if (!hasMaterial && (!grid.text(r, 2).empty() || !grid.text(r, 3).empty())) {
            message(QStringLiteral("Layer %1 has no coating material!").arg(r));
            return std::nullopt;
        }
        filled.push_back(hasMaterial);
        if (hasMaterial)
            record.layers.push_back({grid.text(r, 1), cellValue(grid, r, 2, kThicknessCell)});
    }
    if (const auto problem = listGapProblem(filled, "layers")) {
        message(QString::fromStdString(*problem));
        return std::nullopt;
    }
    return record;
}

// The wavelength list (columns 1 and 2) and the angle list (columns 3 and 4) are filled
// independently, so a row may hold one without the other. m_samples is replaced only when neither
// list has a gap problem. An empty list only raises a message and the function still returns true,
// so the caller goes on with that empty list.
bool FrmCoatOptimize::readWavelengthAngleGrid() {
    const GridModel& grid = MSFlexGrid2->model();
    CoatingSamples samples;
    std::vector<bool> wavelengths, angles;
    for (int r = 1; r <= kGridRows; ++r) {
        wavelengths.push_back(!grid.text(r, 1).empty());
        angles.push_back(!grid.text(r, 3).empty());
        if (wavelengths.back()) {
            samples.wavelengthUm.push_back(cellValue(grid, r, 1, kWavelengthCell));
            samples.wavelengthWeight.push_back(cellValue(grid, r, 2, kWavelengthWeightCell));
        }
        if (angles.back()) {
            samples.angleDeg.push_back(cellValue(grid, r, 3, kAngleCell));
            samples.angleWeight.push_back(cellValue(grid, r, 4, kAngleWeightCell));
        }
    }
    for (const auto& problem : {listGapProblem(wavelengths, "wavelengths"), listGapProblem(angles, "angles")})
        if (problem) {
            message(QString::fromStdString(*problem));
            return false;
        }
    m_samples = std::move(samples);
    if (m_samples.wavelengthUm.empty())
        message(QStringLiteral(" Error!  There are No wavelengths in the grid!"));
    else if (m_samples.angleDeg.empty())
        message(QStringLiteral(" Error!  There are No Angles in the grid !"));
    return true;
}

// A load failure only raises a message; the caller goes on with whatever loadCoatingMaterials left
// in m_coatings.
void FrmCoatOptimize::loadGridMaterials(int surface, const CoatingRecord& record) {
    CoatingSources sources(m_programFolder);
    if (loadCoatingMaterials(record, surface, sources, m_coatings, *m_tables))
        message(QStringLiteral(" Coating Data Error!"));
}

// Loads the materials into a copy of m_coatings and a fresh MaterialTables, so the window's own
// coating data is not touched. thick[1..layerCount] takes the layer thicknesses in grid order. A
// data error only raises a message and the load is still returned.
std::optional<FrmCoatOptimize::GridLoad> FrmCoatOptimize::loadGridCoating(int surface) {
    const std::optional<CoatingRecord> record = gridCoating();
    if (!record)
        return std::nullopt;
    GridLoad load;
    load.data = std::make_unique<CoatingData>(m_coatings);
    load.tables = std::make_unique<MaterialTables>();
    load.layerCount = static_cast<int>(record->layers.size());
    CoatingSources sources(m_programFolder);
    if (loadCoatingMaterials(*record, surface, sources, *load.data, *load.tables))
        message(QStringLiteral(" Coating Data Error!"));
    for (int k = 1; k <= load.layerCount; ++k)
        load.thick[k] = record->layers[static_cast<std::size_t>(k - 1)].thicknessUm;
    return load;
}

// Builds one CoatingOpticsAt for each wavelength, in the order of m_samples. The first wavelength
// that is out of range or fails ends the whole sampling with a message. CoatingFileError is caught
// first so that its own text is shown; any other OrvexError is reported as a missing refractive
// index at that row's wavelength.
std::optional<std::vector<CoatingOpticsAt>>
FrmCoatOptimize::sampleOptics(int surface, const CoatingData& data, const MaterialTables& tables) {
    std::vector<CoatingOpticsAt> optics;
    for (std::size_t w = 0; w < m_samples.wavelengthUm.size(); ++w) {
        const double wavelength = m_samples.wavelengthUm[w];
        const QString row = QStringLiteral("Row %1, WAVEL. %2").arg(w + 1).arg(wavelength);
        // The thin-film computation holds a wavelength in single precision and divides by it.
        if (!(wavelength > 0 && wavelength <= std::numeric_limits<float>::max())) {
            message(row + QStringLiteral(": a wavelength must be above 0!"));
            return std::nullopt;
        }
        try {
            optics.push_back(coatingOpticsAt(m_ws.lens, m_ws.glassRegisters, data, tables, surface,
                                             static_cast<float>(wavelength)));
        } catch (const CoatingFileError& error) {
            message(QString::fromStdString(error.what()));
            return std::nullopt;
        } catch (const OrvexError&) {
            message(row + QStringLiteral(": the media of surface %1 have no index there. Change the "
                                         "wavelength!")
                              .arg(surface));
            return std::nullopt;
        }
    }
    return optics;
}

// Reads all 100 operand rows, including empty ones, so a number too large in any row refuses the
// command. The fields are listed as kind, the two references, target, weight and current, which
// take grid columns 1, 2, 3, 5, 6 and 4 in that order.
OperandRows FrmCoatOptimize::readOperandRows() const {
    const GridModel& grid = MSFlexGridOP->model();
    OperandRows rows;
    const QString cell = QStringLiteral("Operand %1, ");
    for (int r = 1; r <= 100; ++r)
        rows[r] = {grid.text(r, 1),
                   cellValue(grid, r, 2, cell + QStringLiteral("first reference")),
                   cellValue(grid, r, 3, cell + QStringLiteral("second reference")),
                   cellValue(grid, r, 5, cell + QStringLiteral("Target")),
                   cellValue(grid, r, 6, cell + QStringLiteral("Weight")),
                   cellValue(grid, r, 4, cell + QStringLiteral("Current"))};
    return rows;
}

// Only rows with a kind get their column 4 rewritten; the current text of the other rows stays as
// it is.
void FrmCoatOptimize::writeCurrents(const OperandRows& rows) {
    GridModel& grid = MSFlexGridOP->model();
    for (int r = 1; r <= 100; ++r)
        if (!rows[r].kind.empty())
            grid.setText(r, 4, numtext::generalText(rows[r].current, true));
}

// Disables or enables all the command buttons, the three grids, the surface box and the coating
// combo together, CmdOPT included.
void FrmCoatOptimize::setRunning(bool running) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             CmdOPT, CmdLOAD, CmdClearAll, CmdSAVE, CmdUpdateOperands, CmdClearOP, CmdPlot, CmdIncidenceAngle,
             MSFlexGrid1, MSFlexGrid2, MSFlexGridOP, Text1, ComboCOAT})
        control->setEnabled(!running);
}

void FrmCoatOptimize::CmdLOAD_Click() {
    refusingBadEntries(this, [&] { loadCoating(); });
}

// Reads the catalog from the program folder and finds the coating named in ComboCOAT. The layer
// grid is cleared and rewritten only after the catalog, the surface and the name have all passed.
// Unlike designSurface, surface 0 is accepted here, and the surface is checked only after the
// catalog read, so a catalog error is reported first.
void FrmCoatOptimize::loadCoating() {
    const long s = roundedSurface(valueOf(Text1, kSurfaceEntry));
    const std::string name = ComboCOAT->currentText().toStdString();
    const CoatingRecord* record = nullptr;
    CoatingCatalog catalog;
    try {
        catalog = readCoatingCatalog(m_programFolder);
        record = catalog.find(name);
    } catch (const CoatingFileError&) {
        message(QStringLiteral("Coating Load Error!"));
        return;
    }
    if (s < 0 || s > 100) {
        message(QStringLiteral("Coating Load Error!"));
        return;
    }
    if (!record) {
        message(QStringLiteral("Coating \"%1\" not found!").arg(QString::fromStdString(name)));
        return;
    }
    CommitLayerEdit();
    GridModel& grid = MSFlexGrid1->model();
    // Columns 1 to 3 of every row are cleared, so the variable marks of the previous coating go
    // too.
    for (int r = 1; r <= kGridRows; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.setText(r, c, "");
    for (std::size_t k = 0; k < record->layers.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        grid.setText(row, 1, record->layers[k].material);
        grid.setText(row, 2, numtext::generalText(record->layers[k].thicknessUm, true));
    }
    const int surface = static_cast<int>(s);
    loadGridMaterials(surface, *record);
    // m_thick takes the thicknesses as loadGridMaterials left them in m_coatings, for
    // LayerCount[surface] layers.
    for (int k = 1; k <= m_coatings.LayerCount[surface]; ++k)
        m_thick[k] = m_coatings.LayerThickness(surface, k);
}

void FrmCoatOptimize::CmdSAVE_Click() {
    refusingBadEntries(this, [&] { saveCoating(); });
}

// Saves the layer grid's coating under a name the user types. A cancelled input box gives an empty
// name, which coatingNameProblem then judges. The record is appended to the .ctg file chosen in
// the save dialog.
void FrmCoatOptimize::saveCoating() {
    CommitLayerEdit();
    const long s = roundedSurface(valueOf(Text1, kSurfaceEntry));
    if (s < 0 || s > 100) {
        message(QStringLiteral("Invalid Surface Number"));
        return;
    }
    std::optional<CoatingRecord> record = gridCoating();
    if (!record)
        return;
    const std::optional<QString> name = platform::inputBox(QStringLiteral("Enter Coating Name"),
                                                           QStringLiteral("SAVE Coating"), QString(), this);
    record->name = name ? name->toStdString() : std::string();
    if (const auto problem = coatingNameProblem(record->name)) {
        message(QString::fromStdString(*problem));
        return;
    }
    platform::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Coating in ...");
    request.filter = QStringLiteral("file (*.ctg)|*.ctg");
    request.defaultExt = QStringLiteral("ctg");
    request.initialDir = QString::fromStdString(m_programFolder);
    request.overwritePrompt = true;
    const platform::FileDialogResult chosen = platform::dialogs().file(this, request);
    // A cancelled dialog or an empty path ends the command without a message.
    if (!chosen.accepted || chosen.path.isEmpty())
        return;
    if (const auto failure = appendCoatingRecord(chosen.path.toStdString(), *record))
        message(QString::fromStdString(*failure));
}

void FrmCoatOptimize::CmdOPT_Click() {
    platform::CommandGuard guard(this);
    // When the guard does not grant the command, the click does nothing.
    if (!guard)
        return;
    refusingBadEntries(this, [&] { optimize(); });
}

// The order of steps is: commit the edits, check the surface and the angles, read the layer grid
// and the wavelength and angle grid, read the settings, the variable layers and the operands, load
// the materials and the optics, run the optimizer, then evaluate the result. Each check that fails
// ends the command before the run.
void FrmCoatOptimize::optimize() {
    CommitLayerEdit();
    CommitWavelengthEdit();
    CommitOperandEdit();
    TxtMerit->clear();
    const std::optional<int> surface = designSurface();
    if (!surface)
        return;
    const int s = *surface;
    // The angle cell of every row is read, even when empty; an angle outside 0..90 inclusive stops
    // the command.
    for (int r = 1; r <= kGridRows; ++r) {
        const double angle = cellValue(MSFlexGrid2->model(), r, 3, kAngleCell);
        if (angle > 90 || angle < 0) {
            message(QStringLiteral("Invalid Angle Entry"));
            return;
        }
    }
    const std::optional<CoatingRecord> record = gridCoating();
    if (!record || !readWavelengthAngleGrid())
        return;

    CoatingOptimizeSettings settings;
    settings.fixedIterations = OptionFixed->isChecked();
    // Clamping to ±1e9 keeps the rounded iteration count within the range of long.
    settings.iterationLimit =
        numtext::roundHalfEven(std::clamp(valueOf(TxtTotIter, QStringLiteral("Iterations")), -1e9, 1e9));
    settings.improvementPercent = valueOf(TxtPercent, QStringLiteral("% Impovr. to Continue"));
    std::vector<int> variable;
    for (int r = 1; r <= kGridRows; ++r)
        if (MSFlexGrid1->model().text(r, 3) == kVar)
            variable.push_back(r);
    OperandRows rows = readOperandRows();
    if (const auto problem = operandReferenceProblem(rows)) {
        message(QString::fromStdString(*problem));
        return;
    }
    loadGridMaterials(s, *record);
    const int layerCount = m_coatings.LayerCount[s];
    const CoatingAim aim = OptionMinR->isChecked() ? CoatingAim::MinReflection : CoatingAim::MaxReflection;
    const std::optional<std::vector<CoatingOpticsAt>> optics = sampleOptics(s, m_coatings, *m_tables);
    if (!optics)
        return;
    // stored holds the loaded thicknesses at 1..layerCount; index 0 and the slots above layerCount
    // stay zero.
    BoundedArray<double, 0, 30> stored{};
    for (int k = 1; k <= layerCount; ++k)
        stored[k] = m_coatings.LayerThickness(s, k);

    // progress lives on this stack frame, and m_progress points to it only while the inner block
    // runs.
    platform::EventPumpProgress progress;
    {
        // The controls come back, and STOP forgets the progress, however the run ends.
        m_progress = &progress;
        setRunning(true);
        const QPointer<FrmCoatOptimize> self(this);
        // endRun runs whether optimizeCoating returns or throws. The QPointer lets it skip the
        // reset when the window has been destroyed meanwhile.
        const ScopeExit endRun([self] {
            if (!self)
                return;
            self->m_progress = nullptr;
            self->setRunning(false);
        });
        CoatingOptimizeObserver observer;
        // Each log update replaces the whole merit text.
        observer.logChanged = [this](const std::string& log) {
            TxtMerit->setPlainText(QString::fromStdString(log));
        };
        // Writes only the variable layers back, both into m_coatings and into column 2 of the
        // layer grid, so fixed layers keep their values.
        observer.stored = [&](const BoundedArray<double, 0, 30>& thick) {
            for (int k : variable) {
                m_coatings.LayerThickness(s, k) = thick[k];
                MSFlexGrid1->model().setText(k, 2, numtext::generalText(thick[k], true));
            }
            TxtMerit->repaint();
        };
        try {
            optimizeCoating(m_samples, *optics, aim, layerCount, variable, settings, stored, rows, progress,
                            observer);
        } catch (const std::exception&) {
            // Any std::exception from the run is reported only as "ERROR!", and the final
            // evaluation below still follows.
            message(QStringLiteral("ERROR!"));
        }
    }

    runCommand([&] {
        // m_thick takes every layer's thickness from m_coatings, as the run left it, before the
        // final merit is evaluated.
        for (int k = 1; k <= layerCount; ++k)
            m_thick[k] = m_coatings.LayerThickness(s, k);
        const CoatingEvaluation result = evaluateCoatingMerit(m_samples, *optics, aim, m_thick, rows);
        writeCurrents(rows);
        TxtOutput->setPlainText(QString::fromStdString(coatingReport(m_samples, result)));
    });
}

void FrmCoatOptimize::CmdUpdateOperands_Click() {
    refusingBadEntries(this, [&] { updateOperands(); });
}

// Evaluates the operands against the layer grid's coating without optimizing. Operand rows with no
// kind have columns 2–6 emptied before they are read. The thicknesses are written into m_coatings
// before the operand checks, so that write stays even when a check then stops the command. Column
// 7 gets each row's share to 6 decimals, or is emptied when the row has none.
void FrmCoatOptimize::updateOperands() {
    CommitLayerEdit();
    CommitOperandEdit();
    const long s = roundedSurface(valueOf(Text1, kSurfaceEntry));
    if (s < 0 || s > 100) {
        message(QStringLiteral("Invalid Surface Number"));
        return;
    }
    const int surface = static_cast<int>(s);
    // The coating is the one the layer grid shows, as SAVE and OPTIMIZE take it, not the last loaded.
    const std::optional<GridLoad> coating = loadGridCoating(surface);
    if (!coating)
        return;
    GridModel& grid = MSFlexGridOP->model();
    for (int r = 1; r <= 100; ++r)
        if (grid.text(r, 1).empty())
            for (int c = 2; c <= 6; ++c)
                grid.setText(r, c, "");
    OperandRows rows = readOperandRows();
    for (int k = 1; k <= coating->layerCount; ++k)
        m_coatings.LayerThickness(surface, k) = coating->thick[k];
    for (const auto& problem : {operandRowsProblem(rows, coating->layerCount), operandReferenceProblem(rows)})
        if (problem) {
            message(QString::fromStdString(*problem));
            return;
        }
    const std::optional<std::vector<CoatingOpticsAt>> optics =
        sampleOptics(surface, *coating->data, *coating->tables);
    if (!optics)
        return;
    runCommand([&] {
        // m_thick takes the grid's thicknesses only inside runCommand, after every check has
        // passed.
        m_thick = coating->thick;
        const CoatingAim aim =
            OptionMinR->isChecked() ? CoatingAim::MinReflection : CoatingAim::MaxReflection;
        const CoatingEvaluation result = evaluateCoatingMerit(m_samples, *optics, aim, m_thick, rows);
        writeCurrents(rows);
        const auto shares = operandContributions(rows, result);
        for (int r = 1; r <= 100; ++r)
            grid.setText(r, 7, shares[r] ? numtext::fixedText(*shares[r], 6) : std::string());
    });
}

void FrmCoatOptimize::CmdPlot_Click() {
    refusingBadEntries(this, [&] { plot(); });
}

// Reads the five plot entries in single precision and checks them with rtCurveEntriesProblem
// before the surface. The curve uses the coating the layer grid shows, loaded into a separate
// GridLoad.
void FrmCoatOptimize::plot() {
    RTCurveEntries entries;
    entries.minWavelengthUm = singleOf(Text2, QStringLiteral("Min.WaveL"));
    entries.maxWavelengthUm = singleOf(Text3, QStringLiteral("Max. WaveL."));
    entries.minIntensity = singleOf(Text4, QStringLiteral("Lower intensity"));
    entries.maxIntensity = singleOf(Text5, QStringLiteral("Upper intensity"));
    entries.angleDeg = singleOf(Text6, QStringLiteral("Enter Angle"));
    entries.percent = Check1->isChecked();
    if (const auto problem = rtCurveEntriesProblem(entries)) {
        message(QString::fromStdString(*problem));
        return;
    }
    const long s = roundedSurface(valueOf(Text1, kSurfaceEntry));
    // The rounded value is compared with SurfaceCount here, so with SurfaceCount 3 an entry of 3.4
    // plots surface 3, while designSurface refuses the same entry.
    if (s < 1 || s > 100 || s > m_ws.lens.SurfaceCount) {
        message(QStringLiteral("Invalid Surface Number"));
        return;
    }
    // The coating is the one the layer grid shows (none after CLEAR ALL), not the last loaded.
    const std::optional<GridLoad> coating = loadGridCoating(static_cast<int>(s));
    if (!coating)
        return;
    runCommand([&] {
        const std::vector<SurfaceRT> values =
            coatingRTCurve(m_ws.lens, m_ws.glassRegisters, *coating->data, *coating->tables,
                           static_cast<int>(s), coating->thick, entries);
        drawRTCurve(entries, values);
    });
}

void FrmCoatOptimize::Check1_Click() {
    // percent is the check box's new state: turning it on multiplies both intensities by 100,
    // turning it off divides them by 100.
    const bool percent = Check1->isChecked();
    refusingBadEntries(this, [&] {
        const QString lowerEntry = QStringLiteral("Lower intensity");
        const QString upperEntry = QStringLiteral("Upper intensity");
        const double lower = valueOf(Text4, lowerEntry);
        const double upper = valueOf(Text5, upperEntry);
        // Both are checked before either box changes, so a refusal leaves the pair as it was.
        for (const auto& [value, entry] : {std::pair{lower, lowerEntry}, std::pair{upper, upperEntry}})
            if (!std::isfinite(percent ? value * 100 : value / 100))
                throw tooLarge(entry);
        Text4->setText(QString::fromStdString(percentSwitchText(lower, percent)));
        Text5->setText(QString::fromStdString(percentSwitchText(upper, percent)));
    });
}

void FrmCoatOptimize::CmdIncidenceAngle_Click() {
    refusingBadEntries(this, [&] { incidenceAngle(); });
}

void FrmCoatOptimize::incidenceAngle() {
    const std::optional<int> surface = designSurface();
    if (!surface)
        return;
    TxtMaxIncidence->clear();
    runCommand([&] {
        const std::optional<float> angle = maxIncidenceAngle(m_ws.lens, m_ws.paraxial, *surface);
        if (!angle) {
            message(QStringLiteral("No ray reaches surface %1 unvignetted").arg(*surface));
            return;
        }
        TxtMaxIncidence->setText(QString::fromStdString(numtext::fixedText(*angle, 2)));
    });
}

} // namespace orvex::coating
