#include "analysis/mtf/DiffractionPsf.h"

#include "analysis/geometric/ChromaticFocalShift.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/BatchTrace.h"
#include "core/LensSystemAccess.h"
#include "core/MeridionalTrace.h"
#include "core/TraceRay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace orvex::mtf {

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kPi = 3.14159265358979;

} // namespace

int psfTransformSize(int gridCount, PsfTransformSize rule) {
    switch (rule) {
    case PsfTransformSize::ByGrid:
        return gridCount == 32 ? 128 : 256;
    case PsfTransformSize::Always256:
        return 256;
    case PsfTransformSize::TwiceGrid:
        return 2 * gridCount;
    }
    return 256;
}

namespace {

// Clears `field` to N x N for a pupil of n rows and returns where the pupil's block starts.
int resetPupilField(int n, int N, ComplexField& field) {
    if (n > N)
        throw IndexOutOfRangeError("A pupil grid of " + std::to_string(n) +
                                   " rows does not fit a transform of " + std::to_string(N));
    field.reset(N);
    return (N - n) / 2;
}

void lightPupilCell(ComplexField& field, int i, int j, double W) {
    field.Re(i, j) = std::sin(kTwoPi * W);
    field.Im(i, j) = std::cos(kTwoPi * W);
}

} // namespace

int placePupilFunction(const wavefront::OpdGrid& grid, double beamHalfDiamMm, int N, ComplexField& field) {
    const int n = grid.rows();
    const int off = resetPupilField(n, N, field);
    const double edge = beamHalfDiamMm * beamHalfDiamMm;
    int lit = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double W = grid.opd(a, b);
            const double X = grid.pupilX(a, b);
            const double Y = grid.pupilY(a, b);
            if (!grid.hasOpd(a, b) || X * X + Y * Y > edge)
                continue;
            lightPupilCell(field, N - 1 - off - a, N - 1 - off - b, W);
            ++lit;
        }
    return lit;
}

namespace {

// The powers u^i v^j of the fit, lowest total degree first, so that the terms of a lower degree are the
// first ones of the full set.
constexpr int kFitDegree = 4;
constexpr std::size_t kFitTerms = (kFitDegree + 1) * (kFitDegree + 2) / 2;
constexpr std::array<std::size_t, kFitTerms> kPowerU = {0, 1, 0, 2, 1, 0, 3, 2, 1, 0, 4, 3, 2, 1, 0};
constexpr std::array<std::size_t, kFitTerms> kPowerV = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};

// Points of the fit worked side by side, and the outcome of comparing them.
constexpr std::size_t kLanes = 8;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));
using LaneMask = long long __attribute__((vector_size(kLanes * sizeof(double))));

// These and the functions that work on them are always inlined, so no vector crosses a call whatever the
// instruction set: the note that one would cross differently is moot.
#pragma GCC diagnostic ignored "-Wpsabi"

// |x| and, lane by lane, a where the mask is set and b elsewhere: by the bits, as every instruction set
// has them.
[[gnu::always_inline]] inline Lanes absolute(const Lanes& x) {
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(x) & (LaneMask{} + 0x7fffffffffffffffLL));
}
[[gnu::always_inline]] inline Lanes select(const LaneMask& mask, const Lanes& a, const Lanes& b) {
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(a) & mask) |
                                   (reinterpret_cast<LaneMask>(b) & ~mask));
}

