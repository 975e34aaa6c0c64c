/*
 * traceZonalCheck first checks the surface count, then finds the exit pupil with a paraxial ray in
 * wavelength 1, then for each wavelength traces a ray at height 1, taken as the paraxial one, and
 * ten real rays at growing heights. Wavelength 1 must run first: it sets Bfl and Efl, from which
 * every wavelength's LSA is measured. Any exception is caught and a fresh ZonalCheck carrying only
 * the message replaces the partly filled one. zonalCheckMaxLsa, zonalOscTable and zonalLsaScale
 * then turn the stored zones into the window's table and plot scale.
 */
#include "predesign/WizardZonalCheck.h"

#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/TraceRay.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kWavelengths = 3;

double tracedRadius(const LensSystem& lens, int k) {
    // A flat face gets a very long radius so the refraction formulas never divide by a zero
    // radius.
    return lens.Radius[k] == 0 ? kZonalFlatRadius : lens.Radius[k];
}

double indexAt(const LensSystem& lens, int wavelength, int k) {
    // Index 0 is the space before surface 1, taken as air at every wavelength.
    if (k == 0)
        return 1.0;
    switch (wavelength) {
    case 1:
        return lens.IndexWL1[k];
    case 2:
        return lens.IndexWL2[k];
    // Any wavelength other than 1 or 2 reads IndexWL3.
    default:
        return lens.IndexWL3[k];
    }
}

// The exit pupil from a paraxial ray through the vertex of the first surface at 0.1 degrees, always in
// the first wavelength: its distance from the last surface.
double exitPupilDistance(const LensSystem& lens) {
    const int n = lens.SurfaceCount;
    double y = 0;
    // The ray starts at height 0 on surface 1, the stop, so where it later crosses the axis is the
    // exit pupil.
    double u = std::tan(0.1 * kPi / 180);
    double yLast = 0;
    for (int k = 1; k <= n; ++k) {
        const double before = indexAt(lens, 1, k - 1);
        const double after = indexAt(lens, 1, k);
        // Paraxial refraction n' u' = n u - (n' - n) y / R, solved for u'.
        u = finite(u * quotient(before, after) -
                   quotient((after - before) * y, tracedRadius(lens, k) * after));
        // The height on the last surface is kept because y has already moved on by the last
        // thickness; the pupil distance -yLast/u is measured from that surface.
        yLast = y;
        y = finite(y + u * lens.Thickness[k]);
    }
    return quotient(-yLast, u);
}

// A ray parallel to the axis at `height` through every surface: its slope angle U' and height Q' at the
// last surface.
struct ExitRay {
    double Q = 0;
    double U = 0;
};

ExitRay traceParallel(const LensSystem& lens, int wavelength, double height) {
    TraceRay ray;
    ray.MerQ = height;
    ray.MerU = 0;
    for (int k = 1; k <= lens.SurfaceCount; ++k) {
        ray.Radius = tracedRadius(lens, k);
        ray.IndexBefore = indexAt(lens, wavelength, k - 1);
        ray.IndexAfter = indexAt(lens, wavelength, k);
        ray.Distance = lens.Thickness[k];
        TraceMeridionalSphere(ray, k);
    }
    return {finite(ray.MerQAfter), finite(ray.MerUAfter)};
}

