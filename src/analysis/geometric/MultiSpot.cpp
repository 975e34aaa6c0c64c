/*
 * Draws spot diagrams at five focus positions for four field rows. The positions are the back
 * focal distance and that distance shifted by ±|defocus| and ±|defocus|/2, and their headings are
 * derived from the same values. traceFieldSpots traces each row through one pupil set, with the
 * best-focus column placed first. The overlay is built in a separate try after the tracing, so it
 * is present even when the spots fail.
 */
#include "analysis/geometric/MultiSpot.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex {

namespace {

// Field cells of rows 1..4: x 0, and y from 0 to 450 in steps of 150.
constexpr std::array<FieldCell, 4> kRows = {{{0, 0}, {0, 150}, {0, 300}, {0, 450}}};

void run(const LensSystem& lens, const ParaxialData& paraxial, const MultiSpotSettings& settings,
         Progress& progress, MultiSpotResult& result) {
    const MultiSpotDistances distances = multiSpotDistances(settings.imageDistanceMm, settings.defocusMm);
    result.wholePupil = fieldSpotWholePupil(lens);
    const auto set = fieldSpotPupilSet(lens, settings.gridHalf, result.wholePupil, result.pupilGridStatus);
    result.headings = multiSpotHeadings(distances);

    // The centre column first: its image holds the row's reference point.
    const std::array<ImageColumn, 5> columns = {{{distances.bfl, 0},
                                                 {distances.plusHalfD, 175},
                                                 {distances.plusD, 350},
                                                 {distances.minusHalfD, -175},
                                                 {distances.minusD, -350}}};
    traceFieldSpots(lens, paraxial, settings, *set, columns, kRows, progress, result);
    result.valid = true;
}

} // namespace

MultiSpotDistances multiSpotDistances(double bfl, double defocusMm) {
    // The defocus counts by its size, and the shifted distances are rounded to single precision.
    // For example, bfl 50 and defocus -2 give 48, 49, 51 and 52, while bfl itself stays double.
    const float d = static_cast<float>(std::abs(defocusMm));
    MultiSpotDistances distances;
    distances.bfl = bfl;
    distances.minusD = static_cast<float>(bfl - d);
    distances.minusHalfD = static_cast<float>(bfl - d / 2.0);
    distances.plusHalfD = static_cast<float>(bfl + d / 2.0);
    distances.plusD = static_cast<float>(bfl + d);
    return distances;
}

std::array<std::string, 5> multiSpotHeadings(const MultiSpotDistances& distances) {
    // The headings run from -d to +d. The half-steps are printed fixed to 3 decimals and the
    // others as general text, with bfl in double precision.
    return {numtext::generalTextSingle(distances.minusD, true), numtext::fixedText(distances.minusHalfD, 3),
            numtext::generalText(distances.bfl, true), numtext::fixedText(distances.plusHalfD, 3),
            numtext::generalTextSingle(distances.plusD, true)};
}

MultiSpotResult computeMultiSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                 const MultiSpotSettings& settings, Progress& progress) {
    MultiSpotResult result;
    // Set before the try, so zoomReset and the scale hold even when the tracing fails.
    result.plotScale = fieldSpotPlotScale(settings.zoom, result.zoomReset);
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotCheckDataText;
    }
    // The overlay is drawn whether or not the spots could be.
    try {
        result.overlay =
            spot_overlay::multiOverlay(settings.overlay, paraxial, result.plotScale, settings.outline);
    } catch (const OrvexError&) {
        // A failing overlay leaves it empty without touching the spot results.
        result.overlay.clear();
    }
    return result;
}

} // namespace orvex