// A least-squares fit of the cells' directions over the pupil, in the powers u^i v^j (i + j up to a
// degree) of u = X / h and v = Y / h: smooth, and defined between and just beyond the cells.
class DirectionFit {
  public:
    // False when the cells are too few, or too nearly on one line, for the degree.
    bool fit(const wavefront::OpdGrid& grid, const PupilDirections& d, double h, int degree) {
        const std::size_t T = static_cast<std::size_t>((degree + 1) * (degree + 2) / 2);
        const std::size_t W = T + 2;
        // The normal matrix holds sums of u^a v^b with a + b up to twice the degree: those moments are
        // summed over the cells once, with the L and M sums of every term, and the matrix read from them.
        // The cells of a lattice row share their v, so a run of cells of one v sums its powers of u
        // (and those times L and M) first and adds them in with the powers of v once.
        constexpr std::size_t P = 2 * kFitDegree + 1;
        std::array<double, P * P> moment{};
        std::array<double, kFitTerms> sumL{}, sumM{};
        // A run's sums are kept apart from the moments, where they stay in registers.
        const auto addRun = [&](const std::array<double, P>& runU,
                                const std::array<double, kFitDegree + 1>& runL,
                                const std::array<double, kFitDegree + 1>& runM, double runV) {
            std::array<double, P> pv{};
            pv[0] = 1;
            for (std::size_t e = 1; e < P; ++e)
                pv[e] = pv[e - 1] * runV;
            for (std::size_t i = 0; i < P; ++i)
                for (std::size_t j = 0; i + j < P; ++j)
                    moment[i * P + j] += runU[i] * pv[j];
            for (std::size_t t = 0; t < kFitTerms; ++t) {
                sumL[t] += runL[kPowerU[t]] * pv[kPowerV[t]];
                sumM[t] += runM[kPowerU[t]] * pv[kPowerV[t]];
            }
        };
        std::size_t count = 0;
        const int n = d.rows;
        const double perH = 1 / h;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n;) {
                // One run: the row's cells from b on that share their v.
                std::array<double, P> runU{};
                std::array<double, kFitDegree + 1> runL{}, runM{};
                double runV = 0;
                bool inRun = false;
                for (; b < n; ++b) {
                    const std::size_t k = d.at(a, b);
                    if (!d.known[k])
                        continue;
                    const double v = grid.pupilY(a, b) * perH;
                    if (inRun && v != runV)
                        break;
                    ++count;
                    const double u = grid.pupilX(a, b) * perH;
                    runV = v;
                    inRun = true;
                    const double L = d.L[k], M = d.M[k];
                    double power = 1;
#pragma GCC unroll 9
                    for (std::size_t e = 0; e < P; ++e) {
                        runU[e] += power;
                        if (e <= kFitDegree) {
                            runL[e] += power * L;
                            runM[e] += power * M;
                        }
                        power *= u;
                    }
                }
                if (inRun)
                    addRun(runU, runL, runM, runV);
            }
        if (count < 2 * T)
            return false;
        std::array<double, kFitTerms*(kFitTerms + 2)> normal{};
        for (std::size_t r = 0; r < T; ++r) {
            for (std::size_t c = 0; c < T; ++c)
                normal[r * W + c] = moment[(kPowerU[r] + kPowerU[c]) * P + kPowerV[r] + kPowerV[c]];
            normal[r * W + T] = sumL[r];
            normal[r * W + T + 1] = sumM[r];
        }
        // Gaussian elimination with the largest pivot of each column.
        double largest = 0;
        for (std::size_t r = 0; r < T; ++r)
            largest = std::max(largest, std::abs(normal[r * W + r]));
        for (std::size_t c = 0; c < T; ++c) {
            std::size_t pivot = c;
            for (std::size_t r = c + 1; r < T; ++r)
                if (std::abs(normal[r * W + c]) > std::abs(normal[pivot * W + c]))
                    pivot = r;
            if (!(std::abs(normal[pivot * W + c]) > 1e-12 * largest))
                return false;
            if (pivot != c)
                for (std::size_t k = 0; k < W; ++k)
                    std::swap(normal[c * W + k], normal[pivot * W + k]);
            for (std::size_t r = c + 1; r < T; ++r) {
                const double f = normal[r * W + c] / normal[c * W + c];
                for (std::size_t k = c; k < W; ++k)
                    normal[r * W + k] -= f * normal[c * W + k];
            }
        }
        // The terms beyond the degree keep 0, so that the evaluation may run over all of them.
        m_L = {};
        m_M = {};
        m_byV = {};
        for (std::size_t r = T; r-- > 0;) {
            double sL = normal[r * W + T];
            double sM = normal[r * W + T + 1];
            for (std::size_t c = r + 1; c < T; ++c) {
                sL -= normal[r * W + c] * m_L[c];
                sM -= normal[r * W + c] * m_M[c];
            }
            m_L[r] = sL / normal[r * W + r];
            m_M[r] = sM / normal[r * W + r];
        }
        for (std::size_t t = 0; t < kFitTerms; ++t) {
            m_byV[kPowerV[t]][kPowerU[t]] = {m_L[t], m_M[t]};
        }
        return true;
    }

    // The fitted direction at (u, v) and its derivatives, J = {dL/du, dL/dv, dM/du, dM/dv}, at kLanes points
    // at once.
    [[gnu::always_inline]] void at(const Lanes& u, const Lanes& v, Lanes& L, Lanes& M,
                                   std::array<Lanes, 4>& J) const {
        // Each power of v multiplies a polynomial in u; the sum over v by Horner's rule, the polynomials
        // and their derivatives in u the same way; L and M side by side.
        std::array<Lanes, 2> s{}, su{}, sv{};
#pragma GCC unroll 5
        for (std::size_t j = kFitDegree + 1; j-- > 0;) {
            std::array<Lanes, 2> p{}, pu{};
#pragma GCC unroll 5
            for (std::size_t i = kFitDegree - j + 1; i-- > 0;)
                for (std::size_t f = 0; f < 2; ++f) {
                    pu[f] = pu[f] * u + p[f];
                    p[f] = p[f] * u + m_byV[j][i][f];
                }
            for (std::size_t f = 0; f < 2; ++f) {
                sv[f] = sv[f] * v + s[f];
                s[f] = s[f] * v + p[f];
                su[f] = su[f] * v + pu[f];
            }
        }
        L = s[0];
        M = s[1];
        J = {su[0], sv[0], su[1], sv[1]};
    }

    // The same at one point, by the same operations.
    [[gnu::always_inline]] void at(double u, double v, double& L, double& M, std::array<double, 4>& J) const {
        Lanes l, m;
        std::array<Lanes, 4> j;
        at(Lanes{} + u, Lanes{} + v, l, m, j);
        L = l[0];
        M = m[0];
        J = {j[0][0], j[1][0], j[2][0], j[3][0]};
    }

  private:
    using Pair = std::array<double, 2>; // of L and of M
    // Term t's coefficients in L and M.
    std::array<double, kFitTerms> m_L{}, m_M{};
    // The same by power of v, then of u, both of L and M; 0 beyond the degree.
    std::array<std::array<Pair, kFitDegree + 1>, kFitDegree + 1> m_byV{};
};

// The largest whole number not above x, for an x well inside the int range: without the library's
// floor, which is a call on the baseline instruction set.
inline int floorToInt(double x) {
    const int t = static_cast<int>(x);
    return t > x ? t - 1 : t;
}

// A Newton step that leaves the pupil point where it is, and one the next step would stay below: points
// (over the beam radius) this near the solution read OPDs off by 1e-10 of a wave's gradient per radius or
// less, far below what the PSF shows.
constexpr double kStepDone = 1e-12;
constexpr double kNextStepDone = 1e-11;

// A point of the fit where it was evaluated, as a Newton step from there needs it.
struct Evaluated {
    double u = 0, v = 0, L = 0, M = 0;
    std::array<double, 4> J{};
    double inverse = 0; // 1 / det J, 0 for a singular J
    bool valid = false;

    void invert() {
        const double det = J[0] * J[3] - J[1] * J[2];
        inverse = std::abs(det) > 0 ? 1 / det : 0;
    }
};

// The transform cells' targets: cell (row, column) stands for the direction (L0, M0) plus perMm times Q
// times its lattice position (x0 + column pitch, y0 - row pitch).
struct LatticeSolve {
    const DirectionFit* fit = nullptr;
    int n = 0;
    double x0 = 0, y0 = 0, pitch = 0, L0 = 0, M0 = 0, perMm = 0;
    std::array<double, 4> Q{};
    Evaluated chief;
};

