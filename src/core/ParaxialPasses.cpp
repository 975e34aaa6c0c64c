/*
 * Derives the central update's paraxial data from the wavelength-1 indices, with object space
 * taken as index 1. MeridionalPass runs the exact Q-U steps surface by surface. NearAxisPass and
 * FinitePasses turn its exit height and angle into focal lengths, f-number, numerical aperture and
 * Airy disk. FindEntrancePupil and ObjectHeightFromImage trace a paraxial ray back from the stop
 * centre. ObjectHeightFromImage reads ParaxialData.Bfl, so a pass that sets Bfl must run first.
 * Each division that can meet zero goes through quotient and throws instead of yielding infinity.
 */
#include "core/ParaxialPasses.h"

#include "core/BoundedArray.h"
#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "base/NumberText.h"
#include "core/TraceRay.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

constexpr double kPi = 3.14159265358979;

double quotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(std::string("Division by zero: ") + what);
    return numerator / denominator;
}

// Object space is air whatever element 0 of the index array holds.
double indexBefore(const LensSystem& lens, int surface) {
    return surface == 1 ? 1.0 : lens.IndexWL1[surface - 1];
}

using PerSurface = BoundedArray<double, 0, 102>;

// Heights y and slopes u of the paraxial ray that leaves the centre of the stop at slope 0.01, traced
// backwards to object space, where t0 stands for the thickness in front of surface 1.
struct StopRay {
    PerSurface y;
    PerSurface u;
};

// Inverts paraxial refraction and transfer, surface s down to 1. With the stop at surface 1, y[1]
// = 0, so FindEntrancePupil finds EntrancePupil 0, the pupil on surface 1.
StopRay traceBackFromStop(const LensSystem& lens, double t0) {
    const int s = lens.Stop;
    if (s < 1 || s > lens.SurfaceCount)
        throw IndexOutOfRangeError("Stop surface " + std::to_string(s) + " outside 1.." +
                                   std::to_string(lens.SurfaceCount));
    StopRay ray;
    ray.y[s] = 0;
    ray.u[s] = 0.01;
    for (int k = s; k >= 1; --k) {
        const double n = lens.IndexWL1[k];
        const double nBefore = indexBefore(lens, k);
        // Solves nBefore * u[k-1] = n * u[k] + (n - nBefore) * y[k] / R for the slope in front of
        // surface k.
        ray.u[k - 1] = quotient((n - nBefore) * ray.y[k], lens.Radius[k] * nBefore, "paraxial pupil ray") +
                       quotient(ray.u[k] * n, nBefore, "paraxial pupil ray");
        // Only surface 1 uses t0: Thickness[0] from FindEntrancePupil, or the object distance from
        // ObjectHeightFromImage. Neither caller reads y[0].
        const double t = k == 1 ? t0 : lens.Thickness[k - 1];
        ray.y[k - 1] = ray.y[k] - ray.u[k - 1] * t;
    }
    return ray;
}

double exitAngle(double u, double replacement) {
    return u == 0 ? replacement : u;
}

} // namespace

MeridionalExit MeridionalPass(const LensSystem& lens, double q, double u) {
    TraceRay ray;
    ray.MerQ = q;
    ray.MerU = u;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        ray.Radius = lens.Radius[i];
        ray.IndexBefore = indexBefore(lens, i);
        ray.IndexAfter = lens.IndexWL1[i];
        ray.Distance = lens.Thickness[i];
        ray.MerSurfaceType = lens.SurfaceType[i];
        ray.MerA4 = lens.A4[i];
        ray.MerA6 = lens.A6[i];
        ray.MerA8 = lens.A8[i];
        ray.Conic = lens.Conic[i];
        // Types other than 1..4, such as Cleared, get no step at all, so MerQ and MerU pass on
        // unchanged without a transfer over that surface's thickness.
        const float type = lens.SurfaceType[i];
        if (type == surface_type::Sphere || type == surface_type::ObsScreen)
            TraceMeridionalSphere(ray, i);
        else if (type == surface_type::Conic || type == surface_type::HighOrder)
            TraceMeridionalAsphere(ray, i);
    }
    // These are the values of the last traced surface, taken before its transfer, i.e. measured
    // from that surface's vertex.
    return {ray.MerQAfter, ray.MerUAfter};
}

void NearAxisPass(const LensSystem& lens, ParaxialData& paraxial) {
    const MeridionalExit exit = MeridionalPass(lens, 0.01, 0);
    // A system without power sends the ray out parallel; a tiny angle keeps the distances finite.
    const double u = exitAngle(exit.u, 1e-7);
    const double h = lens.BeamHalfDiam;
    // The exit ray meets the axis where Q' + Bfl sin U' = 0; e.g. Q' = 0.01 and U' = -0.0002 give
    // 50 mm.
    paraxial.Bfl = -exit.q / std::sin(u);
    paraxial.Epd = numtext::roundTo(2 * h, 3);
    // The entering height 0.01 over the exit slope; U' = -0.0002 gives Efl = 50 mm.
    paraxial.Efl = -0.01 / std::tan(u);
    // |Efl| / (2h); e.g. Efl = 50 and h = 5 give 5.00, then NA = 1 / (2 * 5) = 0.1.
    paraxial.FNumber = numtext::roundTo(std::fabs(quotient(paraxial.Efl, 2 * h, "entrance beam of 0")), 2);
    paraxial.NA = numtext::toSingle(quotient(1, 2 * paraxial.FNumber, "f-number of 0"));
    // 2.44 * lambda * N, with lambda turned from um to mm. N = 5 at 0.54607 um gives 0.006662,
    // which rounds to 0.00666 at 5 decimals and then to 0.0067 at 4.
    const double airy = std::fabs(paraxial.FNumber) * lens.WL[1] * 2.44 / 1000;
    paraxial.AiryDiameter = numtext::roundTo(numtext::roundTo(airy, 5), 4);
    paraxial.AiryRadius = numtext::roundTo(paraxial.AiryDiameter / 2, 4);
}

