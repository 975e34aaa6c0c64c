/*
 * Computes operand values on a working lens and turns operand grid rows into merit residuals. The
 * geometric routines run paraxial chief-ray traces by refraction and transfer, or real traces
 * through TraceThroughSystem. Every zero divisor goes through quotient, which throws
 * DivisionByZeroError with a message. ValoreOperando handles one row: it reads target and weight,
 * loads the trial into the context's working lens, lets the row's kind compute its value, writes
 * that value to Current when the kind shows it, and returns the residual. OperandGridRows hands it
 * each filled row.
 */
#include "optimize/OperandValues.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "optimize/Merit.h"
#include "optimize/OperandKinds.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/OptimizerTrace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex {

namespace {

constexpr double kPi = 3.14159265358979;

double quotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

double indexBefore(const LensSystem& lens, int surface) {
    // Surface 1 always sees index 1 before it, whatever IndexWL1[0] holds.
    return surface == 1 ? 1.0 : lens.IndexWL1[surface - 1];
}

// The full-field value of larger magnitude, the Y value on a tie.
double largerField(const LensSystem& lens) {
    return std::fabs(lens.FieldY4) >= std::fabs(lens.FieldX4) ? lens.FieldY4 : lens.FieldX4;
}

// Where the paraxial chief ray of an object at `objectDistance`, height h, crosses the vertex plane of
// surface 1 when it aims at the entrance pupil E in front of it.
double chiefStartHeight(double E, double h, double objectDistance) {
    // With E of 0 the ray starts on the axis; otherwise y = E·h/(E − OD), so E 10, h 5 and OD −100
    // give 50/110 ≈ 0.455.
    return E == 0 ? 0 : quotient(E * h, E - objectDistance, "The object lies on the entrance pupil");
}

} // namespace

bool ExitPupilNeedsField(const LensSystem& lens, double objectDistance) {
    return objectDistance == 0 && largerField(lens) == 0;
}

ExitPupilValues OptExitPupilOperand(const LensSystem& work) {
    const double OD = work.ObjectDistance;
    if (ExitPupilNeedsField(work, OD))
        throw BadNumberError(kEnterHalfFieldText);
    const double A = largerField(work);
    // The run varies the design, so its entrance pupil is traced afresh rather than taken from the
    // last update of the lens data.
    const double E = OptEntrancePupil(work);
    double y = 0, u = 0;
    if (OD == 0) {
        // For an object at infinity the chief ray enters at the field angle in degrees and heads
        // for the pupil, so it meets surface 1 at height u·E.
        u = std::tan(A * kPi / 180);
        y = u * E;
    } else {
        y = chiefStartHeight(E, work.ObjectHeight, OD);
        u = (y - work.ObjectHeight) / OD;
    }
    const int n = work.SurfaceCount;
    double yLast = y;
    for (int j = 1; j <= n; ++j) {
        const double before = indexBefore(work, j);
        const double after = work.IndexWL1[j];
        // Paraxial refraction u' = u·n/n' − (n' − n)·y/(n'·R), then transfer by the thickness
        // after the surface; yLast keeps the height on surface j before that transfer.
        u = quotient(u * before, after, "Index 0 in the chief-ray trace") -
            quotient((after - before) * y, after * work.Radius[j],
                     "Radius or index 0 in the chief-ray trace");
        yLast = y;
        y += u * work.Thickness[j];
    }
    // The ray leaving the last surface crosses the axis at z = −yLast/u from it, so yLast 2 and u
    // −0.1 give z 20 and OpExitPupil 0.05. The final transfer by Thickness[n] plays no part.
    const double z = quotient(-yLast, u, "The chief ray leaves the last surface parallel to the axis");
    return {quotient(1, z, "The chief ray crosses the axis at the last surface"), u};
}

