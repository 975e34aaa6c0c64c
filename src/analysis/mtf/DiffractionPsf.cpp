#include "analysis/mtf/DiffractionPsf.h"

#include "analysis/geometric/ChromaticFocalShift.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "core/MeridionalTrace.h"
#include "core/TraceRay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex::mtf {

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kPi = 3.14159265358979;

} // namespace

int psfTransformSize(int gridCount, PsfTransformSize rule) {
    switch (rule) {
    case PsfTransformSize::ByGrid:
        return gridCount == 32 ? 128 : 256;
    case PsfTransformSize::Always256:
        return 256;
    case PsfTransformSize::TwiceGrid:
        return 2 * gridCount;
    }
    return 256;
}

int placePupilFunction(const wavefront::OpdGrid& grid, double beamHalfDiamMm, int N, ComplexField& field) {
    const int n = grid.rows();
    if (n > N)
        throw IndexOutOfRangeError("A pupil grid of " + std::to_string(n) +
                                   " rows does not fit a transform of " + std::to_string(N));
    field.reset(N);
    const int off = (N - n) / 2;
    const double edge = beamHalfDiamMm * beamHalfDiamMm;
    int lit = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double W = grid.opd(a, b);
            const double X = grid.pupilX(a, b);
            const double Y = grid.pupilY(a, b);
            if (!grid.hasOpd(a, b) || X * X + Y * Y > edge)
                continue;
            const int i = N - 1 - off - a;
            const int j = N - 1 - off - b;
            field.Re(i, j) = std::sin(kTwoPi * W);
            field.Im(i, j) = std::cos(kTwoPi * W);
            ++lit;
        }
    return lit;
}

void centredIntensity(const ComplexField& field, PsfMap& map) {
    const int N = field.size;
    const int H = N / 2;
    map.size = N;
    map.value.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(N), 0.0);
    for (int a = 0; a < N; ++a) {
        const int i = (a + H) % N;
        for (int b = 0; b < N; ++b) {
            const int j = (b + H) % N;
            const double re = field.Re(i, j);
            const double im = field.Im(i, j);
            map.value[static_cast<std::size_t>(a) * static_cast<std::size_t>(N) +
                      static_cast<std::size_t>(b)] = re * re + im * im;
        }
    }
}

PsfRun ComputeDiffractionPsf(const LensSystem& lens, const ParaxialData& paraxial,
                             const SurfaceIndices& index, const SurfaceIndices* chiefIndex,
                             const PsfRunSettings& settings, PsfWork& work, Progress& progress) {
    wavefront::OpdGridSettings trace;
    trace.gridHalf = settings.gridHalf;
    trace.wavelengthMm = settings.wavelengthMm;
    trace.fieldY = settings.fieldY;
    trace.fieldX = settings.fieldX;
    trace.imageDistanceMm = settings.imageDistanceMm;
    trace.imageRadiusMm = settings.imageRadiusMm;
    trace.zeroHeightMm = settings.variant.zeroHeightMm;
    trace.lattice = wavefront::LatticeRounding::SinglePrecisionSteps;
    trace.shiftExitPupilByChief = settings.variant.shiftExitPupil;
    trace.chiefIndex = chiefIndex;
    trace.finiteObjectX = settings.variant.finiteObjectX;
    trace.apertureAfterMirrorTurn = settings.variant.apertureAfterMirrorTurn;

    PsfRun run;
    ProgressShare pupilShare(progress, 0, 0.5);
    run.chief = wavefront::TraceOpdGrid(lens, paraxial, index, trace, work.grid, pupilShare);
    run.gridCount = work.grid.rows();

    if (settings.variant.statistics) {
        double sum = 0;
        for (int a = 0; a < run.gridCount; ++a)
            for (int b = 0; b < run.gridCount; ++b)
                if (const double W = work.grid.opd(a, b); W != 0) {
                    sum += W;
                    ++run.litCells;
                }
        if (run.litCells == 0)
            throw DivisionByZeroError("No ray of the pupil grid reaches the image");
        const double mean = sum / run.litCells;
        double squares = 0;
        for (int a = 0; a < run.gridCount; ++a)
            for (int b = 0; b < run.gridCount; ++b)
                if (const double W = work.grid.opd(a, b); W != 0)
                    squares += (W - mean) * (W - mean);
        run.rms = std::sqrt(squares / run.litCells);
    }

    const int N = psfTransformSize(run.gridCount, settings.variant.transformSize);
    const int lit = placePupilFunction(work.grid, lens.BeamHalfDiam, N, work.field);
    const double lines = 2.0 * N;
    Fourier2D(work.field, work.fourier,
              [&](int pass, int line) { progress.report(0.5 + 0.5 * ((pass - 1) * N + line + 1) / lines); });
    centredIntensity(work.field, run.map);
    if (settings.variant.statistics) {
        // The same pupil without aberration peaks at the square of its lit cells, every one adding 1.
        double peak = 0;
        for (const double v : run.map.value)
            peak = std::max(peak, v);
        run.strehl = lit == 0 ? 0 : peak / (static_cast<double>(lit) * lit);
    }
    return run;
}

