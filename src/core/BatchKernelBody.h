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

namespace orvex::batch::ORVEX_BATCH_KERNEL_NAMESPACE {

namespace {

// v - v is 0 for every finite v and NaN for an infinity or a NaN; unlike a library test it vectorises.
inline bool finite(double v) {
    return v - v == 0;
}

// The scalar steps end a ray whose position or direction is no longer finite. The kernel tests that once,
// when a ray's trace ends (or an aperture stops it), not after every step: once one of the six is an
// infinity or a NaN, some one of them stays so through every later step. A sum or product with an
// infinity or a NaN is one too (0 * inf is NaN), and each step adds or multiplies every input into some
// output: a position through x0 + D * L, a direction N through z = D * N, the rotations through
// y * cos + dz * sin. The Newton loop's own test catches what it divides away.
inline bool finiteRay(double x, double y, double z, double l, double m, double n) {
    return finite(x) & finite(y) & finite(z) & finite(l) & finite(m) & finite(n);
}

// Bitwise operators throughout, not && and ||: a branch in a loop body keeps it from vectorising.
// `kept` where `keep`, else `fresh`, by bit masks: a plain ?: here becomes a conditional store, which
// keeps the loop from vectorising below AVX-512.
inline double pick(bool keep, double kept, double fresh) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(keep);
    return __builtin_bit_cast(double, (__builtin_bit_cast(std::uint64_t, kept) & mask) |
                                          (__builtin_bit_cast(std::uint64_t, fresh) & ~mask));
}

inline void fail(std::uint8_t* __restrict state, std::size_t j, bool bad) {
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

inline bool stoppedBy(const Rim& rim, double r2) {
    return (rim.screen & (rim.beyondInner < r2) & (r2 < rim.inside)) | (!rim.screen & (r2 > rim.beyond));
}

// The sphere (or plane) step of TraceSphere over every ray. Each failure of the scalar step leaves the ray
// no longer finite, which the end of the trace finds: a direction N of 0 makes the way to the vertex plane
// infinite or NaN, a miss (hit < 0) or a total reflection (refract < 0) a square root NaN, and B + cos I of 0
// the distance D infinite or NaN. With CountsHits it is also the counting aperture test, on the point while
// it is still in registers: a second pass over the arrays would cost a sixth of the step.
template <bool CountsHits>
void sphereStep(double distance, double c, double mu, RayArrays r, Rim rim = {}) {
    double* __restrict X = r.x;
    double* __restrict Y = r.y;
    double* __restrict Z = r.z;
    double* __restrict Ls = r.l;
    double* __restrict Ms = r.m;
    double* __restrict Ns = r.n;
    std::int32_t* __restrict hits = r.hits;
    const std::uint8_t* __restrict state = r.state;
    ORVEX_DISJOINT_ARRAYS
    for (std::size_t j = 0; j < r.count; ++j) {
        const double L = Ls[j], M = Ms[j], N = Ns[j];
        const double toPlane = (distance - Z[j]) / N;
        const double x0 = X[j] + toPlane * L;
        const double y0 = Y[j] + toPlane * M;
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
        X[j] = x;
        Y[j] = y;
        Z[j] = z;
        Ls[j] = l;
        Ms[j] = m;
        Ns[j] = n;
        if constexpr (CountsHits)
            hits[j] += static_cast<std::int32_t>(stoppedBy(rim, x * x + y * y) & (state[j] == kRunning));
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

void start(const TracePlan& plan, const double* startX, const double* startY, RayArrays r) {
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
    const std::size_t count = r.count;
    // One loop per kind of object, each with its constants in registers: a test of the plan inside the
    // loop would keep it scalar.
    if (!plan.finiteObject) {
        const double L = plan.beamL, M = plan.beamM, N = plan.beamN;
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < count; ++j) {
            X[j] = X0[j];
            Y[j] = Y0[j];
            Z[j] = 0;
            Ls[j] = L;
            Ms[j] = M;
            Ns[j] = N;
            path[j] = 0;
            objectPath[j] = 0;
            hits[j] = 0;
            state[j] = kRunning;
        }
    } else {
        const double toPupil = plan.objectDistance - plan.entrancePupil;
        const double objectX = plan.objectX, objectY = plan.objectY;
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < count; ++j) {
            const double x = X0[j], y = Y0[j];
            const double dx = x - objectX;
            const double dy = y - objectY;
            const double P = __builtin_sqrt(dx * dx + dy * dy + toPupil * toPupil);
            X[j] = x;
            Y[j] = y;
            Z[j] = 0;
            Ns[j] = toPupil / P;
            Ms[j] = dy / P;
            Ls[j] = dx / P;
            path[j] = 0;
            objectPath[j] = P;
            hits[j] = 0;
            // kFailed is 1.
            state[j] = static_cast<std::uint8_t>(P == 0);
        }
    }
    if (plan.pupilStep)
        sphereStep<false>(plan.pupil.distance, plan.pupil.curvature, plan.pupil.mu, r);
    if (plan.objectPathOnVertex && plan.finiteObject) {
        const double O = plan.objectDistance;
        const double objectX = plan.objectX, objectY = plan.objectY;
        ORVEX_DISJOINT_ARRAYS
        for (std::size_t j = 0; j < count; ++j) {
            const double dxOnVertex = X[j] - objectX;
            const double dyOnVertex = Y[j] - objectY;
            objectPath[j] = __builtin_sqrt(dxOnVertex * dxOnVertex + dyOnVertex * dyOnVertex + O * O);
        }
    }
}

void step(const SurfaceStep& k, const TracePlan& plan, RayArrays r, StepScratch w) {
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
    // The counting test straight after the step, with nothing between that changes a ray.
    const bool countsInStep = k.kind == StepKind::Sphere && rim && !plan.stopAtAperture && !k.opticalPath &&
                              (apertureFirst || !k.mirrorTurn);
    if (countsInStep)
        sphereStep<true>(k.distance, k.curvature, k.mu, r, rimOf(k));
    else if (k.kind == StepKind::Sphere)
        sphereStep<false>(k.distance, k.curvature, k.mu, r);
    else if (k.kind == StepKind::Asphere)
        asphereStep(k, r, w);
    if (k.opticalPath)
        opticalPath(k, r, w);
    const auto apertureTest = plan.stopAtAperture ? apertureStopping : aperture;
    if (countsInStep) {
        if (k.mirrorTurn)
            turnAfterMirror(k, r);
        return;
    }
    if (apertureFirst && rim)
        apertureTest(k, r);
    if (k.mirrorTurn)
        turnAfterMirror(k, r);
    if (!apertureFirst && rim)
        apertureTest(k, r);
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
