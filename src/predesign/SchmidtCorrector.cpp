/*
 * Builds the Schmidt corrector's zonal profile and turns it into labels and lens-grid rows.
 * zonalCorrectorProfile yields unit-power coefficients, which the labels (correctorFaceTexts) and
 * the hand-over rows scale by the corrector's power. correctorHandover opens a hand-over whose row
 * 1 is the stop and carries the glass from setCorrectorMedium. correctorCameraHandover then fills
 * the front face, the profiled back face and the mirror, switching the air's direction after the
 * reflection.
 */
#include "predesign/SchmidtCorrector.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/LensSystem.h"
#include "glass/GlassCatalogs.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

double ZonalProfile::sag(double y) const {
    const double y2 = y * y;
    return a2 * y2 + a4 * y2 * y2 + a6 * y2 * y2 * y2;
}

ZonalProfile zonalCorrectorProfile(double mirrorRadius, double zoneHeight, double index) {
    const double r = mirrorRadius;
    const double h = zoneHeight;
    const double u = quotient(h, r);
    // A zone height beyond the mirror's radius makes 1 - u² negative, so squareRoot fails.
    const double c = squareRoot(1 - u * u);
    const double zoneFocus = r * (1 - quotient(1, 2 * c));
    const double fromCentre = r - zoneFocus;
    const double zoneDepth = zoneFocus + r - fromCentre - r * c;
    ZonalProfile p;
    p.depth = quotient(zoneDepth, 1 - index);
    const double z = quotient(h, 2 * u * c);
    p.a2 = quotient(z - r / 2, (index - 1) * r * z);
    const double h2 = h * h;
    // A4 and A6 solve sag(h) = G together with zero slope at h for the given A2. With X = A4 h⁴
    // and Y = A6 h⁶, the two equations give X + 2Y = -G, hence Y = A2 h² - 2G and X = 3G - 2 A2
    // h².
    p.a4 = quotient(3 * p.depth - 2 * p.a2 * h2, h2 * h2);
    p.a6 = quotient(p.a2 * h2 - 2 * p.depth, h2 * h2 * h2);
    return p;
}

double correctorBaseRadius(double power, double a2) {
    const double curvatureTerm = finite(2 * power * a2);
    // A zero curvature term is refused here rather than divided into, with a message of its own.
    const double radius = curvatureTerm == 0 ? 0.0 : 1 / curvatureTerm;
    if (curvatureTerm == 0 || !std::isfinite(radius))
        throw OrvexError("The corrector power is too small: the corrector would be flat.");
    return radius;
}

std::string correctorGridText(double v) {
    return numtext::generalText(finite(v), false);
}

void setCorrectorMedium(HandoverSurface& surface, const CorrectorGlass& glass) {
    if (glass.catalogWord == "DIRECT") {
        if (glass.indices.empty())
            throw BadNumberError("No index for the DIRECT corrector");
        surface.mediumWord = "DIRECT";
        // The grid's index box shows only the first typed index; the rest go into surface.indices
        // below.
        surface.glassIndex = numtext::generalText(finite(glass.indices.front()), false);
        surface.medium = static_cast<int>(MediumCode::Direct);
        surface.glassName.reset();
        // Every typed index goes over: the wizard traced its design with all of them.
        surface.indices.clear();
        for (double index : glass.indices)
            surface.indices.push_back(finite(index));
        return;
    }
    const glass::CatalogTable* catalog = glass::catalogFromWord(glass.catalogWord);
    // An unknown catalog word and a catalog glass with no indices both raise the same not-found
    // error.
    if (!catalog || glass.indices.empty())
        throw GlassNotFoundError(glass.catalogWord, glass.glassName, 1);
    surface.mediumWord = glass.catalogWord;
    surface.glassIndex = "+ " + glass.glassName;
    surface.medium = catalog->mediumCode;
    surface.glassName = glass.glassName;
    surface.indices = glass.indices;
}

