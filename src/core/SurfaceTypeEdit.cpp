/*
 * Stores, for surface s, the type code and the shape data that each choice of the surface-type
 * editor sets, clearing the terms that the new type leaves unused. The obscuration screen keeps
 * its inner size as a radius, shown to and typed by the user as a diameter.
 */
#include "core/SurfaceTypeEdit.h"

#include "base/NumberText.h"

namespace orvex {

void SetSphere(LensSystem& lens, int s) {
    lens.SurfaceType[s] = surface_type::Sphere;
    lens.Conic[s] = 0;
    lens.A4[s] = 0;
    lens.A6[s] = 0;
    lens.A8[s] = 0;
}

void SetConic(LensSystem& lens, int s, double k) {
    lens.SurfaceType[s] = surface_type::Conic;
    lens.Conic[s] = k;
    lens.A4[s] = 0;
    lens.A6[s] = 0;
    lens.A8[s] = 0;
}

// Unlike the sphere and conic setters, this one also zeroes A2.
void SetHighOrder(LensSystem& lens, int s, double k, double a4, double a6, double a8) {
    lens.SurfaceType[s] = surface_type::HighOrder;
    lens.Conic[s] = k;
    lens.A2[s] = 0;
    lens.A4[s] = a4;
    lens.A6[s] = a6;
    lens.A8[s] = a8;
}

double ObsScreenInnerDiameter(const LensSystem& lens, int s) {
    return 2 * lens.ObsInner[s];
}

// Conic and A terms are left as they were; SurfaceSag treats a screen as a sphere regardless.
void SetObsScreen(LensSystem& lens, int s, std::optional<std::string_view> typedDiameter) {
    lens.SurfaceType[s] = surface_type::ObsScreen;
    // The user types a diameter; the vignetting test compares ray heights with a radius.
    if (typedDiameter && !typedDiameter->empty())
        lens.ObsInner[s] = numtext::readNumber(*typedDiameter) / 2;
}

} // namespace orvex
