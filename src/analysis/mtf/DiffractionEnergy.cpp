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

// besselJ1 for x >= 3 with cos x, sin x, 3 / x and 1 / sqrt(x) given: the phase is x less a constant plus a
// small correction (below 0.12), whose cosine and sine converge in a few terms of their series. The
// polynomials go by pairs of terms (u^2, u^4 apart), short chains that many rings overlap.
inline double besselJ1Far(double cosX, double sinX, double u, double inverseRoot) {
    const double u2 = u * u;
    const double u4 = u2 * u2;
    const double f = (0.79788456 + u * 0.00000156) + u2 * (0.01659667 + u * 0.00017105) +
                     u4 * ((-0.00249511 + u * 0.00113653) - u2 * 0.00020033);
    const double d = u * ((0.12499612 + u * 0.00005650) + u2 * (-0.00637879 + u * 0.00074348) +
                          u4 * (0.00079824 - u * 0.00029166));
    const double t = d * d;
    const double t2 = t * t;
    const double t4 = t2 * t2;
    // sin d / d and cos d by their series in t = d^2, to t^5 and t^6.
    const double sinD = d * ((1 - t * (1.0 / 6)) + t2 * (1.0 / 120 - t * (1.0 / 5040)) +
                             t4 * (1.0 / 362880 - t * (1.0 / 39916800)));
    const double cosD = (1 - t * (1.0 / 2)) + t2 * (1.0 / 24 - t * (1.0 / 720)) +
                        t4 * ((1.0 / 40320 - t * (1.0 / 3628800)) + t2 * (1.0 / 479001600));
    // The cosine and sine of (d - the phase's constant 2.35619449).
    constexpr double cosC = -0.7071067810505391, sinC = 0.7071067813225559;
    const double cosPhase = cosD * cosC + sinD * sinC;
    const double sinPhase = sinD * cosC - cosD * sinC;
    return f * (cosX * cosPhase - sinX * sinPhase) * inverseRoot;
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
    //
    // Both shapes are even in each frequency, so only the part of the map that is even about the centre
    // sample along both axes counts: the map folded onto its quarter (the mean of each sample and its
    // mirror images). Its transform is real and even, so two of its rows (or columns) go through one
    // complex transform as its real and imaginary parts, and frequencies 0..N/2 hold all of it.
    const int h = N / 2;
    const int quarter = h + 1;
    const std::size_t Q = static_cast<std::size_t>(quarter);
    if (work.plan.length() != N)
        work.plan = FourierPlan(N);
    std::vector<double>& folded = work.folded;
    folded.assign(Q * Q, 0.0);
    for (int i = 0; i < N; ++i) {
        const std::size_t fi = static_cast<std::size_t>(std::abs(i - h));
        const double* row = &map.value[static_cast<std::size_t>(i) * static_cast<std::size_t>(N)];
        double* to = &folded[fi * Q];
        for (int j = h; j < N; ++j)
            to[j - h] += row[j];
        for (int j = 0; j < h; ++j)
            to[h - j] += row[j];
    }
    auto images = [h](int k) { return k == 0 || k == h ? 1.0 : 2.0; };
    for (int a = 0; a < quarter; ++a) {
        double* line = &folded[static_cast<std::size_t>(a) * Q];
        const double rowShare = 1 / images(a);
        line[0] *= rowShare;
        line[h] *= rowShare;
        for (int b = 1; b < h; ++b)
            line[b] *= rowShare / 2;
    }
    // Even transforms of the lines of `from` (line l at from[l * Q], values 0..N/2) into the lines of `to`.
    // Two lines share a complex lane, and all lanes go through the butterflies side by side: every stage
    // then runs one twiddle over a whole row of lanes, which vectorises, where one transform at a time
    // reloads its twiddles for each line.
    std::vector<double>& inRe = work.inRe;
    std::vector<double>& inIm = work.inIm;
    const std::size_t lanes = (Q + 1) / 2;
    auto evenTransforms = [&](const std::vector<double>& from, std::vector<double>& to, bool transpose) {
        inRe.resize(static_cast<std::size_t>(N) * lanes);
        inIm.resize(static_cast<std::size_t>(N) * lanes);
        const std::size_t lineStep = transpose ? 1 : Q;
        const std::size_t valueStep = transpose ? Q : 1;
        for (int n = 0; n < N; ++n) {
            const std::size_t m = static_cast<std::size_t>(n <= h ? n : N - n);
            const std::size_t at = static_cast<std::size_t>(work.plan.reversed(n)) * lanes;
            double* re = &inRe[at];
            double* im = &inIm[at];
            const double* value = &from[m * valueStep];
            for (std::size_t p = 0; p < lanes; ++p) {
                re[p] = value[2 * p * lineStep];
                im[p] = 2 * p + 1 < Q ? value[(2 * p + 1) * lineStep] : 0.0;
            }
        }
        work.plan.butterflies(inRe.data(), inIm.data(), lanes);
        to.resize(Q * Q);
        for (std::size_t k = 0; k < Q; ++k) {
            const double* re = &inRe[k * lanes];
            const double* im = &inIm[k * lanes];
            for (std::size_t p = 0; p < lanes; ++p) {
                to[2 * p * Q + k] = re[p];
                if (2 * p + 1 < Q)
                    to[(2 * p + 1) * Q + k] = im[p];
            }
        }
    };
    // Along the rows, then down the columns of that (line k2 of the result holds frequency k2 across).
    evenTransforms(folded, work.halfway, false);
    evenTransforms(work.halfway, work.spectrum, true);
    const std::vector<double>& spectrum = work.spectrum;
    // Frequency k stands for k and -k, except 0 and N/2 (which is -N/2). The spectrum is symmetric in
    // its two frequencies.
    auto centred = [&](int k1, int k2) {
        return spectrum[static_cast<std::size_t>(k1) * Q + static_cast<std::size_t>(k2)];
    };
    const double scale = 1 / (static_cast<double>(N) * N * total);
    std::vector<double> fraction(sizes.size(), 0.0);

    if (kind == EnergyKind::Ensquared) {
        // The square of half-side a: a product of two slit transforms sin(2 pi a k / N) / (pi k / N).
        std::vector<double>& slit = work.slit;
        slit.assign(Q, 0.0);
        for (std::size_t r = 0; r < sizes.size(); ++r) {
            const double a = sizes[r];
            if (a <= 0)
                continue;
            for (int k = 0; k < quarter; ++k)
                slit[static_cast<std::size_t>(k)] =
                    images(k) * (k == 0 ? 2 * a : std::sin(2 * kPi * a * k / N) / (kPi * k / N));
            double sum = 0;
            for (int k1 = 0; k1 < quarter; ++k1) {
                double row = 0;
                for (int k2 = 0; k2 < quarter; ++k2)
                    row += centred(k1, k2) * slit[static_cast<std::size_t>(k2)];
                sum += row * slit[static_cast<std::size_t>(k1)];
            }
            fraction[r] = sum * scale;
        }
        return fraction;
    }

    // The disc of radius a: a J1(2 pi a quarter) / quarter at the frequency quarter = |k| / N, the same on
    // every ring k^2 = s, so the frequencies are gathered by ring first.
    std::vector<double>& ring = work.ring;
    ring.assign(static_cast<std::size_t>(2 * h * h) + 1, 0.0);
    for (int k1 = 0; k1 < quarter; ++k1)
        for (int k2 = 0; k2 < quarter; ++k2)
            ring[static_cast<std::size_t>(k1 * k1 + k2 * k2)] += images(k1) * images(k2) * centred(k1, k2);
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
    // Radii r * step (the sample radii of the curve): along a ring the Bessel phase turns by the same angle
    // from one radius to the next, so the cosine comes from a rotation, started afresh every few radii to
    // keep its rounding at that of a direct cosine, in place of a library cosine per ring and radius.
    // Radii after the evenly spaced ones (a curve held at the patch's edge) take the direct sum.
    const double step = sizes.size() > 1 && sizes[0] == 0 && sizes[1] > 0 ? sizes[1] : 0.0;
    std::size_t even = step > 0 ? 2 : 0;
    while (even > 0 && even < sizes.size() && sizes[even] == static_cast<double>(even) * step)
        ++even;
    for (std::size_t r = 0; r < sizes.size(); ++r) {
        const double a = sizes[r];
        if (a <= 0)
            continue;
        fraction[r] = ring[0] * kPi * a * a;
        if (r < even)
            continue;
        for (std::size_t g = 0; g < q.size(); ++g)
            fraction[r] += weight[g] * a * besselJ1(2 * kPi * a * q[g]);
    }
    // Radius by radius, each ring's cosine and sine turned on from the last radius's: the rings are
    // independent of each other, so the turns of many rings are in flight at once.
    constexpr std::size_t kRestart = 16;
    const std::size_t G = q.size();
    for (std::vector<double>* v :
         {&work.cosX, &work.sinX, &work.turnRe, &work.turnIm, &work.inverseQ, &work.inverseRootQ})
        v->resize(G);
    double* cosX = work.cosX.data();
    double* sinX = work.sinX.data();
    double* turnRe = work.turnRe.data();
    double* turnIm = work.turnIm.data();
    for (std::size_t g = 0; g < G; ++g) {
        turnRe[g] = std::cos(2 * kPi * step * q[g]);
        turnIm[g] = std::sin(2 * kPi * step * q[g]);
        work.inverseQ[g] = 1 / q[g];
        work.inverseRootQ[g] = 1 / std::sqrt(q[g]);
    }
    for (std::size_t r = 1; r < even; ++r) {
        const double a = sizes[r];
        if (r % kRestart == 1) {
            for (std::size_t g = 0; g < G; ++g) {
                const double x = 2 * kPi * a * q[g];
                cosX[g] = std::cos(x);
                sinX[g] = std::sin(x);
            }
        } else {
            for (std::size_t g = 0; g < G; ++g) {
                const double c = cosX[g] * turnRe[g] - sinX[g] * turnIm[g];
                sinX[g] = sinX[g] * turnRe[g] + cosX[g] * turnIm[g];
                cosX[g] = c;
            }
        }
        const double u = 3 / (2 * kPi * a);
        const double inverseRoot = 1 / std::sqrt(2 * kPi * a);
        // The rings go outwards, so those below the far form's argument come first.
        double sum = fraction[r];
        std::size_t g = 0;
        for (; g < G && 2 * kPi * a * q[g] < 3; ++g)
            sum += weight[g] * a * besselJ1(2 * kPi * a * q[g]);
        const double* inverseQ = work.inverseQ.data();
        const double* inverseRootQ = work.inverseRootQ.data();
        for (; g < G; ++g)
            sum +=
                weight[g] * a * besselJ1Far(cosX[g], sinX[g], u * inverseQ[g], inverseRoot * inverseRootQ[g]);
        fraction[r] = sum;
    }
    for (double& f : fraction)
        f *= scale;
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
                    // Evenly spaced, to the last bit, so that the sums can turn the Bessel phase from one
                    // radius to the next.
                    const double ratio = design.samplePitchMm / own.samplePitchMm;
                    for (std::size_t r = 0; r < sizes.size(); ++r)
                        // Beyond half the patch the periodic transform would count its neighbours.
                        sizes[r] = std::min(static_cast<double>(r) * ratio, N / 2.0);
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
