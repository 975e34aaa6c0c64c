/*
 * Sweeps the diffraction MTF through focus or over the field and writes the sweeps out as text.
 * Each step runs one full MTF computation on run settings whose image distance or field it
 * changes, then reads the curves at the chosen frequencies by linear interpolation. Both sweeps
 * give each step an equal share of progress and check a stop only before steps after the first.
 * Each sweep turns an OrvexError into an empty result carrying its message.
 */
#include "analysis/mtf/MtfSweeps.h"

#include "analysis/mtf/IdealMtf.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex::mtf {

MtfPair ReadMtfAtFrequency(const DiffractionMtfResult& curves, double frequency) {
    const int half = curves.N / 2;
    if (half == 0 || !(curves.cutoff > 0))
        return {};
    // Maps the frequency onto sample indices 0..half, with the cutoff at index half: with N = 64
    // and a cutoff of 400 cycles/mm, 110 cycles/mm gives x = 8.8, read 80% of the way from sample
    // 8 to sample 9.
    const double x = std::abs(frequency) / curves.cutoff * half;
    // Also refuses a NaN; since x < half, index d + 1 is at most half.
    if (!(x < half))
        return {};
    const int d = static_cast<int>(std::floor(x));
    const double t = x - d;
    const auto at = static_cast<std::size_t>(d);
    return {curves.tangential[at] + (curves.tangential[at + 1] - curves.tangential[at]) * t,
            curves.sagittal[at] + (curves.sagittal[at + 1] - curves.sagittal[at]) * t};
}

ThroughFocusResult computeThroughFocusMtf(const LensSystem& lens, const ParaxialData& paraxial,
                                          const glass::GlassRegisters& environment,
                                          const ThroughFocusSettings& settings, PsfWork& work,
                                          Progress& progress) {
    ThroughFocusResult r;
    try {
        if (settings.defocusMm == 0)
            throw OrvexError(kZeroDefocusText);
        // A negative defocus sweeps the same range: the axis is drawn from -|D| to |D|.
        const double D = std::abs(settings.defocusMm);
        r.defocusMm = D;
        r.frequency = settings.frequency;
        r.polychromatic = settings.mtf.polychromatic;
        // Built once; each step overwrites only its image distance.
        PsfRunSettings run = psfRunSettings(lens, settings.mtf, 0);
        for (int k = 0; k < kFocusSteps; ++k) {
            if (k > 0 && progress.stopRequested())
                throw OrvexError(kPsfStoppedText);
            const auto at = static_cast<std::size_t>(k);
            // With D = 0.1 the shifts run -0.1, -0.09, ... up to +0.1; a negative setting gives
            // the same shifts.
            r.shiftMm[at] = -D + k * D / 10;
            run.imageDistanceMm = settings.mtf.imageDistanceMm + r.shiftMm[at];
            // Step k's share starts at k/21 of the progress and spans 1/21 of it.
            ProgressShare share(progress, k / double(kFocusSteps), 1.0 / kFocusSteps);
            const DiffractionMtfResult curves =
                computeMtfCurves(lens, paraxial, environment, run, settings.mtf.wavelength,
                                 settings.mtf.polychromatic, work, share);
            // Overwritten at every step, so the result keeps the last step's cutoff and
            // wavelength.
            r.cutoff = curves.cutoff;
            r.wavelengthMm = curves.wavelengthMm;
            const MtfPair m = ReadMtfAtFrequency(curves, settings.frequency);
            r.tangential[at] = m.tangential;
            r.sagittal[at] = m.sagittal;
        }
        r.valid = true;
    } catch (const OrvexError& error) {
        r = ThroughFocusResult();
        r.status = error.what();
    }
    return r;
}

