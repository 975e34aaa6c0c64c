/*
 * Exercises the diffraction PSF window end to end on the f/5 paraboloid workspace and on reference
 * designs, driving it through the same click handlers and mouse-up calls a user would trigger.
 * Command1_Click runs the computation and fills result(), the labels and the pictures; the zoom,
 * rotation and style controls then redraw from that stored result, so each drawing check comes
 * after it. Messages are observed through ScriptedDialogs, which records each message box instead
 * of showing it, so an empty shown() list means the run raised none.
 */
#include "MirrorWorkspace.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/windows/DiffractionWindows.h"
#include "analysis/mtf/windows/FrmDiffPSF.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::mtf;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

TEST(FrmDiffPSF, OpensWithItsDefaultsFromTheMenu) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    registerDiffractionWindows([&ws]() -> Workspace& { return *ws; }, app);
    EXPECT_TRUE(platform::windows().isAvailable(QStringLiteral("FrmDiffPSF")));

    FrmDiffPSF w(*ws, app);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Diffraction PSF  ( FFT method )");
    QStringList menu;
    for (QAction* action : w.menuBar()->actions())
        menu << action->text();
    EXPECT_EQ(menu, QStringList({"&Exit", "&Print", "&Save as bmp file", "&Help", "&Windows"}));
    // The image distance defaults to -500 mm, half the mirror's 1000 mm radius, written with four
    // decimals in Text1 and three in Label3.
    EXPECT_EQ(w.Text1->text(), "-500.0000");
    EXPECT_EQ(w.Label3->text(), "-500.000");
    EXPECT_EQ(w.Label15->text(), "Paraboloid.ovx");
    EXPECT_TRUE(w.gridOptions[1]->isChecked());
    EXPECT_EQ(w.gridOptions[2]->text(), "128x128  ");
    EXPECT_TRUE(w.wavelengths.options[0]->isChecked());
    EXPECT_FALSE(w.wavelengths.options[1]->isEnabled());
    EXPECT_TRUE(w.Option16->isChecked());
    EXPECT_EQ(w.Combo1->currentText(), "Grey Scale");
    EXPECT_EQ(w.Combo2->currentText(), "Transparent");
    EXPECT_EQ(w.Combo3->currentText(), "White");
    EXPECT_EQ(w.Text2->text(), "0");
    EXPECT_EQ(w.Text3->text(), "9");
    EXPECT_EQ(w.HScroll1->value(), 25);
    EXPECT_EQ(w.HScroll2->value(), 30);
    EXPECT_EQ(w.HScroll3->value(), -10);
    EXPECT_EQ(w.HScroll3->minimum(), -90);
    // The map picture stays blank until an update has run.
    EXPECT_TRUE(test::blank(*w.Picture2));
    // Before any update a rotation only clears the surface and writes the angles.
    w.HScroll1->setValue(40);
    EXPECT_EQ(w.Label21->text(), "40");
    EXPECT_TRUE(test::blank(*w.Picture1));
}

TEST(FrmDiffPSF, UpdateDrawsMapBarAndSurfaceWithTheirLabels) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffPSF w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // 256 samples of 0.6875 µm, the lambda F / 4 pitch of the paraboloid on the default grid, make
    // 176 µm, hence 0.1760 mm a side.
    EXPECT_EQ(w.Label6->text(), "patch size:0.1760x0.1760");
    EXPECT_EQ(w.Label7->text(), "1.00");
    EXPECT_EQ(w.Label8->text(), "0");
    // The peak in white at the centre, the far corner black; the bar black at the left.
    EXPECT_GT(countPixels(w.Picture2->image(), QColor(255, 255, 255)), 0);
    EXPECT_EQ(w.Picture2->point(3.5, 3.5), QColor(0, 0, 0));
    EXPECT_LT(w.Picture4->point(2, 128).red(), 8);
    EXPECT_GT(w.Picture4->point(250, 128).red(), 240);
    EXPECT_FALSE(test::blank(*w.Picture1));

    // Option15 changes only how Label7 is written, from "1.00" to "1"; DrawPsfMap is called
    // directly to redraw with it.
    w.Option15->setChecked(true);
    w.DrawPsfMap();
    EXPECT_EQ(w.Label7->text(), "1");
}

TEST(FrmDiffPSF, ZoomClicksShowTheSideOfTheView) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffPSF w(*ws, app);
    w.show();
    // Before an update a click changes nothing.
    w.mapMouseDown(Qt::LeftButton);
    w.mapMouseUp(Qt::LeftButton, 10, 10);
    // Label6 staying empty shows the click found no result to zoom.
    EXPECT_TRUE(w.Label6->text().isEmpty());

    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    EXPECT_EQ(w.mapZoomSteps(), 0);
    w.mapMouseDown(Qt::LeftButton);
    w.mapMouseUp(Qt::LeftButton, 128, 128);
    // One click: 2 x 64 samples of 0.6875 µm.
    EXPECT_EQ(w.Label6->text(), "patch size:0.0880x0.0880");
    // The zoomed map spans 128 samples of picture scale, half the 256 of the full patch.
    EXPECT_NEAR(w.Picture2->scaleWidth(), 128, 1e-9);
    // A right click steps back out; after a single zoom in it returns to step 0 and the full
    // patch.
    w.mapMouseDown(Qt::RightButton);
    w.mapMouseUp(Qt::RightButton, 0, 0);
    EXPECT_EQ(w.mapZoomSteps(), 0);
    EXPECT_EQ(w.Label6->text(), "patch size:0.1760x0.1760");

    w.surfaceMouseDown(Qt::LeftButton);
    w.surfaceMouseUp(Qt::LeftButton, 0, 0);
    w.surfaceMouseDown(Qt::LeftButton);
    w.surfaceMouseUp(Qt::LeftButton, 0, 0);
    // Two left clicks take the surface zoom to 2.25, and its scale width falls by that factor,
    // from 2 x 64 to about 56.9.
    EXPECT_DOUBLE_EQ(w.surfaceZoom(), 2.25);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 2 * 64 / 2.25, 1e-9);
    w.surfaceMouseDown(Qt::RightButton);
    w.surfaceMouseUp(Qt::RightButton, 0, 0);
    // One right click returns the zoom to 1, not one step back, and the surface scale becomes 0.55
    // x 256 wide starting at -0.275 x 256, so it is centred on zero.
    EXPECT_DOUBLE_EQ(w.surfaceZoom(), 1);
    EXPECT_NEAR(w.Picture1->scaleLeft(), -0.275 * 256, 1e-9);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 0.55 * 256, 1e-9);
}

