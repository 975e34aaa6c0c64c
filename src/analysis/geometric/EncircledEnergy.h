#pragma once
#include "analysis/geometric/SpotOverlay.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "core/PupilRaySet.h"
#include "core/RealRayLoop.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

/// Circles of the encircled-energy curve and rows of its table.
inline constexpr int kEncircledEnergyRadii = 20;

/// Message of an encircled-energy run whose trace failed.
inline constexpr const char* kEncircledEnergyErrorText = "ERROR! ";
/// What the plot says when no ray reached the image surface unvignetted.
inline constexpr const char* kAllRaysVignettedText = "All rays are vignetted!";

/// The geometric encircled energy's inputs, as its controls hold them.
struct EncircledEnergySettings {
    int field = 1;                  // field point 1..4 ("Field 1" .. "Field 4")
    std::int16_t gridHalf = 16;     // grid steps across the pupil radius ("Number of rays")
    bool centroidReference = false; // "CENTROID"; otherwise "CHIEF RAY"
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    double imageRadiusMm = 0;   // " Field  Curv. Radius", 0 = flat
    double imageDistanceMm = 0; // "Actual  B.F.L."; 0 traces to ParaxialData.Bfl
};

/// An image point that passed every aperture, mm in the image frame, with its wavelength's weight.
struct ImagePoint {
    double x = 0;
    double y = 0;
    float weight = 1;
};

/// The curve, the table and the plot of the encircled energy. Picture coordinates run from x = 80 to 520
/// and from y = 20 at the bottom to 420 at the top.
struct EncircledEnergyResult {
    bool valid = false;
    std::string status;          // kEncircledEnergyErrorText or kAllRaysVignettedText
    std::string pupilGridStatus; // the pupil grid's own message; the run then goes on with the chief ray
    long passedRays = 0;
    long vignettedRays = 0;
    std::string radiusAxisTitle; // "Distance from Chief Ray" or "Distance from Centroid"
    double referenceX = 0;       // mm, image frame
    double referenceY = 0;
    double rmax = 0;     // mm, the radius of the circle that holds the whole spot
    int radiusCount = 0; // kEncircledEnergyRadii, or 0 when every ray lies on the reference point
    std::array<double, kEncircledEnergyRadii> radius{};        // mm
    std::array<double, kEncircledEnergyRadii> share{};         // percent of the energy within each radius
    std::array<std::string, kEncircledEnergyRadii> radiusText; // table, 4 decimals
    std::array<std::string, kEncircledEnergyRadii> shareText;  // table, 1 decimal
    std::array<std::string, kEncircledEnergyRadii>
        workCaption;                             // the window's caption while a radius is drawn
    std::vector<spot_overlay::Primitive> frame;  // axes box, grid, dots and share labels
    std::vector<spot_overlay::Primitive> curve;  // one segment per radius
    std::vector<spot_overlay::Primitive> labels; // the radius scale and the Airy marker
};

/// Returns the image point of every ray of the pupil sample pupilX/pupilY that reaches the image surface
/// of `settings` unvignetted, traced with `index` (single precision); conics, high-order surfaces and
/// obscuration screens are met as their conic and aspheric terms describe them. A ray stopped by a
/// semi-diameter (0.1 mm margin) or an obscuration screen is counted in `vignetted`; one that then misses
/// a later surface is dropped. chiefImage, when given, receives the image of sample 0 if it reaches the
/// image. Throws RayMissError or TotalReflectionError for a ray that fails unstopped, DivisionByZeroError.
void TraceEncircledEnergyRays(const LensSystem& lens, const TraceSettings& settings,
                              const BoundedArray<float, 0, 102>& index, const PupilRaySet& set, float weight,
                              std::vector<ImagePoint>& passed, long& vignetted,
                              std::optional<ImagePoint>* chiefImage);

/// Fills the reference point, the largest radius, the 20 radii with their shares, the table and the plot
/// from the passed rays. Shares and the centroid are weighted by the wavelength weights (every ray once
/// when they add up to 0); a circle holds the points on its rim. wholePupil false: the rays are the half
/// x >= 0 of a symmetric spot, whose centroid lies on X = 0. Throws DivisionByZeroError for no ray.
void PlotEncircledEnergy(const std::vector<ImagePoint>& passed, const ImagePoint& chiefReference,
                         bool centroidReference, bool wholePupil, double airyRadiusMm,
                         EncircledEnergyResult& result);

/// The geometric encircled energy of field point settings.field over the ticked wavelengths. The whole
/// pupil is traced when the design is uncentred or the field has an X component; the design is not
/// changed. The "CHIEF RAY" reference is the image of the chief ray of the first ticked wavelength, or the
/// first passed ray when that chief ray does not reach the image. Never throws: a failed trace gives valid
/// false and kEncircledEnergyErrorText, no passed ray valid false and kAllRaysVignettedText.
EncircledEnergyResult computeEncircledEnergy(const LensSystem& lens, const ParaxialData& paraxial,
                                             const EncircledEnergySettings& settings, Progress& progress);

} // namespace orvex
