#pragma once
#include "predesign/PredesignHandover.h"
#include "predesign/SchmidtCorrector.h"

#include <optional>
#include <string>
#include <vector>

// The hand-over that the meniscus and Houghton wizards share: rows of four kinds (the corrector glass,
// forward air, air reversed by a mirror), the glass on every glass row, the beam to 2 decimals and the
// field as image heights.
namespace orvex::predesign {

enum class MeniscusRowKind { Glass, ForwardAir, ReversedAir };

/// One row as the wizard gives it: texts already in their number form.
struct MeniscusRow {
    MeniscusRowKind kind = MeniscusRowKind::ForwardAir;
    std::string semiDiameter;
    std::string radius;
    std::optional<std::string> thickness; // empty: the cell keeps what it holds
    int surfaceType = kSurfaceSphere;
    double conic = 0.0; // written for a CONIC row
};

struct MeniscusDesign {
    std::vector<MeniscusRow> rows; // surfaces 1 .. n
    int stopRow = 1;
    /// The index of the last calculation at the design wavelength: IndexWL1 of every catalog glass row.
    double glassIndex = 0.0;
    double beamHalfDiameter = 0.0;   // written with 2 decimals
    std::optional<double> halfField; // the full field as an image height; empty leaves the field
};

/// The hand-over of `design` with the corrector of `glass` (for "DIRECT" its typed index goes into the
/// glass rows and the grid); the chosen wavelengths become LensSystem.WL(1) onwards. Throws what
/// setCorrectorMedium throws, OverflowError for a number that is not finite, IndexOutOfRangeError for
/// a stop row outside the rows.
PredesignHandover meniscusHandover(const MeniscusDesign& design, const CorrectorGlass& glass);

/// A number in the plain form of the hand-over: up to 15 significant digits, no sign blank.
std::string plainText(double v);

} // namespace orvex::predesign
