/*
 * Exact meridional (Q-U) ray steps through one surface per call, on a TraceRay whose Radius,
 * indices, Distance and aspheric coefficients the caller fills beforehand. Both steps first find
 * the angle of incidence. They then share refract, which applies Snell's law in sine form, and
 * transfer, which moves to the next vertex and copies MerQNext and MerUAfter back into MerQ and
 * MerU. Each call therefore leaves the ray ready for the next surface. Failures throw errors that
 * carry the surface number.
 */
#include "core/MeridionalTrace.h"

#include "base/Errors.h"
#include "core/SkewTrace.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

double indexRatio(const TraceRay& ray, int surface) {
    if (ray.IndexAfter == 0)
        throw DivisionByZeroError("Index 0 after surface " + std::to_string(surface));
    return ray.IndexBefore / ray.IndexAfter;
}

// The arcsine through the arctangent; |sin| = 1 would divide by zero and |sin| > 1 has no root.
bool arcsine(double sine, double& angle) {
    const double cosine2 = 1 - sine * sine;
    // Written as !(> 0) so that a NaN sine, e.g. from a NaN height, fails as well as |sin| >= 1.
    if (!(cosine2 > 0))
        return false;
    angle = std::atan(sine / std::sqrt(cosine2));
    return true;
}

// From the angle of incidence (in MerAngle) to I' and U', shared by both steps.
void refract(TraceRay& ray, int surface, double mu, double sinI) {
    ray.MerSinIAfter = mu * sinI;
    if (!arcsine(ray.MerSinIAfter, ray.MerAngleAfter))
        throw TotalReflectionError("Ray totally reflected at surface " + std::to_string(surface), surface);
    // U' = U + I' - I: the surface normal keeps its inclination, so the ray turns by the change in
    // incidence angle.
    ray.MerUAfter = ray.MerU + ray.MerAngleAfter - ray.MerAngle;
}

void transfer(TraceRay& ray) {
    // Q is the perpendicular from the vertex to the ray, so moving the vertex by Distance along
    // the axis adds Distance * sin U'.
    ray.MerQNext = ray.MerQAfter + ray.Distance * std::sin(ray.MerUAfter);
    ray.MerQ = ray.MerQNext;
    ray.MerU = ray.MerUAfter;
}

[[noreturn]] void throwMiss(int surface, const char* why) {
    throw RayMissError("Ray " + std::string(why) + " surface " + std::to_string(surface), surface);
}

} // namespace

void TraceMeridionalSphere(TraceRay& ray, int surface) {
    if (ray.Radius == 0)
        throw DivisionByZeroError("Radius 0 at surface " + std::to_string(surface));
    const double mu = indexRatio(ray, surface);
    const double Q = ray.MerQ, U = ray.MerU;
    ray.MerSinI = std::sin(U) + Q / ray.Radius;
    if (!arcsine(ray.MerSinI, ray.MerAngle))
        throwMiss(surface, "misses");
    refract(ray, surface, mu, ray.MerSinI);
    ray.MerQAfter =
        Q * (std::cos(ray.MerAngleAfter) + std::cos(ray.MerUAfter)) / (std::cos(U) + std::cos(ray.MerAngle));
    transfer(ray);
}

void TraceMeridionalAsphere(TraceRay& ray, int surface) {
    const double mu = indexRatio(ray, surface);
    const double c = ray.Radius != 0 ? 1.0 / ray.Radius : 0.0;
    const double conicFactor = (ray.Conic + 1) * c * c;
    const double A4 = ray.MerA4, A6 = ray.MerA6, A8 = ray.MerA8;
    const double Q = ray.MerQ, U = ray.MerU;
    const double cosU = std::cos(U), sinU = std::sin(U);

    // Newton's method on the height Y of the hit point, starting at Q. Here r is how far the trial
    // perpendicular Y cos U - sag sin U is from the ray's Q, and slope is its derivative in Y.
    double Y = Q;
    for (int iteration = 0;; ++iteration) {
        if (iteration == kMaxSurfaceIterations)
            throwMiss(surface, "finds no intersection with");
        // A negative root puts the height past the conic's rim; e.g. K = 0 and radius 10 with Y =
        // 11 give 1 - 1.21 < 0.
        const double root = 1 - Y * Y * conicFactor;
        if (root < 0)
            throwMiss(surface, "misses");
        const double s = std::sqrt(root);
        const double Y2 = Y * Y;
        ray.MerSag = c * Y2 / (s + 1) + A4 * Y2 * Y2 + A6 * Y2 * Y2 * Y2 + A8 * Y2 * Y2 * Y2 * Y2;
        ray.MerSlope = 6 * A6 * Y2 * Y2 * Y + 4 * A4 * Y2 * Y + 8 * A8 * Y2 * Y2 * Y2 * Y + c * Y / s;
        ray.MerQTrial = Y * cosU - ray.MerSag * sinU;
        const double r = ray.MerQTrial - Q;
        const double slope = cosU - ray.MerSlope * sinU;
        if (slope == 0)
            throwMiss(surface, "grazes");
        Y -= r / slope;
        if (!std::isfinite(Y))
            throwMiss(surface, "misses");
        ray.PosY = Y;
        if (std::abs(r) < 1e-8)
            break;
    }

    // The normal's inclination is atan of the sag slope dz/dY, so I = U + atan(dz/dY).
    ray.MerAngle = U + std::atan(ray.MerSlope);
    refract(ray, surface, mu, std::sin(ray.MerAngle));
    ray.MerSagHit = ray.MerSag;
    // The refracted ray passes through (sag, Y), so its perpendicular from the vertex is Y cos U'
    // - sag sin U'.
    ray.MerQAfter = Y * std::cos(ray.MerUAfter) - ray.MerSag * std::sin(ray.MerUAfter);
    transfer(ray);
}

} // namespace orvex
