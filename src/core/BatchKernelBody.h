// The batch kernel's body, compiled once per instruction set: the including file defines
// ORVEX_BATCH_KERNEL_NAMESPACE. The expressions are the scalar steps' own, term for term, so that with
// contraction off and no reassociation every ray gets the scalar trace's numbers; a ray the scalar steps
// would end with an error only has its state set to kFailed, and its caller traces it again alone.
// Only builtins here: an inline library function instantiated in a wider instruction set's file could be
// the copy the linker keeps for every caller.
#include "core/BatchKernel.h"
#include "core/SkewTrace.h"

// The arrays of one ray batch never overlap: the loops need no run-time alias checks.
#if defined(__clang__)
#define ORVEX_DISJOINT_ARRAYS _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define ORVEX_DISJOINT_ARRAYS _Pragma("GCC ivdep")
#else
#define ORVEX_DISJOINT_ARRAYS
#endif

// Every helper that a loop body calls once per ray goes into the loop whatever the inlining budget of
// the compile or of a whole-program link: one left out of line runs its loop a ray at a time, with a call
// per ray. A compiler that cannot inline one stops the build.
#define ORVEX_PER_RAY [[gnu::always_inline]] inline

namespace orvex::batch::ORVEX_BATCH_KERNEL_NAMESPACE {

namespace {

// v - v is 0 for every finite v and NaN for an infinity or a NaN; unlike a library test it vectorises.
ORVEX_PER_RAY bool finite(double v) {
    return v - v == 0;
}

// The scalar steps end a ray whose position or direction is no longer finite. The kernel tests that once,
// when a ray's trace ends (or an aperture stops it), not after every step: once one of the six is an
// infinity or a NaN, some one of them stays so through every later step. A sum or product with an
// infinity or a NaN is one too (0 * inf is NaN), and each step adds or multiplies every input into some
// output: a position through x0 + D * L, a direction N through z = D * N, the rotations through
// y * cos + dz * sin. The Newton loop's own test catches what it divides away.
ORVEX_PER_RAY bool finiteRay(double x, double y, double z, double l, double m, double n) {
    return finite(x) & finite(y) & finite(z) & finite(l) & finite(m) & finite(n);
}

// Bitwise operators throughout, not && and ||: a branch in a loop body keeps it from vectorising.
// `kept` where `keep`, else `fresh`, by bit masks: a plain ?: here becomes a conditional store, which
// keeps the loop from vectorising below AVX-512.
ORVEX_PER_RAY double pick(bool keep, double kept, double fresh) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(keep);
    return __builtin_bit_cast(double, (__builtin_bit_cast(std::uint64_t, kept) & mask) |
                                          (__builtin_bit_cast(std::uint64_t, fresh) & ~mask));
}

ORVEX_PER_RAY void fail(std::uint8_t* __restrict state, std::size_t j, bool bad) {
    state[j] = static_cast<std::uint8_t>(state[j] | static_cast<std::uint8_t>(bad & (state[j] == kRunning)));
}

// The aperture test on a ray's squared radius r2; see SurfaceStep.
struct Rim {
    double beyond = 0, inside = 0, beyondInner = 0;
    bool screen = false;
};

inline Rim rimOf(const SurfaceStep& k) {
    return {k.beyondLimit, k.insideLimit, k.beyondInner, k.aperture == ApertureKind::Screen};
}

ORVEX_PER_RAY bool stoppedBy(const Rim& rim, double r2) {
    return (rim.screen & (rim.beyondInner < r2) & (r2 < rim.inside)) | (!rim.screen & (r2 > rim.beyond));
}

// A ray at a surface: its point in the surface's frame and its direction.
struct RayAt {
    double x, y, z, l, m, n;
};

// TraceSphere from the ray's point (x0, y0) on the vertex plane, for curvature c and index ratio mu.
ORVEX_PER_RAY RayAt throughSphere(double x0, double y0, double L, double M, double N, double c, double mu) {
    const double H = c * (x0 * x0 + y0 * y0);
    const double B = N - c * (y0 * M + x0 * L);
    const double hit = B * B - c * H;
    const double cosI = __builtin_sqrt(hit);
    const double D = H / (B + cosI);
    const double x = x0 + D * L;
    const double y = y0 + D * M;
    const double z = D * N;
    const double refract = 1 - (1 - cosI * cosI) * mu * mu;
    const double g = __builtin_sqrt(refract) - mu * cosI;
    const double n = mu * N - g * (c * z - 1);
    const double m = mu * M - g * c * y;
    const double l = mu * L - g * c * x;
    return {x, y, z, l, m, n};
}

// The sphere (or plane) step of TraceSphere over every ray. Each failure of the scalar step leaves the ray
// no longer finite, which the end of the trace finds: a direction N of 0 makes the way to the vertex plane
// infinite or NaN, a miss (hit < 0) or a total reflection (refract < 0) a square root NaN, and B + cos I of 0
// the distance D infinite or NaN. Done on the point while it is still in registers, instead of in passes
// of their own over the arrays: with CountsHits the counting aperture test, with Finishes the end of the
// trace (finish()), for a step after which nothing changes a ray.
template <bool CountsHits, bool Finishes>
void sphereStep(double distance, double c, double mu, RayArrays r, Rim rim = {}) {
    double* __restrict X = r.x;
    double* __restrict Y = r.y;
    double* __restrict Z = r.z;
    double* __restrict Ls = r.l;
    double* __restrict Ms = r.m;
    double* __restrict Ns = r.n;
    std::int32_t* __restrict hits = r.hits;
    std::uint8_t* __restrict state = r.state;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const double L = Ls[j], M = Ms[j], N = Ns[j];
        const double toPlane = (distance - Z[j]) / N;
        const double x0 = X[j] + toPlane * L;
        const double y0 = Y[j] + toPlane * M;
        const RayAt a = throughSphere(x0, y0, L, M, N, c, mu);
        X[j] = a.x;
        Y[j] = a.y;
        Z[j] = a.z;
        Ls[j] = a.l;
        Ms[j] = a.m;
        Ns[j] = a.n;
        if constexpr (CountsHits)
            hits[j] += static_cast<std::int32_t>(stoppedBy(rim, a.x * a.x + a.y * a.y) & (state[j] == kRunning));
        if constexpr (Finishes)
            fail(state, j, !finiteRay(a.x, a.y, a.z, a.l, a.m, a.n));
    }
}

