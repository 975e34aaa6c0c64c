#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace orvex {

/// The list of every wavelength box of the wavelength window, positions 0 to 23 (µm, each text ends in
/// a blank).
inline constexpr std::array<std::string_view, 24> kWavelengthPresets = {
    "1.0139 ", "0.8521 ", "0.7682 ", "0.7065 ", "0.6562 ", "0.6438 ", "0.6328 ", "0.6100 ",
    "0.5892 ", "0.5875 ", "0.5460 ", "0.5200 ", "0.5100 ", "0.5000 ", "0.4861 ", "0.4799 ",
    "0.4700 ", "0.4600 ", "0.4500 ", "0.4415 ", "0.4358 ", "0.4200 ", "0.4046 ", "0.3650 "};

/// The position of "0.5875 " (the d line), the first box's choice for a design without wavelengths.
inline constexpr int kDLinePreset = 9;

/// The reference list of named spectral lines beside the boxes.
inline constexpr std::array<std::string_view, 16> kSpectralLines = {
    "1.0139 micr. (t  line)",    "0.8521 micr. (s  line)", "0.7682 micr. (A' line)",
    "0.7065 micr. (r  line)",    "0.6562 micr. (C  line)", "0.6438 micr. (C' line)",
    "0.6328 micr. (He-Ne line)", "0.5892 micr. (D  line)", "0.5875 micr. (d  line)",
    "0.5460 micr. (e  line)",    "0.4861 micr. (F  line)", "0.4799 micr. (F' line)",
    "0.4415 micr. (He-Cd line)", "0.4358 micr. (g  line)", "0.4046 micr. (h  line)",
    "0.3650 micr. (i  line)"};

inline constexpr std::int32_t rgbColour(int r, int g, int b) {
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

/// The swatch colours of rows 0 to 5 before the design's colours are shown (RGB).
inline constexpr std::array<std::int32_t, 6> kInitialSwatchColours = {
    rgbColour(0, 255, 0),     rgbColour(0, 0, 255),  rgbColour(255, 0, 0),
    rgbColour(255, 128, 255), rgbColour(192, 64, 0), rgbColour(0, 192, 192)};

/// One row of a preset set: the list position chosen and the weight text written.
struct PresetRow {
    int position;
    std::string_view weight;
};

/// A ready-made set of wavelengths: its count and rows 0..count-1.
struct PresetSet {
    int count;
    std::array<PresetRow, 5> rows;
};

/// "Visible (C,e,F)": e, F and C with equal weights.
inline constexpr PresetSet kVisiblePreset = {3, {{{10, "1"}, {14, "1"}, {4, "1"}, {0, ""}, {0, ""}}}};
/// "Photopic (Bright)".
inline constexpr PresetSet kPhotopicPreset = {5,
                                              {{{10, "1"}, {12, ".5"}, {4, "0.1"}, {7, ".5"}, {16, "0.1"}}}};
/// "Scotopic (Dark)".
inline constexpr PresetSet kScotopicPreset = {
    5, {{{12, "1"}, {10, ".5"}, {8, "0.12"}, {17, ".52"}, {21, "0.1"}}}};

/// The spectrum picture: a strip of the visible spectrum, linear in wavelength, its top pixel row at
/// 720 nm and its bottom row at 380 nm, beside a scale on black.
namespace spectrum {
inline constexpr int WidthPx = 130;
inline constexpr int HeightPx = 472;
inline constexpr int StripWidthPx = 72;
inline constexpr double TopNm = 720;
inline constexpr double BottomNm = 380;
/// Shortest and longest wavelength of the strip as the automatic pen reads it, µm.
inline constexpr double PenBottomUm = 0.38;
inline constexpr double PenSpanUm = 0.34;
} // namespace spectrum

/// The strip's colour at a wavelength in nm (RGB), linear between the colour stops from 380 to 720 nm;
/// outside that range the colour of the nearer end.
std::int32_t spectrumColour(double nm);

/// The wavelength (nm) that pixel row `row` of the strip shows, 0 being the top row.
double spectrumRowNm(int row);

/// Where the automatic pen samples the strip for a wavelength (µm), measured from the top of a
/// picture `height` units high: the row of the wavelength, or 10 units above the bottom edge for a
/// wavelength outside the strip (at or below 0.38 µm, or at the top edge and above).
double penSampleY(double wavelengthUm, double height);

} // namespace orvex
