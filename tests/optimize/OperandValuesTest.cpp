/*
 * Tests how operand rows are valued, both inside an optimisation run and in the update shown
 * between runs. OperandResidual turns a value, target and weight into a residual. ValoreOperando
 * values one grid row on a trial design and writes its Current cell, which later rows such as
 * OPER. SUM read back. OperandKinds is the list each kind is looked up in. The traced operands
 * measure a design directly. UpdateOperands fills the Current and Contribution columns, or stops
 * at the first refused row and returns its message. biconvex and fillGrid build the small design
 * and the grid most tests share.
 */
#include "optimize/OperandValues.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "optimize/OperandKinds.h"
#include "optimize/OperandUpdate.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/OptimizerDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace orvex {
namespace {

namespace og = operand_grid;

// Radius used for flat surfaces in these designs.
constexpr double kFlat = 99999999990;

// A biconvex lens R +-50, thickness 5, n = 1.5, semi-diameters 10, stop on surface 1, half field 5 deg.
LensSystem biconvex() {
    LensSystem lens;
    lens.SurfaceCount = 2;
    lens.Radius[1] = 50;
    lens.Radius[2] = -50;
    lens.Radius[3] = kFlat;
    lens.Thickness[1] = 5;
    lens.Thickness[2] = 48;
    for (int s = 1; s <= 2; ++s) {
        lens.SurfaceType[s] = surface_type::Sphere;
        lens.SemiDiam[s] = 10;
    }
    for (int s = 0; s <= 3; ++s)
        lens.TiltOrder[s] = 1;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1.5;
    lens.IndexWL1[2] = 1;
    lens.Stop = 1;
    lens.BeamHalfDiam = 10;
    lens.FieldY4 = 5;
    lens.WL[1] = 0.5876f;
    lens.WLCount = 1;
    return lens;
}

// One operand row as it is typed into the grid: name, first and second arguments, target and
// weight.
struct Row {
    std::string name, first, second, target, weight;
};

// The operand grid with `rows` from row 1 on, the header's Current caption in row 0.
void fillGrid(GridModel& grid, const std::vector<Row>& rows) {
    // Every cell is cleared first, so a grid filled again by another call keeps nothing from the
    // earlier rows.
    for (int r = 0; r < og::RowCount; ++r)
        for (int c = 0; c < og::ColumnCount; ++c)
            grid.setText(r, c, "");
    grid.setText(0, og::Current, " Current");
    int r = 1;
    for (const Row& row : rows) {
        grid.setText(r, og::Name, row.name);
        grid.setText(r, og::First, row.first);
        grid.setText(r, og::Second, row.second);
        grid.setText(r, og::Target, row.target);
        grid.setText(r, og::Weight, row.weight);
        ++r;
    }
}

// A met bound gives 0, as with MIN AXIAL THICK. at 5.5 against 5. Equalities keep the sign of the
// value minus the target, weighted: FOCAL LENGTH 48 against 50 with weight 2 gives -4. EXIT
// PUP.DIST. compares the value with 1/T: 3 · (0.02 − 1/100) = 0.03.
TEST(OperandValues, ResidualsOfEqualitiesAndBounds) {
    const struct {
        const char* name;
        double v, T, W, residual;
    } cases[] = {
        {"MIN AXIAL THICK.", 4.5, 5, 1, 0.25}, {"MAX AXIAL THICK.", 5.5, 5, 1, 0.5},
        {"MIN AXIAL THICK.", 5.5, 5, 1, 0},    {"MAX % DISTORTION", -3, 2, 1, 5},
        {"MAX % DISTORTION", -1.5, 2, 1, 0},   {"MAX % DISTORTION", 3, -2, 1, 5},
        {"MAX % DISTORTION", 2, -2, 1, 0},     {"EXIT PUP.DIST.", 0.02, 100, 3, 0.03},
        {"MAX FOCAL LENGTH", 50, 50, 1, 0},    {"MIN FOCAL LENGTH", 50, 50, 1, 0},
        {"MIN F_NUMBER", 4, 5, 2, 2},          {"MAX HALF-DIAM.", 9, 10, 1, 0},
        {"OPER. GREATER THAN", 1, 3, 2, 4},    {"OPER. LESS THAN", 1, 3, 2, 0},
        {"FOCAL LENGTH", 48, 50, 2, -4},       {"TOTAL AX. THICK.", 0, 7, 2, -14},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(OperandResidual(c.name, c.v, c.T, c.W), c.residual, 1e-12) << c.name << " " << c.v;
    // A zero target has no reciprocal.
    EXPECT_THROW(OperandResidual("EXIT PUP.DIST.", 0.02, 0, 1), DivisionByZeroError);
}

TEST(OperandValues, RowsWriteTheirCurrentValuesAndReadOtherRows) {
    const LensSystem lens = biconvex();
    OptimizerContext context(lens, OptimizerSettings{});
    auto state = std::make_unique<OptimizerState>();
    TrialDesign trial = TrialFromDesign(lens);
    // The edge thickness reads its semi-diameters from the state, not from the lens.
    state->SemiDiameter[1] = 10;
    state->SemiDiameter[2] = 10;
    GridModel grid(og::RowCount, og::ColumnCount);
    fillGrid(grid, {{"EDGE THICKN.", "1", "2", "0", "1"},
                    {"TOTAL AX. THICK.", "2", "2", "3", "2"},
                    {"OPER. LESS THAN", "0", "", "-1", "1"},
                    {"OPER. SUM", "1", "2", "0", "1"},
                    {"NOT AN OPERAND", "1", "", "5", "1"},
                    {"EXIT PUP.DIST.", "", "", "100", "1"}});
    grid.setText(6, og::Current, "kept");

    // Edge thickness is 5 minus two sags of radius 50 at height 10. Each sag is 100 / (50 · (1 +
    // √0.96)) ≈ 1.0102, giving 2.9796 with target 0 and weight 1.
    EXPECT_NEAR(ValoreOperando(grid, 1, context, trial, *state), 2.9796, 1e-4);
    EXPECT_NEAR(numtext::readNumber(grid.text(1, og::Current)), 5 - 2 * (2 / (1 + std::sqrt(0.96))), 1e-12);
    // The thickness from surface 2 to surface 2 sums nothing, so the value is 0 and the residual
    // is 2 · (0 − 3) = -6.
    EXPECT_EQ(ValoreOperando(grid, 2, context, trial, *state), -6);
    EXPECT_EQ(grid.text(2, og::Current), "0");
    // Operand 0 is the header row, so the value 0 lies 1 above the bound -1.
    EXPECT_EQ(ValoreOperando(grid, 3, context, trial, *state), 1); // the header reads as 0
    // OPER. SUM reads the Current cells that rows 1 and 2 wrote, 2.9796 + 0. Rows that refer to
    // others must be valued after them.
    EXPECT_NEAR(ValoreOperando(grid, 4, context, trial, *state), 2.9796, 1e-4);
    // An unknown name gives a residual of 0 and writes nothing.
    EXPECT_EQ(ValoreOperando(grid, 5, context, trial, *state), 0);
    EXPECT_EQ(grid.text(5, og::Current), "");
    // The test expects this EXIT PUP.DIST. row to leave its Current cell as it was.
    ValoreOperando(grid, 6, context, trial, *state);
    EXPECT_EQ(grid.text(6, og::Current), "kept");

    // A variable curvature moves the edge thickness: the working radii count, not the records'.
    trial.TrialRadius[1] = 40;
    ValoreOperando(grid, 1, context, trial, *state);
    EXPECT_NEAR(numtext::readNumber(grid.text(1, og::Current)), EdgeThickness(5, 40, 10, -50, 10), 1e-12);
    // The gap of more than 0.1 makes sure the check above could tell the trial radius from the
    // record's.
    EXPECT_GT(std::abs(EdgeThickness(5, 40, 10, -50, 10) - 2.9796), 0.1);

    // A half-diameter row hands the needed semi-diameter to the edge thickness evaluated after it.
    fillGrid(grid, {{"MAX HALF-DIAM.", "1", "", "0", "1"}, {"EDGE THICKN.", "1", "2", "0", "1"}});
    trial = TrialFromDesign(lens);
    // With no field only the axial beam fills surface 1.
    context.work.FieldY4 = 0;
    ValoreOperando(grid, 1, context, trial, *state);
    EXPECT_NEAR(state->SemiDiameter[1], 10, 1e-9); // the stop on surface 1 holds the axial beam
    // Surface -1 makes the run throw, where the update would show a message instead.
    grid.setText(1, og::First, "-1");
    EXPECT_THROW(ValoreOperando(grid, 1, context, trial, *state), IndexOutOfRangeError);
}

// The list fixes the order and count of the kinds. FindOperandKind returns the entry itself and
// matches names only in their exact case. Every kind must supply value, check and shown.
TEST(OperandKinds, EachKindIsOneNamedEntryInTheOrderOfTheList) {
    const std::vector<std::string> list = {
        "FOCAL LENGTH",     "MAX FOCAL LENGTH", "MIN FOCAL LENGTH",   "F_NUMBER",         "MAX F_NUMBER",
        "MIN F_NUMBER",     "MAX AXIAL THICK.", "MIN AXIAL THICK.",   "MAX HALF-DIAM.",   "MIN HALF-DIAM.",
        "MAX % DISTORTION", "EXIT PUP.DIST.",   "CHIEF RAY ANG.",     "TOTAL AX. THICK.", "EDGE THICKN.",
        "TOTAL TRACK",      "OPER. LESS THAN",  "OPER. GREATER THAN", "OPER. SUM",        "OPER. DIFFERENCE"};
    ASSERT_EQ(OperandKinds().size(), list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const OperandKind& kind = OperandKinds()[k];
        EXPECT_EQ(kind.name, list[k]);
        EXPECT_EQ(FindOperandKind(list[k]), &kind);
        EXPECT_TRUE(kind.value && kind.check && kind.shown) << list[k];
    }
    EXPECT_EQ(FindOperandKind("focal length"), nullptr);
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } headers[] = {{"MIN F_NUMBER", "", ""},
                   {"MAX HALF-DIAM.", "Surf.", ""},
                   {"EDGE THICKN.", "Surf.", "Surf."},
                   {"OPER. GREATER THAN", "Oper.", ""},
                   {"OPER. DIFFERENCE", "Oper.", "Oper."}};
    // Surface arguments are headed "Surf.", row arguments "Oper.", and an unused argument gets an
    // empty header. An unknown name gives no headers at all.
    for (const auto& h : headers) {
        const auto shown = OperandArgumentHeaders(h.name);
        ASSERT_TRUE(shown) << h.name;
        EXPECT_EQ(shown->first, h.first) << h.name;
        EXPECT_EQ(shown->second, h.second) << h.name;
    }
    EXPECT_FALSE(OperandArgumentHeaders("NOT AN OPERAND"));
}

TEST(OperandKinds, TheRunAndTheUpdateShowTheSameValueOfTheDesign) {
    // Both routines take a kind's value from its one entry: on the design itself (image at the paraxial
    // focus) the run's Current value and the update's agree for every kind they both show. The half-
    // diameter comes last: the run hands its value to the edge thickness evaluated after it.
    const auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    const int n = lens.SurfaceCount;
    // The image sits at the paraxial focus, and the same back focal length is handed to
    // UpdateOperands as its text.
    lens.Thickness[n] = ws->paraxial.Bfl;
    const std::vector<Row> rows = {
        {"MIN FOCAL LENGTH", "", "", "0", "1"},  {"F_NUMBER", "", "", "0", "1"},
        {"MAX AXIAL THICK.", "2", "", "0", "1"}, {"MAX % DISTORTION", "", "", "0", "1"},
        {"CHIEF RAY ANG.", "", "", "0", "1"},    {"TOTAL AX. THICK.", "1", "4", "0", "1"},
        {"EDGE THICKN.", "1", "2", "0", "1"},    {"TOTAL TRACK", "", "", "0", "1"},
        {"OPER. SUM", "1", "2", "0", "1"},       {"OPER. DIFFERENCE", "3", "7", "0", "1"},
        {"MIN HALF-DIAM.", "1", "", "0", "1"}};
    auto state = std::make_unique<OptimizerState>();
    GridModel shown(og::RowCount, og::ColumnCount);
    fillGrid(shown, rows);
    // An empty message means no row was refused.
    ASSERT_EQ(UpdateOperands(shown, lens, ws->paraxial, numtext::generalText(lens.Thickness[n], false),
                             OptimizerSettings{}, *state)
                  .message,
              "");
    GridModel computed(og::RowCount, og::ColumnCount);
    fillGrid(computed, rows);
    OptimizerContext context(lens, OptimizerSettings{});
    const TrialDesign trial = TrialFromDesign(lens);
    // The run reads the object distance and semi-diameters from the state, so they are copied from
    // the design to match what the update sees.
    state->ObjectDistance = lens.ObjectDistance;
    for (int s = 1; s <= n; ++s)
        state->SemiDiameter[s] = lens.SemiDiam[s];
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        ValoreOperando(computed, r, context, trial, *state);
        const double value = numtext::readNumber(shown.text(r, og::Current));
        // The tolerance is relative, 1e-6 · (1 + |value|), so large and small values are held
        // equally tightly.
        EXPECT_NEAR(numtext::readNumber(computed.text(r, og::Current)), value, 1e-6 * (1 + std::abs(value)))
            << rows[static_cast<std::size_t>(r - 1)].name;
    }
}

