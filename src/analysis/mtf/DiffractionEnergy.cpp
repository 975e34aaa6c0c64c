#include "analysis/mtf/DiffractionEnergy.h"

#include "core/Errors.h"
#include "core/LensSystemAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvex::mtf {

PsfVariant energyPsfVariant() {
    PsfVariant v;
    v.transformSize = PsfTransformSize::TwiceGrid;
    v.statistics = false;
    return v;
}

namespace {

// The smallest r with r^2 >= d2: the first circle that holds a sample at squared distance d2.
int ringOf(int d2) {
    int r = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(d2))));
    while (r * r < d2)
        ++r;
    while (r > 0 && (r - 1) * (r - 1) >= d2)
        --r;
    return r;
}

} // namespace

std::vector<double> energyFractions(const PsfMap& map, EnergyKind kind) {
    const int N = map.size;
    const int c = N / 2;
    std::vector<double> fraction(static_cast<std::size_t>(c) + 1, 0.0);
    // Each sample is added once, to the first ring or square that holds it; the running sum then gives
    // every size, instead of summing each circle afresh.
    double total = 0;
    for (int a = 0; a < N; ++a)
        for (int b = 0; b < N; ++b) {
            const double v = map.at(a, b);
            total += v;
            const int da = a - c;
            const int db = b - c;
            const int r = kind == EnergyKind::Ensquared ? std::max(std::abs(da), std::abs(db))
                                                        : ringOf(da * da + db * db);
            if (r <= c)
                fraction[static_cast<std::size_t>(r)] += v;
        }
    if (!(total > 0))
        throw DivisionByZeroError("No ray of the pupil grid reaches the image");
    double sum = 0;
    for (double& f : fraction) {
        sum += f;
        f = sum / total;
    }
    return fraction;
}

DiffractionEnergyResult computeDiffractionEnergy(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionEnergySettings& settings, PsfWork& work,
                                                 Progress& progress) {
    DiffractionEnergyResult r;
    try {
        const DiffractionPsfSettings& psf = settings.psf;
        PsfMap map;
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
            // Every run from its own paraxial exit pupil and centred on its own chief ray, then brought to
            // the pitch of WL(1) before it is weighted in.
            const double weightSum = forEachPolychromaticRun(
                lens, environment, set, progress,
                [&](int j, const SurfaceIndices& index, double runMm, double weight, Progress& share) {
                    PsfRunSettings run = psfRunSettings(lens, psf, runMm);
                    run.variant = energyPsfVariant();
                    const PsfRun one =
                        ComputeDiffractionPsf(lens, paraxial, index, nullptr, run, work, share);
                    if (j == 1) {
                        map.size = one.map.size;
                        map.value.assign(one.map.value.size(), 0.0);
                        gridCount = one.gridCount;
                    }
                    const PsfSampling own = psfSampling(runMm, na, one.gridCount, one.map.size);
                    const PsfSampling design = psfSampling(wavelengthMm, na, one.gridCount, one.map.size);
                    const PsfMap resampled = resamplePsf(one.map, own.samplePitchMm, design.samplePitchMm);
                    for (std::size_t c = 0; c < map.value.size(); ++c)
                        map.value[c] += weight * resampled.value[c];
                });
            for (double& v : map.value)
                v /= weightSum;
        }
        naIndex[0] = 1;
        r.kind = settings.kind;
        r.N = map.size;
        r.sampling = psfSampling(wavelengthMm, imageSpaceNA(lens, paraxial, naIndex), gridCount, map.size);
        r.fraction = energyFractions(map, settings.kind);
        r.valid = true;
    } catch (const OrvexError& error) {
        r = DiffractionEnergyResult();
        r.status = error.what();
    }
    return r;
}

} // namespace orvex::mtf
