#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <string>

namespace orvex {

/// Message of a distortion run that failed.
inline constexpr const char* kDistortionErrorText = "ERROR: check data!";

/// Field steps 0..10: step 0 is a hundredth of the full field, step k the k tenths.
inline constexpr int kDistortionSteps = 10;

/// Half-width of the curve's scale, in percent, when the design shows no distortion at all.
inline constexpr double kDistortionFallbackScale = 0.001;
/// The finest half-width of the curve's scale, percent: the rounding noise of a design free of distortion
/// is drawn along the axis, not magnified into a curve.
inline constexpr double kDistortionScaleFloor = 0.0001;

/// The distortion window's inputs.
struct DistortionSettings {
    int wavelength = 1;         // 1..6, its index array is traced whether or not it is in use
    double imageDistanceMm = 0; // from the last surface as typed; 0 = ParaxialData.Bfl
    double tableFullFieldY = 0; // the full-field Y value as typed in the lens data window
};

/// What the distortion curve, its table and its grid trace with: the wavelength's indices, the image
/// plane and the full field.
struct DistortionInputs {
    const SurfaceIndices* index = nullptr;
    double imageDistanceMm = 0; // from the last surface
    float fullFieldDeg = 0;     // object at infinity, never 0
    bool finiteObject = false;
};

/// Resolves the settings: the image plane (0 = ParaxialData.Bfl) and the larger of the full-field Y and X
/// values (Y when X is not larger; 0.1 degrees when 0). Throws IndexOutOfRangeError for a wavelength
/// outside 1..6.
DistortionInputs resolveDistortionInputs(const LensSystem& lens, const ParaxialData& paraxial,
                                         const DistortionSettings& settings);

/// Returns the image-plane point (X, Y) of the ray from the axial object point that starts 1e-7 mm
/// above the vertex of surface 1, in mm. Throws RayMissError, TotalReflectionError, DivisionByZeroError.
std::array<double, 2> axialReferencePoint(const LensSystem& lens, const DistortionInputs& inputs);

/// Returns the height on the image plane of the paraxial ray that starts at `startHeightMm` on surface 1
/// with slope `slope`, traced with the paraxial height-and-slope equations, mm. Throws
/// DivisionByZeroError for an index or radius of 0.
double paraxialImageHeight(const LensSystem& lens, const DistortionInputs& inputs, double slope,
                           double startHeightMm);

/// The percentage distortion along the field. Lengths in millimetres.
struct DistortionResult {
    bool valid = false;
    std::string status; // kDistortionErrorText on a failure
    std::string reason; // what failed, for logs and tests

    bool finiteObject = false;
    std::array<double, kDistortionSteps + 1> Distortion{}; // 100 (real - paraxial) / paraxial, percent
    double scale = 0;                                      // distortionPlotScale of the values
    double referenceY = 0;                                 // image of the axial object point, Y0
    /// The field column of the table: object heights (finite object), else tenths of the typed field.
    std::array<double, kDistortionSteps + 1> tableField{};

    /// The value plotted and listed for step k: relative to the near-axis step.
    double relative(int k) const { return Distortion[k] - Distortion[0]; }
};

/// Returns the half-width of the curve's scale, percent: the largest |distortion| of steps 1..10 (step 0
/// does not enter), widened to the largest plotted value |D(k) - D(0)| where that is larger (a decentred
/// system, whose near-axis step is far from 0), so that the curve ends inside the labelled ends; no less
/// than kDistortionScaleFloor, or kDistortionFallbackScale when they are all 0.
double distortionPlotScale(const std::array<double, kDistortionSteps + 1>& distortion);

/// The label of an end of the curve's scale: `end` in percent with three decimals, or as many more (up to
/// eight) as keep a scale of a few ten-thousandths of a percent from reading 0.000, then "%". The text
/// read back is within half its last decimal of `end`.
std::string distortionEndText(double end);

/// Traces the chief ray of each field step through the centre of the entrance pupil, in the Y-Z plane,
/// to the flat image plane for the settings' wavelength, without aperture tests, and compares its height
/// above the image of the axial object point with the paraxial chief ray's. Never throws: a ray that
/// fails, a paraxial height of 0 or an overflow give valid false and kDistortionErrorText.
DistortionResult computeDistortion(const LensSystem& lens, const ParaxialData& paraxial,
                                   const DistortionSettings& settings);

} // namespace orvex