// Newton's method on the fit from e to the point (u, v) of direction (targetL, targetM); e ends as the last
// point evaluated, valid when the point was found.
[[gnu::always_inline]] inline void solveCell(const DirectionFit& fit, Evaluated& e, double targetL,
                                             double targetM, double& u, double& v) {
    u = e.u;
    v = e.v;
    double previous = 0; // the last step's size
    bool found = false;
    for (int step = 0; step < 20; ++step) {
        const std::array<double, 4>& J = e.J;
        if (e.inverse == 0)
            break;
        const double rL = targetL - e.L;
        const double rM = targetM - e.M;
        const double du = (J[3] * rL - J[1] * rM) * e.inverse;
        const double dv = (-J[2] * rL + J[0] * rM) * e.inverse;
        u += du;
        v += dv;
        if (!(u * u + v * v < 4))
            break;
        // Done after a step that leaves the point where it is, or, the steps shrinking by their square as
        // they do near the solution, when the next one would be below kNextStepDone: no need to evaluate
        // the fit there.
        const double size = std::abs(du) + std::abs(dv);
        if (size < kStepDone || (size < 1e-4 && size * size * size < kNextStepDone * previous * previous)) {
            found = true;
            break;
        }
        previous = size;
        fit.at(u, v, e.L, e.M, e.J);
        e.invert();
        e.u = u;
        e.v = v;
    }
    e.valid = found;
}

// Every transform cell's pupil point, row by row: (u, v) of cell k and whether it was found; solvedU and
// solvedV have room for kLanes more.
//
// Each cell's solve starts from the last point a neighbour's solve evaluated, a fraction of a cell away,
// where the chief ray's point may be half the pupil away. The cells of a row start from the row above, so
// they do not wait on one another: kLanes of them go side by side through the operations of solveCell,
// each lane stopping where solveCell would, for as many steps as a start from the row above mostly takes;
// the first row starts from the chief ray's point and may take as many as solveCell. A cell still unfound
// after those steps is solved on its own from the cell before it, else the one above, else the chief
// ray's point. Inlined into one function per instruction set.
[[gnu::always_inline]] inline void solveLattice(const LatticeSolve& s, double* solvedU, double* solvedV,
                                                std::uint8_t* solved) {
    const DirectionFit& fit = *s.fit;
    const int n = s.n;
    const std::size_t width = (static_cast<std::size_t>(n) + kLanes - 1) / kLanes * kLanes;
    // Per column, the last point evaluated: for the row above in one set, for this row in the other.
    enum Array : std::size_t { U, V, DirL, DirM, Ju, Jv, Ku, Kv, Inverse, Count };
    std::vector<double> store(width * (2 * Count + 4));
    double* above = store.data();
    double* here = store.data() + Count * width;
    double* const targetL = store.data() + 2 * Count * width;
    double* const targetM = targetL + width;
    std::vector<long long> courseFound(width, 0);
    std::vector<std::uint8_t> valid(static_cast<std::size_t>(n), 0);
    const auto loadState = [&](const double* set, std::size_t c) {
        Evaluated e;
        e.u = set[U * width + c];
        e.v = set[V * width + c];
        e.L = set[DirL * width + c];
        e.M = set[DirM * width + c];
        e.J = {set[Ju * width + c], set[Jv * width + c], set[Ku * width + c], set[Kv * width + c]};
        e.inverse = set[Inverse * width + c];
        e.valid = true;
        return e;
    };
    const auto keepState = [&](double* set, const Evaluated& e, std::size_t c) {
        set[U * width + c] = e.u;
        set[V * width + c] = e.v;
        set[DirL * width + c] = e.L;
        set[DirM * width + c] = e.M;
        set[Ju * width + c] = e.J[0];
        set[Jv * width + c] = e.J[1];
        set[Ku * width + c] = e.J[2];
        set[Kv * width + c] = e.J[3];
        set[Inverse * width + c] = e.inverse;
    };
    for (std::size_t c = 0; c < width; ++c)
        keepState(above, s.chief, c);

    for (int row = 0; row < n; ++row) {
        const double Y = s.y0 - row * s.pitch;
        const std::size_t first = static_cast<std::size_t>(row) * static_cast<std::size_t>(n);
        // From the row above, a step, the fit and a second step meet the stop test.
        const int steps = row == 0 ? 20 : 2;
        for (std::size_t c = 0; c < width; c += kLanes) {
            Lanes column;
            for (std::size_t k = 0; k < kLanes; ++k)
                column[k] = static_cast<double>(c + k);
            const Lanes X = s.x0 + column * s.pitch;
            const Lanes tL = s.L0 + s.perMm * (s.Q[0] * X + s.Q[1] * Y);
            const Lanes tM = s.M0 + s.perMm * (s.Q[2] * X + s.Q[3] * Y);
            std::memcpy(targetL + c, &tL, sizeof tL);
            std::memcpy(targetM + c, &tM, sizeof tM);
            Lanes eu, ev, eL, eM, eInverse;
            std::array<Lanes, 4> eJ;
            std::memcpy(&eu, above + U * width + c, sizeof eu);
            std::memcpy(&ev, above + V * width + c, sizeof ev);
            std::memcpy(&eL, above + DirL * width + c, sizeof eL);
            std::memcpy(&eM, above + DirM * width + c, sizeof eM);
            for (std::size_t k = 0; k < 4; ++k)
                std::memcpy(&eJ[k], above + (Ju + k) * width + c, sizeof eJ[k]);
            std::memcpy(&eInverse, above + Inverse * width + c, sizeof eInverse);
            Lanes previous{}, u{}, v{};
            LaneMask going = ~LaneMask{}, found{};
            for (int step = 0; step < steps; ++step) {
                going &= eInverse != 0;
                const Lanes rL = tL - eL;
                const Lanes rM = tM - eM;
                const Lanes du = (eJ[3] * rL - eJ[1] * rM) * eInverse;
                const Lanes dv = (-eJ[2] * rL + eJ[0] * rM) * eInverse;
                const Lanes un = eu + du;
                const Lanes vn = ev + dv;
                going &= un * un + vn * vn < 4;
                const Lanes size = absolute(du) + absolute(dv);
                const LaneMask stop =
                    going & ((size < kStepDone) |
                             ((size < 1e-4) & (size * size * size < kNextStepDone * previous * previous)));
                u = select(stop, un, u);
                v = select(stop, vn, v);
                found |= stop;
                going &= ~stop;
                bool anyGoing = false;
                for (std::size_t k = 0; k < kLanes; ++k)
                    anyGoing = anyGoing || going[k] != 0;
                if (step + 1 == steps || !anyGoing)
                    break;
                previous = size;
                Lanes L, M;
                std::array<Lanes, 4> J;
                fit.at(un, vn, L, M, J);
                const Lanes det = J[0] * J[3] - J[1] * J[2];
                const Lanes inverse = select(absolute(det) > 0, 1 / det, Lanes{});
                eu = select(going, un, eu);
                ev = select(going, vn, ev);
                eL = select(going, L, eL);
                eM = select(going, M, eM);
                for (std::size_t k = 0; k < 4; ++k)
                    eJ[k] = select(going, J[k], eJ[k]);
                eInverse = select(going, inverse, eInverse);
            }
            std::memcpy(here + U * width + c, &eu, sizeof eu);
            std::memcpy(here + V * width + c, &ev, sizeof ev);
            std::memcpy(here + DirL * width + c, &eL, sizeof eL);
            std::memcpy(here + DirM * width + c, &eM, sizeof eM);
            for (std::size_t k = 0; k < 4; ++k)
                std::memcpy(here + (Ju + k) * width + c, &eJ[k], sizeof eJ[k]);
            std::memcpy(here + Inverse * width + c, &eInverse, sizeof eInverse);
            // Past the row's end the lanes write into the next row's cells, which that row writes again.
            std::memcpy(solvedU + first + c, &u, sizeof u);
            std::memcpy(solvedV + first + c, &v, sizeof v);
            std::memcpy(courseFound.data() + c, &found, sizeof found);
        }

        for (int column = 0; column < n; ++column) {
            const auto c = static_cast<std::size_t>(column);
            if ((row == 0 || valid[c]) && courseFound[c]) {
                valid[c] = 1;
            } else {
                Evaluated e = column > 0 && valid[c - 1] ? loadState(here, c - 1)
                              : row > 0 && valid[c]      ? loadState(above, c)
                                                         : s.chief;
                solveCell(fit, e, targetL[c], targetM[c], solvedU[first + c], solvedV[first + c]);
                keepState(here, e, c);
                valid[c] = e.valid ? 1 : 0;
            }
            solved[first + c] = valid[c];
        }
        std::swap(above, here);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx512f,avx512dq,avx512vl"))) void
solveLatticeAvx512(const LatticeSolve& s, double* u, double* v, std::uint8_t* solved) {
    solveLattice(s, u, v, solved);
}
__attribute__((target("avx2"))) void solveLatticeAvx2(const LatticeSolve& s, double* u, double* v,
                                                      std::uint8_t* solved) {
    solveLattice(s, u, v, solved);
}
#endif
void solveLatticeBaseline(const LatticeSolve& s, double* u, double* v, std::uint8_t* solved) {
    solveLattice(s, u, v, solved);
}

// solveLattice on the widest instruction set the processor has: the same operations, the same numbers.
void solveLatticeBest(const LatticeSolve& s, double* u, double* v, std::uint8_t* solved) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const int best = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
            __builtin_cpu_supports("avx512vl"))
            return 2;
        return __builtin_cpu_supports("avx2") ? 1 : 0;
    }();
    if (best == 2)
        return solveLatticeAvx512(s, u, v, solved);
    if (best == 1)
        return solveLatticeAvx2(s, u, v, solved);
