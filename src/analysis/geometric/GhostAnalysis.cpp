/*
 * Lists the ghost images that arise from pairs of reflecting surfaces. RunGhostAnalysis checks its
 * inputs, draws a random pupil sample, builds the ghost system and enumerates surface pairs with
 * the second surface before the first. It traces the pairs one first surface at a time: the shared
 * fan is traced in chunks on the thread pool, then each pair's row is built by analysePair.
 * Afterwards the rows get a cumulative intensity, the strongest row, an ascending sort order and a
 * footprint colour from GhostIntensityColour. GhostListText lays the cells out as fixed-column
 * text. GhostRandom's state carries over between calls, so repeated runs draw different samples.
 */
#include "analysis/geometric/GhostAnalysis.h"

#include "base/NumberText.h"
#include "base/ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace orvex::analysis {

namespace {

// Caps the retries for one sample point; if every draw falls outside the disc, the point stays at
// (0.05, 0.05).
constexpr int kMaxSampleDraws = 100000;
// The 1-based column where each of the nine cells starts.
constexpr std::array<int, 9> kListColumns = {2, 8, 13, 25, 38, 50, 63, 75, 90};

constexpr int kLatticeHalf = 1000;
constexpr std::size_t kFanChunk = 64;

// A lattice index from -1000 to 1000 of the next random number.
int latticeIndex(GhostRandom& random) {
    // A number in [0, 1) times 2001, minus 1000, floors to a value from -1000 to 1000; 0 maps to
    // -1000.
    return static_cast<int>(std::floor(random.next() * (2 * kLatticeHalf + 1) - kLatticeHalf));
}

double latticeCoordinate(double radius, int index) {
    double v = radius * index / kLatticeHalf;
    // Small values on either side of 0 become +0.05; for example r = 10 and index 3 give 0.03,
    // which becomes 0.05.
    if (std::fabs(v) < 0.05)
        v = 0.05;
    return v;
}

int sign(double value) {
    return (value > 0) - (value < 0);
}

Rgb rgb(int r, int g, int b) {
    // Packed as 0xRRGGBB.
    return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}

GhostRow analysePair(const LensSystem& ghost, const GhostInputs& inputs, const GhostFan& fan,
                     const PupilRaySet& set, std::size_t p) {
    const int i = fan.s1;
    const int j = fan.secondSurfaces[p];
    GhostRow row;
    row.mirrorSurf1 = i;
    row.mirrorSurf2 = j;
    row.focal = GhostFocalData(ghost, i, j);
    GhostFanLanding(fan, p, row.landing);
    // With no passed ray the bounds keep these sentinels, both extents are then equal and the blur
    // diameter is 0.
    double ymax = -100000, ymin = 100000, xmax = -100000, xmin = 100000;
    // Landing points 1..raysPassed are the passed rays; entry 0 is used for the blur height below.
    for (int t = 1; t <= row.landing.raysPassed; ++t) {
        const auto k = static_cast<std::size_t>(t);
        ymax = std::max(ymax, row.landing.Y[k]);
        ymin = std::min(ymin, row.landing.Y[k]);
        xmax = std::max(xmax, row.landing.X[k]);
        xmin = std::min(xmin, row.landing.X[k]);
    }
    const double sx = xmax - xmin;
    const double sy = ymax - ymin;
    // The larger extent; for example sx = 2 and sy = 1 give 2, and equal extents give 0.
    row.blurDiameter = sx > sy ? std::fabs(sx) : sx < sy ? std::fabs(sy) : 0;
    row.blurHeight = static_cast<float>(
        std::sqrt(row.landing.Y[0] * row.landing.Y[0] + row.landing.X[0] * row.landing.X[0]));
    // The unblocked rays among all rays traced, the chief ray included on both sides of the ratio.
    row.pctPassed = static_cast<float>(100.0 * row.landing.raysPassed / (set.Count + 1));
    const double D = inputs.imageDiamMm;
    const double b = inputs.obstruction;
    // For example D = 10, both reflectances 0.01, a blur of 1 and b = 0 give 0.01. A zero blur
    // gives 0.
    row.relIntensity = row.blurDiameter != 0 ? D * D * inputs.Refl[j] * inputs.Refl[i] /
                                                   (row.blurDiameter * row.blurDiameter * (1 - b * b))
                                             : 0;
    // Cell 8, the cumulative intensity, is filled only after every row is made.
    row.cells[0] = std::to_string(i);
    row.cells[1] = std::to_string(j);
    row.cells[2] = numtext::fixedText(row.blurDiameter, 3);
    row.cells[3] = numtext::fixedText(row.blurHeight, 3);
    row.cells[4] = numtext::fixedText(row.focal.efl, 2);
    row.cells[5] = numtext::fixedText(row.focal.bfl, 2);
    row.cells[6] = numtext::fixedText(row.pctPassed, 2);
    row.cells[7] = numtext::scientificText(row.relIntensity);
    return row;
}

} // namespace

