#pragma once
#include "analysis/geometric/EncircledEnergy.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

/// Cells across each side of the counted square.
inline constexpr int kPsfCells = 30;

/// Message of a point spread function whose trace failed.
inline constexpr const char* kPsfErrorText = "ERROR! ";

/// The point spread function's own pupil sample: a cell-centred square of 2N x 2N points spaced h / N
/// over the whole beam of half-diameter h, rows from the top (largest y) and columns from the left; a row
/// within 0.005 mm of the axis lies at y = 0.0000005 instead.
struct PsfPupilSample {
    int rows = 0;          // and columns, 2N
    std::vector<double> x; // row-major, rows x rows
    std::vector<double> y;
};

/// Returns the sample of gridHalf N across the beam radius beamHalfDiam (mm). Throws DivisionByZeroError
/// for N = 0 and IndexOutOfRangeError for more than 82 rows.
PsfPupilSample buildPsfPupilSample(double beamHalfDiam, int gridHalf);

/// The counts of the image points in a square of 30 x 30 cells laid over the spot. Rows run from the
/// top of the square (largest y) down, columns from its left; element (i, j), i and j from 1 to 30; row
/// and column 31 stay 0 so that the surface can close at its far edges.
struct PsfHistogram {
    std::array<std::array<double, kPsfCells + 2>, kPsfCells + 2> count{};
    double emax = 0;  // largest count
    float side = 0;   // mm, the side of the counted square
    float top = 0;    // mm, y of its top edge
    float left = 0;   // mm, x of its left edge
    double total = 0; // sum of the counts
};

/// Counts the points into the square: its side the larger of the spot's two extents, the shorter extent
/// centred in it. Every point counts once, a point on the edge between two cells in the one below or to
/// the right of it, the points on the square's far edges in its last row or column. A spot of no extent
/// is counted in the centre cell. Throws DivisionByZeroError for no point.
PsfHistogram BuildPsfHistogram(const std::vector<ImagePoint>& points);

/// The geometric point spread function's inputs, as its controls hold them.
struct GeometricPsfSettings {
    int field = 1;              // field point 1..4 ("Field 1" .. "Field 4")
    std::int16_t gridHalf = 16; // grid steps across the pupil radius ("Number of rays ")
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    double imageRadiusMm = 0;   // " Field Curv.R.", 0 = flat
    double imageDistanceMm = 0; // "Actual B.F.L."; 0 traces to ParaxialData.Bfl
};

/// The histogram of the last update and its labels.
struct GeometricPsfResult {
    bool valid = false;
    std::string status; // kPsfErrorText or kAllRaysVignettedText
    long storedRays = 0;
    std::string sideText; // "Grid  Side": the square's side, 4 decimals
    std::string airyText; // "Airy disk size": ParaxialData.AiryDiameter, 4 decimals
    PsfHistogram histogram;
};

/// The geometric point spread function of field point settings.field: the window's pupil sample traced
/// at every ticked wavelength, the unvignetted image points counted over the spot. A ray stopped by a
/// semi-diameter (0.1 mm margin) or an obscuration screen is dropped, also when it then misses a later
/// surface. The design is not changed. Never throws: a failed trace gives valid false and kPsfErrorText,
/// no image point valid false and kAllRaysVignettedText.
GeometricPsfResult computeGeometricPsf(const LensSystem& lens, const ParaxialData& paraxial,
                                       const GeometricPsfSettings& settings, Progress& progress);

} // namespace orvex
