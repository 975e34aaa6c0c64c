/*
 * Builds two report pages as Listing lines from the lens records: a table of surface sagittas and
 * a page of quarter-wave aberration allowances. The sag table walks the surfaces in order and asks
 * SurfaceSag for each height, and it stops at the first surface whose sag cannot be computed. The
 * allowances page first traces a marginal ray with marginalSlopeSine. It then turns that ray's
 * slope sine into seven allowances per wavelength slot with aberrationAllowances, and lays them
 * out under labels whose order matches the order of the computed values.
 */
#include "reports/SagittaReport.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/ParaxialPasses.h"
#include "core/SurfaceSag.h"

#include <cmath>

namespace orvex::reports {

namespace {

// Rounds first and formats after, so a sag of 0.12345678912 at 10 decimals is formatted from the
// rounded 0.1234567891.
std::string shortNumber(double value, int decimals) {
    return numtext::generalText(numtext::roundTo(value, decimals), true);
}

std::string singleNumber(float value) {
    return numtext::generalTextSingle(value, true) + " ";
}

ListingLine textLine(std::string text) {
    ListingLine line;
    line.items.push_back(atColumn(1, std::move(text)));
    return line;
}

ListingLine fileLine(const LensSystem& lens) {
    return ListingLine{{inZone(2, "FILE "), inZone(4, lens.FileTitle)}};
}

// An unrecognised type code gives an empty cell rather than failing.
const char* typeText(float type) {
    if (type == surface_type::Sphere)
        return "SPHERE";
    if (type == surface_type::Conic)
        return "CONIC";
    if (type == surface_type::HighOrder)
        return "HIGH-ORD.";
    if (type == surface_type::ObsScreen)
        return "Obs.Screen.";
    return "";
}

ListingLine sagRow(int surface, float type, const std::string& height, const std::string& sag) {
    return ListingLine{
        {inZone(2, listedNumber(surface)), inZone(3, typeText(type)), inZone(4, height), inZone(5, sag)}};
}

// Indexed by the same position a as the values array in aberrationAllowances: focus, longitudinal,
// transverse, zonal, coma, axial, lateral. Reordering one without the other mislabels the page.
constexpr std::array<const char*, 7> kAllowanceLabels = {
    "  Out      of    Focus   +/- ", "  Long. Marg. Spher.     +/- ", "  Transv.Marg. Spher.   +/- ",
    "  Long. Zonal Spher.     +/- ", "  Tangential    Coma     +/- ", "  Axial         Color    +/- ",
    "  Lateral       Color    +/- "};

} // namespace

Listing sagittaTableListing(const LensSystem& lens) {
    Listing lines;
    lines.push_back(fileLine(lens));
    lines.push_back(textLine(std::string(30, '-') + "." + std::string(184, '-')));
    lines.push_back(textLine(std::string(214, '-')));
    lines.push_back({});
    lines.push_back(
        ListingLine{{inZone(2, "SURF."), inZone(3, "TYPE"), inZone(4, "HALF-DIAM."), inZone(5, " SAGITTA")}});
    lines.push_back({});
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const float type = lens.SurfaceType[i];
        const double sd = lens.SemiDiam[i];
        try {
            if (type == surface_type::HighOrder) {
                // A high-order surface is listed at twenty equal zones out to its semi-diameter:
                // with sd = 10 the heights are 0.5, 1.0 … 10.0, so the last zone is the rim
                // itself.
                for (int j = 0; j < 20; ++j) {
                    const double h = sd * (j + 1) / 20;
                    lines.push_back(
                        sagRow(i, type, shortNumber(h, 3), shortNumber(SurfaceSag(lens, i, h), 10)));
                }
            } else if (type == surface_type::ObsScreen) {
                // An obscuration screen is listed with a sag of 0, without calling SurfaceSag.
                lines.push_back(sagRow(i, type, shortNumber(sd, 3), listedNumber(0)));
            } else {
                // The same sag as the element drawing's: a sphere whatever conic constant it still holds.
                lines.push_back(
                    sagRow(i, type, shortNumber(sd, 3), shortNumber(SurfaceSag(lens, i, sd), 10)));
            }
        } catch (const OrvexError&) {
            // Any OrvexError from SurfaceSag ends the table and later surfaces are not listed.
            // Rows already pushed stay, so a high-order surface can leave some of its zones above
            // this warning line.
            ListingLine line{{inZone(2, "Surface " + std::to_string(i) +
                                            ": the half-diameter is too large for the radius and conic.")}};
            line.warning = true;
            lines.push_back(line);
            break;
        }
    }
    return lines;
}

