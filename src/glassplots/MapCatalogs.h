#pragma once
#include "glass/CatalogTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace orvex::glassplots {

/// RGB(r, g, b) as a colour number: red in the low byte.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r | g << 8 | b << 16;
}

/// One catalog of a glass map: its check box, which is also the legend, its point colour and the
/// prefix of the glass read-out.
struct MapCatalogRow {
    const glass::CatalogTable* catalog;
    std::string_view checkBoxName; // "CheckSchott"
    std::string_view caption;      // "Schott"
    std::int32_t pointColour;
    std::int32_t boxBackColour;
    std::int32_t boxTextColour;
    std::string_view readoutPrefix; // "Schott: "
};

using MapCatalogRows = std::array<MapCatalogRow, 7>;

/// The catalogs of the Nd-Vd map and of the relative partial dispersion map, in the order they are
/// drawn and searched: SCHOTT, OHARA, CORNING, HOYA, LZOS, CHENGDU, SPECIAL.
const MapCatalogRows& glassMapCatalogs();

/// The catalogs of the P-P diagram, in its order: SCHOTT, OHARA, CORNING, HOYA, LZOS, SPECIAL, CHENGDU.
const MapCatalogRows& pvsPCatalogs();

} // namespace orvex::glassplots
