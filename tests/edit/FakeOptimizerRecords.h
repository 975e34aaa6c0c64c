/*
 * Implements OptimizerMarkerRecords over maps and sets, so tests can set and read pickups, varying
 * high-order terms and searched catalogs directly. Each pickup is keyed by column, mark text and
 * row. The variable grid has n + 2 rows and rebuildVariableGrid resizes it the same way.
 * removeSurfaceFlags only stores the deletion it is given, moveSurfaceFlags does nothing, and
 * Form_Activate and focusOptimize just count their calls.
 */
#pragma once
#include "edit/OptimizerMarkerRecords.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace orvex::test {

/// The optimiser's records as the editing tools see them, kept in maps, over a variable grid of 12
/// columns laid out for `n` surfaces.
struct FakeOptimizerRecords final : OptimizerMarkerRecords {
    // The rows are row 0, the n surfaces and one image row after them, so 8 surfaces give rows 0
    // to 9.
    explicit FakeOptimizerRecords(int n) : grid(n + 2, 12) {}

    OptimizerPickup pickup(int column, std::string_view mark, int row) const override {
        const auto found = pickups.find({column, std::string(mark), row});
        // A pickup never set reads as a default OptimizerPickup.
        return found == pickups.end() ? OptimizerPickup{} : found->second;
    }
    void setPickup(int column, std::string_view mark, int row, const OptimizerPickup& p) override {
        pickups[{column, std::string(mark), row}] = p;
    }
    void moveSurfaceFlags(const SurfaceInsertion&) override {}
    void rebuildVariableGrid(int surfaceCount) override { grid.setRows(surfaceCount + 2); }
    GridModel& variableGrid() override { return grid; }
    // Every dialog gets the same row, one less than dialogSurface.
    int dialogRow(MarkerDialog) const override { return dialogSurface - 1; }
    bool termVaries(int surface, int order) const override { return terms.count({surface, order}) > 0; }
    void setTermVaries(int surface, int order, bool varies) override {
        if (varies)
            terms.insert({surface, order});
        else
            terms.erase({surface, order});
    }
    bool catalogSearched(int surface, MediumCode catalog) const override {
        return catalogs.count({surface, catalog}) > 0;
    }
    void setCatalogSearched(int surface, MediumCode catalog, bool searched) override {
        if (searched)
            catalogs.insert({surface, catalog});
        else
            catalogs.erase({surface, catalog});
    }
    void removeSurfaceFlags(const SurfaceDeletion& deletion) override { removed = deletion; }
    void Form_Activate() override { ++activations; }
    void focusOptimize() override { ++focused; }

    GridModel grid;
    std::map<std::tuple<int, std::string, int>, OptimizerPickup> pickups;
    std::set<std::pair<int, int>> terms;
    std::set<std::pair<int, MediumCode>> catalogs;
    // Stays -1 in each field until a deletion is reported.
    SurfaceDeletion removed{-1, -1, -1};
    int dialogSurface = 1;
    int activations = 0;
    int focused = 0;
};

} // namespace orvex::test
