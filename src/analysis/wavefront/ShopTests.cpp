/*
 * Simulates two optical shop tests of the on-axis beam. Each lays out a square lattice of
 * entrance-pupil points, traces the points inside the beam to a flat test plane with
 * TestPlaneTracer, and records one coloured cell per traced point in tracing order. The Ronchigram
 * colours a cell by the grating band its crossing falls in, counted from the first crossing. The
 * Foucault shadow first measures the spot's X width in a coarse pass, then greys each cell by the
 * knife's transmission, amplified by that width over the Airy diameter. Library errors thrown
 * during setup or tracing become an invalid result carrying the message, and a separate 5 x 5 box
 * filter smooths packed RGB pictures.
 */
#include "analysis/wavefront/ShopTests.h"

#include "analysis/wavefront/PupilLattice.h"
#include "analysis/wavefront/TestPlaneTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::wavefront {

namespace {

constexpr Rgb kLightBand{230, 230, 230};
constexpr Rgb kDarkBand{0, 0, 0};
constexpr Rgb kBlockedRay{80, 0, 0};
// Cells per pupil radius for the Foucault first pass, which only needs the extreme X crossings of
// the spot.
constexpr int kSpotPassHalf = 32;

// The result returned for any caught error: valid stays false, there are no cells, and status
// holds the reason.
ShopTestResult failed(const std::string& why) {
    ShopTestResult result;
    result.status = why;
    return result;
}

// Traces every lattice point inside the beam, row by row, handing each hit to `paint`.
template <typename Paint>
int traceLattice(const OpdGrid& lattice, double R, const TestPlaneTracer& tracer, Progress* progress,
                 Paint&& paint) {
    // The lattice is square, so rows() bounds both indices.
    const int rows = lattice.rows();
    int traced = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double x = lattice.pupilX(i, j);
            const double y = lattice.pupilY(i, j);
            // Points outside the beam circle are neither painted nor counted, so the return value
            // is the number of rays actually traced.
            if (!insideBeam(x, y, R))
                continue;
            paint(x, y, tracer.trace(x, y));
            ++traced;
        }
        // Progress is reported once per finished row; in a 160-row lattice, finishing i = 79
        // reports 80 / 160 = 0.5.
        if (progress)
            progress->report(static_cast<double>(i + 1) / rows);
    }
    return traced;
}

} // namespace

ShopTestResult computeRonchigram(const LensSystem& lens, const ParaxialData& paraxial,
                                 const RonchiSettings& settings, Progress& progress) {
    try {
        // Checked first because the band width below divides by the frequency.
        if (settings.linesPerMm == 0)
            throw DivisionByZeroError("The grating frequency is 0");
        const double R = lens.BeamHalfDiam;
        const TestPlaneTracer tracer(lens, paraxial, settings.wavelength,
                                     testPlaneDistance(settings.testDistanceMm, paraxial));
        OpdGrid lattice;
        layoutPupilLattice(lattice, R, settings.gridHalf, LatticeRounding::RowByStep);
        // The corner outside the beam becomes the pupil centre, traced first as the reference.
        lattice.pupilX(0, 0) = 0;
        lattice.pupilY(0, 0) = 0;
        // A band is half a grating period: 10 lines per mm gives bands of 0.05 mm.
        const double band = 1 / (2 * settings.linesPerMm);
        const Rgb odd = settings.centralBright ? kLightBand : kDarkBand;
        const Rgb even = settings.centralBright ? kDarkBand : kLightBand;
        ShopTestResult result;
        result.beamHalfDiamMm = R;
        // Each cell is R / gridHalf wide, so R = 20 mm and gridHalf = 80 give a half cell of 0.125
        // mm.
        result.halfCellMm = R / settings.gridHalf / 2;
        bool first = true;
        double referenceX = 0;
        result.tracedRays =
            traceLattice(lattice, R, tracer, &progress, [&](double x, double y, const TestPlaneHit& hit) {
                // Only the first hit, the pupil centre, sets the reference X from which every band
                // is measured.
                if (first) {
                    referenceX = hit.x;
                    first = false;
                }
                Rgb colour = kBlockedRay;
                if (!hit.blocked) {
                    // The central band covers |dx| < band / 2 and yields k = -1. With band 0.05:
                    // dx = 0 gives k = -1, dx = 0.03 gives floor(0.1) = 0, and dx = 0.08 gives
                    // floor(1.1) = 1. Because fmod keeps the sign, k = -1 counts as odd, so the
                    // central band takes the odd colour.
                    const double k = std::floor((std::abs(hit.x - referenceX) - band / 2) / band);
                    colour = std::fmod(k, 2.0) != 0 ? odd : even;
                }
                result.cells.push_back({x, y, colour});
            });
        result.valid = true;
        return result;
    } catch (const OrvexError& error) {
        return failed(error.what());
    }
}

// Beyond d from the edge the answer is all or nothing: 0 on the covered side x > knife, otherwise
// 1.
double knifeTransmission(double x, double knife, double d) {
    if (std::abs(knife - x) > d)
        return x > knife ? 0.0 : 1.0;
    // With d = 0 only x equal to knife gets here, which is the edge itself.
    if (d == 0)
        return 0.5;
    // The ramp falls linearly from 1 at knife - d to 0 at knife + d; for knife 0 and d 1, x = 0.5
    // gives 1 - 1.5 / 2 = 0.25.
    return 1 - std::abs((x - (knife - d)) / (2 * d));
}