#endif
    solveLatticeBaseline(s, u, v, solved);
}
// Below this the chief ray counts as axial: the obliquity would change the frequencies by 1e-12 or less.
constexpr double kAxialDirection = 1e-6;
constexpr double kAxialChief = 1e-8;

} // namespace

int placePupilOnImagePlane(const wavefront::OpdGrid& grid, const PupilDirections& directions,
                           double beamHalfDiamMm, double directionPerMm, int N, ComplexField& field) {
    const int n = grid.rows();
    const double h = std::abs(beamHalfDiamMm);
    if (n < 2 || directions.rows != n || !(h > 0) || !(directionPerMm > 0))
        return placePupilFunction(grid, beamHalfDiamMm, N, field);
    // A chief ray that far inside the axial bound leaves the fit's centre inside it too: no fit needed.
    if (std::hypot(directions.chiefL, directions.chiefM) <= kAxialChief)
        return placePupilFunction(grid, beamHalfDiamMm, N, field);
    DirectionFit fit;
    bool fitted = false;
    for (int degree = kFitDegree; degree >= 1 && !fitted; --degree)
        fitted = fit.fit(grid, directions, h, degree);
    if (!fitted)
        return placePupilFunction(grid, beamHalfDiamMm, N, field);
    double L0 = 0, M0 = 0;
    std::array<double, 4> J0{};
    fit.at(0.0, 0.0, L0, M0, J0);
    if (!(std::hypot(L0, M0) > kAxialDirection))
        return placePupilFunction(grid, beamHalfDiamMm, N, field);
    // How the pupil's directions turn about the chief ray (or mirror, after a reflection): the orthogonal
    // part of their rate of change there. An axial image has the same turn with the spread directionPerMm.
    const double a = J0[0], b = J0[1], c = J0[2], d = J0[3];
    std::array<double, 4> Q{};
    if (a * d - b * c >= 0) {
        const double q = std::hypot(a + d, c - b);
        Q = {(a + d) / q, -(c - b) / q, (c - b) / q, (a + d) / q};
    } else {
        const double q = std::hypot(a - d, b + c);
        Q = {(a - d) / q, (b + c) / q, (b + c) / q, -(a - d) / q};
    }
    if (!std::isfinite(Q[0] + Q[1] + Q[2] + Q[3]))
        return placePupilFunction(grid, beamHalfDiamMm, N, field);

    const int off = resetPupilField(n, N, field);
    // The lattice: rows down from y0, columns across from x0, one pitch apart.
    LatticeSolve s;
    s.fit = &fit;
    s.n = n;
    s.y0 = grid.pupilY(0, 0);
    s.x0 = grid.pupilX(0, 0);
    s.pitch = grid.pupilX(0, 1) - s.x0;
    s.L0 = L0;
    s.M0 = M0;
    s.perMm = directionPerMm;
    s.Q = Q;
    s.chief.L = L0;
    s.chief.M = M0;
    s.chief.J = J0;
    s.chief.invert();
    s.chief.valid = true;
    const auto cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<double> solvedU(cells + kLanes), solvedV(cells + kLanes);
    std::vector<std::uint8_t> solved(cells);
    solveLatticeBest(s, solvedU.data(), solvedV.data(), solved.data());

    const double y0 = s.y0, x0 = s.x0, perPitch = 1 / s.pitch;
    const double edge = beamHalfDiamMm * beamHalfDiamMm;
    // The OPDs with a margin of one dark cell about them, and which cells hold one, so that reading the
    // four cells about a point needs no test of the lattice's edges.
    const auto padded = static_cast<std::size_t>(n + 2);
    std::vector<double> opd(2 * padded * padded, 0.0);
    double* const held = opd.data() + padded * padded;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (grid.hasOpd(a, b)) {
                const std::size_t k =
                    static_cast<std::size_t>(a + 1) * padded + static_cast<std::size_t>(b + 1);
                opd[k] = grid.opd(a, b);
                held[k] = 1;
            }
    int lit = 0;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(n) +
                                  static_cast<std::size_t>(column);
            if (!solved[k])
                continue;
            const double sourceX = solvedU[k] * h;
            const double sourceY = solvedV[k] * h;
            if (sourceX * sourceX + sourceY * sourceY > edge)
                continue;
            // Its OPD between the four cells about it, from those that hold one.
            const double gu = (y0 - sourceY) * perPitch;
            const double gv = (sourceX - x0) * perPitch;
            const int a0 = floorToInt(gu);
            const int b0 = floorToInt(gv);
            const double fu = gu - a0;
            const double fv = gv - b0;
            // A point whose nearest cell is blocked stays dark, as that cell would. Inside the beam circle
            // the point lies within half a cell of the lattice, its four cells in the margined arrays;
            // beyond them no cell about it holds an OPD.
            const int na = std::clamp(a0 + (fu >= 0.5 ? 1 : 0), 0, n - 1);
            const int nb = std::clamp(b0 + (fv >= 0.5 ? 1 : 0), 0, n - 1);
            if (a0 < -1 || a0 >= n || b0 < -1 || b0 >= n ||
                !held[static_cast<std::size_t>(na + 1) * padded + static_cast<std::size_t>(nb + 1)])
                continue;
            const std::size_t p =
                static_cast<std::size_t>(a0 + 1) * padded + static_cast<std::size_t>(b0 + 1);
            const double w00 = (1 - fu) * (1 - fv), w01 = (1 - fu) * fv, w10 = fu * (1 - fv), w11 = fu * fv;
            const double sum =
                w00 * opd[p] + w01 * opd[p + 1] + w10 * opd[p + padded] + w11 * opd[p + padded + 1];
            const double weight =
                w00 * held[p] + w01 * held[p + 1] + w10 * held[p + padded] + w11 * held[p + padded + 1];
            if (!(weight > 0))
                continue;
            lightPupilCell(field, N - 1 - off - row, N - 1 - off - column, sum / weight);
            ++lit;
        }
    return lit;
}

