#pragma once
#include "analysis/geometric/SpotOverlay.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

/// Points of every RMS curve: field fractions 0 to 1, focus positions from -d to +d, wavelengths from
/// short to long, in tenths.
inline constexpr int kRmsSteps = 11;

/// What an RMS curve is drawn against.
enum class RmsMode { Field, Focus, Wavelength };

/// The image points that one step of an RMS curve stored, in single precision as they are kept: the
/// reference point (the first stored ray) and every ray that passed the apertures, with its weight.
struct RmsStepRays {
    bool hasReference = false;
    float refY = 0; // mm, image frame
    float refX = 0;
    std::vector<float> y;
    std::vector<float> x;
    std::vector<float> weight;
};

/// Returns the weighted RMS radius (mm) of the step's rays about their weighted centroid. halfPupil: only
/// the half x >= 0 of a symmetric pupil was traced, so the mirror image (-x, y) of every ray is counted as
/// well. Throws DivisionByZeroError when no ray was stored or the weights add up to 0.
double rmsSpotRadius(const RmsStepRays& step, bool halfPupil);

/// Grid steps across the pupil radius for 1..6 ticked wavelengths: the field curve 6, 5, 5, 4, 3, 3, the
/// focus curve 10, 8, 7, 6, 5, 4. Throws IndexOutOfRangeError for any other count.
std::int16_t rmsFieldGridHalf(int ticked);
std::int16_t rmsFocusGridHalf(int ticked);
/// Grid steps of the wavelength curve, whatever is ticked.
inline constexpr std::int16_t kRmsWavelengthGridHalf = 6;

/// The RMS window's inputs, as its boxes hold them.
struct RmsSpotSettings {
    RmsMode mode = RmsMode::Field;
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false}; // field and focus curves
    double imageDistanceMm = 0;   // "Actual  BFL"; 0 traces to ParaxialData.Bfl
    double imageRadiusMm = 0;     // "Field Curv.Rad.", 0 = flat
    double fieldYEntry = 0;       // "Y-Field Angle" in degrees, or the object height of a finite object
    double fieldXEntry = 0;       // "X-Field Angle" in degrees
    double defocusMm = 0.1;       // "+/-  Defocus", its magnitude the half range of the focus sweep
    double scaleMm = 0;           // "Scale": the frame's full height; 0 scales to the largest value
    double shortWavelengthUm = 0; // "Short WL", "Long WL", by their magnitudes
    double longWavelengthUm = 0;
};

/// Message of an RMS curve that failed.
inline constexpr const char* kRmsErrorText = "ERROR! check data";

/// An RMS curve with its plot, drawn in a picture scaled from (left, top) to (right, bottom).
struct RmsSpotResult {
    bool valid = false;
    std::string status;          // kRmsErrorText on a failure
    std::string pupilGridStatus; // the pupil grid's own message; the run then goes on with the chief ray
    std::array<double, kRmsSteps> rms{}; // mm, steps 1..11 at 0..10
    double largest = 0;                  // largest RMS value
    double scale = 0;                    // s: the frame spans 0 to 2 s
    double imageDistanceMm = 0;          // the actual BFL the run used
    double left = -1;
    double right = 10.5;
    double top = 0;    // 2.1 s
    double bottom = 0; // -0.1 s
    std::vector<spot_overlay::Primitive> plot;
};

/// The RMS spot radius curve of `settings.mode`, over the ticked wavelengths weighted by
/// LensSystem.WLWeight (field and focus) or monochromatic with every ray of weight 1 at indices recomputed
/// from the catalogs at the temperature and pressure of `environment` (wavelength). Rays are traced with
/// a 0.5 mm margin at the semi-diameters; a ray stopped there is not counted, and one that then misses a
/// later surface is dropped. The whole pupil is traced when the design is uncentred or the X field is not
/// 0, otherwise its half x >= 0 and the rays are mirrored. The design is not changed. Never throws: a ray
/// that fails unstopped, no ticked wavelength, a step without rays give valid false and kRmsErrorText.
RmsSpotResult computeRmsSpotSize(const LensSystem& lens, const ParaxialData& paraxial,
                                 const glass::GlassRegisters& environment, const RmsSpotSettings& settings,
                                 Progress& progress);

} // namespace orvex
