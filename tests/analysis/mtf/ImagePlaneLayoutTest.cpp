/*
 * Checks the engine's quick image-plane layout of the pupil (the run with `variant.imagePlane`
 * set) against a slow construction, and the MTF of the same field against the MTF of the slow
 * construction's PSF. `longWayImagePlanePsf` traces every lit cell again, fits the traced
 * directions with a polynomial, inverts that fit by Newton's method for each transform cell,
 * interpolates the OPD there and transforms the result. The test builds it from the chief ray and
 * OPD grid that a preceding engine run left behind. Each engine run writes into the same `work`,
 * so a slow construction must come after the run whose grid it reads.
 */
#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/DiffractionMtf.h"
#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "core/LensSystemAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;

namespace {

// The layout of the pupil on the flat image plane done the long way, as a check on the engine's quick
// one: every lit cell traced again on its own to the reference sphere for its direction towards the chief
// ray's image point, a least-squares fit of those directions in the 15 powers u^i v^j (i + j <= 4) of the
// pupil coordinates over the beam radius, and for every transform cell a fresh Newton solve on that fit
// from the chief ray's point. Returns the centred intensity.
PsfMap longWayImagePlanePsf(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index,
                            const PsfRunSettings& settings, const wavefront::OpdGridChief& chief,
                            const wavefront::OpdGrid& grid, double perMm, int N) {
    // The object-space entry is set to 1 before tracing, as `naIndex` is in the test below.
    SurfaceIndices workIndex = index;
    workIndex[0] = 1;
    // Each cell's ray starts with the chief ray's beam direction and object height, so every cell
    // shares the engine's starting beam.
    wavefront::OpdRayStart start;
    start.entrancePupilMm = paraxial.EntrancePupil;
    start.beamL = chief.beamL;
    start.beamM = chief.beamM;
    start.beamN = chief.beamN;
    start.objectHeightMm = chief.objectHeightMm;
    // The reference sphere is centred on the chief ray's image point; `tailLength` gives how far a
    // cell's exit ray runs before it meets the sphere.
    wavefront::ReferenceSphere sphere;
    sphere.exitPupilMm = chief.exitPupilMm;
    sphere.imageDistanceMm = settings.imageDistanceMm;
    sphere.centreX = chief.imageX;
    sphere.centreY = chief.imageY;
    sphere.centreZ = chief.imageZ;
    // Pupil coordinates are divided by the beam radius, so the fit's u and v lie in [-1, 1] over
    // the beam.
    const double h = lens.BeamHalfDiam;
    const int n = grid.rows();

    // The normal equations of the fit, accumulated over the cells' own traced directions.
    constexpr int T = 15;
    // Term order is by total degree and then by rising power of v: t = 0 is 1, 1 is u, 2 is v, 3
    // is u², 4 is uv, 5 is v², and so on up to v⁴ at t = 14, giving 1 + 2 + 3 + 4 + 5 = 15 terms.
    const auto powers = [](double u, double v, std::array<double, T>& p) {
        int t = 0;
        for (int total = 0; total <= 4; ++total)
            for (int j = 0; j <= total; ++j)
                p[static_cast<std::size_t>(t++)] = std::pow(u, total - j) * std::pow(v, j);
    };
    // An augmented matrix of AᵀA with two right-hand columns, one for each fitted direction
    // component, so both fits share a single elimination.
    std::array<std::array<double, T + 2>, T> normal{};
    std::array<double, T> p{};
    TraceRay ray;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            // Cells without OPD, and cells whose trace fails, add nothing to the fit.
            if (!grid.hasOpd(a, b))
                continue;
            wavefront::ExitRay cell;
            if (!wavefront::traceExitRay(ray, lens, workIndex, start, grid.pupilX(a, b), grid.pupilY(a, b),
                                         true, cell))
                continue;
            // dx/r and dy/r are the direction cosines of the line from the cell's point on the
            // sphere to the chief ray's image point, and these are the two quantities being
            // fitted.
            const double t = sphere.tailLength(cell);
            const double dx = chief.imageX - (cell.x + t * cell.l);
            const double dy = chief.imageY - (cell.y + t * cell.m);
            const double dz = chief.imageZ + settings.imageDistanceMm - (cell.z + t * cell.n);
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            powers(grid.pupilX(a, b) / h, grid.pupilY(a, b) / h, p);
            for (int i = 0; i < T; ++i) {
                for (int j = 0; j < T; ++j)
                    normal[i][j] += p[i] * p[j];
                normal[i][T] += p[i] * dx / r;
                normal[i][T + 1] += p[i] * dy / r;
            }
        }
    // Gauss-Jordan with the largest pivot.
    for (int c = 0; c < T; ++c) {
        // The row with the largest entry in column c is swapped up, so the division by the pivot
        // uses the largest value available.
        int pivot = c;
        for (int r = c + 1; r < T; ++r)
            if (std::abs(normal[r][c]) > std::abs(normal[pivot][c]))
                pivot = r;
        std::swap(normal[c], normal[pivot]);
        // Column c is cleared in every other row, above and below. In row c the columns before c
        // are already zero, which is why k starts at c.
        for (int r = 0; r < T; ++r)
            if (r != c) {
                const double f = normal[r][c] / normal[c][c];
                for (int k = c; k < T + 2; ++k)
                    normal[r][k] -= f * normal[c][k];
            }
    }
    // After the elimination the matrix is diagonal, so each coefficient is its right-hand side
    // divided by its diagonal entry.
    std::array<double, T> cL{}, cM{};
    for (int i = 0; i < T; ++i) {
        cL[i] = normal[i][T] / normal[i][i];
        cM[i] = normal[i][T + 1] / normal[i][i];
    }
    // The fit and its derivatives, from the powers' own derivatives.
    const auto fitAt = [&](double u, double v, double& L, double& M, std::array<double, 4>& J) {
        L = M = 0;
        J = {0, 0, 0, 0};
        int t = 0;
        for (int total = 0; total <= 4; ++total)
            for (int j = 0; j <= total; ++j, ++t) {
                const int i = total - j;
                const double value = std::pow(u, i) * std::pow(v, j);
                // The zero-exponent cases are set to 0 directly, because at u = 0 or v = 0 `pow(0,
                // -1)` is infinite and multiplying it by 0 would give NaN.
                const double du = i == 0 ? 0 : i * std::pow(u, i - 1) * std::pow(v, j);
                const double dv = j == 0 ? 0 : j * std::pow(u, i) * std::pow(v, j - 1);
                L += cL[t] * value;
                M += cM[t] * value;
                J[0] += cL[t] * du;
                J[1] += cL[t] * dv;
                J[2] += cM[t] * du;
                J[3] += cM[t] * dv;
            }
    };
    double L0 = 0, M0 = 0;
    std::array<double, 4> J0{};
    // L0 and M0 are the fitted direction at the pupil centre.
    fitAt(0, 0, L0, M0, J0);
    EXPECT_GT(std::hypot(L0, M0), 1e-3) << "the case must be off axis";
    // Q is the orthogonal matrix nearest to the Jacobian at the centre: a rotation when the
    // determinant is not negative, a reflection when it is. For example, J0 = [[2, 0], [0, 2]]
    // gives q = 4 and Q = identity.
    const double a = J0[0], b = J0[1], c = J0[2], d = J0[3];
    std::array<double, 4> Q{};
    if (a * d - b * c >= 0) {
        const double q = std::hypot(a + d, c - b);
        Q = {(a + d) / q, -(c - b) / q, (c - b) / q, (a + d) / q};
    } else {
        const double q = std::hypot(a - d, b + c);
        Q = {(a - d) / q, (b + c) / q, (b + c) / q, -(a - d) / q};
    }

