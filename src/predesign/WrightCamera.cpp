/*
 * computeWrightCamera runs its formulas as a lambda passed to cameraCalculation along with the
 * inputs and two messages; the lambda fills the labels and the working values conic,
 * referencePower, mirrorDiameter and profile. wrightCameraHandover reads those values back,
 * returns nothing for an invalid result and otherwise packs the corrector plate and the mirror
 * into CorrectorCameraRows for correctorCameraHandover.
 */
#include "predesign/WrightCamera.h"

#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

WrightCameraResult computeWrightCamera(const WrightCameraInputs& inputs) {
    return cameraCalculation<WrightCameraResult>(
        inputs, "Change the value of Neutral Zone position", "Input data ERROR !", [](WrightCameraResult& r) {
            const WrightCameraInputs& in = r.inputs;
            const double f = in.focalLength;
            const double dc = in.correctorDiameter;
            const double df = in.fieldDiameter;
            const double e = in.axisToFocalPlane;
            const double dp = in.correctorDistance;
            WrightCameraLabels& t = r.labels;
            // q is rounded to 3 decimals before the conic and the reference power use it;
            // corrector distance 2 f gives q = 2, a power of 1 and a conic of 0.
            const double q = roundedWorking(quotient(dp, f), 3);
            r.mirrorDiameter = finite(dc + dp * quotient(df, f));
            // The minor axis is rounded to 2 decimals before the offset uses it, so the offset
            // label matches the displayed axis.
            const double minorAxis = roundedWorking(df + e * quotient(dc, f) - df * quotient(e, f), 2);
            const double offset = quotient((r.mirrorDiameter - minorAxis) * minorAxis, 4 * (f - e));
            t.offset = decimalsText(offset, 2);
            t.apertureRatio = decimalsText(quotient(f, dc), 2);
            t.mirrorDiameter = decimalsText(r.mirrorDiameter, 2);
            t.minorAxis = decimalsText(minorAxis, 2);
            // The neutral zone is a fraction of the corrector's radius: a 200 mm plate and 0.866
            // give 86.6 mm.
            const double zone = finite(dc / 2 * in.neutralZone);
            t.zoneDistance = decimalsText(zone, 2);
            r.conic = roundedWorking(quotient(2, q) - 1, 4);
            r.referencePower = quotient(2, q);
            t.power = decimalsText(r.referencePower, 5);
            t.conic = decimalsText(r.conic, 4);
            // The corrector profile is built for the mirror's radius -2 f and the zone just found.
            r.profile = zonalCorrectorProfile(-2 * f, zone, in.index);
            correctorFaceTexts(r.profile, r.referencePower, t.baseRadius, t.a4, t.a6);
            t.zoneSagitta = decimalsText(finite(r.profile.sag(zone)), 6);
        });
}

std::optional<PredesignHandover> wrightCameraHandover(const WrightCameraResult& result,
                                                      const CorrectorGlass& glass, double actualPower) {
    if (!result.valid)
        return std::nullopt;
    const WrightCameraInputs& in = result.inputs;
    CorrectorCameraRows rows;
    rows.correctorDiameter = in.correctorDiameter;
    rows.correctorThickness = in.correctorThickness;
    rows.correctorToMirror = in.correctorDistance;
    // An actual power of exactly 0 stands for none given, and the calculated reference power is
    // used instead.
    rows.power = actualPower == 0 ? result.referencePower : actualPower;
    rows.profile = result.profile;
    rows.mirrorDiameter = result.mirrorDiameter;
    rows.mirrorRadius = -2 * in.focalLength;
    rows.mirrorConic = result.conic;
    rows.fieldDiameter = in.fieldDiameter;
    return correctorCameraHandover(rows, glass);
}

} // namespace orvex::predesign
