#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The per-surface constants of one batch trace and the kernels that step arrays of rays through them.
// Every kernel evaluates the scalar steps' expressions in the scalar steps' order, with no contraction
// and no reassociation, so that each instruction set gives the scalar trace's numbers bit for bit.
namespace orvex::batch {

enum class StepKind : std::uint8_t { None, Sphere, Asphere };
enum class ApertureKind : std::uint8_t { None, SemiDiameter, Screen };
enum class TiltKind : std::uint8_t { DecentreOnly, DecentreFirst, TiltFirst, Untouched };

/// Ray states: running, failed somewhere (its error comes from the scalar trace), or stopped at an
/// aperture where the trace ends rays that an aperture stops.
inline constexpr std::uint8_t kRunning = 0;
inline constexpr std::uint8_t kFailed = 1;
inline constexpr std::uint8_t kStopped = 2;

/// One surface step: the transfer into the surface's frame, the intersection and refraction, the
/// aperture test and the turn of a tilted mirror's frame.
struct SurfaceStep {
    StepKind kind = StepKind::None;
    bool failsAll = false; // index 0 after the surface: every ray that reaches it fails
    double distance = 0;
    double curvature = 0;
    double mu = 1;
    double conicFactor = 0;
    double A4 = 0, A6 = 0, A8 = 0;

    TiltKind tilt = TiltKind::DecentreOnly;
    double decentreX = 0, decentreY = 0;
    bool decentres = true; // false when subtracting the decentres leaves every number as it is
    bool tiltA = false, tiltB = false;
    double cosA = 1, sinA = 0, cosB = 1, sinB = 0;
    bool mirrorTurn = false;

    ApertureKind aperture = ApertureKind::None;
    double apertureLimit = 0; // semi-diameter plus margin, or the screen's semi-diameter
    double screenInner = 0;
    // The aperture test on the squared radius r2: radius > apertureLimit exactly when r2 > beyondLimit,
    // radius < apertureLimit exactly when r2 < insideLimit, screenInner < radius exactly when
    // beyondInner < r2.
    double beyondLimit = 0, insideLimit = 0, beyondInner = 0;

    bool opticalPath = false;
    double indexBefore = 0; // the optical path's index of the space in front of the surface
};

/// Everything one trace needs besides the rays.
struct TracePlan {
    bool finiteObject = false;
    double objectDistance = 0;
    double entrancePupil = 0;
    double beamL = 0, beamM = 0, beamN = 1;
    double objectX = 0, objectY = 0;
    bool pupilStep = false;
    bool objectPathOnVertex = false; // the optical path's object leg ends on the vertex plane
    SurfaceStep pupil;               // entrance-pupil plane step
    std::vector<SurfaceStep> surfaces;
    bool stopAtAperture = false;
    bool apertureAfterMirrorTurn = false;
};

/// Pointers to `count` rays' arrays, all of which the kernel reads and writes.
struct RayArrays {
    double* x;
    double* y;
    double* z;
    double* l;
    double* m;
    double* n;
    double* path;
    double* objectPath;
    std::int32_t* hits;
    std::uint8_t* state;
    std::size_t count;
};

/// Scratch of one surface step, at least `count` elements each.
struct StepScratch {
    double* p;
    double* q;
    double* s;
    double* z0;
    double* n0;
    std::uint8_t* done;
};

using StartFunction = void (*)(const TracePlan&, const double* startX, const double* startY, RayArrays);
/// A step whose `last` is true ends the trace as FinishFunction does.
using StepFunction = void (*)(const SurfaceStep&, const TracePlan&, RayArrays, StepScratch, bool last);
using FinishFunction = void (*)(RayArrays);

/// One kernel: starts rays on the entrance-pupil plane, takes them through one surface, and at the end
/// of a trace fails the running rays whose position or direction is no longer finite.
struct Kernel {
    StartFunction start;
    StepFunction step;
    FinishFunction finish;
};

/// The largest t whose square root is at most v: sqrt(r2) > v exactly when r2 > squaredAtMost(v).
double squaredAtMost(double v);
/// The smallest t whose square root is at least v: sqrt(r2) < v exactly when r2 < squaredAtLeast(v).
double squaredAtLeast(double v);

namespace baseline {
void start(const TracePlan&, const double*, const double*, RayArrays);
void step(const SurfaceStep&, const TracePlan&, RayArrays, StepScratch, bool);
void finish(RayArrays);
} // namespace baseline
namespace avx2 {
void start(const TracePlan&, const double*, const double*, RayArrays);
void step(const SurfaceStep&, const TracePlan&, RayArrays, StepScratch, bool);
void finish(RayArrays);
} // namespace avx2
namespace avx512 {
void start(const TracePlan&, const double*, const double*, RayArrays);
void step(const SurfaceStep&, const TracePlan&, RayArrays, StepScratch, bool);
void finish(RayArrays);
} // namespace avx512

} // namespace orvex::batch
