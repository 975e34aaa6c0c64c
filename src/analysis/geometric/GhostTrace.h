#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"
#include "core/TraceRay.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvex::analysis {

/// Landing-point slots of one ghost: slot 0 the chief ray, 1..raysPassed the unblocked rays.
inline constexpr int kGhostSlots = 2000;

/// A copy of the design with the image plane entered as surface m = n + 1 (flat, type SPHERE, the
/// index of surface n, semi-diameter |imageHeight|) at actualBflMm behind surface n; SurfaceCount is m,
/// so the image frame after it is an empty slot. The design itself is not changed.
std::unique_ptr<LensSystem> MakeGhostSystem(const LensSystem& lens, double imageHeightMm, double actualBflMm);

/// One surface step of a ghost path: the surface, the leg it belongs to (1 forward to the first
/// reflection, 2 back to the second, 3 forward to the image plane), the distance from the vertex before
/// it (negative going back) and the signed indices on either side.
struct GhostStep {
    int surface = 0;
    int leg = 1;
    double distanceMm = 0;
    double indexBefore = 1;
    double indexAfter = 1;
    bool undoMirrorTurn = false; // a tilted mirror of the design met going back: the turn after it is undone
    bool mirrorTurn = false;     // a tilted mirror of the design that the path goes on from
};

/// The steps of the ghost path (s1, s2) through `ghost` (from MakeGhostSystem, SurfaceCount m): forward
/// over 1..s1 and reflected back at s1, back over s1 - 1..s2 and reflected forward at s2, forward over
/// s2 + 1..m. Surface numbers beyond m are held at m; an empty leg has no steps. The indices are the
/// design wavelength's, rounded to single precision when `singleIndices`.
std::vector<GhostStep> GhostPathSteps(const LensSystem& ghost, int s1, int s2, bool singleIndices);

/// Carries `ray` onto the surface of `step`: into the surface's frame (going back, out of the frame of
/// the surface after it and back through the turn of a tilted mirror), then across the surface. Throws
/// as the trace kernel does.
void TraceGhostStep(TraceRay& ray, const LensSystem& ghost, const GhostStep& step);

/// After the blocking test of a step: turns the frame after a tilted mirror of the design that the path
/// goes on from. Throws IndexOutOfRangeError.
void TurnAfterGhostStep(TraceRay& ray, const LensSystem& ghost, const GhostStep& step);

/// Where the ghost rays start: the beam direction for an object at infinity, the object height for a
/// finite object, and the entrance-pupil plane.
struct GhostStart {
    double chiefL = 0;
    double chiefM = 0;
    double chiefN = 1;
    double fieldY = 0;
    double entrancePupilMm = 0;
};

/// The beam direction of the field angles (degrees) ay and ax.
GhostStart GhostStartFromField(double fieldYDeg, double fieldXDeg, double fieldY, double entrancePupilMm);

/// Paraxial focal data of one ghost, lens units.
struct GhostFocal {
    float efl = 0; // 0 for a finite object
    float bfl = 0; // image plane to the ghost's paraxial focus, positive to the right
};

/// Traces a meridional ray near the axis forward to s1, back to s2 and forward to the image plane of
/// `ghost` (from MakeGhostSystem). A surface where the ray fails is passed over. Never throws.
GhostFocal GhostFocalData(const LensSystem& ghost, int s1, int s2);

/// The rays of one ghost that reach the image plane.
struct GhostLanding {
    int raysPassed = 0;
    int raysBlocked = 0;
    std::vector<double> Y = std::vector<double>(kGhostSlots + 1); // mm on the image plane
    std::vector<double> X = std::vector<double>(kGhostSlots + 1);
};

/// The ghosts that first reflect at s1, traced together: every one of them shares the rays' way to s1
/// and back, and the ghost (s1, s2) shares the way back to s2 with every ghost whose second surface
/// lies nearer the front. Each ray is traced over that way once and sent on to the image from each s2.
struct GhostFan {
    int s1 = 0;
    std::vector<int> secondSurfaces; // the s2 traced, each below s1
    std::size_t rays = 0;            // samples 0..Count of the pupil set
    // Element p * rays + k: ray k of ghost (s1, secondSurfaces[p]).
    std::vector<std::uint8_t> outcome; // bit 0: it lands (the point is a number), bit 1: it is blocked
    std::vector<double> Y, X;          // mm on the image plane, where it lands
    // The way to s1 and back to the front-most s2 (GhostPathSteps with s2 = 0), and each ghost's path.
    std::vector<GhostStep> through;
    std::vector<std::vector<GhostStep>> paths;
};

/// Sizes `fan` for samples 0..Count of `set`, first surface s1 of `ghost` and the second surfaces
/// `secondSurfaces` (each from 1 to s1 - 1), and lays out its paths.
void PrepareGhostFan(const LensSystem& ghost, int s1, const std::vector<int>& secondSurfaces,
                     const PupilRaySet& set, GhostFan& fan);

/// Traces samples first..last - 1 of `fan` through `ghost` (from MakeGhostSystem), each ray exactly as
/// TraceDoubleBounce traces it for each ghost of the fan, onto the image plane m; each ray writes only
/// its own elements. Never throws.
void TraceGhostFan(const LensSystem& ghost, const GhostStart& start, const PupilRaySet& set,
                   std::size_t first, std::size_t last, GhostFan& fan);

/// The landing of ghost (fan.s1, fan.secondSurfaces[p]): what TraceDoubleBounce gives with image radius
/// and distance 0.
void GhostFanLanding(const GhostFan& fan, std::size_t p, GhostLanding& out);

/// Traces samples 0..Count of `set` forward to s1, back to s2 and forward to the image plane m of
/// `ghost`, then over imageDistanceMm to a surface of radius imageRadiusMm. A ray blocked by an aperture
/// (+0.1 mm), an obscuration screen, or a failing step is traced on but not stored; the chief ray's
/// landing point always goes into slot 0 (left 0 when it is not a number). A ray that leaves parallel
/// to the image plane misses it: blocked, and no landing point, not even in slot 0. Empty legs (0 for
/// s1 or s2) are skipped. Never throws.
void TraceDoubleBounce(const LensSystem& ghost, int s1, int s2, double imageRadiusMm, double imageDistanceMm,
                       const GhostStart& start, const PupilRaySet& set, GhostLanding& out);

} // namespace orvex::analysis
