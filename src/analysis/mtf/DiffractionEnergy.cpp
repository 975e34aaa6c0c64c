#include "analysis/mtf/DiffractionEnergy.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"

#include <algorithm>
#include <cmath>

namespace orvex::mtf {

PsfVariant energyPsfVariant() {
    PsfVariant v;
    v.transformSize = PsfTransformSize::TwiceGrid;
    v.statistics = false;
    return v;
}

namespace {

constexpr double kPi = 3.14159265358979;

// Bessel J1 by its rational approximations (absolute error below 1e-7), cheap enough for the thousands of
// frequency rings of a large map at every radius.
double besselJ1(double x) {
    const double ax = std::abs(x);
    if (ax < 3) {
        const double t = (x / 3) * (x / 3);
        return x *
               (0.5 + t * (-0.56249985 +
                           t * (0.21093573 +
                                t * (-0.03954289 + t * (0.00443319 + t * (-0.00031761 + t * 0.00001109))))));
    }
    const double u = 3 / ax;
    const double f =
        0.79788456 +
        u * (0.00000156 +
             u * (0.01659667 + u * (0.00017105 + u * (-0.00249511 + u * (0.00113653 - u * 0.00020033)))));
    const double theta =
        ax - 2.35619449 +
        u * (0.12499612 +
             u * (0.00005650 + u * (-0.00637879 + u * (0.00074348 + u * (0.00079824 - u * 0.00029166)))));
    const double j = f * std::cos(theta) / std::sqrt(ax);
    return x < 0 ? -j : j;
}

} // namespace

std::vector<double> energyInside(const PsfMap& map, EnergyKind kind, const std::vector<double>& sizes,
                                 EnergyWork& work) {
    const int N = map.size;
    double total = 0;
    for (const double v : map.value)
        total += v;
    if (!(total > 0))
        throw DivisionByZeroError("No ray of the pupil grid reaches the image");

    // The samples are those of a band-limited intensity (the pupil fills at most half the transform), so
    // the intensity between them is their trigonometric interpolant, and its integral over a circle or a
    // square is a sum over its frequencies with the transform of that shape. Whole samples counted
    // inside a circle would give the centre sample's share at radius 0.
    ComplexField& field = work.field;
    field.reset(N);
    std::copy(map.value.begin(), map.value.end(), field.re.begin());
    Fourier2D(field, work.fourier);
    // The real part, moved to the centre sample: the shapes are even, so the imaginary parts cancel.
    auto frequency = [N](int i) { return i < N / 2 ? i : i - N; };
    auto centred = [&](int i, int j) {
        const double v = field.Re(i, j);
        return (i + j) % 2 == 0 ? v : -v;
    };
    const double scale = 1 / (static_cast<double>(N) * N * total);
    std::vector<double> fraction(sizes.size(), 0.0);

    if (kind == EnergyKind::Ensquared) {
        // The square of half-side a: a product of two slit transforms sin(2 pi a k / N) / (pi k / N).
        std::vector<double>& slit = work.slit;
        slit.assign(static_cast<std::size_t>(N), 0.0);
        for (std::size_t r = 0; r < sizes.size(); ++r) {
            const double a = sizes[r];
            if (a <= 0)
                continue;
            for (int i = 0; i < N; ++i) {
                const int k = frequency(i);
                slit[static_cast<std::size_t>(i)] =
                    k == 0 ? 2 * a : std::sin(2 * kPi * a * k / N) / (kPi * k / N);
            }
            double sum = 0;
            for (int i = 0; i < N; ++i) {
                double row = 0;
                for (int j = 0; j < N; ++j)
                    row += centred(i, j) * slit[static_cast<std::size_t>(j)];
                sum += row * slit[static_cast<std::size_t>(i)];
            }
            fraction[r] = sum * scale;
        }
        return fraction;
    }

    // The disc of radius a: a J1(2 pi a q) / q at the frequency q = |k| / N, the same on every ring
    // k^2 = s, so the frequencies are gathered by ring first.
    const int c = N / 2;
    std::vector<double>& ring = work.ring;
    ring.assign(static_cast<std::size_t>(2 * c * c) + 1, 0.0);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const int ki = frequency(i);
            const int kj = frequency(j);
            ring[static_cast<std::size_t>(ki * ki + kj * kj)] += centred(i, j);
        }
    std::vector<double>& q = work.frequency;
    std::vector<double>& weight = work.weight;
    q.clear();
    weight.clear();
    // Rings that hold only the transform's rounding (beyond the band of the intensity) change no
    // fraction by more than about 1e-9 together; leaving them out saves most of the Bessel terms.
    const double negligible = 1e-15 * std::abs(ring[0]);
    for (std::size_t s = 1; s < ring.size(); ++s)
        if (std::abs(ring[s]) > negligible) {
            q.push_back(std::sqrt(static_cast<double>(s)) / N);
            weight.push_back(ring[s] / q.back());
        }
    for (std::size_t r = 0; r < sizes.size(); ++r) {
        const double a = sizes[r];
        if (a <= 0)
            continue;
        double sum = ring[0] * kPi * a * a;
        for (std::size_t g = 0; g < q.size(); ++g)
            sum += weight[g] * a * besselJ1(2 * kPi * a * q[g]);
        fraction[r] = sum * scale;
    }
    return fraction;
}

