/*
 * Clears surfaces, resets decentres and working tilts, and scales a whole design by a factor.
 * ScaleSystem computes every scaled value and text before writing any of them, so a bad factor or
 * an overflow changes nothing and yields kScaleError. After writing, it runs CmdUpdate_Click,
 * which reads the scaled grid back into the design.
 */
#include "core/DesignReset.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"

#include <cmath>
#include <exception>
#include <optional>

namespace orvex {

// Surface i gets every index, geometry, coefficient, decentre and tilt set to 0, the type Cleared,
// the medium positive air and each catalogue glass name "0". The next update turns a Cleared
// surface into a sphere.
void ClearSurface(LensSystem& lens, int i) {
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[i] = 0;
    lens.Radius[i] = 0;
    lens.Thickness[i] = 0;
    lens.SemiDiam[i] = 0;
    lens.SurfaceType[i] = surface_type::Cleared;
    lens.Conic[i] = 0;
    lens.A2[i] = 0;
    lens.A4[i] = 0;
    lens.A6[i] = 0;
    lens.A8[i] = 0;
    lens.DecenterY[i] = 0;
    lens.DecenterX[i] = 0;
    lens.WorkTiltA[i] = 0;
    lens.WorkTiltB[i] = 0;
    lens.TiltOrder[i] = 0;
    lens.TiltA[i] = 0;
    lens.TiltB[i] = 0;
    lens.Medium[i] = MediumCode::AirPositive;
    for (SurfaceTextArray* names : {&lens.GlassSchott, &lens.GlassOhara, &lens.GlassCorning, &lens.GlassHoya,
                                    &lens.GlassChengdu, &lens.GlassLzos, &lens.GlassSpecial})
        (*names)[i] = "0";
}

// Clears surfaces 1..102 and keeps surface 0.
void ClearDesign(LensSystem& lens) {
    for (int i = 1; i <= 102; ++i)
        ClearSurface(lens, i);
}

// Zeroes decentres and working tilts of surfaces 0..102 and sets each tilt order to 1; TiltA and
// TiltB are left as they are.
void ResetDecentreTilt(LensSystem& lens) {
    for (int i = 0; i <= 102; ++i) {
        lens.DecenterY[i] = 0;
        lens.DecenterX[i] = 0;
        lens.WorkTiltA[i] = 0;
        lens.WorkTiltB[i] = 0;
        lens.TiltOrder[i] = 1;
    }
}

namespace {

struct ScaledSurface {
    std::string semiDiameter;
    double radius = 0;
    std::string radiusText;
    std::string thickness;
    double a4 = 0, a6 = 0, a8 = 0;
};

// Returns the value, or throws OverflowError for NaN or infinity, which abandons the scaling.
double finite(double value) {
    if (!std::isfinite(value))
        throw OverflowError("Overflow");
    return value;
}

} // namespace

ScaleSystemResult ScaleSystem(Workspace& ws, FrameDesignCommands& frame, float factor) {
    ScaleSystemResult result;
    LensSystem& lens = ws.lens;
    FrmdatiModel& m = ws.frmdati;
    const double f = factor;
    const int n = lens.SurfaceCount;
    std::vector<ScaledSurface> scaled(n + 1);
    std::string text1;
    std::optional<std::string> text2;
    try {
        // A factor of 0, NaN or infinity is rejected before anything is divided by it.
        if (f == 0 || !std::isfinite(f))
            throw DivisionByZeroError("Scale factor " + numtext::generalTextSingle(factor, false));
        if (n < 1 || m.MSFlexGrid1.rows() <= n)
            throw IndexOutOfRangeError("The lens grid has fewer rows than the design has surfaces");
        for (int i = 1; i <= n; ++i) {
            ScaledSurface& s = scaled[i];
            s.semiDiameter = numtext::fixedText(lens.SemiDiam[i] * f, 2);
            // The radius is rounded to 3 decimals. A radius of magnitude 9999999 or more is
            // written as "0", which the update reads back as kFlatRadius.
            s.radius = numtext::roundTo(f * lens.Radius[i], 3);
            s.radiusText = std::fabs(s.radius) >= 9999999 ? "0" : numtext::generalText(s.radius, false);
            s.thickness = numtext::fixedText(lens.Thickness[i] * f, 3);
            s.a4 = lens.A4[i];
            s.a6 = lens.A6[i];
            s.a8 = lens.A8[i];
            // The profile scaled by f: a term of order k divided by f^(k-1).
            if (lens.SurfaceType[i] == surface_type::HighOrder) {
                s.a4 = finite(s.a4 / std::pow(f, 3));
                s.a6 = finite(s.a6 / std::pow(f, 5));
                s.a8 = finite(s.a8 / std::pow(f, 7));
            }
        }
        text1 = numtext::fixedText(f * lens.BeamHalfDiam, 2);
        // The object distance is scaled only when Option2 is set.
        if (m.Option2.value())
            text2 = numtext::fixedText(f * lens.ObjectDistance, 3);
    } catch (const std::exception&) {
        result.messages.emplace_back(kScaleError);
        return result;
    }

    // Stored only after every value has been computed.
    ws.scratch.ScaleFactor = factor;
    GridModel& grid = m.MSFlexGrid1;
    for (int i = 1; i <= n; ++i) {
        const ScaledSurface& s = scaled[i];
        grid.setText(i, lens_grid::SemiDiameter, s.semiDiameter);
        // Radius and aspheric terms go straight into the design. Semi-diameter, radius and
        // thickness also go to the grid, from which the update reads them.
        lens.Radius[i] = s.radius;
        lens.A4[i] = s.a4;
        lens.A6[i] = s.a6;
        lens.A8[i] = s.a8;
        grid.setText(i, lens_grid::Radius, s.radiusText);
        grid.setText(i, lens_grid::Thickness, s.thickness);
    }
    m.Text1.setText(text1);
    if (text2)
        m.Text2.setText(*text2);
    result.scaled = true;
    // The update's messages become the result's, and result.scaled stays true even when the update
    // fails.
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    return result;
}

} // namespace orvex
