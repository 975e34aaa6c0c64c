/*
 * Tests the windows that print text listings into scrolled picture canvases. The tests cover
 * PictureBox column tabbing, and the Seidel listing window's commands, error heading,
 * object-height prompt and scroll-bar layout. They also cover the real-ray window's loading,
 * pupil-coordinate clamping and tracing, and the registration of the five aberration windows by
 * name. inkedRows counts canvas rows that differ from the back colour, so listings are compared by
 * how many rows they fill rather than by their text.
 */
#include "support/QtTestSupport.h"

#include "DesignFixture.h"

#include "analysis/geometric/windows/AberrationWindowsB.h"
#include "analysis/geometric/windows/FrmCFS.h"
#include "analysis/geometric/windows/FrmLatCol.h"
#include "analysis/geometric/windows/FrmRayFan.h"
#include "analysis/geometric/windows/FrmRealRay.h"
#include "analysis/geometric/windows/Frmseidel1.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::analysis;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Rows of the canvas (from the top) that hold any pixel other than the back colour.
int inkedRows(const platform::PictureBox& canvas) {
    const QImage image = canvas.image();
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Stop at the first differing pixel so that a row counts once, however many of its
            // pixels are inked.
            if (image.pixelColor(x, y) != canvas.backColor()) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

TEST(PictureBoxColumns, TextAtAColumnStartsThereOrOnTheNextLine) {
    platform::PictureBox p;
    p.resize(600, 200);
    p.tabToColumn(10);
    const double column10 = p.currentX();
    EXPECT_GT(column10, 0);
    const double line1 = p.currentY();
    p.printContinue(QStringLiteral("A long text that runs past column twenty"));
    p.tabToColumn(20);
    EXPECT_GT(p.currentY(), line1);
    // Columns 10 and 20 sit 9 and 19 widths from the left, as if column n starts n−1 widths in.
    // The text ran past column 20, so the tab moved to the next line and still landed 19/9 times
    // as far right as column 10.
    EXPECT_NEAR(p.currentX(), column10 * 19 / 9, 1e-9);
}

TEST(Frmseidel1, EachCommandClearsAndPrintsItsListing) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    Frmseidel1 w(*ws, app);
    w.show();
    EXPECT_EQ(inkedRows(*w.listing.picInner()), 0); // nothing at load
    w.CmdSeidel_Click();
    const int seidel = inkedRows(*w.listing.picInner());
    EXPECT_GT(seidel, 50);
    w.CmdParSetup_Click();
    EXPECT_GT(inkedRows(*w.listing.picInner()), 50);
    // A different row count shows that the setup listing is not the Seidel listing.
    EXPECT_NE(inkedRows(*w.listing.picInner()), seidel);
}

TEST(Frmseidel1, AnErrorKeepsTheHeadingAndSaysError) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // A zero refractive index for the first wavelength at surface 2 makes the ray trace fail.
    ws->lens.IndexWL1[2] = 0;
    AppState app;
    Frmseidel1 w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.CmdRayTrace_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Error!"}));
    // Between 1 and 79 inked rows: the heading remains, but no full listing follows it.
    EXPECT_GT(inkedRows(*w.listing.picInner()), 0);
    EXPECT_LT(inkedRows(*w.listing.picInner()), 80);
}

TEST(Frmseidel1, AFiniteObjectWhoseDistanceBoxReadsZeroAsksForTheObject) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // The design has a finite object distance while the data form's distance box reads 0; the
    // setup command then asks for the object height.
    ws->lens.ObjectDistance = 1000;
    ws->frmdati.Text2.setText("0");
    AppState app;
    // Allocated on the heap with delete-on-close so that the window may close itself; flushDeletes
    // then runs the pending deletion.
    auto* w = new Frmseidel1(*ws, app);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ScriptedDialogs dialogs;
    w->CmdParSetup_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter Object Height!"}));
    orvex::test::flushDeletes();
}