// One wavelength: zone 0 the paraxial ray, zones 1..10 at tenths of the zone radius. The first one fixes
// the reference focus and the focal length.
void traceWavelength(const LensSystem& lens, int wavelength, float zoneRadius, double exitPupil,
                     ZonalCheck& check) {
    ZonalWavelength& out = check.zones.wavelengths[wavelength];
    const ExitRay paraxial = traceParallel(lens, wavelength, 1.0);
    const double sinU = std::sin(paraxial.U);
    // The ray's axial intercept from the last surface, from its perpendicular Q' and slope angle
    // U'.
    const double intercept = quotient(-paraxial.Q, sinU);
    const double m = quotient(1.0, sinU);
    // Only wavelength 1 sets the reference, so its paraxial LSA is 0 and the other wavelengths'
    // zone-0 LSA is their axial colour against it.
    if (wavelength == 1) {
        check.Bfl = intercept;
        check.Efl = quotient(-1.0, std::tan(paraxial.U));
    }
    out.LSA[0] = intercept - check.Bfl;
    out.TSA[0] = -out.LSA[0] * std::tan(paraxial.U);
    out.Intercept[0] = intercept;

    // Heights grow by repeated addition of one tenth of the float radius, so zone 10 lies at the
    // full zone radius only up to rounding.
    const double step = 0.1 * static_cast<double>(zoneRadius);
    double h = step;
    for (int z = 1; z <= kZonalCheckZones; ++z) {
        const ExitRay ray = traceParallel(lens, wavelength, h);
        const double sinUz = std::sin(ray.U);
        const double L = quotient(-ray.Q, sinUz);
        const double M = quotient(h, sinUz);
        // OSC compares h / sin U' of the zone ray with 1 / sin U' of the paraxial ray, scaled by
        // the two intercepts' distances from the exit pupil; it is 0 when the zone ray keeps the
        // paraxial ratio.
        out.OSC[z] = finite(quotient((intercept - exitPupil) * quotient(M, m), L - exitPupil) - 1);
        out.LSA[z] = L - check.Bfl;
        out.TSA[z] = finite(-out.LSA[z] * std::tan(ray.U));
        out.Angle[z] = ray.U;
        out.Intercept[z] = L;
        h += step;
    }
}

} // namespace

ZonalCheck traceZonalCheck(const LensSystem& lens, double zoneRadiusMm) {
    ZonalCheck check;
    try {
        if (lens.SurfaceCount < 1 || lens.SurfaceCount > 100)
            throw IndexOutOfRangeError("Surface count " + std::to_string(lens.SurfaceCount));
        const float zoneRadius = static_cast<float>(finite(zoneRadiusMm));
        const double exitPupil = exitPupilDistance(lens);
        for (int wavelength = 1; wavelength <= kWavelengths; ++wavelength)
            traceWavelength(lens, wavelength, zoneRadius, exitPupil, check);
        check.valid = true;
    } catch (const std::exception& e) {
        // A new default object, so every array reads 0 after a failure rather than keeping the
        // zones traced before it.
        ZonalCheck failed;
        failed.message = e.what();
        return failed;
    }
    return check;
}

double zonalCheckMaxLsa(const ZonalTrace& zones) {
    // Starting at 0, all-zero zones give a maximum of 0.
    double largest = 0;
    for (int z = 0; z <= kZonalCheckZones; ++z)
        for (int wavelength : {2, 1, 3})
            largest = std::fmax(largest, std::fabs(zones.LSAWL(wavelength)[z]));
    return largest;
}

std::vector<OscTableLine> zonalOscTable(const ZonalTrace& zones, int decimals) {
    std::vector<OscTableLine> lines;
    for (int z = kZonalCheckZones; z >= 1; --z) {
        OscTableLine line;
        // Zone 10 is placed at y = 2500 - 2500 = 0, zone 1 at 2250, in steps of 250.
        line.y = 2500 - 250 * z;
        line.zone = std::to_string(10 * z);
        for (int wavelength = 1; wavelength <= 3; ++wavelength)
            line.osc[static_cast<std::size_t>(wavelength - 1)] =
                decimalsText(0.0 - zones.OSCWL(wavelength)[z], decimals);
        lines.push_back(line);
    }
    return lines;
}

LsaPlotScale zonalLsaScale(const ZonalTrace& zones) {
    LsaPlotScale scale;
    scale.maxLsa = zonalCheckMaxLsa(zones);
    // Example: a largest |LSA| of 0.295 mm gives the labels -0.300 and 0.300.
    scale.left = decimalsText(-300 * scale.maxLsa / 295, 3);
    scale.right = decimalsText(300 * scale.maxLsa / 295, 3);
    return scale;
}

} // namespace orvex::predesign
