/*
 * Turns a lens description into a per-surface plan for the vectorised batch kernel and runs that
 * plan over ray arrays in 256-ray chunks spread across the shared thread pool. build fills m_plan
 * and m_image with constants worked out once: frames with their cosines and sines, sphere or
 * asphere terms, squared aperture limits, and mirror turns. selectKernel picks the start, step and
 * finish functions of one instruction-set copy of the kernel, so it and build must run before any
 * trace. trace starts rays, steps them through every surface and then through the image step or a
 * final finiteness check. traceImage reruns only the image step on the rays a trace left in the
 * arrays.
 */
#include "core/BatchTrace.h"

#include "base/ThreadPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvex {

namespace {

// Rays per pass of the kernel: small enough that a pass's arrays stay in the first-level cache.
constexpr std::size_t kChunk = 256;
// The least chunks worth handing to a thread of their own.
constexpr std::size_t kChunksPerThread = 8;

// The image step's plan: no aperture, nothing that ends a ray early.
const batch::TracePlan kImagePlan{};

// NaN fails both comparisons and gives 0; for example sign(-2.5) is 0 - 1 = -1.
int sign(double value) {
    return (value > 0) - (value < 0);
}

// With neither angle set, the order does not matter. Order 0 or 1 decentres before tilting, and 2
// tilts first. Any other order gives Untouched, which enterFrame leaves alone, so a tilted element
// with order 3 moves no ray.
batch::TiltKind tiltKind(double a, double b, float order) {
    if (a == 0 && b == 0)
        return batch::TiltKind::DecentreOnly;
    if (order == 0 || order == 1)
        return batch::TiltKind::DecentreFirst;
    if (order == 2)
        return batch::TiltKind::TiltFirst;
    return batch::TiltKind::Untouched;
}

// The frame of decentre and tilt element `element`, as EnterSurfaceFrame enters it.
void setFrame(batch::SurfaceStep& step, const LensSystem& lens, int element) {
    const double a = lens.WorkTiltA[element];
    const double b = lens.WorkTiltB[element];
    step.decentreX = lens.DecenterX[element];
    step.decentreY = lens.DecenterY[element];
    // Only +0 leaves every coordinate as it is: x - (-0) turns a -0 into +0.
    step.decentres = std::bit_cast<std::uint64_t>(step.decentreX) != 0 ||
                     std::bit_cast<std::uint64_t>(step.decentreY) != 0;
    step.tilt = tiltKind(a, b, lens.TiltOrder[element]);
    step.tiltA = a != 0;
    step.tiltB = b != 0;
    // The cosine and sine are worked out here once per surface, so the kernel's rotation loops
    // only multiply and add.
    step.cosA = std::cos(a);
    step.sinA = std::sin(a);
    step.cosB = std::cos(b);
    step.sinB = std::sin(b);
}

// The sphere step's constants for a surface of radius `radius` between indices before and after.
void setSphere(batch::SurfaceStep& step, double radius, double before, double after) {
    step.kind = batch::StepKind::Sphere;
    // A zero radius stands for a flat surface, curvature 0; a radius of 50 gives 0.02.
    step.curvature = radius != 0 ? 1.0 / radius : 0.0;
    // An index of 0 after the surface makes the step fail every ray. mu is then set to 1 so that
    // nothing divides by zero; otherwise 1.5 before and 1.0 after gives mu 1.5.
    step.failsAll = after == 0;
    step.mu = after != 0 ? before / after : 1.0;
}

void setApertureSquares(batch::SurfaceStep& step) {
    // Needs apertureLimit and screenInner set first. r2 > beyondLimit holds exactly when sqrt(r2)
    // exceeds the limit, and r2 < insideLimit exactly when sqrt(r2) is below it, so the kernel
    // compares squares without taking a root.
    step.beyondLimit = batch::squaredAtMost(step.apertureLimit);
    step.insideLimit = batch::squaredAtLeast(step.apertureLimit);
    step.beyondInner = batch::squaredAtMost(step.screenInner);
}

// Sized once before any part runs, so the threads only write into their own slices of the scratch
// arrays.
void resizeScratch(BatchRays& rays, std::size_t count) {
    rays.scratchP.resize(count);
    rays.scratchQ.resize(count);
    rays.scratchS.resize(count);
    rays.scratchZ0.resize(count);
    rays.scratchN0.resize(count);
    rays.scratchDone.resize(count);
}

} // namespace