void centredIntensity(const ComplexField& field, PsfMap& map) {
    const int N = field.size;
    const auto H = static_cast<std::size_t>(N / 2);
    const auto n = static_cast<std::size_t>(N);
    map.size = N;
    map.value.resize(n * n);
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t i = (a + H) % n;
        const double* re = field.re.data() + i * n;
        const double* im = field.im.data() + i * n;
        double* to = map.value.data() + a * n;
        // Column b takes column (b + H) mod N: the row's second half, then its first.
        for (std::size_t b = 0; b < n - H; ++b)
            to[b] = re[b + H] * re[b + H] + im[b + H] * im[b + H];
        for (std::size_t b = n - H; b < n; ++b)
            to[b] = re[b + H - n] * re[b + H - n] + im[b + H - n] * im[b + H - n];
    }
}

PsfRun ComputeDiffractionPsf(const LensSystem& lens, const ParaxialData& paraxial,
                             const SurfaceIndices& index, const SurfaceIndices* chiefIndex,
                             const PsfRunSettings& settings, PsfWork& work, Progress& progress) {
    wavefront::OpdGridSettings trace;
    trace.gridHalf = settings.gridHalf;
    trace.wavelengthMm = settings.wavelengthMm;
    trace.fieldY = settings.fieldY;
    trace.fieldX = settings.fieldX;
    trace.imageDistanceMm = settings.imageDistanceMm;
    trace.imageRadiusMm = settings.imageRadiusMm;
    trace.zeroHeightMm = settings.variant.zeroHeightMm;
    trace.lattice = wavefront::LatticeRounding::SinglePrecisionSteps;
    trace.shiftExitPupilByChief = settings.variant.shiftExitPupil;
    trace.chiefIndex = chiefIndex;
    trace.finiteObjectX = settings.variant.finiteObjectX;
    trace.apertureAfterMirrorTurn = settings.variant.apertureAfterMirrorTurn;
    trace.directions = settings.variant.imagePlane ? &work.directions : nullptr;

    PsfRun run;
    ProgressShare pupilShare(progress, 0, 0.5);
    run.chief = wavefront::TraceOpdGrid(lens, paraxial, index, trace, work.grid, pupilShare);
    run.gridCount = work.grid.rows();

    if (settings.variant.statistics) {
        double sum = 0;
        for (int a = 0; a < run.gridCount; ++a)
            for (int b = 0; b < run.gridCount; ++b)
                if (const double W = work.grid.opd(a, b); W != 0) {
                    sum += W;
                    ++run.litCells;
                }
        if (run.litCells == 0)
            throw DivisionByZeroError("No ray of the pupil grid reaches the image");
        const double mean = sum / run.litCells;
        double squares = 0;
        for (int a = 0; a < run.gridCount; ++a)
            for (int b = 0; b < run.gridCount; ++b)
                if (const double W = work.grid.opd(a, b); W != 0)
                    squares += (W - mean) * (W - mean);
        run.rms = std::sqrt(squares / run.litCells);
    }

    const int N = psfTransformSize(run.gridCount, settings.variant.transformSize);
    int lit = 0;
    if (settings.variant.imagePlane) {
        SurfaceIndices naIndex = index;
        naIndex[0] = 1;
        const double na = settings.variant.imagePlaneNA != 0 ? settings.variant.imagePlaneNA
                                                             : imageSpaceNA(lens, paraxial, naIndex);
        const double imageIndex = std::abs(index[lens.SurfaceCount]);
        const double perMm = imageIndex > 0 && lens.BeamHalfDiam != 0
                                 ? std::abs(na) / (imageIndex * std::abs(lens.BeamHalfDiam))
                                 : 0.0;
        lit = placePupilOnImagePlane(work.grid, work.directions, lens.BeamHalfDiam, perMm, N, work.field);
    } else {
        lit = placePupilFunction(work.grid, lens.BeamHalfDiam, N, work.field);
    }
    const double lines = 2.0 * N;
    Fourier2D(work.field, work.fourier,
              [&](int pass, int line) { progress.report(0.5 + 0.5 * ((pass - 1) * N + line + 1) / lines); });
    centredIntensity(work.field, run.map);
    if (settings.variant.statistics) {
        // The same pupil without aberration peaks at the square of its lit cells, every one adding 1.
        double peak = 0;
        for (const double v : run.map.value)
            peak = std::max(peak, v);
        run.strehl = lit == 0 ? 0 : peak / (static_cast<double>(lit) * lit);
    }
    return run;
}

