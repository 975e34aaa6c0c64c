#pragma once
#include "core/LensSystem.h"
#include "core/MeridionalTrace.h"
#include "core/ParaxialData.h"
#include "core/ParaxialPasses.h"
#include "core/TraceRay.h"

#include <cmath>

// The designs the benchmarks measure on, built in code so that each benchmark program stands alone.
namespace orvex::bench {

/// A Cooke triplet of focal length about 50 mm at f/5, indices typed for one wavelength; the front
/// surface is a conic and the last a high-order asphere so that both kernel steps are measured.
inline LensSystem cookeTriplet() {
    struct Row {
        double radius, thickness, index;
        float type;
    };
    const Row rows[] = {
        {22.01359, 3.25896, 1.62041, surface_type::Conic},   {-435.7604, 6.00755, 1, surface_type::Sphere},
        {-22.21328, 0.99999, 1.62004, surface_type::Sphere}, {20.29192, 4.75041, 1, surface_type::Sphere},
        {79.6836, 2.95208, 1.62041, surface_type::Sphere},   {-18.39533, 0, 1, surface_type::HighOrder},
    };
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const Row& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row.radius;
        lens.Thickness[i] = row.thickness;
        lens.IndexWL1[i] = row.index;
        lens.SurfaceType[i] = row.type;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.TiltOrder[lens.SurfaceCount + 1] = 1;
    lens.Conic[1] = -0.05;
    lens.A4[6] = 2e-6;
    lens.A6[6] = -1e-9;
    lens.BeamHalfDiam = 5;
    return lens;
}

/// The all-spherical Cooke triplet at 0.55 um: focal length about 50 mm, EPD 10, stop on surface 4, image
/// 42.20778 mm behind the last surface, 20 degree field.
inline LensSystem sphericalCookeTriplet() {
    const double rows[][3] = {
        {22.01359, 3.25896, 1.6226086}, {-435.76044, 6.00755, 1},       {-22.21328, 0.99997, 1.6236551},
        {20.29192, 4.75041, 1},         {79.68360, 2.95208, 1.6226086}, {-18.39533, 42.20778, 1},
    };
    LensSystem lens;
    lens.IndexWL1[0] = 1;
    for (const auto& row : rows) {
        const int i = ++lens.SurfaceCount;
        lens.Radius[i] = row[0];
        lens.Thickness[i] = row[1];
        lens.IndexWL1[i] = row[2];
        lens.SurfaceType[i] = surface_type::Sphere;
        lens.SemiDiam[i] = 10;
        lens.TiltOrder[i] = 1;
    }
    lens.TiltOrder[lens.SurfaceCount + 1] = 1;
    lens.Stop = 4;
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 20;
    lens.WLCount = 1;
    lens.WL[1] = 0.55f;
    return lens;
}

/// The same triplet in three wavelengths (d, F and C, with a made-up dispersion) and a 14 degree full
/// field.
inline LensSystem cookeTripletInThreeColours() {
    LensSystem lens = cookeTriplet();
    lens.FieldY4 = 14;
    lens.WLCount = 3;
    const float wavelengths[] = {0.5876f, 0.4861f, 0.6563f};
    const double dispersion[] = {0, 0.0085, -0.0035};
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3};
    for (int k = 0; k < 3; ++k) {
        lens.WL[k + 1] = wavelengths[k];
        lens.WLWeight[k + 1] = 1;
        lens.WLColour[k + 1] = 0xFF << (8 * k);
        for (int i = 0; i <= lens.SurfaceCount; ++i)
            (*arrays[k])[i] = lens.IndexWL1[i] == 1 ? 1 : lens.IndexWL1[i] + dispersion[k];
    }
    return lens;
}

/// The paraxial back focal length (mm) at wavelength 1, from a meridional trace of a ray at height 0.01.
inline double backFocalLength(const LensSystem& lens) {
    TraceRay ray;
    ray.MerQ = 0.01;
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        ray.Radius = lens.Radius[i];
        ray.Distance = lens.Thickness[i];
        ray.IndexBefore = i == 1 ? 1 : lens.IndexWL1[i - 1];
        ray.IndexAfter = lens.IndexWL1[i];
        ray.Conic = lens.Conic[i];
        ray.MerA4 = lens.A4[i];
        ray.MerA6 = lens.A6[i];
        if (lens.SurfaceType[i] == surface_type::Sphere)
            TraceMeridionalSphere(ray, i);
        else
            TraceMeridionalAsphere(ray, i);
    }
    return -ray.MerQAfter / std::sin(ray.MerUAfter);
}

/// The triplet in one wavelength (0.5876 um), stop on its middle lens, 14 degrees full field, with its
/// paraxial data, as the diffraction benchmarks trace it.
inline LensSystem cookeTripletFullField(ParaxialData& paraxial) {
    LensSystem lens = cookeTriplet();
    lens.Stop = 3;
    lens.FieldY4 = 14;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    NearAxisPass(lens, paraxial);
    FindEntrancePupil(lens, paraxial);
    return lens;
}

} // namespace orvex::bench
