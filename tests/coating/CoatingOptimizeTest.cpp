/*
 * Exercises the coating tools around an optimizer: the catalog text for coating records and
 * appends to a catalog file, merit residuals and operand kinds, the checks on operand rows and
 * entry lists, the iterative thickness optimizer, the frame and entry checks of the reflectance
 * curve, and the largest incidence angle found by tracing a lens. SingleLayer is a one-wavelength,
 * one-angle problem that several optimizer tests share. lines and meritOfLine turn the optimizer's
 * text log into rows and merits so tests can check how many iterations ran and that the merit
 * fell. Files go to the temp directory under names that include the process id.
 */
#include "coating/CoatingOptimizer.h"
#include "coating/CoatingRTCurve.h"
#include "coating/CoatingSave.h"
#include "coating/IncidenceAngle.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

using namespace orvex;
using namespace orvex::coating;

namespace {

using Thick = BoundedArray<double, 0, 30>;

// One MgF2 layer on a medium of index 1.5, judged at 0.55 µm and normal incidence.
struct SingleLayer {
    // The fields are wavelengths, their weights, angles and their weights, giving one sample at
    // 0.55 µm and 0°.
    CoatingSamples samples{{0.55}, {1}, {0}, {1}};
    std::vector<CoatingOpticsAt> optics;
    SingleLayer() {
        const LayerIndex mgf2 = mgf2Index(0.55);
        // The optics sample is its wavelength, the incident medium 1, the substrate 1.5 and one
        // layer's n and k.
        optics.push_back({0.55f, 1, 1.5, {{mgf2.n, mgf2.k, 0}}});
    }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Log lines end in CRLF, so the CR is dropped to let lines compare against plain strings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

double meritOfLine(const std::string& line) {
    // The merit is the text after the last blank; a line with no blank yields npos + 1 = 0 and
    // parses as a whole.
    return std::stod(line.substr(line.find_last_of(' ') + 1));
}

OperandRow operand(std::string kind, double ref1, double ref2, double target, double weight) {
    // The current value starts at 0; evaluateOperand writes it.
    return {std::move(kind), ref1, ref2, target, weight, 0};
}

} // namespace

TEST(CoatingSave, RecordsWriteTheShortNumberFormAndReadBackExactly) {
    const CoatingRecord record{"AR2", {{"MGF2_ML", 0.0551}, {"AL", 0.1}, {"MGF2_ML", -0.02}}};
    const std::string text = coatingRecordText(record);
    // Each record starts with a blank CRLF line, the header gives the layer count, and fields are
    // split by three blanks; thicknesses drop the leading zero, so 0.0551 becomes .0551 and -0.02
    // becomes -.02.
    EXPECT_EQ(text, "\r\nCOAT_NAME   AR2   3\r\nMGF2_ML   .0551\r\nAL   .1\r\nMGF2_ML   -.02\r\n");
    const CoatingCatalog catalog = parseCoatingCatalog(text, "test");
    const CoatingRecord* read = catalog.find("AR2");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->layers.size(), 3u);
    // Exact equality shows that the short form parses back to the same double.
    EXPECT_EQ(read->layers[0].thicknessUm, 0.0551);
    EXPECT_EQ(read->layers[1].thicknessUm, 0.1);
    EXPECT_EQ(read->layers[2].thicknessUm, -0.02);
}