std::vector<double> energyFractions(const PsfMap& map, EnergyKind kind, EnergyWork& work) {
    std::vector<double> sizes(static_cast<std::size_t>(map.size / 2) + 1);
    for (std::size_t r = 0; r < sizes.size(); ++r)
        sizes[r] = static_cast<double>(r);
    return energyInside(map, kind, sizes, work);
}

std::vector<double> energyFractions(const PsfMap& map, EnergyKind kind) {
    EnergyWork work;
    return energyFractions(map, kind, work);
}

DiffractionEnergyResult computeDiffractionEnergy(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionEnergySettings& settings, PsfWork& work,
                                                 Progress& progress) {
    DiffractionEnergyResult r;
    try {
        const DiffractionPsfSettings& psf = settings.psf;
        PsfMap map;
        std::vector<double> mixed; // the mix's fractions
        EnergyWork sums;
        int N = 0;
        int gridCount = 0;
        double wavelengthMm = 0;
        SurfaceIndices naIndex;
        if (!psf.polychromatic) {
            wavelengthMm = wavefront::opdWavelengthMm(lens, psf.wavelength);
            naIndex = indexArray(lens, psf.wavelength);
            PsfRunSettings run = psfRunSettings(lens, psf, wavelengthMm);
            run.variant = energyPsfVariant();
            PsfRun one = ComputeDiffractionPsf(lens, paraxial, naIndex, nullptr, run, work, progress);
            map = std::move(one.map);
            gridCount = one.gridCount;
        } else {
            wavelengthMm = static_cast<double>(lens.WL[1]) / 1000;
            naIndex = lens.IndexWL1;
            naIndex[0] = 1;
            const double na = imageSpaceNA(lens, paraxial, naIndex);
            const PolychromaticSet set = polychromaticWavelengths(lens);
            // Every run from its own paraxial exit pupil and centred on its own chief ray. Each run's
            // energy is integrated at WL(1)'s radii measured in its own samples, so that every wavelength
            // weighs in with its weight's share of the energy, without resampling its map.
            const double weightSum = forEachPolychromaticRun(
                lens, environment, set, progress,
                [&](int j, const SurfaceIndices& index, double runMm, double weight, Progress& share) {
                    PsfRunSettings run = psfRunSettings(lens, psf, runMm);
                    run.variant = energyPsfVariant();
                    const PsfRun one =
                        ComputeDiffractionPsf(lens, paraxial, index, nullptr, run, work, share);
                    if (j == 1) {
                        mixed.assign(static_cast<std::size_t>(one.map.size / 2) + 1, 0.0);
                        N = one.map.size;
                        gridCount = one.gridCount;
                    }
                    const PsfSampling own = psfSampling(runMm, na, one.gridCount, one.map.size);
                    const PsfSampling design = psfSampling(wavelengthMm, na, one.gridCount, one.map.size);
                    std::vector<double> sizes(mixed.size());
                    for (std::size_t r = 0; r < sizes.size(); ++r)
                        // Beyond half the patch the periodic transform would count its neighbours.
                        sizes[r] = std::min(r * design.samplePitchMm / own.samplePitchMm, N / 2.0);
                    const std::vector<double> f = energyInside(one.map, settings.kind, sizes, sums);
                    for (std::size_t r = 0; r < mixed.size(); ++r)
                        mixed[r] += weight * f[r];
                });
            for (double& v : mixed)
                v /= weightSum;
        }
        naIndex[0] = 1;
        r.kind = settings.kind;
        r.N = psf.polychromatic ? N : map.size;
        r.sampling = psfSampling(wavelengthMm, imageSpaceNA(lens, paraxial, naIndex), gridCount, r.N);
        r.fraction = psf.polychromatic ? std::move(mixed) : energyFractions(map, settings.kind, sums);
        r.valid = true;
    } catch (const OrvexError& error) {
        r = DiffractionEnergyResult();
        r.status = error.what();
    }
    return r;
}

} // namespace orvex::mtf
