/*
 * Computes the data behind each pane of a lens overview: layout, diffraction MTF, field curvature,
 * distortion, longitudinal spherical aberration and spot diagrams. Each compute function fills its
 * own pane struct and sets valid only when its run completed; otherwise the pane carries a status
 * text with the reason, so a caller can show that in place of the plot. Wavelength k counts as in
 * use for k from 1 to 6 when it is the first or the second entry of its index array is non-zero.
 * The MTF pane traces and transforms in the caller's PsfWork buffers, and the spot pane traces
 * three field points into one stacked picture.
 */
#include "analysis/overview/OverviewPanes.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/geometric/ZonalTrace.h"
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex::overview {

namespace {

// Turns an OPD in waves into a phase in radians.
constexpr double kTwoPi = 2 * 3.14159265358979;

} // namespace

layout::Layout2DSettings layoutPaneSettings(int surfaceCount) {
    layout::Layout2DSettings settings;
    settings.firstSurface = 1;
    // Draws surfaces 1 through SurfaceCount + 1, e.g. 1 to 8 for a lens of 7 surfaces.
    settings.lastSurface = surfaceCount + 1;
    settings.rayHalfCount = 1;
    settings.fieldStep = 0;
    settings.hatchGlass = true;
    settings.onAxisIncomingOnly = true;
    return settings;
}

LayoutPane computeLayoutPane(const LensSystem& lens, const ParaxialData& paraxial) {
    LayoutPane pane;
    const layout::Layout2DSettings settings = layoutPaneSettings(lens.SurfaceCount);
    pane.fit = layout::FitLayoutView(lens, paraxial, settings);
    pane.picture = layout::DrawLayout(lens, paraxial, pane.fit, settings);
    pane.valid = pane.fit.valid && pane.picture.valid;
    if (!pane.valid)
        pane.status = "layout: " + (pane.fit.valid ? pane.picture.status : pane.fit.status);
    return pane;
}

bool wavelengthInUse(const LensSystem& lens, int k) {
    if (k < 1 || k > 6)
        return false;
    // Wavelength 1 is always in use; the others only when the second entry of their index array is
    // non-zero.
    return k == 1 || indexArray(lens, k)[1] != 0;
}

std::string wavelengthNotInUseText(int k) {
    return "wavelength " + std::to_string(k) + " not in use";
}

int placeMarkedPupil(const wavefront::OpdGrid& grid, int N, mtf::ComplexField& field) {
    const int n = grid.rows();
    // A grid larger than the transform is refused rather than clipped.
    if (n > N)
        throw IndexOutOfRangeError("A pupil grid of " + std::to_string(n) +
                                   " rows does not fit a transform of " + std::to_string(N));
    field.reset(N);
    // Centres the n x n pupil in the N x N field, e.g. n = 65 and N = 128 give off = (128 - 65) /
    // 2 = 31.
    const int off = (N - n) / 2;
    int lit = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            // The trace's own mark, not the OPD, says which cells are dark: a perfect design has cells
            // whose OPD is exactly 0.
            if (!grid.hasOpd(a, b))
                continue;
            const double W = grid.opd(a, b);
            // The pupil goes in turned by 180 degrees with a unit-magnitude value per lit cell:
            // with N = 128, n = 65, off = 31, a = 0 lands on row 96 and a = 64 on row 32.
            field.Re(N - 1 - off - a, N - 1 - off - b) = std::sin(kTwoPi * W);
            field.Im(N - 1 - off - a, N - 1 - off - b) = std::cos(kTwoPi * W);
            ++lit;
        }
    // The lit count lets the caller detect a pupil that no ray passes.
    return lit;
}

