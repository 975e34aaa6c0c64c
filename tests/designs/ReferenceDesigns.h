#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

// The reference designs that tests of every area open. Each is a design file of the program's own
// format, written by tests/files/ReferenceDesignsTest.cpp from the data given there; the files are in
// the form that opening and updating leave unchanged (last thickness 0, stop set, beam above 1, 20 °C
// and normal pressure), with three wavelengths d, F and C.
namespace orvex::testdesigns {

inline constexpr std::array<std::string_view, 5> kReferenceDesigns = {
    "Newtonian",         // 200 mm f/5 paraboloid, 45° flat diagonal; stop on the primary
    "Cassegrain",        // classical, 250 mm, EFL 3000 mm, primary f/4
    "CookeTriplet",      // 50 mm f/5, N-SK16 / F2 / N-SK16, half field 20°
    "AchromaticDoublet", // 100 mm f/4, cemented N-BK7 / F2
    "SchmidtCamera",     // 100 mm f/5, N-BK7 corrector at the mirror's centre of curvature
};

/// The path of a reference design by its name ("CookeTriplet").
inline std::filesystem::path referenceDesignPath(std::string_view name) {
    return std::filesystem::path(ORVEX_TEST_DATA_DIR) / "designs" / (std::string(name) + ".ovx");
}

} // namespace orvex::testdesigns