PolychromaticSet polychromaticWavelengths(const LensSystem& lens) {
    PolychromaticSet set;
    float shortest = 111111;
    float longest = 0;
    for (int i = 1; i <= lens.WLCount; ++i) {
        shortest = std::min(shortest, lens.WL[i]);
        longest = std::max(longest, lens.WL[i]);
    }
    auto& wl = set.wavelengthUm;
    wl[1] = shortest;
    wl[6] = longest;
    for (int j = 2; j <= 5; ++j)
        wl[static_cast<std::size_t>(j)] = shortest + (j - 1) * (static_cast<double>(longest) - shortest) / 5;
    const double design = lens.WL[1];
    double nearest = 1000;
    for (int j = 1; j <= 6; ++j)
        if (const double d = std::abs(design - wl[static_cast<std::size_t>(j)]); d < nearest) {
            nearest = d;
            set.k = j;
        }
    wl[static_cast<std::size_t>(set.k)] = design;

    auto& w = set.weight;
    for (int i = 1; i <= 6; ++i) {
        if (i == set.k)
            w[static_cast<std::size_t>(i)] = 1;
        if (lens.WL[i] == shortest)
            w[1] = lens.WLWeight[i];
        if (lens.WL[i] == longest)
            w[6] = lens.WLWeight[i];
    }
    // Linear from each end's weight up to 1 at the design wavelength.
    const int k = set.k;
    for (int j = 2; j <= 5; ++j) {
        double& wj = w[static_cast<std::size_t>(j)];
        if (j == k)
            wj = 1;
        else if (j < k)
            wj = w[1] + (1 - w[1]) * (j - 1) / (k - 1);
        else
            wj = w[6] + (1 - w[6]) * (6 - j) / (6 - k);
    }
    return set;
}

double imageSpaceNA(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index) {
    if (lens.ObjectDistance == 0) {
        if (paraxial.FNumber == 0)
            throw DivisionByZeroError("The F-number is 0");
        return 1 / (2 * paraxial.FNumber);
    }
    TraceRay ray;
    ray.MerU = std::atan(lens.BeamHalfDiam / lens.ObjectDistance);
    ray.MerQ = std::sin(ray.MerU) * lens.ObjectDistance;
    for (int s = 1; s <= lens.SurfaceCount; ++s) {
        ray.Radius = lens.Radius[s];
        ray.Distance = lens.Thickness[s];
        ray.IndexBefore = s == 1 ? 1.0 : index[s - 1];
        ray.IndexAfter = index[s];
        ray.MerSurfaceType = lens.SurfaceType[s];
        ray.MerA4 = lens.A4[s];
        ray.MerA6 = lens.A6[s];
        ray.MerA8 = lens.A8[s];
        ray.Conic = lens.Conic[s];
        const float type = lens.SurfaceType[s];
        if (type == surface_type::Sphere || type == surface_type::ObsScreen)
            TraceMeridionalSphere(ray, s);
        else if (type == surface_type::Conic || type == surface_type::HighOrder)
            TraceMeridionalAsphere(ray, s);
    }
    const double after = ray.MerUAfter == 0 ? 1e-6 : ray.MerUAfter;
    return std::abs(std::sin(after) * ray.IndexAfter);
}

PsfSampling psfSampling(double wavelengthMm, double numericalAperture, int gridCount, int N) {
    if (numericalAperture == 0 || N == 0)
        throw DivisionByZeroError("The numerical aperture is 0");
    PsfSampling s;
    s.numericalAperture = numericalAperture;
    s.samplePitchMm = wavelengthMm / (2 * numericalAperture) * gridCount / N;
    s.patchSizeMm = s.samplePitchMm * N;
    return s;
}

