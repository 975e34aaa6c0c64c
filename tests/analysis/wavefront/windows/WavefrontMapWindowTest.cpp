/*
 * Tests FrmWFront, the window that maps optical path difference over the pupil, and the registry
 * of the wavefront windows. CmdWF_Click traces an OPD grid at the focus in Text1 and fills
 * statistics() and grid(), the labels Label19 to Label23, the colour map Picture5, the scale
 * Picture4 and the relief Picture1. show() replaces the opening 0 in the focus box with the
 * paraxial focus, while a focus the user typed survives a later activation. A failed update
 * reports through status() and draws its reason in red in the map instead of showing a dialog, and
 * it clears the labels, grid and other pictures. Further tests cover auto focus, rotation, mouse
 * zoom of the relief, and an exact comparison of the relief with cells painted one by one.
 */
#include "support/PictureTexts.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/DefocusedParaboloid.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/windows/FrmWFront.h"
#include "analysis/wavefront/windows/WavefrontWindows.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Colour of map cells outside the pupil.
const QColor kWhite(255, 255, 255);

// True when every pixel holds the back colour, as for a picture never drawn on or cleared.
bool blank(const platform::PictureBox& picture) {
    const QImage image = picture.image();
    return countPixels(image, picture.backColor()) == image.width() * image.height();
}

// The colour of the centre of map cell (row, column).
QColor mapCell(FrmWFront& w, int row, int column) {
    // The map's scale is one unit per cell, so column + 0.5 and row + 0.5 hit the middle of the
    // cell.
    return w.Picture5->point(column + 0.5, row + 0.5);
}

} // namespace

TEST(FrmWFront, OpensEmptyWithTheParaxialFocusAndTheWavelengths) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Wave Front  ( Optical Path Difference )");
    EXPECT_EQ(w.Text1->text(), "0");
    w.show();
    const QString bfl = QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 4));
    EXPECT_EQ(w.Text1->text(), bfl);
    EXPECT_EQ(w.Label4->text(), bfl);
    EXPECT_EQ(w.Label15->text(), "CookeTriplet.ovx");
    EXPECT_EQ(w.ComboField->currentText(), "Field 1");
    // Wavelength labels show the design's values in full; the fourth slot is empty and its option
    // disabled, since the design fills no fourth wavelength.
    EXPECT_EQ(w.wavelengths.labels[0]->text(), "0.5875618");
    EXPECT_EQ(w.wavelengths.labels[2]->text(), "0.6562725");
    EXPECT_TRUE(w.wavelengths.labels[3]->text().isEmpty());
    EXPECT_FALSE(w.wavelengths.options[3]->isEnabled());
    // The first grid option, a 32 x 32 grid, is chosen on opening, and nothing is drawn in the map
    // yet.
    EXPECT_TRUE(w.gridOptions[0]->isChecked());
    EXPECT_TRUE(w.Label19->text().isEmpty());
    EXPECT_TRUE(blank(*w.Picture5));
    EXPECT_EQ(w.HScroll1->value(), 40);

    // A focus typed by the user survives the next activation.
    w.Text1->setText(QStringLiteral("41.5"));
    // Form_Activate is called directly, as on a later activation of the window.
    w.Form_Activate();
    EXPECT_EQ(w.Text1->text(), "41.5");
}

