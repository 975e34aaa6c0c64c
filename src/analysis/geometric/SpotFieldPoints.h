#pragma once
#include "analysis/geometric/TraceSetup.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/RealRayLoop.h"

#include <array>
#include <string>

// The four field points of the design as the standard, multi and matrix spot diagrams trace and label them.
namespace orvex {

/// The Y and X values of one field point: degrees for an object at infinity, mm for a finite object.
struct FieldPointValue {
    double y = 0;
    double x = 0;
};

/// Field point k (1..4, 4 the full field): LensSystem.FieldYk and FieldXk. Throws IndexOutOfRangeError.
FieldPointValue fieldPointValue(const LensSystem& lens, int k);

/// Whether any of the four field points has an X component.
bool anyFieldOffYZPlane(const LensSystem& lens);

/// Where the rays of one field point start: from the object point at objectHeightMm on the Y axis for a
/// finite object, parallel to the chief ray otherwise.
struct FieldStart {
    double objectHeightMm = 0;
    ChiefDirection chief;
};

/// The start of field point k: its Y value as the object height of a finite object, its angles (degrees)
/// turned into the chief direction at infinity. Throws IndexOutOfRangeError, DivisionByZeroError.
FieldStart fieldStart(const LensSystem& lens, int k);

/// The rays of field point k (1..4) as a spot analysis traces them: from the paraxial entrance pupil
/// along the chief direction of its angles at infinity, from the object point at its Y value for a finite
/// object, onto the image surface of radius imageRadiusMm imageDistanceMm behind the last surface (0: at
/// ParaxialData.Bfl). Throws IndexOutOfRangeError, DivisionByZeroError.
TraceSettings fieldTraceSettings(const LensSystem& lens, const ParaxialData& paraxial, int k,
                                 double imageRadiusMm, double imageDistanceMm);

/// The field boxes of the lens data window as the labels read them: the texts of Txt1y, Txt2y, Txt3y and
/// Txtangolo, and whether the field entries are image heights (OptionImgHeight).
struct LensDataFieldTexts {
    std::array<std::string, 4> yTexts;
    bool imageHeightMode = false;
};

/// The three labels of a field point. An empty image height leaves its label as it was.
struct FieldLabels {
    std::string kind;
    std::string value;
    std::string imageHeight;
};

/// The field value label of field point k: for a finite object its Y value with 3 decimals; at infinity
/// the number typed in the lens data window's box in its shortest form with a sign blank, or, in image-height
/// mode, the angle the update derived (the Y value) with 3 decimals. Throws OverflowError.
std::string fieldValueText(const LensSystem& lens, int k, const LensDataFieldTexts& texts);

/// The image height of a reference point (mm): its distance from the axis, negative below it.
double signedImageHeight(double x, double y);

} // namespace orvex