void FinitePasses(const LensSystem& lens, ParaxialData& paraxial) {
    const double d = lens.ObjectDistance;
    const double h = lens.BeamHalfDiam;

    // The marginal ray runs from the axial object point to the beam edge: angle atan(h / d) and
    // perpendicular height d sin U at surface 1's vertex.
    double U = std::atan(h / d);
    MeridionalExit exit = MeridionalPass(lens, d * std::sin(U), U);
    double u = exitAngle(exit.u, 1e-6);
    paraxial.Epd = numtext::roundTo(2 * h, 3);
    // The numerical aperture is |n' sin U'|, with n' the index after the last surface.
    paraxial.NA = numtext::toSingle(std::fabs(std::sin(u) * lens.IndexWL1[lens.SurfaceCount]));
    // lambda in mm times 1.22 over NA; e.g. 0.54607 um and NA = 0.1 give 0.006662. AiryRadius
    // keeps half of it unrounded.
    const double airy = quotient(lens.WL[1] / 1000.0 * 1.22, paraxial.NA, "numerical aperture of 0");
    paraxial.AiryRadius = airy / 2;
    paraxial.AiryDiameter = numtext::roundTo(airy, 5);

    // A ray of tangent 0.001 / d stays near the axis, so the marginal ray's aberrations do not
    // enter Bfl.
    U = std::atan(0.001 / d);
    exit = MeridionalPass(lens, d * std::sin(U), U);
    u = exitAngle(exit.u, 1e-6);
    paraxial.Bfl = -exit.q / std::sin(u);
}

void FindEntrancePupil(const LensSystem& lens, ParaxialData& paraxial) {
    const StopRay ray = traceBackFromStop(lens, lens.Thickness[0]);
    // The back-traced ray has height y1 at surface 1 and slope u0 in object space, and it crosses
    // the axis y1 / u0 from surface 1.
    const double ep = quotient(ray.y[1], ray.u[0], "entrance pupil");
    paraxial.EntrancePupil = ep;
    const double d = lens.ObjectDistance;
    if (d != 0) {
        // By similar triangles, a ray from the object top at distance d through the pupil centre
        // at ep reaches surface 1 at H * ep / (ep - d).
        paraxial.ChiefHeight = quotient(lens.ObjectHeight * ep, ep - d, "object on the entrance pupil");
    } else {
        // At infinity the full-field angle of larger magnitude is used, and FieldY4 on a tie.
        const double f = std::fabs(lens.FieldX4) > std::fabs(lens.FieldY4) ? lens.FieldX4 : lens.FieldY4;
        paraxial.ChiefHeight = std::tan(f * kPi / 180) * ep;
    }
}

double ObjectHeightFromImage(const LensSystem& lens, ParaxialData& paraxial, double imageHeightMm) {
    const double d = lens.ObjectDistance;
    if (d == 0)
        throw DivisionByZeroError("Division by zero: image heights need an object distance");
    const StopRay back = traceBackFromStop(lens, d);
    paraxial.EntrancePupil = quotient(back.y[1], back.u[0], "entrance pupil");
    // h0 is the back-traced ray's height on the object plane, d in front of surface 1.
    const double h0 = back.y[1] - d * back.u[0];

    const int n = lens.SurfaceCount;
    PerSurface Y, V;
    // With the pupil on surface 1, the chief ray starts there on the axis.
    Y[1] = paraxial.EntrancePupil != 0 ? back.y[1] : 0;
    V[1] = (Y[1] - h0) / d;
    for (int k = 1; k <= n; ++k) {
        const double nk = lens.IndexWL1[k];
        const double nBefore = indexBefore(lens, k);
        V[k + 1] = quotient(V[k] * nBefore, nk, "paraxial chief ray") -
                   quotient((nk - nBefore) * Y[k], lens.Radius[k] * nk, "paraxial chief ray");
        Y[k + 1] = Y[k] + V[k + 1] * lens.Thickness[k];
    }
    // Height of the forward-traced ray Bfl past surface n. The ratio h0 / imageY scales the
    // requested image height back to object space.
    const double imageY = Y[n] + paraxial.Bfl * V[n + 1];
    return imageHeightMm * quotient(h0, imageY, "chief ray through the axis");
}

void FullFieldBeam(const LensSystem& lens, ParaxialData& paraxial) {
    const double a = lens.FieldY4 * kPi / 180;
    const double b = lens.FieldX4 * kPi / 180;
    // D normalises (cos a cos b, sin a cos b, cos a sin b). E.g. a = 10 degrees and b = 0 give D =
    // 1, N = 0.985, M = 0.174 and L = 0.
    const double D =
        std::sqrt(std::cos(a) * std::cos(a) + std::sin(a) * std::sin(a) * std::cos(b) * std::cos(b));
    paraxial.BeamN = quotient(std::cos(a) * std::cos(b), D, "field of 90 degrees");
    paraxial.BeamM = std::sin(a) * std::cos(b) / D;
    paraxial.BeamL = std::cos(a) * std::sin(b) / D;
}

} // namespace orvex
