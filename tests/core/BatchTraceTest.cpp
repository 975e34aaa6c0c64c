#include "core/BatchTrace.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace orvex;

namespace {

int addSurface(LensSystem& lens, double radius, double thickness, double index, float type, double semiDiam) {
    const int i = ++lens.SurfaceCount;
    lens.Radius[i] = radius;
    lens.Thickness[i] = thickness;
    lens.IndexWL1[i] = index;
    lens.SurfaceType[i] = type;
    lens.SemiDiam[i] = semiDiam;
    lens.TiltOrder[i] = 1;
    return i;
}

// The all-spherical triplet of the benchmarks, with apertures that cut the edge of the oblique beam.
LensSystem cookeTriplet() {
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 22.01359, 3.25896, 1.6226086, surface_type::Sphere, 6.5);
    addSurface(lens, -435.76044, 6.00755, 1, surface_type::Sphere, 6.5);
    addSurface(lens, -22.21328, 0.99997, 1.6236551, surface_type::Sphere, 4.2);
    addSurface(lens, 20.29192, 4.75041, 1, surface_type::Sphere, 4);
    addSurface(lens, 79.68360, 2.95208, 1.6226086, surface_type::Sphere, 6);
    addSurface(lens, -18.39533, 42.20778, 1, surface_type::Sphere, 6);
    lens.TiltOrder[7] = 1;
    return lens;
}

// Conic and high-order surfaces, both tilt orders, decentres, a surface type the trace skips, an
// obscuration screen, a tilted fold mirror and a tilted, decentred image plane; a finite object.
LensSystem tiltedAspheric() {
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    int i = addSurface(lens, 40, 6, 1.5168, surface_type::Conic, 12);
    lens.Conic[i] = -0.5;
    lens.DecenterY[i] = 0.3f;
    lens.WorkTiltA[i] = -0.02;
    i = addSurface(lens, -60, 10, 1, surface_type::HighOrder, 12);
    lens.Conic[i] = 0.2;
    lens.A4[i] = 1e-5;
    lens.A6[i] = -2e-8;
    lens.A8[i] = 1e-11;
    lens.WorkTiltB[i] = 0.03;
    lens.DecenterX[i] = -0.2f;
    lens.TiltOrder[i] = 2;
    addSurface(lens, 0, 3, 1, 7, 12);
    i = addSurface(lens, 0, 5, 1, surface_type::ObsScreen, 1.5);
    lens.ObsInner[i] = 0.2;
    i = addSurface(lens, 0, -30, -1, surface_type::Sphere, 6);
    lens.WorkTiltA[i] = 0.1;
    lens.WorkTiltB[i] = -0.04;
    lens.DecenterY[i + 1] = 0.5f;
    lens.WorkTiltA[i + 1] = 0.05;
    lens.TiltOrder[i + 1] = 2;
    lens.ObjectDistance = 200;
    return lens;
}

// A glass block whose steep back surface sends the outer rays into total reflection and lets the
// outermost miss it; `type` chooses a sphere or a conic that the outer rays cannot reach.
LensSystem steepBack(float type) {
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 0, 2, 1.8, surface_type::Sphere, 3);
    const int i = addSurface(lens, -6, 0, 1, type, 20);
    lens.Conic[i] = 0.5;
    lens.A4[i] = 1e-4;
    lens.TiltOrder[i + 1] = 1;
    return lens;
}

// A glass block so long that the steeper rays inside it overflow on their way to its plane back, while
// the others arrive finite, far beyond every aperture.
LensSystem overflowingBlock() {
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 5, 1.7e308, 1.8, surface_type::Sphere, 20);
    addSurface(lens, 0, 5, 1, surface_type::Sphere, 20);
    lens.TiltOrder[3] = 1;
    return lens;
}

struct Outcome {
    bool failed = false;
    std::string message;
    int hits = 0;
    TraceRay ray;
};