double GhostRandom::next() {
    // A Lehmer step with multiplier 48271 modulo 2^31 - 1; a state from 1 to 2147483646 gives a
    // value in [0, 1).
    m_state = m_state * 48271u % 2147483647u;
    return static_cast<double>(m_state - 1) / 2147483647.0;
}

Rgb GhostIntensityColour(double v, double lo, double s, Rgb previous) {
    // Five bands of width s from lo; the first includes both ends, and the others exclude their
    // lower end.
    const double bounds[6] = {lo, lo + s, lo + 2 * s, lo + 3 * s, lo + 4 * s, lo + 5 * s};
    int cls = -1;
    if (v >= bounds[0] && v <= bounds[1])
        cls = 0;
    else
        for (int k = 1; k < 5; ++k)
            if (v > bounds[k] && v <= bounds[k + 1])
                cls = k;
    // A value outside every band takes the colour of the row before it.
    if (cls < 0)
        return previous;
    // The position within the band as 0..255, rounded half to even. For example lo = 0, s = 1 and
    // v = 2.5 fall in band 2 with c = 128, giving rgb(0, 255, 127).
    const int c =
        static_cast<int>(std::min<long>(255, numtext::roundHalfEven(std::fabs(255 * (v - bounds[cls]) / s))));
    switch (cls) {
    case 0:
        return rgb(0, 0, c);
    case 1:
        return rgb(0, c, 255);
    case 2:
        return rgb(0, 255, 255 - c);
    case 3:
        return rgb(c, 255, 0);
    default:
        return rgb(255, 255 - c, 0);
    }
}

// Sample 0 is the pupil centre. Samples 1..kGhostSamples are drawn by rejection in the lattice
// disc; for example i = 600 and j = 900 give 1,170,000 > 1,000,000 and are drawn again.
void BuildGhostSample(double beamHalfDiamMm, GhostRandom& random, PupilRaySet& set) {
    set.PupilX[0] = 0;
    set.PupilY[0] = 0;
    const float r = static_cast<float>(beamHalfDiamMm);
    set.Radius = r;
    for (int k = 1; k <= kGhostSamples; ++k) {
        double x = 0.05, y = 0.05;
        for (int draw = 0; draw < kMaxSampleDraws; ++draw) {
            const int j = latticeIndex(random);
            const int i = latticeIndex(random);
            // Kept by its lattice indices, so that the sample is the same rays of the beam at any scale:
            // an allowance in lens units takes in points outside a small beam.
            if (i * i + j * j <= kLatticeHalf * kLatticeHalf) {
                x = latticeCoordinate(r, i);
                y = latticeCoordinate(r, j);
                break;
            }
        }
        set.PupilY[k] = y;
        set.PupilX[k] = x;
    }
    set.Count = kGhostSamples;
}

GhostAnalysisResult RunGhostAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                     const GhostInputs& inputs, GhostRandom& random, PupilRaySet& set) {
    SilentProgress progress;
    return RunGhostAnalysis(lens, paraxial, inputs, random, set, progress);
}

