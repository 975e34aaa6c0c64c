/*
 * Turns field point number k (1..4) into the design's stored Y and X values, the start of its rays
 * and its label text. Every function here goes through fieldPointValue, so a k outside 1..4 throws
 * IndexOutOfRangeError from each of them. A nonzero ObjectDistance marks a finite object, whose Y
 * value is a height in mm; otherwise the values are angles in degrees.
 */
#include "analysis/geometric/SpotFieldPoints.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex {

FieldPointValue fieldPointValue(const LensSystem& lens, int k) {
    switch (k) {
    case 1:
        return {lens.FieldY1, lens.FieldX1};
    case 2:
        return {lens.FieldY2, lens.FieldX2};
    case 3:
        return {lens.FieldY3, lens.FieldX3};
    case 4:
        return {lens.FieldY4, lens.FieldX4};
    default:
        throw IndexOutOfRangeError("Field point " + std::to_string(k) + " is not one of 1..4");
    }
}

bool anyFieldOffYZPlane(const LensSystem& lens) {
    return lens.FieldX1 != 0 || lens.FieldX2 != 0 || lens.FieldX3 != 0 || lens.FieldX4 != 0;
}

// Only one member is filled. A finite object gets its height, and the chief direction stays
// default. At infinity the height stays 0.
FieldStart fieldStart(const LensSystem& lens, int k) {
    const FieldPointValue value = fieldPointValue(lens, k);
    FieldStart start;
    if (lens.ObjectDistance != 0)
        start.objectHeightMm = value.y;
    else
        start.chief = chiefDirection(degreesToRadians(value.y), degreesToRadians(value.x));
    return start;
}

// Unlike fieldStart, this fills both the chief direction and the object height whatever the object
// distance is. An image distance of 0 falls back to the paraxial BFL.
TraceSettings fieldTraceSettings(const LensSystem& lens, const ParaxialData& paraxial, int k,
                                 double imageRadiusMm, double imageDistanceMm) {
    const FieldPointValue field = fieldPointValue(lens, k);
    const ChiefDirection chief = chiefDirection(degreesToRadians(field.y), degreesToRadians(field.x));
    TraceSettings trace;
    trace.entrancePupilMm = paraxial.EntrancePupil;
    trace.beamN = chief.N;
    trace.beamM = chief.M;
    trace.beamL = chief.L;
    trace.objectHeightMm = field.y;
    trace.imageRadiusMm = imageRadiusMm;
    trace.imageDistanceMm = imageDistanceMm != 0 ? imageDistanceMm : paraxial.Bfl;
    return trace;
}

std::string fieldValueText(const LensSystem& lens, int k, const LensDataFieldTexts& texts) {
    const FieldPointValue value = fieldPointValue(lens, k);
    // At infinity and outside image-height mode, the label reparses the text typed in box k, not
    // the stored value.
    if (lens.ObjectDistance != 0 || texts.imageHeightMode)
        return numtext::fixedText(value.y, 3);
    return numtext::generalText(numtext::readNumber(texts.yTexts[static_cast<std::size_t>(k - 1)]), true);
}

// The sign follows y only: (3, -4) gives -5, and (-3, 0) gives +3.
double signedImageHeight(double x, double y) {
    const double h = std::sqrt(x * x + y * y);
    return y < 0 ? -h : h;
}

} // namespace orvex