Outcome traceAlone(const LensSystem& lens, const TraceSettings& settings, double x, double y, double margin) {
    Outcome out;
    try {
        TraceThroughSystem(out.ray, lens, lens.IndexWL1, settings, x, y, [&](int surface, const TraceRay& r) {
            if (IsVignetted(lens, surface, r, margin))
                ++out.hits;
        });
    } catch (const OrvexError& e) {
        out.failed = true;
        out.message = e.what();
    }
    return out;
}

bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct Case {
    const char* name;
    std::function<LensSystem()> design;
    TraceSettings settings;
    double pupilRadius;
    double margin;
};

TraceSettings settings(double fieldDegrees, double entrancePupil, double imageDistance) {
    TraceSettings s;
    const double a = fieldDegrees * 3.14159265358979 / 180;
    s.beamM = std::sin(a);
    s.beamN = std::cos(a);
    s.entrancePupilMm = entrancePupil;
    s.imageDistanceMm = imageDistance;
    return s;
}

std::vector<Case> cases() {
    TraceSettings finite = settings(0, 4, 40);
    finite.objectHeightMm = 6;
    finite.objectXMm = 1.5;
    finite.imageRadiusMm = -80;
    // The rays start on the first vertex plane: no step to an entrance-pupil plane.
    TraceSettings finiteOnVertex = finite;
    finiteOnVertex.entrancePupilMm = 0;
    LensSystem zeroIndex = cookeTriplet();
    zeroIndex.IndexWL1[3] = 0;
    LensSystem tooMany = cookeTriplet();
    tooMany.SurfaceCount = 110;
    // Rays totally reflected outside the rim of the surface that reflects them: the reflection, not the
    // rim, ends them.
    LensSystem reflectedOutside = steepBack(surface_type::Sphere);
    reflectedOutside.SemiDiam[1] = 10;
    reflectedOutside.SemiDiam[2] = 3.5;
    return {
        {"triplet on axis", cookeTriplet, settings(0, 11.5, 42.20778), 6, kSpotVignettingMarginMm},
        {"triplet at 20 degrees", cookeTriplet, settings(20, 11.5, 42.20778), 6, 0.5},
        {"tilted aspheric, finite object", tiltedAspheric, finite, 7, kSpotVignettingMarginMm},
        {"tilted aspheric, finite object, start on the first vertex", tiltedAspheric, finiteOnVertex, 7,
         kSpotVignettingMarginMm},
        {"sphere: total reflection and misses", [] { return steepBack(surface_type::Sphere); },
         settings(3, -1, 5), 5, kSpotVignettingMarginMm},
        {"conic: total reflection and misses", [] { return steepBack(surface_type::Conic); },
         settings(3, 0, 5), 5.5, kSpotVignettingMarginMm},
        {"index 0", [zeroIndex] { return zeroIndex; }, settings(5, 0, 40), 4, kSpotVignettingMarginMm},
        {"surface count out of range", [tooMany] { return tooMany; }, settings(5, 0, 40), 4, 0.1},
        {"overflow inside a long block", overflowingBlock, settings(0, 0, 5), 4.5, kSpotVignettingMarginMm},
        {"sphere: total reflection outside the rim", [reflectedOutside] { return reflectedOutside; },
         settings(3, 0, 5), 5, kSpotVignettingMarginMm},
    };
}

std::vector<BatchKernelVariant> variants() {
    std::vector<BatchKernelVariant> out;
    for (auto v : {BatchKernelVariant::Baseline, BatchKernelVariant::Avx2, BatchKernelVariant::Avx512})
        if (batchKernelSupported(v))
            out.push_back(v);
    return out;
}

} // namespace