GhostAnalysisResult RunGhostAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                     const GhostInputs& inputs, GhostRandom& random, PupilRaySet& set,
                                     Progress& progress) {
    GhostAnalysisResult result;
    if (lens.FieldX4 + lens.FieldY4 == 0) {
        result.status = "Enter Half-Field!";
        return result;
    }
    if (paraxial.ImageHeight == 0) {
        result.status = "The image height is 0";
        return result;
    }
    // An obstruction of ±1 would make the intensity denominator 1 - b² zero.
    if (1 - inputs.obstruction * inputs.obstruction == 0) {
        result.status = "The obstruction must be below 1";
        return result;
    }
    // The surface after the last one is the image surface.
    const int m = lens.SurfaceCount + 1;
    result.imageSurf = m;
    BuildGhostSample(lens.BeamHalfDiam, random, set);

    const double fieldsY[4] = {lens.FieldY1, lens.FieldY2, lens.FieldY3, lens.FieldY4};
    const double fieldsX[4] = {lens.FieldX1, lens.FieldX2, lens.FieldX3, lens.FieldX4};
    const int f = std::clamp(inputs.fieldChoice, 0, 3);
    result.start = GhostStartFromField(fieldsY[f], fieldsX[f], fieldsY[f], paraxial.EntrancePupil);

    const auto ghost = MakeGhostSystem(lens, paraxial.ImageHeight, inputs.actualBflMm);
    std::vector<std::pair<int, int>> pairs;
    bool full = false;
    // Pairs come out in descending first surface and ascending second surface, and the grouping
    // below depends on that order.
    for (int i = m; i >= 2 && !full; --i) {
        if (ghost->SurfaceType[i] == surface_type::ObsScreen ||
            sign(ghost->IndexWL1[i]) != sign(ghost->IndexWL1[i - 1]))
            continue;
        for (int j = 1; j <= i - 1; ++j) {
            if (ghost->SurfaceType[j] == surface_type::ObsScreen)
                continue;
            // Enumeration ends at kMaxGhostRows pairs.
            if (static_cast<int>(pairs.size()) == kMaxGhostRows) {
                full = true;
                break;
            }
            pairs.emplace_back(i, j);
        }
    }
    if (full)
        result.status = "Only the first 1000 ghosts are listed";

    // The ghosts of one first surface are traced together, ray by ray on the engine's threads, each ray
    // once over the way they share; then each ghost's row is made from its own rays. The progress moves
    // and a STOP is heard between first surfaces. A row is made (its landing points zeroed and filled)
    // on the thread that makes it.
    std::vector<std::unique_ptr<GhostRow>> traced(pairs.size());
    // The run lets events through between first surfaces; the shared sample may change meanwhile.
    const auto sample = std::make_unique<PupilRaySet>(set);
    ThreadPool& pool = ThreadPool::shared();
    std::size_t done = 0;
    GhostFan fan;
    while (done < pairs.size()) {
        if (progress.stopRequested()) {
            result.status = "Stopped: only the first " + std::to_string(done) + " ghosts are listed";
            break;
        }
        std::size_t count = 0;
        std::vector<int> second;
        // Collects the run of consecutive pairs that share this first surface.
        while (done + count < pairs.size() && pairs[done + count].first == pairs[done].first)
            second.push_back(pairs[done + count++].second);
        PrepareGhostFan(*ghost, pairs[done].first, second, *sample, fan);
        // Rounds up; for example 130 rays give 3 chunks starting at 0, 64 and 128.
        const std::size_t chunks = (fan.rays + kFanChunk - 1) / kFanChunk;
        pool.run(chunks, [&](std::size_t t) {
            TraceGhostFan(*ghost, result.start, *sample, t * kFanChunk, (t + 1) * kFanChunk, fan);
        });
        pool.run(count, [&](std::size_t t) {
            traced[done + t] = std::make_unique<GhostRow>(analysePair(*ghost, inputs, fan, *sample, t));
        });
        done += count;
        progress.report(static_cast<double>(done) / static_cast<double>(pairs.size()));
    }
    // After a STOP, the slots of the pairs that were never traced are dropped.
    traced.resize(done);
    result.rows.reserve(done);
    for (const auto& tracedRow : traced) {
        GhostRow& row = *tracedRow;
        // The first row's cumulative value is its displayed text. Each later row adds its
        // full-precision intensity to the previous row's cumulative value as read back from its
        // text.
        const double shown = numtext::readNumber(row.cells[7]);
        const double before = result.rows.empty() ? 0 : numtext::readNumber(result.rows.back().cells[8]);
        row.cells[8] = numtext::scientificText(result.rows.empty() ? shown : before + row.relIntensity);
        result.rows.push_back(std::move(row));
    }

    const int count = static_cast<int>(result.rows.size());
    // Row numbers are 1-based; slot 0 stays 0 and so enters the minimum and maximum below.
    std::vector<double> shown(static_cast<std::size_t>(count) + 1, 0.0);
    for (int k = 1; k <= count; ++k)
        shown[static_cast<std::size_t>(k)] =
            numtext::readNumber(result.rows[static_cast<std::size_t>(k - 1)].cells[7]);
    // A strict comparison keeps the earliest of equal maxima; if no value is above 0, row 1 is
    // chosen.
    if (count > 0) {
        result.strongestRow = 1;
        double best = 0;
        for (int k = 1; k <= count; ++k)
            if (shown[static_cast<std::size_t>(k)] > best) {
                best = shown[static_cast<std::size_t>(k)];
                result.strongestRow = k;
            }
    }
    result.sortedRows.resize(static_cast<std::size_t>(count));
    std::iota(result.sortedRows.begin(), result.sortedRows.end(), 1);
    // Ascending by the shown intensity; the stable sort keeps equal values in row order.
    std::stable_sort(result.sortedRows.begin(), result.sortedRows.end(), [&shown](int a, int b) {
        return shown[static_cast<std::size_t>(a)] < shown[static_cast<std::size_t>(b)];
    });

    const double lo = std::min(0.0, *std::min_element(shown.begin(), shown.end()));
    const double hi = std::max(0.0, *std::max_element(shown.begin(), shown.end()));
    // s is 0 only when every shown value is 0, and then no footprint is drawn.
    const double s = (hi - lo) / 5;
    result.footprintColour.assign(static_cast<std::size_t>(count) + 1, 0);
    result.drawFootprints = s != 0;
    if (result.drawFootprints) {
        Rgb previous = 0;
        // Colours are taken in sorted order, so a value outside the bands inherits the colour of
        // the row just below it in that order.
        for (int row : result.sortedRows) {
            previous = GhostIntensityColour(shown[static_cast<std::size_t>(row)], lo, s, previous);
            result.footprintColour[static_cast<std::size_t>(row)] = previous;
        }
    }
    result.valid = true;
    return result;
}

// Each cell starts at its column. If the line already reaches that column, the line is ended and
// the cell begins a new line, padded to the same column.
std::string GhostListText(const std::vector<GhostCells>& tableRows) {
    std::string out =
        "SRF1.-SRF2--BLUR DIAM.--BLUR HEIGHT--GHOST EFL--GHOST BFL--% RAY PASSED--REL.INTENSITY--"
        "CUMULATIVE INT.\r\n\r\n\r\n";
    for (const GhostCells& cells : tableRows) {
        std::string line;
        for (std::size_t f = 0; f < cells.size(); ++f) {
            const auto column = static_cast<std::size_t>(kListColumns[f]);
            if (line.size() >= column) {
                out += line + "\r\n";
                line.clear();
            }
            line.append(column - 1 - line.size(), ' ');
            line += cells[f];
        }
        out += line + "\r\n";
    }
    return out;
}

} // namespace orvex::analysis
