/*
 * Lookups behind the spot windows' controls. They map list positions and texts to grid steps and
 * colours, give the wavelength boxes their captions and enabled state, and format the BFL texts. A
 * list position out of range throws IndexOutOfRangeError through throwPosition.
 */
#include "analysis/geometric/SpotFrame.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <string>

namespace orvex::spot_frame {

namespace {

// Marked noreturn so that the default branch of backColourOfPosition needs no return value.
[[noreturn]] void throwPosition(const char* list, int position) {
    throw IndexOutOfRangeError(std::string(list) + " list has no position " + std::to_string(position));
}

} // namespace

// Position 2, the default "558" entry, gives 13 grid steps.
std::int16_t gridHalfOfRaysPosition(int position) {
    if (position < 0 || position >= static_cast<int>(kGridHalfOfRaysEntry.size()))
        throwPosition("Rays per color", position);
    return kGridHalfOfRaysEntry[static_cast<std::size_t>(position)];
}

// The text must match an entry exactly: "558 " with a trailing blank matches none and gives
// nullopt.
std::optional<std::int16_t> gridHalfOfRaysText(std::string_view text) {
    if (text.empty())
        return kGridHalfOfEmptyList;
    for (std::size_t i = 0; i < kRaysPerColourEntries.size(); ++i)
        if (text == kRaysPerColourEntries[i])
            return kGridHalfOfRaysEntry[i];
    return std::nullopt;
}

std::int32_t backColourOfPosition(int position) {
    switch (position) {
    case 0:
        return kWhite;
    case 1:
        return kBlack;
    case 2:
        return kGrey;
    default:
        throwPosition("Back colour", position);
    }
}

// Only the exact text "Black" gets white, so "black" or an empty text gets black.
std::int32_t foreColourOfBackText(std::string_view backText) {
    return backText == "Black" ? kWhite : kBlack;
}

std::string wavelengthBoxCaption(const LensSystem& lens, int k) {
    return numtext::fixedText(lens.WL[k], 4);
}

bool wavelengthBoxEnabled(const LensSystem& lens, int k) {
    return k == 1 || lens.WL[k] != 0;
}

// This tests element 1 of the wavelength's index array, the index of surface 1, instead of the
// stored wavelength.
bool wavelengthBoxEnabledAfterOpening(const LensSystem& lens, int k) {
    return k == 1 || wavelengthIndices(lens, k)[1] != 0;
}

std::string referenceBflText(const ParaxialData& paraxial) {
    return numtext::fixedText(paraxial.Bfl, 3);
}

// The shift is widened to double and added: Bfl 50 with shift -0.1234 gives "49.8766".
std::string autoFocusBflText(const ParaxialData& paraxial, float shift) {
    return numtext::fixedText(paraxial.Bfl + shift, 4);
}

} // namespace orvex::spot_frame
