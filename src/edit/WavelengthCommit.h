#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The message of a wavelength outside 0.3 to 10 µm (or 0).
inline constexpr std::string_view kInvalidWavelength = " Invalid wavelenght value! ";
/// The message of a DIRECT medium while fewer than three wavelengths are chosen.
inline constexpr std::string_view kDirectNeedsThreeWavelengths =
    "Warning: Min. 3 wavelengths are needed for computing dispersion coefficients!\n"
    "Please select (at least) three wavelengths then open the\n"
    "DIRECT INDEX window  and enter refraction index for 3 wavelengths !";

inline constexpr int kMaxWavelengths = 6;

/// One row of the wavelength window: the texts of its wavelength box (µm) and weight box, and the
/// back colour of its swatch (RGB).
struct WavelengthRow {
    std::string wavelengthText;
    std::string weightText = "1";
    std::int32_t colour = 0;
};

/// What the wavelength window holds: the count chosen (1 to 6) and its six rows; rows from `count` on
/// are hidden and not read.
struct WavelengthChoice {
    int count = 1;
    std::array<WavelengthRow, kMaxWavelengths> rows;
};

struct WavelengthCommitResult {
    /// Everything was stored, every index recomputed and the update ran: the window closes.
    bool committed = false;
    /// Texts to show in this order, each in an OK box: the refusal, or the update's messages.
    std::vector<std::string> messages;
};

/// The text in which the wavelength window shows a stored wavelength or weight: the shortest form that
/// reads back as the same single-precision value, with a zero before the point ("0.5875").
std::string wavelengthBoxText(float value);

/// The rows as the wavelength window's load fills them from the design: count LensSystem.WLCount (1
/// when it is 0, with "0.5875 " in the first box), and for each wavelength in use its value, its
/// weight ("1" for 0) and its colour; the other rows keep the window's initial texts and colours.
WavelengthChoice designWavelengthChoice(const LensSystem& lens);

/// The wavelength commit (the OK button of the wavelength window). Refuses, changing nothing, a
/// wavelength outside 0.3..10 µm or 0 (kInvalidWavelength), a DIRECT medium in the lens grid while
/// fewer than three wavelengths are chosen (kDirectNeedsThreeWavelengths), and a glass its catalog does
/// not hold (named with its surface). Otherwise stores the count, wavelengths (µm), weights (0 stored
/// as 1) and colours, clears the wavelengths beyond the count, recomputes the index after every
/// surface at every wavelength by the medium word of its grid row (air ±1, catalog glass with the sign
/// of its present first index, DIRECT from its coefficients), and runs the central update. The catalogs
/// compute at the registers' temperature and pressure. Never throws an engine error.
WavelengthCommitResult CommitWavelengths(Workspace& ws, FrameDesignCommands& frame,
                                         const WavelengthChoice& choice);

/// The commit run while the wavelength window is closed: stores the design's own wavelengths, weights
/// and colours again (LensSystem.WLCount of them) and recomputes every index at them.
WavelengthCommitResult StoreDesignWavelengths(Workspace& ws, FrameDesignCommands& frame);

} // namespace orvex