ShopTestResult computeFoucault(const LensSystem& lens, const ParaxialData& paraxial,
                               const FoucaultSettings& settings, Progress& progress) {
    try {
        // Guards the gain below, which divides by the Airy radius.
        if (paraxial.AiryRadius == 0)
            throw DivisionByZeroError("The Airy disk radius is 0");
        const double R = lens.BeamHalfDiam;
        const TestPlaneTracer tracer(lens, paraxial, settings.wavelength,
                                     testPlaneDistance(settings.testDistanceMm, paraxial));
        OpdGrid lattice;
        layoutPupilLattice(lattice, R, kSpotPassHalf, LatticeRounding::RowByStep);
        lattice.pupilX(0, 0) = 0;
        lattice.pupilY(0, 0) = 0;
        // The extremes start inverted so the first unblocked hit sets both; if no hit arrives,
        // largest stays below smallest and the check after the pass throws.
        double largest = -1e16, smallest = 1e19;
        traceLattice(lattice, R, tracer, nullptr, [&](double, double, const TestPlaneHit& hit) {
            if (hit.blocked)
                return;
            largest = std::max(largest, hit.x);
            smallest = std::min(smallest, hit.x);
        });
        if (largest < smallest)
            throw RayMissError("No ray of the beam reaches the knife plane past the apertures");
        const double spot = std::abs(largest - smallest);
        // The contrast gain is the spot width over the Airy diameter: a spot 0.1 mm wide with an
        // Airy radius of 0.005 mm gives 10.
        const double gain = spot / (2 * paraxial.AiryRadius);

        // The same lattice object is laid out again at the picture's density for the second pass,
        // which uses the spot width measured by the first.
        layoutPupilLattice(lattice, R, settings.gridHalf, LatticeRounding::RowByStep);
        ShopTestResult result;
        result.beamHalfDiamMm = R;
        result.halfCellMm = R / settings.gridHalf / 2;
        result.tracedRays =
            traceLattice(lattice, R, tracer, &progress, [&](double x, double y, const TestPlaneHit& hit) {
                if (hit.blocked)
                    return;
                const double t = knifeTransmission(hit.x, settings.knifeOffsetMm, spot);
                const double I = std::clamp(0.5 + gain * (t - 0.5), 0.0, 1.0);
                const int g = static_cast<int>(numtext::roundHalfEven(255 * (settings.reverse ? 1 - I : I)));
                result.cells.push_back({x, y, {g, g, g}});
            });
        result.valid = true;
        return result;
    } catch (const OrvexError& error) {
        return failed(error.what());
    }
}

// Only pixels at least 2 from every edge are written; the rest keep the 0 they were filled with.
std::vector<int> smoothFringes(const std::vector<int>& pixels, int width, int height) {
    constexpr int h = 2;
    const float weight = 1.0f / 25;
    std::vector<int> out(pixels.size(), 0);
    for (int y = h; y <= height - 1 - h; ++y)
        for (int x = h; x <= width - 1 - h; ++x) {
            long sums[3] = {0, 0, 0};
            for (int a = -h; a <= h; ++a)
                for (int b = -h; b <= h; ++b) {
                    const int p = pixels[static_cast<std::size_t>(y + b) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x + a)];
                    const int channels[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                    for (int c = 0; c < 3; ++c)
                        sums[c] = numtext::roundHalfEven(static_cast<double>(sums[c]) +
                                                         channels[c] * static_cast<double>(weight));
                }
            int rgb = 0;
            for (int c = 0; c < 3; ++c)
                rgb = (rgb << 8) | static_cast<int>(std::clamp(sums[c], 0L, 255L));
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                rgb;
        }
    return out;
}

// Fixed help text shown to the user; it is returned exactly as written.
std::string ronchiHelpText() {
    return "This feature performs a Ronchi test simulation (RonchiGram) of the system being analyzed.\n"
           "The Ronchi test cannot tell you exactly a quantitative evaluation of the system but it \n"
           "does easily show all the  zones and irregularities.\n"
           "In practice the pupil of the system is viewed through a grating consisting of black and white "
           "lines.\n"
           "As the position of the grating is moved toward and away from the pupil (change in bfl)the lines "
           "on \n"
           "the grating will change in response.For any shape of the wavefront other than spherical the "
           "lines "
           "will appear bent.  \n"
           "It is possible to select the number of lines per millimeterand the number of ray on the pupil to "
           "be "
           "traced.\n"
           "Also the user may select both the color of the background and of the central lines when "
           "plotting.\n"
           "The checkbox when checked will displays a smoothed images of the fringes giving a more realistic "
           "\n"
           "effect of the Ronchigram.";
}

std::string foucaultHelpText() {
    return "This feature performs a Foucault test simulation of the system being analyzed.\n"
           "A knife edge is placed near the focus and passed through the image generated by the optical "
           "system. \n"
           "The observed shadow pattern gives information about the aberration content.\n"
           "The Foucault test is mainly used to check the quality of a reflective optical surface and\n"
           "is excellent for detecting surface imperfections and irregularities.\n"
           "A perfect sphere or paraboloid will produce a uniform pattern while\n"
           "deviations from this pattern indicate surface aberrations.\n"
           "The user can adjust the focus position and the offset of the knife from the axis in order \n"
           "to simulate different knife positions and observe how the pattern changes.\n"
           "Additionally, the user may select the ray grid to be traced and the wavelength to use.\n"
           "Clicking the Rms button automatically calculates the best focus position for the minimum  \n"
           "rms wavefront.";
}

} // namespace orvex::wavefront