    ComplexField field;
    field.reset(N);
    // The n×n lattice is centred in the N×N field. For example, N = 128 and n = 64 give off = 32.
    const int off = (N - n) / 2;
    const double y0 = grid.pupilY(0, 0);
    const double x0 = grid.pupilX(0, 0);
    const double pitch = grid.pupilX(0, 1) - x0;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            // Rows run down in Y from the top-left cell, with the pitch taken from the first two
            // columns.
            const double X = x0 + column * pitch;
            const double Y = y0 - row * pitch;
            // Each transform cell asks for the centre direction plus perMm times its pupil
            // position turned by Q, so direction changes linearly across the transform.
            const double targetL = L0 + perMm * (Q[0] * X + Q[1] * Y);
            const double targetM = M0 + perMm * (Q[2] * X + Q[3] * Y);
            // Newton's method starts at the pupil centre with at most 20 steps. It leaves once u²
            // + v² reaches 4, and the negated test also catches NaN. It counts as converged when
            // |du| + |dv| drops below 1e-12.
            double u = 0, v = 0, L = L0, M = M0;
            std::array<double, 4> J = J0;
            bool found = false;
            for (int step = 0; step < 20 && !found; ++step) {
                const double det = J[0] * J[3] - J[1] * J[2];
                const double du = (J[3] * (targetL - L) - J[1] * (targetM - M)) / det;
                const double dv = (-J[2] * (targetL - L) + J[0] * (targetM - M)) / det;
                u += du;
                v += dv;
                if (!(u * u + v * v < 4))
                    break;
                fitAt(u, v, L, M, J);
                found = std::abs(du) + std::abs(dv) < 1e-12;
            }
            const double sourceX = u * h, sourceY = v * h;
            // A cell that does not converge, or whose source falls outside the beam radius, stays
            // at zero in the field.
            if (!found || sourceX * sourceX + sourceY * sourceY > h * h)
                continue;
            // The OPD between the four cells about the point; dark where the nearest cell is.
            const double gu = (y0 - sourceY) / pitch;
            const double gv = (sourceX - x0) / pitch;
            const int a0 = static_cast<int>(std::floor(gu));
            const int b0 = static_cast<int>(std::floor(gv));
            double sum = 0, weight = 0;
            for (int da = 0; da <= 1; ++da)
                for (int db = 0; db <= 1; ++db) {
                    const int ra = a0 + da, rb = b0 + db;
                    // Neighbours that lie off the lattice or are unlit drop out, and the sum is
                    // then divided by the weight that remains.
                    if (ra < 0 || ra >= n || rb < 0 || rb >= n || !grid.hasOpd(ra, rb))
                        continue;
                    const double w = (da ? gu - a0 : 1 - (gu - a0)) * (db ? gv - b0 : 1 - (gv - b0));
                    sum += w * grid.opd(ra, rb);
                    weight += w;
                }
            const int na = std::clamp(static_cast<int>(std::lround(gu)), 0, n - 1);
            const int nb = std::clamp(static_cast<int>(std::lround(gv)), 0, n - 1);
            // The cell also stays dark when the nearest lattice cell is unlit, even if some of the
            // four neighbours carry OPD.
            if (!(weight > 0) || !grid.hasOpd(na, nb))
                continue;
            const double W = sum / weight;
            // (sin, cos) is i·exp(-2πiW). The constant factor i leaves the intensity unchanged.
            // The indices reflect the lattice through the field's centre.
            field.Re(N - 1 - off - row, N - 1 - off - column) = std::sin(2 * M_PI * W);
            field.Im(N - 1 - off - row, N - 1 - off - column) = std::cos(2 * M_PI * W);
        }
    FourierWork fourier;
    Fourier2D(field, fourier);
    PsfMap map;
    centredIntensity(field, map);
    return map;
}