namespace batch {

// A square and its neighbours are within an ulp or two of the answer; the bound only keeps the walk finite.
constexpr int kSquareSteps = 64;

// Walks down from v * v while its root exceeds v, then up while the next double's root is still at
// most v. It returns the largest t with sqrt(t) <= v. For v = 3, 9 has root 3, and the next
// double's root exceeds 3, so 9 is returned. A NaN or +inf passes through unchanged; a negative v
// gives -inf, which every r2 exceeds.
double squaredAtMost(double v) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (std::isnan(v) || v == inf)
        return v;
    if (v < 0)
        return -inf; // every square root (of r2 >= 0) exceeds v
    double t = v * v;
    for (int i = 0; i < kSquareSteps && std::sqrt(t) > v; ++i)
        t = std::nextafter(t, 0.0);
    for (int i = 0; i < kSquareSteps && std::sqrt(std::nextafter(t, inf)) <= v; ++i)
        t = std::nextafter(t, inf);
    return t;
}

// This is the mirror of squaredAtMost: it returns the smallest t with sqrt(t) >= v. For v <= 0 it
// returns 0, and no r2 falls below 0.
double squaredAtLeast(double v) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (std::isnan(v) || v == inf)
        return v;
    if (v <= 0)
        return 0; // no square root falls below v
    double t = v * v;
    for (int i = 0; i < kSquareSteps && std::sqrt(t) < v; ++i)
        t = std::nextafter(t, inf);
    // The t > 0 test keeps the downward walk from leaving the non-negative squares.
    for (int i = 0; i < kSquareSteps && t > 0 && std::sqrt(std::nextafter(t, 0.0)) >= v; ++i)
        t = std::nextafter(t, 0.0);
    return t;
}

} // namespace batch

namespace {

// Arrays handed back by this thread's BatchRays, kept for the next ones.
constexpr std::size_t kKeptArrays = 16;

// Each thread has its own list, so handing arrays back and taking them needs no lock.
std::vector<BatchArrays>& keptArrays() {
    thread_local std::vector<BatchArrays> kept;
    return kept;
}

} // namespace

// Reuses the last arrays this thread handed back, if any. resize(0) then empties them but keeps
// their capacity.
BatchRays::BatchRays() {
    std::vector<BatchArrays>& kept = keptArrays();
    if (!kept.empty()) {
        static_cast<BatchArrays&>(*this) = std::move(kept.back());
        kept.pop_back();
    }
    resize(0);
}

// Delegates to the default constructor first so the copy can land in reused capacity.
BatchRays::BatchRays(const BatchRays& other) : BatchRays() {
    static_cast<BatchArrays&>(*this) = other;
}

// Arrays that never grew (x has no capacity) are not kept, and at most kKeptArrays wait per
// thread.
BatchRays::~BatchRays() {
    std::vector<BatchArrays>& kept = keptArrays();
    if (kept.size() < kKeptArrays && x.capacity() != 0)
        kept.push_back(std::move(static_cast<BatchArrays&>(*this)));
}

// The scratch arrays are left alone here; runChunks sizes them.
void BatchRays::resize(std::size_t count) {
    for (auto* v : {&x, &y, &z, &l, &m, &n, &path, &objectPath})
        v->resize(count);
    hits.resize(count);
    state.resize(count);
}

// __builtin_cpu_init fills the feature data that __builtin_cpu_supports reads. The AVX-512 kernel
// needs all five subsets. Off x86-64 with GCC or Clang, only the baseline counts as supported.
bool batchKernelSupported(BatchKernelVariant variant) {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    switch (variant) {
    case BatchKernelVariant::Baseline:
        return true;
    case BatchKernelVariant::Avx2:
        return __builtin_cpu_supports("avx2");
    case BatchKernelVariant::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512cd");
    }
    return false;
#else
    return variant == BatchKernelVariant::Baseline;
#endif
}

BatchKernelVariant bestBatchKernel() {
    // The lambda runs once, on the first call, and later calls return the stored answer.
    static const BatchKernelVariant best = [] {
        if (batchKernelSupported(BatchKernelVariant::Avx512))
            return BatchKernelVariant::Avx512;
        if (batchKernelSupported(BatchKernelVariant::Avx2))
            return BatchKernelVariant::Avx2;
        return BatchKernelVariant::Baseline;
    }();
    return best;
}

void BatchTracer::selectKernel(int variant, unsigned threads) {
    m_threads = threads;
    // A negative variant asks for the best one; a requested variant the processor lacks falls back
    // to Baseline.
    auto chosen = variant < 0 ? bestBatchKernel() : static_cast<BatchKernelVariant>(variant);
    if (!batchKernelSupported(chosen))
        chosen = BatchKernelVariant::Baseline;
    switch (chosen) {
    case BatchKernelVariant::Avx512:
        m_kernel = {batch::avx512::start, batch::avx512::step, batch::avx512::finish};
        break;
    case BatchKernelVariant::Avx2:
        m_kernel = {batch::avx2::start, batch::avx2::step, batch::avx2::finish};
        break;
    case BatchKernelVariant::Baseline:
        m_kernel = {batch::baseline::start, batch::baseline::step, batch::baseline::finish};
        break;
    }
}

