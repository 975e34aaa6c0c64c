/*
 * Tests committing a wavelength choice to a design. CommitWavelengths reads each row's wavelength,
 * weight and colour text. It checks the range, the glass data and the DIRECT media. If any check
 * fails it stores nothing and returns one message. Otherwise it stores the wavelengths, recomputes
 * every surface's index at each wavelength and runs an update through the frame. Expected indices
 * are computed independently with the Schott glass routine and the DIRECT formula. WavelengthState
 * captures everything a refused commit must leave unchanged. designWavelengthChoice and
 * StoreDesignWavelengths rebuild the choice from the design and store it again.
 */
#include "EditFixture.h"

#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "edit/WavelengthPresets.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

namespace {

// A positive N-BK7 lens, an air space, a concave mirror, then N-BK7 and a DIRECT medium on the way
// back (negative indices).
std::unique_ptr<Workspace> mixedDesign() {
    // Surfaces 3 and 4 are typed as after the mirror, so surfaces 3, 4 and 5 are expected to hold
    // negative indices.
    auto ws = newDesign(5);
    typeGlassRow(*ws, 1, "10", "50", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeRow(*ws, 2, "10", "-50", "20");
    typeRow(*ws, 3, "10", "-200", "-20", true);
    typeGlassRow(*ws, 4, "10", "0", "-5", MediumCode::Schott, "SCHOTT", "N-BK7", true);
    // The DIRECT medium has coefficients 2.2 and 1e-8, which directIndex uses below.
    typeDirectRow(*ws, 5, "10", "0", "0", 2.2, 1e-8, true);
    ws->frmdati.Text1.setText("5");
    return ws;
}

// Fills one row per wavelength and gives each row the initial swatch colour at its position,
// leaving the weights at their defaults.
WavelengthChoice choiceOf(std::initializer_list<const char*> wavelengths) {
    WavelengthChoice choice;
    choice.count = static_cast<int>(wavelengths.size());
    std::size_t r = 0;
    for (const char* text : wavelengths) {
        choice.rows[r].wavelengthText = text;
        choice.rows[r].colour = kInitialSwatchColours[r];
        ++r;
    }
    return choice;
}

// The visible preset as the window fills it: e, F and C with weights 1, 0.5 and 0.25.
WavelengthChoice visibleChoice() {
    // The trailing spaces match the preset list entries and must still parse. Row 0 has no weight
    // set, and the test expects it to be stored as 1.
    WavelengthChoice choice = choiceOf({"0.5460 ", "0.4861 ", "0.6562 "});
    choice.rows[1].weightText = "0.5";
    choice.rows[2].weightText = ".25";
    choice.rows[1].colour = rgbColour(1, 2, 3);
    return choice;
}

// Computes the catalog index through a separate set of glass registers, so the design's own
// registers are untouched.
double schottIndex(const std::string& name, float wavelength) {
    glass::GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelength;
    glass::GlassIndexSchott(regs);
    return regs.Index;
}

// Divides the micrometre wavelength by 1000 and rounds to 8 decimals. Example with 2.2, 1e-8 and
// 0.546: l² ≈ 2.981e-7, so 1e-8 / l² ≈ 0.03354 and the index is √2.23354 ≈ 1.4945.
double directIndex(double c1, double c3, float wavelengthUm) {
    const double l = wavelengthUm / 1000.0;
    return numtext::roundTo(std::sqrt(c1 + c3 / (l * l)), 8);
}

// What a refused commit must leave exactly as it was.
struct WavelengthState {
    BoundedArray<float, 1, 10> wl;
    std::int16_t count;
    SurfaceArraySingle weights;
    BoundedArray<std::int32_t, 0, 10> colours;
    std::array<SurfaceIndices, 6> indices;
    // The defaulted equality compares every member, including all six index arrays.
    bool operator==(const WavelengthState&) const = default;
};

WavelengthState stateOf(const LensSystem& lens) {
    return {lens.WL,
            lens.WLCount,
            lens.WLWeight,
            lens.WLColour,
            {lens.IndexWL1, lens.IndexWL2, lens.IndexWL3, lens.IndexWL4, lens.IndexWL5, lens.IndexWL6}};
}

} // namespace

TEST(WavelengthCommit, StoresTheWavelengthsAndRecomputesCatalogDirectAndAirIndices) {
    auto ws = mixedDesign();
    RecordingFrame frame;
    const WavelengthCommitResult r = CommitWavelengths(*ws, frame, visibleChoice());
    ASSERT_TRUE(r.committed);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    EXPECT_EQ(frame.enabled, 1); // the update ran

    const LensSystem& lens = ws->lens;
    EXPECT_EQ(lens.WLCount, 3);
    const float wl[] = {0.546f, 0.4861f, 0.6562f};
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(lens.WL[k], wl[k - 1]);
    // Wavelength slots past the committed count must be zero.
    for (int k = 4; k <= 6; ++k)
        EXPECT_EQ(lens.WL[k], 0);
    EXPECT_EQ(lens.WLWeight[1], 1.0f);
    EXPECT_EQ(lens.WLWeight[2], 0.5f);
    EXPECT_EQ(lens.WLWeight[3], 0.25f);
    EXPECT_EQ(lens.WLColour[1], kInitialSwatchColours[0]);
    EXPECT_EQ(lens.WLColour[2], rgbColour(1, 2, 3));

    for (int k = 1; k <= 3; ++k) {
        const SurfaceIndices& index = indexArray(lens, k);
        const double bk7 = schottIndex("N-BK7", wl[k - 1]);
        EXPECT_DOUBLE_EQ(index[1], bk7) << "wavelength " << k;
        EXPECT_DOUBLE_EQ(index[2], 1);
        EXPECT_DOUBLE_EQ(index[3], -1);
        EXPECT_DOUBLE_EQ(index[4], -bk7); // after the mirror the glass keeps its negative sign
        EXPECT_DOUBLE_EQ(index[5], -directIndex(2.2, 1e-8, wl[k - 1]));
    }
    // The maker's ne, nF and nC of N-BK7: 1.51872, 1.52238, 1.51432.
    EXPECT_NEAR(lens.IndexWL1[1], 1.51872, 1e-4);
    EXPECT_NEAR(lens.IndexWL2[1], 1.52238, 1e-4);
    EXPECT_NEAR(lens.IndexWL3[1], 1.51432, 1e-4);
    for (int k = 4; k <= 6; ++k)
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(indexArray(lens, k)[s], 0) << "wavelength " << k << " surface " << s;
    // The commit computes the indices at 20 degrees and leaves that temperature in the design's
    // glass registers.
    EXPECT_EQ(ws->glassRegisters.Temperature, 20);
}

TEST(WavelengthCommit, AGlassWithoutAnIndexYetTurnsPositive) {
    auto ws = mixedDesign();
    // A zero index has no sign to copy, so the recomputed glass index is expected to come out
    // positive.
    ws->lens.IndexWL1[1] = 0;
    NoFrameDesignCommands frame;
    ASSERT_TRUE(CommitWavelengths(*ws, frame, choiceOf({"0.5875 ", "0.4861", "0.6562"})).committed);
    EXPECT_NEAR(ws->lens.IndexWL1[1], 1.5168, 1e-4);
}

TEST(WavelengthCommit, WavelengthsOutsideTheRangeAreRefusedAndNothingChanges) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Both ends, 0.3 and 10, are accepted. Anything just beyond them, zero, empty, non-numeric,
    // overflowing or negative text is refused.
    const Case cases[] = {{"0.3", true}, {"10", true}, {"0.5875 ", true}, {"0.2999", false}, {"10.01", false},
                          {"0", false},  {"", false},  {"e-line", false}, {"1E999", false},  {"-0.5", false}};
    for (const Case& c : cases) {
        auto ws = mixedDesign();
        // Air and DIRECT media only: the range test alone decides.
        typeRow(*ws, 1, "10", "50", "5");
        typeRow(*ws, 4, "10", "0", "-5", true);
        const WavelengthState before = stateOf(ws->lens);
        NoFrameDesignCommands frame;
        // The bad text sits in the second row: the first row alone is fine.
        const WavelengthCommitResult r =
            CommitWavelengths(*ws, frame, choiceOf({"0.5875", c.text, "0.4861"}));
        EXPECT_EQ(r.committed, c.accepted) << c.text;
        if (c.accepted)
            continue;
        ASSERT_EQ(r.messages.size(), 1u) << c.text;
        EXPECT_EQ(r.messages[0], " Invalid wavelenght value! ");
        EXPECT_TRUE(stateOf(ws->lens) == before) << c.text;
    }
}