TEST(CoatingSave, AppendKeepsTheFileAndRefusesUnreadableNames) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvex_coatsave_" + std::to_string(::getpid()) + ".ctg");
    std::filesystem::remove(path);
    // Success returns no message, and a missing file is created by the first append.
    EXPECT_FALSE(appendCoatingRecord(path.string(), {"ONE", {{"AL", 0.1}}}));
    EXPECT_FALSE(appendCoatingRecord(path.string(), {"TWO", {}}));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "\r\nCOAT_NAME   ONE   1\r\nAL   .1\r\n\r\nCOAT_NAME   TWO   0\r\n");
    std::filesystem::remove(path);
    // A folder that cannot be opened gives a message rather than an exception.
    EXPECT_TRUE(appendCoatingRecord("/nonexistent-folder/x.ctg", {"ONE", {}}));
    // A name the catalog would refuse on reading is not written.
    EXPECT_EQ(
        appendCoatingRecord(path.string(), {"LONG", {{std::string(kMaxCoatingNameBytes + 1, 'M'), 0.1}}}),
        "A material name cannot be longer than 256 characters!");
    EXPECT_EQ(appendCoatingRecord(path.string(), {"HEAD", {{"AL", 0.1}, {"COAT_NAME", 0.1}}}),
              "A material cannot be named COAT_NAME!");
    // The refused records left no file behind, so names are checked before the file is opened.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(coatingNameProblem(std::string(kMaxCoatingNameBytes, 'N')), std::nullopt);
    EXPECT_EQ(coatingNameProblem(std::string(kMaxCoatingNameBytes + 1, 'N')),
              "A coating name cannot be longer than 256 characters!");

    EXPECT_EQ(coatingNameProblem(""), "No Coating Name!");
    // A run of three blanks is the field separator, so it cannot appear in a name, while two
    // blanks can.
    EXPECT_TRUE(coatingNameProblem("AR   2"));
    EXPECT_FALSE(coatingNameProblem("AR  2"));
    EXPECT_FALSE(coatingNameProblem(" AR2"));
    // Saved, these would read back as another name ("AR2") or cut the record apart.
    EXPECT_EQ(coatingNameProblem("AR2 "), "A coating name cannot end with a blank!");
    EXPECT_EQ(coatingNameProblem("AR\r\n2"), "A coating name cannot hold a line break!");
    // Names with a leading blank or a double blank come back unchanged through write and parse.
    for (const char* name : {"AR2", " AR2", "AR  TWO", "A"})
        EXPECT_EQ(parseCoatingCatalog(coatingRecordText({name, {}}), "test").records.at(0).name, name);
}

// The record goes after a line end of the catalog's own kind, whatever its last line ends with, and
// the catalog stays readable with every record in it.
TEST(CoatingSave, AppendEndsTheLastLineInTheCatalogsOwnKind) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvex_coatends_" + std::to_string(::getpid()) + ".ctg");
    struct Case {
        const char* catalog;
        const char* appended; // what follows the catalog's bytes
    };
    // A catalog ending in CRLF gets only the record; one cut after a lone CR gets the missing LF
    // first; one ending with no line break gets CRLF; LF-only catalogs get LF records throughout.
    const Case cases[] = {
        {"COAT_NAME   ONE   1\r\nAL   .1\r\n", "\r\nCOAT_NAME   TWO   1\r\nAL   .2\r\n"},
        {"COAT_NAME   ONE   1\r\nAL   .1\r", "\n\r\nCOAT_NAME   TWO   1\r\nAL   .2\r\n"},
        {"COAT_NAME   ONE   0\r\n\r", "\n\r\nCOAT_NAME   TWO   1\r\nAL   .2\r\n"},
        {"COAT_NAME   ONE   1\r\nAL   .1", "\r\n\r\nCOAT_NAME   TWO   1\r\nAL   .2\r\n"},
        {"COAT_NAME   ONE   1\nAL   .1\n", "\nCOAT_NAME   TWO   1\nAL   .2\n"},
        {"COAT_NAME   ONE   1\nAL   .1", "\n\nCOAT_NAME   TWO   1\nAL   .2\n"},
    };
    for (const Case& c : cases) {
        // The temporary stream is flushed and closed at the end of the statement, before the
        // append opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.catalog;
        ASSERT_FALSE(appendCoatingRecord(path.string(), {"TWO", {{"AL", 0.2}}})) << c.catalog;
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, std::string(c.catalog) + c.appended) << c.catalog;
        const CoatingCatalog catalog = parseCoatingCatalog(text, "test");
        ASSERT_NE(catalog.find("ONE"), nullptr) << c.catalog;
        ASSERT_NE(catalog.find("TWO"), nullptr) << c.catalog;
        EXPECT_EQ(catalog.find("TWO")->layers.at(0).thicknessUm, 0.2);
    }
    std::filesystem::remove(path);
}

