#pragma once
#include "core/FrameDesignCommands.h"
#include "core/LensSystem.h"
#include "core/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

inline constexpr std::string_view kSingleSurfaceSystem = "Single surface system!";
inline constexpr std::string_view kEdgeContactError = "ERROR!";

/// The sag of a spherical surface at its own semi-diameter (lens units), from the radius alone
/// (conic and aspheric terms are not used; a flat surface gives practically 0). Throws
/// DivisionByZeroError for a radius of 0 and OrvexError for a semi-diameter beyond the radius.
double rimSag(double radius, double semiDiameter);

/// The thickness after surface i at which the rims of surfaces i and j touch, as the lens grid shows
/// it: "0" when the rim of j lies further right than that of i, else the sag difference with 4
/// decimals. Throws as rimSag, and IndexOutOfRangeError for a surface outside the records.
std::string edgeContactThickness(const LensSystem& lens, int i, int j);

struct EdgeContactResult {
    /// The thickness cell was written and the update ran: the dialog closes.
    bool solved = false;
    /// Texts to show in this order, each in an OK box.
    std::vector<std::string> messages;
};

/// The edge-contact solve: for consecutive surfaces i and j = i + 1 typed in the two boxes (read as
/// whole numbers, halves to even) writes into the thickness cell of row i the thickness that gives
/// zero edge thickness between them, from the radii and semi-diameters of the last update, then runs
/// the central update. Refuses a design of one surface (kSingleSurfaceSystem) and any other pair, a
/// radius of 0 or a semi-diameter beyond the radius (kEdgeContactError), writing nothing.
/// Never throws an engine error.
EdgeContactResult SolveEdgeContact(Workspace& ws, FrameDesignCommands& frame, std::string_view firstText,
                                   std::string_view secondText);

} // namespace orvex