TEST(WavelengthCommit, AGlassWithoutAnIndexAtAWavelengthStoresNothing) {
    auto ws = mixedDesign();
    const WavelengthState before = stateOf(ws->lens);
    NoFrameDesignCommands frame;
    // 10 µm passes the range check, but N-BK7 has no index there, so the whole commit is refused.
    const WavelengthCommitResult r = CommitWavelengths(*ws, frame, choiceOf({"0.5875", "10", "0.4861"}));
    EXPECT_FALSE(r.committed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].starts_with("The wavelengths were not stored:")) << r.messages[0];
    EXPECT_TRUE(stateOf(ws->lens) == before);
}

TEST(WavelengthCommit, ADirectSurfaceWithTwoWavelengthsIsRefusedBeforeAnythingIsStored) {
    auto ws = mixedDesign();
    const WavelengthState before = stateOf(ws->lens);
    RecordingFrame frame;
    // Two wavelengths with a DIRECT surface present are refused before any index is computed, so
    // the frame is never enabled.
    const WavelengthCommitResult r = CommitWavelengths(*ws, frame, choiceOf({"0.5875", "0.4861"}));
    EXPECT_FALSE(r.committed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Warning: Min. 3 wavelengths are needed for computing dispersion coefficients!\n"
                             "Please select (at least) three wavelengths then open the\n"
                             "DIRECT INDEX window  and enter refraction index for 3 wavelengths !");
    EXPECT_TRUE(stateOf(ws->lens) == before);
    EXPECT_EQ(frame.enabled, 0);
}

