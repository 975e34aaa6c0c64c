/*
 * Tests the Strehl-versus-focus and RMS-versus-focus windows, which share QualityFocusWindow. The
 * focusWindow helper builds either window, shows it and lets its activation run, since activation
 * fills the focus fields. The tests cover the frame size, menus and defaults, and a 22-sample
 * sweep that fills the table, the blue curve and the results while restoring the beam direction.
 * They also check the mouse read-out in the title, Strehl values against the paraboloid's point
 * spread function peak, and autofocus against BestFocusWavefront. Failure cases must show one
 * dialog and leave no stale curve. The last tests cover a wavelength that drops out of use and the
 * help boxes.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/DefocusedParaboloid.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/windows/QualityFocusWindows.h"
#include "base/NumberText.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

const QColor kBlue(0, 0, 255);

// Builds the window for the given kind; anything other than StrehlFocus gets the RMS window.
std::unique_ptr<QualityFocusWindow> focusWindow(QualityWindow kind, Workspace& ws, AppState& app) {
    std::unique_ptr<QualityFocusWindow> w;
    if (kind == QualityWindow::StrehlFocus)
        w = std::make_unique<FrmStrehlVSFocus>(ws, app);
    else
        w = std::make_unique<FrmRMSwavefrontVSFocus>(ws, app);
    w->show();
    // Showing queues the activation, so without processing events the tests would read fields
    // before Form_Activate fills them.
    QCoreApplication::processEvents(); // the activation that showing brings
    return w;
}

// Collects the top-level menu captions in order.
QStringList menuCaptions(const QualityFrame& w) {
    QStringList captions;
    for (QAction* action : w.menuBar()->actions())
        captions << action->text();
    return captions;
}

} // namespace

TEST(QualityFocusWindows, OpenWithTheirFrameAndDefaults) {
    struct Case {
        QualityWindow kind;
        const char* caption;
        int widthTwips;
        const char* update;
        const char* windowList;
        const char* table;
    };
    // The two windows differ in caption, width, button text, window-menu caption and table header;
    // the height of 7410 twips is shared.
    const Case cases[] = {
        {QualityWindow::StrehlFocus, "Strehl Ratio versus Focus Shift", 11600, " Update    Strehl ",
         "&Windows", "DEFOCUS       STREHL"},
        {QualityWindow::RmsFocus, "RMS-WaveFront vs. Focus Shift", 11500, " Update    RMS ", "&Window",
         "DEFOCUS       RMS"},
    };
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    for (const Case& c : cases) {
        auto w = focusWindow(c.kind, *ws, app);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->width(), platform::twipsToPixels(c.widthTwips));
        EXPECT_EQ(w->height(), platform::twipsToPixels(7410));
        EXPECT_EQ(menuCaptions(*w), QStringList({"&Exit", "&Print", "&Save as Bitmap", "&Help",
                                                 QString::fromLatin1(c.windowList)}));
        EXPECT_EQ(w->Command1->text(), c.update);
        EXPECT_EQ(w->Command2->text(), "AutoFocus");
        // The default range is 0.100 and Text5 starts at 0.
        EXPECT_EQ(w->Text1->text(), "0.100");
        EXPECT_EQ(w->Text5->text(), "0");
        const QString bfl = QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3));
        EXPECT_EQ(w->Text4->text(), bfl);
        EXPECT_EQ(w->Label4->text(), bfl);
        EXPECT_EQ(w->Label5->text(), "CookeTriplet.ovx");
        EXPECT_EQ(w->Text3->toPlainText(), QString::fromLatin1(c.table) + "\n");
        EXPECT_TRUE(w->wavelengths.options[0]->isChecked());
        EXPECT_FALSE(w->ProgressBar1->isVisible());

        // A typed focus gives way to the reference one at the next activation.
        w->Text4->setText(QStringLiteral("41.5"));
        w->Form_Activate();
        EXPECT_EQ(w->Text4->text(), bfl);
    }
}

TEST(QualityFocusWindows, SweepFillsTableAndCurveAndLeavesTheBeamDirection) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // Non-default beam direction cosines; the sweep must leave them as they are, checked after
    // each window.
    ws->paraxial.BeamN = 0.9;
    ws->paraxial.BeamM = 0.3;
    ws->paraxial.BeamL = 0.1;
    AppState app;
    ScriptedDialogs dialogs;
    for (const QualityWindow kind : {QualityWindow::StrehlFocus, QualityWindow::RmsFocus}) {
        auto w = focusWindow(kind, *ws, app);
        w->Text4->setText(QStringLiteral("41.2"));
        w->Command1_Click();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
        // With focus 41.2 and range 0.1, the step is range / 10 = 0.01, and sample k lies at 41.2
        // + (k - 11) * 0.01. Sample 1 is 41.100, sample 11 is 41.200 and sample 21 is 41.300.
        // rows[0] is the header line.
        ASSERT_EQ(w->results().size(), 22u);
        const QStringList rows = w->Text3->toPlainText().split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), 22);
        EXPECT_EQ(rows[1].left(6), "41.100");
        EXPECT_EQ(rows[11].left(6), "41.200");
        EXPECT_EQ(rows[11].mid(6).trimmed(), QString::fromStdString(numtext::fixedText(w->results()[11], 3)));
        EXPECT_GT(countPixels(w->Picture1->image(), kBlue), 50);
        EXPECT_FALSE(w->ProgressBar1->isVisible());
        EXPECT_EQ(w->ProgressBar1->value(), 100);
        EXPECT_TRUE(w->Command1->isEnabled());
        EXPECT_DOUBLE_EQ(ws->paraxial.BeamN, 0.9);
        EXPECT_DOUBLE_EQ(ws->paraxial.BeamM, 0.3);
        EXPECT_DOUBLE_EQ(ws->paraxial.BeamL, 0.1);

        // The read-out follows the pointer in the plot's coordinates.
        w->Picture1_MouseMove(w->Picture1->toPixelX(0.05), w->Picture1->toPixelY(0.5));
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromStdString(qualityReadoutReset(kind))))
            << w->windowTitle().toStdString();
        EXPECT_TRUE(w->windowTitle().contains("Defocus : 0.05")) << w->windowTitle().toStdString();
        EXPECT_TRUE(w->windowTitle().endsWith("   BFL: 41.250")) << w->windowTitle().toStdString();
        // Leaving the plot restores the reset title.
        w->Form_MouseMove();
        EXPECT_EQ(w->windowTitle().toStdString(), qualityReadoutReset(kind));
    }
}

// A sweep through the focus of a paraboloid reads, at every sample, the peak of the point spread function:
// on the axis at the focus, on a ring about it a wave of defocus and more away.
TEST(QualityFocusWindows, StrehlRatioOutOfFocusIsThePeakOfThePsf) {
    auto ws = test::defocusedParaboloid();
    AppState app;
    ScriptedDialogs dialogs;
    auto w = focusWindow(QualityWindow::StrehlFocus, *ws, app);
    const double wavelengthMm = opdWavelengthMm(ws->lens, 1);
    // Two waves either side: samples 1, 6, 16 and 21 lie 2, 1, 1 and 2 waves out of focus.
    const std::string range = numtext::fixedText(test::paraboloidShiftMm(2, wavelengthMm), 4);
    w->Text1->setText(QString::fromStdString(range));
    w->Command1_Click();
    ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    ASSERT_EQ(w->results().size(), 22u);
    const double actualBfl = numtext::readNumber(w->Text4->text().toStdString());
    for (const int k : {1, 6, 11, 16, 21}) {
        // Sample k's focus is the read-back BFL plus (k - 11) tenths of the range, rounded to
        // float. Subtracting the paraxial BFL gives the defocus the paraboloid model takes.
        const double shift =
            static_cast<float>(actualBfl + (k - 11) * numtext::readNumber(range) / 10) - ws->paraxial.Bfl;
        EXPECT_NEAR(w->results()[static_cast<std::size_t>(k)], test::paraboloidPsfPeak(shift, wavelengthMm),
                    0.01)
            << k;
    }
}

TEST(QualityFocusWindows, AutoFocusCentresTheSweepOnTheBestFocus) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    ScriptedDialogs dialogs;
    auto w = focusWindow(QualityWindow::RmsFocus, *ws, app);
    // Option index 2 is wavelength number 3, which is passed to BestFocusWavefront below.
    w->wavelengths.options[2]->setChecked(true);
    w->Command2_Click();
    FocusResult focus;
    SilentProgress progress;
    const FocusOutcome best =
        BestFocusWavefront(ws->lens, ws->paraxial, 3, ws->paraxial.Bfl, focus, progress);
    ASSERT_TRUE(best.valid);
    // Autofocus writes BFL plus the best shift to four decimals and then sweeps about it.
    EXPECT_EQ(w->Text4->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl + best.shift, 4));
    ASSERT_EQ(w->results().size(), 22u);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // At the best focus of the RMS the middle sample is the least one.
    for (int k = 1; k <= 21; ++k)
        EXPECT_GE(w->results()[static_cast<std::size_t>(k)], w->results()[11]) << k;
}

TEST(QualityFocusWindows, FailuresSayWhyAndLeaveNoStaleCurve) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    ScriptedDialogs dialogs;
    auto w = focusWindow(QualityWindow::StrehlFocus, *ws, app);
    w->Command1_Click();
    ASSERT_EQ(w->results().size(), 22u);

    // The failed sweep must clear the results and leave only the table header, no blue curve, a
    // hidden progress bar and an enabled button.
    ws->lens.BeamHalfDiam = 40; // far beyond the lenses: rays miss
    w->Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown()[0].text.isEmpty());
    EXPECT_TRUE(w->results().empty());
    EXPECT_EQ(w->Text3->toPlainText(), "DEFOCUS       STREHL\n");
    EXPECT_EQ(countPixels(w->Picture1->image(), kBlue), 0);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_TRUE(w->Command1->isEnabled());

    dialogs.clear();
    const QString typed = w->Text4->text();
    w->Command2_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // A failed autofocus names the focus error and keeps the typed focus.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(kWavefrontFocusErrorText));
    EXPECT_EQ(w->Text4->text(), typed);
}

TEST(QualityFocusWindows, AWavelengthNoLongerInUseGivesWayToTheFirst) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    auto w = focusWindow(QualityWindow::StrehlFocus, *ws, app);
    w->wavelengths.options[2]->setChecked(true);
    // Zeroing this index entry takes wavelength 3 out of use. The next activation must disable its
    // option and move the selection to the first wavelength.
    ws->lens.IndexWL3[1] = 0;
    w->Form_Activate();
    EXPECT_FALSE(w->wavelengths.options[2]->isEnabled());
    EXPECT_TRUE(w->wavelengths.options[0]->isChecked());
}

TEST(QualityFocusWindows, HelpBoxes) {
    struct Case {
        QualityWindow kind;
        const char* title;
        const char* first;
        const char* ninth;
    };
    const Case cases[] = {
        {QualityWindow::StrehlFocus, "Strehl vs Focus Shift",
         "This feature calculates the Strehl ratio as a function of Focus position (change in bfl).",
         "The vertical axis is the Strehl ratio scale."},
        {QualityWindow::RmsFocus, "RMS Wavefront vs. Focus Shift",
         "This feature calculates the RMS Wavefront as a function of Focus position (change in bfl).",
         "The vertical axis is the RMS scale."},
    };
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    for (const Case& c : cases) {
        auto w = focusWindow(c.kind, *ws, app);
        ScriptedDialogs dialogs;
        w->Help_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& shown = dialogs.shown().front();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
        // The help text uses bare line feeds and splits into exactly ten lines.
        EXPECT_FALSE(shown.text.contains('\r'));
        const QStringList lines = shown.text.split('\n');
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[2],
                  "ORVEX simply adds and subtracts the specified defocus  shift to the actual bfl.");
        EXPECT_EQ(lines[8], c.ninth);
    }
}
