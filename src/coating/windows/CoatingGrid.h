#pragma once
#include "core/LensSystem.h"

#include <string>
#include <vector>

class QComboBox;

namespace orvex::platform {
class FlexGrid;
}

namespace orvex::coating {

/// The coating grid every coating window shows beside its results, with the chooser list floating
/// over it: "Srf" and "COATING" columns, a row per surface of the design, refracting surfaces
/// highlighted, mirrors (other than obscuration screens) on "ALUMINUM", every other surface "NONE".
/// Surfaces 1..kept.size() keep the coatings given in `kept` instead. Returns the rows' surface count.
int buildCoatingGrid(platform::FlexGrid& grid, const LensSystem& lens,
                     const std::vector<std::string>& kept = {});

/// The COATING texts of surfaces 1..surfaces (element s - 1 for surface s).
std::vector<std::string> coatingEntries(const platform::FlexGrid& grid, int surfaces);

/// Fills the chooser with "NONE" and the coating names of the catalog in `programFolder`. An unreadable
/// catalog leaves only "NONE"; the coating loads name the fault when a coating is chosen. Returns why the
/// catalog could not be read, empty when it was.
std::string fillCoatingChooser(QComboBox& chooser, const std::string& programFolder);

/// Shows the chooser over the clicked COATING cell, on the cell's present coating; a click on the
/// headings or the surface numbers does nothing.
void showCoatingChooser(platform::FlexGrid& grid, QComboBox& chooser);

/// Writes the picked coating into the current row while the chooser shows, and hides it.
void takeCoatingChoice(platform::FlexGrid& grid, QComboBox& chooser);

} // namespace orvex::coating