// The largest absolute difference over the first vector's length; y must be at least as long.
// Empty input gives 0.
double largestDifference(const std::vector<double>& x, const std::vector<double>& y) {
    double worst = 0;
    for (std::size_t k = 0; k < x.size(); ++k)
        worst = std::max(worst, std::abs(x[k] - y[k]));
    return worst;
}

struct OffAxisCase {
    double fieldY; // degrees
    double fieldX;
    int gridHalf;
    int wavelength;  // the run's indices
    // When this is set, the run receives `IndexWL1` as the chief ray's index set; otherwise it
    // receives null.
    bool chiefOfWL1; // the chief ray's image point from wavelength 1, as a polychromatic run takes it
};

} // namespace

TEST(PlacePupilOnImagePlane, QuickLayoutGivesThePsfAndMtfOfTheLongWay) {
    // The Cooke triplet sample off axis (its full field is 20 degrees), near each field's best focus and
    // at the paraxial focus, on the grids the windows use.
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const ParaxialData& paraxial = ws->paraxial;
    const OffAxisCase cases[] = {
        {7, 0, 32, 1, false},  {14, 0, 32, 1, false},  {20, 0, 32, 2, true},
        {10, 10, 32, 3, true}, {-5, 12, 16, 1, false}, {14, 0, 64, 1, false},
    };
    for (const OffAxisCase& c : cases)
        for (const double focusShift : {0.0, -0.3}) {
            SCOPED_TRACE(testing::Message() << c.fieldY << " " << c.fieldX << " grid " << c.gridHalf << " WL"
                                            << c.wavelength << " shift " << focusShift);
            const SurfaceIndices& index = indexArray(lens, c.wavelength);
            PsfRunSettings s;
            s.gridHalf = c.gridHalf;
            s.wavelengthMm = wavefront::opdWavelengthMm(lens, c.wavelength);
            s.fieldY = c.fieldY;
            s.fieldX = c.fieldX;
            s.imageDistanceMm = paraxial.Bfl + focusShift;
            s.variant.imagePlane = true;
            const SurfaceIndices* chiefIndex = c.chiefOfWL1 ? &lens.IndexWL1 : nullptr;
            PsfWork work;
            SilentProgress progress;
            const PsfRun run = ComputeDiffractionPsf(lens, paraxial, index, chiefIndex, s, work, progress);
            SurfaceIndices naIndex = index;
            naIndex[0] = 1;
            // The absolute value is taken because the image-space index entry may carry a sign.
            const double imageIndex = std::abs(index[lens.SurfaceCount]);
            // perMm is the spread of directions per mm of pupil: the image-space NA divided by the
            // image index and the beam radius.
            const double perMm = imageSpaceNA(lens, paraxial, naIndex) / (imageIndex * lens.BeamHalfDiam);
            const PsfMap longWay =
                longWayImagePlanePsf(lens, paraxial, index, s, run.chief, work.grid, perMm, run.map.size);
            const double peak = *std::max_element(longWay.value.begin(), longWay.value.end());
            ASSERT_GT(peak, 0);
            // The tolerance scales with the long way's peak intensity, so it does not depend on
            // the PSF's overall scale.
            EXPECT_LT(largestDifference(run.map.value, longWay.value), 1e-6 * peak);

            // The MTF of the same field, its pupil laid out at the spread of directions of the cutoff on
            // the lattice its own trace leaves.
            const MtfRun mtf = ComputeDiffractionMtf(lens, paraxial, index, s, work, progress);
            PsfRunSettings m = s;
            m.variant = mtfPsfVariant();
            // The cutoff frequency is 2·NA/λ, so NA = cutoff·λ/2. For example, a cutoff of 400 per
            // mm at 0.00055 mm gives 0.11.
            const double cutoffNA = MtfCutoff(lens, paraxial, s.wavelengthMm) * s.wavelengthMm / 2;
            // A PSF run with the MTF's variant leaves in `work.grid` the lattice the MTF traced,
            // and returns the chief ray that the slow layout of that lattice needs.
            const wavefront::OpdGridChief mtfChief =
                ComputeDiffractionPsf(lens, paraxial, index, nullptr, m, work, progress).chief;
            const PsfMap mtfPsf = longWayImagePlanePsf(lens, paraxial, index, m, mtfChief, work.grid,
                                                       cutoffNA / (imageIndex * lens.BeamHalfDiam), mtf.N);
            ComplexField field;
            FourierWork fourier;
            // The expected curves are taken from the slow PSF by the same routine, on the same
            // number of grid rows.
            const MtfRun expected = mtfOfPsf(mtfPsf, work.grid.rows(), field, fourier);
            EXPECT_LT(largestDifference(mtf.tangential, expected.tangential), 1e-6);
            EXPECT_LT(largestDifference(mtf.sagittal, expected.sagittal), 1e-6);
        }
}
