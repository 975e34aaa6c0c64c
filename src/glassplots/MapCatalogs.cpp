/*
 * Holds the two fixed catalog lists for the glass-map windows, each built once on first use and
 * returned by reference. Each row ties a catalog table to its check box name, caption, point and
 * box colours, and read-out prefix. The two lists name the same seven catalogs. They differ in the
 * Corning point colour, the Chengdu box text colour, the Special prefix, and whether Chengdu or
 * Special comes last.
 */
#include "glassplots/MapCatalogs.h"

namespace orvex::glassplots {

using namespace glass;

namespace {

// Built with rgb, so red is in the low byte.
constexpr std::int32_t kWhite = rgb(255, 255, 255);
constexpr std::int32_t kBlack = rgb(0, 0, 0);

} // namespace

const MapCatalogRows& glassMapCatalogs() {
    // A function-local static is initialised once, on first call, and the returned reference stays
    // valid. The rows store the addresses the table functions return, so those tables must outlive
    // the rows.
    static const MapCatalogRows rows = {{
        {&schottTable(), "CheckSchott", "Schott", rgb(0, 0, 255), rgb(0, 0, 255), kWhite, "Schott: "},
        {&oharaTable(), "CheckOhara", "Ohara", rgb(255, 0, 0), rgb(255, 0, 0), kWhite, "Ohara: "},
        {&corningTable(), "CheckCorning", "Corning", rgb(0, 255, 0), rgb(0, 255, 0), kBlack, "Corning: "},
        {&hoyaTable(), "CheckHoya", "Hoya", kBlack, kBlack, kWhite, "Hoya: "},
        {&lzosTable(), "CheckLZOS", "LZOS", rgb(255, 0, 255), rgb(255, 0, 255), kWhite, "LZOS: "},
        {&chengduTable(), "CheckChengdu", "Chengdu", rgb(0, 255, 255), rgb(0, 255, 255), rgb(64, 64, 64),
         "CHENGDU: "},
        {&specialTable(), "CheckSpecial", "Special", rgb(255, 128, 0), rgb(192, 64, 0), kWhite, "SPECIAL: "},
    }};
    return rows;
}

const MapCatalogRows& pvsPCatalogs() {
    // Separate from glassMapCatalogs so this diagram's order, colours and prefixes can differ.
    static const MapCatalogRows rows = {{
        {&schottTable(), "CheckSchott", "Schott", rgb(0, 0, 255), rgb(0, 0, 255), kWhite, "Schott: "},
        {&oharaTable(), "CheckOhara", "Ohara", rgb(255, 0, 0), rgb(255, 0, 0), kWhite, "Ohara: "},
        {&corningTable(), "CheckCorning", "Corning", rgb(0, 210, 0), rgb(0, 255, 0), kBlack, "Corning: "},
        {&hoyaTable(), "CheckHoya", "Hoya", kBlack, kBlack, kWhite, "Hoya: "},
        {&lzosTable(), "CheckLZOS", "LZOS", rgb(255, 0, 255), rgb(255, 0, 255), kWhite, "LZOS: "},
        {&specialTable(), "CheckSpecial", "Special", rgb(255, 128, 0), rgb(192, 64, 0), kWhite, "Special: "},
        // The Chengdu box keeps the window's text colour.
        {&chengduTable(), "CheckChengdu", "Chengdu", rgb(0, 255, 255), rgb(0, 255, 255), kBlack, "CHENGDU: "},
    }};
    return rows;
}

} // namespace orvex::glassplots
