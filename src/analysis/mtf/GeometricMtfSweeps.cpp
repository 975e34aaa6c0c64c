/*
 * Runs the three geometric MTF plots and writes them out as text. Each computation builds a pupil
 * grid for its variant and ticked-wavelength count and takes the cutoff at the shortest ticked
 * wavelength. It then traces rays to image intercepts and turns them into tangential and sagittal
 * modulations. The sweeps trace once per step, shifting the image distance or the field, and read
 * three frequencies from one pair of line spreads. Each computation turns an OrvexError into an
 * empty result carrying its message.
 */
#include "analysis/mtf/GeometricMtfSweeps.h"

#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::mtf {

using wavefront::fieldPointValues;
using wavefront::FieldValues;

namespace {

int tickedCount(const std::array<bool, 6>& wavelengths) {
    int m = 0;
    for (const bool ticked : wavelengths)
        m += ticked ? 1 : 0;
    return m;
}

// The pupil grid of the variant for the ticked set; refuses an empty set, which has no ray to bin.
MtfPupilGrid pupilGridFor(const LensSystem& lens, const GeometricMtfSettings& settings,
                          GeometricMtfVariant variant) {
    const int m = tickedCount(settings.wavelengths);
    // Refused here because geometricMtfGridHalf gives 0 for no wavelength, and a half-count of 0
    // would otherwise surface only as a division-by-zero error from buildMtfPupilGrid.
    if (m == 0)
        throw OrvexError(kNoWavelengthText);
    return buildMtfPupilGrid(lens.BeamHalfDiam, geometricMtfGridHalf(variant, m));
}

double cutoffFor(const LensSystem& lens, const ParaxialData& paraxial, const GeometricMtfSettings& settings) {
    // The wavelength comes in µm and is divided by 1000 for mm: 0.5876 µm at F/4 with the object
    // at infinity gives 1 / (4 x 0.0005876) ≈ 425 cycles/mm.
    return MtfCutoff(lens, paraxial, mtfCutoffWavelength(lens, settings.wavelengths) / 1000);
}

// Where the rays of field point `field` start and end.
GeometricMtfRays raysAtField(const LensSystem& lens, const GeometricMtfSettings& settings, int field) {
    const FieldValues values = fieldPointValues(lens, field);
    GeometricMtfRays rays;
    rays.wavelengths = settings.wavelengths;
    // A finite object takes the field's Y value as the object height and drops its X part; at
    // infinity both values are field angles in degrees.
    if (lens.ObjectDistance != 0) {
        rays.objectHeightMm = values.y;
    } else {
        rays.fieldYDeg = values.y;
        rays.fieldXDeg = values.x;
    }
    rays.imageDistanceMm = settings.imageDistanceMm;
    rays.imageRadiusMm = settings.imageRadiusMm;
    return rays;
}

} // namespace

namespace {

// The highest of a step's frequencies, which its line spreads must resolve.
double highestFrequency(const std::array<double, 3>& frequencies) {
    // Starts from 0, so three zero frequencies give 0; a frequency's sign is ignored.
    double f = 0;
    for (const double v : frequencies)
        f = std::max(f, std::abs(v));
    return f;
}

} // namespace

GeometricMtfPlot computeGeometricMtfPlot(const LensSystem& lens, const ParaxialData& paraxial,
                                         const GeometricMtfSettings& settings, Progress& progress) {
    GeometricMtfPlot r;
    try {
        const MtfPupilGrid grid = pupilGridFor(lens, settings, GeometricMtfVariant::VersusFrequency);
        const GeometricMtfRays rays = raysAtField(lens, settings, settings.field);
        const double cutoff = cutoffFor(lens, paraxial, settings);
        MtfIntercepts points;
        // Each ticked wavelength is traced alone, on a copy whose set holds only that wavelength,
        // so a stop can be honoured between wavelengths; all intercepts are pooled before binning.
        for (std::size_t k = 0; k < 6; ++k) {
            if (!settings.wavelengths[k])
                continue;
            if (progress.stopRequested())
                throw OrvexError(kPsfStoppedText);
            GeometricMtfRays one = rays;
            one.wavelengths = {};
            one.wavelengths[k] = true;
            const MtfIntercepts traced = traceGeometricMtfRays(lens, paraxial, grid, one);
            points.append(traced);
        }
        // Progress moves to 0.1 once all tracing is done and to 0.9 after the curve; nothing is
        // reported per wavelength.
        progress.report(0.1);
        r.curve = geometricMtfCurve(points, cutoff);
        progress.report(0.9);
        r.field = settings.field;
        r.fieldY = fieldPointValues(lens, settings.field).y;
        r.valid = true;
    } catch (const OrvexError& error) {
        // The whole plot is reset, so nothing computed before the failure survives; valid stays
        // false and the status holds the error's message.
        r = GeometricMtfPlot();
        r.status = error.what();
    }
    return r;
}