// Every variant, traced to the image at once or to the last surface and then to the image, gives the
// scalar trace's image point and aperture hits bit for bit, and fails exactly where the scalar trace does.
TEST(BatchTrace, EveryVariantGivesTheScalarTraceBitForBit) {
    for (const Case& c : cases()) {
        const LensSystem lens = c.design();
        std::vector<double> xs, ys;
        const int n = 23;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                xs.push_back(c.pupilRadius * (2.0 * j / (n - 1) - 1));
                ys.push_back(c.pupilRadius * (1 - 2.0 * i / (n - 1)));
            }
        std::vector<Outcome> scalar;
        int failures = 0;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            scalar.push_back(traceAlone(lens, c.settings, xs[k], ys[k], c.margin));
            failures += scalar.back().failed ? 1 : 0;
        }
        for (BatchKernelVariant variant : variants()) {
            for (bool split : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", variant " + std::to_string(static_cast<int>(variant)) +
                             (split ? ", image step apart" : ""));
                BatchTraceOptions options;
                options.vignettingMarginMm = c.margin;
                options.variant = static_cast<int>(variant);
                TraceSettings s = c.settings;
                s.traceToImage = !split;
                const BatchTracer tracer(lens, lens.IndexWL1, s, options);
                BatchRays rays;
                tracer.trace(xs.data(), ys.data(), xs.size(), rays);
                if (split)
                    tracer.traceImage(c.settings.imageDistanceMm, rays);
                int mismatches = 0;
                for (std::size_t k = 0; k < xs.size(); ++k) {
                    const Outcome& o = scalar[k];
                    if (rays.failed(k) != o.failed) {
                        ++mismatches;
                        continue;
                    }
                    if (o.failed)
                        continue;
                    const bool equal = same(rays.x[k], o.ray.PosX) && same(rays.y[k], o.ray.PosY) &&
                                       same(rays.z[k], o.ray.PosZ) && same(rays.l[k], o.ray.DirL) &&
                                       same(rays.m[k], o.ray.DirM) && same(rays.n[k], o.ray.DirN) &&
                                       rays.hits[k] == o.hits;
                    mismatches += equal ? 0 : 1;
                }
                EXPECT_EQ(mismatches, 0);
            }
        }
        if (std::string(c.name).find("reflection") != std::string::npos ||
            std::string(c.name).find("overflow") != std::string::npos) {
            EXPECT_GT(failures, 0);
            EXPECT_LT(failures, static_cast<int>(xs.size()));
        }
    }
}

// The squared-radius aperture test answers as the radius does, for every squared radius, at and around the
// limits' squares, whatever the rounding of the square.
TEST(BatchTrace, SquaredRadiiCompareAsTheRadius) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> limits = {0,         -0.0,  -1,        1,      6.5,         6.6,
                                  4.2 + 0.1, 1e-3,  12.7,      1e-170, 1e200,       1e154,
                                  1.3e154,   2e154, 1.797e308, inf,    std::nan("")};
    for (int k = 1; k < 2000; ++k)
        limits.push_back(k * 0.0137 + std::sin(k) * 1e-9);
    for (double v : limits) {
        SCOPED_TRACE(v);
        const double atMost = batch::squaredAtMost(v), atLeast = batch::squaredAtLeast(v);
        std::vector<double> r2s = {0, inf, std::nan(""), v * v, 1, 1e300};
        for (double around : {atMost, atLeast, v * v}) {
            double below = around, above = around;
            for (int step = 0; step < 4; ++step) {
                below = std::nextafter(below, -inf);
                above = std::nextafter(above, inf);
                r2s.push_back(below);
                r2s.push_back(above);
            }
        }
        for (double r2 : r2s) {
            if (r2 < 0)
                continue; // a sum of squares never is
            const double radius = std::sqrt(r2);
            ASSERT_EQ(r2 > atMost, radius > v) << r2;
            ASSERT_EQ(r2 < atLeast, radius < v) << r2;
        }
    }
}

// The failures the fixtures are built to show are the scalar trace's own: total reflection, misses,
// the index 0 and the surface count past the arrays.
TEST(BatchTrace, FixturesShowEveryKindOfFailure) {
    const struct {
        LensSystem lens;
        TraceSettings settings;
        double x, y;
        const char* message;
    } rows[] = {
        {steepBack(surface_type::Sphere), settings(0, 0, 5), 0, 4, "Ray totally reflected at surface 2"},
        {steepBack(surface_type::Sphere), settings(0, 0, 5), 0, 6.5, "Ray misses surface 2"},
        {steepBack(surface_type::Conic), settings(0, 0, 5), 0, 5.5, "Ray misses surface 2"},
        {steepBack(surface_type::Conic), settings(0, 0, 5), 0, 4.2, "Ray totally reflected at surface 2"},
    };
    for (const auto& row : rows) {
        const Outcome o = traceAlone(row.lens, row.settings, row.x, row.y, 0.1);
        EXPECT_EQ(o.message, row.message);
        BatchRays rays;
        BatchTracer(row.lens, row.lens.IndexWL1, row.settings).trace(&row.x, &row.y, 1, rays);
        EXPECT_TRUE(rays.failed(0));
    }
}

