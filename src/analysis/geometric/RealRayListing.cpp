/*
 * Traces one skew ray from a chosen field point and entrance-pupil point through every surface to
 * the image plane, and turns the result into listing lines. loadRealRayIndices fills the
 * single-precision index array that traceRealRay then takes, and realRayListing formats what
 * traceRealRay returned. traceRealRay records a row for each surface as the ray reaches it, so a
 * failed trace still hands the listing the surfaces already passed. realRayHeader builds the
 * separate title block from the design alone.
 */
#include "analysis/geometric/RealRayListing.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"

#include <cmath>

namespace orvex {

namespace {

// Semi-diameter overhang in mm before a row is noted as vignetted; this listing uses a tighter
// margin than the 0.5 mm of the ray fans and the RMS curves.
constexpr double kRealRayMarginMm = 0.1;
// Number of dashes in each rule of the header.
constexpr int kRuleLength = 223;

// Gives the blank " " note when the ray clears the surface. The note only annotates the row: the
// callback that calls it does not stop the trace.
std::string noteAt(const LensSystem& lens, int surface, const TraceRay& ray) {
    if (!IsVignetted(lens, surface, ray, kRealRayMarginMm))
        return " ";
    return lens.SurfaceType[surface] == surface_type::ObsScreen ? kObscuredNote : kVignettingNote;
}

// Maps field point 1..4 to its Y or X entry; any other number throws.
double fieldValue(const LensSystem& lens, int field, bool y) {
    switch (field) {
    case 1:
        return y ? lens.FieldY1 : lens.FieldX1;
    case 2:
        return y ? lens.FieldY2 : lens.FieldX2;
    case 3:
        return y ? lens.FieldY3 : lens.FieldX3;
    case 4:
        return y ? lens.FieldY4 : lens.FieldX4;
    default:
        throw IndexOutOfRangeError("Field " + std::to_string(field) + " is not one of 1..4");
    }
}

// A non-finite intersection ends the trace through the OverflowError. The note starts blank;
// surface rows overwrite it and the image row keeps it.
RealRayRow rowOf(int surface, const TraceRay& ray) {
    if (!std::isfinite(ray.PosX) || !std::isfinite(ray.PosY) || !std::isfinite(ray.PosZ))
        throw OverflowError("Ray meets surface " + std::to_string(surface) + " at no finite point");
    return {surface, ray.PosX, ray.PosY, ray.PosZ, " "};
}

// X, Y and Z go at columns 32, 52 and 72 with 7 decimals. Only surface rows carry a note, at
// column 90.
ListingLine rowLine(std::string label, const RealRayRow& row, bool withNote) {
    using numtext::fixedText;
    ListingLine line;
    line.items = {inZone(2, std::move(label)), atColumn(32, fixedText(row.X, 7)),
                  atColumn(52, fixedText(row.Y, 7)), atColumn(72, fixedText(row.Z, 7))};
    if (withNote)
        line.items.push_back(atColumn(90, row.note));
    return line;
}

} // namespace

void loadRealRayIndices(const LensSystem& lens, int k, RealRayIndices& index) {
    const SurfaceIndices& design = wavelengthIndices(lens, k);
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        index[i] = static_cast<float>(design[i]);
}

RealRayResult traceRealRay(const LensSystem& lens, const ParaxialData& paraxial, const RealRayIndices& index,
                           const RealRaySettings& settings) {
    RealRayResult result;
    try {
        // The entries are degrees. For a finite object the raw Y entry is used as a height further
        // down.
        const double thetaY = degreesToRadians(fieldValue(lens, settings.field, true));
        const double thetaX = degreesToRadians(fieldValue(lens, settings.field, false));
        TraceSettings trace;
        trace.entrancePupilMm = paraxial.EntrancePupil;
        // ObjectDistance 0 marks an object at infinity, whose parallel beam takes its direction
        // cosines from the two angles. Otherwise the beam keeps the TraceSettings defaults.
        if (lens.ObjectDistance == 0) {
            const ChiefDirection beam = chiefDirection(thetaY, thetaX);
            trace.beamL = beam.L;
            trace.beamM = beam.M;
            trace.beamN = beam.N;
        }
        // For a finite object the field values are object heights; X is not used.
        trace.objectHeightMm = fieldValue(lens, settings.field, true);
        trace.imageDistanceMm = settings.imageDistanceMm;
        TraceRay ray;
        // The callback pushes each surface's row as the ray reaches it. After the call `ray` holds
        // the image-plane point, which is listed as surface SurfaceCount + 1.
        TraceThroughSystem(ray, lens, index, trace, settings.pupilX, settings.pupilY,
                           [&](int surface, const TraceRay& at) {
                               RealRayRow row = rowOf(surface, at);
                               row.note = noteAt(lens, surface, at);
                               result.rows.push_back(row);
                           });
        result.image = rowOf(lens.SurfaceCount + 1, ray);
    } catch (const OrvexError& error) {
        result.status = error.what();
        return result;
    }
    result.valid = true;
    return result;
}

// The listing opens with a plain blank line, a bold blank line, the headings and another blank
// line, then one line per surface.
Listing realRayListing(const LensSystem& lens, const RealRayResult& result) {
    Listing lines;
    lines.push_back({});
    ListingLine boldBlank;
    boldBlank.bold = true;
    lines.push_back(boldBlank);
    ListingLine headings;
    headings.bold = true;
    headings.items = {inZone(1, "                SURF."), inZone(2, "X"), inZone(3, "    Y"),
                      inZone(4, "          Z")};
    lines.push_back(headings);
    lines.push_back({});
    for (const RealRayRow& row : result.rows)
        lines.push_back(rowLine(listedNumber(row.surface), row, true));
    // A failed trace ends after the rows, with no image row and no warning.
    if (!result.valid)
        return lines;
    lines.push_back(rowLine("Image", result.image, false));
    lines.push_back({});
    if (lens.Uncentred == 1)
        lines.push_back({{atColumn(1, kUncentredRealRayWarning)}});
    return lines;
}

// Four bold empty lines lie between the two rules.
Listing realRayHeader(const LensSystem& lens) {
    Listing lines;
    auto bold = [](std::vector<ListingItem> items) {
        ListingLine line;
        line.items = std::move(items);
        line.bold = true;
        return line;
    };
    lines.push_back(bold({inZone(2, "FILE "), inZone(4, lens.FileTitle)}));
    lines.push_back(bold({inZone(2, "DESCRIPTION "), inZone(3, lens.Description)}));
    lines.push_back(bold({atColumn(1, std::string(kRuleLength, '-'))}));
    for (int i = 0; i < 4; ++i)
        lines.push_back(bold({}));
    lines.push_back(bold({atColumn(1, std::string(kRuleLength, '-'))}));
    return lines;
}

} // namespace orvex
