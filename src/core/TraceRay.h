#pragma once

namespace orvex {

/// One ray and the surface step it is taking. Lengths in millimetres, angles in radians.
/// Behind a mirror the stored direction is the physical one times the sign of the current index,
/// so a ray that follows the light path keeps DirN > 0 and the transfers need no special case.
struct TraceRay {
    // Skew ray, in the frame of the surface traced last.
    double PosX = 0;
    double PosY = 0;
    double PosZ = 0; // after a surface step: the sag of the intersection point
    double DirL = 0; // direction cosine along X
    double DirM = 0; // along Y
    double DirN = 0; // along the local axis

    // The current step, set by the caller.
    double Radius = 0;   // 0 = plane
    double Distance = 0; // skew: signed distance from the previous vertex; meridional: thickness after
    double IndexBefore = 0;
    double IndexAfter = 0; // -IndexBefore makes a mirror, IndexBefore a pure transfer
    double Conic = 0;
    double A2 = 0; // copied by some callers, read by no step
    double A4 = 0;
    double A6 = 0;
    double A8 = 0;

    // Left by the skew steps.
    double CosIncidence = 0;
    double HitDiscriminant = 0;         // < 0: the ray misses the sphere
    double RefractDiscriminant = 0;     // < 0: total internal reflection at a sphere
    double AsphRefractDiscriminant = 0; // < 0: total internal reflection at an asphere
    double ObjectPath = 0;              // finite object: object point to the start point

    // Meridional (Q-U) trace.
    float MerSurfaceType = 0;
    double MerA2 = 0;
    double MerA4 = 0;
    double MerA6 = 0;
    double MerA8 = 0;
    double MerQ = 0; // Q at the current surface; after a step, at the next one
    double MerU = 0; // U before the surface; after a step, U'
    double MerSinI = 0;
    double MerAngle = 0; // angle of incidence I
    double MerSinIAfter = 0;
    double MerAngleAfter = 0;
    double MerQAfter = 0;
    double MerUAfter = 0;
    double MerQNext = 0;
    double MerSag = 0;
    double MerSlope = 0;
    double MerQTrial = 0;
    double MerSagHit = 0;
};

} // namespace orvex
