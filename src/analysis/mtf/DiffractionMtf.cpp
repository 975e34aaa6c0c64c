/*
 * Turns the diffraction PSF into MTF curves and lists them. ComputeDiffractionMtf runs the PSF
 * engine with the MTF variant laid on the flat image plane. mtfOfPsf then transforms the intensity
 * once more and reads the tangential and sagittal curves off the first column and first row of the
 * modulus. computeMtfCurves either keeps one wavelength's curves or resamples each polychromatic
 * run's curves to WL(1)'s cutoff with resampleMtfCurve and forms their weighted mean.
 * computeDiffractionMtfPlot turns any OrvexError into an invalid result, and diffractionMtfListing
 * prints a result as text.
 */
#include "analysis/mtf/DiffractionMtf.h"

#include "analysis/mtf/IdealMtf.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/LensSystemAccess.h"

#include <cmath>

namespace orvex::mtf {

// The transform is twice the grid count, so a 32-row pupil gets a 64-sample transform and fills
// its middle half; the Strehl and RMS statistics are not computed, as the MTF does not use them.
PsfVariant mtfPsfVariant() {
    PsfVariant v;
    v.transformSize = PsfTransformSize::TwiceGrid;
    v.statistics = false;
    return v;
}

MtfRun mtfOfPsf(const PsfMap& map, int gridCount, ComplexField& field, FourierWork& fourier) {
    const int N = map.size;
    // The PSF intensity becomes the real part of an N x N field, and its second transform's sample
    // (0, 0), the zero-frequency term, is the normaliser below.
    field.reset(N);
    field.re = map.value;
    Fourier2D(field, fourier);
    MtfRun run;
    run.N = N;
    run.gridCount = gridCount;
    run.matrix.resize(map.value.size());
    // The modulus, not the real part: an asymmetric PSF (coma, any field off axis) has a phase.
    for (std::size_t c = 0; c < run.matrix.size(); ++c)
        run.matrix[c] = std::hypot(field.re[c], field.im[c]);
    const double zero = run.matrix.empty() ? 0 : run.matrix[0];
    // The negated test also rejects NaN: an empty matrix, a zero term of 0 or a NaN one leaves
    // nothing to normalise by.
    if (!(zero > 0))
        throw DivisionByZeroError("No ray of the pupil grid reaches the image");
    const int half = N / 2;
    run.tangential.resize(static_cast<std::size_t>(half) + 1);
    run.sagittal.resize(static_cast<std::size_t>(half) + 1);
    // The row index runs along Y, so the tangential curve reads down column 0 (element k * N) and
    // the sagittal along row 0 (element k); each has N/2 + 1 samples, with k = N/2 at the cutoff.
    for (int k = 0; k <= half; ++k) {
        run.tangential[static_cast<std::size_t>(k)] =
            run.matrix[static_cast<std::size_t>(k) * static_cast<std::size_t>(N)] / zero;
        run.sagittal[static_cast<std::size_t>(k)] = run.matrix[static_cast<std::size_t>(k)] / zero;
    }
    return run;
}

MtfRun ComputeDiffractionMtf(const LensSystem& lens, const ParaxialData& paraxial,
                             const SurfaceIndices& index, PsfRunSettings settings, PsfWork& work,
                             Progress& progress) {
    settings.variant = mtfPsfVariant();
    // Off axis the curves are those of the flat image plane, on the frequency axis of the cutoff.
    settings.variant.imagePlane = true;
    // The image-plane NA is taken as cutoff x wavelength / 2, so the pupil is laid at the spread
    // of directions that matches this wavelength's cutoff axis.
    settings.variant.imagePlaneNA =
        MtfCutoff(lens, paraxial, settings.wavelengthMm) * settings.wavelengthMm / 2;
    // The PSF run reports into 0..0.8 of `progress`; the second transform reports nothing until
    // the final 1.
    ProgressShare psfShare(progress, 0, 0.8);
    const PsfRun psf = ComputeDiffractionPsf(lens, paraxial, index, nullptr, settings, work, psfShare);
    MtfRun run = mtfOfPsf(psf.map, psf.gridCount, work.field, work.fourier);
    progress.report(1);
    return run;
}

std::vector<double> resampleMtfCurve(const std::vector<double>& curve, double fromCutoff, double toCutoff) {
    std::vector<double> out(curve.size(), 0.0);
    if (curve.empty() || fromCutoff <= 0)
        return out;
    const int last = static_cast<int>(curve.size()) - 1;
    // Target sample k lies at source index u = k x to / from. For from = 100 and to = 80
    // cycles/mm, k = 3 gives u = 2.4, so the value is 0.6 curve[2] + 0.4 curve[3].
    const double ratio = toCutoff / fromCutoff;
    for (int k = 0; k <= last; ++k) {
        const double u = k * ratio;
        const int i = static_cast<int>(std::floor(u));
        // At or past the last source sample, only an exact hit on it keeps curve.back(); any
        // frequency beyond the source's cutoff gives 0.
        if (i >= last) {
            out[static_cast<std::size_t>(k)] = i == last && u == last ? curve.back() : 0.0;
            continue;
        }
        const double t = u - i;
        out[static_cast<std::size_t>(k)] =
            (1 - t) * curve[static_cast<std::size_t>(i)] + t * curve[static_cast<std::size_t>(i) + 1];
    }
    return out;
}

DiffractionMtfResult computeMtfCurves(const LensSystem& lens, const ParaxialData& paraxial,
                                      const glass::GlassRegisters& environment, const PsfRunSettings& run,
                                      int wavelength, bool polychromatic, PsfWork& work, Progress& progress) {
    DiffractionMtfResult r;
    r.polychromatic = polychromatic;
    auto at = [&run](double wavelengthMm) {
        PsfRunSettings s = run;
        s.wavelengthMm = wavelengthMm;
        return s;
    };
    if (!polychromatic) {
        // A single wavelength uses its own OPD wavelength, indices and cutoff, and needs no
        // resampling.
        r.wavelengthMm = wavefront::opdWavelengthMm(lens, wavelength);
        r.cutoff = MtfCutoff(lens, paraxial, r.wavelengthMm);
        MtfRun one = ComputeDiffractionMtf(lens, paraxial, indexArray(lens, wavelength), at(r.wavelengthMm),
                                           work, progress);
        r.N = one.N;
        r.gridCount = one.gridCount;
        r.tangential = std::move(one.tangential);
        r.sagittal = std::move(one.sagittal);
        r.valid = true;
        return r;
    }
    // WL holds micrometres, hence the division by 1000; the mix is plotted on this wavelength's
    // cutoff axis.
    r.wavelengthMm = static_cast<double>(lens.WL[1]) / 1000;
    r.cutoff = MtfCutoff(lens, paraxial, r.wavelengthMm);
    const PolychromaticSet set = polychromaticWavelengths(lens);
    // Each run's sample k stands for its own cutoff's share; the mix is formed on WL(1)'s axis.
    const double weightSum = forEachPolychromaticRun(
        lens, environment, set, progress,
        [&](int j, const SurfaceIndices& index, double wavelengthMm, double weight, Progress& share) {
            const MtfRun one = ComputeDiffractionMtf(lens, paraxial, index, at(wavelengthMm), work, share);
            // The first run sizes the sums, and each later run adds its resampled curves into
            // arrays of this length by the same indices.
            if (j == 1) {
                r.N = one.N;
                r.gridCount = one.gridCount;
                r.tangential.assign(one.tangential.size(), 0.0);
                r.sagittal.assign(one.sagittal.size(), 0.0);
            }
            // A shorter wavelength has a higher own cutoff, so a ratio r.cutoff / own below 1
            // draws its curve toward low k. A longer one is stretched and reads 0 past its own
            // cutoff.
            const double own = MtfCutoff(lens, paraxial, wavelengthMm);
            const std::vector<double> t = resampleMtfCurve(one.tangential, own, r.cutoff);
            const std::vector<double> s = resampleMtfCurve(one.sagittal, own, r.cutoff);
            for (std::size_t k = 0; k < r.tangential.size(); ++k) {
                r.tangential[k] += weight * t[k];
                r.sagittal[k] += weight * s[k];
            }
        });
    // weightSum is not 0 here, because forEachPolychromaticRun throws when the weights add up to
    // 0.
    for (std::size_t k = 0; k < r.tangential.size(); ++k) {
        r.tangential[k] /= weightSum;
        r.sagittal[k] /= weightSum;
    }
    r.valid = true;
    return r;
}

DiffractionMtfResult computeDiffractionMtfPlot(const LensSystem& lens, const ParaxialData& paraxial,
                                               const glass::GlassRegisters& environment,
                                               const DiffractionPsfSettings& settings, PsfWork& work,
                                               Progress& progress) {
    try {
        // computeMtfCurves sets each run's wavelength through `at` before tracing, whatever
        // wavelength psfRunSettings is given here.
        return computeMtfCurves(lens, paraxial, environment, psfRunSettings(lens, settings, 0),
                                settings.wavelength, settings.polychromatic, work, progress);
    } catch (const OrvexError& error) {
        DiffractionMtfResult r;
        r.status = error.what();
        return r;
    }
}

Listing diffractionMtfListing(const DiffractionMtfResult& result, int field, double fieldY) {
    using numtext::fixedText;
    Listing lines;
    // Fields 1..4 get a FIELD line with fieldY; 0 or any other value prints none.
    if (field >= 1 && field <= 4) {
        lines.push_back({});
        lines.push_back({{inZone(2, "FIELD      "), inZone(3, listedNumber(fieldY))}});
    }
    lines.push_back({});
    lines.push_back({{inZone(2, "Diffraction MTF      "),
                      inZone(3, result.polychromatic ? std::string("WaveLength    POLYCHROMATIC")
                                                     : "WaveLength " + fixedText(result.wavelengthMm, 6))}});
    lines.push_back({});
    lines.push_back({{inZone(2, "FREQ."), inZone(3, "TANG."), inZone(4, "SAG."), inZone(5, "IDEAL")}});
    lines.push_back({});
    // Rows run over k = 0..N/2 - 1, so the cutoff sample k = N/2 is not listed, and an invalid
    // result with N = 0 lists no rows. The frequency is k x cutoff / (N/2), and IDEAL is IdealMtf
    // at that frequency and the plotted cutoff.
    for (int k = 0; k < result.N / 2; ++k) {
        const double f = result.frequency(k);
        lines.push_back({{inZone(2, fixedText(f, 2)),
                          inZone(3, fixedText(result.tangential[static_cast<std::size_t>(k)], 3)),
                          inZone(4, fixedText(result.sagittal[static_cast<std::size_t>(k)], 3)),
                          inZone(5, fixedText(IdealMtf(f, result.cutoff), 3))}});
    }
    return lines;
}

} // namespace orvex::mtf
