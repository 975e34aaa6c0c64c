/*
 * Tests the wavelength window's colour and preset helpers. spectrumColour maps a wavelength in
 * nanometres to a colour, interpolating linearly between colour stops and clamping outside
 * 380–720. spectrumRowNm maps pixel rows from 720 nm at the top to 380 nm at the bottom.
 * penSampleY chooses where the pen samples the spectrum, and the preset tables index into the
 * wavelength list.
 */
#include "edit/WavelengthPresets.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(WavelengthPresets, TheSpectrumIsLinearBetweenItsColourStops) {
    EXPECT_EQ(spectrumColour(380), rgbColour(0, 0, 0));
    EXPECT_EQ(spectrumColour(550), rgbColour(1, 254, 3));
    EXPECT_EQ(spectrumColour(720), rgbColour(24, 0, 0));
    EXPECT_EQ(spectrumColour(385), rgbColour(5, 0, 17));
    EXPECT_EQ(spectrumColour(630), rgbColour(252, 1, 0));
    // Wavelengths outside 380–720 take the colour of the nearer end.
    EXPECT_EQ(spectrumColour(300), rgbColour(0, 0, 0));
    EXPECT_EQ(spectrumColour(900), rgbColour(24, 0, 0));
    EXPECT_DOUBLE_EQ(spectrumRowNm(0), 720);
    EXPECT_DOUBLE_EQ(spectrumRowNm(spectrum::HeightPx - 1), 380);
}

TEST(WavelengthPresets, ThePenSamplesTheRowOfItsWavelengthOrTheDarkEnd) {
    const double h = 7080;
    struct Case {
        double um;
        double y;
    };
    // Inside the visible span, y falls linearly from h at 0.38 µm to 0 at 0.72 µm. For example,
    // 0.55 gives 7080 − 0.5 × 7080 = 3540. The ends themselves and anything beyond them sample h −
    // 10, the dark end.
    for (const Case c : {Case{0.55, h - 0.17 / 0.34 * h}, Case{0.4861, h - (0.4861 - 0.38) / 0.34 * h},
                         Case{0.38, h - 10}, Case{0.365, h - 10}, Case{0.7682, h - 10}, Case{1.0139, h - 10}})
        EXPECT_NEAR(penSampleY(c.um, h), c.y, 1e-9) << c.um;
}

TEST(WavelengthPresets, PresetSetsNameTheirListPositions) {
    EXPECT_EQ(kWavelengthPresets[kVisiblePreset.rows[0].position], "0.5460 ");
    EXPECT_EQ(kWavelengthPresets[kVisiblePreset.rows[2].position], "0.6562 ");
    EXPECT_EQ(kWavelengthPresets[kPhotopicPreset.rows[4].position], "0.4700 ");
    EXPECT_EQ(kWavelengthPresets[kScotopicPreset.rows[2].position], "0.5892 ");
    EXPECT_EQ(kWavelengthPresets[kScotopicPreset.rows[4].position], "0.4200 ");
    EXPECT_EQ(kWavelengthPresets[kDLinePreset], "0.5875 ");
}
