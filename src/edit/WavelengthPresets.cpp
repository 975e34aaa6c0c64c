/*
 * Maps wavelengths to colours and positions on the spectrum picture. spectrumColour interpolates a
 * fixed table of colour stops, spectrumRowNm converts a pixel row to nm, and penSampleY places the
 * pen's sample row for a wavelength.
 */
#include "edit/WavelengthPresets.h"

#include <cmath>

namespace orvex {

namespace {

struct ColourStop {
    double nm;
    int r, g, b;
};

// Stops must stay in rising nm order, because spectrumColour takes the first stop whose nm is not
// below the input.
constexpr std::array<ColourStop, 21> kStops = {
    {{380, 0, 0, 0},    {390, 10, 0, 34},   {400, 27, 1, 74},   {420, 90, 0, 212},  {440, 130, 0, 255},
     {460, 47, 2, 255}, {470, 2, 37, 253},  {480, 0, 121, 238}, {500, 2, 204, 131}, {520, 0, 255, 3},
     {550, 1, 254, 3},  {560, 162, 253, 0}, {570, 250, 255, 0}, {590, 255, 177, 0}, {600, 255, 117, 2},
     {610, 248, 4, 0},  {640, 254, 0, 0},   {660, 179, 1, 0},   {680, 100, 0, 2},   {700, 49, 1, 0},
     {720, 24, 0, 0}}};

int blend(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

} // namespace

std::int32_t spectrumColour(double nm) {
    // Written as a negated test, so a NaN also gets the first stop's colour.
    if (!(nm > kStops.front().nm))
        return rgbColour(kStops.front().r, kStops.front().g, kStops.front().b);
    for (std::size_t k = 1; k < kStops.size(); ++k) {
        const ColourStop& lo = kStops[k - 1];
        const ColourStop& hi = kStops[k];
        if (nm <= hi.nm) {
            // For 395 nm, between 390 and 400, t = 0.5, and red is lround(10 + 17 * 0.5) = 19.
            const double t = (nm - lo.nm) / (hi.nm - lo.nm);
            return rgbColour(blend(lo.r, hi.r, t), blend(lo.g, hi.g, t), blend(lo.b, hi.b, t));
        }
    }
    return rgbColour(kStops.back().r, kStops.back().g, kStops.back().b);
}

double spectrumRowNm(int row) {
    // Row 0 gives 720 nm and row 471 gives 380 nm; each row steps 340/471 nm.
    return spectrum::TopNm - (spectrum::TopNm - spectrum::BottomNm) * row / (spectrum::HeightPx - 1);
}

double penSampleY(double wavelengthUm, double height) {
    double y = height - (wavelengthUm - spectrum::PenBottomUm) / spectrum::PenSpanUm * height;
    // The bottom edge itself holds no pixel: 0.38 µm is sampled with the wavelengths below it.
    if (y >= height)
        y = height - 10;
    // A y below 1 (the top edge or above) also falls back to 10 units above the bottom.
    if (y < 1)
        y = height - 10;
    return y;
}

} // namespace orvex
