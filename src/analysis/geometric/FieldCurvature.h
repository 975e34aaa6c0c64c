#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <string>

namespace orvex {

/// Message of a field curvature run that failed.
inline constexpr const char* kFieldCurvatureErrorText = "ERROR: check data!";

/// Field steps 0..10: step 0 is a hundredth of the full field, step k the k tenths.
inline constexpr int kFieldCurvatureSteps = 10;

/// The field curvature window's inputs.
struct FieldCurvatureSettings {
    int wavelength = 1;         // 1..6, its index array is traced whether or not it is in use
    double imageDistanceMm = 0; // from the last surface as typed; 0 = ParaxialData.Bfl
};

/// The sagittal and tangential focus positions along the field, measured along the axis from the
/// image plane, positive beyond it. Lengths in millimetres.
struct FieldCurvatureResult {
    bool valid = false;
    std::string status; // kFieldCurvatureErrorText on a failure
    std::string reason; // what failed, for logs and tests

    bool finiteObject = false;
    double fieldStepRad = 0;                           // a tenth of the full field angle (object at infinity)
    double objectHeightMm = 0;                         // full-field object height (finite object)
    float imageDistanceMm = 0;                         // the image plane used
    std::array<double, kFieldCurvatureSteps + 1> H{};  // image height of the chief ray
    std::array<double, kFieldCurvatureSteps + 1> Zs{}; // sagittal focus
    std::array<double, kFieldCurvatureSteps + 1> Zt{}; // tangential focus
    std::array<float, kFieldCurvatureSteps + 1> R{};   // average field radius, steps 1..10
    double Zmax = 0;                                   // largest |Zs|, |Zt|; 0 when all are 0

    /// The field of step j as the table lists it: degrees at infinity, object height otherwise.
    double fieldValue(int j) const;
};

/// Traces at each field step a chief ray and two neighbours 0.0005 mm beside it in Y and in X, in the
/// Y-Z plane, for the settings' wavelength to the flat image plane, without aperture tests; where each
/// neighbour crosses the chief ray gives the tangential and sagittal focus, and the radius of the
/// sphere through the mean focus shift from step 0 the average field radius. Never throws: a ray that
/// fails, neighbours parallel to the chief ray, a mean shift of 0 or an overflow give valid false and
/// kFieldCurvatureErrorText.
FieldCurvatureResult computeFieldCurvature(const LensSystem& lens, const ParaxialData& paraxial,
                                           const FieldCurvatureSettings& settings);

} // namespace orvex