// For the triplet the track is the sum of the thicknesses up to the last lens surface, without the
// gap to the image.
TEST(TracedOperands, TotalTrackIsTheExtentOfTheVertices) {
    const LensSystem cooke = test::cookeTriplet();
    double sum = 0;
    for (int s = 1; s < cooke.SurfaceCount; ++s)
        sum += cooke.Thickness[s];
    EXPECT_NEAR(OptTotalTrackOperand(cooke), sum, 1e-9);

    LensSystem telescope = test_designs::mirror(-2000, -1, 125);
    telescope.SurfaceCount = 2;
    telescope.Thickness[1] = -700;
    telescope.Radius[2] = -900;
    telescope.SurfaceType[2] = surface_type::Sphere;
    telescope.IndexWL1[2] = 1;
    telescope.TiltOrder[3] = 1;
    // The secondary lies 700 behind the primary, and the track is its extent, 700, even though the
    // thickness is -700.
    EXPECT_NEAR(OptTotalTrackOperand(telescope), 700, 1e-9);
}

TEST(TracedOperands, DistortionAgreesWithTheChiefRayOfTheUpdate) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    lens.Thickness[lens.SurfaceCount] = ws->paraxial.Bfl;
    // On the paraxial focal plane the paraxial chief ray of a distant object stands at f tan U.
    const double real = TraceChiefRay(lens, ws->paraxial).PosY;
    const double paraxial =
        std::copysign(ws->paraxial.Efl * std::tan(lens.FieldY4 * 3.14159265358979 / 180), real);
    // Distortion in percent: 100 · (real − paraxial) / paraxial, with the paraxial height given
    // the sign of the real one by copysign.
    const double expected = 100 * (real - paraxial) / paraxial;
    EXPECT_NEAR(OptDistortionOperand(lens, ws->paraxial.Bfl), expected, 1e-3);

    // A zero field is measured at 0.01 degree, or at an object height of 0.01 mm.
    LensSystem zero = lens, small = lens;
    zero.FieldY4 = zero.FieldX4 = 0;
    small.FieldY4 = 0.01;
    small.FieldX4 = 0;
    // Exact equality: a zero field must be measured at exactly the substitute field, not merely
    // close to it.
    EXPECT_EQ(OptDistortionOperand(zero, ws->paraxial.Bfl), OptDistortionOperand(small, ws->paraxial.Bfl));
    zero.ObjectDistance = small.ObjectDistance = 2000;
    zero.ObjectHeight = 0;
    small.ObjectHeight = 0.01;
    EXPECT_EQ(OptDistortionOperand(zero, ws->paraxial.Bfl), OptDistortionOperand(small, ws->paraxial.Bfl));
}

