/*
 * Builds the OPD fan tables and their printed text. computeOpdFanTables traces the fans again with
 * the axis object height forced to 0. fillTable then copies 21 samples from each of the on-axis
 * and full-field passes into four tables, with samples 1..21 forming the tangential fan and 22..42
 * the sagittal fan. Each value is made relative to its own fan's centre sample. opdFanTableLines
 * lays the tables out as lines of print zones for the screen or the printer.
 */
#include "analysis/wavefront/OpdFanTables.h"

#include "base/NumberText.h"

namespace orvex::wavefront {

namespace {

constexpr int kTableRows = 21;

// firstSample picks the fan. Row r reads sample firstSample + r - 1 less the centre sample, so a
// row that falls on the centre sample itself reads 0.
void fillTable(const LensSystem& lens, const OpdFanPass& pass, int firstSample, int centre,
               OpdFanTable& table) {
    for (int r = 1; r <= kTableRows; ++r)
        for (int k = 1; k <= 6; ++k) {
            double value = 0;
            // Column 1 is always filled. Any other wavelength is filled only when its WL is
            // non-zero; otherwise it keeps 0, whatever the pass holds.
            if (k == 1 || lens.WL[k] != 0)
                value = numtext::roundTo(pass.opd(firstSample + r - 1, k) - pass.opd(centre, k), 6);
            table(r, k) = value;
        }
}

// The title goes in the third zone, after two empty zones.
FanTextLine title(const char* text) {
    FanTextLine line;
    line.zones = {"", "", text};
    line.underline = true;
    return line;
}

void appendRows(std::vector<FanTextLine>& lines, const OpdFanTable& table) {
    for (int r = 1; r <= kTableRows; ++r) {
        FanTextLine line;
        // The zone percentage goes in the second zone and the six wavelength values follow it.
        line.zones = {"", fanTableNumber(fanTableZone(r))};
        for (int k = 1; k <= 6; ++k)
            line.zones.push_back(fanTableNumber(table(r, k)));
        lines.push_back(line);
    }
}

} // namespace

int fanTableZone(int row) {
    // Row 1 gives 100, row 11 gives 0 and row 21 gives -100.
    return 100 - 10 * (row - 1);
}

std::string fanTableNumber(double value) {
    return numtext::generalText(value, true) + " ";
}

OpdFanTablesResult computeOpdFanTables(const LensSystem& lens, const ParaxialData& paraxial,
                                       const OpdFanSettings& settings) {
    OpdFanSettings tableSettings = settings;
    // Forces the on-axis pass of a finite object onto the axis itself, whatever axis height the
    // caller's settings hold.
    tableSettings.axisObjectHeightMm = 0;
    const OpdFanResult fans = computeOpdFans(lens, paraxial, tableSettings);
    OpdFanTablesResult result;
    // A failed trace passes its status on and leaves the tables at their defaults.
    if (!fans.valid) {
        result.status = fans.status;
        return result;
    }
    fillTable(lens, fans.onAxis, 1, kTangentialCentre, result.tables.FanTanAxis);
    fillTable(lens, fans.onAxis, 22, kSagittalCentre, result.tables.FanSagAxis);
    fillTable(lens, fans.fullField, 1, kTangentialCentre, result.tables.FanTanField);
    fillTable(lens, fans.fullField, 22, kSagittalCentre, result.tables.FanSagField);
    result.valid = true;
    return result;
}

std::vector<FanTextLine> opdFanTableLines(const OpdFanTables& tables, FanTextTarget target) {
    const bool printer = target == FanTextTarget::Printer;
    std::vector<FanTextLine> lines;
    lines.push_back({});
    if (printer) {
        FanTextLine heading;
        heading.zones = {"", "", "", "Optical Path Difference Data (waves)"};
        heading.bold = true;
        lines.push_back(heading);
        lines.push_back({});
    }
    lines.push_back(title("TANGENTIAL OPD (On Axis)"));
    lines.push_back({});
    FanTextLine header;
    header.zones = {"", "%Zone", "W.L.1", "W.L.2", "W.L.3", "W.L.4", "W.L.5", "W.L.6"};
    lines.push_back(header);
    lines.push_back({});
    lines.push_back({});
    appendRows(lines, tables.FanTanAxis);
    // The other three tables repeat the title and rows layout but have no column header.
    const std::pair<const char*, const OpdFanTable*> rest[] = {
        {"SAGITTAL OPD (On Axis)", &tables.FanSagAxis},
        {"TANGENTIAL OPD (Full Field)", &tables.FanTanField},
        {"SAGITTAL OPD (Full Field)", &tables.FanSagField}};
    for (const auto& [text, table] : rest) {
        // On the printer the last table starts a new page. On the screen every table is separated
        // by a blank line.
        if (printer && table == &tables.FanSagField) {
            FanTextLine pageStart;
            pageStart.newPage = true;
            lines.push_back(pageStart);
            lines.push_back({});
        } else {
            lines.push_back({});
        }
        lines.push_back(title(text));
        lines.push_back({});
        appendRows(lines, *table);
    }
    return lines;
}

} // namespace orvex::wavefront
