#pragma once
#include "analysis/geometric/SpotFieldPoints.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace orvex {

/// One dot of a spot diagram, in picture units (y upwards), and its RGB colour.
struct PlotPoint {
    double x = 0;
    double y = 0;
    std::int32_t colour = 0;
};

/// An image surface a pass traces to, and the x of its spot's centre in picture units.
struct ImageColumn {
    double distanceMm = 0; // from the last surface
    double x = 0;
};

/// What the passes of one field point share: the reference point, the image of its first ray to reach the
/// first image surface (whether that ray was vignetted or not), and the count of rays stored against the
/// limit of image points that one field point may hold.
struct FieldSpotState {
    long stored = 0;
    long storeLimit = std::numeric_limits<long>::max();
    bool hasReference = false;
    double refX = 0; // mm, image frame
    double refY = 0;
};

/// Where one pass draws: the centre of its cell, the scale, the colour, and whether the pupil set covers
/// the whole pupil (otherwise each dot is drawn again mirrored about the cell's vertical line).
struct PassLayout {
    double cellX = 0;
    double cellY = 0;
    double mmPerUnit = 0.002;
    std::int32_t colour = 0;
    bool wholePupil = false;
};

/// The most dots that four field points of `passes` wavelengths each can give on `columns` image surfaces.
std::size_t fieldSpotDotBound(const PupilRaySet& set, int passes, int columns, bool wholePupil);

/// One wavelength's pass of the standard, multi and matrix spot diagrams: traces pupil samples
/// 0..set.Count from `start` with the working indices `index` (single precision, element 0 unused) to the
/// image surface of radius imageRadiusMm at columns[0].distanceMm, and for every ray not stopped by a
/// semi-diameter (0.1 mm margin) or an obscuration screen appends its dot at cellX + column x and cellY,
/// offset from the reference point; only the last step is repeated for the other columns. A stopped ray is
/// never drawn; one that then misses a later surface is dropped. Throws RayMissError or TotalReflectionError
/// for a ray that fails unstopped, IndexOutOfRangeError when state.stored passes state.storeLimit,
/// DivisionByZeroError.
void traceFieldSpotPass(const LensSystem& lens, const ParaxialData& paraxial, const FieldStart& start,
                        const BoundedArray<float, 0, 102>& index, double imageRadiusMm,
                        std::span<const ImageColumn> columns, const PassLayout& layout,
                        const PupilRaySet& set, FieldSpotState& state, std::vector<PlotPoint>& points);

} // namespace orvex