GeometricSweep computeGeometricThroughFocus(const LensSystem& lens, const ParaxialData& paraxial,
                                            const GeometricSweepSettings& settings, Progress& progress) {
    GeometricSweep r;
    try {
        // Checked first, so a defocus of 0 is refused before any grid or cutoff is built.
        if (settings.defocusMm == 0)
            throw OrvexError(kZeroDefocusText);
        const MtfPupilGrid grid = pupilGridFor(lens, settings.mtf, GeometricMtfVariant::ThroughFocus);
        GeometricMtfRays rays = raysAtField(lens, settings.mtf, settings.mtf.field);
        r.cutoff = cutoffFor(lens, paraxial, settings.mtf);
        // A negative defocus sweeps the same range both sides of the focus, under an axis from -|D| to |D|.
        const double D = std::abs(settings.defocusMm);
        r.span = D;
        r.frequencies = settings.frequencies;
        r.field = settings.mtf.field;
        r.fieldY = fieldPointValues(lens, settings.mtf.field).y;
        // One trace per image distance serves all three frequencies.
        for (int i = 0; i < kGeometricSteps; ++i) {
            // The first step skips the check, so its trace always runs once a sweep has started.
            if (i > 0 && progress.stopRequested())
                throw OrvexError(kPsfStoppedText);
            const auto at = static_cast<std::size_t>(i);
            // With D = 0.1 mm, step 0 sits at -0.1, step 10 at 0 and step 20 at +0.1; the image
            // distance moves by the same shift from the settings' distance.
            r.position[at] = -D + i * D / 10;
            rays.imageDistanceMm = settings.mtf.imageDistanceMm - D + i * D / 10;
            // Binned once, finely enough for the highest of the three frequencies, then read at
            // each of them.
            const StepLineSpreads spreads =
                stepLineSpreads(traceGeometricMtfRays(lens, paraxial, grid, rays),
                                GeometricMtfVariant::ThroughFocus, highestFrequency(r.frequencies));
            for (std::size_t j = 0; j < 3; ++j) {
                const GeometricMtfPair m =
                    geometricMtfAt(spreads, r.frequencies[j], r.cutoff, GeometricMtfVariant::ThroughFocus);
                r.tangential[j][at] = m.tangential;
                r.sagittal[j][at] = m.sagittal;
            }
            // Each finished step advances progress by 1/21.
            progress.report((i + 1) / double(kGeometricSteps));
        }
        r.valid = true;
    } catch (const OrvexError& error) {
        r = GeometricSweep();
        r.status = error.what();
    }
    return r;
}

double versusFieldSpan(const LensSystem& lens) {
    // A nonzero Y part wins even for a finite object. At infinity, FieldY4 = 0 with FieldX4 = 5
    // gives 5, while a finite object with FieldY4 = 0 gives 1.
    if (lens.FieldY4 != 0)
        return lens.FieldY4;
    // A field along X only spans the axis by its X part; the axis still needs a width without any.
    if (lens.ObjectDistance == 0 && lens.FieldX4 != 0)
        return lens.FieldX4;
    return 1;
}

GeometricSweep computeGeometricVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                           const GeometricSweepSettings& settings, Progress& progress) {
    GeometricSweep r;
    try {
        const MtfPupilGrid grid = pupilGridFor(lens, settings.mtf, GeometricMtfVariant::VersusField);
        r.cutoff = cutoffFor(lens, paraxial, settings.mtf);
        r.span = versusFieldSpan(lens);
        r.frequencies = settings.frequencies;
        // Built fresh rather than by raysAtField, since every step sets its own field; the
        // settings' field number is not used.
        GeometricMtfRays rays;
        rays.wavelengths = settings.mtf.wavelengths;
        rays.imageDistanceMm = settings.mtf.imageDistanceMm;
        rays.imageRadiusMm = settings.mtf.imageRadiusMm;
        const bool finite = lens.ObjectDistance != 0;
        // One trace per field step serves all three frequencies.
        for (int k = 0; k < kGeometricSteps; ++k) {
            if (k > 0 && progress.stopRequested())
                throw OrvexError(kPsfStoppedText);
            const auto at = static_cast<std::size_t>(k);
            // k / 20 runs from 0 to 1 over the 21 steps: with a full field of 20 degrees, step 5
            // traces 5 degrees and step 20 the full field.
            const double share = k / 20.0;
            r.position[at] = share * r.span;
            // A finite object keeps X at its default 0 and scales only the object height; at
            // infinity both angle parts scale together.
            if (finite) {
                rays.objectHeightMm = share * lens.ObjectHeight;
            } else {
                rays.fieldYDeg = share * lens.FieldY4;
                rays.fieldXDeg = share * lens.FieldX4;
            }
            const StepLineSpreads spreads =
                stepLineSpreads(traceGeometricMtfRays(lens, paraxial, grid, rays),
                                GeometricMtfVariant::VersusField, highestFrequency(r.frequencies));
            for (std::size_t j = 0; j < 3; ++j) {
                const GeometricMtfPair m =
                    geometricMtfAt(spreads, r.frequencies[j], r.cutoff, GeometricMtfVariant::VersusField);
                r.tangential[j][at] = m.tangential;
                r.sagittal[j][at] = m.sagittal;
            }
            progress.report((k + 1) / double(kGeometricSteps));
        }
        r.valid = true;
    } catch (const OrvexError& error) {
        r = GeometricSweep();
        r.status = error.what();
    }
    return r;
}

