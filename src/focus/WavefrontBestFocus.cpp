#include "focus/WavefrontBestFocus.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"
#include "core/Vignetting.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orvex {

namespace {

constexpr int kGridCells = 2 * kWavefrontFocusGridHalf;
// Height of a finite object's point above the axis, so that the chief ray is not the axis itself.
constexpr double kObjectPointHeight = 0.01;

using Indices = BoundedArray<float, 0, 102>;

double checkedQuotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

// A ray as it leaves the last surface, with the optical path it has gathered from the start plane.
struct ExitRay {
    double opl = 0;
    double objectPath = 0; // finite object: object point to the ray's point on the vertex plane of surface 1
    double X = 0, Y = 0, Zn = 0;
    double L = 0, M = 0, N = 0;
};

// Where a ray meets the reference sphere: T along the ray from the exit-pupil plane, the path Pz beyond
// the last surface, and the ray's point on the exit-pupil plane.
struct SphereHit {
    double T = 0;
    double Pz = 0;
    double X = 0, Y = 0;
};

class OpdTracer {
  public:
    OpdTracer(const LensSystem& lens, const ParaxialData& paraxial, const Indices& index)
        : m_lens(lens), m_index(index) {
        m_start.entrancePupilMm = paraxial.EntrancePupil;
        m_start.objectHeightMm = kObjectPointHeight;
    }

    // Traces the ray from (x, y) on the entrance-pupil plane through every surface; false when an
    // aperture (tested only when `aperture`) stops it.
    bool trace(TraceRay& ray, double x, double y, bool aperture, ExitRay& out) const {
        detail::startRay(ray, m_lens, m_start, x, y);
        if (m_lens.ObjectDistance != 0) {
            const double dy = ray.PosY - kObjectPointHeight;
            out.objectPath =
                std::sqrt(ray.PosX * ray.PosX + dy * dy + m_lens.ObjectDistance * m_lens.ObjectDistance);
        }
        double opl = 0;
        for (int i = 1; i <= m_lens.SurfaceCount; ++i) {
            ray.Radius = m_lens.Radius[i];
            ray.Distance = i == 1 ? 0.0 : m_lens.Thickness[i - 1];
            ray.IndexBefore = m_index[i - 1];
            ray.IndexAfter = m_index[i];
            EnterSurfaceFrame(ray, m_lens, i);
            const double z0 = ray.PosZ, N0 = ray.DirN;
            ray.A4 = m_lens.A4[i];
            ray.A6 = m_lens.A6[i];
            ray.A8 = m_lens.A8[i];
            ray.Conic = m_lens.Conic[i];
            const float type = m_lens.SurfaceType[i];
            if (type == surface_type::Sphere || type == surface_type::ObsScreen)
                TraceSphere(ray, i);
            else if (type == surface_type::Conic || type == surface_type::HighOrder)
                TraceAsphere(ray, i);
            opl += m_index[i - 1] *
                   checkedQuotient(ray.Distance - z0 + ray.PosZ, N0, "A ray runs across the axis");
            detail::rotateAfterMirror(ray, m_lens, i, i == 1 ? 1.0 : m_lens.IndexWL1[i - 1],
                                      m_lens.IndexWL1[i]);
            if (aperture && IsVignetted(m_lens, i, ray))
                return false;
        }
        out.opl = opl;
        out.X = ray.PosX;
        out.Y = ray.PosY;
        out.Zn = ray.PosZ;
        out.L = ray.DirL;
        out.M = ray.DirM;
        out.N = ray.DirN;
        return true;
    }

    // The rays from (xs[j], ys[j]) through the same steps with `aperture` on, all in one batch.
    void trace(const std::vector<double>& xs, const std::vector<double>& ys, BatchRays& rays) const {
        BatchTraceOptions options;
        options.stopAtAperture = true;
        options.objectSpaceIndexFromArray = true;
        options.mirrorSignsFromWavelength1 = true;
        options.apertureAfterMirrorTurn = true;
        options.opticalPath = true;
        TraceSettings settings = m_start;
        settings.traceToImage = false;
        BatchTracer(m_lens, m_index, settings, options).trace(xs.data(), ys.data(), xs.size(), rays);
    }

