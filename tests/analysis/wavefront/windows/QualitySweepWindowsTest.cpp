/*
 * Tests the four windows that sweep Strehl ratio or RMS wavefront over wavelength or over field,
 * built on reference designs and driven through their public widgets and Command1_Click. Each test
 * builds a workspace from a fixture and an AppState. Where a message may appear it also builds a
 * ScriptedDialogs, whose shown() list lets the test require no dialog or exactly one. An update
 * fills results(), the text box Text3 with a header and one row per sample, and the picture. The
 * last test ties the Strehl values of both sweeps to the peak of the point spread function of a
 * defocused paraboloid.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/DefocusedParaboloid.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/windows/QualityFieldWindows.h"
#include "analysis/wavefront/windows/QualityWavelengthWindows.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Colour of the curve in the field sweep picture; counting its pixels shows a curve was drawn.
const QColor kBlue(0, 0, 255);

} // namespace

TEST(QualitySweepWindows, OpenWithTheirFrames) {
    // Each case pairs a factory with the expected caption, the width and height in twips, and the
    // text of the update button.
    struct Case {
        std::function<QualityFrame*(Workspace&, AppState&)> make;
        const char* caption;
        int width;
        int height;
        const char* update;
    };
    // Captions and button texts are compared exactly, so double spaces and leading or trailing
    // blanks are part of what is expected.
    const Case cases[] = {
        {[](Workspace& ws, AppState& app) { return new FrmStrehlVSWaveL(ws, app); },
         "Strehl  Ratio versus WaveLength", 11650, 7600, "Update Strehl "},
        {[](Workspace& ws, AppState& app) { return new FrmRMSwavefrontVSWL(ws, app); },
         "RMS-WaveFront vs. WaveLength", 11600, 7600, "Update RMS"},
        {[](Workspace& ws, AppState& app) { return new FrmStrehlVSField(ws, app); }, "Strehl Ratio vs. Field",
         11600, 7410, " Update    Strehl "},
        {[](Workspace& ws, AppState& app) { return new FrmRMSwavefrontVSField(ws, app); },
         "RMS-WaveFront vs. Field", 11500, 7410, " Update    RMS "},
    };
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    for (const Case& c : cases) {
        // The unique_ptr owns each window, so it is destroyed before the next case builds its own
        // on the same workspace.
        std::unique_ptr<QualityFrame> w(c.make(*ws, app));
        w->show();
        EXPECT_EQ(w->windowTitle(), c.caption);
        // Sizes are given in twips and compared only after twipsToPixels, the unit the window
        // reports in.
        EXPECT_EQ(w->width(), platform::twipsToPixels(c.width));
        EXPECT_EQ(w->height(), platform::twipsToPixels(c.height));
        EXPECT_EQ(w->Command1->text(), c.update);
    }
}

TEST(QualitySweepWindows, WavelengthSweepOfTheTriplet) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    ScriptedDialogs dialogs;
    FrmRMSwavefrontVSWL w(*ws, app);
    w.show();
    // Text1 and Text2 bound the sweep; on the triplet they open at 0.4861 and 0.6563, four
    // decimals each.
    EXPECT_EQ(w.Text1->text(), "0.4861");
    EXPECT_EQ(w.Text2->text(), "0.6563");
    EXPECT_EQ(w.ComboField->currentText(), "Field 1");
    EXPECT_FALSE(w.ComboField->isEditable());
    // The header written before any update has wider spacing than the one an update writes
    // (checked below), so both forms are tested exactly.
    EXPECT_EQ(w.Text3->toPlainText(), "WAVELENGTH         RMS\n");
    // Index 3 picks a field other than Field 1 before the sweep runs.
    w.ComboField->setCurrentIndex(3);
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    // 42 results match 42 non-empty lines: the header, then sample rows starting at the lower
    // bound, written with six decimals as 0.486100.
    ASSERT_EQ(w.results().size(), 42u);
    const QStringList rows = w.Text3->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 42);
    EXPECT_EQ(rows[0], "WAVELENGTH      RMS ");
    EXPECT_TRUE(rows[1].startsWith("0.486100        ")) << rows[1].toStdString();
    // The progress bar is hidden again once the sweep ends.
    EXPECT_FALSE(w.ProgressBar1->isVisible());

    // A glass its catalog does not hold stops the sweep with a message naming it, and no curve.
    ws->lens.GlassSchott[3] = "NO-SUCH-GLASS";
    // A second run after the glass change must show exactly one message, naming both the glass and
    // surface 3.
    w.Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("NO-SUCH-GLASS"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains("surface 3"));
    // The 42 results of the earlier sweep are dropped, and the text box goes back to its opening
    // header.
    EXPECT_TRUE(w.results().empty());
    EXPECT_EQ(w.Text3->toPlainText(), "WAVELENGTH         RMS\n");
}

TEST(QualitySweepWindows, OneWavelengthDesignShowsItInBothBoxesAndPlots) {
    auto ws = test::openReferenceDesign("Newtonian");
    ws->lens.WLCount = 1; // as most mirror telescopes
    AppState app;
    ScriptedDialogs dialogs;
    FrmStrehlVSWaveL w(*ws, app);
    w.show();
    // The single wavelength WL[1], with four decimals, is expected in both bounds.
    const QString wl = QString::fromStdString(numtext::fixedText(ws->lens.WL[1], 4));
    EXPECT_EQ(w.Text1->text(), wl);
    EXPECT_EQ(w.Text2->text(), wl);
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    ASSERT_EQ(w.results().size(), 42u);
    // A positive scale width shows the plot was scaled and drawn even though both bounds are the
    // same wavelength.
    EXPECT_GT(w.Picture1->scaleWidth(), 0);
}

TEST(QualitySweepWindows, FieldSweepAndItsFullFieldBox) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    ScriptedDialogs dialogs;
    FrmStrehlVSField w(*ws, app);
    w.show();
    EXPECT_EQ(w.Label1->text(), "Field Angle");
    // The field window shows FieldY4 through generalText, while the RMS field window below uses
    // fixedText with three decimals: the two format the same full field differently.
    EXPECT_EQ(w.Text1->text().toStdString(), numtext::generalText(ws->lens.FieldY4, false));
    w.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    // 22 results; rows[1] starts at 0.000, the axis.
    ASSERT_EQ(w.results().size(), 22u);
    EXPECT_GT(countPixels(w.Picture1->image(), kBlue), 50);
    const QStringList rows = w.Text3->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows[0], "FIELD        STREHL ");
    EXPECT_TRUE(rows[1].startsWith("0.000        ")) << rows[1].toStdString();
    // The Strehl ratio on axis, results()[1], is at least that at the full field, results()[21].
    EXPECT_GE(w.results()[1], w.results()[21]);

    FrmRMSwavefrontVSField rms(*ws, app);
    rms.show();
    EXPECT_EQ(rms.Text1->text().toStdString(), numtext::fixedText(ws->lens.FieldY4, 3));
}

// Out of focus the Strehl ratio is the peak of the point spread function on axis as off it: the field
// sweep has no step at the axis, and the wavelength sweep at the design's one wavelength reads the same.
TEST(QualitySweepWindows, OutOfFocusTheAxisReadsThePeakOfThePsf) {
    auto ws = test::defocusedParaboloid("0.02"); // the second sample at 0.001 degrees
    AppState app;
    ScriptedDialogs dialogs;
    // The design's first wavelength in millimetres; the fixture turns it and a number of waves of
    // defocus into a focus to type and the Strehl peak to expect.
    const double wavelengthMm = opdWavelengthMm(ws->lens, 1);
    for (const double waves : {1.0, 2.0}) {
        const auto [focus, peak] = test::paraboloidTypedDefocus(ws->paraxial.Bfl, waves, wavelengthMm);

        FrmStrehlVSField field(*ws, app);
        field.show();
        field.Text4->setText(QString::fromStdString(focus));
        field.Command1_Click();
        ASSERT_EQ(field.results().size(), 22u) << dialogs.texts().join("|").toStdString();
        // On axis the result must be within 0.01 of the expected peak.
        EXPECT_NEAR(field.results()[1], peak, 0.01) << waves;
        // The second field sample must be within 0.005 of the axis value: no step away from the
        // axis.
        EXPECT_NEAR(field.results()[2], field.results()[1], 0.005) << waves;

        FrmStrehlVSWaveL wavelength(*ws, app);
        wavelength.show();
        // Both bounds get the same wavelength text, so every sample of the sweep sits at the
        // design's wavelength.
        const QString typedWavelength = QString::fromStdString(numtext::fixedText(ws->lens.WL[1], 4));
        wavelength.Text1->setText(typedWavelength);
        wavelength.Text2->setText(typedWavelength);
        wavelength.Text4->setText(QString::fromStdString(focus));
        wavelength.Command1_Click();
        ASSERT_EQ(wavelength.results().size(), 42u) << dialogs.texts().join("|").toStdString();
        // The expected peak is recomputed from the typed defocus, focus minus Bfl, and the typed
        // wavelength divided by 1000 to match the millimetre wavelength used above.
        EXPECT_NEAR(wavelength.results()[1],
                    test::paraboloidPsfPeak(numtext::readNumber(focus) - ws->paraxial.Bfl,
                                            numtext::readNumber(typedWavelength.toStdString()) / 1000),
                    0.01)
            << waves;
    }
    // Checked once after both loops, so no run of either window may have shown any message.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
}