// Lists the plotted field's Y value, then one row per curve sample: the frequency, both
// modulations and the ideal value at the sample's whole-frequency slot.
Listing geometricMtfListing(const GeometricMtfPlot& plot) {
    using numtext::fixedText;
    Listing lines(1);
    lines.push_back({{inZone(2, "FIELD      "), inZone(3, fixedText(plot.fieldY, 3))}});
    lines.push_back({});
    lines.push_back({{inZone(2, "GEOMETRICAL   MTF ")}});
    lines.push_back({});
    lines.push_back({{inZone(2, "FREQ."), inZone(3, "TANG."), inZone(4, "SAG."), inZone(5, "IDEAL")}});
    lines.push_back({});
    const GeometricMtfCurve& c = plot.curve;
    for (std::size_t i = 0; i < c.frequency.size(); ++i) {
        const auto slot = static_cast<std::size_t>(c.slot[i]);
        // A slot past the end of the ideal table lists 0 instead of reading beyond it.
        const double ideal = slot < c.ideal.size() ? c.ideal[slot] : 0.0;
        lines.push_back({{inZone(2, fixedText(c.frequency[i], 2)), inZone(3, fixedText(c.tangential[i], 3)),
                          inZone(4, fixedText(c.sagittal[i], 3)), inZone(5, fixedText(ideal, 3))}});
    }
    return lines;
}

namespace {

// The three tables of a sweep, one per frequency: the step's position, the two modulations and the
// frequency.
void appendSweepTables(Listing& lines, const GeometricSweep& sweep, const char* positionHeading,
                       int positionDecimals, bool spaceFirst) {
    using numtext::fixedText;
    for (std::size_t j = 0; j < 3; ++j) {
        // spaceFirst puts a blank line before the first table too; later tables always get one.
        if (spaceFirst || j > 0)
            lines.push_back({});
        lines.push_back(
            {{inZone(2, positionHeading), inZone(3, "TANG."), inZone(4, "SAG."), inZone(5, "FREQUENCY")}});
        lines.push_back({});
        for (std::size_t k = 0; k < kGeometricSteps; ++k)
            lines.push_back({{inZone(2, fixedText(sweep.position[k], positionDecimals)),
                              inZone(3, fixedText(sweep.tangential[j][k], 3)),
                              inZone(4, fixedText(sweep.sagittal[j][k], 3)),
                              inZone(5, listedNumber(sweep.frequencies[j]))}});
    }
}

} // namespace

Listing geometricThroughFocusListing(const GeometricSweep& sweep) {
    Listing lines(2);
    lines.push_back({{inZone(2, "Geometrical MTF (Though Focus)   ")}});
    lines.push_back({});
    lines.push_back({{inZone(2, "FIELD      "), inZone(3, listedNumber(sweep.fieldY))}});
    // Positions to 2 decimals; the field line above ends the header, so the first table needs a
    // leading blank line.
    appendSweepTables(lines, sweep, "DEFOCUS", 2, true);
    return lines;
}

Listing geometricVersusFieldListing(const GeometricSweep& sweep) {
    Listing lines(1);
    lines.push_back({{inZone(2, "Geom. MTF versus Field")}});
    lines.push_back({});
    lines.push_back({});
    // Field positions to 3 decimals; the two blank lines above already set the tables apart from
    // the heading.
    appendSweepTables(lines, sweep, "FIELD", 3, false);
    return lines;
}

} // namespace orvex::mtf