TEST(WavelengthCommit, AnUnknownGlassIsNamedWithItsSurfaceAndNothingIsStored) {
    auto ws = mixedDesign();
    ws->lens.GlassSchott[4] = "N-BK77";
    const WavelengthState before = stateOf(ws->lens);
    // The glass registers' wavelength is saved as well, since an aborted lookup must not leave it
    // changed.
    const float registerWavelength = ws->glassRegisters.Wavelength;
    NoFrameDesignCommands frame;
    const WavelengthCommitResult r = CommitWavelengths(*ws, frame, visibleChoice());
    EXPECT_FALSE(r.committed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("\"N-BK77\""), std::string::npos) << r.messages[0];
    EXPECT_NE(r.messages[0].find("SCHOTT"), std::string::npos);
    EXPECT_NE(r.messages[0].find("surface 4"), std::string::npos);
    EXPECT_TRUE(stateOf(ws->lens) == before);
    EXPECT_EQ(ws->glassRegisters.Wavelength, registerWavelength);
}

TEST(WavelengthCommit, FewerWavelengthsClearTheRestWhileOtherMediaAndUnusedRowsKeepTheirs) {
    auto ws = mixedDesign();
    NoFrameDesignCommands frame;
    WavelengthChoice six = choiceOf({"0.5875", "0.4861", "0.6562", "0.4358", "0.7065", "1.0139"});
    six.rows[4].weightText = "0.3";
    six.rows[5].colour = rgbColour(9, 9, 9);
    ASSERT_TRUE(CommitWavelengths(*ws, frame, six).committed);
    EXPECT_NE(ws->lens.IndexWL6[1], 0);
    // A medium word the commit does not know: the surface keeps all six indices.
    ws->frmdati.MSFlexGrid1.setText(4, 5, "");
    const double oldSixth = ws->lens.IndexWL6[4];

    WavelengthChoice three = choiceOf({"0.5875", "0.4861", "0.6562"});
    // An empty weight and a weight of 0 are both expected to be stored as 1.
    three.rows[0].weightText = "";
    three.rows[1].weightText = "0";
    ASSERT_TRUE(CommitWavelengths(*ws, frame, three).committed);
    const LensSystem& lens = ws->lens;
    EXPECT_EQ(lens.WLCount, 3);
    for (int k = 4; k <= 6; ++k) {
        EXPECT_EQ(lens.WL[k], 0);
        for (int s : {1, 2, 3, 5})
            EXPECT_EQ(indexArray(lens, k)[s], 0) << k << " " << s;
    }
    EXPECT_EQ(lens.IndexWL6[4], oldSixth);
    EXPECT_EQ(lens.WLWeight[1], 1.0f);
    EXPECT_EQ(lens.WLWeight[2], 1.0f);
    // Rows past the new count keep their old weight and colour, even though their wavelength slots
    // are cleared.
    EXPECT_EQ(lens.WLWeight[5], 0.3f);
    EXPECT_EQ(lens.WLColour[6], rgbColour(9, 9, 9));
}

