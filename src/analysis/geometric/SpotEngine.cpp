/*
 * Builds the detailed spot diagram of one field point. run fills a SpotResult in a fixed order:
 * zoom and plot scale, the field's chief direction in a TraceSetup, the pupil grid in a
 * PupilRaySet, one trace per ticked wavelength appending dots, then the statistics over the whole
 * set. The setup and the ray set are shared by every wavelength's trace, and only the indices,
 * colour and weight are reloaded per wavelength. computeSpot catches any OrvexError and marks the
 * result failed, keeping whatever run had already written into it.
 */
#include "analysis/geometric/SpotEngine.h"

#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/SpotPupilGrid.h"

#include <cmath>
#include <memory>
#include <string>

namespace orvex {

namespace {

void run(const LensSystem& lens, const ParaxialData& paraxial, const SpotSettings& settings,
         Progress& progress, SpotResult& result) {
    // A zoom of 0 is traced as 1 and flagged, so the window can rewrite its box. A negative zoom
    // is used by its size: -2 gives plotZoom 0.5.
    double zoom = settings.zoom;
    if (zoom == 0) {
        result.zoomReset = true;
        zoom = 1;
    }
    result.plotZoom = 1 / std::abs(zoom);

    TraceSetup setup;
    const FieldPointValue field = fieldPointValue(lens, settings.field);
    result.angleText = numtext::fixedText(field.y, 3);
    setup.FieldAngleY = degreesToRadians(field.y);
    setup.FieldAngleX = degreesToRadians(field.x);
    setup.FieldY = static_cast<float>(field.y);
    const ChiefDirection chief = chiefDirection(setup.FieldAngleY, setup.FieldAngleX);
    setup.ChiefN = chief.N;
    setup.ChiefM = chief.M;
    setup.ChiefL = chief.L;

    // A field off the Y-Z plane breaks the symmetry for this run only; the design's own flag stays.
    result.uncentred = lens.Uncentred != 0 || field.x != 0;
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, result.uncentred, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    setup.ImageRadius = settings.imageRadiusMm;
    setup.ActualBFL = settings.imageDistanceMm;
    // This is mm per picture unit. At zoom 2 it is 0.5 / 500 = 0.001, so the 190-unit scale bar
    // reads "0.190" and an Airy radius of 0.005 mm is drawn 5 units wide.
    result.plotScale = static_cast<float>(result.plotZoom / spot_frame::PlotFrame::unitsPerMm);
    const float barLength = static_cast<float>(spot_frame::PlotFrame::scaleBarLength) * result.plotScale;
    result.scaleText = numtext::fixedText(barLength, 3);
    result.airyText = numtext::fixedText(2 * paraxial.AiryRadius, 6);
    result.airyRadiusUnits = paraxial.AiryRadius / result.plotScale;

    // The count sizes the dot reserve and divides the progress fraction. With nothing ticked, the
    // loop never reports, so there is no division by 0, and the result still ends valid with
    // statistics of an untraced set.
    int ticked = 0;
    for (bool on : settings.wavelengths)
        ticked += on ? 1 : 0;
    // This reserves one slot per grid ray plus one, for each ticked wavelength.
    result.dots.reserve(static_cast<std::size_t>(std::lround(set->Count) + 1) *
                        static_cast<std::size_t>(ticked));
    int traced = 0;
    for (int k = 1; k <= 6; ++k) {
        if (!settings.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        // The indices are loaded into the shared setup before each trace, because the tracer reads
        // them from there and not from k.
        loadWorkingIndices(setup, lens, k);
        setup.WLColour = static_cast<float>(lens.WLColour[k]);
        setup.WLWeight = lens.WLWeight[k];
        TraceDetailedSpotRays(lens, paraxial, setup, k, result.plotScale, *set, result.dots);
        // With 3 wavelengths ticked, this reports 1/3, 2/3 and then 1.
        progress.report(static_cast<double>(++traced) / ticked);
    }

    // Statistics are taken once, after every wavelength has added its rays to the set.
    computeSpotStatistics(*set, result.uncentred, result.statistics);
    result.valid = true;
}

} // namespace

SpotResult computeSpot(const LensSystem& lens, const ParaxialData& paraxial, const SpotSettings& settings,
                       Progress& progress) {
    SpotResult result;
    // Only OrvexError is caught, and the dots and texts set before the throw stay in the result.
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotErrorText;
    }
    return result;
}

} // namespace orvex
