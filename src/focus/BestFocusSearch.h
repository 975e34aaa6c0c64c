#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <string>
#include <vector>

namespace orvex {

/// The four criteria of the Best Focus window, in the order of its options.
enum class BestFocusCriterion {
    OnAxisMonochromatic = 1,
    OnAxisPolychromatic = 2,
    FullFieldMonochromatic = 3,
    FullFieldPolychromatic = 4,
};

struct BestFocusSettings {
    BestFocusCriterion criterion = BestFocusCriterion::OnAxisMonochromatic;
};

/// Messages of a search that failed.
inline constexpr const char* kBestFocusMissText = "Ray failure: ray does not intersect surface !";
inline constexpr const char* kBestFocusReflectionText = "Ray failure: total internal reflection !";
inline constexpr const char* kBestFocusErrorText = "ERROR !!";

/// Iterations of the search.
inline constexpr int kBestFocusIterations = 10;

struct BestFocusResult {
    bool valid = false;
    std::string status; // on a failure, the message of the OK box; the result label keeps its text
    double bfl = 0;     // mm from the vertex of the last surface, as ParaxialData.Bfl
    std::string text;   // the result label: bfl with 6 decimals
    int iterations = 0;
};

/// One sample of the Best Focus window's pupil set, mm on the entrance-pupil plane.
struct FocusPupilPoint {
    double y = 0;
    double x = 0;
};

/// The 52 centres of an 8 by 8 grid of cells over the beam's bounding square that lie in the beam of
/// half-diameter beamHalfDiam (mm): rows from +Y down, columns from +X down, both halves of the pupil.
std::vector<FocusPupilPoint> BuildFocusPupilSet(double beamHalfDiam);

/// The image distance (mm from the last surface) of the smallest RMS spot by the chosen criterion: on
/// axis or at the full field (the design's LensSystem.FieldY4 and FieldX4, or LensSystem.ObjectHeight for
/// a finite object), at wavelength 1 or at every wavelength in use. The spot is measured from wavelength
/// 1's chief ray, every ray weighing the same, no ray vignetted; a damped least-squares search of ten
/// iterations from ParaxialData.Bfl finds it. Changes nothing. Never throws: a failure returns the message
/// of its cause.
BestFocusResult computeBestFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                 const BestFocusSettings& settings, Progress& progress);

} // namespace orvex
