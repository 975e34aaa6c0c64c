#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>

namespace orvex {

/// Field steps of the lateral colour: 0 (the axis) to 10 (the full field).
inline constexpr int kLateralColourSteps = 10;

/// The lateral colour window's inputs.
struct LateralColourSettings {
    double actualBflMm = 0;    // "Actual   BFL": last surface to the image plane
    std::string fullFieldText; // the lens data window's full-field Y box, the table's field column
};

/// One table row: the field (or object height) of the step and its lateral colour.
struct LateralColourRow {
    std::string field;
    std::string value;
};

/// The lateral colour at 11 field steps: the chief-ray intercept of the shortest wavelength in use minus
/// that of the longest, on the image plane (mm).
struct LateralColourResult {
    bool valid = false;
    std::string status;         // what failed
    bool monochromatic = false; // fewer than two wavelengths: nothing computed
    bool finiteObject = false;
    float shortestWL = 0; // µm
    float longestWL = 0;
    int shortPosition = 1; // wavelength number 1..6 of each
    int longPosition = 1;
    BoundedArray<double, 0, 22> LateralColour;  // L(k), k = 0..10
    double maxLateral = 0;                      // M, the largest |L(k)|
    std::string heading;                        // the table's heading
    BoundedArray<LateralColourRow, 1, 10> rows; // table rows of steps 1..10
};

/// The lateral colour of the design: for k = 10 .. 0 the chief ray of k/10 of the full field (Y, or X
/// when larger, traced in the Y-Z plane; the axis step just off the axis) in the shortest and the
/// longest design wavelength, from the vertex plane of surface 1 to the image plane, and the table.
/// Never throws: a failure gives valid false and the status.
LateralColourResult computeLateralColour(const LensSystem& lens, const ParaxialData& paraxial,
                                         const LateralColourSettings& settings);

} // namespace orvex
