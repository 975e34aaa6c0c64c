/*
 * Computes a Schmidt camera's mirror size and distance, the neutral-zone position and the
 * corrector profile, inside cameraCalculation, which is given the neutral-zone refusal text and
 * the error text. The lambda works on the inputs stored in the result. The profile it saves goes
 * unchanged into the hand-over, which passes the corrector, the mirror at 2F and the field to
 * correctorCameraHandover.
 */
#include "predesign/SchmidtCamera.h"

#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

SchmidtCameraResult computeSchmidtCamera(const SchmidtCameraInputs& inputs) {
    return cameraCalculation<SchmidtCameraResult>(
        inputs, "Min. value of Neutral Zone is 0.05", "Data input ERROR ! ", [](SchmidtCameraResult& r) {
            const SchmidtCameraInputs& in = r.inputs;
            const double f = in.focalLength;
            const double dc = in.correctorDiameter;
            SchmidtCameraLabels& t = r.labels;
            // D1 = DC + 2 Df: a corrector of 200 and a field of 30 give 260.
            r.mirrorDiameter = finite(dc + 2 * in.fieldDiameter);
            t.apertureRatio = decimalsText(quotient(f, dc), 2);
            t.mirrorDiameter = decimalsText(r.mirrorDiameter, 2);
            t.mirrorDistance = decimalsText(finite(2 * f), 4);
            t.zoneDistance = decimalsText(finite(in.neutralZone * dc / 2), 2);
            const double zone = finite(dc * in.neutralZone / 2);
            // The profile is computed for a mirror radius of -2F, with the neutral zone at k DC /
            // 2; DC 200 and k 0.866 put it at 86.6.
            r.profile = zonalCorrectorProfile(-2 * f, zone, in.index);
            correctorFaceTexts(r.profile, 1, t.baseRadius, t.a4, t.a6);
            // Sagittas are taken from the stored profile at the zone and at the rim, DC / 2.
            t.zoneSagitta = decimalsText(finite(r.profile.sag(zone)), 6);
            t.edgeSagitta = decimalsText(finite(r.profile.sag(dc / 2)), 6);
        });
}

std::optional<PredesignHandover> schmidtCameraHandover(const SchmidtCameraResult& result,
                                                       const CorrectorGlass& glass) {
    // An invalid result has no profile worth handing over, so nothing is built.
    if (!result.valid)
        return std::nullopt;
    const SchmidtCameraInputs& in = result.inputs;
    CorrectorCameraRows rows;
    rows.correctorDiameter = in.correctorDiameter;
    rows.correctorThickness = in.correctorThickness;
    // The corrector sits 2F from the mirror, at its centre of curvature, matching the radius -2F
    // below.
    rows.correctorToMirror = 2 * in.focalLength;
    rows.profile = result.profile;
    rows.mirrorDiameter = result.mirrorDiameter;
    rows.mirrorRadius = -2 * in.focalLength;
    rows.fieldDiameter = in.fieldDiameter;
    return correctorCameraHandover(rows, glass);
}

} // namespace orvex::predesign