double OptDistortionOperand(const LensSystem& work, double imageDistance) {
    const double OD = work.ObjectDistance;
    const int n = work.SurfaceCount;
    TraceSettings settings;
    settings.imageRadiusMm = 0;
    settings.imageDistanceMm = imageDistance;

    TraceRay reference;
    // A ray started at height 1e-7 gives the offset yRef that is subtracted from the real chief
    // ray's height.
    TraceThroughSystem(reference, work, work.IndexWL1, settings, 0.0, 1e-7);
    const double yRef = reference.PosY;

    const double E = OptEntrancePupil(work);
    double y = 0, u = 0, U = 0, h = work.ObjectHeight;
    if (OD == 0) {
        // A tie goes to the Y field, as in largerField. A zero field or object height becomes 0.01
        // so the paraxial image height is not 0.
        double F = std::fabs(work.FieldX4) <= std::fabs(work.FieldY4) ? work.FieldY4 : work.FieldX4;
        if (F == 0)
            F = 0.01;
        U = F * kPi / 180;
        u = std::tan(U);
        y = u * E;
    } else {
        if (h == 0)
            h = 0.01;
        y = chiefStartHeight(E, h, OD);
        u = (y - h) / OD;
    }
    const double yStart = y;
    for (int i = 1; i <= n; ++i) {
        const double before = indexBefore(work, i);
        const double after = work.IndexWL1[i];
        u = quotient(u * before, after, "Index 0 in the chief-ray trace") -
            quotient((after - before) * y, work.Radius[i] * after,
                     "Radius or index 0 in the chief-ray trace");
        // The loop transfers only between surfaces; the last gap is the given imageDistance, not
        // Thickness[n].
        if (i < n)
            y += u * work.Thickness[i];
    }
    const double yPar = y + u * imageDistance;

    // The real chief ray starts where the paraxial one does, on the vertex plane of surface 1.
    TraceSettings chief = settings;
    if (OD == 0) {
        chief.beamL = 0;
        chief.beamM = std::sin(U);
        chief.beamN = std::cos(U);
    } else {
        chief.objectHeightMm = h;
    }
    TraceRay real;
    TraceThroughSystem(real, work, work.IndexWL1, chief, 0.0, yStart);
    // For example, a real height of 10.2, yRef 0 and yPar 10 give 2 percent.
    return 100 * quotient(real.PosY - yRef - yPar, yPar, "The paraxial image height is 0");
}

std::optional<double> OptHalfDiameterOperand(const LensSystem& work, int surface) {
    const int n = work.SurfaceCount;
    if (surface < 1 || surface > n)
        return std::nullopt;
    TraceSettings settings;
    settings.entrancePupilMm = OptEntrancePupil(work);
    const ChiefDirection beam =
        ChiefDirectionOf(FieldAngleRadians(1, work.FieldY4), FieldAngleRadians(1, work.FieldX4));
    settings.beamL = beam.L;
    settings.beamM = beam.M;
    settings.beamN = beam.N;
    settings.objectHeightMm = work.ObjectHeight;
    settings.traceToImage = false;
    double largest = 0;
    // Two rays at ±BeamHalfDiam along the full-field chief direction bound the beam. The callback
    // records each ray's height on the requested surface, and the larger magnitude is kept before
    // the margin is added.
    for (const double start : {work.BeamHalfDiam, -work.BeamHalfDiam}) {
        TraceRay ray;
        double atSurface = 0;
        TraceThroughSystem(ray, work, work.IndexWL1, settings, 0.0, start, [&](int s, const TraceRay& r) {
            if (s == surface)
                atSurface = r.PosY;
        });
        largest = std::max(largest, std::fabs(atSurface));
    }
    return largest + work.SDMargin[surface];
}

