#include "analysis/geometric/RmsSpotSize.h"
#include "analysis/geometric/RmsSpotPlot.h"
#include "base/Errors.h"
#include "core/SpotPupilGrid.h"

#include "EnergyDesigns.h"
#include "GeometricDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::energy_designs;
using Kind = spot_overlay::Primitive::Kind;

namespace {

RmsSpotResult curveOf(const LensSystem& lens, const ParaxialData& paraxial, const RmsSpotSettings& settings) {
    SilentProgress progress;
    return computeRmsSpotSize(lens, paraxial, glass::GlassRegisters{}, settings, progress);
}

RmsStepRays step(std::initializer_list<std::array<float, 3>> rays, float refY = 0, float refX = 0) {
    RmsStepRays s;
    s.hasReference = true;
    s.refY = refY;
    s.refX = refX;
    for (const auto& [y, x, w] : rays) {
        s.y.push_back(y);
        s.x.push_back(x);
        s.weight.push_back(w);
    }
    return s;
}

std::vector<std::string> textsOf(const std::vector<spot_overlay::Primitive>& plot) {
    std::vector<std::string> texts;
    for (const auto& p : plot)
        if (p.kind == Kind::Text)
            texts.push_back(p.text);
    return texts;
}

bool hasText(const std::vector<spot_overlay::Primitive>& plot, const std::string& text) {
    const auto texts = textsOf(plot);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Root of the mean squared pupil radius over the focus curve's grid of one wavelength, the half pupil
// mirrored (its rays on the Y axis counted twice, as the statistic counts them).
double pupilRmsRadius(const LensSystem& lens) {
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = rmsFocusGridHalf(1);
    EXPECT_TRUE(BuildSpotPupilGrid(lens, false, *set).valid);
    double sum = 0;
    const long n = std::lround(set->Count);
    for (long s = 0; s <= n; ++s)
        sum += set->PupilX[s] * set->PupilX[s] + set->PupilY[s] * set->PupilY[s];
    return std::sqrt(sum / (n + 1));
}

} // namespace

TEST(RmsSpotSize, WeightedRadiusAboutTheWeightedCentroid) {
    // Four equal rays on a circle of radius 2 around (1, 1): the reference point cancels out.
    EXPECT_NEAR(rmsSpotRadius(step({{3, 1, 1}, {-1, 1, 1}, {1, 3, 1}, {1, -1, 1}}), false), 2, 1e-6);
    EXPECT_NEAR(rmsSpotRadius(step({{3, 1, 1}, {-1, 1, 1}, {1, 3, 1}, {1, -1, 1}}, 7, -5), false), 2, 1e-6);
    // Weights 3 and 1 at distance 4: centroid at 1, RMS sqrt(3 * 1 + 1 * 9) / 2.
    EXPECT_NEAR(rmsSpotRadius(step({{0, 0, 3}, {4, 0, 1}}), false), std::sqrt(3.0), 1e-6);
    // A half pupil is mirrored about X = 0, not about the reference point.
    EXPECT_NEAR(rmsSpotRadius(step({{0, 1, 1}}, 0, 0.5f), true), 1, 1e-6);
    EXPECT_NEAR(rmsSpotRadius(step({{0, 1, 1}}, 0, 0.5f), false), 0, 1e-12);
    EXPECT_THROW(rmsSpotRadius(step({}), false), DivisionByZeroError);
    EXPECT_THROW(rmsSpotRadius(step({{1, 1, 0}}), false), DivisionByZeroError);
}

TEST(RmsSpotSize, PupilGridCoarsensWithTheTickedWavelengths) {
    const std::array<std::int16_t, 6> field = {6, 5, 5, 4, 3, 3};
    const std::array<std::int16_t, 6> focus = {10, 8, 7, 6, 5, 4};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(rmsFieldGridHalf(n), field[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(rmsFocusGridHalf(n), focus[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_THROW(rmsFieldGridHalf(0), IndexOutOfRangeError);
}

// Through focus a paraboloid's spot is a disc whose RMS radius grows as |dz| / (2F) times the RMS pupil
// radius over the pupil radius; at the focus it is 0.
TEST(RmsSpotSize, ParaboloidGrowsLinearlyWithDefocus) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    RmsSpotSettings settings;
    settings.mode = RmsMode::Focus;
    settings.defocusMm = -0.625; // focus positions exact in single precision
    const RmsSpotResult result = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_NEAR(result.imageDistanceMm, -500, 0);
    EXPECT_LT(result.rms[5], 1e-9);
    const double F = 10;
    const double expected = 0.625 / (2 * F) * pupilRmsRadius(lens) / lens.BeamHalfDiam;
    EXPECT_NEAR(result.rms[0], expected, 0.005 * expected);
    EXPECT_NEAR(result.rms[10], expected, 0.005 * expected);
    EXPECT_NEAR(result.rms[2] / result.rms[0], 0.6, 0.002);
    EXPECT_NEAR(result.rms[7] / result.rms[10], 0.4, 0.002);
    EXPECT_NEAR(result.largest, std::max(result.rms[0], result.rms[10]), 0);
    EXPECT_TRUE(hasText(result.plot, "DEF."));
    EXPECT_TRUE(hasText(result.plot, "-.625"));
    EXPECT_TRUE(hasText(result.plot, ".625"));
    EXPECT_TRUE(hasText(result.plot, "-500.000"));
}

// On axis a paraboloid's RMS radius is 0 at every field step, up to rounding: the plot still has its
// frame, and its axis labels read 0.
TEST(RmsSpotSize, PerfectImageDrawsAFlatCurve) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    RmsSpotSettings settings;
    const RmsSpotResult result = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_LT(result.largest, 1e-9);
    EXPECT_GT(result.scale, 0);
    EXPECT_NEAR(result.top, 2.1 * result.scale, 1e-15);
    const auto texts = textsOf(result.plot);
    EXPECT_EQ(texts[0], "RMS spot radius");
    EXPECT_EQ(texts[1], "Field");
    EXPECT_TRUE(hasText(result.plot, "0"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.00"), 2);
}

// A spherical mirror's coma and astigmatism grow with the field. The half pupil mirrored gives the RMS
// radius of the whole pupil for a field in the Y-Z plane (up to the chief ray, counted twice there), and
// an X field is traced on the whole pupil, not mirrored about a spot that lies off the Y axis.
TEST(RmsSpotSize, FieldCurveOfASphereAndItsSymmetry) {
    LensSystem lens = test_designs::mirror(-1000, 0, 25);
    const ParaxialData paraxial = paraxialOf(lens);
    RmsSpotSettings settings;
    settings.fieldYEntry = 1;
    const RmsSpotResult half = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(half.valid);
    for (int j = 1; j < kRmsSteps; ++j)
        EXPECT_GT(half.rms[static_cast<std::size_t>(j)], half.rms[static_cast<std::size_t>(j - 1)]);
    EXPECT_TRUE(hasText(half.plot, "0.50"));
    EXPECT_TRUE(hasText(half.plot, "1.00"));

    lens.Uncentred = 1;
    const RmsSpotResult whole = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(whole.valid);
    for (std::size_t j = 0; j < kRmsSteps; ++j)
        EXPECT_NEAR(whole.rms[j], half.rms[j], 0.01 * half.rms[j]);

    lens.Uncentred = 0;
    settings.fieldYEntry = 0;
    settings.fieldXEntry = 1;
    const RmsSpotResult sideways = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(sideways.valid);
    for (std::size_t j = 0; j < kRmsSteps; ++j)
        EXPECT_NEAR(sideways.rms[j], half.rms[j],
                    0.1 * half.rms[j]); // the doubled Y column lies sagittal now
}

// The curves stop rays 0.5 mm beyond a semi-diameter, not 0.1; a stopped ray that misses later is
// dropped, an unstopped miss and a run with nothing to count fail with the short message.
TEST(RmsSpotSize, ApertureMarginAndFailures) {
    LensSystem lens = test_designs::mirror(-1000, 0, 25);
    const ParaxialData paraxial = paraxialOf(lens);
    RmsSpotSettings settings;
    const double open = curveOf(lens, paraxial, settings).rms[0];
    lens.SemiDiam[1] = 24.6;
    EXPECT_NEAR(curveOf(lens, paraxial, settings).rms[0], open, 0);
    lens.SemiDiam[1] = 24.4;
    EXPECT_LT(curveOf(lens, paraxial, settings).rms[0], open);

    const ParaxialData window = imagePlaneAt(10);
    EXPECT_TRUE(curveOf(stopThenSphere(5), window, settings).valid);
    const RmsSpotResult missed = curveOf(stopThenSphere(20), window, settings);
    EXPECT_FALSE(missed.valid);
    EXPECT_EQ(missed.status, kRmsErrorText);
    EXPECT_TRUE(missed.plot.empty());

    settings.wavelengths = {};
    EXPECT_EQ(curveOf(lens, paraxial, settings).status, kRmsErrorText);
    settings.mode = RmsMode::Focus;
    EXPECT_EQ(curveOf(lens, paraxial, settings).status, kRmsErrorText);
    settings.wavelengths = {true};
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.ObsInner[1] = -1;
    lens.SemiDiam[1] = 30; // every ray in the screen's shadow
    EXPECT_EQ(curveOf(lens, paraxial, settings).status, kRmsErrorText);
}

// The wavelength curve recomputes every index from the catalog: at the design wavelength it matches the
// field curve on axis with the same grid, and a singlet's colour makes the other wavelengths worse.
TEST(RmsSpotSize, WavelengthCurveUsesTheCatalogIndices) {
    LensSystem lens = geometric_designs::bk7Singlet();
    ParaxialData paraxial;
    paraxial.Bfl = 99.6; // near the focus of d, short of C and beyond F
    paraxial.FNumber = 10;
    paraxial.AiryRadius = 0.007;
    RmsSpotSettings settings;
    settings.mode = RmsMode::Wavelength;
    settings.shortWavelengthUm = -0.4861327;
    settings.longWavelengthUm = 0.6562725;
    const RmsSpotResult sweep = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(sweep.valid) << sweep.status;
    EXPECT_TRUE(hasText(sweep.plot, "W.L."));
    EXPECT_TRUE(hasText(sweep.plot, "0.486"));
    EXPECT_TRUE(hasText(sweep.plot, "0.571"));
    EXPECT_TRUE(hasText(sweep.plot, "0.656"));

    settings.shortWavelengthUm = settings.longWavelengthUm = geometric_designs::kDFC[0];
    const RmsSpotResult flat = curveOf(lens, paraxial, settings);
    ASSERT_TRUE(flat.valid);
    RmsSpotSettings field;
    const RmsSpotResult onAxis = curveOf(lens, paraxial, field);
    ASSERT_TRUE(onAxis.valid);
    for (std::size_t j = 0; j < kRmsSteps; ++j)
        EXPECT_NEAR(flat.rms[j], onAxis.rms[0], 1e-3 * onAxis.rms[0]); // single against double indices
    // Focused for d, the F and C ends lie on either side of the best point.
    EXPECT_GT(sweep.rms[0], flat.rms[0]);
    EXPECT_GT(sweep.rms[10], flat.rms[0]);

    lens.GlassSchott[1] = "NO-SUCH-GLASS";
    EXPECT_EQ(curveOf(lens, paraxial, settings).status, kRmsErrorText);
}

TEST(RmsSpotPlot, ScaleEntryAiryLineAndLabels) {
    EXPECT_EQ(rms_plot::plotScale(0.02, 5, 0.003), 0.01);
    EXPECT_EQ(rms_plot::plotScale(0, 0.004, 0.003), 0.004);
    EXPECT_EQ(rms_plot::plotScale(0, 0, 0), 0.001);

    std::array<double, kRmsSteps> rms{};
    const auto plot = rms_plot::fieldPlot(rms, 0.01, true, 10, 0, 0.03);
    const auto texts = textsOf(plot);
    EXPECT_TRUE(hasText(plot, "Obj Height"));
    EXPECT_TRUE(hasText(plot, "0.0010"));
    EXPECT_TRUE(hasText(plot, "0.0200"));
    EXPECT_TRUE(hasText(plot, "5.00"));
    EXPECT_TRUE(hasText(plot, "10.00"));
    // The Airy radius beyond the frame: no line, the caption all the same.
    const std::int32_t grey = 150 + 150 * 256 + 150 * 65536;
    auto airyLines = [grey](const std::vector<spot_overlay::Primitive>& p) {
        return std::count_if(p.begin(), p.end(), [grey](const auto& q) { return q.colour == grey; });
    };
    EXPECT_EQ(airyLines(plot), 0);
    EXPECT_TRUE(hasText(plot, "Airy"));
    EXPECT_EQ(airyLines(rms_plot::fieldPlot(rms, 0.02, false, 1, 2, 0.03)), 1);

    const auto wl = rms_plot::wavelengthPlot(rms, 0.001, 0.4, 0.7, 10);
    EXPECT_EQ(airyLines(wl), 0);
    const auto top = std::find_if(wl.begin(), wl.end(), [](const auto& p) { return p.text == "Airy"; });
    ASSERT_NE(top, wl.end());
    EXPECT_NEAR(top->y1, 0.0021, 1e-12);
    EXPECT_EQ(airyLines(rms_plot::wavelengthPlot(rms, 0.005, 0.4, 0.7, 10)), 1);
}