PolychromaticSet polychromaticWavelengths(const LensSystem& lens) {
    PolychromaticSet set;
    float shortest = 111111;
    float longest = 0;
    for (int i = 1; i <= lens.WLCount; ++i) {
        shortest = std::min(shortest, lens.WL[i]);
        longest = std::max(longest, lens.WL[i]);
    }
    auto& wl = set.wavelengthUm;
    wl[1] = shortest;
    wl[6] = longest;
    for (int j = 2; j <= 5; ++j)
        wl[static_cast<std::size_t>(j)] = shortest + (j - 1) * (static_cast<double>(longest) - shortest) / 5;
    const double design = lens.WL[1];
    double nearest = 1000;
    for (int j = 1; j <= 6; ++j)
        if (const double d = std::abs(design - wl[static_cast<std::size_t>(j)]); d < nearest) {
            nearest = d;
            set.k = j;
        }
    wl[static_cast<std::size_t>(set.k)] = design;

    auto& w = set.weight;
    for (int i = 1; i <= 6; ++i) {
        if (i == set.k)
            w[static_cast<std::size_t>(i)] = 1;
        if (lens.WL[i] == shortest)
            w[1] = lens.WLWeight[i];
        if (lens.WL[i] == longest)
            w[6] = lens.WLWeight[i];
    }
    // Linear from each end's weight up to 1 at the design wavelength.
    const int k = set.k;
    for (int j = 2; j <= 5; ++j) {
        double& wj = w[static_cast<std::size_t>(j)];
        if (j == k)
            wj = 1;
        else if (j < k)
            wj = w[1] + (1 - w[1]) * (j - 1) / (k - 1);
        else
            wj = w[6] + (1 - w[6]) * (6 - j) / (6 - k);
    }
    return set;
}

double imageSpaceNA(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index) {
    if (lens.ObjectDistance == 0) {
        if (paraxial.FNumber == 0)
            throw DivisionByZeroError("The F-number is 0");
        return 1 / (2 * paraxial.FNumber);
    }
    TraceRay ray;
    ray.MerU = std::atan(lens.BeamHalfDiam / lens.ObjectDistance);
    ray.MerQ = std::sin(ray.MerU) * lens.ObjectDistance;
    for (int s = 1; s <= lens.SurfaceCount; ++s) {
        ray.Radius = lens.Radius[s];
        ray.Distance = lens.Thickness[s];
        ray.IndexBefore = s == 1 ? 1.0 : index[s - 1];
        ray.IndexAfter = index[s];
        ray.MerSurfaceType = lens.SurfaceType[s];
        ray.MerA4 = lens.A4[s];
        ray.MerA6 = lens.A6[s];
        ray.MerA8 = lens.A8[s];
        ray.Conic = lens.Conic[s];
        const float type = lens.SurfaceType[s];
        if (type == surface_type::Sphere || type == surface_type::ObsScreen)
            TraceMeridionalSphere(ray, s);
        else if (type == surface_type::Conic || type == surface_type::HighOrder)
            TraceMeridionalAsphere(ray, s);
    }
    const double after = ray.MerUAfter == 0 ? 1e-6 : ray.MerUAfter;
    return std::abs(std::sin(after) * ray.IndexAfter);
}

PsfSampling psfSampling(double wavelengthMm, double numericalAperture, int gridCount, int N) {
    if (numericalAperture == 0 || N == 0)
        throw DivisionByZeroError("The numerical aperture is 0");
    PsfSampling s;
    s.numericalAperture = numericalAperture;
    s.samplePitchMm = wavelengthMm / (2 * numericalAperture) * gridCount / N;
    s.patchSizeMm = s.samplePitchMm * N;
    return s;
}

