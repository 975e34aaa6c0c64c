#include "focus/WavefrontBestFocus.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/BatchTrace.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orvex {

namespace {

constexpr int kGridCells = 2 * kWavefrontFocusGridHalf;
// Height of a finite object's point above the axis, so that the chief ray is not the axis itself.
constexpr double kObjectPointHeight = 0.01;

double checkedQuotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

// Where a ray meets the reference sphere: T along the ray from the exit-pupil plane, the path Pz beyond
// the last surface, and the ray's point on the exit-pupil plane.
struct SphereHit {
    double T = 0;
    double Pz = 0;
    double X = 0, Y = 0;
};

// The best focus words the reasons of a failed trace as it always has.
constexpr wavefront::OpdTraceTexts kFocusTexts{
    "A ray runs across the axis", "Radius 0 in the paraxial trace",
    "The paraxial ray leaves the last surface parallel to the axis"};

struct ReferenceSphere {
    double XC = 0, YC = 0, Zc = 0;
    double XP = 0;
    bool nearRoot = true; // the image lies beyond the exit pupil

    SphereHit hit(const wavefront::ExitRay& r) const {
        SphereHit h;
        const double toPupil = XP - r.z;
        h.X = r.x + checkedQuotient(r.l, r.n, "A ray runs across the axis") * toPupil;
        h.Y = r.y + checkedQuotient(r.m, r.n, "A ray runs across the axis") * toPupil;
        const double a = r.l * r.l + r.m * r.m + r.n * r.n;
        const double b = 2 * r.l * (h.X - XC) + 2 * r.m * (h.Y - YC) - 2 * r.n * Zc;
        const double c = h.X * h.X + h.Y * h.Y - 2 * XC * h.X - 2 * YC * h.Y;
        const double discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            throw RayMissError("A ray misses the reference sphere");
        h.T = nearRoot ? (-b - std::sqrt(discriminant)) / (2 * a) : (-b + std::sqrt(discriminant)) / (2 * a);
        h.Pz = toPupil / r.n + h.T;
        return h;
    }
};

float fitFocusShift(const LensSystem& lens, const ParaxialData& paraxial, int wavelength, double referenceBfl,
                    Progress& progress) {
    BoundedArray<float, 0, 102> single;
    loadWorkingIndices(single, lens, wavelength);
    const int n = lens.SurfaceCount;
    SurfaceIndices index;
    for (int i = 0; i <= n; ++i)
        index[i] = single[i];
    const double R = lens.BeamHalfDiam;
    if (!(R > 0))
        throw BadNumberError("The beam half-diameter is not above 0");

    wavefront::OpdRayStart start;
    start.entrancePupilMm = paraxial.EntrancePupil;
    start.objectHeightMm = kObjectPointHeight;
    start.apertureAfterMirrorTurn = true;
    // The paraxial ray through the centre of surface 1, from the object point of a finite object.
    const double u1 = lens.ObjectDistance == 0 ? 0.1 : kObjectPointHeight / -lens.ObjectDistance;
    ReferenceSphere sphere;
    sphere.XP = wavefront::paraxialExitPupil(lens, index, 0, u1, kFocusTexts);
    sphere.nearRoot = referenceBfl >= sphere.XP;

    TraceRay ray;
    wavefront::ExitRay chief;
    wavefront::traceExitRay(ray, lens, index, start, 0, 0, false, chief, kFocusTexts);
    const wavefront::ReferenceSphere image =
        wavefront::referenceSphereOfChief(ray, lens, sphere.XP, referenceBfl, 0);
    sphere.YC = image.centreY;
    sphere.XC = image.centreX;
    sphere.Zc = referenceBfl + image.centreZ - sphere.XP;
    const SphereHit chiefHit = sphere.hit(chief);

    // Cell centres of the beam's bounding square; a row too close to the axis is moved just off it.
    const double step = std::abs(R / kWavefrontFocusGridHalf);
    const double h = R - R / kWavefrontFocusGridHalf / 2;
    const float x0 = static_cast<float>(-h);
    const double nLast = index[n];
    double sumW = 0, sumG = 0;
    int count = 0;
    std::array<std::array<double, kGridCells>, kGridCells> W{}, G{};
    auto rowY = [&](int row) {
        const double y = h - row * step;
        return std::abs(y) < 0.005 ? 0.0000005 : y;
    };
    std::vector<double> xs, ys;
    for (int row = 0; row < kGridCells; ++row) {
        const double y = rowY(row);
        for (int column = 0; column < kGridCells; ++column) {
            const double x = x0 + column * step;
            if (x * x + y * y <= R * R + 0.0001) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    }
    BatchRays rays;
    BatchTraceOptions options = wavefront::exitRayOptions();
    options.apertureAfterMirrorTurn = true;
    BatchTracer(lens, index, wavefront::exitRaySettings(start), options)
        .trace(xs.data(), ys.data(), xs.size(), rays);
    std::size_t next = 0;
    for (int row = 0; row < kGridCells; ++row) {
        const double y = rowY(row);
        for (int column = 0; column < kGridCells; ++column) {
            const double x = x0 + column * step;
            if (x * x + y * y > R * R + 0.0001)
                continue;
            wavefront::ExitRay r;
            // A ray the batch marked failed is traced again alone, for its error.
            const std::size_t u = next++;
            if (!(rays.failed(u)
                      ? wavefront::traceExitRay(ray, lens, index, start, x, y, true, r, kFocusTexts)
                      : wavefront::loadExitRay(rays, u, r)))
                continue;
            const SphereHit hit = sphere.hit(r);
            const double g =
                checkedQuotient(-(nLast * r.n * hit.T), r.m * hit.Y + r.l * hit.X + r.n * (r.z - sphere.Zc),
                                "A ray meets the reference sphere at right angles to the axis");
            double w = (chief.opticalPath - r.opticalPath) + nLast * (chiefHit.Pz - hit.Pz);
            if (lens.ObjectDistance != 0)
                w += chief.objectPath - r.objectPath;
            // A point of OPD exactly 0 is taken for one the map leaves out.
            if (w == 0)
                continue;
            W[row][column] = w;
            G[row][column] = g;
            sumW += w;
            sumG += g;
            ++count;
        }
        progress.report(static_cast<double>(row + 1) / kGridCells);
    }
    if (count == 0)
        throw DivisionByZeroError("No ray of the pupil grid reaches the image");
    const double meanW = sumW / count, meanG = sumG / count;
    double P = 0, Q = 0;
    for (int row = 0; row < kGridCells; ++row)
        for (int column = 0; column < kGridCells; ++column) {
            if (W[row][column] == 0)
                continue;
            const double dG = G[row][column] - meanG;
            P += (W[row][column] - meanW) * dG;
            Q += dG * dG;
        }
    const double shift = checkedQuotient(-P, Q, "Every ray has the same focus sensitivity");
    if (!std::isfinite(shift))
        throw OverflowError("The focus shift is not finite");
    return static_cast<float>(shift);
}

} // namespace

FocusOutcome BestFocusWavefront(const LensSystem& lens, const ParaxialData& paraxial, int wavelength,
                                double referenceBfl, FocusResult& focus, Progress& progress) {
    focus.FieldAngleY = 0;
    focus.FieldAngleX = 0;
    try {
        const float shift = fitFocusShift(lens, paraxial, wavelength, referenceBfl, progress);
        focus.Shift = shift;
        return {true, {}, shift};
    } catch (const OrvexError& e) {
        return {false, std::string(kWavefrontFocusErrorText) + e.what(), 0};
    }
}

} // namespace orvex