TEST(FrmWFront, UpdateShowsStatisticsScaleMapAndRelief) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    // Field index 3 is off axis, so the map holds both signs.
    w.ComboField->setCurrentIndex(3);
    w.CmdWF_Click();
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    const OpdStatistics& s = w.statistics();
    // Each label shows a statistic with four decimals: Label19 peak to valley, Label20 RMS,
    // Label21 Strehl ratio, Label22 largest, Label23 smallest value.
    EXPECT_EQ(w.Label19->text().toStdString(), numtext::fixedText(s.peakValley, 4));
    EXPECT_EQ(w.Label20->text().toStdString(), numtext::fixedText(s.rms, 4));
    EXPECT_EQ(w.Label21->text().toStdString(), numtext::fixedText(s.strehl, 4));
    EXPECT_GT(s.peakValley, 0.1);
    EXPECT_EQ(w.Label22->text().toStdString(), numtext::fixedText(s.max, 4));
    EXPECT_EQ(w.Label23->text().toStdString(), numtext::fixedText(s.min, 4));
    EXPECT_FALSE(w.ProgressBar1->isVisible());

    // The map: white corners outside the pupil, the largest OPD red, the smallest black.
    EXPECT_EQ(mapCell(w, 0, 0), kWhite);
    EXPECT_EQ(mapCell(w, 31, 31), kWhite);
    int maxRow = 0, maxCol = 0, minRow = 0, minCol = 0;
    double high = -1e9, low = 1e9;
    // The scan skips zero entries, treated here as cells outside the pupil, and keeps the first
    // cell found for the largest and for the smallest value.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            const double v = w.grid().opd(i, j);
            if (v == 0)
                continue;
            if (v > high) {
                high = v;
                maxRow = i;
                maxCol = j;
            }
            if (v < low) {
                low = v;
                minRow = i;
                minCol = j;
            }
        }
    // The cell with the largest value must be pure red and the one with the smallest pure black.
    EXPECT_EQ(mapCell(w, maxRow, maxCol), QColor(255, 0, 0));
    EXPECT_EQ(mapCell(w, minRow, minCol), QColor(0, 0, 0));

    // The colour scale runs from red at the top to black at the bottom.
    const QImage scale = w.Picture4->image();
    // The top row is red with almost no green; near the bottom both red and green are 0.
    EXPECT_EQ(scale.pixelColor(scale.width() / 2, 0).red(), 255);
    EXPECT_LT(scale.pixelColor(scale.width() / 2, 0).green(), 16);
    EXPECT_EQ(scale.pixelColor(scale.width() / 2, scale.height() - 4).red(), 0);
    EXPECT_EQ(scale.pixelColor(scale.width() / 2, scale.height() - 4).green(), 0);

    // The relief: dark grey outlines on white for the 32 x 32 grid, grey cells where the pupil ends.
    const QImage relief = w.Picture1->image();
    // More than 200 outline pixels and more than 50 edge-cell pixels must be present.
    EXPECT_GT(countPixels(relief, QColor(70, 70, 70)), 200);
    EXPECT_GT(countPixels(relief, QColor(210, 210, 210)), 50);
}

TEST(FrmWFront, OneSignedMapStartsAtZeroAndReverseFlipsIt) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    w.CmdWF_Click(); // on axis at the paraxial focus: a one-signed map
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    // The smallest value reads 0.0000 and the largest equals peak to valley, so the map starts at
    // zero.
    EXPECT_EQ(w.Label23->text(), "0.0000");
    EXPECT_EQ(w.Label22->text(), w.Label19->text());
    const double peakValley = w.statistics().peakValley;
    // Reversing keeps the peak to valley and the smallest value still reads zero, so the flipped
    // map starts at zero as well.
    w.CheckReverse->setChecked(true);
    w.CmdWF_Click();
    EXPECT_NEAR(w.statistics().peakValley, peakValley, 1e-9);
    EXPECT_EQ(w.Label23->text(), "0.0000");
}

// On axis out of focus the Strehl ratio is the peak of the point spread function, on a ring about the
// centre for a wave of defocus or more, at the coarse grid and at a fine one.
TEST(FrmWFront, OnAxisOutOfFocusReadsThePeakOfThePsf) {
    auto ws = test::defocusedParaboloid();
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    const double wavelengthMm = opdWavelengthMm(ws->lens, 1);
    for (const double waves : {1.0, 2.0}) {
        const auto [focus, peak] = test::paraboloidTypedDefocus(ws->paraxial.Bfl, waves, wavelengthMm);
        // Grid options 0 and 2 are the coarse and the fine grid; the focus is typed again before
        // each update.
        for (const std::size_t grid : {0u, 2u}) {
            w.Text1->setText(QString::fromStdString(focus));
            w.gridOptions[grid]->setChecked(true);
            w.CmdWF_Click();
            ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
            // Label21 is parsed back to a number and must be within 0.01 of the expected peak; a
            // failure message names the grid size.
            EXPECT_NEAR(w.Label21->text().toDouble(), peak, 0.01) << waves << " " << w.grid().rows();
        }
    }
}

