/*
 * Lays out the system data report as Listing lines from the lens records, the paraxial results and
 * texts taken from the lens data window. It runs top to bottom once: header and first-order data,
 * then the surface table with an image row, the wavelengths, an index grid per surface and
 * wavelength, and finally the conic and high-order coefficients. The chosen medium picks the
 * column set, the rule width, and whether indices print through listedNumber or to 8 decimals.
 * Everything sits in one try block, so an OrvexError anywhere leaves the lines built before it as
 * the result.
 */
#include "reports/SystemDataReport.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"

#include <array>
#include <cmath>

namespace orvex::reports {

namespace {

constexpr double kPi = 3.14159265358979;

std::string fixed(double value, int decimals) {
    return numtext::fixedText(value, decimals);
}

std::string singleNumber(float value) {
    return numtext::generalTextSingle(value, true) + " ";
}

// Converts radians to degrees before formatting: 0.0174533 rad at 4 decimals gives 1.0000.
std::string degrees(double radians, int decimals) {
    return fixed(radians * 180 / kPi, decimals);
}

ListingLine single(std::string text) {
    return ListingLine{{atColumn(1, std::move(text))}};
}

// The columns of the surface table from SURF. to TILT B.
struct Columns {
    // One column per field index: 0 surface label, 1 half-diameter, 2 radius, 3 thickness, 4
    // medium, 5 type, 6–7 decenters, 8–9 tilts; row uses the same indices.
    std::array<int, 10> heading;
    // Differs from heading only in the first entry, where the surface label starts one column
    // further right.
    std::array<int, 10> row;
};

constexpr Columns kScreenColumns{{1, 10, 24, 42, 57, 71, 88, 98, 108, 120},
                                 {2, 10, 24, 42, 57, 71, 88, 98, 108, 120}};
// The printer set narrows the spacing from the medium column on, for example 55 against 57 and
// ending at 116 against 120.
constexpr Columns kPrinterColumns{{1, 10, 24, 42, 55, 70, 86, 95, 105, 116},
                                  {2, 10, 24, 42, 55, 70, 86, 95, 105, 116}};

const char* typeText(float type) {
    if (type == surface_type::Sphere)
        return " SPHERE";
    if (type == surface_type::Conic)
        return " CONIC";
    if (type == surface_type::HighOrder)
        return " HIGH-ORD.";
    if (type == surface_type::ObsScreen)
        return " OBSC.SCREEN";
    return "";
}

} // namespace

Listing systemDataReport(const LensSystem& lens, const ParaxialData& paraxial, const SystemReportTexts& texts,
                         ReportMedium medium) {
    const bool paper = medium == ReportMedium::Printer;
    const Columns& columns = paper ? kPrinterColumns : kScreenColumns;
    // Counting the leading space, the rule is 121 characters on paper and 108 on screen.
    const std::string rule = " " + std::string(paper ? 120 : 107, '=');
    const int n = lens.SurfaceCount;
    Listing lines;
    try {
        lines.push_back({});
        lines.push_back(ListingLine{{inZone(1, "  FILE "), inZone(3, lens.FileTitle)}});
        lines.push_back(ListingLine{{inZone(1, "  DESCRIPTION "), inZone(2, lens.Description)}});
        lines.push_back(single(rule));

        std::string first;
        std::string second;
        const std::string focal = "  FOCAL LENGTH ---> " + fixed(paraxial.Efl, 3) +
                                  "      BACK FOCAL LENGTH ---> " + fixed(paraxial.Bfl, 3);
        // A non-zero distance is a finite object, shown by numerical aperture and object height.
        // Zero is an object at infinity, shown by F-number, field angle and the word INFINITY.
        if (lens.ObjectDistance != 0) {
            first = focal + "     NUMERICAL APERTURE ---> " + fixed(paraxial.NA, 5);
            second = "  Object Height     --->" + fixed(lens.ObjectHeight, 3) +
                     "        Object Distance   --->" + fixed(lens.ObjectDistance, 3) +
                     "          Entr. Beam Half-Diam.  ---> " + fixed(lens.BeamHalfDiam, 3);
        } else {
            first = focal + "     APERTURE RATIO     ---> " + fixed(paraxial.FNumber, 2);
            // The field value comes from the window's text, not from a lens record. A text too
            // large for a number ends the report here, before either first-order line is pushed.
            second = "  Half-Field Angle  --->" + fixed(numtext::readNumber(texts.fieldBox), 3) +
                     "          Entr. Beam Half-Diam.  ---> " + fixed(lens.BeamHalfDiam, 3) +
                     "     Object Distance  ---> " + "INFINITY ";
        }
        ListingLine firstLine = single(first);
        firstLine.bold = true;
        ListingLine secondLine = single(second);
        secondLine.bold = true;
        lines.push_back(firstLine);
        lines.push_back(secondLine);
        lines.push_back(single(rule));
        lines.push_back({});

        static constexpr std::array<const char*, 10> kHeadings = {
            " SURF.",    "HALF-DIAM.", "CURV.RADIUS", "THICKN.", "MEDIUM ",
            "SRF.TYPE ", "DEC.Y",      "DEC.X",       "TILT A",  "TILT B"};
        ListingLine heading;
        heading.underline = true;
        for (std::size_t c = 0; c < kHeadings.size(); ++c)
            heading.items.push_back(atColumn(columns.heading[c], kHeadings[c]));
        lines.push_back(heading);
        lines.push_back({});

        // The medium column of a row without a medium of its own repeats the one before it, and the
        // image row shows the medium in front of the image.
        std::string mediumText;
        // Shared by the surface rows and the image row. The image call reads entry n + 1 of the
        // decenter and working-tilt arrays.
        auto tail = [&](ListingLine& line, int i) {
            line.items.push_back(atColumn(columns.row[6], singleNumber(lens.DecenterY[i])));
            line.items.push_back(atColumn(columns.row[7], singleNumber(lens.DecenterX[i])));
            // Working tilts are held in radians and printed in degrees.
            line.items.push_back(atColumn(columns.row[8], degrees(lens.WorkTiltA[i], 4)));
            line.items.push_back(atColumn(columns.row[9], degrees(lens.WorkTiltB[i], 4)));
        };
        for (int i = 1; i <= n; ++i) {
            // The aperture stop's row is labelled with its number followed by AS.
            const std::string label =
                i == lens.Stop ? " " + numtext::generalText(i, true) + "  AS" : listedNumber(i);
            // A radius beyond ±1111111 is printed as 0.000.
            const double radius = std::abs(lens.Radius[i]) > 1111111 ? 0.0 : lens.Radius[i];
            // mediumText carries across iterations, so a code outside the ones tested here keeps
            // the previous surface's text. Glass codes 2..9 show the same surface's grid cell, or
            // empty text when texts.glassCells is too short.
            const MediumCode code = lens.Medium[i];
            if (code == MediumCode::AirPositive)
                mediumText = " AIR (Posit.)";
            else if (code == MediumCode::AirNegative)
                mediumText = " AIR (Negat.)";
            else if (code == MediumCode::Direct)
                mediumText = " Direct";
            else if (static_cast<int>(code) >= 2 && static_cast<int>(code) <= 9)
                mediumText = static_cast<std::size_t>(i) < texts.glassCells.size() ? texts.glassCells[i] : "";
            ListingLine row{
                {atColumn(columns.row[0], label), atColumn(columns.row[1], listedNumber(lens.SemiDiam[i])),
                 atColumn(columns.row[2], fixed(radius, 3)),
                 atColumn(columns.row[3], fixed(lens.Thickness[i], 4)), atColumn(columns.row[4], mediumText),
                 atColumn(columns.row[5], typeText(lens.SurfaceType[i]))}};
            tail(row, i);
            lines.push_back(row);
        }
        // The image row puts the paraxial image height in the half-diameter column, repeats the
        // last medium text and always lists a sphere.
        ListingLine image{{atColumn(1, " IMAGE"), atColumn(columns.row[1], fixed(paraxial.ImageHeight, 3)),
                           atColumn(columns.row[4], mediumText), atColumn(columns.row[5], " SPHERE")}};
        tail(image, n + 1);
        lines.push_back(image);
        lines.push_back({});

        ListingLine wavelengthHeading{{inZone(2, " WAVE LENGTH")}};
        wavelengthHeading.underline = true;
        for (int k = 1; k <= 6; ++k)
            wavelengthHeading.items.push_back(inZone(2 + k, listedNumber(k)));
        lines.push_back(wavelengthHeading);
        ListingLine microns{{inZone(2, " [Micron]")}};
        for (int k = 1; k <= 6; ++k)
            microns.items.push_back(inZone(3 + k, singleNumber(lens.WL[k])));
        lines.push_back(microns);
        lines.push_back(ListingLine{{inZone(2, " INDEX"), inZone(3, "Surf.")}});
        for (int i = 1; i <= n; ++i) {
            ListingLine row{{inZone(3, listedNumber(i))}};
            for (int k = 1; k <= 6; ++k) {
                // Indices go to 8 decimals on screen and through listedNumber on paper.
                const double index = indexArray(lens, k)[i];
                row.items.push_back(inZone(3 + k, paper ? listedNumber(index) : fixed(index, 8)));
            }
            lines.push_back(row);
        }
        lines.push_back({});

        bool headed = false;
        for (int i = 1; i <= n; ++i) {
            const float type = lens.SurfaceType[i];
            // The aspherization heading is pushed once, at the first surface whose type code is
            // above Sphere's; an all-spherical lens gets none.
            if (type > surface_type::Sphere && !headed) {
                ListingLine title{{inZone(2, " ASPHERIZATIONS")}};
                title.underline = true;
                lines.push_back(title);
                lines.push_back(
                    ListingLine{{inZone(2, " Surf."), atColumn(25, "Conic Const. K"),
                                 atColumn(50, " High-Ord. A4 Coeff."), atColumn(77, " High-Ord. A6 Coeff."),
                                 atColumn(105, " High-Ord. A8 Coeff.")}});
                headed = true;
            }
            // A conic row gives K alone. A high-order row gives A4, A6 and A8 alone, leaving the K
            // column empty.
            if (type == surface_type::Conic)
                lines.push_back(
                    ListingLine{{inZone(2, listedNumber(i)), atColumn(25, listedNumber(lens.Conic[i]))}});
            else if (type == surface_type::HighOrder)
                lines.push_back(ListingLine{
                    {inZone(2, listedNumber(i)), atColumn(50, listedNumber(lens.A4[i])),
                     atColumn(77, listedNumber(lens.A6[i])), atColumn(105, listedNumber(lens.A8[i]))}});
        }
    } catch (const OrvexError&) {
        // What is listed so far stays; the report ends at the value it cannot show.
    }
    return lines;
}

} // namespace orvex::reports
