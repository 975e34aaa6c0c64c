#pragma once
#include "glassplots/MapCatalogs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orvex::glassplots {

/// Where the read-out of a map finds a glass: the values it compares the cursor with.
struct ReadoutPoint {
    float x = 0;
    float y = 0;
};

/// Per catalog row, the read-out points of positions 1..N (position k at element k - 1).
using ReadoutTables = std::array<std::vector<ReadoutPoint>, 7>;

/// Tables of N zero points per row, as a map holds them before it has drawn anything.
ReadoutTables zeroReadoutTables(const MapCatalogRows& rows);

/// A glass found under the cursor: the catalog row (0..6, table order) and the position (1..N).
struct MapHit {
    int row = 0;
    int position = 0;
};

/// The glass under the cursor (x, y): in each ticked row the lowest position whose point lies
/// strictly within tolX in x and tolY in y; of the rows with a hit, the latest in table order wins.
/// Empty when no ticked row has a hit.
std::optional<MapHit> findMapHit(const ReadoutTables& tables, const std::array<bool, 7>& ticked, double x,
                                 double y, double tolX, double tolY);

/// The read-out of a hit: the row's prefix followed by the glass name ("Schott: N-BK7").
std::string readoutGlassText(const MapCatalogRows& rows, const MapHit& hit);

} // namespace orvex::glassplots
