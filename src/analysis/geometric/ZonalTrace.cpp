/*
 * Traces the on-axis beam zone by zone at each wavelength in use and derives each zone's
 * longitudinal and transverse spherical aberration, its intercept and its offence against the sine
 * condition. traceWavelength points ZonalTracer at one wavelength's indices, then traces a
 * near-axis reference ray, a paraxial ray and the upper and lower zone rays, measuring each
 * against the reference. The first wavelength fixes RefY, from which every TSA is taken.
 * CalcSphericalZones turns any exception into an invalid result.
 */
#include "analysis/geometric/ZonalTrace.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvex {

namespace {

// Zone rays this far outside a semi-diameter are flagged; the spot diagrams' margin is tighter.
constexpr double kZoneObscurationMarginMm = 0.5;
// LSA and slope differences are taken against this ray rather than against the nominal axis.
constexpr double kReferenceHeightMm = 1e-9;
constexpr double kParaxialHeightMm = 0.001;
// Zones step by 5 % of the beam radius, so zone 20 is the rim.
constexpr double kZoneStep = 0.05;

struct ZoneRay {
    double slopeAngle = 0;  // U' after the last surface, rad
    double imageY = 0;      // on the image plane
    double objectAngle = 0; // finite object: U in object space, rad
    bool obscured = false;
};

double stored(double value, const char* what) {
    requireFinite(value, what);
    return value;
}

class ZonalTracer {
  public:
    ZonalTracer(const LensSystem& lens, const ParaxialData& paraxial, double imageDistanceMm)
        : m_lens(lens), m_paraxial(paraxial), m_B(imageDistanceMm), m_finite(lens.ObjectDistance != 0) {
        m_start.entrancePupilMm = paraxial.EntrancePupil;
        m_start.beamL = 0;
        m_start.beamM = 0;
        m_start.beamN = 1;
        m_start.objectHeightMm = 0; // the axial object point
    }

    /// Traces one wavelength; the first one (referencePass) also sets trace.RefY.
    void traceWavelength(const SurfaceIndices& index, bool referencePass, ZonalTrace& trace,
                         ZonalWavelength& out) {
        m_index = &index;
        // Uses wavelength 1's indices whatever wavelength is traced, so every call gives the same
        // distance.
        const double exitPupil = exitPupilDistance(trace);

        const ZoneRay reference = traceRay(kReferenceHeightMm, false);
        if (referencePass)
            trace.RefY = reference.imageY;

        const ZoneRay paraxialRay = traceRay(kParaxialHeightMm, false);
        const double uParaxial = paraxialRay.slopeAngle - reference.slopeAngle;
        // Gives where the paraxial ray crosses the reference ray, measured from the image plane. A
        // height difference of 0.002 mm at a slope difference of 0.001 rad gives -2 mm.
        const double intercept =
            stored(checkedDivide(-(paraxialRay.imageY - reference.imageY), std::tan(uParaxial),
                                 "the paraxial ray leaves parallel to the axis"),
                   "paraxial intercept");
        // Each wavelength overwrites this, so it ends holding the last one traced.
        trace.LastIntercept = intercept;
        const double lParaxial = intercept + m_B;
        // Zones 0 and 21 both hold the paraxial ray, the centres of the upper and lower halves.
        for (int k : {kParaxialZone, kLowerCentreZone}) {
            out.LSA[k] = intercept;
            out.TSA[k] = paraxialRay.imageY - trace.RefY;
            out.Intercept[k] = lParaxial;
        }

        // The step uses BeamHalfDiam rounded to single precision, while the first height uses it
        // in double. BeamHalfDiam 10 gives heights 0.5, 1.0 ... 10 for zones 1 to 20.
        const double step = kZoneStep * static_cast<double>(static_cast<float>(m_lens.BeamHalfDiam));
        double Y = kZoneStep * m_lens.BeamHalfDiam;
        for (int k = 1; k <= kUpperRimZone; ++k, Y += step) {
            const ZoneRay ray = traceZone(k, Y, reference, trace, out);
            const double dU = ray.slopeAngle - reference.slopeAngle;
            // The ratio of the paraxial focus's distance from the exit pupil to the zone focus's
            // distance from it.
            const double toPupil = checkedDivide(lParaxial - exitPupil, out.Intercept[k] - exitPupil,
                                                 "the zone focus lies in the exit pupil");
            const double sine = std::sin(dU);
            double ratio = 0;
            // For a finite object the ratio is sin U / sin U' of the zone times u' / u of the
            // paraxial ray. At infinity it is Y / sin U' of the zone over y / u' of the paraxial
            // ray. OSC = ratio x toPupil - 1.
            if (m_finite)
                ratio = checkedDivide(std::sin(ray.objectAngle), sine, "zone ray parallel to the axis") *
                        checkedDivide(uParaxial, paraxialRay.objectAngle, "paraxial ray along the axis");
            else
                ratio =
                    (Y / kParaxialHeightMm) * checkedDivide(uParaxial, sine, "zone ray parallel to the axis");
            out.OSC[k] = stored(ratio * toPupil - 1, "OSC");
        }
        // The lower zones 22 to 41 take the upper heights below the axis and get no OSC.
        Y = -kZoneStep * m_lens.BeamHalfDiam;
        for (int k = kLowerCentreZone + 1; k <= kLowerRimZone; ++k, Y -= step)
            traceZone(k, Y, reference, trace, out);
    }