TEST(TracedOperands, ExitPupilOfAPlateIsTheStopSeenThroughIt) {
    LensSystem plate = biconvex();
    plate.Radius[1] = plate.Radius[2] = kFlat;
    plate.Thickness[1] = 6;
    const ExitPupilValues values = OptExitPupilOperand(plate);
    // The stop seen through 6 mm of n = 1.5 lies 6/1.5 = 4 before the last surface, and the value
    // is 1/(-4) = -1.5/6. A parallel plate keeps the chief ray's slope at tan 5°.
    EXPECT_NEAR(values.OpExitPupil, -1.5 / 6, 1e-9);
    EXPECT_NEAR(values.OpChiefAngle, std::tan(5 * 3.14159265358979 / 180), 1e-9);

    plate.FieldY4 = 0;
    // An infinite object with no field has nothing to trace, so the call must throw with this
    // text.
    try {
        OptExitPupilOperand(plate);
        ADD_FAILURE() << "a design without a field was accepted";
    } catch (const OrvexError& error) {
        EXPECT_STREQ(error.what(), "Enter Half-field angle!");
    }
    // A finite object with a height gives a field even when FieldY4 is zero.
    plate.ObjectDistance = 500;
    plate.ObjectHeight = 10;
    EXPECT_NO_THROW(OptExitPupilOperand(plate));
}