TEST(WavelengthCommit, TheDesignsOwnWavelengthsAreStoredAgainAndShownWithALeadingZero) {
    auto ws = mixedDesign();
    NoFrameDesignCommands frame;
    ASSERT_TRUE(CommitWavelengths(*ws, frame, visibleChoice()).committed);
    // Changing the temperature after the first commit lets the second store show that indices are
    // recomputed and not copied.
    ws->glassRegisters.Temperature = 40;
    const double at20 = ws->lens.IndexWL2[1];

    const WavelengthChoice own = designWavelengthChoice(ws->lens);
    EXPECT_EQ(own.count, 3);
    // A wavelength taken from the design is shown with a leading zero and no trailing space. An
    // unused row gets the initial swatch colour for its position.
    EXPECT_EQ(own.rows[0].wavelengthText, "0.546");
    EXPECT_EQ(own.rows[1].wavelengthText, "0.4861");
    EXPECT_EQ(own.rows[2].weightText, "0.25");
    EXPECT_EQ(own.rows[1].colour, rgbColour(1, 2, 3));
    EXPECT_EQ(own.rows[3].colour, kInitialSwatchColours[3]);

    ASSERT_TRUE(StoreDesignWavelengths(*ws, frame).committed);
    EXPECT_EQ(ws->lens.WL[2], 0.4861f);
    EXPECT_NE(ws->lens.IndexWL2[1], at20); // recomputed at the registers' temperature
    // Box text keeps all significant digits and drops a trailing ".0".
    EXPECT_EQ(wavelengthBoxText(0.54607f), "0.54607");
    EXPECT_EQ(wavelengthBoxText(10.0f), "10");
}

TEST(WavelengthCommit, ADesignWithoutWavelengthsOffersTheDLine) {
    LensSystem lens;
    const WavelengthChoice choice = designWavelengthChoice(lens);
    EXPECT_EQ(choice.count, 1);
    // A design with no wavelengths offers the d-line preset text, trailing space included, with
    // weight 1.
    EXPECT_EQ(choice.rows[0].wavelengthText, "0.5875 ");
    EXPECT_EQ(choice.rows[0].weightText, "1");
}

// A weight is held in single precision: one beyond it would be stored as infinite, and the wavelength
// window could no longer show the design's wavelengths.
TEST(WavelengthCommit, AWeightBeyondSinglePrecisionStoresNothing) {
    // Both signs are tested, since a large negative weight overflows single precision too.
    for (const char* weight : {"1e308", "-1e39"}) {
        auto ws = mixedDesign();
        const WavelengthState before = stateOf(ws->lens);
        NoFrameDesignCommands frame;
        WavelengthChoice choice = choiceOf({"0.5875", "0.4861", "0.6563"});
        choice.rows[1].weightText = weight;
        const WavelengthCommitResult r = CommitWavelengths(*ws, frame, choice);
        EXPECT_FALSE(r.committed) << weight;
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_TRUE(r.messages[0].starts_with("The wavelengths were not stored:")) << r.messages[0];
        EXPECT_TRUE(stateOf(ws->lens) == before);
    }
}
