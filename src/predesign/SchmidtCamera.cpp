#include "predesign/SchmidtCamera.h"

#include "base/NumberText.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {
SchmidtCameraResult computeSchmidtCamera(const SchmidtCameraInputs& inputs) {
    SchmidtCameraResult r;
    if (inputs.index < 1) {
        r.message = "Invalid Index value!";
        return r;
    }
    if (std::fabs(inputs.neutralZone) < 0.05) {
        r.message = "Min. value of Neutral Zone is 0.05";
        return r;
    }
    r.inputs = inputs;
    r.inputs.focalLength = std::fabs(inputs.focalLength);
    const double f = r.inputs.focalLength;
    const double dc = inputs.correctorDiameter;
    const double k = inputs.neutralZone;
    SchmidtCameraLabels& t = r.labels;
    try {
        r.mirrorDiameter = finite(dc + 2 * inputs.fieldDiameter);
        t.apertureRatio = decimalsText(quotient(f, dc), 2);
        t.mirrorDiameter = decimalsText(r.mirrorDiameter, 2);
        t.mirrorDistance = decimalsText(finite(2 * f), 4);
        t.zoneDistance = decimalsText(finite(k * dc / 2), 2);
        const double zone = finite(dc * k / 2);
        r.profile = zonalCorrectorProfile(-2 * f, zone, inputs.index);
        const ZonalProfile& p = r.profile;
        t.baseRadius = decimalsText(quotient(1, 2 * p.a2), 3);
        t.a4 = fullPrecisionText(p.a4);
        t.a6 = fullPrecisionText(p.a6);
        t.zoneSagitta = decimalsText(finite(p.sag(zone)), 6);
        t.edgeSagitta = decimalsText(finite(p.sag(dc / 2)), 6);
        r.valid = true;
    } catch (const std::exception&) {
        r.message = "Data input ERROR ! ";
    }
    return r;
}

std::optional<PredesignHandover> schmidtCameraHandover(const SchmidtCameraResult& result,
                                                       const CorrectorGlass& glass) {
    if (!result.valid)
        return std::nullopt;
    const SchmidtCameraInputs& in = result.inputs;
    const ZonalProfile& p = result.profile;
    const double f = in.focalLength;
    PredesignHandover h = correctorHandover(3, glass);
    HandoverSurface& front = h.surfaces[0];
    front.semiDiameter = correctorGridText(in.correctorDiameter / 2);
    front.radius = "0";
    front.thickness = correctorGridText(in.correctorThickness);
    front.typeWord = "SPHERE";

    HandoverSurface& back = h.surfaces[1];
    back.semiDiameter = correctorGridText(in.correctorDiameter / 2);
    back.radius = correctorGridText(quotient(1, 2 * p.a2));
    back.thickness = correctorGridText(2 * f);
    back.surfaceType = kSurfaceHighOrder;
    back.typeWord = "HIGH-ORDER";
    back.conic = -1;
    back.a4 = p.a4;
    back.a6 = p.a6;
    setAirMedium(back, true);

    HandoverSurface& mirror = h.surfaces[2];
    mirror.semiDiameter = correctorGridText(result.mirrorDiameter / 2);
    mirror.radius = correctorGridText(-2 * f);
    mirror.thickness = "0";
    mirror.typeWord = "SPHERE";
    setAirMedium(mirror, false);

    h.beamHalfDiameterText = decimalsText(finite(in.correctorDiameter / 2), 2);
    const double fullField = finite(in.fieldDiameter / 2);
    h.fullFieldText = correctorGridText(fullField);
    h.fieldPointText = {"0", correctorGridText(0.4 * fullField), correctorGridText(0.7 * fullField)};
    return h;
}

} // namespace orvex::predesign