// The pool's threads share the rays chunk by chunk; every array, failures included, is the one a single
// thread gives.
TEST(BatchTrace, AllThreadsGiveTheSingleThreadArrays) {
    const LensSystem lens = steepBack(surface_type::Conic);
    const TraceSettings s = settings(3, 0, 5);
    std::vector<double> xs, ys;
    for (int i = 0; i < 20000; ++i) {
        xs.push_back(7 * std::sin(i * 0.61));
        ys.push_back(7 * std::cos(i * 0.37));
    }
    BatchRays one, all;
    BatchTraceOptions options;
    options.threads = 1;
    BatchTracer(lens, lens.IndexWL1, s, options).trace(xs.data(), ys.data(), xs.size(), one);
    BatchTracer(lens, lens.IndexWL1, s).trace(xs.data(), ys.data(), xs.size(), all);
    int failed = 0;
    for (std::size_t k = 0; k < xs.size(); ++k)
        failed += one.failed(k) ? 1 : 0;
    EXPECT_GT(failed, 0);
    EXPECT_EQ(one.state, all.state);
    EXPECT_EQ(one.hits, all.hits);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        if (one.failed(k))
            continue;
        ASSERT_TRUE(same(one.x[k], all.x[k]) && same(one.y[k], all.y[k]) && same(one.n[k], all.n[k])) << k;
    }
}

// With the optical path summed and the trace ended at the first aperture, a batch gives the wavefront
// trace's exit rays bit for bit, and fails where it fails.
TEST(BatchTrace, OpticalPathsAreTheWavefrontTraceOnes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const LensSystem lens = c.design();
        SurfaceIndices index = lens.IndexWL1;
        index[0] = 1;
        wavefront::OpdRayStart start;
        start.entrancePupilMm = c.settings.entrancePupilMm;
        start.beamL = c.settings.beamL;
        start.beamM = c.settings.beamM;
        start.beamN = c.settings.beamN;
        start.objectHeightMm = c.settings.objectHeightMm;
        start.objectXMm = c.settings.objectXMm;
        std::vector<double> xs, ys;
        for (int i = 0; i < 400; ++i) {
            xs.push_back(c.pupilRadius * std::sin(i * 0.61));
            ys.push_back(c.pupilRadius * std::cos(i * 0.37));
        }
        const BatchTracer tracer(lens, index, wavefront::exitRaySettings(start), wavefront::exitRayOptions());
        // A design the batch cannot take leaves every ray to the one-ray trace, which may end it at an
        // aperture before it meets what the batch refused.
        if (!tracer.valid())
            continue;
        BatchRays rays;
        tracer.trace(xs.data(), ys.data(), xs.size(), rays);
        int mismatches = 0;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            TraceRay ray;
            wavefront::ExitRay alone, batch;
            bool failed = false, passed = false;
            try {
                passed = wavefront::traceExitRay(ray, lens, index, start, xs[k], ys[k], true, alone);
            } catch (const OrvexError&) {
                failed = true;
            }
            if (failed != rays.failed(k)) {
                ++mismatches;
            } else if (!failed) {
                const bool batchPassed = wavefront::loadExitRay(rays, k, batch);
                mismatches += batchPassed != passed ? 1 : 0;
                if (passed && batchPassed)
                    mismatches += same(alone.opticalPath, batch.opticalPath) &&
                                          same(alone.objectPath, batch.objectPath) &&
                                          same(alone.x, batch.x) && same(alone.y, batch.y) &&
                                          same(alone.z, batch.z) && same(alone.l, batch.l) &&
                                          same(alone.m, batch.m) && same(alone.n, batch.n)
                                      ? 0
                                      : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}
