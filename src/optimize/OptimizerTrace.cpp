/*
 * Shared steps of the optimiser's residual routines: loading a trial into the working lens, a
 * paraxial backward trace to the entrance pupil, single-precision index tables, chief-ray
 * direction cosines and field angles. Both residual routines call LoadTrialDesign first and then
 * OptEntrancePupil on the loaded lens, so the pupil always belongs to the trial's shape. A zero
 * divisor or a wavelength outside 1..6 throws instead of giving an infinity or reading past the
 * six tables.
 */
#include "optimize/OptimizerTrace.h"

#include "base/Errors.h"

#include <cmath>
#include <string>

namespace orvex {

namespace {

// A zero denominator throws DivisionByZeroError with `what` as its text instead of returning an
// infinity or NaN.
double quotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

// Wavelength k reads table IndexWLk; the range is checked before the array is indexed.
const SurfaceIndices& indicesOf(const LensSystem& lens, int wavelength) {
    const SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3,
                                      &lens.IndexWL4, &lens.IndexWL5, &lens.IndexWL6};
    if (wavelength < 1 || wavelength > 6)
        throw IndexOutOfRangeError("Wavelength " + std::to_string(wavelength) + " is not 1 to 6");
    return *arrays[wavelength - 1];
}

} // namespace

void LoadTrialDesign(LensSystem& work, const TrialDesign& trial, double objectDistance) {
    const int n = work.SurfaceCount;
    work.Thickness[0] = 0;
    for (int s = 1; s <= n; ++s) {
        work.Radius[s] = trial.TrialRadius[s];
        work.Thickness[s] = trial.TrialThickness[s];
        work.Conic[s] = trial.TrialConic[s];
        // A CONIC surface gets its three aspheric terms zeroed whatever the trial holds, so the
        // trace sees a pure conic there.
        const bool terms = work.SurfaceType[s] != surface_type::Conic;
        work.A4[s] = terms ? trial.TrialHighOrder(s, 1) : 0;
        work.A6[s] = terms ? trial.TrialHighOrder(s, 2) : 0;
        work.A8[s] = terms ? trial.TrialHighOrder(s, 3) : 0;
    }
    // The image surface n + 1 takes only its radius from the trial.
    work.Radius[n + 1] = trial.TrialRadius[n + 1];
    work.ObjectDistance = objectDistance;
}

double OptEntrancePupil(const LensSystem& lens) {
    const int stop = lens.Stop;
    if (stop <= 1)
        return 0;
    if (stop > lens.SurfaceCount)
        throw IndexOutOfRangeError("The stop surface " + std::to_string(stop) +
                                   " is beyond the last surface");
    // Height and slope both grow in proportion to the starting slope, so the returned ratio y / u
    // does not depend on the 0.01.
    double y = 0;
    double u = 0.01;
    // From the stop back to surface 1: undo the refraction at each surface with the indices on its
    // two sides (air before surface 1), then transfer back through the preceding thickness;
    // surface 1 has no transfer, so y and u end there.
    for (int i = stop; i >= 1; --i) {
        const double after = lens.IndexWL1[i];
        const double before = i == 1 ? 1.0 : lens.IndexWL1[i - 1];
        u = quotient((after - before) * y, lens.Radius[i] * before,
                     "Radius or index 0 in the entrance-pupil trace") +
            quotient(u * after, before, "Index 0 in the entrance-pupil trace");
        if (i > 1)
            y -= u * lens.Thickness[i - 1];
    }
    return quotient(y, u, "The chief ray leaves the stop parallel to the axis");
}

SurfaceIndices SinglePrecisionIndices(const LensSystem& lens, int wavelength) {
    const SurfaceIndices& source = indicesOf(lens, wavelength);
    SurfaceIndices index;
    index[0] = 1;
    for (int i = 1; i <= lens.SurfaceCount; ++i)
        index[i] = static_cast<float>(source[i]);
    return index;
}

// Dividing by D gives L² + M² + N² = 1 while keeping L / N = tan X and M / N = tan Y; with X = 0,
// D = 1 and the beam is (0, sin Y, cos Y).
ChiefDirection ChiefDirectionOf(double Y, double X) {
    const double D =
        std::sqrt(std::cos(Y) * std::cos(Y) + std::cos(X) * std::cos(X) * std::sin(Y) * std::sin(Y));
    ChiefDirection beam;
    beam.L = std::sin(X) * std::cos(Y) / D;
    beam.M = std::cos(X) * std::sin(Y) / D;
    beam.N = std::cos(X) * std::cos(Y) / D;
    return beam;
}

// Example: fraction 0.7 of a 20 degree field is 14 degrees, about 0.2443 rad.
double FieldAngleRadians(double fraction, double fullFieldDegrees) {
    return fraction * 3.14159265358979 / 180 * fullFieldDegrees;
}

} // namespace orvex