double OptTotalTrackOperand(const LensSystem& work) {
    const int n = work.SurfaceCount;
    double a = 0, b = 0;
    double z = 0, zMin = 0, zMax = 0;
    for (int j = 1; j < n; ++j) {
        // A change in the sign of the index marks a reflection, which doubles that surface's tilt
        // in the folded axis.
        const bool reflection = (indexBefore(work, j) < 0) != (work.IndexWL1[j] < 0);
        const double factor = reflection ? 2 : 1;
        a -= factor * work.WorkTiltA[j];
        b -= factor * work.WorkTiltB[j];
        // When the next surface has TiltOrder 2, its own tilt joins the angles a2 and b2 used to
        // project its decentre.
        const bool tiltFirst = work.TiltOrder[j + 1] == 2;
        const double a2 = tiltFirst ? a - work.WorkTiltA[j + 1] : a;
        const double b2 = tiltFirst ? b - work.WorkTiltB[j + 1] : b;
        const double dy = work.DecenterY[j + 1];
        const double dx = work.DecenterX[j + 1];
        const double w = std::cos(a) * work.Thickness[j] - dy * std::sin(a2);
        z += dx * std::sin(b2) + std::cos(b) * w;
        // The extent includes vertex 1 at z 0. Untilted thicknesses 10 and −4 give z 10 then 6, so
        // zMin 0, zMax 10 and a track of 10. One surface or none gives 0.
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    return std::fabs(zMin) + std::fabs(zMax);
}

double EdgeThickness(double thicknessA, double radiusA, double ha, double radiusB, double hb) {
    auto sag = [](double radius, double h) {
        const double c = quotient(1, radius, "A radius of 0 in an edge thickness");
        const double root = 1 - c * c * h * h;
        if (root < 0)
            throw BadNumberError("A semi-diameter exceeds its radius of curvature");
        // Sag c·h²/(1 + √(1 − c²h²)): R 50 and h 10 give c 0.02, root 0.96 and sag ≈ 1.010.
        return c * h * h / (1 + std::sqrt(root));
    };
    return std::fabs(thicknessA - sag(radiusA, ha) + sag(radiusB, hb));
}

int OperandIndex(double number) {
    constexpr double kBeyondAny = 1e6;
    if (std::isnan(number))
        return static_cast<int>(kBeyondAny);
    // Clamping before the cast keeps a huge number at ±1e6, and NaN gives 1e6. For example, 2.5
    // gives 2, 3.5 gives 4 and 1e20 gives 1000000.
    return static_cast<int>(numtext::roundHalfEven(std::clamp(number, -kBeyondAny, kBeyondAny)));
}

double OperandCellNumber(const GridModel& operands, int row, int column) {
    // Only the row is checked, against RowCount rather than the grid's own row count; the column
    // is not checked.
    if (row < 0 || row >= operand_grid::RowCount)
        throw IndexOutOfRangeError("Operand row " + std::to_string(row) + " is not 0 to 100");
    return numtext::readNumber(operands.text(row, column));
}

double OperandResidual(std::string_view name, double v, double T, double W) {
    const OperandKind* kind = FindOperandKind(name);
    return kind ? OperandResidualOf(*kind, v, T, W) : 0;
}

OperandArguments OperandArgumentsOf(const GridModel& operands, int row) {
    OperandArguments args;
    args.first = OperandCellNumber(operands, row, operand_grid::First);
    args.second = OperandCellNumber(operands, row, operand_grid::Second);
    args.a = OperandIndex(args.first);
    args.b = OperandIndex(args.second);
    return args;
}

double ValoreOperando(GridModel& operands, int row, OptimizerContext& context, const TrialDesign& trial,
                      OptimizerState& state) {
    namespace og = operand_grid;
    const OperandKind* kind = FindOperandKind(operands.text(row, og::Name));
    if (!kind)
        return 0;
    const double T = OperandCellNumber(operands, row, og::Target);
    const double W = OperandCellNumber(operands, row, og::Weight);
    LensSystem& work = context.work;
    // Each row reloads the trial into context.work, at the state's object distance, before its
    // kind computes the value.
    LoadTrialDesign(work, trial, state.ObjectDistance);
    OperandOnTrial on{operands, OperandArgumentsOf(operands, row), work, trial, state};
    const double v = kind->value(on);
    // A kind with showsValue false still returns a residual but leaves Current as it was.
    if (kind->showsValue)
        operands.setText(row, og::Current, numtext::generalText(v, false));
    return OperandResidualOf(*kind, v, T, W);
}

std::vector<int> OperandGridRows::filledRows() const {
    std::vector<int> rows;
    // Row 0 is the header, so the scan starts at 1 and stops at RowCount or the grid's last row,
    // whichever comes first.
    for (int r = 1; r < operand_grid::RowCount && r < m_operands.rows(); ++r)
        if (OperandRowFilled(m_operands, r))
            rows.push_back(r);
    return rows;
}

double OperandGridRows::residual(int row, OptimizerContext& context, const TrialDesign& trial,
                                 OptimizerState& state) {
    return ValoreOperando(m_operands, row, context, trial, state);
}

} // namespace orvex