// TraceAsphere over every ray: the Newton loop runs on the rays that have not converged yet, each ray
// taking exactly the iterations the scalar loop takes.
void asphereStep(const SurfaceStep& k, RayArrays r, StepScratch w) {
    double* __restrict X = r.x;
    double* __restrict Y = r.y;
    double* __restrict Z = r.z;
    const double* __restrict Ls = r.l;
    const double* __restrict Ms = r.m;
    const double* __restrict Ns = r.n;
    std::uint8_t* __restrict state = r.state;
    double* __restrict P = w.p;
    double* __restrict Q = w.q;
    double* __restrict S = w.s;
    std::uint8_t* __restrict done = w.done;
    const std::size_t count = r.count;
    const double c = k.curvature, conicFactor = k.conicFactor, A4 = k.A4, A6 = k.A6, A8 = k.A8;

    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < count; ++j) {
        const double L = Ls[j], M = Ms[j], N = Ns[j];
        const double t0 = (Z[j] - k.distance) / N;
        fail(state, j, N == 0);
        Z[j] = 0;
        Y[j] = Y[j] - t0 * M;
        X[j] = X[j] - t0 * L;
        P[j] = 0;
        Q[j] = 0;
        S[j] = 1;
        done[j] = state[j] != kRunning;
    }
    for (int iteration = 0; iteration < kMaxSurfaceIterations; ++iteration) {
        std::size_t running = 0;
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < count; ++j) {
            const double L = Ls[j], M = Ms[j], N = Ns[j];
            const double x = X[j], y = Y[j], zz = Z[j];
            const double h2 = x * x + y * y;
            const double h4 = h2 * h2;
            const double h6 = h4 * h2;
            const double root = 1 - conicFactor * h2;
            const double s = __builtin_sqrt(root);
            const double sag = A8 * h6 * h2 + c * h2 / (s + 1) + A4 * h4 + A6 * h6;
            const double G = c + s * (4 * A4 * h2 + 6 * A6 * h4 + 8 * A8 * h6);
            const double p = -G * x;
            const double q = -G * y;
            const double slope = M * q + N * s + L * p;
            const double t = s * (sag - zz) / slope;
            const bool bad = (root < 0) | (slope == 0) | !finite(t);
            const bool wasDone = done[j] != 0;
            const double oldP = P[j], oldQ = Q[j], oldS = S[j];
            const double newZ = zz + t * N, newY = y + t * M, newX = x + t * L;
            Z[j] = pick(wasDone, zz, newZ);
            Y[j] = pick(wasDone, y, newY);
            X[j] = pick(wasDone, x, newX);
            P[j] = pick(wasDone, oldP, p);
            Q[j] = pick(wasDone, oldQ, q);
            S[j] = pick(wasDone, oldS, s);
            const bool converged = __builtin_fabs(t) <= 1e-8;
            fail(state, j, !wasDone & bad);
            const bool nowDone = wasDone | bad | converged;
            done[j] = nowDone;
            running += static_cast<std::size_t>(!nowDone);
        }
        if (running == 0)
            break;
    }

    const double mu = k.mu;
    double* __restrict Lw = r.l;
    double* __restrict Mw = r.m;
    double* __restrict Nw = r.n;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < count; ++j) {
        fail(state, j, done[j] == 0);
        const double L = Lw[j], M = Mw[j], N = Nw[j];
        const double p = P[j], q = Q[j], s = S[j];
        const double u = p * p + q * q + s * s;
        const double A = q * M + s * N + p * L;
        const double refract = A * A * mu * mu + (1 - mu * mu) * u;
        const double g = (__builtin_sqrt(refract) - A * mu) / u;
        const double n = mu * N + g * s;
        const double m = mu * M + g * q;
        const double l = mu * L + g * p;
        const bool bad = (u == 0) | (refract < 0);
        fail(state, j, bad);
        Nw[j] = n;
        Mw[j] = m;
        Lw[j] = l;
    }
}

