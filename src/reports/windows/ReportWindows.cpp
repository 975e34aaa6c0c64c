/*
 * Registers the report windows with the window registry, each with a factory. The design accessor
 * is called only when a window is created, so each window binds to the workspace current at that
 * moment. The text report also copies the tolerance window's state at creation and does not follow
 * it afterwards.
 */
#include "reports/windows/ReportWindows.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/FlexGrid.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmExportAberrator.h"
#include "reports/windows/FrmReport.h"
#include "reports/windows/FrmSagitta.h"
#include "reports/windows/FrmTextReport.h"
#include "tolerance/windows/FrmTolerance1.h"

#include <QCheckBox>

namespace orvex::reports {

namespace {

// The tolerance window's choices and grid as they stand, copied.
ToleranceReportSource toleranceSource() {
    // When the tolerance window is not loaded, the source has no ticks and no cells, so
    // surfaceRows gives 0.
    ToleranceReportSource source;
    auto* window = qobject_cast<tolerance::FrmTolerance1*>(
        platform::windows().loaded(QLatin1String(tolerance::FrmTolerance1::Name)));
    if (!window)
        return source;
    // Bounded by both the report's seven kinds and the number of check boxes the window actually
    // has.
    for (int k = 0; k < kToleranceReportKinds && k < static_cast<int>(window->Check1.size()); ++k)
        source.ticked[static_cast<std::size_t>(k)] = window->Check1[static_cast<std::size_t>(k)]->isChecked();
    const GridModel& grid = window->MSFlexGrid1->model();
    // The grid is copied row by row, keeping the heading row as row 0 and each cell's text in
    // column order.
    source.cells.resize(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            source.cells[static_cast<std::size_t>(r)].push_back(grid.text(r, c));
    return source;
}

} // namespace

void registerReportWindows(std::function<Workspace&()> design) {
    using platform::WindowKind;
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(
        QLatin1String(FrmReport::Name), [design] { return new FrmReport(design()); }, WindowKind::Child);
    registry.registerWindow(
        QLatin1String(FrmSagitta::Name), [design] { return new FrmSagitta(design()); }, WindowKind::Child);
    registry.registerWindow(
        QLatin1String(FrmExportAberrator::Name), [design] { return new FrmExportAberrator(design()); },
        WindowKind::TopLevel);
    registry.registerWindow(
        QLatin1String(FrmTextReport::Name),
        [design] { return new FrmTextReport(design().lens, toleranceSource()); }, WindowKind::TopLevel);
}

void registerReportWindows() {
    // Binds the factories to the program-wide workspace.
    registerReportWindows([]() -> Workspace& { return workspace(); });
}

} // namespace orvex::reports