PsfMap resamplePsf(const PsfMap& map, double fromPitch, double toPitch) {
    const int N = map.size;
    PsfMap out;
    out.size = N;
    if (fromPitch == toPitch || fromPitch <= 0 || N == 0) {
        out.value = map.value;
        return out;
    }
    // The samples are those of a band-limited intensity, so the value between them is their periodic
    // interpolant: sin(pi x) / (N tan(pi x / N)) about each sample. Straight lines between samples
    // would cut the peak of a pattern sampled near two samples a fringe.
    const double H = N / 2;
    const double ratio = toPitch / fromPitch;
    std::vector<double> kernel(static_cast<std::size_t>(N) * static_cast<std::size_t>(N), 0.0);
    for (int a = 0; a < N; ++a) {
        const double u = H + (a - H) * ratio;
        // Beyond the map, or no position at all (a pitch ratio of 1e30 or more, from a wavelength far
        // beyond the catalogs'): dark.
        if (!(u >= -0.5 && u <= N - 0.5))
            continue;
        for (int m = 0; m < N; ++m) {
            const double x = u - m;
            double w = 1;
            if (std::abs(x) > 1e-12) {
                const double t = std::tan(kPi * x / N);
                w = std::abs(t) < 1e-300 ? 1.0 : std::sin(kPi * x) / (N * t);
            }
            kernel[static_cast<std::size_t>(a) * static_cast<std::size_t>(N) + static_cast<std::size_t>(m)] =
                w;
        }
    }
    // Rows first, then columns: out = K map K^T.
    std::vector<double> rows(map.value.size(), 0.0);
    for (int a = 0; a < N; ++a) {
        double* to = &rows[static_cast<std::size_t>(a) * static_cast<std::size_t>(N)];
        for (int m = 0; m < N; ++m) {
            const double w = kernel[static_cast<std::size_t>(a) * static_cast<std::size_t>(N) +
                                    static_cast<std::size_t>(m)];
            if (w == 0)
                continue;
            const double* from = &map.value[static_cast<std::size_t>(m) * static_cast<std::size_t>(N)];
            for (int b = 0; b < N; ++b)
                to[b] += w * from[b];
        }
    }
    out.value.assign(map.value.size(), 0.0);
    for (int a = 0; a < N; ++a) {
        const double* from = &rows[static_cast<std::size_t>(a) * static_cast<std::size_t>(N)];
        double* to = &out.value[static_cast<std::size_t>(a) * static_cast<std::size_t>(N)];
        for (int b = 0; b < N; ++b) {
            const double* k = &kernel[static_cast<std::size_t>(b) * static_cast<std::size_t>(N)];
            double sum = 0;
            for (int m = 0; m < N; ++m)
                sum += k[m] * from[m];
            to[b] = sum;
        }
    }
    return out;
}

PsfMap resamplePsfKeepingEnergy(const PsfMap& map, double fromPitch, double toPitch) {
    PsfMap out = resamplePsf(map, fromPitch, toPitch);
    double before = 0;
    double after = 0;
    for (const double v : map.value)
        before += v;
    for (const double v : out.value)
        after += v;
    if (after > 0 && before > 0)
        for (double& v : out.value)
            v *= before / after;
    return out;
}

PsfRange psfRange(const PsfMap& map) {
    PsfRange r;
    r.floor = 1e15f;
    r.peak = 0;
    for (const double v : map.value) {
        if (v > r.peak)
            r.peak = static_cast<float>(v);
        if (v < r.floor)
            r.floor = static_cast<float>(v);
    }
    r.range = r.peak - r.floor;
    return r;
}

PsfRunSettings psfRunSettings(const LensSystem& lens, const DiffractionPsfSettings& settings,
                              double wavelengthMm) {
    const wavefront::FieldValues field = wavefront::fieldPointValues(lens, settings.field);
    PsfRunSettings run;
    run.gridHalf = settings.gridHalf;
    run.wavelengthMm = wavelengthMm;
    run.fieldY = field.y;
    run.fieldX = field.x;
    run.imageDistanceMm = settings.imageDistanceMm;
    run.imageRadiusMm = settings.imageRadiusMm;
    return run;
}

