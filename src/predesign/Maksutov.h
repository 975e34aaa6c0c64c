#pragma once
#include "core/LensSystem.h"
#include "predesign/MeniscusHandover.h"

#include <array>
#include <optional>
#include <string>

// The Maksutov wizards: a thick achromatic meniscus of one glass in front of a spherical primary (the
// camera) or of a spherical Cassegrain pair. The meniscus shape is found by a one-dimensional search for
// the bending whose third-order spherical aberration cancels that of the mirrors; the bars of the
// window then retune the traced design by eye. Neither calculation throws: a failing step gives an
// invalid result with the wizard's message.
namespace orvex::predesign {

/// The terms by which the mirrors enter the meniscus problem: the spherical-aberration term (1 for a
/// single mirror) and the distance term (2 for a single mirror).
struct MirrorTerms {
    double sphericalAberration = 1.0;
    double distance = 2.0;
};

/// The meniscus found for a mirror focal length F1, thickness t and index n.
struct MeniscusSolution {
    double coarseShape = 0; // Qc, the best whole shape factor from 2 to 1000
    double bestShape = 0;   // Q*, the best shape factor within 1 of Qc
    double residual = 0;    // r(Q*)
    double power = 0;       // thin-lens power at Q*, 1/mm
    double r1 = 0;          // rounded to 3 decimals, with the correction factor 0.975
    double r2 = 0;
    double distRatio = 0; // meniscus-to-mirror distance / F1, unrounded
    double distance = 0;  // F1 distRatio rounded to 2 decimals
};

/// The search over Q = 2..1000, then from Qc - 1 by `fineStep` while Q <= Qc + 1 (the step accumulates),
/// a shape replacing the best only when strictly better; then the power, the radii and the distance.
/// Throws DivisionByZeroError or OverflowError where a step divides by zero or overflows (t = 0, n = 1,
/// n = 0, the fine pass reaching Q = 1).
MeniscusSolution solveMeniscus(double mirrorFocal, double thickness, double index, const MirrorTerms& mirrors,
                               double fineStep);

/// The radii of the meniscus at correction factor k: 2 (n - 1) / (k (Q* ± 1) power), unrounded.
std::array<double, 2> meniscusRadii(const MeniscusSolution& solution, double index, double factor);

/// The Maksutov camera's boxes: F1 and DC taken as magnitudes, Df and t as typed.
struct MaksutovInputs {
    double mirrorFocal = 0;       // F1, Text1
    double correctorDiameter = 0; // DC, Text2
    double fieldDiameter = 0;     // Df, Text3
    double thickness = 0;         // t, Text7
    double index = 0;             // n, TextInd
};

struct MaksutovResult {
    bool valid = false;
    std::string message;
    MaksutovInputs inputs; // F1 and DC as magnitudes
    MeniscusSolution meniscus;
    double mirrorDiameter = 0; // D1 to 2 decimals
};

/// The camera's calculation.
MaksutovResult computeMaksutov(const MaksutovInputs& inputs);

/// The positions of the window's bars. An empty factor keeps the calculation's rounded radii.
struct MaksutovTuning {
    std::optional<int> factor; // 7000..12500: k = factor / 10000
    int thickness = 0;         // tenths of a millimetre
    int distance = 0;          // millimetres: meniscus to primary
    int primaryRadius = 0;     // millimetres
    int secondaryRadius = 0;   // millimetres (Cassegrain)
    int separation = 0;        // half millimetres: primary to secondary (Cassegrain)
};

/// The meniscus glass's indices at the three wavelengths.
using MeniscusIndices = std::array<double, 3>;

/// The camera as the bars have tuned it: surfaces 1 to 3 (meniscus front and back, mirror) with their
/// radii, thicknesses and indices at three wavelengths; a mirror radius of exactly 0 becomes flat.
LensSystem maksutovDesign(const MaksutovResult& result, const MeniscusIndices& indices,
                          const MaksutovTuning& tuning);

/// The mirror diameter of the camera with the mirror radius of `design`, 2 decimals:
/// DC + 2 DP (Df / 2) / (|R3| / 2) with the calculation's distance DP.
double maksutovMirrorDiameter(const MaksutovResult& result, const LensSystem& design);

/// The camera's hand-over: the traced radii and thicknesses as they are, the mirror `mirrorDiameter`
/// wide, the field as image heights of Df / 2. Throws what meniscusHandover throws.
PredesignHandover maksutovHandover(const MaksutovResult& result, const LensSystem& design,
                                   double mirrorDiameter, const CorrectorGlass& glass);

/// The Maksutov-Cassegrain's first step: the mirror pair from EFL, F1 and E.
struct MakCassInputs {
    double systemFocal = 0;       // EFL, Text1, magnitude
    double mirrorFocal = 0;       // F1, Text2, magnitude
    double backDistance = 0;      // E, Text4, as typed
    double fieldDiameter = 0;     // Df, Text5, magnitude
    double correctorDiameter = 0; // DC, Text3, magnitude
};

struct CassegrainStep {
    bool valid = false;
    std::string message;
    MakCassInputs inputs;
    double magnification = 0;  // m = EFL / F1
    double secondaryDist = 0;  // S, 3 decimals
    double secondaryFocal = 0; // f2, 3 decimals
    double mirrorDiameter = 0; // D1 = DC
    double secondaryDiam = 0;  // D2, 3 decimals
    MirrorTerms terms;
};

CassegrainStep computeCassegrainStep(const MakCassInputs& inputs);

struct MakCassResult {
    bool valid = false;
    std::string message;
    CassegrainStep cassegrain;
    double thickness = 0; // t
    double index = 0;     // n
    MeniscusSolution meniscus;
    double mirrorDiameter = 0; // D1, 2 decimals
    double secondaryDiam = 0;  // D2, 2 decimals
};

/// The meniscus step on a valid Cassegrain step (an invalid one gives an invalid result).
MakCassResult computeMakCassMeniscus(const CassegrainStep& cassegrain, double thickness, double index);

/// The Maksutov-Cassegrain as tuned: meniscus front and back, a plane at the secondary's place, the
/// primary and the secondary.
LensSystem makCassDesign(const MakCassResult& result, const MeniscusIndices& indices,
                         const MaksutovTuning& tuning);

/// The hand-over: the traced radii and thicknesses, the screen at the secondary, no field written.
PredesignHandover makCassHandover(const MakCassResult& result, const LensSystem& design,
                                  const CorrectorGlass& glass);

} // namespace orvex::predesign