// The rotations of SurfaceFrame, with the angle's cosine and sine worked out once per trace.
void rotateAboutX(RayArrays r, double ca, double sa, double centre) {
    double* __restrict Y = r.y;
    double* __restrict Z = r.z;
    double* __restrict Ms = r.m;
    double* __restrict Ns = r.n;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const double y = Y[j], dz = Z[j] - centre, m = Ms[j], n = Ns[j];
        Y[j] = y * ca + dz * sa;
        Z[j] = centre + dz * ca - y * sa;
        Ms[j] = m * ca + n * sa;
        Ns[j] = n * ca - m * sa;
    }
}

void rotateAboutY(RayArrays r, double cb, double sb, double centre) {
    double* __restrict X = r.x;
    double* __restrict Z = r.z;
    double* __restrict Ls = r.l;
    double* __restrict Ns = r.n;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const double x = X[j], dz = Z[j] - centre, l = Ls[j], n = Ns[j];
        X[j] = x * cb - dz * sb;
        Z[j] = centre + dz * cb + x * sb;
        Ls[j] = l * cb - n * sb;
        Ns[j] = n * cb + l * sb;
    }
}

void decentre(RayArrays r, double dx, double dy) {
    double* __restrict X = r.x;
    double* __restrict Y = r.y;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        X[j] -= dx;
        Y[j] -= dy;
    }
}

void enterFrame(const SurfaceStep& k, RayArrays r) {
    const double d = k.distance;
    switch (k.tilt) {
    case TiltKind::DecentreOnly:
        if (k.decentres)
            decentre(r, k.decentreX, k.decentreY);
        break;
    case TiltKind::DecentreFirst:
        decentre(r, k.decentreX, k.decentreY);
        if (k.tiltA)
            rotateAboutX(r, k.cosA, k.sinA, d);
        if (k.tiltB)
            rotateAboutY(r, k.cosB, k.sinB, d);
        break;
    case TiltKind::TiltFirst:
        if (k.tiltB)
            rotateAboutY(r, k.cosB, k.sinB, d);
        if (k.tiltA)
            rotateAboutX(r, k.cosA, k.sinA, d);
        decentre(r, k.decentreX, k.decentreY);
        break;
    case TiltKind::Untouched:
        break;
    }
}

