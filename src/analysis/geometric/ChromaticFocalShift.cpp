/*
 * Scans a design's back focal length over 21 wavelengths from the short to the long one. At each
 * step every surface's index is recomputed by indexAtWavelength, and a zone ray and a near-axis
 * reference ray are traced to the last surface. The point where the two rays cross gives the back
 * focal length. The extremes of those lengths, the reference length and the diffraction limit then
 * set the plot's half-width. Every failure inside the scan ends up as a status text instead of an
 * exception.
 */
#include "analysis/geometric/ChromaticFocalShift.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "glass/DirectIndex.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace orvex {

namespace {

// Height of the near-axis ray the zone ray's crossing is measured against.
constexpr double kReferenceRayHeight = 1e-7;

// The ray's height and sag in the last surface's frame, and its angle to that surface's axis.
struct ZoneRay {
    double Y = 0;
    double Z = 0;
    double U = 0; // slope angle, rad
};

// The meridional ray of start height y from the axial object point (or parallel to the axis) to the last
// surface, in that surface's frame.
ZoneRay traceZoneRay(const LensSystem& lens, const SurfaceIndices& index, double y) {
    TraceSettings settings;
    settings.traceToImage = false;
    TraceRay ray;
    TraceThroughSystem(ray, lens, index, settings, 0.0, y);
    // For a meridional ray 1 - M² is the squared cosine to the axis, so atan(M / sqrt(1 - M²))
    // below is arcsin M.
    const double cosine = 1 - ray.DirM * ray.DirM;
    if (!(cosine > 0))
        throw RayMissError("Ray leaves the last surface along its vertex plane", lens.SurfaceCount);
    return {ray.PosY, ray.PosZ, std::atan(ray.DirM / std::sqrt(cosine))};
}

double backFocalLength(const LensSystem& lens, const SurfaceIndices& index, double zoneHeight) {
    const ZoneRay reference = traceZoneRay(lens, index, kReferenceRayHeight);
    const ZoneRay zone = traceZoneRay(lens, index, zoneHeight);
    // B goes back from the zone ray's end to the height of the reference ray, which is almost the
    // axis. For example, zone Y 1, Z 0.1, reference Y about 0 and slope tan(-0.01), about -0.01,
    // give B ≈ 0.1 + 100 = 100.1 mm.
    const double slope = std::tan(zone.U - reference.U);
    if (slope == 0)
        throw DivisionByZeroError("The zone ray runs parallel to the axial ray: the system has no focus");
    const double B = zone.Z - (zone.Y - reference.Y) / slope;
    if (!std::isfinite(B))
        throw OverflowError("The back focal length is not finite");
    return B;
}

} // namespace

double indexAtWavelength(const LensSystem& lens, glass::GlassRegisters& registers, int surface,
                         float wavelengthUm) {
    const MediumCode medium = lens.Medium[surface];
    // The sign of wavelength 1's index at this surface sets the sign for every wavelength, so
    // mirrors keep their sign at each step of the scan.
    const bool negative = lens.IndexWL1[surface] < 0;
    switch (medium) {
    case MediumCode::AirPositive:
        return 1;
    case MediumCode::AirNegative:
        return -1;
    case MediumCode::Direct: {
        glass::DirectCoefficients coef;
        for (int c = 1; c <= 6; ++c)
            coef[c] = lens.DirectCoef(surface, c);
        return glass::DirectIndexAt(coef, wavelengthUm, !negative);
    }
    default:
        break;
    }
    const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
    const SurfaceTextArray* names = glassNames(lens, medium);
    if (!catalog || !names)
        throw OrvexError("Surface " + std::to_string(surface) + " has no medium the program knows");
    const std::string& name = (*names)[surface];
    // The registers carry the glass key and the wavelength into glassIndex, which leaves its
    // result in registers.Index.
    registers.GlassKey = name;
    registers.Wavelength = wavelengthUm;
    try {
        glass::glassIndex(*catalog, registers);
    } catch (const GlassNotFoundError&) {
        // Thrown again with the catalog's word and the surface, so the message can say where the
        // glass was looked for.
        throw GlassNotFoundError(std::string(catalog->word), name, surface);
    }
    if (!std::isfinite(registers.Index) || registers.Index <= 0)
        throw OverflowError("No index for glass \"" + name + "\" at " +
                            numtext::generalTextSingle(wavelengthUm, false) + " um (surface " +
                            std::to_string(surface) + ")");
    return negative ? -registers.Index : registers.Index;
}