  private:
    // Distance of the exit pupil from the last surface, from a paraxial chief ray at wavelength 1.
    double exitPupilDistance(ZonalTrace& trace) const {
        const LensSystem& lens = m_lens;
        double objectHeight = 0;
        double field = 0;
        if (!m_finite) {
            // Takes the larger field component. A zero field becomes 0.1 degree so the chief ray
            // keeps a slope, and OSCField records the angle used.
            field = std::abs(lens.FieldX4) <= std::abs(lens.FieldY4) ? lens.FieldY4 : lens.FieldX4;
            if (field == 0)
                field = 0.1;
            trace.OSCField = field;
        } else {
            // A zero object height likewise becomes 0.01 mm.
            objectHeight = lens.ObjectHeight != 0 ? lens.ObjectHeight : 0.01;
        }
        double y = m_paraxial.EntrancePupil != 0 ? m_paraxial.ChiefHeight : 0;
        double u = m_finite ? (y - objectHeight) / lens.ObjectDistance : std::tan(field * kPi / 180);
        double yLast = y;
        for (int i = 1; i <= lens.SurfaceCount; ++i) {
            const double before = i == 1 ? 1.0 : lens.IndexWL1[i - 1];
            const double after = lens.IndexWL1[i];
            const double afterTimesRadius = after * lens.Radius[i];
            u = checkedDivide(u * before, after, "index 0 at wavelength 1") -
                checkedDivide((after - before) * y, afterTimesRadius, "radius or index 0");
            yLast = y;
            y = lens.Thickness[i] * u + y;
        }
        return stored(checkedDivide(-yLast, u, "the chief ray leaves parallel to the axis"), "exit pupil");
    }

    ZoneRay traceRay(double Y, bool testObscuration) const {
        TraceRay ray;
        detail::startRay(ray, m_lens, m_start, 0.0, Y);
        ZoneRay result;
        // Read before the trace moves the ray, so this is the object-space angle.
        if (m_finite)
            result.objectAngle = angleOfCosine(ray.DirM);
        traceSurfaces(ray, m_lens, *m_index, [&](int surface, const TraceRay& at) {
            if (testObscuration && IsVignetted(m_lens, surface, at, kZoneObscurationMarginMm))
                result.obscured = true;
        });
        result.slopeAngle = angleOfCosine(ray.DirM);
        traceToImagePlane(ray, m_lens, m_B);
        result.imageY = ray.PosY;
        return result;
    }

    ZoneRay traceZone(int k, double Y, const ZoneRay& reference, ZonalTrace& trace,
                      ZonalWavelength& out) const {
        // Cleared on every zone trace, so the flags end as those of the last wavelength traced.
        trace.ZoneObscured[k] = 0;
        const ZoneRay ray = traceRay(Y, true);
        const double dU = ray.slopeAngle - reference.slopeAngle;
        out.LSA[k] = stored(checkedDivide(-(ray.imageY - reference.imageY), std::tan(dU),
                                          "zone ray parallel to the reference ray"),
                            "LSA");
        out.Intercept[k] = out.LSA[k] + m_B;
        if (ray.obscured)
            trace.ZoneObscured[k] = 1;
        out.TSA[k] = stored(ray.imageY - trace.RefY, "TSA");
        return ray;
    }

    const LensSystem& m_lens;
    const ParaxialData& m_paraxial;
    const double m_B;
    const bool m_finite;
    TraceSettings m_start;
    const SurfaceIndices* m_index = nullptr;
};

} // namespace

ZonalTrace CalcSphericalZones(const LensSystem& lens, const ParaxialData& paraxial, double actualBflMm) {
    ZonalTrace trace;
    try {
        ZonalTracer tracer(lens, paraxial, actualBflMm);
        for (int k = 1; k <= 6; ++k)
            if (wavelengthInUse(lens, k))
                tracer.traceWavelength(wavelengthIndices(lens, k), k == 1, trace, trace.wavelengths[k]);
        trace.valid = true;
    } catch (const std::exception& e) {
        trace.valid = false;
        trace.status = kZonalErrorText;
        trace.reason = e.what();
    }
    return trace;
}

double maxLongitudinalAberration(const ZonalTrace& trace) {
    double largest = 0;
    // Covers the upper zones only. Unused wavelengths read 0 and never raise the maximum.
    for (int k = 0; k <= kUpperRimZone; ++k)
        for (int w = 1; w <= 6; ++w)
            largest = std::max(largest, std::abs(trace.LSAWL(w)[k]));
    return largest;
}

double maxTransverseAberration(const ZonalTrace& trace) {
    double largest = 0;
    for (int k = 0; k <= kLowerRimZone; ++k)
        for (int w = 1; w <= 6; ++w)
            largest = std::max(largest, std::abs(trace.TSAWL(w)[k]));
    return largest;
}

double diffractionBlurMm(const LensSystem& lens, const ParaxialData& paraxial) {
    // WL is divided by 1000 into millimetres. 0.5876 at f-number 5 gives a blur of 0.00294 mm and
    // a depth of 2 x 0.00294 x 5 ≈ 0.0294 mm.
    const double wavelengthMm = lens.WL[1] / 1000.0;
    const double n = std::abs(paraxial.FNumber);
    const double blur = wavelengthMm * n;
    return std::isfinite(blur) && blur > 0 ? blur : 0;
}

double diffractionDepthOfFocusMm(const LensSystem& lens, const ParaxialData& paraxial) {
    const double depth = 2 * diffractionBlurMm(lens, paraxial) * std::abs(paraxial.FNumber);
    return std::isfinite(depth) ? depth : 0;
}

} // namespace orvex