void turnAfterMirror(const SurfaceStep& k, RayArrays r) {
    switch (k.tilt) {
    case TiltKind::DecentreFirst:
        if (k.tiltA)
            rotateAboutX(r, k.cosA, k.sinA, 0);
        if (k.tiltB)
            rotateAboutY(r, k.cosB, k.sinB, 0);
        break;
    case TiltKind::TiltFirst:
        if (k.tiltB)
            rotateAboutY(r, k.cosB, k.sinB, 0);
        if (k.tiltA)
            rotateAboutX(r, k.cosA, k.sinA, 0);
        break;
    default:
        break;
    }
}

// The radius is compared squared, against the squares that give the same answers.
void aperture(const SurfaceStep& k, RayArrays r) {
    const double* __restrict X = r.x;
    const double* __restrict Y = r.y;
    std::int32_t* __restrict hits = r.hits;
    std::uint8_t* __restrict state = r.state;
    const Rim rim = rimOf(k);
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const bool stopped = stoppedBy(rim, X[j] * X[j] + Y[j] * Y[j]);
        hits[j] += static_cast<std::int32_t>(stopped & (state[j] == kRunning));
    }
}

// As aperture(), where the trace of a ray ends at the first aperture that stops it: a ray stopped there
// must be one the scalar steps had not ended, so its finiteness is tested before it stops.
void apertureStopping(const SurfaceStep& k, RayArrays r) {
    const double* __restrict X = r.x;
    const double* __restrict Y = r.y;
    const double* __restrict Z = r.z;
    const double* __restrict Ls = r.l;
    const double* __restrict Ms = r.m;
    const double* __restrict Ns = r.n;
    std::int32_t* __restrict hits = r.hits;
    std::uint8_t* __restrict state = r.state;
    const Rim rim = rimOf(k);
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const bool stopped = stoppedBy(rim, X[j] * X[j] + Y[j] * Y[j]);
        const bool running = state[j] == kRunning;
        const bool whole = finiteRay(X[j], Y[j], Z[j], Ls[j], Ms[j], Ns[j]);
        const bool counts = stopped & running & whole;
        hits[j] += static_cast<std::int32_t>(counts);
        // A ray that counts is running (state 0): or-ing in a state leaves it running, stopped or failed.
        state[j] = static_cast<std::uint8_t>(state[j] | (counts * kStopped) |
                                             ((stopped & running & !whole) * kFailed));
    }
}

void opticalPath(const SurfaceStep& k, RayArrays r, StepScratch w) {
    const double* __restrict Z = r.z;
    const double* __restrict z0 = w.z0;
    const double* __restrict n0 = w.n0;
    double* __restrict path = r.path;
    std::uint8_t* __restrict state = r.state;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        fail(state, j, n0[j] == 0);
        path[j] += k.indexBefore * ((k.distance - z0[j] + Z[j]) / n0[j]);
    }
}

} // namespace

namespace {

// The rays' start on the entrance-pupil plane and, with Pupil, their step to it, in one pass: the beam of
// an object at infinity takes the same way to the plane for every ray, a divide the loop does not repeat.
template <bool Finite, bool Pupil>
void startRays(const TracePlan& plan, const double* startX, const double* startY, RayArrays r) {
    const double* __restrict X0 = startX;
    const double* __restrict Y0 = startY;
    double* __restrict X = r.x;
    double* __restrict Y = r.y;
    double* __restrict Z = r.z;
    double* __restrict Ls = r.l;
    double* __restrict Ms = r.m;
    double* __restrict Ns = r.n;
    double* __restrict path = r.path;
    double* __restrict objectPath = r.objectPath;
    std::int32_t* __restrict hits = r.hits;
    std::uint8_t* __restrict state = r.state;
    const double toPupil = plan.objectDistance - plan.entrancePupil;
    const double objectX = plan.objectX, objectY = plan.objectY;
    const double beamL = plan.beamL, beamM = plan.beamM, beamN = plan.beamN;
    const double pupil = plan.pupil.distance, c = plan.pupil.curvature, mu = plan.pupil.mu;
    // The start point is on the vertex plane of the first step (z = 0).
    const double beamToPlane = (pupil - 0.0) / beamN;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const double x = X0[j], y = Y0[j];
        double L = beamL, M = beamM, N = beamN, P = 0;
        if constexpr (Finite) {
            const double dx = x - objectX;
            const double dy = y - objectY;
            P = __builtin_sqrt(dx * dx + dy * dy + toPupil * toPupil);
            N = toPupil / P;
            M = dy / P;
            L = dx / P;
        }
        RayAt a{x, y, 0, L, M, N};
        if constexpr (Pupil) {
            const double toPlane = Finite ? (pupil - 0.0) / N : beamToPlane;
            a = throughSphere(x + toPlane * L, y + toPlane * M, L, M, N, c, mu);
        }
        X[j] = a.x;
        Y[j] = a.y;
        Z[j] = a.z;
        Ls[j] = a.l;
        Ms[j] = a.m;
        Ns[j] = a.n;
        path[j] = 0;
        objectPath[j] = P;
        hits[j] = 0;
        // kFailed is 1; a ray at infinity starts running.
        state[j] = static_cast<std::uint8_t>(P == 0 && Finite);
    }
}

} // namespace