ChromaticFocalShiftResult computeChromaticFocalShift(const LensSystem& lens, const ParaxialData& paraxial,
                                                     const glass::GlassRegisters& environment,
                                                     const ChromaticFocalShiftSettings& settings) {
    ChromaticFocalShiftResult r;
    r.ShortWL = static_cast<float>(std::fabs(settings.shortWlUm));
    r.LongWL = static_cast<float>(std::fabs(settings.longWlUm));
    r.WLRange = r.LongWL - r.ShortWL;
    r.WLStep = r.WLRange / 20;
    r.PupilZone = std::fabs(settings.pupilZone);
    r.ZoneHeight = static_cast<float>(r.PupilZone * lens.BeamHalfDiam);
    // A narrow zone is raised to 1 mm. For example, a zone of 0.05 on a 10 mm half-beam gives 0.5,
    // which becomes 1.
    if (std::fabs(r.ZoneHeight) < 1)
        r.ZoneHeight = 1;
    r.RefBfl = settings.refBflMm;
    for (int k = 1; k <= kFocalShiftSteps; ++k)
        r.ExportWL[k] = static_cast<float>(r.ShortWL + static_cast<float>(k - 1) * r.WLStep);

    // The scan runs in single precision: a wavelength beyond it has no steps.
    if (!std::isfinite(r.WLStep) || !std::isfinite(r.ExportWL[kFocalShiftSteps])) {
        r.status = "Wavelength out of range";
        return r;
    }

    auto registers = std::make_unique<glass::GlassRegisters>(environment);
    auto index = std::make_unique<SurfaceIndices>();
    (*index)[0] = 1;
    r.Bmax = 0;
    // Starts far above any length, so the first |B| replaces it.
    r.Bmin = 9e20;
    // The traced wavelength grows by adding WLStep in single precision. It is not taken from
    // ExportWL.
    float wavelength = r.ShortWL;
    try {
        for (int k = 1; k <= kFocalShiftSteps; ++k) {
            for (int i = 1; i <= lens.SurfaceCount; ++i)
                (*index)[i] = indexAtWavelength(lens, *registers, i, wavelength);
            const double B = backFocalLength(lens, *index, r.ZoneHeight);
            r.ZoneBfl[k] = B;
            wavelength = wavelength + r.WLStep;
            r.Bmax = std::max(r.Bmax, std::fabs(B));
            r.Bmin = std::min(r.Bmin, std::fabs(B));
        }
    } catch (const OrvexError& error) {
        r.status = error.what();
        return r;
    }

    const double reference = std::fabs(r.RefBfl);
    const double d1 = r.Bmax - reference;
    const double d2 = r.Bmin - reference;
    // S is the larger distance of the two extremes from the reference. For example, reference 50,
    // Bmax 50.3 and Bmin 49.9 give 0.3.
    r.halfWidth = std::fabs(d1) < std::fabs(d2) ? std::fabs(d2) : std::fabs(d1);
    const double F = paraxial.FNumber;
    // For example, WL(1) 0.5876 and F 4 give 4 × 0.0005876 × 16 ≈ 0.0376.
    r.diffractionLimit = 4.0 * lens.WL[1] / 1000 * F * F;
    // Shifts within half the diffraction limit are drawn as the straight line they are, not magnified.
    if (std::isfinite(r.diffractionLimit))
        r.halfWidth = std::max(r.halfWidth, std::fabs(r.diffractionLimit) / 2);
    // A typed scale replaces everything above, even the diffraction floor, and keeps its sign.
    if (settings.maxScale != 0)
        r.halfWidth = settings.maxScale;
    // The plot spans -1.1 S .. 1.1 S.
    bool finite = std::isfinite(2.2 * r.halfWidth) && std::isfinite(r.diffractionLimit);
    for (int k = 1; k <= kFocalShiftSteps; ++k)
        finite = finite && std::isfinite(r.shift(k));
    if (!finite) {
        r.status = "The focal shift is not a finite number: check the entries";
        return r;
    }
    r.valid = true;
    return r;
}

} // namespace orvex
