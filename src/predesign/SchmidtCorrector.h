#pragma once
#include "predesign/GlassChoice.h"
#include "predesign/PredesignHandover.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

// The corrector plate every Schmidt-type wizard puts in front of its mirrors: the exact zonal profile of
// its back face and the glass it is made of.
namespace orvex::predesign {

/// The back face's sag z(y) = A2 y² + A4 y⁴ + A6 y⁶, lens units; depth is z at the neutral zone.
struct ZonalProfile {
    double depth = 0.0; // G
    double a2 = 0.0;
    double a4 = 0.0;
    double a6 = 0.0;

    /// The sag at height y for a corrector of power 1.
    double sag(double y) const;
};

/// The Schmidt profile that corrects a spherical mirror of radius `mirrorRadius` (negative for the
/// concave mirror) with its neutral zone at height `zoneHeight`, for a plate of index `index`: depth G
/// and zero slope at the neutral zone. Throws DivisionByZeroError for an index of 1 or a zone height of
/// 0, OrvexError when the zone lies beyond the mirror's radius, OverflowError when a term overflows.
ZonalProfile zonalCorrectorProfile(double mirrorRadius, double zoneHeight, double index);

/// The first boxes of a single-mirror Schmidt-type camera as read, in millimetres.
struct CameraAperture {
    double focalLength = 0.0;       // F, Text1; its magnitude is used
    double correctorDiameter = 0.0; // DC, Text2
    double fieldDiameter = 0.0;     // Df, Text3
};

/// The refusal a Schmidt-type wizard makes before it computes: "Invalid Index value!" for an index below 1
/// (an empty box reads 0), `zoneMessage` for a neutral zone nearer the centre than 0.05; empty when the
/// inputs are accepted.
std::string refusedCorrectorInputs(double index, double neutralZone, const std::string& zoneMessage);

/// Runs a corrector wizard's calculation `steps` on `result`: valid when they end, carrying `failure`
/// when a step throws, the labels it reached staying written. Never throws.
template <class Result, class Steps>
Result runCorrectorSteps(Result result, const std::string& failure, Steps steps) {
    try {
        steps(result);
        result.valid = true;
    } catch (const std::exception&) {
        result.message = failure;
    }
    return result;
}

/// A camera's calculation: the refusal's message for refused inputs; otherwise the inputs kept with F
/// as its magnitude and `steps` run on the result as runCorrectorSteps does. Never throws.
template <class Result, class Inputs, class Steps>
Result cameraCalculation(const Inputs& inputs, const std::string& zoneMessage, const std::string& failure,
                         Steps steps) {
    Result r;
    r.message = refusedCorrectorInputs(inputs.index, inputs.neutralZone, zoneMessage);
    if (!r.message.empty())
        return r;
    r.inputs = inputs;
    r.inputs.focalLength = std::fabs(inputs.focalLength);
    return runCorrectorSteps(std::move(r), failure, steps);
}

/// The labels of a corrector face of power `power`: the base radius 1 / (2 P A2) to 3 decimals, P A4 and
/// P A6 at full precision. Throws as quotient() does; what was reached stays written.
void correctorFaceTexts(const ZonalProfile& profile, double power, std::string& radius, std::string& a4,
                        std::string& a6);

/// Row 1 of a Schmidt hand-over: the corrector's front face with its glass (catalog word and "+ name",
/// or "DIRECT" and the first index as text), medium code, glass name and indices (for "DIRECT" every
/// index typed, one per wavelength). Throws GlassNotFoundError
/// for an unknown catalog word or a catalog glass without indices, BadNumberError for a "DIRECT" glass
/// without an index.
void setCorrectorMedium(HandoverSurface& surface, const CorrectorGlass& glass);

/// The base radius 1 / (2 P A2) of a corrector face of power `power` with the profile term `a2`. Throws
/// OrvexError when the power is too small for a radius (the face would be flat), OverflowError when the
/// power is not finite.
double correctorBaseRadius(double power, double a2);

/// A number as the Schmidt hand-overs write it into the lens grid: up to 15 significant digits, no sign
/// blank. Throws OverflowError for a value that is not finite.
std::string correctorGridText(double v);

/// A Schmidt hand-over of `surfaceCount` rows: the stop and its "AS" mark on surface 1, row 1 the
/// corrector's front face with the medium of `glass` (see setCorrectorMedium), LensSystem.WL(1) the
/// glass choice's design wavelength. Throws what setCorrectorMedium throws.
PredesignHandover correctorHandover(int surfaceCount, const CorrectorGlass& glass);

/// A Schmidt hand-over row of air in the direction the light runs (`forwards` false after an odd number
/// of reflections).
void setAirMedium(HandoverSurface& surface, bool forwards);

/// A camera of one mirror behind a Schmidt corrector, as its hand-over writes it, lens units.
struct CorrectorCameraRows {
    double correctorDiameter = 0.0;
    double correctorThickness = 0.0;
    double correctorToMirror = 0.0;
    double power = 1.0; // the corrector's, scaling the profile
    ZonalProfile profile;
    double mirrorDiameter = 0.0;
    double mirrorRadius = 0.0;
    std::optional<double> mirrorConic; // a spherical mirror without
    double fieldDiameter = 0.0;
};

/// The three surfaces (corrector front, profiled corrector back, mirror) with the beam from the
/// corrector's diameter and the field points at 0, 0.4 and 0.7 of the full field. Throws what
/// correctorHandover and correctorBaseRadius throw, and OverflowError for a value that is not finite.
PredesignHandover correctorCameraHandover(const CorrectorCameraRows& rows, const CorrectorGlass& glass);

} // namespace orvex::predesign