void start(const TracePlan& plan, const double* startX, const double* startY, RayArrays r) {
    if (plan.finiteObject && plan.pupilStep)
        startRays<true, true>(plan, startX, startY, r);
    else if (plan.finiteObject)
        startRays<true, false>(plan, startX, startY, r);
    else if (plan.pupilStep)
        startRays<false, true>(plan, startX, startY, r);
    else
        startRays<false, false>(plan, startX, startY, r);
    if (plan.objectPathOnVertex && plan.finiteObject) {
        const double* __restrict X = r.x;
        const double* __restrict Y = r.y;
        double* __restrict objectPath = r.objectPath;
        const double O = plan.objectDistance;
        const double objectX = plan.objectX, objectY = plan.objectY;
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < r.count; ++j) {
            const double dxOnVertex = X[j] - objectX;
            const double dyOnVertex = Y[j] - objectY;
            objectPath[j] = __builtin_sqrt(dxOnVertex * dxOnVertex + dyOnVertex * dyOnVertex + O * O);
        }
    }
}

void step(const SurfaceStep& k, const TracePlan& plan, RayArrays r, StepScratch w, bool last) {
    enterFrame(k, r);
    if (k.opticalPath) {
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < r.count; ++j) {
            w.z0[j] = r.z[j];
            w.n0[j] = r.n[j];
        }
    }
    if (k.kind != StepKind::None && k.failsAll) {
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < r.count; ++j)
            fail(r.state, j, true);
        return;
    }
    const bool apertureFirst = !plan.apertureAfterMirrorTurn;
    const bool rim = k.aperture != ApertureKind::None;
    const bool sphere = k.kind == StepKind::Sphere;
    // The counting test straight after the step, with nothing between that changes a ray.
    const bool countsInStep = sphere && rim && !plan.stopAtAperture && !k.opticalPath &&
                              (apertureFirst || !k.mirrorTurn);
    const bool finishesInStep = last && sphere && !k.opticalPath && !k.mirrorTurn && (countsInStep || !rim);
    if (sphere) {
        const Rim stepRim = rimOf(k);
        if (countsInStep && finishesInStep)
            sphereStep<true, true>(k.distance, k.curvature, k.mu, r, stepRim);
        else if (countsInStep)
            sphereStep<true, false>(k.distance, k.curvature, k.mu, r, stepRim);
        else if (finishesInStep)
            sphereStep<false, true>(k.distance, k.curvature, k.mu, r);
        else
            sphereStep<false, false>(k.distance, k.curvature, k.mu, r);
    } else if (k.kind == StepKind::Asphere) {
        asphereStep(k, r, w);
    }
    if (k.opticalPath)
        opticalPath(k, r, w);
    const auto apertureTest = plan.stopAtAperture ? apertureStopping : aperture;
    if (apertureFirst && rim && !countsInStep)
        apertureTest(k, r);
    if (k.mirrorTurn)
        turnAfterMirror(k, r);
    if (!apertureFirst && rim && !countsInStep)
        apertureTest(k, r);
    if (last && !finishesInStep)
        finish(r);
}

void finish(RayArrays r) {
    const double* __restrict X = r.x;
    const double* __restrict Y = r.y;
    const double* __restrict Z = r.z;
    const double* __restrict Ls = r.l;
    const double* __restrict Ms = r.m;
    const double* __restrict Ns = r.n;
    std::uint8_t* __restrict state = r.state;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j)
        fail(state, j, !finiteRay(X[j], Y[j], Z[j], Ls[j], Ms[j], Ns[j]));
}

} // namespace orvex::batch::ORVEX_BATCH_KERNEL_NAMESPACE