double marginalSlopeSine(const LensSystem& lens, const ParaxialData& paraxial) {
    // An object distance of 0 is an object at infinity: the marginal ray enters parallel to the
    // axis at the entrance beam's half-diameter.
    if (lens.ObjectDistance == 0)
        return std::sin(MeridionalPass(lens, lens.BeamHalfDiam, 0).u);
    // For a finite object the ray aims from the axial object point at the rim of the entrance beam
    // on the pupil plane. With BeamHalfDiam 5 and toPupil 100, U = atan(0.05) ≈ 0.04996 rad.
    const double toPupil = lens.ObjectDistance - paraxial.EntrancePupil;
    if (toPupil == 0)
        throw DivisionByZeroError("The object lies on the entrance-pupil plane");
    const double U = std::atan(lens.BeamHalfDiam / toPupil);
    return std::sin(MeridionalPass(lens, std::sin(U) * lens.ObjectDistance, U).u);
}

std::array<AllowanceColumn, 6> aberrationAllowances(const LensSystem& lens, double u) {
    std::array<AllowanceColumn, 6> table;
    // u is in every denominator below, so zero is refused before any slot is filled.
    if (u == 0)
        throw DivisionByZeroError("The marginal ray leaves parallel to the axis");
    // The table has only six slots; slots from count + 1 on keep empty strings, which the page
    // prints as 0.
    const int count = std::min<int>(lens.WLCount, 6);
    for (int k = 1; k <= count; ++k) {
        // WL is in micrometres, so λ comes out in millimetres: 0.5 µm gives 0.0005 mm.
        const float lambda = lens.WL[k] / 1000.0f;
        const double l = lambda;
        const double u2 = u * u;
        // With λ = 0.0005 and u = 0.1: focus 0.025, longitudinal spherical 0.2, transverse 0.02,
        // zonal 0.3, coma 0.0075, axial colour 0.05, lateral colour 0.0025. The 4λ and 6λ products
        // are taken in single precision before dividing.
        const double values[7] = {l / (2 * u2),
                                  static_cast<double>(4.0f * lambda) / u2,
                                  static_cast<double>(4.0f * lambda) / u,
                                  static_cast<double>(6.0f * lambda) / u2,
                                  1.5 * l / u,
                                  l / u2,
                                  0.5 * l / u};
        for (int a = 0; a < 7; ++a)
            table[k - 1].values[a] = numtext::fixedText(std::abs(values[a]), 5);
    }
    return table;
}

Listing allowancesListing(const LensSystem& lens, const ParaxialData& paraxial) {
    Listing lines;
    // Appends a warning line and returns a copy of the page built so far. A trace failure
    // therefore gives a one-line page, while the parallel-ray case keeps the heading and
    // wavelengths above the warning.
    auto fail = [&lines](const std::string& why) {
        ListingLine line{{atColumn(1, "  " + why)}};
        line.warning = true;
        lines.push_back(line);
        return lines;
    };
    double u = 0;
    try {
        u = marginalSlopeSine(lens, paraxial);
    } catch (const RayFailureError& e) {
        // A surface number above zero names where the ray failed; otherwise the message stays
        // general.
        return fail(e.surface() > 0 ? "The marginal ray misses surface " + std::to_string(e.surface()) +
                                          " or is totally reflected there: no allowances."
                                    : "The marginal ray fails: no allowances.");
    } catch (const OrvexError&) {
        return fail("The marginal ray cannot be traced through this design: no allowances.");
    }

    lines.push_back(fileLine(lens));
    lines.push_back(textLine(std::string(215, '-')));
    lines.push_back(textLine(std::string(215, '-')));
    lines.push_back({});
    ListingLine title =
        textLine("     ABERRATION ALLOWANCES corresponding to ONE-QUARTER wave OPD (Rayleigh limit)");
    title.bold = true;
    lines.push_back(title);
    lines.push_back({});
    lines.push_back({});
    ListingLine wavelengths{{inZone(1, "  WL")}};
    for (int k = 1; k <= 6; ++k)
        wavelengths.items.push_back(inZone(2 + k, singleNumber(lens.WL[k])));
    lines.push_back(wavelengths);
    lines.push_back({});
    // Checked after the heading so the page still shows the design and its wavelengths;
    // aberrationAllowances would throw on this value.
    if (u == 0)
        return fail("The marginal ray leaves the last surface parallel to the axis: no allowances.");

    const std::array<AllowanceColumn, 6> table = aberrationAllowances(lens, u);
    for (int a = 0; a < 7; ++a) {
        ListingLine line{{inZone(1, kAllowanceLabels[a])}};
        for (int k = 1; k <= 6; ++k) {
            const std::string& value = table[k - 1].values[a];
            line.items.push_back(inZone(1 + k, value.empty() ? listedNumber(0) : value));
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace orvex::reports