TEST(CoatingMerit, ResidualsAreAngleMajorWithTheOperandsAfter) {
    // 3 wavelengths times 2 angles give 6 samples, and the single filled operand row adds a 7th
    // residual, so empty rows add none.
    CoatingSamples samples{{0.45, 0.55, 0.65}, {1, 2, 3}, {0, 30}, {1, 10}};
    std::vector<CoatingOpticsAt> optics;
    for (double wl : samples.wavelengthUm) {
        const LayerIndex mgf2 = mgf2Index(wl);
        optics.push_back({static_cast<float>(wl), 1, 1.5, {{mgf2.n, 0, 0}}});
    }
    Thick thick{};
    thick[1] = 0.08;
    OperandRows rows;
    rows[5] = operand("MAX LAYER THICK.", 1, 0, 0.05, 1);
    const CoatingEvaluation ev =
        evaluateCoatingMerit(samples, optics, CoatingAim::MinReflection, thick, rows);
    ASSERT_EQ(ev.residual.size(), 7u);
    EXPECT_EQ(ev.sampleCount, 6);
    for (int a = 0; a < 2; ++a)
        for (int w = 0; w < 3; ++w) {
            const SurfaceRT rt =
                coatingResponse(optics[static_cast<std::size_t>(w)], thick,
                                coatingCosIncidence(samples.angleDeg[static_cast<std::size_t>(a)]));
            // Index a*3+w lists every wavelength for the first angle before the second angle; each
            // residual is the unpolarized reflectance times both weights.
            EXPECT_DOUBLE_EQ(ev.residual[static_cast<std::size_t>(a * 3 + w)],
                             rt.ReflUnpol * samples.wavelengthWeight[static_cast<std::size_t>(w)] *
                                 samples.angleWeight[static_cast<std::size_t>(a)]);
        }
    // Layer 1 at 0.08 exceeds its 0.05 maximum by 0.03, at weight 1.
    EXPECT_NEAR(ev.residual[6], 0.03, 1e-15);

    const CoatingEvaluation max =
        evaluateCoatingMerit(samples, optics, CoatingAim::MaxReflection, thick, rows);
    // Sample 4 is angle 30° (weight 10) and 0.55 µm (weight 2), so its weight is 20. Dividing the
    // minimum-aim residual by 20 recovers R, and the maximum aim gives 20·(R − 1).
    EXPECT_DOUBLE_EQ(max.residual[4], 10 * 2 * (ev.residual[4] / 20 - 1));
    // An angle of 90° is computed just short of grazing, where the answer is still finite.
    EXPECT_EQ(coatingCosIncidence(90), std::cos(3.14159265358979 / 180 * 89.9999));
}

