/*
 * Renders the tolerance grid beside the nominal lens values: as plain text for the ticked kinds,
 * and as a printed listing of the radius block. Each kind takes its header from kBlocks and its
 * nominal value from the lens records through nominal. The grid supplies two columns per kind
 * through ToleranceReportSource::cell, which turns any out-of-range cell into empty text. Grid
 * rows map to surfaces by number, so a grid shorter than the lens lists what it holds, and the
 * text version names the surfaces left out.
 */
#include "reports/ToleranceTextReport.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::reports {

namespace {

constexpr double kPi = 3.14159265358979;

struct Block {
    const char* header;
    bool flatAsZero; // radius and conic: a huge value stands for none
    bool allButLast; // the thickness after the last surface is not a tolerance
};

// Ordered by the kind numbers that nominal switches on: 0 radius, 1 thickness, 2 conic, 3 and 4
// decenters, 5 and 6 tilts.
constexpr std::array<Block, kToleranceReportKinds> kBlocks = {{
    {"SURF.   NOMINAL RADIUS   TOLERANCE ", true, false},
    {"SURF.   NOMINAL THICKN.   TOLERANCE ", false, true},
    {"SURF.   NOMINAL CONIC.   TOLERANCE ", true, false},
    {"SURF.   NOMINAL DEC. X  TOLERANCE ", false, false},
    {"SURF.   NOMINAL DEC. Y  TOLERANCE ", false, false},
    {"SURF.   NOMINAL TILT Y  TOLERANCE ", false, false},
    {"SURF.   NOMINAL TILT X  TOLERANCE ", false, false},
}};

double nominal(const LensSystem& lens, int kind, int i) {
    switch (kind) {
    case 0:
        return lens.Radius[i];
    case 1:
        return lens.Thickness[i];
    case 2:
        return lens.Conic[i];
    case 3:
        return lens.DecenterX[i];
    case 4:
        return lens.DecenterY[i];
    case 5:
        // Tilts are held in radians and listed in degrees.
        return lens.TiltA[i] * 180 / kPi;
    default:
        return lens.TiltB[i] * 180 / kPi;
    }
}

std::string nominalText(const LensSystem& lens, int kind, int i) {
    const std::string text = numtext::fixedText(nominal(lens, kind, i), 3);
    // Tests the 3-decimal text read back, not the raw value: a radius of 1e10 formats above
    // 99999999 and shows as 0.00.
    if (kBlocks[kind].flatAsZero && std::abs(numtext::readNumber(text)) > 99999999)
        return "0.00";
    return text;
}

int lastSurface(const LensSystem& lens, int kind) {
    return kBlocks[kind].allButLast ? lens.SurfaceCount - 1 : lens.SurfaceCount;
}

} // namespace

// Row 0 supplies the heading values and rows from 1 the surfaces; out-of-range indices give empty
// text.
std::string ToleranceReportSource::cell(int row, int column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= cells.size())
        return {};
    const std::vector<std::string>& r = cells[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= r.size())
        return {};
    return r[static_cast<std::size_t>(column)];
}

std::string toleranceReportText(const LensSystem& lens, const ToleranceReportSource& source) {
    std::string text;
    int missingFrom = 0;
    int missingTo = 0;
    for (int kind = 0; kind < kToleranceReportKinds; ++kind) {
        // The radius block (kind 0) always gets its heading, even when unticked; an unticked kind
        // above 0 is skipped whole.
        if (kind > 0 && !source.ticked[kind])
            continue;
        if (kind > 0)
            text += "\r\n\r\n";
        // Each kind owns three grid columns: kind 0 reads columns 2 and 3, kind 1 columns 5 and 6,
        // and so on up to kind 6 with 20 and 21.
        const int result = 3 * kind + 3;
        text += std::string(kBlocks[kind].header) + "     " + source.cell(0, result) + "\r\n";
        if (!source.ticked[kind])
            continue;
        const int last = lastSurface(lens, kind);
        const int held = std::min(last, source.surfaceRows());
        for (int i = 1; i <= held; ++i) {
            text += "\r\n" + std::to_string(i) + "\t" + nominalText(lens, kind, i) + "\t" +
                    source.cell(i, result - 1) + "\t" + source.cell(i, result);
        }
        if (held < last) {
            // Gaps are merged across blocks: with 5 grid rows and 8 surfaces, radius leaves 6 to 8
            // and thickness 6 to 7, so one note says 6 to 8.
            missingFrom = missingFrom == 0 ? held + 1 : std::min(missingFrom, held + 1);
            missingTo = std::max(missingTo, last);
        }
    }
    if (missingTo > 0) {
        text += "\r\n\r\nSurfaces " + std::to_string(missingFrom) + " to " + std::to_string(missingTo) +
                " are not in the tolerance grid: close the tolerance window and open it again to list them.";
    }
    return text;
}

Listing toleranceReportPrint(const LensSystem& lens, const ToleranceReportSource& source) {
    Listing lines;
    lines.push_back({});
    lines.push_back(ListingLine{{inZone(1, "  FILE "), inZone(3, lens.FileTitle)}});
    lines.push_back(ListingLine{{inZone(1, "  DESCRIPTION "), inZone(2, lens.Description)}});
    lines.push_back(ListingLine{{atColumn(1, " " + std::string(120, '='))}});
    lines.push_back({});
    lines.push_back({});
    lines.push_back(ListingLine{{atColumn(1, std::string(kBlocks[0].header) + "     " + source.cell(0, 3))}});
    lines.push_back({});
    if (source.ticked[0]) {
        // Prints only the radius block, with a blank line after each row and no note for surfaces
        // the grid lacks. Here the flat test uses the raw radius rather than its text.
        const int held = std::min<int>(lens.SurfaceCount, source.surfaceRows());
        for (int i = 1; i <= held; ++i) {
            const double radius = std::abs(lens.Radius[i]) > 99999999 ? 0.0 : lens.Radius[i];
            lines.push_back(
                ListingLine{{atColumn(1, listedNumber(i)), atColumn(6, numtext::fixedText(radius, 3)),
                             atColumn(26, source.cell(i, 2)), atColumn(45, source.cell(i, 3))}});
            lines.push_back({});
        }
    }
    return lines;
}

} // namespace orvex::reports
