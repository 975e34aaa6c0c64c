#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr int kLastSample = PupilArray::upper;
// Earlier, larger sets keep their samples above this element; callers rely only on 0..Count.
constexpr int kClearedSamples = 15600;

// Walks the half-pupil grid in row order and hands every point to store(k, x, y); a point outside the
// circle is handed over and then overwritten by the next one. Returns the sample count, or -1 as soon as a
// point would need an index past the last or the step no longer moves a coordinate.
template <typename Store> int walkHalfPupil(double beamHalfDiam, float radius, float step, Store&& store) {
    const double circle = static_cast<double>(radius) * radius + 0.1;
    int k = 1;
    for (double y = beamHalfDiam; y >= -radius - 0.1; y -= step) {
        if (y - step == y)
            return -1;
        for (float x = 0; x <= radius + 0.1; x += step) {
            if (k > kLastSample || x + step == x)
                return -1;
            store(k, x, y);
            if (circle >= static_cast<double>(x) * x + y * y)
                ++k;
        }
    }
    return k - 1;
}

PupilGridStatus failure() {
    return {false, kPupilGridErrorText};
}

} // namespace

PupilGridStatus BuildSpotPupilGrid(const LensSystem& lens, PupilRaySet& set) {
    return BuildSpotPupilGrid(lens, lens.Uncentred != 0, set);
}

PupilGridStatus BuildSpotPupilGrid(const LensSystem& lens, bool wholePupil, PupilRaySet& set) {
    if (set.GridHalf <= 0 || !(lens.BeamHalfDiam > 0))
        return failure();
    const float radius = static_cast<float>(lens.BeamHalfDiam);
    const float step = radius / static_cast<float>(set.GridHalf);
    if (!std::isfinite(radius) || !(step > 0))
        return failure();

    const int half = walkHalfPupil(lens.BeamHalfDiam, radius, step, [](int, float, double) {});
    if (half < 0 || (wholePupil && 2 * half > kLastSample))
        return failure();

    std::fill(set.PupilY.begin(), set.PupilY.begin() + kClearedSamples + 1, 0.0);
    std::fill(set.PupilX.begin(), set.PupilX.begin() + kClearedSamples + 1, 0.0);
    set.Radius = radius;
    walkHalfPupil(lens.BeamHalfDiam, radius, step, [&set](int k, float x, double y) {
        set.PupilY[k] = y;
        set.PupilX[k] = x;
    });
    set.Count = static_cast<float>(half);
    if (wholePupil) {
        for (int j = 1; j <= half; ++j) {
            set.PupilY[half + j] = set.PupilY[j];
            set.PupilX[half + j] = -set.PupilX[j];
        }
        set.Count = static_cast<float>(2 * half);
    }
    return {true, {}};
}

} // namespace orvex