TEST(CoatingMerit, OperandKinds) {
    Thick thick{};
    thick[1] = 0.12;
    thick[2] = 0.05;
    thick[3] = 0.2;
    OperandRows rows;
    // Worked residuals: row 1 gives 2·(0.12 − 0.1) = 0.04, and row 2 gives 0 because 0.12 is under
    // its 0.2 bound. Row 3 gives 0.1 − 0.05 = 0.05. Row 4 totals layers 1 to 3 as 0.37, which is
    // 0.07 over its 0.3 target.
    rows[1] = operand("MAX LAYER THICK.", 1, 0, 0.1, 2);
    rows[2] = operand("MAX LAYER THICK.", 1, 0, 0.2, 2);
    rows[3] = operand("MIN LAYER THICK.", 2, 0, 0.1, 1);
    rows[4] = operand("TOTAL LAYER THICK.", 1, 3, 0.3, 1);
    // The OPER. kinds read the current values of other rows, so the loop below has to evaluate
    // rows in order. Row 5 tests 0.37 against 0.3, giving 0.07, and row 6 tests it against 0.4,
    // giving 0.03. Row 7 sums the currents of rows 1 to 3, 0.12 + 0.12 + 0.05 = 0.29, and row 8
    // takes 0.37 − 0.05 = 0.32.
    rows[5] = operand("OPER. LESS THAN", 4, 0, 0.3, 1);
    rows[6] = operand("OPER. GREATER THAN", 4, 0, 0.4, 1);
    rows[7] = operand("OPER. SUM", 1, 3, 0, 1);
    rows[8] = operand("OPER. DIFFERENCE", 4, 3, 0, 1);
    rows[9] = operand("TOTAL LAYER THICK.", 3, 1, 0, 1); // empty range
    struct Case {
        int row;
        double residual, current;
    };
    for (const Case& c : {Case{1, 0.04, 0.12}, Case{2, 0, 0.12}, Case{3, 0.05, 0.05}, Case{4, 0.07, 0.37},
                          Case{5, 0.07, 0.37}, Case{6, 0.03, 0.37}, Case{7, 0.29, 0.29}, Case{8, 0.32, 0.32},
                          Case{9, 0, 0}}) {
        EXPECT_NEAR(evaluateOperand(rows, c.row, thick), c.residual, 1e-12) << c.row;
        EXPECT_NEAR(rows[c.row].current, c.current, 1e-12) << c.row;
    }

    CoatingEvaluation ev;
    ev.residual = {0.04, 0, 0.05, 0.07, 0.07, 0.03, 0.29, 0.32, 0};
    // Each row gets an optional share of the merit; a row with no operand gets none.
    const auto shares = operandContributions(rows, ev);
    // A bound that holds still shows its two-sided share.
    EXPECT_GT(*shares[2], 0.0f);
    EXPECT_FALSE(shares[10]);

    // Layer 31 is beyond the thickness array.
    rows[10] = operand("MAX LAYER THICK.", 31, 0, 0, 1);
    EXPECT_THROW(evaluateOperand(rows, 10, thick), IndexOutOfRangeError);
    // Operand rows 99 and 101 are beyond the operand table.
    rows[10] = operand("OPER. SUM", 99, 101, 0, 1);
    EXPECT_THROW(evaluateOperand(rows, 10, thick), IndexOutOfRangeError);
}

TEST(CoatingMerit, UpdateOperandsRefusesBadReferences) {
    struct Case {
        OperandRow row;
        const char* message;
    };
    const Case cases[] = {
        {operand("MAX LAYER THICK.", 0, 0, 0, 1), "Max Layer Thick.: Invalid number of the Layer!"},
        {operand("MIN LAYER THICK.", 3, 0, 0, 1), "Min Layer Thick.: Invalid number of the Layer!"},
        {operand("TOTAL LAYER THICK.", 1, 3, 0, 1), "Invalid number of Layer!"},
        {operand("TOTAL LAYER THICK.", 2, 1, 0, 1),
         "Error: The number of first Layer is higher than the number of the second Layer!"},
        {operand("OPER. SUM", 0, 2, 0, 1), "Enter the number of the Operand!"},
        {operand("OPER. DIFFERENCE", 5, 2, 0, 1),
         "Error: The number of first Operand is higher than the number of the second Operand!"},
    };
    for (const Case& c : cases) {
        OperandRows rows;
        rows[3] = c.row;
        // With 2 layers, layers 0 and 3 are out of range. Ranges must run low to high, and the
        // operand kinds need a nonzero operand number. The single-layer kinds put the operand's
        // name before the message.
        EXPECT_EQ(operandRowsProblem(rows, 2), c.message) << c.message;
    }
    OperandRows good;
    good[1] = operand("OPER. DIFFERENCE", 2, 5, 0, 1);
    good[2] = operand("TOTAL LAYER THICK.", 1, 2, 0, 1);
    EXPECT_FALSE(operandRowsProblem(good, 2));

    // Filled rows must run unbroken from row 1; empty rows after them are fine, and a gap is
    // reported with the list's name.
    EXPECT_FALSE(listGapProblem({true, true, false, false}, "layers"));
    EXPECT_EQ(listGapProblem({true, false, true}, "angles"),
              "Fill the angles from row 1 down without empty rows!");
}