TEST(FrmWFront, RotationRedrawsWithoutTracingAndZoomNeedsAMap) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    w.OptionBlack->setChecked(true);
    // Moving HScroll1 before any update only sets the back colour, so the relief stays blank but
    // black.
    w.HScroll1->setValue(0); // before any update only the back colour changes
    EXPECT_EQ(w.Picture1->backColor(), QColor(0, 0, 0));
    EXPECT_TRUE(blank(*w.Picture1));
    w.CmdWF_Click();
    const QImage before = w.Picture1->image();
    // HScroll2 and HScroll3 turn the relief: the picture changes without a new trace, and the zoom
    // level stays 0.
    w.HScroll2->setValue(0);
    w.HScroll3->setValue(0);
    EXPECT_NE(w.Picture1->image(), before);
    EXPECT_EQ(w.zoomLevel(), 0);
}

TEST(FrmWFront, AFailedUpdateLeavesNoStaleMapOrStatistics) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    w.ComboField->setCurrentIndex(3);
    w.CmdWF_Click();
    ASSERT_FALSE(w.Label19->text().isEmpty());
    w.Text2->setText(QStringLiteral("0.5")); // an image sphere the off-axis chief ray cannot reach
    // ScriptedDialogs is built after the good update, so it records only what the failing run
    // shows, and that must be nothing.
    ScriptedDialogs dialogs;
    w.CmdWF_Click();
    EXPECT_FALSE(w.status().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Nothing of the earlier good run survives: the labels are empty, the grid has no rows, the
    // relief and scale are blank, and the map holds only the red reason.
    EXPECT_TRUE(w.Label19->text().isEmpty());
    EXPECT_TRUE(w.Label22->text().isEmpty());
    EXPECT_EQ(w.grid().rows(), 0);
    EXPECT_GT(countPixels(w.Picture5->image(), QColor(255, 0, 0)), 10); // the reason, in red
    EXPECT_TRUE(blank(*w.Picture1));
    EXPECT_TRUE(blank(*w.Picture4));
}

// The reason for a failure is shown whole, on as many lines as the map's width needs.
TEST(FrmWFront, AFailureReadsWholeInsideTheMap) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    // Collects the texts drawn in the map, in the order they were drawn.
    const auto shown = [&w] {
        QStringList lines;
        for (const platform::DrawnText& text : w.Picture5->drawnTexts())
            lines << text.text;
        return lines;
    };
    struct Case {
        int field;
        const char* actualBfl;
        const char* curvature;
    };
    // Two failures: an off-axis field with curvature 0.5, and the axis with a focus of 1e200.
    for (const Case& c : {Case{3, "42", "0.5"}, Case{0, "1e200", "0"}}) {
        w.ComboField->setCurrentIndex(c.field);
        w.Text1->setText(QLatin1String(c.actualBfl));
        w.Text2->setText(QLatin1String(c.curvature));
        w.CmdWF_Click();
        ASSERT_FALSE(w.status().isEmpty()) << c.actualBfl;
        // The drawn lines, joined and with whitespace simplified, must equal the status, so no
        // word is lost, and no text may fall outside the map.
        EXPECT_EQ(shown().join(' ').simplified(), w.status().simplified());
        EXPECT_EQ(orvex::testing::misplacedTexts(*w.Picture5, QStringLiteral("map")), QStringList());
    }
    EXPECT_GT(shown().size(), 1) << w.status().toStdString(); // the longer reason takes two lines

    // A reason of one word wider than the map is broken where it reaches the edge.
    w.Picture5->cls();
    // A 200-character word with no space has no break point, so printFailure has to split it
    // itself.
    printFailure(*w.Picture5, QString(200, QLatin1Char('W')), 60);
    EXPECT_GT(shown().size(), 1);
    // Joined with no separator, the pieces must rebuild the word exactly: the split drops no
    // character.
    EXPECT_EQ(shown().join(QString()), QString(200, QLatin1Char('W')));
    EXPECT_EQ(orvex::testing::misplacedTexts(*w.Picture5, QStringLiteral("map")), QStringList());
}

TEST(FrmWFront, AutoFocusWritesTheFocusWithFourDecimalsAndUpdates) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    // Command1 searches for the best focus, writes it with four decimals and updates the map.
    w.Command1_Click();
    const QString text = w.Text1->text();
    ASSERT_EQ(text.size() - text.indexOf('.') - 1, 4) << text.toStdString();
    // The best focus must differ from the paraxial one, and its RMS must be lower than the RMS
    // after an update at the paraxial focus.
    EXPECT_NE(text.toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    EXPECT_TRUE(w.status().isEmpty());
    const double atBestFocus = w.statistics().rms;
    w.Text1->setText(QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 4)));
    w.CmdWF_Click();
    EXPECT_LT(atBestFocus, w.statistics().rms);
}

