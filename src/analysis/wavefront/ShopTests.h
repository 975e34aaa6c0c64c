#pragma once
#include "analysis/wavefront/WavefrontMapColours.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <string>
#include <vector>

namespace orvex::wavefront {

/// One painted cell of a shop-test picture: a square of side 2 halfCell centred on the lattice point
/// (x, y) of the entrance pupil, mm.
struct ShopTestCell {
    double x = 0;
    double y = 0;
    Rgb colour;
};

struct ShopTestResult {
    bool valid = false;
    std::string status;
    std::vector<ShopTestCell> cells; // in the order traced
    double halfCellMm = 0;
    double beamHalfDiamMm = 0;
    int tracedRays = 0;
};

/// The Ronchi test's grating and picture.
struct RonchiSettings {
    int gridHalf = 80;         // cells per pupil radius, 30..140
    int wavelength = 1;        // 1..6
    double testDistanceMm = 0; // grating behind the last surface; 0 = the paraxial focus
    double linesPerMm = 10;    // grating frequency
    bool centralBright = true; // the band of the pupil centre's ray is light grey, else black
};

/// The Ronchigram: every lattice point inside the beam (the first being the pupil centre, whose crossing
/// of the grating is the reference) painted by the grating band its ray crosses: bands of half a period
/// counted outwards from the reference along X, the central band and every second one light grey
/// (230) with centralBright, the others black; a blocked ray dark red (80, 0, 0). Reports the fraction of
/// rows done. Never throws: a frequency of 0, a ray that fails or a wavelength outside 1..6 gives an
/// invalid result with the reason.
ShopTestResult computeRonchigram(const LensSystem& lens, const ParaxialData& paraxial,
                                 const RonchiSettings& settings, Progress& progress);

/// The knife-edge test.
struct FoucaultSettings {
    int gridHalf = 64; // 64, 128 or 256 cells per pupil radius for the picture
    int wavelength = 1;
    double testDistanceMm = 0; // knife plane behind the last surface; 0 = the paraxial focus
    double knifeOffsetMm = 0;  // the knife covers X > offset in the knife plane
    bool reverse = false;      // invert the grey scale
};

/// The Foucault shadow: a first pass of 32 cells per radius measures the width W of the spot along X;
/// each unblocked ray of the second pass gets the grey 255 I with I = 0.5 + c (t - 0.5) held to 0..1, t the
/// part of its light the knife lets pass (a linear ramp over W either side of the edge) and c = W / (2 Airy
/// radius). Blocked rays are not painted. Never throws: an Airy radius of 0, a first pass in which every
/// ray is blocked or a ray that fails gives an invalid result with the reason.
ShopTestResult computeFoucault(const LensSystem& lens, const ParaxialData& paraxial,
                               const FoucaultSettings& settings, Progress& progress);

/// The transmitted fraction of a ray crossing the knife plane at x, for a knife at `knife` and a
/// transition half-width d: 1 well before the edge, 0 well beyond, linear in between, 0.5 on the edge.
double knifeTransmission(double x, double knife, double d);

/// The 5 x 5 averaging of a picture (0xRRGGBB per pixel, row by row): each channel of each pixel is the
/// sum of its 25 neighbours times 0.04, each term rounded; pixels within 2 of an edge become black.
std::vector<int> smoothFringes(const std::vector<int>& pixels, int width, int height);

std::string ronchiHelpText();
std::string foucaultHelpText();

} // namespace orvex::wavefront
