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
//
// A point belongs to the beam when its grid indices do: i^2 + j^2 <= GridHalf^2. The coordinates are
// summed steps in single precision, so a test on them needs an allowance at the rim, and any allowance in
// lens units takes in points outside small beams and leaves out none of large ones; the indices make the
// sample the same rays of the beam at any scale.
template <typename Store> int walkHalfPupil(double beamHalfDiam, int gridHalf, float step, Store&& store) {
    const long long circle = static_cast<long long>(gridHalf) * gridHalf;
    int k = 1;
    double y = beamHalfDiam;
    for (long long row = gridHalf; row >= -gridHalf; --row, y -= step) {
        if (y - step == y)
            return -1;
        float x = 0;
        for (long long column = 0; column <= gridHalf; ++column, x += step) {
            if (k > kLastSample || x + step == x)
                return -1;
            store(k, x, y);
            if (column * column + row * row <= circle)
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

    const int half = walkHalfPupil(lens.BeamHalfDiam, set.GridHalf, step, [](int, float, double) {});
    if (half < 0 || (wholePupil && 2 * half > kLastSample))
        return failure();

    std::fill(set.PupilY.begin(), set.PupilY.begin() + kClearedSamples + 1, 0.0);
    std::fill(set.PupilX.begin(), set.PupilX.begin() + kClearedSamples + 1, 0.0);
    set.Radius = radius;
    walkHalfPupil(lens.BeamHalfDiam, set.GridHalf, step, [&set](int k, float x, double y) {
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
