#include "coating/CoatingOptimizer.h"
#include "coating/CoatingSave.h"
#include "coating/IncidenceAngle.h"
#include "coating/windows/FrmCoatOptimize.h"
#include "core/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace orvex::coating {

namespace {

constexpr int kGridRows = 30;
const char* const kVar = "  V";

double valueOf(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

double cellValue(const GridModel& grid, int row, int col) {
    return numtext::readNumber(grid.text(row, col));
}

// The surface number as the coating commands round it; a value too large for a surface stays large.
long roundedSurface(double value) {
    return numtext::roundHalfEven(std::clamp(value, -1e6, 1e6));
}

} // namespace

std::optional<int> FrmCoatOptimize::designSurface() {
    const double value = valueOf(Text1);
    const long s = roundedSurface(value);
    if (value > m_ws.lens.SurfaceCount || s < 1 || s > 100) {
        message(QStringLiteral("Invalid Surface Number"));
        return std::nullopt;
    }
    return static_cast<int>(s);
}

std::optional<CoatingRecord> FrmCoatOptimize::gridCoating() {
    const GridModel& grid = MSFlexGrid1->model();
    std::vector<bool> filled;
    CoatingRecord record{ComboCOAT->isVisible() ? ComboCOAT->currentText().toStdString() : std::string(), {}};
    for (int r = 1; r <= kGridRows; ++r) {
        const bool hasMaterial = !grid.text(r, 1).empty();
        if (!hasMaterial && (!grid.text(r, 2).empty() || !grid.text(r, 3).empty())) {
            message(QStringLiteral("Layer %1 has no coating material!").arg(r));
            return std::nullopt;
        }
        filled.push_back(hasMaterial);
        if (hasMaterial)
            record.layers.push_back({grid.text(r, 1), cellValue(grid, r, 2)});
    }
    if (const auto problem = listGapProblem(filled, "layers")) {
        message(QString::fromStdString(*problem));
        return std::nullopt;
    }
    return record;
}

bool FrmCoatOptimize::readWavelengthAngleGrid() {
    const GridModel& grid = MSFlexGrid2->model();
    CoatingSamples samples;
    std::vector<bool> wavelengths, angles;
    for (int r = 1; r <= kGridRows; ++r) {
        wavelengths.push_back(!grid.text(r, 1).empty());
        angles.push_back(!grid.text(r, 3).empty());
        if (wavelengths.back()) {
            samples.wavelengthUm.push_back(cellValue(grid, r, 1));
            samples.wavelengthWeight.push_back(cellValue(grid, r, 2));
        }
        if (angles.back()) {
            samples.angleDeg.push_back(cellValue(grid, r, 3));
            samples.angleWeight.push_back(cellValue(grid, r, 4));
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

void FrmCoatOptimize::loadGridMaterials(int surface, const CoatingRecord& record) {
    CoatingSources sources(m_programFolder);
    if (loadCoatingMaterials(record, surface, sources, m_coatings, *m_tables))
        message(QStringLiteral(" Coating Data Error!"));
}

std::vector<CoatingOpticsAt> FrmCoatOptimize::sampleOptics(int surface) const {
    std::vector<CoatingOpticsAt> optics;
    for (double wavelength : m_samples.wavelengthUm)
        optics.push_back(coatingOpticsAt(m_ws.lens, m_ws.glassRegisters, m_coatings, *m_tables, surface,
                                         static_cast<float>(wavelength)));
    return optics;
}

OperandRows FrmCoatOptimize::readOperandRows() const {
    const GridModel& grid = MSFlexGridOP->model();
    OperandRows rows;
    for (int r = 1; r <= 100; ++r)
        rows[r] = {grid.text(r, 1),       cellValue(grid, r, 2), cellValue(grid, r, 3),
                   cellValue(grid, r, 5), cellValue(grid, r, 6), cellValue(grid, r, 4)};
    return rows;
}

void FrmCoatOptimize::writeCurrents(const OperandRows& rows) {
    GridModel& grid = MSFlexGridOP->model();
    for (int r = 1; r <= 100; ++r)
        if (!rows[r].kind.empty())
            grid.setText(r, 4, numtext::generalText(rows[r].current, true));
}

void FrmCoatOptimize::setRunning(bool running) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             CmdOPT, CmdLOAD, CmdClearAll, CmdSAVE, CmdUpdateOperands, CmdClearOP, CmdPlot, CmdIncidenceAngle,
             MSFlexGrid1, MSFlexGrid2, MSFlexGridOP, Text1, ComboCOAT})
        control->setEnabled(!running);
}

void FrmCoatOptimize::CmdLOAD_Click() {
    const long s = roundedSurface(valueOf(Text1));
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
    for (int k = 1; k <= m_coatings.LayerCount[surface]; ++k)
        m_thick[k] = m_coatings.LayerThickness(surface, k);
}

void FrmCoatOptimize::CmdSAVE_Click() {
    CommitLayerEdit();
    const long s = roundedSurface(valueOf(Text1));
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
    if (!chosen.accepted || chosen.path.isEmpty())
        return;
    if (const auto failure = appendCoatingRecord(chosen.path.toStdString(), *record))
        message(QString::fromStdString(*failure));
}

void FrmCoatOptimize::CmdOPT_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    CommitLayerEdit();
    CommitWavelengthEdit();
    CommitOperandEdit();
    TxtMerit->clear();
    const std::optional<int> surface = designSurface();
    if (!surface)
        return;
    const int s = *surface;
    for (int r = 1; r <= kGridRows; ++r) {
        const double angle = cellValue(MSFlexGrid2->model(), r, 3);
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
    settings.iterationLimit = numtext::roundHalfEven(std::clamp(valueOf(TxtTotIter), -1e9, 1e9));
    settings.improvementPercent = valueOf(TxtPercent);
    std::vector<int> variable;
    for (int r = 1; r <= kGridRows; ++r)
        if (MSFlexGrid1->model().text(r, 3) == kVar)
            variable.push_back(r);
    loadGridMaterials(s, *record);
    const int layerCount = m_coatings.LayerCount[s];
    const CoatingAim aim = OptionMinR->isChecked() ? CoatingAim::MinReflection : CoatingAim::MaxReflection;
    OperandRows rows = readOperandRows();
    BoundedArray<double, 0, 30> stored{};
    for (int k = 1; k <= layerCount; ++k)
        stored[k] = m_coatings.LayerThickness(s, k);

    platform::EventPumpProgress progress;
    m_progress = &progress;
    setRunning(true);
    CoatingOptimizeObserver observer;
    observer.logChanged = [this](const std::string& log) {
        TxtMerit->setPlainText(QString::fromStdString(log));
    };
    observer.stored = [&](const BoundedArray<double, 0, 30>& thick) {
        for (int k : variable) {
            m_coatings.LayerThickness(s, k) = thick[k];
            MSFlexGrid1->model().setText(k, 2, numtext::generalText(thick[k], true));
        }
        TxtMerit->repaint();
    };
    try {
        const std::vector<CoatingOpticsAt> optics = sampleOptics(s);
        optimizeCoating(m_samples, optics, aim, layerCount, variable, settings, stored, rows, progress,
                        observer);
    } catch (const std::exception&) {
        message(QStringLiteral("ERROR!"));
    }
    m_progress = nullptr;
    setRunning(false);

    runCommand([&] {
        for (int k = 1; k <= layerCount; ++k)
            m_thick[k] = m_coatings.LayerThickness(s, k);
        const CoatingEvaluation result = evaluateCoatingMerit(m_samples, sampleOptics(s), aim, m_thick, rows);
        writeCurrents(rows);
        TxtOutput->setPlainText(QString::fromStdString(coatingReport(m_samples, result)));
    });
}

void FrmCoatOptimize::CmdUpdateOperands_Click() {
    CommitLayerEdit();
    CommitOperandEdit();
    const long s = roundedSurface(valueOf(Text1));
    if (s < 0 || s > 100) {
        message(QStringLiteral("Invalid Surface Number"));
        return;
    }
    const int surface = static_cast<int>(s);
    const GridModel& layers = MSFlexGrid1->model();
    int layerCount = 0;
    for (int r = 1; r <= kGridRows; ++r)
        if (!layers.text(r, 1).empty()) {
            ++layerCount;
            m_coatings.LayerThickness(surface, r) = cellValue(layers, r, 2);
        }
    GridModel& grid = MSFlexGridOP->model();
    for (int r = 1; r <= 100; ++r)
        if (grid.text(r, 1).empty())
            for (int c = 2; c <= 6; ++c)
                grid.setText(r, c, "");
    OperandRows rows = readOperandRows();
    if (const auto problem = operandRowsProblem(rows, layerCount)) {
        message(QString::fromStdString(*problem));
        return;
    }
    runCommand([&] {
        for (int k = 1; k <= m_coatings.LayerCount[surface]; ++k)
            m_thick[k] = m_coatings.LayerThickness(surface, k);
        const CoatingAim aim =
            OptionMinR->isChecked() ? CoatingAim::MinReflection : CoatingAim::MaxReflection;
        const CoatingEvaluation result =
            evaluateCoatingMerit(m_samples, sampleOptics(surface), aim, m_thick, rows);
        writeCurrents(rows);
        const auto shares = operandContributions(rows, result);
        for (int r = 1; r <= 100; ++r)
            grid.setText(r, 7, shares[r] ? numtext::fixedText(*shares[r], 6) : std::string());
    });
}

void FrmCoatOptimize::CmdPlot_Click() {
    RTCurveEntries entries;
    entries.minWavelengthUm = static_cast<float>(valueOf(Text2));
    entries.maxWavelengthUm = static_cast<float>(valueOf(Text3));
    entries.minIntensity = static_cast<float>(valueOf(Text4));
    entries.maxIntensity = static_cast<float>(valueOf(Text5));
    entries.angleDeg = static_cast<float>(valueOf(Text6));
    entries.percent = Check1->isChecked();
    if (const auto problem = rtCurveEntriesProblem(entries)) {
        message(QString::fromStdString(*problem));
        return;
    }
    const long s = roundedSurface(valueOf(Text1));
    if (s < 1 || s > 100 || s > m_ws.lens.SurfaceCount) {
        message(QStringLiteral("Invalid Surface Number"));
        return;
    }
    runCommand([&] {
        const std::vector<SurfaceRT> values = coatingRTCurve(
            m_ws.lens, m_ws.glassRegisters, m_coatings, *m_tables, static_cast<int>(s), m_thick, entries);
        drawRTCurve(entries, values);
    });
}

void FrmCoatOptimize::Check1_Click() {
    const bool percent = Check1->isChecked();
    for (QLineEdit* box : {Text4, Text5})
        box->setText(QString::fromStdString(percentSwitchText(valueOf(box), percent)));
}

void FrmCoatOptimize::CmdIncidenceAngle_Click() {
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