TEST(CoatingOptimizer, OneLayerReachesTheQuarterWave) {
    const SingleLayer problem;
    Thick stored{};
    stored[1] = 0.08;
    OperandRows rows;
    SilentProgress progress;
    // The arguments are the aim, 1 layer, the layers free to vary, the default settings, the
    // thicknesses (updated in place) and the operand rows.
    const CoatingOptimizeResult result = optimizeCoating(
        problem.samples, problem.optics, CoatingAim::MinReflection, 1, {1}, {}, stored, rows, progress);
    const std::vector<std::string> log = lines(result.log);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "ITER.           ERROR");
    // Iteration 0 logs the starting merit before any change, in a 12-character column.
    EXPECT_EQ(log[1].substr(0, 12), "0           ");
    for (std::size_t i = 2; i < log.size(); ++i)
        EXPECT_LT(meritOfLine(log[i]), meritOfLine(log[i - 1])) << log[i];
    // With one sample and no operands, the merit is the square of the reflectance.
    const double r = std::sqrt(meritOfLine(log.back()));
    EXPECT_NEAR(r, 0.014870, 1e-5);
    // This is near the quarter-wave thickness for MgF2, 0.55 / (4 × 1.38) ≈ 0.0996 µm.
    EXPECT_NEAR(stored[1], 0.0993, 0.001);
}

TEST(CoatingOptimizer, StopsWithTheLastAcceptedThicknessesAndLogsThem) {
    const SingleLayer problem;
    Thick stored{};
    stored[1] = 0.08;
    OperandRows rows;
    SilentProgress progress;
    // The stop is requested before the run starts, yet one iteration still completes and is
    // stored.
    progress.requestStop();
    Thick seen{};
    CoatingOptimizeObserver observer;
    observer.stored = [&](const Thick& t) { seen = t; };
    const CoatingOptimizeResult result =
        optimizeCoating(problem.samples, problem.optics, CoatingAim::MinReflection, 1, {1}, {true, 50, 0},
                        stored, rows, progress, observer);
    EXPECT_EQ(result.end, CoatingRunEnd::Stopped);
    EXPECT_EQ(result.iterations, 1);
    EXPECT_NE(stored[1], 0.08);
    EXPECT_EQ(seen[1], stored[1]);
    // The log holds the header, iteration 0 and iteration 1.
    EXPECT_EQ(lines(result.log).size(), 3u);
}

TEST(CoatingOptimizer, IterationCountsAndUnmarkedLayers) {
    const SingleLayer problem;
    struct Case {
        CoatingOptimizeSettings settings;
        std::vector<int> variable;
        std::size_t logLines;
        bool moves;
    };
    const Case cases[] = {
        {{true, 3, 0}, {1}, 5, true},      // header, "0", iterations 1 to 3
        {{true, 0, 0}, {1}, 2, false},     // one iteration, nothing stored
        {{true, 12, 0}, {}, 14, false},    // nothing marked: the merit repeats up to the limit
        {{false, 10, 0.01}, {}, 3, false}, // automatic: no improvement ends after iteration 1
    };
    for (const Case& c : cases) {
        Thick stored{};
        stored[1] = 0.08;
        OperandRows rows;
        SilentProgress progress;
        const CoatingOptimizeResult result =
            optimizeCoating(problem.samples, problem.optics, CoatingAim::MinReflection, 1, c.variable,
                            c.settings, stored, rows, progress);
        const std::vector<std::string> log = lines(result.log);
        EXPECT_EQ(log.size(), c.logLines) << c.settings.iterationLimit;
        // Thicknesses change only when a layer is marked and at least one iteration is stored.
        EXPECT_EQ(stored[1] != 0.08, c.moves);
        if (c.variable.empty() && log.size() > 11) {
            EXPECT_EQ(meritOfLine(log[2]), meritOfLine(log[1]));
            // log[11] is iteration 10 because the header and iteration 0 come first.
            EXPECT_EQ(log[11].substr(0, 11), "10         ");
            EXPECT_EQ(log[10].substr(0, 13), "9           0");
        }
    }
}