TEST(TracedOperands, HalfDiameterOfTheBeamPlusTheMargin) {
    LensSystem lens = test::paraboloid(-1000, 50);
    lens.SDMargin[1] = 2;
    // The beam's half-height 50 on surface 1 plus SDMargin 2 gives 52.
    EXPECT_NEAR(*OptHalfDiameterOperand(lens, 1), 52, 1e-9);
    // Surface 0 and surface 2, past the single mirror, give no value.
    EXPECT_FALSE(OptHalfDiameterOperand(lens, 0));
    EXPECT_FALSE(OptHalfDiameterOperand(lens, 2));
}

TEST(OperandUpdate, RefusedRowsShowTheirMessageAndStopThere) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem single = test_designs::mirror(-1000, 0, 50);
    const struct {
        const LensSystem* lens;
        Row row;
        const char* message;
    } cases[] = {
        {&single, {"EDGE THICKN.", "1", "1", "0", "1"}, "Single surface system!"},
        {&ws->lens, {"EDGE THICKN.", "2", "7", "0", "1"}, "ERROR!: Second Surf. number not allowed."},
        {&ws->lens, {"EDGE THICKN.", "0", "2", "0", "1"}, "ERROR!: First Surf. number not allowed."},
        {&ws->lens, {"EDGE THICKN.", "3", "3", "0", "1"}, "ERROR!: Both surfaces have the same number."},
        {&ws->lens,
         {"EDGE THICKN.", "3", "2", "0", "1"},
         "ERROR!: First surface number must be lower than the Second surface."},
        {&ws->lens, {"EDGE THICKN.", "1e300", "2", "0", "1"}, "ERROR!: First Surf. number not allowed."},
        {&ws->lens, {"EDGE THICKN.", "1", "-1e300", "0", "1"}, "ERROR!: Second Surf. number not allowed."},
        {&ws->lens, {"MIN HALF-DIAM.", "0", "", "0", "1"}, "Invalid number of Surface!"},
        {&ws->lens, {"MAX HALF-DIAM.", "1e300", "", "0", "1"}, "Invalid number of Surface!"},
        {&ws->lens, {"MAX AXIAL THICK.", "7", "", "0", "1"}, "Max Axial Thick.: Invalid number of Surface!"},
        {&ws->lens,
         {"TOTAL AX. THICK.", "4", "2", "0", "1"},
         "Error: The number of first Surface is higher than the number of the second surface!"},
        {&ws->lens, {"OPER. SUM", "0", "2", "0", "1"}, "Enter the number of the Operand!"},
        {&ws->lens,
         {"OPER. DIFFERENCE", "3", "2", "0", "1"},
         "Error: The number of first Operand is higher than the number of the second Operand!"},
    };
    auto state = std::make_unique<OptimizerState>();
    // Each refused row sits between two valid rows. The update must stop at row 2, leave row 3's
    // "old" untouched, clear row 1's stale share and report no image distance.
    for (const auto& c : cases) {
        GridModel grid(og::RowCount, og::ColumnCount);
        fillGrid(grid, {{"FOCAL LENGTH", "", "", "50", "1"}, c.row, {"TOTAL TRACK", "", "", "0", "1"}});
        grid.setText(3, og::Current, "old");
        grid.setText(1, og::Contribution, "12.000000");
        const OperandUpdateResult result =
            UpdateOperands(grid, *c.lens, ws->paraxial, "40", OptimizerSettings{}, *state);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.imageDistance);
        EXPECT_EQ(grid.text(3, og::Current), "old") << c.message;
        EXPECT_EQ(grid.text(1, og::Contribution), "") << "no stale share after " << c.message;
    }
    // A ray set the obstruction leaves empty has nothing to trace for the shares.
    OptimizerSettings noRay;
    // A square set with obstruction 1 keeps no ray, so the shares cannot be computed.
    noRay.distribution = RayDistribution::Square;
    noRay.density = kRayDensityHigher;
    noRay.obstruction = 1;
    GridModel grid(og::RowCount, og::ColumnCount);
    fillGrid(grid, {{"FOCAL LENGTH", "", "", "50", "1"}});
    EXPECT_EQ(UpdateOperands(grid, ws->lens, ws->paraxial, "40", noRay, *state).message, kEmptyRaySetText);
}

