#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the spot windows share besides their computation: the "Rays per color" and back-colour lists,
// the wavelength boxes, the B.F.L. texts and the plot frame. Colours are RGB values, red in the low byte.
namespace orvex::spot_frame {

/// Entries of the "Rays per color" list, in list order.
inline constexpr std::array<const char*, 8> kRaysPerColourEntries = {"128",  "340",  "558",  "832",
                                                                     "1300", "2346", "3478", "5100"};
/// PupilRaySet.GridHalf of each entry of the "Rays per color" list.
inline constexpr std::array<std::int16_t, 8> kGridHalfOfRaysEntry = {6, 10, 13, 16, 20, 27, 33, 40};
/// The entry selected when a spot window opens ("558").
inline constexpr int kDefaultRaysEntry = 2;
/// Grid steps used when the list's text is empty.
inline constexpr std::int16_t kGridHalfOfEmptyList = 10;

/// Returns the grid steps across the pupil radius of list position 0..7. Throws IndexOutOfRangeError.
std::int16_t gridHalfOfRaysPosition(int position);

/// Returns the grid steps of the list's text: its entry's value, kGridHalfOfEmptyList for an empty text,
/// nothing for a text that matches no entry (the window keeps the value it had).
std::optional<std::int16_t> gridHalfOfRaysText(std::string_view text);

/// Entries of the back-colour list, in list order.
inline constexpr std::array<const char*, 3> kBackColourEntries = {"White", "Black", "Grey"};
inline constexpr std::int32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kBlack = 0;
inline constexpr std::int32_t kGrey = 230 + 230 * 256 + 230 * 65536;
/// Back colour of the window after printing, light grey.
inline constexpr std::int32_t kLightGrey = 192 + 192 * 256 + 192 * 65536;

/// Returns the plot's back colour of list position 0..2. Throws IndexOutOfRangeError.
std::int32_t backColourOfPosition(int position);

/// Returns the colour of the frame, scale bar and Airy circle: white on the "Black" back colour, black
/// on every other.
std::int32_t foreColourOfBackText(std::string_view backText);

/// Caption of the box of wavelength k: LensSystem.WL(k) in micrometres with 4 decimals. Throws
/// IndexOutOfRangeError for k outside 1..10.
std::string wavelengthBoxCaption(const LensSystem& lens, int k);

/// Whether the box of wavelength k (1..6) is enabled when the window is activated: wavelength 1 always,
/// the others while LensSystem.WL(k) is not 0. A disabled box is also unticked.
bool wavelengthBoxEnabled(const LensSystem& lens, int k);

/// Whether the box of wavelength k (1..6) is enabled after the main menu has opened the window:
/// wavelength 1 always, the others while the index of surface 1 at that wavelength is not 0.
bool wavelengthBoxEnabledAfterOpening(const LensSystem& lens, int k);

/// Text of the "Refer.  B.F.L. " label, and of the "Actual B.F.L." box when the window loads:
/// ParaxialData.Bfl with 3 decimals.
std::string referenceBflText(const ParaxialData& paraxial);

/// Text of the "Actual B.F.L." box after a successful AutoFocus: ParaxialData.Bfl + shift, 4 decimals.
std::string autoFocusBflText(const ParaxialData& paraxial, float shift);

/// The detailed spot's plot frame, in picture units (y upwards, the spot's reference point at 0, 0).
struct PlotFrame {
    static constexpr double left = -190;
    static constexpr double right = 190;
    static constexpr double top = 144;
    static constexpr double bottom = -124;
    static constexpr double scaleBarX = -175;
    static constexpr double scaleBarBottom = -90;
    static constexpr double scaleBarTop = 100;
    static constexpr double scaleBarLength = 190; // picture units
    static constexpr int scaleBarWidth = 2;
    static constexpr double scaleTextX = -185;
    static constexpr double scaleTextY = -93;
    static constexpr double airyCentreX = 170;
    static constexpr double airyCentreY = -100;
    static constexpr double unitsPerMm = 500; // at zoom 1
};

} // namespace orvex::spot_frame