TEST(CoatingOptimizer, AutomaticModeComparesTheImprovementInSinglePrecision) {
    EXPECT_TRUE(improvementTooSmall(1.0, 0.9999, 0.01));
    EXPECT_FALSE(improvementTooSmall(1.0, 0.999, 0.01));
    // A merit already at zero counts as too small an improvement, so automatic mode stops.
    EXPECT_TRUE(improvementTooSmall(0.0, 0.0, 0.01)); // nothing left to improve
}

TEST(CoatingOptimizer, ZeroThicknessIsPerturbedAndMovesToItsBound) {
    CoatingSamples none;
    OperandRows rows;
    rows[1] = operand("MIN LAYER THICK.", 1, 0, 0.05, 1);
    Thick stored{};
    SilentProgress progress;
    // With no samples, the only residual is the minimum bound, so layer 1 must leave exactly zero
    // and settle on 0.05.
    optimizeCoating(none, {}, CoatingAim::MinReflection, 1, {1}, {true, 2, 0}, stored, rows, progress);
    EXPECT_NEAR(stored[1], 0.05, 1e-6);
}

TEST(CoatingRTCurve, FrameLabelsAndEntries) {
    RTCurveEntries entries;
    RTCurveFrame f = rtCurveFrame(entries);
    // The default x labels run from 0.486 to 0.656 in steps of 0.017, and the frame pads one step
    // each side: 0.486 − 0.017 = 0.469 and 0.656 + 0.017 = 0.673. Likewise y runs from 0 to 1 in
    // steps of 0.1, padded to −0.1 and 1.1.
    EXPECT_NEAR(f.left, 0.469, 1e-6);
    EXPECT_NEAR(f.right, 0.673, 1e-6);
    EXPECT_NEAR(f.top, 1.1, 1e-6);
    EXPECT_NEAR(f.bottom, -0.1, 1e-6);
    EXPECT_EQ(f.xLabels.front(), "0.4860");
    EXPECT_EQ(f.xLabels[1], "0.5030");
    EXPECT_EQ(f.xLabels.back(), "0.6560");
    EXPECT_EQ(f.yLabels.front(), "0.00");
    EXPECT_EQ(f.yLabels[1], "0.10");
    EXPECT_EQ(f.yLabels.back(), "1.00");
    EXPECT_EQ(f.title, "INTENSITY");

    // The text converts a value as the percent switch flips: 1 becomes 100 when percent is turned
    // on, and 50 becomes .5 when it is turned off, written with a leading blank and no leading
    // zero.
    EXPECT_EQ(percentSwitchText(0, true), " 0");
    EXPECT_EQ(percentSwitchText(1, true), " 100");
    EXPECT_EQ(percentSwitchText(100, false), " 1");
    EXPECT_EQ(percentSwitchText(50, false), " .5");
    entries.percent = true;
    entries.maxIntensity = 100;
    f = rtCurveFrame(entries);
    // In percent mode the plot keeps its fractional scale, and only the labels are multiplied by
    // 100.
    EXPECT_NEAR(f.top, 1.1, 1e-6);
    EXPECT_EQ(f.yLabels.back(), "100.00");
    EXPECT_EQ(f.title, "INTENSITY %");

    struct Case {
        float min, max, angle;
        bool percent;
        const char* problem;
    };
    // Without percent an intensity above 1 is refused, and a negative one is refused in either
    // mode. Angles from 0 to 90 inclusive pass, and equal minimum and maximum are refused.
    for (const Case& c :
         {Case{0, 1.5f, 0, false, "Invalid  Intensity value!"},
          Case{-0.1f, 1, 0, true, "Invalid  Intensity value!"}, Case{0, 100, 0, true, nullptr},
          Case{0, 1, 90, false, nullptr}, Case{0, 1, 90.5f, false, "Invalid Angle Entry!"},
          Case{0, 1, -1, false, "Invalid Angle Entry!"}, Case{0.5f, 0.5f, 0, false, "equal"}}) {
        RTCurveEntries e;
        e.minIntensity = c.min;
        e.maxIntensity = c.max;
        e.angleDeg = c.angle;
        e.percent = c.percent;
        const auto problem = rtCurveEntriesProblem(e);
        if (!c.problem)
            EXPECT_FALSE(problem) << *problem;
        else
            EXPECT_NE(problem.value_or("").find(c.problem), std::string::npos) << c.problem;
    }
    RTCurveEntries flat;
    // Equal wavelength limits are refused just like equal intensities.
    flat.maxWavelengthUm = flat.minWavelengthUm;
    EXPECT_TRUE(rtCurveEntriesProblem(flat));
}