TEST(OperandUpdate, CurrentValuesAndShares) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    const int n = lens.SurfaceCount;
    auto state = std::make_unique<OptimizerState>();
    GridModel grid(og::RowCount, og::ColumnCount);
    fillGrid(grid, {{"FOCAL LENGTH", "", "", "50", "1"},
                    {"MAX AXIAL THICK.", std::to_string(n), "", "0", "0"},
                    {"TOTAL AX. THICK.", "2", "2", "0", "1"},
                    {"", "4", "5", "6", "7"},
                    {"MAX HALF-DIAM.", "1", "", "0", "0"},
                    {"OPER. LESS THAN", "0", "", "0", "0"},
                    {"MAX FOCAL LENGTH", "", "", "100", "1"}});
    // The back focal length text is shown as given in the image gap's Current cell, and its number
    // is returned as imageDistance.
    const std::string bfl = "  42.12345";
    const OperandUpdateResult result =
        UpdateOperands(grid, lens, ws->paraxial, bfl, OptimizerSettings{}, *state);
    EXPECT_EQ(result.message, "");
    ASSERT_TRUE(result.imageDistance);
    EXPECT_DOUBLE_EQ(*result.imageDistance, 42.12345);
    EXPECT_NEAR(numtext::readNumber(grid.text(1, og::Current)), ws->paraxial.Efl, 1e-3);
    EXPECT_EQ(grid.text(2, og::Current), bfl);
    // Surfaces 2 to 2 enclose no thickness.
    EXPECT_EQ(grid.text(3, og::Current), "0");
    for (int c = og::First; c <= og::Contribution; ++c)
        EXPECT_EQ(grid.text(4, c), "") << c;
    LensSystem work = lens;
    // The half-diameter is shown with six decimals, like every Current value compared here.
    EXPECT_EQ(grid.text(5, og::Current), numtext::fixedText(*OptHalfDiameterOperand(work, 1), 6));
    // Operand 0 copies the header row's text.
    EXPECT_EQ(grid.text(6, og::Current), " Current");
    // A met bound still shows a share; the shares are of the whole merit, ray part included.
    double shares = 0;
    for (int r : {1, 2, 3, 5, 7}) {
        // Every share is written with exactly six digits after the point.
        EXPECT_EQ(grid.text(r, og::Contribution).size(), grid.text(r, og::Contribution).find('.') + 7) << r;
        shares += numtext::readNumber(grid.text(r, og::Contribution));
    }
    // Row 7 alone takes over 99 percent, and the five rows' shares add to 100 within 0.01.
    EXPECT_GT(numtext::readNumber(grid.text(7, og::Contribution)), 99);
    EXPECT_NEAR(shares, 100, 0.01);
}

TEST(OperandUpdate, AFiniteObjectIsTracedAtItsOwnDistanceBeforeAnyRun) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem finite = ws->lens;
    finite.ObjectDistance = 2000;
    finite.ObjectHeight = 700;
    auto state = std::make_unique<OptimizerState>(); // ObjectDistance 0: no run yet
    GridModel grid(og::RowCount, og::ColumnCount);
    fillGrid(grid, {{"MAX % DISTORTION", "", "", "0", "1"}});
    UpdateOperands(grid, finite, ws->paraxial, "40", OptimizerSettings{}, *state);
    // The finite object at 2000 with height 700 is traced as given, so the value differs from the
    // one for the design with its original object.
    EXPECT_EQ(grid.text(1, og::Current),
              numtext::fixedText(OptDistortionOperand(finite, ws->paraxial.Bfl), 6));
    EXPECT_NE(grid.text(1, og::Current),
              numtext::fixedText(OptDistortionOperand(ws->lens, ws->paraxial.Bfl), 6));
}

} // namespace
} // namespace orvex