void BatchTracer::build(const LensSystem& lens, const std::vector<double>& index,
                        const TraceSettings& settings, const BatchTraceOptions& options) {
    // If an OrvexError is thrown, m_valid is set false, and every later trace marks all its rays
    // failed.
    try {
        batch::TracePlan& plan = m_plan;
        // An ObjectDistance of 0 means an object at infinity: every ray starts along the beam
        // direction.
        plan.finiteObject = lens.ObjectDistance != 0;
        plan.objectDistance = lens.ObjectDistance;
        plan.entrancePupil = settings.entrancePupilMm;
        plan.beamL = settings.beamL;
        plan.beamM = settings.beamM;
        plan.beamN = settings.beamN;
        plan.objectX = settings.objectXMm;
        plan.objectY = settings.objectHeightMm;
        plan.pupilStep = settings.entrancePupilMm != 0;
        plan.objectPathOnVertex = options.opticalPath;
        plan.stopAtAperture = options.stopAtAperture;
        plan.apertureAfterMirrorTurn = options.apertureAfterMirrorTurn;
        plan.pupil.distance = settings.entrancePupilMm;
        // The pupil step is flat with index ratio 1, so it carries rays to the pupil plane.
        setSphere(plan.pupil, 0, 1, 1);

        const int count = lens.SurfaceCount;
        plan.surfaces.resize(static_cast<std::size_t>(std::max(count, 0)));
        // Lens arrays are indexed from 1, and surface i fills plan step i - 1. index needs count +
        // 1 entries. The first step's distance is 0 because rays start on its vertex plane.
        for (int i = 1; i <= count; ++i) {
            batch::SurfaceStep& step = plan.surfaces[static_cast<std::size_t>(i - 1)];
            const double before =
                i == 1 ? (options.objectSpaceIndexFromArray ? index[0] : 1.0) : index[i - 1];
            const double after = index[i];
            step.distance = i == 1 ? 0.0 : lens.Thickness[i - 1];
            setFrame(step, lens, i);
            const float type = lens.SurfaceType[i];
            const bool screen = type == surface_type::ObsScreen;
            if (type == surface_type::Sphere || (screen && !options.screenAsAsphere)) {
                setSphere(step, lens.Radius[i], before, after);
            } else if (type == surface_type::Conic || type == surface_type::HighOrder || screen) {
                setSphere(step, lens.Radius[i], before, after);
                step.kind = batch::StepKind::Asphere;
                // This is c squared times (conic + 1). A paraboloid (conic -1) gives 0, so the
                // root in the Newton step stays 1.
                step.conicFactor = step.curvature * step.curvature * (lens.Conic[i] + 1);
                const bool conicOnly = options.conicWithoutAsphericTerms && type == surface_type::Conic;
                step.A4 = conicOnly ? 0 : lens.A4[i];
                step.A6 = conicOnly ? 0 : lens.A6[i];
                step.A8 = conicOnly ? 0 : lens.A8[i];
            }
            // Only types below ObsScreen get the vignetting margin added to their semi-diameter.
            if (type < surface_type::ObsScreen) {
                step.aperture = batch::ApertureKind::SemiDiameter;
                step.apertureLimit = lens.SemiDiam[i] + options.vignettingMarginMm;
            } else if (screen) {
                step.aperture = batch::ApertureKind::Screen;
                step.apertureLimit = lens.SemiDiam[i];
                step.screenInner = lens.ObsInner[i];
            }
            setApertureSquares(step);
            step.opticalPath = options.opticalPath;
            step.indexBefore = before;
            const bool wl1 = options.mirrorSignsFromWavelength1;
            const double signBefore = wl1 ? (i == 1 ? 1.0 : lens.IndexWL1[i - 1]) : before;
            const double signAfter = wl1 ? lens.IndexWL1[i] : after;
            // A change of index sign across a tilted surface marks a mirror. For example, 1.0
            // before and -1.0 after, with tiltA set, turns the rays after the step.
            step.mirrorTurn = sign(signBefore) != sign(signAfter) && (step.tiltA || step.tiltB);
        }

        m_traceToImage = settings.traceToImage;
        // The image step has the same index on both sides, so mu is 1, and its frame is element
        // count + 1.
        const double imageIndex = lens.IndexWL1[count];
        m_image.distance = settings.imageDistanceMm;
        setFrame(m_image, lens, count + 1);
        setSphere(m_image, settings.imageRadiusMm, imageIndex, imageIndex);
    } catch (const OrvexError&) {
        m_valid = false;
    }
}

