/*
 * Builds the three text listings of the paraxial analysis: the setup summary, the
 * surface-by-surface ray trace and the third-order aberration table. Each public function makes a
 * fixed heading and hands a body lambda to listing(). The body traces the paraxial rays afresh and
 * appends value lines, and each body ends with addUncentredWarning. An OrvexError thrown inside a
 * body discards all of its value lines and returns only the heading, with failed set and the error
 * text as status. quotient() turns a zero divisor or a non-finite result into such an error, so a
 * degenerate design ends the listing instead of printing infinities.
 */
#include "analysis/geometric/ParaxialListings.h"

#include "analysis/geometric/ParaxialRayTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>
#include <functional>
#include <memory>

namespace orvex {

namespace {

using numtext::fixedText;

// Labels start at column 1 and values at column 70, so every labelled line of the setup listing
// lines its values up in one column.
constexpr int kLabelColumn = 1;
constexpr int kValueColumn = 70;

ListingLine blank() {
    return {};
}

// Both flags default to off; the headings use bold for the ray-trace title and underline for
// titles and the column-name line.
ListingLine line(std::vector<ListingItem> items, bool bold = false, bool underline = false) {
    ListingLine l;
    l.items = std::move(items);
    l.bold = bold;
    l.underline = underline;
    return l;
}

ListingLine labelled(const char* label, std::string value) {
    return line({atColumn(kLabelColumn, label), atColumn(kValueColumn, std::move(value))});
}

// Always adds a blank line; the warning line, flagged as a warning, follows only when Uncentred is
// exactly 1.
void addUncentredWarning(const LensSystem& lens, Listing& lines) {
    lines.push_back(blank());
    if (lens.Uncentred == 1) {
        ListingLine warning = line({inZone(2, kUncentredParaxialWarning)});
        warning.warning = true;
        lines.push_back(warning);
    }
}

// Guards every division the listings make: a zero denominator throws DivisionByZeroError and an
// infinite or NaN quotient throws OverflowError, so the listing stops instead of showing a
// non-finite number.
double quotient(double numerator, double denominator) {
    if (denominator == 0)
        throw DivisionByZeroError("Division by zero");
    const double q = numerator / denominator;
    if (!std::isfinite(q))
        throw OverflowError("Overflow");
    return q;
}

// Runs the body that adds the listing's values; a failure keeps the lines added before the body.
ListingResult listing(Listing heading, const std::function<void(Listing&)>& body) {
    ListingResult result;
    result.lines = std::move(heading);
    // The body writes into its own list, which is appended only after it returns, so a failure
    // part way leaves exactly the heading and no half-filled table.
    Listing values;
    try {
        body(values);
    } catch (const OrvexError& error) {
        // status carries the error text; the lines hold only the heading.
        result.failed = true;
        result.status = error.what();
        return result;
    }
    result.lines.insert(result.lines.end(), values.begin(), values.end());
    return result;
}

// The texts that differ between the three third-order modes.
struct ThirdOrderSetting {
    const char* title;
    const char* sumLabel;
    const char* comaLine; // nullptr: none
};

// Seidel, and any value outside the switch, take the Seidel texts; their sum label ends in a space
// and they have no coma line.
ThirdOrderSetting settingOf(ThirdOrderMode mode) {
    switch (mode) {
    case ThirdOrderMode::Longitudinal:
        return {"LONGITUDINAL ABERRATIONS", "[ SUM ]", "[TANG.Coma]"};
    case ThirdOrderMode::Transverse:
        return {"TRANSVERSAL ABERRATIONS", "[ SUM ]", "[SAG.Coma]"};
    case ThirdOrderMode::Seidel:
        break;
    }
    return {"SEIDEL COEFFICIENTS", "[ SUM ] ", nullptr};
}

} // namespace

ListingResult paraxialSetupListing(const LensSystem& lens, const ParaxialData& paraxial,
                                   const std::string& fullFieldText) {
    Listing heading = {blank(), blank(), line({inZone(2, "PARAXIAL SETUP")}, false, true), blank(), blank()};
    return listing(std::move(heading), [&](Listing& out) {
        auto trace = std::make_unique<ParaxialTrace>();
        TraceParaxialRays(lens, paraxial, *trace);
        const ParaxialTrace& t = *trace;
        const int n = lens.SurfaceCount;
        // The image-space marginal slope u', replaced by 1e-8 when it is exactly 0, so the
        // divisions by it below do not throw for an afocal system.
        const double uImage = listedImageSlope(lens, t);
        const double Nn = lens.IndexWL1[n];
        const double d = lens.ObjectDistance;
        const double h = lens.BeamHalfDiam;
        const double y1 = t.MarginalY[1];
        const double yn = t.MarginalY[n];
        // efl = -y1 / u': for y1 = 10 and u' = -0.1, efl = 100. It is computed in both branches
        // because the F-number below uses it for a finite object as well.
        const double efl = quotient(-y1, uImage);

        // An ObjectDistance of 0 stands for an object at infinity. A finite object takes EFL and
        // BFL from the paraxial data, while the infinite case derives them from this trace.
        if (d != 0) {
            out.push_back(labelled("OBJECT DISTANCE       ", listedNumber(d)));
            out.push_back(labelled("OBJECT HEIGHT         ", listedNumber(lens.ObjectHeight)));
            out.push_back(labelled("EFFECTIVE FOCAL LENGTH", fixedText(paraxial.Efl, 3)));
            out.push_back(
                labelled("LATERAL MAGNIFICATION", fixedText(quotient(t.MarginalU[1], uImage * Nn), 6)));
            out.push_back(labelled("GAUSSIAN IMAGE DISTANCE", fixedText(paraxial.Bfl, 3)));
        } else {
            out.push_back(labelled("OBJECT DISTANCE       ", "INFINITY"));
            out.push_back(
                labelled("HALF- FIELD ANGLE     ", listedNumber(numtext::readNumber(fullFieldText))));
            out.push_back(labelled("EFFECTIVE FOCAL LENGTH", fixedText(efl, 3)));
            out.push_back(labelled("LATERAL MAGNIFICATION", listedNumber(0)));
            // Image distance -yn / u': yn = 2 and u' = -0.1 give 20.
            out.push_back(labelled("GAUSSIAN IMAGE DISTANCE", fixedText(quotient(-yn, uImage), 3)));
        }
        // The chief ray is carried from its height at the last surface over the Gaussian image
        // distance -yn / u' with its image-space slope.
        const double imageHeight = t.ChiefY[n] - t.ChiefU[n + 1] * quotient(yn, uImage);
        out.push_back(labelled("GAUSSIAN IMAGE HEIGHT ", fixedText(imageHeight, 4)));
        // F-number efl / (2 y1): efl 100 and y1 10 give 5.
        out.push_back(labelled("F-NUMBER             ", fixedText(quotient(efl, 2 * y1), 4)));
        out.push_back(blank());
        out.push_back(labelled("LAGRANGE INVARIANT    ", fixedText(t.Lagrange, 6)));
        out.push_back(labelled("FIRST SURF. to ENTRANCE PUPIL", fixedText(-paraxial.EntrancePupil, 4)));
        // The exit pupil lies where the image-space chief ray crosses the axis, -ȳn / ū' behind
        // the last surface.
        out.push_back(
            labelled("LAST  SURF. to EXIT     PUPIL", fixedText(quotient(-t.ChiefY[n], t.ChiefU[n + 1]), 4)));
        out.push_back(labelled("ENTRANCE PUPIL DIAMETER", listedNumber(2 * h)));
        // The entrance diameter 2h scaled by ū1 / ū': h = 5, ū1 = 0.1 and ū' = 0.2 give 5.
        out.push_back(labelled("EXIT PUPIL DIAMETER    ",
                               fixedText(quotient(t.ChiefU[1], t.ChiefU[n + 1]) * 2 * h, 3)));
        ThirdOrderTerms terms;
        const ThirdOrderSums sums = ComputeThirdOrderTerms(lens, t, terms);
        // The radius is computed in every case, but a zero Petzval sum is listed as 0 in place of
        // it.
        const double radius = petzvalRadius(lens, t, sums);
        out.push_back(
            labelled("PETZVAL CURVATURE RADIUS", sums.Petzval == 0 ? listedNumber(0) : fixedText(radius, 3)));
        addUncentredWarning(lens, out);
    });
}

ListingResult paraxialRayTraceListing(const LensSystem& lens, const ParaxialData& paraxial) {
    Listing heading = {blank(),
                       blank(),
                       line({inZone(3, "*********** PARAXIAL RAY-TRACE ************")}, true),
                       blank(),
                       line({atColumn(25, "MARGINAL RAY"), atColumn(70, " CHIEF-RAY ")}, false, true),
                       blank(),
                       line({atColumn(10, " SURF."), atColumn(25, "HEIGHT"), atColumn(45, " ANGLE"),
                             atColumn(70, "HEIGHT"), atColumn(90, "ANGLE")}),
                       blank()};
    return listing(std::move(heading), [&](Listing& out) {
        auto trace = std::make_unique<ParaxialTrace>();
        TraceParaxialRays(lens, paraxial, *trace);
        ParaxialTrace& t = *trace;
        const int n = lens.SurfaceCount;
        const double uImage = listedImageSlope(lens, t);
        auto row = [&](std::string label, int i) {
            out.push_back(
                line({atColumn(10, std::move(label)), atColumn(25, fixedText(t.MarginalY[i], 6)),
                      atColumn(45, fixedText(t.MarginalU[i], 6)), atColumn(70, fixedText(t.ChiefY[i], 6)),
                      atColumn(90, fixedText(t.ChiefU[i], 6))}));
        };
        // One row per surface, labelled with its number.
        for (int i = 1; i <= n; ++i)
            row(listedNumber(i), i);
        out.push_back(blank());
        // The image row uses slot n+1. The marginal slope is replaced by the listed slope, and
        // both rays are carried over L = -yn / u' to the Gaussian image, where the marginal height
        // is yn + u'(-yn / u'), which is 0 up to rounding.
        t.MarginalU[n + 1] = uImage;
        const double L = quotient(-t.MarginalY[n], uImage);
        t.MarginalY[n + 1] = t.MarginalY[n] + uImage * L;
        t.ChiefY[n + 1] = t.ChiefY[n] + t.ChiefU[n + 1] * L;
        row("IMAGE", n + 1);
        addUncentredWarning(lens, out);
    });
}

ListingResult thirdOrderListing(const LensSystem& lens, const ParaxialData& paraxial, ThirdOrderMode mode) {
    const ThirdOrderSetting setting = settingOf(mode);
    Listing heading = {blank(),
                       blank(),
                       line({inZone(2, setting.title)}, false, true),
                       blank(),
                       line({inZone(2, "SURFACE"), inZone(3, "SPHERICAL"), inZone(4, "  COMA"),
                             inZone(5, "ASTIG."), inZone(6, "DIST."), inZone(7, "PETZVAL")}),
                       blank()};
    return listing(std::move(heading), [&](Listing& out) {
        auto trace = std::make_unique<ParaxialTrace>();
        TraceParaxialRays(lens, paraxial, *trace);
        auto terms = std::make_unique<ThirdOrderTerms>();
        const ThirdOrderSums sums = ComputeThirdOrderTerms(lens, *trace, *terms);
        // Every listed value is divided by this mode-dependent divisor.
        const double D = thirdOrderDivisor(lens, *trace, mode);
        auto value = [D](double v) { return fixedText(v / D, 6); };
        const ThirdOrderTerms& c = *terms;
        for (int i = 1; i <= lens.SurfaceCount; ++i) {
            out.push_back(line({inZone(2, listedNumber(i)), inZone(3, value(c.Spherical[i])),
                                inZone(4, value(c.Coma[i])), inZone(5, value(c.Astig[i])),
                                inZone(6, value(c.Distortion[i])), inZone(7, value(c.Petzval[i]))}));
            // A surface with an aspheric addition gets a second row of its aspheric contributions,
            // which has no Petzval column.
            if (hasAsphericAddition(lens, i))
                out.push_back(
                    line({inZone(1, "[Asph.Contr.]"), inZone(2, listedNumber(i)),
                          inZone(3, value(c.AsphSpherical[i])), inZone(4, value(c.AsphComa[i])),
                          inZone(5, value(c.AsphAstig[i])), inZone(6, value(c.AsphDistortion[i]))}));
        }
        out.push_back(blank());
        out.push_back(blank());
        // The coma sum is not sums.Coma / D but comes from listedComaSum, already scaled for the
        // mode.
        out.push_back(
            line({inZone(2, setting.sumLabel), inZone(3, value(sums.Spherical)),
                  inZone(4, fixedText(listedComaSum(sums, D, mode), 6)), inZone(5, value(sums.Astig)),
                  inZone(6, value(sums.Distortion)), inZone(7, value(sums.Petzval))}));
        // Only the longitudinal and transverse modes add the coma line under the sum.
        if (setting.comaLine)
            out.push_back(line({inZone(4, setting.comaLine)}));
        addUncentredWarning(lens, out);
    });
}

} // namespace orvex