MtfPane computeMtfPane(const LensSystem& lens, const ParaxialData& paraxial, double imageDistanceMm,
                       int wavelength, mtf::PsfWork& work) {
    MtfPane pane;
    // An unused wavelength returns at once with only the status set.
    if (!wavelengthInUse(lens, wavelength)) {
        pane.status = wavelengthNotInUseText(wavelength);
        return pane;
    }
    try {
        pane.wavelengthMm = wavefront::opdWavelengthMm(lens, wavelength);
        pane.cutoff = mtf::MtfCutoff(lens, paraxial, pane.wavelengthMm);

        wavefront::OpdGridSettings trace;
        trace.gridHalf = kMtfPaneGridHalf;
        trace.wavelengthMm = pane.wavelengthMm;
        trace.imageDistanceMm = imageDistanceMm;
        trace.lattice = wavefront::LatticeRounding::SinglePrecisionSteps;
        trace.shiftExitPupilByChief = mtf::mtfPsfVariant().shiftExitPupil;
        SilentProgress progress;
        wavefront::TraceOpdGrid(lens, paraxial, indexArray(lens, wavelength), trace, work.grid, progress);

        const int N = kMtfPaneSamples;
        const int n = work.grid.rows();
        const int lit = placeMarkedPupil(work.grid, N, work.field);
        // A pupil with no lit cell is treated as a failed run rather than transformed.
        if (lit == 0)
            throw DivisionByZeroError("no ray of the pupil grid reaches the image");
        mtf::Fourier2D(work.field, work.fourier);
        mtf::PsfMap psf;
        mtf::centredIntensity(work.field, psf);
        // The MTF is taken with n, the pupil's row count, alongside the N-sample field and its
        // transform.
        const mtf::MtfRun run = mtf::mtfOfPsf(psf, n, work.field, work.fourier);

        const int half = N / 2;
        for (int k = 0; k <= half; ++k) {
            // Frequencies run from 0 to the cutoff in half + 1 equal steps, e.g. N = 128 gives 65
            // points and k = 32 lands at half the cutoff.
            const double f = k * pane.cutoff / half;
            pane.frequency.push_back(f);
            pane.ideal.push_back(mtf::IdealMtf(f, pane.cutoff));
        }
        pane.tangential = run.tangential;
        pane.sagittal = run.sagittal;
        pane.valid = true;
    } catch (const OrvexError& error) {
        // The pane is reset so no partial frequencies or curves of the failed run remain next to
        // the status.
        pane = MtfPane{};
        pane.status = std::string("MTF: ") + error.what();
    }
    return pane;
}

FieldCurvaturePane computeFieldCurvaturePane(const LensSystem& lens, const ParaxialData& paraxial,
                                             double imageDistanceMm, int wavelength) {
    FieldCurvaturePane pane;
    if (!wavelengthInUse(lens, wavelength)) {
        pane.status = wavelengthNotInUseText(wavelength);
        return pane;
    }
    FieldCurvatureSettings settings;
    settings.wavelength = wavelength;
    settings.imageDistanceMm = imageDistanceMm;
    const FieldCurvatureResult run = computeFieldCurvature(lens, paraxial, settings);
    if (!run.valid) {
        // A non-empty reason is shown in preference to the status.
        pane.status = "field curvature: " + (run.reason.empty() ? run.status : run.reason);
        return pane;
    }
    pane.Zt = run.Zt;
    pane.Zs = run.Zs;
    pane.Zmax = run.Zmax;
    // The plot spans the larger of Zmax and the diffraction depth of focus; a width of 0 falls
    // back to 0.01 before dividing by 250, e.g. a width of 0.5 mm gives 0.002 mm per unit.
    const double width = std::max(run.Zmax, diffractionDepthOfFocusMm(lens, paraxial));
    pane.unitsPerPlot = (width == 0 ? 0.01 : width) / 250;
    pane.valid = true;
    return pane;
}

DistortionPane computeDistortionPane(const LensSystem& lens, const ParaxialData& paraxial) {
    DistortionPane pane;
    const DistortionResult run = computeDistortion(lens, paraxial, DistortionSettings{});
    if (!run.valid) {
        pane.status = "distortion: " + (run.reason.empty() ? run.status : run.reason);
        return pane;
    }
    // A curve that bends back (largest inside the field) would run past an end taken at the full field
    // alone, and off the picture; the scale covers every step.
    for (int k = 0; k <= kDistortionSteps; ++k) {
        pane.relative[static_cast<std::size_t>(k)] = run.relative(k);
        pane.range = std::max(pane.range, std::abs(run.relative(k)));
    }
    // A range of 0 leaves the scale at 0; any other range is drawn on a scale of at least
    // kDistortionPaneFloor.
    pane.scale = pane.range != 0 ? std::max(pane.range, kDistortionPaneFloor) : 0;
    pane.valid = true;
    return pane;
}