double forEachPolychromaticRun(const LensSystem& lens, const glass::GlassRegisters& environment,
                               const PolychromaticSet& set, Progress& progress, const PolychromaticRun& run) {
    double weightSum = 0;
    for (int j = 1; j <= 6; ++j) {
        if (j > 1 && progress.stopRequested())
            throw OrvexError(kPsfStoppedText);
        const double wavelengthUm = set.wavelengthUm[static_cast<std::size_t>(j)];
        const double weight = set.weight[static_cast<std::size_t>(j)];
        const SurfaceIndices index = IndicesAtWavelength(lens, environment, static_cast<float>(wavelengthUm));
        ProgressShare share(progress, (j - 1) / 6.0, 1 / 6.0);
        run(j, index, wavelengthUm / 1000, weight, share);
        weightSum += weight;
    }
    if (weightSum == 0)
        throw DivisionByZeroError("The weights of the polychromatic mix add up to 0");
    return weightSum;
}

namespace {

void finish(DiffractionPsfResult& r, const LensSystem& lens, const ParaxialData& paraxial,
            const SurfaceIndices& naIndex, double wavelengthMm) {
    // A map, scale or figure that is not a finite number would be drawn as a valid-looking picture.
    bool finite = std::isfinite(r.strehl) && std::isfinite(r.rms);
    for (double v : r.map.value)
        finite = finite && std::isfinite(v);
    if (!finite)
        throw OverflowError("The PSF is not a finite number: check the B.F.L.");
    r.range = psfRange(r.map);
    r.sampling = psfSampling(wavelengthMm, imageSpaceNA(lens, paraxial, naIndex), r.gridCount, r.map.size);
    r.valid = true;
}

} // namespace

DiffractionPsfResult computeDiffractionPsfUpdate(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionPsfSettings& settings, PsfWork& work,
                                                 Progress& progress) {
    DiffractionPsfResult r;
    try {
        if (!settings.polychromatic) {
            const SurfaceIndices& index = indexArray(lens, settings.wavelength);
            const double wavelengthMm = wavefront::opdWavelengthMm(lens, settings.wavelength);
            PsfRun run = ComputeDiffractionPsf(lens, paraxial, index, nullptr,
                                               psfRunSettings(lens, settings, wavelengthMm), work, progress);
            r.map = std::move(run.map);
            r.gridCount = run.gridCount;
            r.strehl = run.strehl;
            r.rms = run.rms;
            SurfaceIndices naIndex = index;
            naIndex[0] = 1;
            finish(r, lens, paraxial, naIndex, wavelengthMm);
            return r;
        }
        r.set = polychromaticWavelengths(lens);
        const double designMm = static_cast<double>(lens.WL[1]) / 1000;
        const double na = imageSpaceNA(lens, paraxial, lens.IndexWL1);
        const double weightSum = forEachPolychromaticRun(
            lens, environment, r.set, progress,
            [&](int j, const SurfaceIndices& index, double wavelengthMm, double weight, Progress& share) {
                PsfRun run = ComputeDiffractionPsf(lens, paraxial, index, &lens.IndexWL1,
                                                   psfRunSettings(lens, settings, wavelengthMm), work, share);
                if (j == 1) {
                    r.map.size = run.map.size;
                    r.map.value.assign(run.map.value.size(), 0.0);
                    r.gridCount = run.gridCount;
                }
                if (run.map.size != r.map.size)
                    throw OrvexError("The wavelengths of the mix differ in transform size");
                if (j == r.set.k)
                    r.rms = run.rms;
                const PsfSampling own = psfSampling(wavelengthMm, na, run.gridCount, run.map.size);
                const PsfSampling design = psfSampling(designMm, na, run.gridCount, run.map.size);
                // A map spread over more samples would otherwise weigh in with (own / design pitch)^2
                // times its share.
                const PsfMap resampled =
                    resamplePsfKeepingEnergy(run.map, own.samplePitchMm, design.samplePitchMm);
                for (std::size_t c = 0; c < r.map.value.size(); ++c)
                    r.map.value[c] += weight * resampled.value[c];
                r.strehl += weight * run.strehl;
            });
        for (double& v : r.map.value)
            v /= weightSum;
        r.strehl /= weightSum;
        SurfaceIndices naIndex = lens.IndexWL1;
        naIndex[0] = 1;
        finish(r, lens, paraxial, naIndex, designMm);
    } catch (const OrvexError& error) {
        r = DiffractionPsfResult();
        r.status = error.what();
    }
    return r;
}

} // namespace orvex::mtf
