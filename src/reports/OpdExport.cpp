/*
 * Computes the optical path difference of one field point and wavelength over a square lattice cut
 * to the circular entrance pupil, and writes it as text for the star-test program.
 * opdExportLattice and computeOpdExport both lay the lattice through layLattice, so sample j - 1
 * of the map belongs to ray j of the trace, ray 0 being the pupil centre. computeOpdExport traces
 * the chief ray to set the reference sphere, batch-traces every ray, retraces each failed ray on
 * its own, and turns the OPDs from mm into waves after adding a piston taken from the centre ray.
 * opdFileText writes the header, the OPD block and the MASK block. Both long loops report progress
 * every 1024 items and return nothing once a stop is requested.
 */
#include "reports/OpdExport.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "analysis/wavefront/PupilLattice.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvex::reports {

namespace {

int sign(double v) {
    return (v > 0) - (v < 0);
}

// The star-test program reads plain decimal numbers: a zero before the point of a magnitude below 1.
std::string withLeadingZero(std::string text) {
    // A sign is skipped, so ".25" becomes "0.25" and "-.5" becomes "-0.5"; a text that starts with
    // a digit is left as it is.
    const std::size_t point = !text.empty() && text[0] == '-' ? 1 : 0;
    if (point < text.size() && text[point] == '.')
        text.insert(point, 1, '0');
    return text;
}

std::string fileNumber(double value) {
    return withLeadingZero(numtext::generalText(value, false));
}

std::string fileNumberSingle(float value) {
    return withLeadingZero(numtext::generalTextSingle(value, false));
}

// The half-width of row `row` in columns: the largest c with c^2 + row^2 <= G^2, in integers.
int rowHalfWidth(int gridHalf, int row) {
    const long room = static_cast<long>(gridHalf) * gridHalf - static_cast<long>(row) * row;
    // The square root in doubles can be off by one, and the two loops correct it. With G = 3 and
    // row 2, room is 5 and c is 2; rows ±G have a half-width of 0, so each holds one point.
    long c = static_cast<long>(std::sqrt(static_cast<double>(room)));
    while (c * c > room)
        --c;
    while ((c + 1) * (c + 1) <= room)
        ++c;
    return static_cast<int>(c);
}

// Calls visit(column, row, x, y) for every lattice point inside the pupil, rows from -G upwards.
template <class Visit> void layLattice(double beamHalfDiamMm, int gridHalf, Visit&& visit) {
    // The negated test also rejects NaN.
    if (!(beamHalfDiamMm > 0))
        throw DivisionByZeroError("The entrance beam half-diameter is not above 0");
    if (gridHalf < 1)
        throw DivisionByZeroError("The export grid has no points");
    // With a 10 mm half-diameter and G = 5 the pitch is 2 mm, so row 1 lies at y = 2 and its
    // columns at multiples of 2.
    const double pitch = beamHalfDiamMm / gridHalf;
    for (int row = -gridHalf; row <= gridHalf; ++row) {
        // The centre row runs just beside the axis, as the wavefront map's rows there do; its index
        // is still 0.
        const double y = row == 0 ? wavefront::kAxisRowY : row * pitch;
        const int half = rowHalfWidth(gridHalf, row);
        for (int column = -half; column <= half; ++column)
            visit(column, row, column * pitch, y);
    }
}

std::size_t latticeCount(int gridHalf) {
    std::size_t count = 0;
    // This counts exactly the points layLattice visits. With G = 1 the rows hold 1 + 3 + 1 = 5
    // points.
    for (int row = -gridHalf; row <= gridHalf; ++row)
        count += static_cast<std::size_t>(2 * rowHalfWidth(gridHalf, row) + 1);
    return count;
}

} // namespace

std::vector<OpdLatticePoint> opdExportLattice(double beamHalfDiamMm, int gridHalf) {
    std::vector<OpdLatticePoint> points;
    // A grid below 1 is not reserved, because layLattice throws for it.
    if (gridHalf > 0)
        points.reserve(latticeCount(gridHalf));
    layLattice(beamHalfDiamMm, gridHalf, [&points](int column, int row, double x, double y) {
        points.push_back({column, row, x, y});
    });
    return points;
}

