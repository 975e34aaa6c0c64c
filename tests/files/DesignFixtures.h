#pragma once
#include "core/DesignReset.h"
#include "core/LensSystem.h"
#include "base/NumberText.h"
#include "files/DesignOpen.h"

#include <string>
#include <string_view>
#include <vector>

// Designs and helpers shared by the file tests.
namespace orvex::files::testing {

/// What the update takes back from the window after a reader filled it: the grid's lengths (0 = flat),
/// the beam, the object distance and the full field.
inline void commitLikeUpdate(const LensDataEntries& e, LensSystem& lens) {
    for (int i = 1; i <= lens.SurfaceCount; ++i) {
        const auto& row = e.rows.at(i - 1);
        lens.SemiDiam[i] = numtext::readNumber(row[2]);
        const double r = numtext::readNumber(row[3]);
        lens.Radius[i] = r == 0 ? kFlatRadius : r;
        lens.Thickness[i] = numtext::readNumber(row[4]);
    }
    lens.BeamHalfDiam = numtext::readNumber(e.beamHalfDiam);
    lens.ObjectDistance = e.finiteObject ? numtext::readNumber(e.objectDistance) : 0.0;
    lens.FieldY4 = numtext::readNumber(e.fieldY[3]);
    lens.FieldX4 = numtext::readNumber(e.fieldX[3]);
}

/// Splits a file into its lines, each without its CR LF.
inline std::vector<std::string> fileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

/// Joins lines into a file, each ended by CR LF.
inline std::string fileOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace orvex::files::testing
