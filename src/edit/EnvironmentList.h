#pragma once
#include "core/FrameDesignCommands.h"
#include "base/GridModel.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// Columns of the Environmental Conditions window's list of air gaps and mirrors.
namespace env_grid {
inline constexpr int Kind = 0;
inline constexpr int Surface = 1;
inline constexpr int Thickness = 2;
inline constexpr int Coefficient = 3;
inline constexpr int ColumnCount = 4;
inline constexpr std::string_view AirGap = "AIRGAP after Surf.";
inline constexpr std::string_view Mirror = "MIRROR";
/// Sizes in twips: the grid's width, the header row, the list rows, the four columns.
inline constexpr int WidthTwips = 370 * 20;
inline constexpr int HeaderHeightTwips = 23 * 20;
inline constexpr int RowHeightTwips = 15 * 20;
inline constexpr int ColumnWidthsTwips[ColumnCount] = {115 * 20, 30 * 20, 95 * 20, 110 * 20};
} // namespace env_grid

/// The message of an environment the Environmental Conditions window refuses.
inline constexpr std::string_view kInvalidEnvironmentEntry = "Invalid Entry!";

/// True when the indices at the first wavelength before and after surface i are exactly +1 and -1, in
/// either order: a mirror in air.
bool isAirMirror(const LensSystem& lens, int i);

/// Lays the list out for the design (2n rows, 2 without surfaces) and lists every air gap after
/// surfaces 1..n-1, then every mirror in air of surfaces 1..n: kind, surface number, thickness (shown
/// only) and the expansion coefficient in micrometres per metre and °C. Returns the number of list rows
/// (ListRowCount).
int buildEnvironmentList(GridModel& grid, const LensSystem& lens);

/// The four boxes of the window: the design's environment (CURRENT) and the one to carry it to
/// (ACTUAL), temperatures in °C, pressures as multiples of normal air pressure.
struct EnvironmentEntry {
    std::string currentTemperature;
    std::string currentPressure;
    std::string actualTemperature;
    std::string actualPressure;
};

struct EnvironmentStoreResult {
    /// The coefficients and environments were stored and the correction applied.
    bool applied = false;
    /// Texts to show in this order, each in an OK box.
    std::vector<std::string> messages;
};

/// Store/Update: stores the design's environment from the CURRENT boxes, the registers' from the ACTUAL
/// ones and the coefficient of every list row 1..listRowCount (micrometres per metre and °C, stored per
/// °C) into SpacerExpansion or MirrorExpansion of its surface, then runs the environmental correction
/// as the user's. All or nothing: an ACTUAL box that is empty or holds no number ("abc", "20abc"), a value a
/// single-precision number cannot hold or a failing correction leaves the design, its coefficients and the
/// registers as they were and says why. Never throws an engine error.
EnvironmentStoreResult storeEnvironment(Workspace& ws, FrameDesignCommands& frame,
                                        const EnvironmentEntry& entry, const GridModel& list,
                                        int listRowCount);

} // namespace orvex
