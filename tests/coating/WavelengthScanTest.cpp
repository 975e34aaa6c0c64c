/*
 * Tests the wavelength-scan helpers. These cover the entry checks on the wavelength range and the
 * incidence angle, and the 101-point wavelength grid. They also cover the fixed-width text table
 * built from that grid and its SurfaceRT rows. Last comes scanSurfaceOverWavelengths, which finds
 * a surface's media in a LensSystem at each wavelength and asks a LayersAt callback for the
 * coating there.
 */
#include "coating/WavelengthScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using namespace orvex;
using namespace orvex::coating;

namespace {

// Splits on CRLF only; blank lines inside are kept as empty strings, and a trailing CRLF adds no
// empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return result;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string w; in >> w;)
        result.push_back(w);
    return result;
}

} // namespace

TEST(WavelengthScan, EntryChecks) {
    struct Case {
        double min, max;
        const char* message; // nullptr: accepted
    };
    // Minimum 12 fails while 5 passes; a maximum of 95 fails. A maximum below the minimum reports
    // the Max. message, and equal limits get their own text, double space included.
    const Case cases[] = {
        {12, 20, "Invalid Min. WaveL. Entry!"},
        {-0.1, 0.5, "Invalid Min. WaveL. Entry!"},
        {5, 50, nullptr}, // the longest wavelength may go up to 90
        {0.4, 95, "Invalid Max. WaveL. Entry!"},
        {0.6, 0.5, "Invalid Max. WaveL. Entry!"},
        {0.5, 0.5, "Invalid Entry. Min and  Max. WaveL. have same value!!"},
    };
    for (const Case& c : cases) {
        const auto problem = wavelengthEntriesProblem(c.min, c.max);
        if (c.message)
            EXPECT_EQ(problem, std::string(c.message)) << c.min << " " << c.max;
        else
            EXPECT_FALSE(problem) << c.min << " " << c.max;
    }
    // NaN must fail like an out-of-range angle; 0 and 90 are inclusive limits.
    for (const float bad : {-1.0f, 91.0f, NAN})
        EXPECT_EQ(incidenceAngleProblem(bad), std::string("Invalid Angle Entry!")) << bad;
    for (const float good : {0.0f, 45.0f, 90.0f})
        EXPECT_FALSE(incidenceAngleProblem(good)) << good;
    // Grazing incidence would carry no light into the surface: 90° computes as 89.9999°.
    EXPECT_DOUBLE_EQ(cosIncidenceOf(90), std::cos(89.9999 * 3.14159265358979 / 180));
    EXPECT_GT(cosIncidenceOf(90), 0);
    EXPECT_EQ(cosIncidenceOf(0), 1);
}

TEST(WavelengthScan, DefaultBandAndItsTableOfOneHundredAndOneRows) {
    // (0.656 − 0.486)/100 = 0.0017 per step, so row k shows 0.48600 + 0.00170k and row 100 shows
    // 0.65600.
    const std::vector<float> band = scanWavelengths(0.486f, 0.656f);
    ASSERT_EQ(band.size(), 101u);
    const std::vector<SurfaceRT> rows(band.size(), SurfaceRT{0.04, 0.04, 0.04, 0.96, 0.96, 0.96});
    const std::vector<std::string> table = lines(wavelengthTable(90, band, rows));
    ASSERT_EQ(table.size(), 4u + 101u);
    // Four header lines come first: a title indented by 36 spaces, the angle, a 127-character
    // heading line and a blank line.
    EXPECT_EQ(table[0], std::string(36, ' ') + "TRANSMISSION/REFLECTION  VS.  WAVELENGTH");
    EXPECT_EQ(table[1], "ANGLE [degr.]  90");
    EXPECT_EQ(table[2].size(), 127u);
    EXPECT_EQ(table[3], "");
    // Each row shows the wavelength to five decimals, then the three transmissions and the three
    // reflections to four, at fixed gaps.
    EXPECT_EQ(table[4], "0.48600" + std::string(17, ' ') + "0.9600" + std::string(16, ' ') + "0.9600" +
                            std::string(15, ' ') + "0.9600" + std::string(26, ' ') + "0.0400" +
                            std::string(14, ' ') + "0.0400" + std::string(13, ' ') + "0.0400");
    for (int k = 0; k < 101; ++k) {
        // 48600 + 170k stays five digits up to k = 100 (65600), so prefixing "0." gives the
        // expected word.
        EXPECT_EQ(words(table[4 + static_cast<std::size_t>(k)])[0], "0." + std::to_string(48600 + 170 * k))
            << k;
        EXPECT_EQ(table[4 + static_cast<std::size_t>(k)].size(), table[4].size()) << k;
    }
    EXPECT_EQ(lines(wavelengthTable(12.5f, band, rows))[1], "ANGLE [degr.]  12.5");
    EXPECT_EQ(lines(wavelengthTable(0, band, rows))[1], "ANGLE [degr.]  0");
}

TEST(WavelengthScan, MediaAndLayersAreFoundAtEveryWavelength) {
    // Surface 1 enters a DIRECT medium of index 1.5 at every wavelength; surface 2 a dispersing one.
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 2;
    lens->Medium[1] = MediumCode::Direct;
    lens->DirectCoef(1, 1) = 2.25;
    lens->IndexWL1[1] = 1.5;
    lens->Medium[2] = MediumCode::Direct;
    lens->DirectCoef(2, 1) = 2.25;
    lens->DirectCoef(2, 3) = 1e-8; // the index grows towards short wavelengths
    lens->IndexWL1[2] = 1.6;
    const glass::GlassRegisters environment;
    const std::vector<float> band = scanWavelengths(0.4f, 0.7f);

    std::vector<float> asked;
    // Records each wavelength asked for and returns no layers; the scan must call it once per band
    // entry, in order.
    const LayersAt bare = [&](float wavelength) {
        asked.push_back(wavelength);
        return std::vector<FilmLayer>{};
    };
    const std::vector<SurfaceRT> air = scanSurfaceOverWavelengths(*lens, environment, 1, bare, 1, band);
    EXPECT_EQ(asked, band);
    for (const SurfaceRT& rt : air) {
        EXPECT_NEAR(rt.TransUnpol, 0.96, 1e-12);
        EXPECT_NEAR(rt.ReflS, 0.04, 1e-12);
        EXPECT_NEAR(rt.ReflP, 0.04, 1e-12);
    }
    const std::vector<SurfaceRT> dispersing =
        scanSurfaceOverWavelengths(*lens, environment, 2, bare, 1, band);
    // The index rises towards short wavelengths, so the 0.4 end reflects more than the 0.7 end.
    EXPECT_GT(dispersing.front().ReflUnpol, dispersing.back().ReflUnpol);

    // A quarter-wave layer of index √1.5 at 0.55 µm cancels the reflection there and not at the ends.
    const double n = std::sqrt(1.5);
    const LayersAt quarterWave = [&](float) { return std::vector<FilmLayer>{{n, 0, 0.55 / (4 * n)}}; };
    // 0.45 to 0.65 in 100 steps of 0.002 puts index 50 at 0.55; there the layer is a quarter wave
    // and n² = 1 · 1.5 zeroes the reflection.
    const std::vector<float> around = scanWavelengths(0.45f, 0.65f);
    const std::vector<SurfaceRT> coated =
        scanSurfaceOverWavelengths(*lens, environment, 1, quarterWave, 1, around);
    EXPECT_LT(coated[50].ReflUnpol, 1e-6);
    EXPECT_GT(coated[0].ReflUnpol, 1e-3);
    EXPECT_GT(coated[100].ReflUnpol, 1e-3);
}