LongSphericalPane computeLongSphericalPane(const LensSystem& lens, const ParaxialData& paraxial,
                                           double imageDistanceMm) {
    LongSphericalPane pane;
    const ZonalTrace trace = CalcSphericalZones(lens, paraxial, imageDistanceMm);
    if (!trace.valid) {
        // Zones that were not traced would read as an aberration of minus the image distance.
        pane.status = "spherical aberration: " + (trace.reason.empty() ? trace.status : trace.reason);
        return pane;
    }
    for (int k = 1; k <= 6; ++k) {
        // Unused wavelengths keep their inUse flag false and add nothing to the largest
        // aberration.
        pane.inUse[static_cast<std::size_t>(k)] = wavelengthInUse(lens, k);
        if (!pane.inUse[static_cast<std::size_t>(k)])
            continue;
        for (int i = 0; i <= kLsaPaneZones; ++i) {
            // Each zone's aberration is its intercept measured from the image distance in use.
            const double a = trace.InterceptWL(k)[i] - imageDistanceMm;
            pane.aberration[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = a;
            pane.maxAberration = std::max(pane.maxAberration, std::abs(a));
        }
    }
    // With no aberration the scale is left as it was; otherwise it is at least the diffraction
    // depth of focus.
    if (pane.maxAberration != 0)
        pane.scale = std::max(pane.maxAberration, diffractionDepthOfFocusMm(lens, paraxial));
    pane.valid = true;
    return pane;
}

SpotPane computeSpotPane(const LensSystem& lens, const ParaxialData& paraxial, double imageDistanceMm,
                         double spotScale) {
    SpotPane pane;
    // A spot scale of 0 is taken as 1, which keeps the division below finite.
    pane.spotScale = spotScale == 0 ? 1 : spotScale;
    // plotScale is mm per plot unit, so doubling spotScale halves it; the scale bar's text is that
    // times the bar's length in units.
    pane.plotScale = static_cast<float>(1 / pane.spotScale / kSpotPaneUnitsPerMm);
    pane.scaleText = numtext::fixedText(pane.plotScale * kSpotPaneBarUnits, 3);
    // mirrored holds when Uncentred and FieldX4 are both 0, and its negation is what
    // BuildSpotPupilGrid receives.
    pane.mirrored = lens.Uncentred == 0 && lens.FieldX4 == 0;

    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = kSpotPaneGridHalf;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, !pane.mirrored, *set);
    // A failed pupil grid is only noted; the trace still runs with the set as built.
    if (!grid.valid)
        pane.pupilGridStatus = grid.status;

    TraceSetup setup;
    // An image distance of 0 means the paraxial BFL.
    setup.ActualBFL = imageDistanceMm == 0 ? paraxial.Bfl : imageDistanceMm;
    setup.ImageRadius = 0;
    const bool finite = lens.ObjectDistance != 0;
    // Three fields at 0, 0.7 and 1 of the full field, stacked down the pane by their offsets; a
    // finite object uses slightly closer offsets than the Airy ones.
    const std::array<double, 3> share = {0, 0.7, 1};
    const std::array<double, 3> finiteOffset = {0, 190, 400};
    const std::array<double, 3> airyOffset = {0, 200, 420};
    try {
        for (std::size_t f = 0; f < 3; ++f) {
            SpotPaneField& field = pane.fields[f];
            field.offset = finite ? finiteOffset[f] : airyOffset[f];
            field.airyOffset = airyOffset[f];
            if (finite) {
                setup.FieldY = static_cast<float>(share[f] * lens.ObjectHeight);
            } else {
                const ChiefDirection chief = chiefDirection(degreesToRadians(share[f] * lens.FieldY4),
                                                            degreesToRadians(share[f] * lens.FieldX4));
                setup.ChiefN = chief.N;
                setup.ChiefM = chief.M;
                setup.ChiefL = chief.L;
            }
            // The pass, vignetting and trace counters start from zero for each field.
            set->PassedCount = 0;
            set->VignettedCount = 0;
            set->TracedCount = 0;
            for (int k = 1; k <= 6; ++k) {
                if (!wavelengthInUse(lens, k))
                    continue;
                loadWorkingIndices(setup, lens, k);
                setup.WLColour = static_cast<float>(lens.WLColour[k]);
                setup.WLWeight = lens.WLWeight[k];
                TraceDetailedSpotRays(lens, paraxial, setup, k, pane.plotScale, *set, field.dots);
            }
            // The pane plots only the rays that pass every aperture.
            std::erase_if(field.dots, [](const SpotDot& dot) { return dot.vignetted; });
            for (SpotDot& dot : field.dots)
                dot.y += field.offset;
            // fieldsDone counts completed fields, so it indexes the field being traced when a
            // trace throws.
            ++pane.fieldsDone;
        }
        pane.airyRadiusUnits = paraxial.AiryRadius / pane.plotScale;
        pane.valid = true;
    } catch (const OrvexError&) {
        pane.status = kSpotPaneErrorText;
        // Only the field in progress loses its dots; fields already done keep theirs, but the pane
        // stays invalid.
        pane.fields[static_cast<std::size_t>(pane.fieldsDone)].dots.clear();
    }
    return pane;
}

} // namespace orvex::overview
