#pragma once
#include "core/BatchKernel.h"
#include "base/Errors.h"
#include "core/LensSystem.h"
#include "core/PupilRaySet.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex {

/// The instruction sets the batch kernel is built for; every one gives the same numbers.
enum class BatchKernelVariant { Baseline, Avx2, Avx512 };

/// True when this machine runs `variant`.
bool batchKernelSupported(BatchKernelVariant variant);

/// The fastest variant this machine runs, chosen once at start-up.
BatchKernelVariant bestBatchKernel();

/// The arrays of a BatchRays.
struct BatchArrays {
    std::vector<double> x, y, z; // mm, in the frame of the last surface traced (the image frame at the end)
    std::vector<double> l, m, n;
    std::vector<double> path;       // optical path from the entrance-pupil plane, when asked for
    std::vector<double> objectPath; // finite object: object point to the start point
    std::vector<std::int32_t> hits; // surfaces whose aperture stopped the ray
    std::vector<std::uint8_t> state;

    // The kernel's scratch, element j ray j's.
    std::vector<double> scratchP, scratchQ, scratchS, scratchZ0, scratchN0;
    std::vector<std::uint8_t> scratchDone;
};

/// Rays of one batch trace, structure of arrays, element j the ray that started at start point j.
/// A ray whose `state` is batch::kFailed would have raised an error in TraceThroughSystem: its numbers are
/// meaningless, and a caller that needs the error, or the state the error leaves, traces it again alone.
/// The arrays' memory is kept by the thread for the next BatchRays it makes: a fresh megabyte of arrays
/// for every trace would cost more page faults than the trace costs arithmetic.
struct BatchRays : BatchArrays {
    BatchRays();
    BatchRays(const BatchRays& other);
    BatchRays& operator=(const BatchRays&) = default;
    BatchRays(BatchRays&&) noexcept = default;
    BatchRays& operator=(BatchRays&&) noexcept = default;
    ~BatchRays();

    std::size_t size() const { return x.size(); }
    bool failed(std::size_t j) const { return state[j] == batch::kFailed; }
    bool stopped(std::size_t j) const { return state[j] == batch::kStopped; }
    void resize(std::size_t count);
    /// Copies ray j's position and direction into `ray`, as the scalar trace would have left them.
    void load(std::size_t j, TraceRay& ray) const {
        ray.PosX = x[j];
        ray.PosY = y[j];
        ray.PosZ = z[j];
        ray.DirL = l[j];
        ray.DirM = m[j];
        ray.DirN = n[j];
    }
};

/// What a batch trace does at each surface besides the step itself.
struct BatchTraceOptions {
    /// Margin of the aperture test beyond a semi-diameter; each stopping surface adds 1 to BatchRays.hits.
    double vignettingMarginMm = kSpotVignettingMarginMm;
    /// The trace of a ray ends at the first aperture that stops it (BatchRays.state kStopped).
    bool stopAtAperture = false;
    /// Obscuration screens are met by the aspheric intersection instead of the spherical one.
    bool screenAsAsphere = false;
    /// The index in front of surface 1 is element 0 of the index array instead of air's 1.
    bool objectSpaceIndexFromArray = false;
    /// A tilted mirror turns its frame when the signs of LensSystem.IndexWL1 change there, whatever
    /// wavelength is traced.
    bool mirrorSignsFromWavelength1 = false;
    /// The aperture test comes after a tilted mirror has turned its frame.
    bool apertureAfterMirrorTurn = false;
    /// A surface typed as a plain conic is traced without the aspheric terms it may still hold.
    bool conicWithoutAsphericTerms = false;
    /// Accumulate the optical path (BatchRays.path); the object leg of a finite object
    /// (BatchRays.objectPath) then ends on the vertex plane of surface 1.
    bool opticalPath = false;
    /// Instruction set; bestBatchKernel() when not set.
    int variant = -1;
    /// Threads of the engine's pool that share the rays, the caller's included; 0: all.
    unsigned threads = 0;
};

/// Traces many rays of one field and wavelength through the design, surface by surface over arrays, with
/// the numbers of TraceThroughSystem bit for bit. The per-surface constants and every index into the
/// design are worked out once, when the tracer is made.
class BatchTracer {
  public:
    /// As TraceThroughSystem with `index` (element 0 read only with options.objectSpaceIndexFromArray) and
    /// `settings`.
    /// Never throws for the design: what TraceThroughSystem would throw makes every ray kFailed.
    template <typename Indices>
    BatchTracer(const LensSystem& lens, const Indices& index, const TraceSettings& settings,
                const BatchTraceOptions& options = {}) {
        std::vector<double> values;
        try {
            values.reserve(static_cast<std::size_t>(lens.SurfaceCount > 0 ? lens.SurfaceCount + 1 : 1));
            for (int i = 0; i <= lens.SurfaceCount; ++i)
                values.push_back((options.objectSpaceIndexFromArray || i > 0) ? static_cast<double>(index[i])
                                                                              : 1.0);
        } catch (const OrvexError&) {
            m_valid = false;
        }
        if (m_valid)
            build(lens, values, settings, options);
        selectKernel(options.variant, options.threads);
    }

    /// Traces rays from (startX[j], startY[j]) mm on the entrance-pupil plane through every surface and, if
    /// the settings say so, to the image surface.
    void trace(const double* startX, const double* startY, std::size_t count, BatchRays& rays) const;

    /// Samples 0..last of a pupil set, each ray j the set's sample j; a sample past the set's arrays is
    /// left kFailed.
    void trace(const PupilRaySet& set, long last, BatchRays& rays) const;

    /// The image step alone, imageDistanceMm behind the last surface, for rays traced without it.
    void traceImage(double imageDistanceMm, BatchRays& rays) const;

    bool valid() const { return m_valid; }

  private:
    void build(const LensSystem& lens, const std::vector<double>& index, const TraceSettings& settings,
               const BatchTraceOptions& options);
    void selectKernel(int variant, unsigned threads);
    void runChunks(const double* startX, const double* startY, BatchRays& rays, bool surfaces,
                   const batch::SurfaceStep* image) const;
    void run(const double* startX, const double* startY, BatchRays& rays, std::size_t first,
             std::size_t count, bool surfaces, const batch::SurfaceStep* image) const;

    bool m_valid = true;
    bool m_traceToImage = true;
    batch::TracePlan m_plan;
    batch::SurfaceStep m_image;
    batch::Kernel m_kernel{};
    unsigned m_threads = 0;
};

/// One ray traced alone, as a caller traces a batch ray marked failed again: TraceThroughSystem with the
/// aperture test of marginMm adding 1 to `hits` at each surface that stops the ray. Throws as
/// TraceThroughSystem, `hits` then counting the surfaces that stopped the ray before it failed.
template <typename Indices>
void TraceCountingHits(TraceRay& ray, const LensSystem& lens, const Indices& index,
                       const TraceSettings& settings, double x, double y, int& hits,
                       double marginMm = kSpotVignettingMarginMm) {
    TraceThroughSystem(ray, lens, index, settings, x, y, [&](int surface, const TraceRay& r) {
        if (IsVignetted(lens, surface, r, marginMm))
            ++hits;
    });
}

} // namespace orvex
