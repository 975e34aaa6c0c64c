#include "predesign/WrightCamera.h"

#include "base/NumberText.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {
WrightCameraResult computeWrightCamera(const WrightCameraInputs& inputs) {
    WrightCameraResult r;
    if (inputs.index < 1) {
        r.message = "Invalid Index value!";
        return r;
    }
    if (std::fabs(inputs.neutralZone) < 0.05) {
        r.message = "Change the value of Neutral Zone position";
        return r;
    }
    r.inputs = inputs;
    r.inputs.focalLength = std::fabs(inputs.focalLength);
    const double f = r.inputs.focalLength;
    const double dc = inputs.correctorDiameter;
    const double df = inputs.fieldDiameter;
    const double e = inputs.axisToFocalPlane;
    const double dp = inputs.correctorDistance;
    WrightCameraLabels& t = r.labels;
    try {
        const double q = roundedWorking(quotient(dp, f), 3);
        r.mirrorDiameter = finite(dc + dp * quotient(df, f));
        const double minorAxis = roundedWorking(df + e * quotient(dc, f) - df * quotient(e, f), 2);
        const double offset = quotient((r.mirrorDiameter - minorAxis) * minorAxis, 4 * (f - e));
        t.offset = decimalsText(offset, 2);
        t.apertureRatio = decimalsText(quotient(f, dc), 2);
        t.mirrorDiameter = decimalsText(r.mirrorDiameter, 2);
        t.minorAxis = decimalsText(minorAxis, 2);
        const double zone = finite(dc / 2 * inputs.neutralZone);
        t.zoneDistance = decimalsText(zone, 2);
        r.conic = roundedWorking(quotient(2, q) - 1, 4);
        r.referencePower = quotient(2, q);
        t.power = decimalsText(r.referencePower, 5);
        t.conic = decimalsText(r.conic, 4);
        r.profile = zonalCorrectorProfile(-2 * f, zone, inputs.index);
        const ZonalProfile& p = r.profile;
        const double p0 = r.referencePower;
        t.baseRadius = decimalsText(quotient(1, 2 * p0 * p.a2), 3);
        t.a4 = fullPrecisionText(p0 * p.a4);
        t.a6 = fullPrecisionText(p0 * p.a6);
        t.zoneSagitta = decimalsText(finite(p.sag(zone)), 6);
        r.valid = true;
    } catch (const std::exception&) {
        r.message = "Input data ERROR !";
    }
    return r;
}

std::optional<PredesignHandover> wrightCameraHandover(const WrightCameraResult& result,
                                                      const CorrectorGlass& glass, double actualPower) {
    if (!result.valid)
        return std::nullopt;
    const WrightCameraInputs& in = result.inputs;
    const ZonalProfile& p = result.profile;
    const double power = actualPower == 0 ? result.referencePower : actualPower;
    PredesignHandover h = correctorHandover(3, glass);
    HandoverSurface& front = h.surfaces[0];
    front.semiDiameter = correctorGridText(in.correctorDiameter / 2);
    front.radius = "0";
    front.thickness = correctorGridText(in.correctorThickness);
    front.typeWord = "SPHERE";

    HandoverSurface& back = h.surfaces[1];
    back.semiDiameter = correctorGridText(in.correctorDiameter / 2);
    back.radius = correctorGridText(correctorBaseRadius(power, p.a2));
    back.thickness = correctorGridText(in.correctorDistance);
    back.surfaceType = kSurfaceHighOrder;
    back.typeWord = "HIGH-ORDER";
    back.conic = -1;
    back.a4 = finite(power * p.a4);
    back.a6 = finite(power * p.a6);
    setAirMedium(back, true);

    HandoverSurface& mirror = h.surfaces[2];
    mirror.semiDiameter = correctorGridText(result.mirrorDiameter / 2);
    mirror.radius = correctorGridText(-2 * in.focalLength);
    mirror.thickness = "0";
    mirror.surfaceType = kSurfaceConic;
    mirror.typeWord = "CONIC";
    mirror.conic = result.conic;
    setAirMedium(mirror, false);

    h.beamHalfDiameterText = decimalsText(finite(in.correctorDiameter / 2), 2);
    const double fullField = finite(in.fieldDiameter / 2);
    h.fullFieldText = correctorGridText(fullField);
    h.fieldPointText = {"0", correctorGridText(0.4 * fullField), correctorGridText(0.7 * fullField)};
    return h;
}

} // namespace orvex::predesign
