/*
 * Builds and edits the coating column of a surface grid. buildCoatingGrid lays out one row per
 * surface holding a kept or default coating name. showCoatingChooser places a combo box over the
 * clicked coating cell, and takeCoatingChoice writes its selection into the grid's current row and
 * hides it. The current cell is what links those two steps. coatingEntries reads the column back,
 * and fillCoatingChooser loads the combo box with the no-coating entry and the catalog names.
 */
#include "coating/windows/CoatingGrid.h"

#include "coating/CoatingLoad.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace orvex::coating {

namespace {

constexpr GridModel::Color kRefractingBack = GridModel::rgb(190, 250, 246);

} // namespace

int buildCoatingGrid(platform::FlexGrid& flex, const LensSystem& lens, const std::vector<std::string>& kept) {
    GridModel& grid = flex.model();
    // The surface count is clamped to 0..100, giving one row per surface after the header.
    const int n = std::clamp<int>(lens.SurfaceCount, 0, 100);
    grid.setRows(1);
    grid.setCols(2);
    grid.setRows(n + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRowHeight(0, 450);
    grid.setColWidth(0, 360);
    grid.setColWidth(1, 1800);
    grid.setColAlignment(0, GridAlignment::LeftCenter);
    grid.setColAlignment(1, GridAlignment::LeftCenter);
    grid.setText(0, 0, "Srf");
    grid.setText(0, 1, "COATING");
    const SurfaceIndices& index = lens.IndexWL1;
    for (int i = 1; i <= n; ++i) {
        grid.setRowHeight(i, 320);
        grid.setText(i, 0, std::to_string(i));
        // Surface 1 is preceded by index 1.
        const double before = i == 1 ? 1.0 : index[i - 1];
        std::string coating(kNoCoating);
        // A change of index magnitude marks a refracting surface: it is tinted and defaults to no
        // coating. Same magnitude with a different signed index, as 1 to −1, is a reflection and
        // defaults to ALUMINUM unless it is an obscuration screen.
        if (std::abs(before) != std::abs(index[i]))
            grid.setBackColor(i, 1, kRefractingBack);
        else if (index[i] != before && lens.SurfaceType[i] != surface_type::ObsScreen)
            coating = "ALUMINUM";
        // Kept names fill the first kept.size() rows; later rows get the defaults.
        grid.setText(i, 1,
                     i <= static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i - 1)] : coating);
    }
    if (n > 0)
        grid.setCurrent(1, 1);
    return n;
}

std::vector<std::string> coatingEntries(const platform::FlexGrid& flex, int surfaces) {
    const GridModel& grid = flex.model();
    std::vector<std::string> entries;
    // Stops at the grid's last row, so asking for more surfaces than rows returns fewer entries.
    for (int s = 1; s <= surfaces && s < grid.rows(); ++s)
        entries.push_back(grid.text(s, 1));
    return entries;
}

std::string fillCoatingChooser(QComboBox& chooser, const std::string& programFolder) {
    chooser.clear();
    chooser.addItem(QString::fromLatin1(kNoCoating.data(), qsizetype(kNoCoating.size())));
    // On a catalog error the chooser keeps only the no-coating item and the message is returned;
    // an empty string means the catalog loaded.
    try {
        for (const std::string& name : readCoatingCatalog(programFolder).names())
            chooser.addItem(QString::fromStdString(name));
    } catch (const CoatingFileError& error) {
        return error.what();
    }
    return {};
}

void showCoatingChooser(platform::FlexGrid& flex, QComboBox& chooser) {
    // Clicks on the header row or the number column open nothing.
    if (flex.mouseRow() == 0 || flex.mouseCol() == 0)
        return;
    const GridModel& grid = flex.model();
    if (grid.row() <= 0 || grid.col() != 1)
        return;
    platform::placeOverCell(&chooser, flex, grid.row(), 1, true);
    // A name missing from the list gives index −1, leaving the combo box with no selection.
    chooser.setCurrentIndex(chooser.findText(QString::fromStdString(grid.text(grid.row(), 1))));
    chooser.show();
    chooser.raise();
    chooser.setFocus(Qt::MouseFocusReason);
}

void takeCoatingChoice(platform::FlexGrid& flex, QComboBox& chooser) {
    // A hidden chooser means no choice is pending, so the grid is left as it is.
    if (!chooser.isVisible())
        return;
    GridModel& grid = flex.model();
    if (grid.row() > 0 && grid.row() < grid.rows())
        grid.setText(grid.row(), 1, chooser.currentText().toStdString());
    chooser.hide();
}

} // namespace orvex::coating
