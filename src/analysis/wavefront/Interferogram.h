#pragma once
#include "analysis/wavefront/PupilLattice.h"
#include "analysis/wavefront/WavefrontMapColours.h"

#include <string>
#include <vector>

namespace orvex::wavefront {

/// The test plate: the OPD step from one fringe to the next (waves) and its tilt, in fringes across
/// the lattice along Y and along X.
struct FringeSettings {
    double opdPerFringe = 0.5;
    double tiltYFringes = 0;
    double tiltXFringes = 0;
};

/// Most fringe levels a picture may hold; more would take the level count past a 16-bit integer.
inline constexpr int kMaxFringeLevels = 32766;

/// The fringe picture: an intensity 0..255 per cell, rows and columns 0..2N-1 row by row, or -1 for a
/// cell without data; and the OPD range after the tilt.
struct FringeImage {
    int rows = 0;
    std::vector<int> intensity;
    double highest = 0;
    double lowest = 0;

    int at(int row, int column) const {
        return intensity[static_cast<std::size_t>(row) * static_cast<std::size_t>(rows) +
                         static_cast<std::size_t>(column)];
    }
};

/// Adds the test plate's tilt into the lattice's OPD (cells with data only; Y tilt falling from the top
/// row to 0 at row 2N, X tilt from the left column to 0 at column 2N) and paints the fringes: a triangle
/// wave of the OPD, bright (255) at the highest OPD and every opdPerFringe below it, dark halfway. Throws
/// DivisionByZeroError for an OPD per fringe of 0 and OverflowError when the range needs more than
/// kMaxFringeLevels levels.
FringeImage computeFringes(OpdGrid& grid, const FringeSettings& settings);

/// The colour of a fringe intensity by the display colour (0 "Grey", 1 "Red", 2 "Green"); white for a
/// cell without data (intensity -1).
Rgb fringeColour(int intensity, int displayColour);

/// The help text of the interferogram window, its lines joined by line feeds.
std::string interferogramHelpText();

} // namespace orvex::wavefront