VersusFieldResult computeMtfVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                        const glass::GlassRegisters& environment,
                                        const VersusFieldSettings& settings, PsfWork& work,
                                        Progress& progress) {
    VersusFieldResult r;
    try {
        r.frequencies = settings.frequencies;
        r.polychromatic = settings.mtf.polychromatic;
        PsfRunSettings run = psfRunSettings(lens, settings.mtf, 0);
        const bool finite = lens.ObjectDistance != 0;
        for (int k = 0; k < kFieldSteps; ++k) {
            if (k > 0 && progress.stopRequested())
                throw OrvexError(kPsfStoppedText);
            // k / 10 runs from 0 to 1 over the 11 steps: a 15 degree full field traces 6 degrees
            // at step 4.
            const double share = k / 10.0;
            run.fieldY = share * (finite ? lens.ObjectHeight : lens.FieldY4);
            // A finite object gets no X offset; only its object height scales.
            run.fieldX = finite ? 0 : share * lens.FieldX4;
            ProgressShare part(progress, k / double(kFieldSteps), 1.0 / kFieldSteps);
            // One matrix per field step serves all three frequencies.
            const DiffractionMtfResult curves =
                computeMtfCurves(lens, paraxial, environment, run, settings.mtf.wavelength,
                                 settings.mtf.polychromatic, work, part);
            r.cutoff = curves.cutoff;
            r.wavelengthMm = curves.wavelengthMm;
            for (std::size_t j = 0; j < 3; ++j) {
                const MtfPair m = ReadMtfAtFrequency(curves, settings.frequencies[j]);
                r.tangential[j][static_cast<std::size_t>(k)] = m.tangential;
                r.sagittal[j][static_cast<std::size_t>(k)] = m.sagittal;
            }
        }
        r.valid = true;
    } catch (const OrvexError& error) {
        r = VersusFieldResult();
        r.status = error.what();
    }
    return r;
}

Listing throughFocusListing(const ThroughFocusResult& result, double fieldY) {
    using numtext::fixedText;
    Listing lines(2);
    lines.push_back({{inZone(2, "Diffraction MTF (Though Focus)   "),
                      inZone(3, "W.L. " + fixedText(result.wavelengthMm, 6))}});
    lines.push_back({});
    lines.push_back({{inZone(2, "FIELD      "), inZone(3, listedNumber(fieldY))}});
    lines.push_back({});
    lines.push_back({{inZone(2, "DEFOCUS"), inZone(3, "TANG."), inZone(4, "SAG."), inZone(5, "IDEAL")}});
    lines.push_back({});
    // Computed once because every row shares the one frequency; a cutoff of 0, as in a failed
    // result, lists 0 instead of letting IdealMtf throw.
    const std::string ideal = fixedText(result.cutoff > 0 ? IdealMtf(result.frequency, result.cutoff) : 0, 3);
    for (std::size_t k = 0; k < kFocusSteps; ++k)
        lines.push_back(
            {{inZone(2, fixedText(result.shiftMm[k], 2)), inZone(3, fixedText(result.tangential[k], 3)),
              inZone(4, fixedText(result.sagittal[k], 3)), inZone(5, ideal)}});
    return lines;
}

Listing versusFieldListing(const VersusFieldResult& result, double fullField) {
    using numtext::fixedText;
    Listing lines(2);
    lines.push_back({{inZone(2, "Diffraction MTF vs. FIELD   "),
                      inZone(3, "W.L. --> " + (result.polychromatic ? std::string("  POLYCHROMATIC")
                                                                    : fixedText(result.wavelengthMm, 6)))}});
    lines.push_back({});
    lines.push_back({{inZone(2, "FIELD"), inZone(3, "TANG."), inZone(4, "SAG."), inZone(5, "FREQUENCY")}});
    lines.push_back({});
    // One column heading serves all three blocks, which only a blank line separates.
    for (std::size_t j = 0; j < 3; ++j) {
        if (j > 0)
            lines.push_back({});
        for (std::size_t k = 0; k < kFieldSteps; ++k)
            lines.push_back({{inZone(2, fixedText(k / 10.0 * fullField, 3)),
                              inZone(3, fixedText(result.tangential[j][k], 3)),
                              inZone(4, fixedText(result.sagittal[j][k], 3)),
                              inZone(5, listedNumber(result.frequencies[j]))}});
    }
    return lines;
}

} // namespace orvex::mtf