void BatchTracer::run(const double* startX, const double* startY, BatchRays& rays, std::size_t first,
                      std::size_t count, bool surfaces, const batch::SurfaceStep* image) const {
    // Each pointer is offset to the chunk's first ray, so the kernel sees rays 0 to count - 1 of
    // this chunk only.
    batch::RayArrays r{rays.x.data() + first,
                       rays.y.data() + first,
                       rays.z.data() + first,
                       rays.l.data() + first,
                       rays.m.data() + first,
                       rays.n.data() + first,
                       rays.path.data() + first,
                       rays.objectPath.data() + first,
                       rays.hits.data() + first,
                       rays.state.data() + first,
                       count};
    batch::StepScratch w{rays.scratchP.data() + first,  rays.scratchQ.data() + first,
                         rays.scratchS.data() + first,  rays.scratchZ0.data() + first,
                         rays.scratchN0.data() + first, rays.scratchDone.data() + first};
    // With surfaces false, the arrays already hold traced rays, and only the image step runs on
    // them.
    if (surfaces) {
        m_kernel.start(m_plan, startX + first, startY + first, r);
        for (const batch::SurfaceStep& step : m_plan.surfaces)
            m_kernel.step(step, m_plan, r, w, false);
    }
    // The image step is passed last = true, so it ends the trace itself; otherwise finish does
    // that alone.
    if (image)
        m_kernel.step(*image, kImagePlan, r, w, true);
    else
        m_kernel.finish(r);
}

void BatchTracer::runChunks(const double* startX, const double* startY, BatchRays& rays, bool surfaces,
                            const batch::SurfaceStep* image) const {
    const std::size_t count = rays.size();
    resizeScratch(rays, count);
    // This rounds up. For example, 3000 rays give 12 chunks, and 12 / 8 makes 1 part, which stays
    // on the caller's thread. 20000 rays give 79 chunks and up to 9 parts.
    const std::size_t chunks = (count + kChunk - 1) / kChunk;
    ThreadPool& pool = ThreadPool::shared();
    const unsigned threads = m_threads == 0 ? pool.threads() : std::min(m_threads, pool.threads());
    // Waking a thread costs about as much as tracing a few thousand ray-surfaces, so each thread gets one
    // run of consecutive chunks, and a small batch stays on the caller's thread.
    const std::size_t parts =
        std::max<std::size_t>(1, std::min<std::size_t>(threads, chunks / kChunksPerThread));
    // Each part writes only its own rays, so any number of threads gives the same arrays.
    pool.run(
        parts,
        [&](std::size_t part) {
            // Splits the chunks evenly. For 79 chunks in 8 parts, part 0 takes chunks 0 to 8 and
            // part 1 takes 9 to 18.
            const std::size_t begin = chunks * part / parts, end = chunks * (part + 1) / parts;
            for (std::size_t chunk = begin; chunk < end; ++chunk) {
                const std::size_t first = chunk * kChunk;
                // The last chunk holds only the rays that remain.
                run(startX, startY, rays, first, std::min(kChunk, count - first), surfaces, image);
            }
        },
        threads);
}

void BatchTracer::trace(const double* startX, const double* startY, std::size_t count,
                        BatchRays& rays) const {
    // The arrays are resized before the validity check so that a failed plan still marks exactly
    // count rays.
    rays.resize(count);
    if (!m_valid) {
        std::fill(rays.state.begin(), rays.state.end(), batch::kFailed);
        return;
    }
    runChunks(startX, startY, rays, true, m_traceToImage ? &m_image : nullptr);
}

void BatchTracer::trace(const PupilRaySet& set, long last, BatchRays& rays) const {
    // last is the index of the final ray, and -1 means none. Only the first PupilArray::count rays
    // come from the set.
    const std::size_t count = last >= 0 ? static_cast<std::size_t>(last) + 1 : 0;
    const std::size_t inArrays = std::min<std::size_t>(count, PupilArray::count);
    trace(&set.PupilX[0], &set.PupilY[0], inArrays, rays);
    // The rays added by this resize would otherwise keep the value resize gives them, so they are
    // marked failed.
    rays.resize(count);
    std::fill(rays.state.begin() + static_cast<long>(inArrays), rays.state.end(), batch::kFailed);
}

void BatchTracer::traceImage(double imageDistanceMm, BatchRays& rays) const {
    if (!m_valid) {
        std::fill(rays.state.begin(), rays.state.end(), batch::kFailed);
        return;
    }
    // Works on a copy, so the stored image step and its distance stay unchanged for other callers.
    batch::SurfaceStep image = m_image;
    image.distance = imageDistanceMm;
    runChunks(nullptr, nullptr, rays, false, &image);
}

} // namespace orvex