namespace {

// The periodic interpolant of N samples about a sample x away: sin(pi x) / (N tan(pi x / N)).
double periodicSinc(double x, int N) {
    if (std::abs(x) <= 1e-12)
        return 1;
    const double t = std::tan(kPi * x / N);
    return std::abs(t) < 1e-300 ? 1.0 : std::sin(kPi * x) / (N * t);
}

// Half the width of the interpolation window, in samples. A PSF's samples are those of an intensity
// whose band ends at a quarter of the sampling rate (the pupil fills half the transform or less), so a
// window of 2 x 16 samples interpolates it to about 1e-7 of the peak; a map no wider than the window
// takes every sample.
constexpr int kResampleHalfWidth = 16;
constexpr double kResampleWindowShape = 10; // Kaiser's beta

// The modified Bessel function I0 by its power series, which converges fast for the window's arguments.
double besselI0(double x) {
    const double q = x * x / 4;
    double term = 1;
    double sum = 1;
    for (int k = 1; k < 60 && term > 1e-17 * sum; ++k) {
        term *= q / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

// For each output sample of one axis: where its taps start (in samples of the map, before wrapping) and
// their weights, or no taps for a position beyond the map.
struct ResampleTaps {
    int width = 0;              // taps per output sample
    std::vector<int> first;     // -1 - width for a dark output
    std::vector<double> weight; // width per output sample
};

ResampleTaps resampleTaps(int N, double ratio) {
    ResampleTaps taps;
    const bool whole = N <= 2 * kResampleHalfWidth;
    taps.width = whole ? N : 2 * kResampleHalfWidth;
    taps.first.assign(static_cast<std::size_t>(N), 0);
    taps.weight.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(taps.width), 0.0);
    const double H = N / 2;
    const double norm = besselI0(kResampleWindowShape);
    for (int a = 0; a < N; ++a) {
        const double u = H + (a - H) * ratio;
        // Beyond the map, or no position at all (a pitch ratio of 1e30 or more, from a wavelength far
        // beyond the catalogs'): dark.
        if (!(u >= -0.5 && u <= N - 0.5)) {
            taps.first[static_cast<std::size_t>(a)] = -1 - taps.width;
            continue;
        }
        const int first = whole ? 0 : static_cast<int>(std::floor(u)) - kResampleHalfWidth + 1;
        taps.first[static_cast<std::size_t>(a)] = first;
        double* w = &taps.weight[static_cast<std::size_t>(a) * static_cast<std::size_t>(taps.width)];
        double sum = 0;
        for (int t = 0; t < taps.width; ++t) {
            const double x = u - (first + t);
            double window = 1;
            if (!whole) {
                const double s = x / kResampleHalfWidth;
                window = s * s >= 1 ? 0 : besselI0(kResampleWindowShape * std::sqrt(1 - s * s)) / norm;
            }
            w[t] = periodicSinc(x, N) * window;
            sum += w[t];
        }
        // The whole periodic interpolant adds up to 1; the window's share is brought back to it, so that
        // a flat map stays flat.
        if (!whole && sum != 0)
            for (int t = 0; t < taps.width; ++t)
                w[t] /= sum;
    }
    return taps;
}

} // namespace

namespace {

// to[b] = (((to[b] + w0 f0[b]) + w1 f1[b]) + w2 f2[b]) + w3 f3[b] for n samples: four taps added one
// after the other, in runs of a fixed length that the compiler turns into vector instructions.
void addFourTaps(double* __restrict to, const double* __restrict f0, const double* __restrict f1,
                 const double* __restrict f2, const double* __restrict f3, const double* w, std::size_t n) {
    const double w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
    constexpr std::size_t kRun = 8;
    std::size_t b = 0;
    for (; b + kRun <= n; b += kRun)
        for (std::size_t k = 0; k < kRun; ++k)
            to[b + k] = (((to[b + k] + w0 * f0[b + k]) + w1 * f1[b + k]) + w2 * f2[b + k]) + w3 * f3[b + k];
    for (; b < n; ++b)
        to[b] = (((to[b] + w0 * f0[b]) + w1 * f1[b]) + w2 * f2[b]) + w3 * f3[b];
}

// Output row a of `out` (N x N) as the sum over the taps of row a of the input rows they name (the map
// taken as periodic), the taps in order; a dark row stays 0.
void resampleRows(const std::vector<double>& in, const ResampleTaps& taps, int N, std::vector<double>& out) {
    const auto n = static_cast<std::size_t>(N);
    out.assign(n * n, 0.0);
    const int width = taps.width;
    const auto source = [&](int m) { return &in[static_cast<std::size_t>(((m % N) + N) % N) * n]; };
    for (std::size_t a = 0; a < n; ++a) {
        const int first = taps.first[a];
        if (first < -width)
            continue;
        const double* w = &taps.weight[a * static_cast<std::size_t>(width)];
        double* to = &out[a * n];
        int t = 0;
        for (; t + 4 <= width; t += 4)
            addFourTaps(to, source(first + t), source(first + t + 1), source(first + t + 2),
                        source(first + t + 3), w + t, n);
        for (; t < width; ++t) {
            const double* f = source(first + t);
            for (std::size_t b = 0; b < n; ++b)
                to[b] += w[t] * f[b];
        }
    }
}

// The N x N matrix `in` transposed into `out`, a block at a time.
void transpose(const std::vector<double>& in, int N, std::vector<double>& out) {
    const auto n = static_cast<std::size_t>(N);
    constexpr std::size_t kBlock = 16;
    out.resize(n * n);
    for (std::size_t i0 = 0; i0 < n; i0 += kBlock)
        for (std::size_t j0 = 0; j0 < n; j0 += kBlock)
            for (std::size_t i = i0; i < std::min(n, i0 + kBlock); ++i)
                for (std::size_t j = j0; j < std::min(n, j0 + kBlock); ++j)
                    out[j * n + i] = in[i * n + j];
}

// The map with output row a taken from map row H + (a - H) ratio and output column b from map column
// H + (b - H) ratio. The samples are those of a band-limited intensity, so the value between them
// is their periodic interpolant; straight lines between samples would cut the peak of a pattern sampled
// near two samples a fringe. The interpolant is separable: down the columns first, then along the rows,
// each output sample from the window of samples about its position (the map taken as periodic). The
// second pass runs on the first's transpose, so that both add whole rows, which keeps every sum in the
// order of its taps and lets the rows' samples be added side by side.
PsfMap resampleBothAxes(const PsfMap& map, double ratio) {
    const int N = map.size;
    const ResampleTaps taps = resampleTaps(N, ratio);
    // The passes' buffers stay with the thread from call to call: fresh half megabytes cost more in page
    // faults than the passes do in arithmetic.
    thread_local std::vector<double> down, across;
    resampleRows(map.value, taps, N, down);
    transpose(down, N, across);
    resampleRows(across, taps, N, down);
    PsfMap out;
    out.size = N;
    transpose(down, N, out.value);
    return out;
}

} // namespace

PsfMap resamplePsf(const PsfMap& map, double fromPitch, double toPitch) {
    if (fromPitch == toPitch || fromPitch <= 0 || map.size == 0)
        return map;
    return resampleBothAxes(map, toPitch / fromPitch);
}

PsfMap resamplePsfKeepingEnergy(const PsfMap& map, double fromPitch, double toPitch) {
    PsfMap out = resamplePsf(map, fromPitch, toPitch);
    double before = 0;
    double after = 0;
    for (const double v : map.value)
        before += v;
    for (const double v : out.value)
        after += v;
    if (after > 0 && before > 0)
        for (double& v : out.value)
            v *= before / after;
    return out;
}

PsfRange psfRange(const PsfMap& map) {
    PsfRange r;
    r.floor = 1e15f;
    r.peak = 0;
    for (const double v : map.value) {
        if (v > r.peak)
            r.peak = static_cast<float>(v);
        if (v < r.floor)
            r.floor = static_cast<float>(v);
    }
    r.range = r.peak - r.floor;
    return r;
}

PsfRunSettings psfRunSettings(const LensSystem& lens, const DiffractionPsfSettings& settings,
                              double wavelengthMm) {
    const wavefront::FieldValues field = wavefront::fieldPointValues(lens, settings.field);
    PsfRunSettings run;
    run.gridHalf = settings.gridHalf;
    run.wavelengthMm = wavelengthMm;
    run.fieldY = field.y;
    run.fieldX = field.x;
    run.imageDistanceMm = settings.imageDistanceMm;
    run.imageRadiusMm = settings.imageRadiusMm;
    return run;
}

double forEachPolychromaticRun(const LensSystem& lens, const glass::GlassRegisters& environment,
                               const PolychromaticSet& set, Progress& progress, const PolychromaticRun& run) {
    double weightSum = 0;
    for (int j = 1; j <= 6; ++j) {
        if (j > 1 && progress.stopRequested())
            throw OrvexError(kPsfStoppedText);
        const double wavelengthUm = set.wavelengthUm[static_cast<std::size_t>(j)];
        const double weight = set.weight[static_cast<std::size_t>(j)];
        const SurfaceIndices index = IndicesAtWavelength(lens, environment, static_cast<float>(wavelengthUm));
        ProgressShare share(progress, (j - 1) / 6.0, 1 / 6.0);
        run(j, index, wavelengthUm / 1000, weight, share);
        weightSum += weight;
    }
    if (weightSum == 0)
        throw DivisionByZeroError("The weights of the polychromatic mix add up to 0");
    return weightSum;
}

namespace {

void finish(DiffractionPsfResult& r, const LensSystem& lens, const ParaxialData& paraxial,
            const SurfaceIndices& naIndex, double wavelengthMm) {
    // A map, scale or figure that is not a finite number would be drawn as a valid-looking picture.
    bool finite = std::isfinite(r.strehl) && std::isfinite(r.rms);
    for (double v : r.map.value)
        finite = finite && std::isfinite(v);
    if (!finite)
        throw OverflowError("The PSF is not a finite number: check the B.F.L.");
    r.range = psfRange(r.map);
    r.sampling = psfSampling(wavelengthMm, imageSpaceNA(lens, paraxial, naIndex), r.gridCount, r.map.size);
    r.valid = true;
}

} // namespace

DiffractionPsfResult computeDiffractionPsfUpdate(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionPsfSettings& settings, PsfWork& work,
                                                 Progress& progress) {
    DiffractionPsfResult r;
    try {
        if (!settings.polychromatic) {
            const SurfaceIndices& index = indexArray(lens, settings.wavelength);
            const double wavelengthMm = wavefront::opdWavelengthMm(lens, settings.wavelength);
            PsfRunSettings one = psfRunSettings(lens, settings, wavelengthMm);
            one.variant.imagePlane = true;
            PsfRun run = ComputeDiffractionPsf(lens, paraxial, index, nullptr, one, work, progress);
            r.map = std::move(run.map);
            r.gridCount = run.gridCount;
            r.strehl = run.strehl;
            r.rms = run.rms;
            SurfaceIndices naIndex = index;
            naIndex[0] = 1;
            finish(r, lens, paraxial, naIndex, wavelengthMm);
            return r;
        }
        r.set = polychromaticWavelengths(lens);
        const double designMm = static_cast<double>(lens.WL[1]) / 1000;
        const double na = imageSpaceNA(lens, paraxial, lens.IndexWL1);
        const double weightSum = forEachPolychromaticRun(
            lens, environment, r.set, progress,
            [&](int j, const SurfaceIndices& index, double wavelengthMm, double weight, Progress& share) {
                PsfRunSettings one = psfRunSettings(lens, settings, wavelengthMm);
                one.variant.imagePlane = true;
                one.variant.imagePlaneNA = na;
                PsfRun run = ComputeDiffractionPsf(lens, paraxial, index, &lens.IndexWL1, one, work, share);
                if (j == 1) {
                    r.map.size = run.map.size;
                    r.map.value.assign(run.map.value.size(), 0.0);
                    r.gridCount = run.gridCount;
                }
                if (run.map.size != r.map.size)
                    throw OrvexError("The wavelengths of the mix differ in transform size");
                if (j == r.set.k)
                    r.rms = run.rms;
                const PsfSampling own = psfSampling(wavelengthMm, na, run.gridCount, run.map.size);
                const PsfSampling design = psfSampling(designMm, na, run.gridCount, run.map.size);
                // A map spread over more samples would otherwise weigh in with (own / design pitch)^2
                // times its share.
                const PsfMap resampled =
                    resamplePsfKeepingEnergy(run.map, own.samplePitchMm, design.samplePitchMm);
                for (std::size_t c = 0; c < r.map.value.size(); ++c)
                    r.map.value[c] += weight * resampled.value[c];
                r.strehl += weight * run.strehl;
            });
        for (double& v : r.map.value)
            v /= weightSum;
        r.strehl /= weightSum;
        SurfaceIndices naIndex = lens.IndexWL1;
        naIndex[0] = 1;
        finish(r, lens, paraxial, naIndex, designMm);
    } catch (const OrvexError& error) {
        r = DiffractionPsfResult();
        r.status = error.what();
    }
    return r;
}

} // namespace orvex::mtf