    // Ray j of a batch, as the one-ray trace would give it; a ray the batch marked failed is traced again
    // alone, for its error.
    bool load(TraceRay& ray, const BatchRays& rays, std::size_t j, double x, double y, ExitRay& out) const {
        if (rays.failed(j))
            return trace(ray, x, y, true, out);
        if (rays.stopped(j))
            return false;
        out.opl = rays.path[j];
        out.objectPath = rays.objectPath[j];
        out.X = rays.x[j];
        out.Y = rays.y[j];
        out.Zn = rays.z[j];
        out.L = rays.l[j];
        out.M = rays.m[j];
        out.N = rays.n[j];
        return true;
    }

  private:
    const LensSystem& m_lens;
    const Indices& m_index;
    TraceSettings m_start;
};

// Distance from the last surface's vertex to the exit pupil, from a paraxial ray through the centre of
// surface 1.
double exitPupilDistance(const LensSystem& lens, const Indices& index) {
    double u = lens.ObjectDistance == 0 ? 0.1 : kObjectPointHeight / -lens.ObjectDistance;
    double y = 0, yLast = 0;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const double before = index[i - 1], after = index[i];
        yLast = y;
        u = checkedQuotient(before * u, after, "Index 0 in the paraxial exit-pupil trace") -
            checkedQuotient((after - before) * y, after * lens.Radius[i], "Radius 0 in the paraxial trace");
        y = lens.Thickness[i] * u + y;
    }
    return checkedQuotient(-yLast, u, "The paraxial ray leaves the last surface parallel to the axis");
}

struct ReferenceSphere {
    double XC = 0, YC = 0, Zc = 0;
    double XP = 0;
    bool nearRoot = true; // the image lies beyond the exit pupil

    SphereHit hit(const ExitRay& r) const {
        SphereHit h;
        const double toPupil = XP - r.Zn;
        h.X = r.X + checkedQuotient(r.L, r.N, "A ray runs across the axis") * toPupil;
        h.Y = r.Y + checkedQuotient(r.M, r.N, "A ray runs across the axis") * toPupil;
        const double a = r.L * r.L + r.M * r.M + r.N * r.N;
        const double b = 2 * r.L * (h.X - XC) + 2 * r.M * (h.Y - YC) - 2 * r.N * Zc;
        const double c = h.X * h.X + h.Y * h.Y - 2 * XC * h.X - 2 * YC * h.Y;
        const double discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            throw RayMissError("A ray misses the reference sphere");
        h.T = nearRoot ? (-b - std::sqrt(discriminant)) / (2 * a) : (-b + std::sqrt(discriminant)) / (2 * a);
        h.Pz = toPupil / r.N + h.T;
        return h;
    }
};

float fitFocusShift(const LensSystem& lens, const ParaxialData& paraxial, int wavelength, double referenceBfl,
                    Progress& progress) {
    Indices index;
    loadWorkingIndices(index, lens, wavelength);
    const int n = lens.SurfaceCount;
    const double R = lens.BeamHalfDiam;
    if (!(R > 0))
        throw BadNumberError("The beam half-diameter is not above 0");

    const OpdTracer tracer(lens, paraxial, index);
    ReferenceSphere sphere;
    sphere.XP = exitPupilDistance(lens, index);
    sphere.nearRoot = referenceBfl >= sphere.XP;

    TraceRay ray;
    ExitRay chief;
    tracer.trace(ray, 0, 0, false, chief);
    TraceSettings image;
    image.imageRadiusMm = 0;
    image.imageDistanceMm = referenceBfl;
    detail::traceImageStep(ray, lens, image);
    const double tiltA = lens.WorkTiltA[n + 1], tiltB = lens.WorkTiltB[n + 1];
    const double ZC = std::sin(tiltA) * ray.PosY + ray.PosZ;
    sphere.YC = std::cos(tiltA) * ray.PosY;
    sphere.XC = std::cos(tiltB) * ray.PosX;
    sphere.Zc = referenceBfl + ZC - sphere.XP;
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
    tracer.trace(xs, ys, rays);
    std::size_t next = 0;
    for (int row = 0; row < kGridCells; ++row) {
        const double y = rowY(row);
        for (int column = 0; column < kGridCells; ++column) {
            const double x = x0 + column * step;
            if (x * x + y * y > R * R + 0.0001)
                continue;
            ExitRay r;
            if (!tracer.load(ray, rays, next++, x, y, r))
                continue;
            const SphereHit hit = sphere.hit(r);
            const double g =
                checkedQuotient(-(nLast * r.N * hit.T), r.M * hit.Y + r.L * hit.X + r.N * (r.Zn - sphere.Zc),
                                "A ray meets the reference sphere at right angles to the axis");
            double w = (chief.opl - r.opl) + nLast * (chiefHit.Pz - hit.Pz);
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