TEST(FrmDiffPSF, FailureShowsErrorAndClearsTheLastPicture) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffPSF w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    ws->lens.SemiDiam[1] = 1; // blocks every ray
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    // The second run fails with exactly one "ERROR!" message and wipes the labels and surface
    // instead of leaving the previous result on screen.
    ASSERT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_TRUE(w.Label6->text().isEmpty());
    EXPECT_TRUE(w.Label7->text().isEmpty());
    EXPECT_TRUE(test::blank(*w.Picture1));
    EXPECT_EQ(countPixels(w.Picture2->image(), QColor(0, 0, 0)), 0);   // the old map's dark cells are gone
    EXPECT_GT(countPixels(w.Picture2->image(), QColor(255, 0, 0)), 0); // the reason, in red
}

TEST(FrmDiffPSF, AutoFocusFindsTheFocusOrSaysWhy) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffPSF w(*ws, app);
    w.show();
    // Starting 1 mm off focus, Auto-Focus moves Text1 back to the paraboloid's focus at -500 and
    // computes the PSF there without a message.
    w.Text1->setText(QStringLiteral("-499"));
    ScriptedDialogs dialogs;
    w.Cmdautofocus_Click();
    EXPECT_EQ(w.Text1->text(), "-500.0000");
    EXPECT_TRUE(w.result().valid);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    ws->lens.SemiDiam[1] = 1;
    w.Text1->setText(QStringLiteral("-499"));
    // With every ray blocked the search fails: one message opening with the wavefront focus error
    // text, and Text1 keeps the distance typed before.
    w.Cmdautofocus_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QLatin1String(kWavefrontFocusErrorText)))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(w.Text1->text(), "-499");
}

TEST(FrmDiffPSF, HelpShowsItsElevenLines) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmDiffPSF w(*ws, app);
    ScriptedDialogs dialogs;
    w.Help_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Diffraction PSF");
    EXPECT_EQ(dialogs.shown()[0].icon, platform::MsgIcon::Information);
    const QStringList lines = dialogs.shown()[0].text.split('\n');
    // The help text split on newlines must give 11 lines; the first and the last are checked word
    // for word.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0],
              "This analisys computes the diffraction Point Spread Function using the Fast Fourier ");
    EXPECT_EQ(lines[10],
              "an FFT is performed, then the diffraction image intensity is computed and displayed.");
}

TEST(FrmDiffPSF, TheSurfaceLooksAsItsCellsDrawnOneByOne) {
    // The triplet's and the Newtonian's PSF surfaces, transparent and solid, grey and false colour, on
    // both backgrounds and zoomed in: every pixel as the painter leaves it drawing one polygon a cell.
    for (const char* design : {"CookeTriplet", "Newtonian"}) {
        auto ws = test::openReferenceDesign(design);
        AppState app;
        FrmDiffPSF w(*ws, app);
        w.show();
        w.Command1_Click();
        ASSERT_TRUE(w.result().valid) << design << ": " << w.result().status;
        ASSERT_FALSE(w.surfaceCells().empty()) << design;
        // Compares the whole picture with one repainted by drawing w.surfaceCells() one polygon at
        // a time, so the window's surface must match that drawing order and fill exactly.
        const auto expectAsPainted = [&](const char* view) {
            EXPECT_FALSE(test::blank(*w.Picture1)) << design << ", " << view;
            EXPECT_TRUE(w.Picture1->image() ==
                        orvex::testing::cellsDrawnOneByOne(*w.Picture1, w.surfaceCells()))
                << design << ", " << view;
        };
        expectAsPainted("transparent, grey, white");
        // Switch to the solid, false colour, black background view named below, then turn it to
        // 70.
        w.Combo2->setCurrentIndex(0);
        w.Combo1->setCurrentIndex(1);
        w.Combo3->setCurrentIndex(1);
        w.HScroll2->setValue(70);
        expectAsPainted("solid, false colour, black, turned");
        // Five left-button releases at (10, -20) zoom the surface in before the last comparison.
        w.surfaceMouseDown(Qt::LeftButton);
        w.surfaceMouseUp(Qt::LeftButton, 10, -20);
        for (int k = 0; k < 4; ++k) {
            w.surfaceMouseDown(Qt::LeftButton);
            w.surfaceMouseUp(Qt::LeftButton, 10, -20);
        }
        expectAsPainted("zoomed");
    }
}
