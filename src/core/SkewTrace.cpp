/*
 * Carries a skew ray from the previous vertex to a spherical, plane or aspheric surface and
 * refracts or reflects it there, writing position and direction cosines back into the same
 * TraceRay. Both steps take the radius, indices and coefficients that the caller set in the ray,
 * and leave the cosine of incidence and their discriminants behind. They stop with a typed error
 * carrying the surface number when the ray misses, grazes, overflows or is totally reflected. The
 * aspheric step finds its point by Newton iteration that starts on the vertex plane.
 */
#include "core/SkewTrace.h"

#include "base/Errors.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

[[noreturn]] void throwMiss(int surface, const char* why) {
    throw RayMissError("Ray " + std::string(why) + " surface " + std::to_string(surface), surface);
}

[[noreturn]] void throwTotalReflection(int surface) {
    throw TotalReflectionError("Ray totally reflected at surface " + std::to_string(surface), surface);
}

// mu = n / n'. For a mirror, IndexAfter = -IndexBefore gives mu = -1, and the refraction formulas
// below then reflect.
double indexRatio(const TraceRay& ray, int surface) {
    if (ray.IndexAfter == 0)
        throw DivisionByZeroError("Index 0 after surface " + std::to_string(surface));
    return ray.IndexBefore / ray.IndexAfter;
}

double curvature(double radius) {
    return radius != 0 ? 1.0 / radius : 0.0;
}

// An overflow inside a step must not leave a NaN ray behind for the next surface.
void checkFinite(const TraceRay& ray, int surface) {
    if (!std::isfinite(ray.PosX) || !std::isfinite(ray.PosY) || !std::isfinite(ray.PosZ) ||
        !std::isfinite(ray.DirL) || !std::isfinite(ray.DirM) || !std::isfinite(ray.DirN))
        throwMiss(surface, "misses");
}

} // namespace

void TraceSphere(TraceRay& ray, int surface) {
    const double c = curvature(ray.Radius);
    const double mu = indexRatio(ray, surface);
    const double L = ray.DirL, M = ray.DirM, N = ray.DirN;
    if (N == 0)
        throwMiss(surface, "runs parallel to the vertex plane of");

    // Transfer first to the vertex plane, which lies at Z = Distance in the incoming frame;
    // toPlane is the path length along the unit direction.
    const double toPlane = (ray.Distance - ray.PosZ) / N;
    const double x0 = ray.PosX + toPlane * L;
    const double y0 = ray.PosY + toPlane * M;

    // D = H / (B + sqrt(B^2 - cH)) is the path from the vertex plane to the sphere, and it stays
    // finite on a plane. Example: c = 0 gives H = 0, B = N, cosI = |N| and D = 0.
    const double H = c * (x0 * x0 + y0 * y0);
    const double B = N - c * (y0 * M + x0 * L);
    ray.HitDiscriminant = B * B - c * H;
    if (ray.HitDiscriminant < 0)
        throwMiss(surface, "misses");
    const double cosI = std::sqrt(ray.HitDiscriminant);
    ray.CosIncidence = cosI;
    // A zero here would divide by zero in D.
    if (B + cosI == 0)
        throwMiss(surface, "misses");

    const double D = H / (B + cosI);
    const double x = x0 + D * L;
    const double y = y0 + D * M;
    const double z = D * N;
    ray.PosX = x;
    ray.PosY = y;
    ray.PosZ = z;

    // cos^2 I' = 1 - mu^2 sin^2 I; a negative value leaves no refracted ray.
    ray.RefractDiscriminant = 1 - (1 - cosI * cosI) * mu * mu;
    if (ray.RefractDiscriminant < 0)
        throwTotalReflection(surface);
    const double g = std::sqrt(ray.RefractDiscriminant) - mu * cosI;
    ray.DirN = mu * N - g * (c * z - 1);
    ray.DirM = mu * M - g * c * y;
    ray.DirL = mu * L - g * c * x;
    checkFinite(ray, surface);
}

void TraceAsphere(TraceRay& ray, int surface) {
    const double mu = indexRatio(ray, surface);
    const double L = ray.DirL, M = ray.DirM, N = ray.DirN;
    if (N == 0)
        throwMiss(surface, "runs parallel to the vertex plane of");

    // t0 is minus the path to the vertex plane, so X and Y start on that plane with Z = 0 at the
    // vertex.
    const double t0 = (ray.PosZ - ray.Distance) / N;
    double Z = 0;
    double Y = ray.PosY - t0 * M;
    double X = ray.PosX - t0 * L;

    const double c = curvature(ray.Radius);
    // c^2 (K + 1) is the term under the conic's root; the sag below is the same formula as
    // ConicAsphereSag.
    const double conicFactor = c * c * (ray.Conic + 1);
    const double A4 = ray.A4, A6 = ray.A6, A8 = ray.A8;
    double p = 0, q = 0, s = 1;
    // Each pass evaluates the sag at (X, Y) and moves along the ray by t = s (sag - Z) / (normal .
    // direction). It stops once |t| <= 1e-8.
    for (int iteration = 0;; ++iteration) {
        if (iteration == kMaxSurfaceIterations)
            throwMiss(surface, "finds no intersection with");
        const double h2 = X * X + Y * Y;
        const double h4 = h2 * h2;
        const double h6 = h4 * h2;
        const double root = 1 - conicFactor * h2;
        // The point lies past the conic's rim (for a sphere, h > |R|), where no sag exists.
        if (root < 0)
            throwMiss(surface, "misses");
        s = std::sqrt(root);
        const double sag = A8 * h6 * h2 + c * h2 / (s + 1) + A4 * h4 + A6 * h6;
        // (p, q, s) is the normal (-df/dx, -df/dy, 1) multiplied by s; this avoids dividing by s,
        // which is 0 at the rim.
        const double G = c + s * (4 * A4 * h2 + 6 * A6 * h4 + 8 * A8 * h6);
        p = -G * X;
        q = -G * Y;
        const double slope = M * q + N * s + L * p;
        if (slope == 0)
            throwMiss(surface, "grazes");
        const double t = s * (sag - Z) / slope;
        if (!std::isfinite(t))
            throwMiss(surface, "misses");
        Z += t * N;
        Y += t * M;
        X += t * L;
        if (std::abs(t) <= 1e-8)
            break;
    }
    ray.PosX = X;
    ray.PosY = Y;
    ray.PosZ = Z;

    // u is the squared length of the scaled normal, and A is its dot product with the direction.
    const double u = p * p + q * q + s * s;
    if (u == 0)
        throwMiss(surface, "grazes");
    const double A = q * M + s * N + p * L;
    ray.CosIncidence = A / std::sqrt(u);
    ray.AsphRefractDiscriminant = A * A * mu * mu + (1 - mu * mu) * u;
    if (ray.AsphRefractDiscriminant < 0)
        throwTotalReflection(surface);
    const double g = (std::sqrt(ray.AsphRefractDiscriminant) - A * mu) / u;
    ray.DirN = mu * N + g * s;
    ray.DirM = mu * M + g * q;
    ray.DirL = mu * L + g * p;
    checkFinite(ray, surface);
}

} // namespace orvex
