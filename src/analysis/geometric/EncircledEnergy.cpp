/*
 * Computes the geometric encircled energy of one field point. run builds a pupil ray grid and
 * traces it with TraceEncircledEnergyRays once per ticked wavelength, collecting every passed
 * image point in one list for PlotEncircledEnergy. The plotter picks a reference point (the
 * chief-ray image or the weighted centroid) and sorts the rays by their distance from it. It then
 * sums the weight inside 20 equal radii up to the farthest ray, giving the table texts and the
 * line primitives of the curve in the axes box kLeft..kRight by kBottom..kTop. The chief image is
 * captured only during the first ticked wavelength. computeEncircledEnergy catches OrvexError and
 * keeps only the pupil grid message.
 */
#include "analysis/geometric/EncircledEnergy.h"

#include "analysis/geometric/BatchRayFate.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/BatchTrace.h"
#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex {

namespace {

using spot_overlay::Primitive;
using Kind = Primitive::Kind;

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kGrid = 235 + 235 * 256 + 235 * 65536;
constexpr std::int32_t kCurveBlue = 255 * 65536;
constexpr std::int32_t kAiryRed = 255;

// The plot's axes box in picture units: radius 0 to Rmax across, share 0 to 100 % up.
constexpr double kLeft = 100;
constexpr double kRight = 500;
constexpr double kBottom = 50;
constexpr double kTop = 400;

Primitive line(double x1, double y1, double x2, double y2, std::int32_t colour, int width = 1) {
    Primitive p;
    p.kind = Kind::Line;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.colour = colour;
    p.width = width;
    return p;
}

Primitive text(double x, double y, std::string value) {
    Primitive p;
    p.kind = Kind::Text;
    p.x1 = x;
    p.y1 = y;
    p.text = std::move(value);
    return p;
}

std::vector<Primitive> plotFrame() {
    std::vector<Primitive> frame;
    Primitive box;
    box.kind = Kind::Box;
    box.x1 = kLeft;
    box.y1 = kBottom;
    box.x2 = kRight;
    box.y2 = kTop;
    frame.push_back(box);
    // Nine inner grid lines each way, 40 units apart across the 400-unit width and 35 apart up the
    // 350-unit height, each a tenth of the axis.
    for (int j = 1; j <= 9; ++j) {
        frame.push_back(line(kLeft + 40 * j, kBottom, kLeft + 40 * j, kTop, kGrid));
        frame.push_back(line(kLeft, kBottom + 35 * j, kRight, kBottom + 35 * j, kGrid));
    }
    // Zero-length lines of width 3 mark the eleven ticks on each axis as dots.
    for (int j = 0; j <= 10; ++j) {
        frame.push_back(line(kLeft, kBottom + 35 * j, kLeft, kBottom + 35 * j, kBlack, 3));
        frame.push_back(line(kLeft + 40 * j, kBottom, kLeft + 40 * j, kBottom, kBlack, 3));
    }
    // Share labels 0 to 100 % at x = 80, each 10 units above its tick.
    for (int j = 0; j <= 10; ++j)
        frame.push_back(text(80, 60 + 35 * j, numtext::generalText(10 * j)));
    return frame;
}

double totalWeight(const std::vector<ImagePoint>& passed) {
    double sum = 0;
    for (const ImagePoint& p : passed)
        sum += p.weight;
    return sum;
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const EncircledEnergySettings& settings,
         Progress& progress, EncircledEnergyResult& result) {
    const FieldPointValue field = fieldPointValue(lens, settings.field);
    const TraceSettings trace =
        fieldTraceSettings(lens, paraxial, settings.field, settings.imageRadiusMm, settings.imageDistanceMm);

    // A field off the Y-Z plane breaks the symmetry for this run only; the design's own flag stays.
    const bool wholePupil = lens.Uncentred != 0 || field.x != 0;
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    // A failed grid only records its message here; the run goes on with the set as built.
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, wholePupil, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    // ticked sizes the reserve and divides the progress; with none ticked, nothing is traced and
    // the run ends with kAllRaysVignettedText.
    const int ticked =
        static_cast<int>(std::count(settings.wavelengths.begin(), settings.wavelengths.end(), true));
    std::vector<ImagePoint> passed;
    // Room for samples 0..Count in each ticked wavelength.
    passed.reserve(static_cast<std::size_t>(std::lround(set->Count) + 1) * static_cast<std::size_t>(ticked));
    std::optional<ImagePoint> chiefImage;
    bool first = true;
    TraceSetup setup;
    int traced = 0;
    for (int k = 1; k <= 6; ++k) {
        if (!settings.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        loadWorkingIndices(setup, lens, k);
        TraceEncircledEnergyRays(lens, trace, setup.Index, *set, lens.WLWeight[k], passed,
                                 result.vignettedRays, first ? &chiefImage : nullptr);
        first = false;
        progress.report(static_cast<double>(++traced) / ticked);
    }
    result.passedRays = static_cast<long>(passed.size());
    if (passed.empty()) {
        result.status = kAllRaysVignettedText;
        return;
    }
    // value_or falls back to the first passed ray when the chief ray did not reach the image.
    PlotEncircledEnergy(passed, chiefImage.value_or(passed.front()), settings.centroidReference, wholePupil,
                        paraxial.AiryRadius, result);
    result.valid = true;
}

} // namespace

void TraceEncircledEnergyRays(const LensSystem& lens, const TraceSettings& settings,
                              const BoundedArray<float, 0, 102>& index, const PupilRaySet& set, float weight,
                              std::vector<ImagePoint>& passed, long& vignetted,
                              std::optional<ImagePoint>* chiefImage) {
    // Samples run 0..last inclusive; sample 0 is the one whose image can become the chief image.
    const long last = std::lround(set.Count);
    BatchTraceOptions options;
    options.screenAsAsphere = true;
    BatchRays rays;
    // The whole set is traced in one batch first, then each ray's fate is settled in turn.
    BatchTracer(lens, index, settings, options).trace(set, last, rays);
    TraceRay ray;
    for (long s = 0; s <= last; ++s) {
        const RayFate fate = settleBatchRay(rays, static_cast<std::size_t>(s), lens, index, settings, true,
                                            set.PupilX[s], set.PupilY[s], ray);
        // A ray that fails after an aperture stopped it carries no energy and leaves no chief image.
        if (fate == RayFate::Lost) {
            ++vignetted;
            continue;
        }
        // This test comes before the Stopped check, so a stopped chief ray that still reaches the
        // image gives the chief image.
        if (s == 0 && chiefImage)
            *chiefImage = ImagePoint{ray.PosX, ray.PosY, weight};
        if (fate == RayFate::Stopped) {
            ++vignetted;
            continue;
        }
        passed.push_back({ray.PosX, ray.PosY, weight});
    }
}

void PlotEncircledEnergy(const std::vector<ImagePoint>& passed, const ImagePoint& chiefReference,
                         bool centroidReference, bool wholePupil, double airyRadiusMm,
                         EncircledEnergyResult& result) {
    if (passed.empty())
        throw DivisionByZeroError("No ray for the encircled energy");
    // Wavelengths without weights count every ray once rather than leaving nothing to share.
    const bool weighted = totalWeight(passed) != 0;
    auto weightOf = [weighted](const ImagePoint& p) {
        return weighted ? static_cast<double>(p.weight) : 1.0;
    };
    double W = 0;
    for (const ImagePoint& p : passed)
        W += weightOf(p);

    // Weighted mean: weights 1 and 3 at y = 0 and y = 4 give referenceY = 12 / 4 = 3.
    if (centroidReference) {
        result.radiusAxisTitle = "Distance from Centroid";
        double sumX = 0;
        double sumY = 0;
        for (const ImagePoint& p : passed) {
            sumX += weightOf(p) * p.x;
            sumY += weightOf(p) * p.y;
        }
        result.referenceY = sumY / W;
        // For the half x >= 0 the mean of x would sit off the symmetric spot's centroid, so X = 0
        // is used.
        result.referenceX = wholePupil ? sumX / W : 0;
    } else {
        result.radiusAxisTitle = "Distance from Chief Ray";
        result.referenceX = chiefReference.x;
        result.referenceY = chiefReference.y;
    }

    std::vector<std::pair<double, double>> rings; // distance from the reference, weight
    rings.reserve(passed.size());
    for (const ImagePoint& p : passed)
        rings.emplace_back(std::hypot(p.x - result.referenceX, p.y - result.referenceY), weightOf(p));
    // Sorted by distance, one forward sweep adds each ray into the first circle that holds it;
    // rmax is the last distance.
    std::sort(rings.begin(), rings.end());
    result.rmax = rings.back().first;

    result.frame = plotFrame();
    result.curve.clear();
    result.labels.clear();
    result.radiusCount = 0;
    // When every ray lies on the reference point, only the frame is drawn and radiusCount stays 0.
    if (result.rmax == 0)
        return;

    double within = 0;
    std::size_t next = 0;
    double fromX = kLeft;
    double fromY = kBottom;
    for (int k = 0; k < kEncircledEnergyRadii; ++k) {
        const auto j = static_cast<std::size_t>(k);
        // The last circle is the one through the farthest ray, which it holds.
        const double r =
            k + 1 == kEncircledEnergyRadii ? result.rmax : result.rmax * (k + 1) / kEncircledEnergyRadii;
        // <= counts rays on the rim inside; next never moves back, so each weight is added once
        // and the shares never fall.
        while (next < rings.size() && rings[next].first <= r)
            within += rings[next++].second;
        // For example, 30 of 40 equal-weight rays within r give 75 %.
        const double share = 100 * within / W;
        result.radius[j] = r;
        result.share[j] = share;
        result.radiusText[j] = numtext::fixedText(r, 4);
        result.shareText[j] = numtext::fixedText(share, 1);
        // The caption's percentage is r / rmax rounded half to even, so circle k + 1 of 20 reads 5
        // (k + 1) %.
        result.workCaption[j] =
            "EEP....work:  " +
            numtext::fixedText(static_cast<double>(numtext::roundHalfEven(100 * r / result.rmax)), 1) +
            "%....done.";
        // r / rmax spans the 400 units across and the share the 350 up; the first segment starts
        // at the origin (0 mm, 0 %).
        const double toX = kLeft + (kRight - kLeft) * r / result.rmax;
        const double toY = kBottom + (kTop - kBottom) * share / 100;
        result.curve.push_back(line(fromX, fromY, toX, toY, kCurveBlue, 2));
        fromX = toX;
        fromY = toY;
    }
    result.radiusCount = kEncircledEnergyRadii;

    result.labels.push_back(text(300, 45, numtext::fixedText(result.rmax / 2, 3)));
    result.labels.push_back(text(490, 45, numtext::fixedText(result.rmax, 3)));
    // The Airy marker uses the same radius scale; an Airy radius beyond rmax places it right of
    // the box.
    const double airyX = kLeft + (kRight - kLeft) * airyRadiusMm / result.rmax;
    result.labels.push_back(line(airyX, kBottom, airyX, kTop, kAiryRed));
    result.labels.push_back(text(airyX, 415, "Airy Radius"));
}

EncircledEnergyResult computeEncircledEnergy(const LensSystem& lens, const ParaxialData& paraxial,
                                             const EncircledEnergySettings& settings, Progress& progress) {
    EncircledEnergyResult result;
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        const std::string gridStatus = result.pupilGridStatus;
        result = EncircledEnergyResult{};
        result.pupilGridStatus = gridStatus;
        result.status = kEncircledEnergyErrorText;
    }
    return result;
}

} // namespace orvex
