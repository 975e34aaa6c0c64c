/*
 * Computes the spot-diagram statistics beside the detailed spot diagram from the passed rays of a
 * PupilRaySet. Element 0 is the reference point and elements 1..P are the ray images. A centred
 * run first mirrors the stored half into P+1..2P. Then the code measures the extents, the weighted
 * centroid and the weighted RMS, all relative to the reference point. It fills the label texts in
 * order as each value is reached.
 */
#include "analysis/geometric/SpotStatistics.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

std::string countText(float count) {
    return numtext::generalText(count, true);
}

} // namespace

void computeSpotStatistics(PupilRaySet& set, bool uncentred, SpotStatistics& out) {
    long P = std::lround(set.PassedCount);
    if (P == 0)
        return;
    set.WeightSum = 0;
    if (!uncentred) {
        for (long i = 1; i <= P; ++i) {
            // The mirror of point i lands at P + i, so after doubling, points 1..2P cover the
            // whole pupil.
            set.ImageY[P + i] = set.ImageY[i];
            set.ImageX[P + i] = -set.ImageX[i];
            set.Weight[P + i] = set.Weight[i];
        }
        set.PassedCount *= 2;
        // Both counts are doubled, so the vignetted percentage keeps the same ratio as in the
        // traced half.
        set.VignettedCount *= 2;
        P *= 2;
    }

    // Extents start at element 1 so the reference point is left out; for extents dX = 0.02 and dY
    // = 0.03 the diameter is 0.03.
    double minY = set.ImageY[1], maxY = minY, minX = set.ImageX[1], maxX = minX;
    for (long i = 2; i <= P; ++i) {
        minY = std::min(minY, set.ImageY[i]);
        maxY = std::max(maxY, set.ImageY[i]);
        minX = std::min(minX, set.ImageX[i]);
        maxX = std::max(maxX, set.ImageX[i]);
    }
    const double dY = std::abs(maxY - minY);
    const double dX = std::abs(maxX - minX);
    set.SpotDiameter = dY <= dX ? dX : dY;
    out.diameter = set.SpotDiameter;
    out.diameterText = numtext::fixedText(set.SpotDiameter, 5);

    set.RelY.assign(static_cast<std::size_t>(P) + 1, 0.0);
    set.RelX.assign(static_cast<std::size_t>(P) + 1, 0.0);
    double sumY = 0, sumX = 0, weightSum = 0;
    for (long i = 1; i <= P; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Positions are taken relative to the reference point, so the centroid is an offset from
        // it, not an absolute image position.
        set.RelY[k] = set.ImageY[i] - set.ImageY[0];
        set.RelX[k] = set.ImageX[i] - set.ImageX[0];
        sumY += set.Weight[i] * set.RelY[k];
        sumX += set.Weight[i] * set.RelX[k];
        weightSum += set.Weight[i];
    }
    set.WeightSum = static_cast<float>(weightSum);
    if (weightSum == 0)
        throw DivisionByZeroError("The weights of the traced wavelengths add up to 0");
    set.CentroidY = sumY / weightSum;
    set.CentroidX = sumX / weightSum;
    out.centroidY = set.CentroidY;
    out.centroidX = set.CentroidX;

    double sumSqY = 0, sumSqX = 0;
    for (long i = 1; i <= P; ++i) {
        const auto k = static_cast<std::size_t>(i);
        sumSqY += set.Weight[i] * (set.RelY[k] - set.CentroidY) * (set.RelY[k] - set.CentroidY);
        sumSqX += set.Weight[i] * (set.RelX[k] - set.CentroidX) * (set.RelX[k] - set.CentroidX);
    }
    set.SumSqY = sumSqY / weightSum;
    set.SumSqX = sumSqX / weightSum;
    // Only negative weights can make this sum negative; it is checked before std::sqrt.
    if (set.SumSqX + set.SumSqY < 0)
        throw BadNumberError("Negative wavelength weights");
    out.rms = std::sqrt(set.SumSqX + set.SumSqY);
    out.rmsText = numtext::fixedText(out.rms, 5);

    const double y0 = set.ImageY[0], x0 = set.ImageX[0];
    const float height = static_cast<float>(std::sqrt(y0 * y0 + x0 * x0));
    // Gets the sign of y0: y0 = -3, x0 = 4 gives -5.
    out.imageHeight = y0 < 0 ? -height : height;
    out.imageHeightText = numtext::fixedText(out.imageHeight, 3);

    const float V = set.VignettedCount;
    const float passed = set.PassedCount;
    // P > 0 here, so the denominator is never 0; V = 20 and passed = 180 give 10.
    out.vignettedPercent = static_cast<double>(V) / (static_cast<double>(V) + passed) * 100;
    out.vignettedPercentText = numtext::fixedText(out.vignettedPercent, 2);

    // Only an uncentred run adds the chief ray to the totals and passed counts.
    const float chief = uncentred ? 1.0f : 0.0f;
    out.totalRays = passed + V + chief;
    out.passedRays = passed + chief;
    out.vignettedRays = V;
    out.totalRaysText = countText(out.totalRays);
    out.passedRaysText = countText(out.passedRays);
    out.vignettedRaysText = countText(out.vignettedRays);
    out.valid = true;
}

} // namespace orvex
