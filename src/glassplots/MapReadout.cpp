/*
 * Builds and searches the read-out tables of the glass maps. zeroReadoutTables sizes each catalog
 * row's table to its glass count, findMapHit scans the ticked rows for a point near the cursor,
 * and readoutGlassText turns the hit's row and 1-based position back into the prefixed glass name.
 */
#include "glassplots/MapReadout.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

namespace orvex::glassplots {

ReadoutTables zeroReadoutTables(const MapCatalogRows& rows) {
    ReadoutTables tables;
    // Rows past rows.size() keep empty tables, so findMapHit can never hit them.
    for (std::size_t r = 0; r < rows.size(); ++r)
        tables[r].assign(rows[r].catalog->glasses.size(), ReadoutPoint{});
    return tables;
}

std::optional<MapHit> findMapHit(const ReadoutTables& tables, const std::array<bool, 7>& ticked, double x,
                                 double y, double tolX, double tolY) {
    std::optional<MapHit> hit;
    for (std::size_t r = 0; r < tables.size(); ++r) {
        if (!ticked[r])
            continue;
        const std::vector<ReadoutPoint>& table = tables[r];
        for (std::size_t k = 0; k < table.size(); ++k) {
            const double px = table[k].x;
            const double py = table[k].y;
            // The float point is compared in double; both bounds are strict, so a cursor exactly
            // tolX or tolY away misses.
            if (py - tolY < y && y < py + tolY && px - tolX < x && x < px + tolX) {
                hit = MapHit{static_cast<int>(r), static_cast<int>(k) + 1};
                // Ends the scan of this row only, so the next ticked row with a match overwrites
                // the hit.
                break;
            }
        }
    }
    return hit;
}

std::string readoutGlassText(const MapCatalogRows& rows, const MapHit& hit) {
    // at() throws std::out_of_range for a row outside the table.
    const MapCatalogRow& row = rows.at(static_cast<std::size_t>(hit.row));
    glass::GlassRegisters regs;
    regs.GlassKey = hit.position;
    glass::glassName(*row.catalog, regs);
    if (regs.GlassName.empty())
        throw IndexOutOfRangeError("No glass at position " + std::to_string(hit.position));
    return std::string(row.readoutPrefix) + regs.GlassName;
}

} // namespace orvex::glassplots
