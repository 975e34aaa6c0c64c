#pragma once
#include "analysis/geometric/GhostTrace.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "core/PupilRaySet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex::analysis {

/// Uniform numbers in [0, 1) from a fixed start (a multiplicative congruential generator with modulus
/// 2^31 - 1): never seeded, so every run of the program draws the same sequence, and each analysis goes
/// on where the previous one stopped.
class GhostRandom {
  public:
    double next();

  private:
    std::uint64_t m_state = 1;
};

/// Most ghost table rows one analysis fills.
inline constexpr int kMaxGhostRows = 1000;
/// Random pupil samples of the ghost analysis (the chief ray comes on top).
inline constexpr int kGhostSamples = 1000;

/// What the ghost window hands to the analysis.
struct GhostInputs {
    double imageDiamMm = 0.02;         // D
    double obstruction = 0;            // b, 0..1; the intensity uses 1 - b^2
    double actualBflMm = 0;            // last surface to the image plane
    BoundedArray<double, 0, 102> Refl; // reflectivity of surfaces 1..m
    int fieldChoice = 0;               // 0..3 = field points 1..4
};

/// The cells of the ghost table, columns 0..8.
using GhostCells = std::array<std::string, 9>;

/// One analysed surface pair.
struct GhostRow {
    int mirrorSurf1 = 0; // the later surface, reflecting first
    int mirrorSurf2 = 0; // the earlier one
    GhostFocal focal;
    double blurDiameter = 0;
    float blurHeight = 0;
    float pctPassed = 0;
    double relIntensity = 0;
    GhostCells cells;
    GhostLanding landing;
};

/// An RGB colour as 0xRRGGBB.
using Rgb = std::uint32_t;

/// The result of one ghost analysis.
struct GhostAnalysisResult {
    bool valid = false;
    std::string status;               // a short message when nothing was analysed
    int imageSurf = 0;                // m
    GhostStart start;                 // the beam of the chosen field point
    std::vector<GhostRow> rows;       // table rows 1.. in analysis order
    int strongestRow = 0;             // 1-based, 0 without rows
    std::vector<int> sortedRows;      // 1-based rows, weakest first
    std::vector<Rgb> footprintColour; // per 1-based row (element 0 unused); drawn only when drawFootprints
    bool drawFootprints = false;
};

/// Fills samples 0..1000 of `set` (0 the chief ray at the centre) with random points of the beam of
/// radius LensSystem.BeamHalfDiam on a 1/1000 lattice, inside the beam, |x| and |y| at least 0.05;
/// sets Radius and Count. The draw per sample is bounded; a sample that finds no point is (0.05, 0.05).
void BuildGhostSample(double beamHalfDiamMm, GhostRandom& random, PupilRaySet& set);

/// Colour of a ghost of displayed intensity v on the scale lo..lo + 5s (black, blue, cyan, green,
/// yellow, red); a value above the scale keeps `previous`.
Rgb GhostIntensityColour(double v, double lo, double s, Rgb previous);

/// Runs the double-bounce ghost analysis of every pair (i reflecting first, j < i second) over the
/// surfaces 1..m = n + 1, skipping obscuration screens and, as first surface, the design's mirrors.
/// Writes the sample into `set`. Never throws: no half-field, no image height or an obstruction of 1 give
/// valid false and a status; at most kMaxGhostRows rows are kept. The pairs are traced on the engine's
/// threads, a batch at a time between which `progress` hears of the fraction done and may stop the run:
/// the rows of the pairs traced so far are kept, with a status that says so.
GhostAnalysisResult RunGhostAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                     const GhostInputs& inputs, GhostRandom& random, PupilRaySet& set,
                                     Progress& progress);
/// As above, without progress or stop.
GhostAnalysisResult RunGhostAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                     const GhostInputs& inputs, GhostRandom& random, PupilRaySet& set);

/// The ghost list file: heading, two empty lines and one line per table row (pairCount rows; rows
/// without a ghost are blanks), fields at columns 2, 8, 13, 25, 38, 50, 63, 75, 90, CR LF line ends.
std::string GhostListText(const std::vector<GhostCells>& tableRows);

} // namespace orvex::analysis