TEST(CoatingOptimizer, AnAbsorbingLayerPushedTooThickIsATrialNoBetterNotAFailure) {
    // Aluminium absorbs, so thickening it can raise the merit; the run must then reject that trial
    // and go on rather than fail.
    const MaterialFile materials = readMaterialFile(ORVEX_SOURCE_DATA_DIR);
    const MaterialRecord* al = materials.find("AL");
    ASSERT_NE(al, nullptr);
    CoatingSamples samples;
    std::vector<CoatingOpticsAt> optics;
    for (double wl : {0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7}) {
        samples.wavelengthUm.push_back(wl);
        samples.wavelengthWeight.push_back(1);
        const LayerIndex index = *materialIndexAt("AL", al->lines, wl);
        optics.push_back({static_cast<float>(wl), 1, 1.62, {{index.n, index.k, 0}}});
    }
    for (double angle : {0.0, 10.0, 20.0, 30.0, 40.0}) {
        samples.angleDeg.push_back(angle);
        samples.angleWeight.push_back(1);
    }
    Thick stored{};
    stored[1] = 0.08;
    OperandRows rows;
    SilentProgress progress;
    const CoatingOptimizeResult result =
        optimizeCoating(samples, optics, CoatingAim::MinReflection, 1, {1}, {}, stored, rows, progress);
    const std::vector<std::string> log = lines(result.log);
    ASSERT_GE(log.size(), 3u);
    // The final logged merit lies below the starting one, so at least one trial was accepted.
    EXPECT_LT(meritOfLine(log.back()), meritOfLine(log[1]));
}

TEST(IncidenceAngle, RaysLostBeyondTheSurfaceDoNotMatterButBeforeItTheyFail) {
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 2;
    lens->WL[1] = 0.55f;
    lens->BeamHalfDiam = 10;
    lens->FieldY4 = 10;
    lens->IndexWL1[1] = 1.5;
    lens->Thickness[1] = 5;
    lens->IndexWL1[2] = 1;
    // With a 10 mm beam half diameter, rays miss a sphere of radius 1, so tracing past surface 1
    // fails.
    lens->Radius[2] = 1; // a small sphere the wide beam cannot meet
    for (int s = 1; s <= 2; ++s) {
        lens->SurfaceType[s] = surface_type::Sphere;
        lens->SemiDiam[s] = 50;
    }
    const ParaxialData paraxial;
    const std::optional<float> angle = maxIncidenceAngle(*lens, paraxial, 1);
    ASSERT_TRUE(angle);
    // Surface 1 is reached before the rays are lost, so its angle is found.
    EXPECT_NEAR(*angle, 10.0f, 1e-4f);
    // At surface 2 the failing rays matter and the call throws; surface 3 does not exist.
    EXPECT_THROW(maxIncidenceAngle(*lens, paraxial, 2), RayFailureError);
    EXPECT_THROW(maxIncidenceAngle(*lens, paraxial, 3), IndexOutOfRangeError);
}