TEST(WavefrontWindows, RegistersEveryWindowTheMenusOpen) {
    AppState app;
    auto ws = test::openReferenceDesign("CookeTriplet");
    // Registration takes a callable that returns the workspace, not the workspace itself.
    registerWavefrontWindows([&]() -> Workspace& { return *ws; }, app);
    for (const char* name :
         {"FrmOPDfan", "FrmWFront", "FrmInterferogram", "FrmRonchi", "FrmFocault", "FrmZernike"}) {
        EXPECT_TRUE(platform::windows().isAvailable(QLatin1String(name))) << name;
        QWidget* window = platform::windows().window(QLatin1String(name));
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->objectName(), QLatin1String(name));
        // Each window is unloaded after its checks, before the next name is looked up.
        platform::windows().unload(window);
    }
}

TEST(FrmWFront, LeftClicksZoomInToALimitAndARightClickShowsTheWholeRelief) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    // A click is a press and then a release at the centre of the relief, sent straight to the
    // picture.
    auto click = [&](Qt::MouseButton button) {
        const QPointF at = w.Picture1->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, w.Picture1->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w.Picture1->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w.Picture1, &press);
        QCoreApplication::sendEvent(w.Picture1, &release);
    };
    // Before any map, a left click leaves the level at 2; the update then resets it to 0.
    click(Qt::LeftButton); // nothing to zoom on yet
    EXPECT_EQ(w.zoomLevel(), 2);
    w.CmdWF_Click();
    EXPECT_EQ(w.zoomLevel(), 0);
    click(Qt::LeftButton);
    // The first zoom after an update gives 2.5, and the scale width follows as 2 * 32 / 2.5 =
    // 25.6.
    EXPECT_EQ(w.zoomLevel(), 2.5);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 2 * 32 / 2.5, 1e-9);
    for (int i = 0; i < 10; ++i)
        click(Qt::LeftButton);
    // After ten more clicks the level reads 18.5 and the width 2 * 32 / 18.5, about 3.46.
    EXPECT_EQ(w.zoomLevel(), 18.5);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 2 * 32 / 18.5, 1e-9);
    // A right click resets to 0 and shows the whole relief: left -1.3 * 16 = -20.8, width 2.6 * 16
    // = 41.6.
    click(Qt::RightButton);
    EXPECT_EQ(w.zoomLevel(), 0);
    EXPECT_NEAR(w.Picture1->scaleLeft(), -1.3 * 16, 1e-9);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 2.6 * 16, 1e-9);
}

TEST(FrmWFront, TheReliefLooksAsItsCellsDrawnOneByOne) {
    // The triplet's full field on the finest grid, on both backgrounds, whole and zoomed in so far that
    // most cells leave the picture: every pixel as the painter leaves it drawing one polygon a cell.
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmWFront w(*ws, app);
    w.show();
    w.ComboField->setCurrentIndex(3);
    // The full field on grid option 3, the finest, gives 255 x 255 relief cells.
    w.gridOptions[3]->setChecked(true);
    w.CmdWF_Click();
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    ASSERT_EQ(w.reliefCells().size(), std::size_t{255 * 255});
    const auto expectAsPainted = [&](const char* view) {
        EXPECT_FALSE(blank(*w.Picture1)) << view;
        // The picture must match, pixel for pixel, a reference built by painting each cell's
        // polygon in turn.
        EXPECT_TRUE(w.Picture1->image() == orvex::testing::cellsDrawnOneByOne(*w.Picture1, w.reliefCells()))
            << view;
    };
    expectAsPainted("white");
    w.OptionBlack->setChecked(true);
    // The black background and HScroll2 at -35 redraw the relief turned.
    w.HScroll2->setValue(-35);
    expectAsPainted("black, turned");
    // This scale zooms so far that most cells fall outside the picture; DrawWaveFront redraws
    // without tracing again.
    w.Picture1->scale(-40, -40, 10, 10);
    w.DrawWaveFront();
    expectAsPainted("zoomed");
}