TEST(Frmseidel1, ResizeArrangesOnlyTheScrollBars) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    Frmseidel1 w(*ws, app);
    w.show();
    // Sizes are given in twips and converted, so the expected area offset of 600 twips can be
    // compared in pixels.
    w.resize(platform::twipsToPixels(9300), platform::twipsToPixels(7500));
    EXPECT_TRUE(w.listing.pane.hbarMarble->isVisible());
    EXPECT_TRUE(w.listing.pane.vbarMarble->isVisible());
    EXPECT_EQ(w.listing.area->y(), platform::twipsToPixels(600));
    w.listing.pane.vbarMarble->setValue(3000);
    w.CmdSeidel_Click(); // printed from the canvas top; the view stays
    EXPECT_EQ(w.listing.pane.vbarMarble->value(), 3000);
    // The inner canvas is shifted up by the scroll value converted from twips, so the scroll bar
    // counts in twips.
    EXPECT_EQ(w.listing.picInner()->y(), -platform::twipsToPixels(3000));
}

TEST(FrmRealRay, LoadListsWavelengthsFieldsAndTheBackFocus) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRealRay w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Real Ray ");
    // The back focus is shown at four decimals in this window.
    EXPECT_EQ(w.Text3->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    ASSERT_EQ(w.Combo1->count(), 3);
    // Item 1 is the second wavelength, shown at seven decimals.
    EXPECT_EQ(w.Combo1->itemText(1), "0.4861327");
    EXPECT_EQ(w.ComboField->count(), 4);
    EXPECT_EQ(w.ComboField->itemText(3), "Field 4");
    EXPECT_EQ(w.traceIndex()[1], static_cast<float>(ws->lens.IndexWL1[1]));
    w.Combo1->setCurrentIndex(2);
    // Combo1_Click is called after the selection so that the trace loads the third wavelength's
    // indices.
    w.Combo1_Click();
    EXPECT_EQ(w.traceIndex()[1], static_cast<float>(ws->lens.IndexWL3[1]));
    EXPECT_GT(inkedRows(*w.Header), 10);
}

TEST(FrmRealRay, PupilCoordinatesBeyondTheBeamBecomeTheBeamRadius) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRealRay w(*ws, app);
    const QString h = QString::fromStdString(numtext::generalText(ws->lens.BeamHalfDiam, false));
    w.Text1->setText(QStringLiteral("-60"));
    // -60 lies outside the beam and becomes the beam half-diameter, written without a sign.
    w.Text1_LostFocus();
    EXPECT_EQ(w.Text1->text(), h);
    w.Text2->setText(QStringLiteral("-2"));
    w.Text2_LostFocus();
    // -2 lies inside the beam and stays as typed; text that is not a number is left untouched.
    EXPECT_EQ(w.Text2->text(), "-2");
    w.Text2->setText(QStringLiteral("abc"));
    w.Text2_LostFocus();
    EXPECT_EQ(w.Text2->text(), "abc");
}

TEST(FrmRealRay, TraceListsTheRayAndAFailureSaysWhy) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRealRay w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Text2->setText(QStringLiteral("3"));
    w.CmdReal_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const int rows = inkedRows(*w.listing.picInner());
    EXPECT_GT(rows, 40);

    w.Text2->setText(QStringLiteral("400")); // far outside every surface
    w.CmdReal_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The single failure message begins with "Ray ", and the listing that follows is shorter than
    // the successful one.
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("Ray ")) << dialogs.shown()[0].text.toStdString();
    EXPECT_LT(inkedRows(*w.listing.picInner()), rows);
}

TEST(AberrationWindowsB, TheFiveWindowsOpenByTheirNames) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    Workspace& design = *ws;
    // The windows reach the design through a callback that returns the shared workspace by
    // reference.
    registerAberrationWindowsB([&design]() -> Workspace& { return design; }, app);
    platform::WindowRegistry& registry = platform::windows();
    EXPECT_NE(registry.window<FrmRayFan>(QStringLiteral("FrmRayFan")), nullptr);
    EXPECT_NE(registry.window<FrmCFS>(QStringLiteral("FrmCFS")), nullptr);
    EXPECT_NE(registry.window<FrmLatCol>(QStringLiteral("FrmLatCol")), nullptr);
    EXPECT_NE(registry.window<Frmseidel1>(QStringLiteral("Frmseidel1")), nullptr);
    EXPECT_NE(registry.window<FrmRealRay>(QStringLiteral("FrmRealRay")), nullptr);
    // Every registered window is unloaded and its deferred deletion flushed, so no window outlives
    // the design.
    registry.unloadAll();
    orvex::test::flushDeletes();
}
