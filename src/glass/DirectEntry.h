#pragma once
#include "core/LensSystem.h"
#include "glass/GlassPicker.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <string>
#include <string_view>

namespace orvex::glass {

/// The warning of a DIRECT entry on a design with fewer than three wavelengths.
inline constexpr std::string_view kDirectTooFewWavelengths =
    "Warning: Min. 3  Refr. Indexes are needed for computing dispersion coefficients.\n"
    "Please Select (at least) three wavelengths in the WaveLengths windows and \n"
    "then enter three refraction indexes .";

/// The texts of the six index boxes of the DIRECT entry: the surface's indices at WL(1)..WL(m) with
/// a blank before a value that is not negative (" 1.5168", "-1.5168", " 0"), empty beyond m.
std::array<std::string, 6> directEntryTexts(const LensSystem& lens, int surface);

/// How a DIRECT entry ended.
enum class DirectEntryOutcome {
    Stored,            // the design holds the DIRECT medium; write `cells` into the grid row
    TooFewWavelengths, // the design has fewer than three wavelengths: show `message`, then close
    Refused,           // the typed indices cannot be fitted: show `message`, the entry stays open
};

struct DirectEntryResult {
    DirectEntryOutcome outcome = DirectEntryOutcome::Refused;
    std::string message;
    MediumCellTexts cells; // "DIRECT" and the typed first index as general text
};

/// Makes the medium after `surface` a DIRECT medium from the six box texts (read by the number rule;
/// boxes beyond the design's m wavelengths are ignored): fits the m-term dispersion model through the
/// typed indices, keeps its coefficients and the indices recomputed from it (8 decimals, the sign of
/// the first typed index). With fewer than three wavelengths, an index of 0, a text that is no
/// number a double holds, or a fit that fails, the design is left as it was and the result says why.
/// The fit's work arrays in `regs` are consumed. Throws IndexOutOfRangeError for a surface outside 0..102.
DirectEntryResult storeDirectIndices(LensSystem& lens, GlassRegisters& regs, int surface,
                                     const std::array<std::string, 6>& boxTexts);

} // namespace orvex::glass