PredesignHandover correctorHandover(int surfaceCount, const CorrectorGlass& glass) {
    PredesignHandover h;
    h.surfaceCount = surfaceCount;
    h.surfaceCountText = std::to_string(surfaceCount);
    h.stopSurface = 1;
    // Every row starts default-constructed; only row 1 is filled here, the stop with its "AS"
    // mark.
    h.surfaces.assign(static_cast<std::size_t>(surfaceCount), HandoverSurface{});
    h.surfaces[0].stopMark = "AS";
    setCorrectorMedium(h.surfaces[0], glass);
    // The design wavelength is the one the corrector was computed for, whatever the records held.
    if (!glass.wavelengthsUm.empty())
        h.firstWavelengthUm = glass.wavelengthsUm.front();
    return h;
}

void setAirMedium(HandoverSurface& surface, bool forwards) {
    surface.mediumWord = forwards ? "AIR (Posit)" : "AIR (Negat)";
    surface.glassIndex = forwards ? "+ 1" : "- 1";
    surface.medium = forwards ? kMediumAirPositive : kMediumAirNegative;
}

std::string refusedCorrectorInputs(double index, double neutralZone, const std::string& zoneMessage) {
    if (index < 1)
        return "Invalid Index value!";
    // The sign of the zone is ignored: -0.03 is refused just as 0.03 is.
    if (std::fabs(neutralZone) < 0.05)
        return zoneMessage;
    return {};
}

void correctorFaceTexts(const ZonalProfile& p, double power, std::string& radius, std::string& a4,
                        std::string& a6) {
    // Unlike correctorBaseRadius, a power of 0 fails through quotient with no flat-face message.
    radius = decimalsText(quotient(1, 2 * power * p.a2), 3);
    a4 = fullPrecisionText(power * p.a4);
    a6 = fullPrecisionText(power * p.a6);
}

PredesignHandover correctorCameraHandover(const CorrectorCameraRows& rows, const CorrectorGlass& glass) {
    PredesignHandover h = correctorHandover(3, glass);
    HandoverSurface& front = h.surfaces[0];
    front.semiDiameter = correctorGridText(rows.correctorDiameter / 2);
    front.radius = "0";
    front.thickness = correctorGridText(rows.correctorThickness);
    front.typeWord = "SPHERE";

    HandoverSurface& back = h.surfaces[1];
    back.semiDiameter = correctorGridText(rows.correctorDiameter / 2);
    // This is the place where a power too small for a radius is refused with the flat-corrector
    // message.
    back.radius = correctorGridText(correctorBaseRadius(rows.power, rows.profile.a2));
    back.thickness = correctorGridText(rows.correctorToMirror);
    back.surfaceType = kSurfaceHighOrder;
    back.typeWord = "HIGH-ORDER";
    // The back face is of the high-order type, with conic -1 and the power-scaled A4 and A6.
    back.conic = -1;
    back.a4 = finite(rows.power * rows.profile.a4);
    back.a6 = finite(rows.power * rows.profile.a6);
    setAirMedium(back, true);

    HandoverSurface& mirror = h.surfaces[2];
    mirror.semiDiameter = correctorGridText(rows.mirrorDiameter / 2);
    mirror.radius = correctorGridText(rows.mirrorRadius);
    mirror.thickness = "0";
    mirror.typeWord = "SPHERE";
    // A spherical mirror has no conic; giving one switches the row to the conic type.
    if (rows.mirrorConic) {
        mirror.surfaceType = kSurfaceConic;
        mirror.typeWord = "CONIC";
        mirror.conic = *rows.mirrorConic;
    }
    // After the mirror's reflection the light runs backwards, so the air is the negative one.
    setAirMedium(mirror, false);

    h.beamHalfDiameterText = decimalsText(finite(rows.correctorDiameter / 2), 2);
    const double fullField = finite(rows.fieldDiameter / 2);
    h.fullFieldText = correctorGridText(fullField);
    // Field diameter 20 gives full field 10 and field points 0, 4 and 7.
    h.fieldPointText = {"0", correctorGridText(0.4 * fullField), correctorGridText(0.7 * fullField)};
    return h;
}

} // namespace orvex::predesign