std::optional<OpdExportMap> computeOpdExport(const LensSystem& lens, const ParaxialData& paraxial,
                                             const OpdExportSettings& settings, Progress& progress) {
    const int n = lens.SurfaceCount;
    OpdExportMap map;
    // Ray 0 is the pupil centre; ray j > 0 is sample j - 1.
    std::vector<double> startX, startY;
    if (settings.gridHalf > 0) {
        const std::size_t count = latticeCount(settings.gridHalf);
        map.samples.reserve(count);
        startX.reserve(count + 1);
        startY.reserve(count + 1);
    }
    // The centre goes in before the lattice, so it is ray 0 and the samples follow in lattice
    // order.
    startX.push_back(0);
    startY.push_back(0);
    layLattice(lens.BeamHalfDiam, settings.gridHalf, [&](int column, int row, double x, double y) {
        map.samples.push_back({column, row, 0.0, true});
        startX.push_back(x);
        startY.push_back(y);
    });
    // This is the divisor that turns the mm OPDs into waves; the header's figure is WL times 1000.
    const double lambda = static_cast<double>(lens.WL[settings.wavelength]) / 1000;
    if (lambda == 0)
        throw DivisionByZeroError("The wavelength is 0");

    SurfaceIndices idx = wavelengthIndices(lens, settings.wavelength);
    idx[0] = 1;

    const double h = lens.ObjectHeight;
    const double OD = lens.ObjectDistance;
    const double EP = paraxial.EntrancePupil;
    // An object distance of 0 marks an object at infinity.
    const bool infinite = OD == 0;
    const double thetaY = degreesToRadians(settings.fieldYDeg);
    const double thetaX = degreesToRadians(settings.fieldXDeg);

    // This paraxial ray finds the exit pupil. For a near object its slope runs from the object
    // height to the chief height; at infinity it is the tangent of the larger field angle. With u1
    // forced to 0.1 and EP 50, y1 is 5.
    double y1 = EP != 0 ? paraxial.ChiefHeight : 0.0;
    double u1 = 0;
    if (!infinite)
        u1 = (y1 - h) / OD;
    else
        u1 =
            std::abs(settings.fieldYDeg) > std::abs(settings.fieldXDeg) ? std::tan(thetaY) : std::tan(thetaX);
    if (u1 == 0) {
        // On axis any ray through the entrance-pupil centre finds the exit pupil.
        u1 = 0.1;
        y1 = EP * u1;
    }
    const double E = wavefront::paraxialExitPupil(lens, idx, y1, u1);

    wavefront::OpdRayStart start;
    start.entrancePupilMm = EP;
    if (infinite) {
        start.beamL = paraxial.BeamL;
        start.beamM = paraxial.BeamM;
        start.beamN = paraxial.BeamN;
    } else {
        start.objectHeightMm = h;
    }

    TraceRay ray;
    wavefront::ExitRay chief;
    // The chief ray at the pupil centre gives the optical path and pupil distance that every
    // sample is compared with.
    wavefront::traceExitRay(ray, lens, idx, start, 0, 0, false, chief);
    const wavefront::ReferenceSphere sphere =
        wavefront::referenceSphereOfChief(ray, lens, E, settings.imageDistanceMm, 0);
    const double chiefToPupil = sphere.toPupilPlane(chief);
    const double lastIndex = idx[n];

    BatchRays rays;
    BatchTracer(lens, idx, wavefront::exitRaySettings(start), wavefront::exitRayOptions())
        .trace(startX.data(), startY.data(), startX.size(), rays);

    map.wavelengthNm = lens.WL[settings.wavelength] * 1000.0f;
    map.apertureMm = 2 * lens.BeamHalfDiam;
    // The samples' OPDs in mm first; the piston and the wavelength once all are known.
    double piston = 0;
    double lowest = 0;
    double highest = 0;
    const std::size_t total = startX.size();
    wavefront::ExitRay cell;
    for (std::size_t j = 0; j < total; ++j) {
        const bool passed =
            rays.failed(j) ? wavefront::traceExitRay(ray, lens, idx, start, startX[j], startY[j], true, cell)
                           : wavefront::loadExitRay(rays, j, cell);
        double W = 0;
        if (passed) {
            const double tail = sphere.tailLength(cell);
            // This is the chief's path minus the sample's, plus the difference of their remaining
            // lengths to the reference sphere times the last medium's index.
            W = (chief.opticalPath - cell.opticalPath) + (chiefToPupil - tail) * lastIndex;
            if (infinite)
                W = W - start.beamM * startY[j] - start.beamL * startX[j];
            else
                W = W + (chief.objectPath - cell.objectPath);
            if (j == 0)
                piston = tail - sphere.toPupilPlane(cell);
        }
        if (j > 0) {
            OpdExportSample& sample = map.samples[j - 1];
            sample.waves = W;
            sample.clear = passed;
            // Ray 0 is not a sample; the extremes start from sample 1. A failed ray counts as W =
            // 0 and is marked not clear.
            lowest = j == 1 ? W : std::min(lowest, W);
            highest = j == 1 ? W : std::max(highest, W);
        }
        // Progress is reported at j = 0, 1024, 2048 and so on.
        if ((j & 1023) == 0) {
            progress.report(static_cast<double>(j) / static_cast<double>(total));
            if (progress.stopRequested())
                return std::nullopt;
        }
    }
    progress.report(1.0);

    // A wavefront entirely on one side of the reference is set off the other way by the piston.
    if (!map.samples.empty() && sign(lowest) == sign(highest)) {
        // When every OPD is positive the piston is made negative, and the reverse when every OPD
        // is negative. All zeros leave it as it is.
        if (highest > 0)
            piston = -std::abs(piston);
        else if (highest < 0)
            piston = std::abs(piston);
    }
    map.pistonMm = piston;
    for (OpdExportSample& sample : map.samples)
        sample.waves = (sample.waves + piston) / lambda;
    return map;
}

std::optional<std::string> opdFileText(const OpdExportMap& map, Progress& progress) {
    std::string text;
    text.reserve(map.samples.size() * 56 + 64);
    // The header is the wavelength and the full aperture, separated by a comma and ended by CRLF.
    text += fileNumberSingle(map.wavelengthNm) + "," + fileNumber(map.apertureMm) + "\r\n";
    const std::size_t count = map.samples.size();
    // Pass 0 writes column, row and OPD in waves; pass 1, after "MASK", writes 1 for a clear ray
    // and 0 for a blocked one. Both passes use the same order, so their lines pair up.
    for (int pass = 0; pass < 2; ++pass) {
        if (progress.stopRequested())
            return std::nullopt;
        if (pass == 1)
            text += "MASK\r\n";
        for (std::size_t j = 0; j < count; ++j) {
            const OpdExportSample& s = map.samples[j];
            text += std::to_string(s.column);
            text += ',';
            text += std::to_string(s.row);
            text += ',';
            text += pass == 0 ? fileNumber(s.waves) : std::string(s.clear ? "1" : "0");
            text += "\r\n";
            // Progress is reported after every 1024 lines written.
            if ((j & 1023) == 1023) {
                progress.report(static_cast<double>(j + 1) / static_cast<double>(count));
                if (progress.stopRequested())
                    return std::nullopt;
            }
        }
        progress.report(1.0);
    }
    return text;
}

} // namespace orvex::reports
