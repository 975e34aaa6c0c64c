/*
 * Tests the vignetting and ghost windows on the Cooke triplet reference design, each window built
 * with its own AppState. FrmVign computes vignetting and relative illumination on Update and draws
 * both as blue curves. FrmGhost lists double-bounce pairs after CmdGhost and plots the pair typed
 * into its two boxes. It also zooms its path plot and saves the list through the file dialog. The
 * tests check that the design's thickness is unchanged after the ghost analysis.
 */
#include "support/QtTestSupport.h"

#include "DesignFixture.h"

#include "analysis/geometric/windows/FrmGhost.h"
#include "analysis/geometric/windows/FrmVign.h"
#include "base/FileAccess.h"
#include "base/NumberText.h"
#include "core/CentralUpdate.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace orvex;
using namespace orvex::analysis;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

TEST(FrmVign, OpensEmptyAndUpdateDrawsBothCurvesAndTheTable) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmVign w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Vignetting / Relative Illumination ");
    EXPECT_TRUE(w.Option1->isChecked());
    w.show();
    // Nothing is drawn before Update.
    EXPECT_EQ(countPixels(w.Picture1->image(), QColor(0, 0, 255)), 0);
    w.Command1_Click();
    ASSERT_TRUE(w.vignetting().valid) << w.vignetting().status;
    ASSERT_TRUE(w.illumination().valid) << w.illumination().status;
    EXPECT_EQ(w.Label16->text(), "CookeTriplet.ovx");
    // Update has traced 529 pupil rays into the workspace.
    EXPECT_EQ(ws->pupilRays.Count, 529);
    EXPECT_EQ(w.vignetting().VignettingPct[1], 0); // the stop is inside the triplet: no axial loss
    // Relative illumination on axis reads 100.0 at one decimal.
    EXPECT_EQ(numtext::fixedText(w.illumination().RelativeIllumination[1], 1), "100.0");
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(0, 0, 255)), 50);
    EXPECT_GT(countPixels(w.Picture3->image(), QColor(0, 0, 255)), 50);
    // Pressing Update again gives the same pictures.
    const QImage first = w.Picture3->image();
    // Moving to Option2 and back leaves the first option set, so the second Update must reproduce
    // the first picture exactly.
    w.Option2->setChecked(true);
    w.Option1->setChecked(true);
    w.Command1_Click();
    EXPECT_EQ(w.Picture3->image(), first);
}

TEST(FrmVign, FailedIlluminationLeavesNoStalePicture) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmVign w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_GT(countPixels(w.Picture3->image(), QColor(0, 0, 255)), 50);
    ws->lens.IndexWL1[2] = 0; // every ray fails there, and so does the paraxial chief ray
    w.Command1_Click();
    ASSERT_TRUE(w.vignetting().valid);
    // Vignetting still returns a valid result, at 100 percent, while the illumination result is
    // invalid.
    EXPECT_EQ(w.vignetting().VignettingPct[1], 100);
    EXPECT_FALSE(w.illumination().valid);
    // The previous illumination curve is cleared, not left on the picture.
    EXPECT_EQ(countPixels(w.Picture3->image(), QColor(0, 0, 255)), 0);
}

TEST(FrmGhost, LoadSetsUpTheGridsAndLeavesTheDesignAlone) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const double lastThickness = ws->lens.Thickness[6];
    AppState app;
    FrmGhost w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Ghost  Analysis  (double-bounce)");
    // Surface 7 is the image: the pair grid holds 7 x 6 / 2 = 21 pair rows and two more, 23 in
    // all.
    EXPECT_EQ(w.imageSurf(), 7);
    EXPECT_EQ(w.MSFlexGrid2->rowCount(), 8);
    EXPECT_EQ(w.MSFlexGrid1->rowCount(), 7 * 6 / 2 + 2);
    // The second grid runs from 0.01 in row 1 to 0.2 in row 7.
    EXPECT_EQ(w.MSFlexGrid2->item(1, 1)->text(), "0.01");
    EXPECT_EQ(w.MSFlexGrid2->item(7, 1)->text(), "0.2");
    // Before any analysis the header reads "Mirror Surf.1"; after it, "Mirror Surf.".
    EXPECT_EQ(w.MSFlexGrid1->item(0, 0)->text(), "Mirror Surf.1");
    // The back focal distance at three decimals, formatted with the same helper.
    EXPECT_EQ(w.TxtBfl->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 3));
    EXPECT_EQ(w.ComboField->currentText(), "Field 1");
    EXPECT_EQ(w.HScroll5->value(), 20);

    // Plotting before any analysis does nothing.
    ScriptedDialogs dialogs;
    w.Text1->setText(QStringLiteral("3"));
    w.Text2->setText(QStringLiteral("2"));
    w.Command1_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty());

    w.show();
    w.ComboField->setCurrentIndex(3);
    // Index 3 picks the fourth field.
    w.CmdGhost_Click();
    ASSERT_TRUE(w.analysis().valid) << w.analysis().status;
    EXPECT_EQ(w.analysis().rows.size(), 21u);
    EXPECT_EQ(w.MSFlexGrid1->item(0, 0)->text(), "Mirror Surf.");
    EXPECT_EQ(w.MSFlexGrid1->item(1, 0)->text(), "7");
    // The first ghost row, starting at surface 7, is shaded grey.
    EXPECT_EQ(w.MSFlexGrid1->item(1, 0)->background().color(), QColor(210, 210, 210));
    // The ghost trace leaves the last thickness as it was.
    EXPECT_EQ(ws->lens.Thickness[6], lastThickness);
    EXPECT_GT(countPixels(w.Picture3->image(), QColor(255, 255, 255)), 0);

    // A row click plots that ghost with its footprint.
    w.Text1->setText(w.MSFlexGrid1->item(1, 0)->text());
    w.Text2->setText(w.MSFlexGrid1->item(1, 1)->text());
    w.Command1_Click();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // More than 20 dark red pixels: the footprint.
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(200, 0, 0)), 20);
    EXPECT_TRUE(w.Label10->text().startsWith("Ghost Footprint between  Surf.7 and Surf. 1   IMAGE SIZE:  "));
}

// The path plot zooms as the 2D layout does: "Zoom Out" by a tenth on each side in turn, a dragged
// rectangle made twice as wide as high (one narrower than a thirtieth of the view ignored), "UNZOOM"
// back to the fit. The pointer's place is not shown.
TEST(FrmGhost, PathPlotZoomsLikeTheLayout) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmGhost w(*ws, app);
    w.show();
    const QString title = w.windowTitle();
    const layout::LayoutView fitted = w.pathView();
    ASSERT_GT(fitted.width(), 0);
    // The fitted view is twice as wide as high.
    EXPECT_NEAR(fitted.width(), 2 * fitted.height(), 1e-9);
    w.CmdZoomOut_Click();
    // A tenth on the left, then a tenth of the wider view on the right: a width of 100 becomes 110
    // and then 121, hence 1.21; the top rises by a tenth of the height.
    EXPECT_NEAR(w.pathView().left, fitted.left - 0.1 * fitted.width(), 1e-9);
    EXPECT_NEAR(w.pathView().top, fitted.top + 0.1 * fitted.height(), 1e-9);
    EXPECT_NEAR(w.pathView().width(), 1.21 * fitted.width(), 1e-9);
    const layout::LayoutView out = w.pathView();
    // A drag out.width() / 40 wide is under a thirtieth of the view, so the view stays as it was.
    orvex::testing::dragOver(w.Picture1, {0, 0}, {out.width() / 40, -1}); // too narrow
    EXPECT_NEAR(w.pathView().left, out.left, 1e-12);
    // View units per pixel, the tolerance for a drag that is converted from pixels.
    const double pixel = out.width() / w.Picture1->width();
    // A drag 20 wide from (5, 10) needs a height of 10 to keep the two-to-one shape; the right
    // edge is allowed two pixels.
    orvex::testing::dragOver(w.Picture1, {5, 10}, {25, 0});
    EXPECT_NEAR(w.pathView().left, 5, pixel);
    EXPECT_NEAR(w.pathView().top, 10, pixel);
    EXPECT_NEAR(w.pathView().right, 25, 2 * pixel);
    EXPECT_NEAR(w.pathView().width(), 2 * w.pathView().height(), 1e-9);
    // Zooming leaves the title alone.
    EXPECT_EQ(w.windowTitle(), title);
    // Command3 restores the fitted view.
    w.Command3->click();
    EXPECT_NEAR(w.pathView().left, fitted.left, 1e-9);
    EXPECT_NEAR(w.pathView().right, fitted.right, 1e-9);
}

// A design without field has an image height of 0: the path plot still zooms, and the footprint keeps a
// scale of its own.
TEST(FrmGhost, ZoomHoldsAtImageHeightZero) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // Every field angle and height box is set to 0, then the design is updated so the paraxial
    // image height becomes 0.
    for (ControlModel* box :
         {&ws->frmdati.Txtangolo, &ws->frmdati.Txt1y, &ws->frmdati.Txt2y, &ws->frmdati.Txt3y})
        box->setText("0");
    NoFrameDesignCommands frame;
    ASSERT_TRUE(CmdUpdate_Click(*ws, frame).succeeded);
    ASSERT_EQ(ws->paraxial.ImageHeight, 0);
    AppState app;
    FrmGhost w(*ws, app);
    w.show();
    const layout::LayoutView fitted = w.pathView();
    ASSERT_GT(fitted.width(), 0);
    EXPECT_NO_THROW(w.CmdZoomOut_Click());
    EXPECT_NEAR(w.pathView().width(), 1.21 * fitted.width(), 1e-9);
    EXPECT_NO_THROW(w.Command3->click());
    EXPECT_NEAR(w.pathView().width(), fitted.width(), 1e-9);
    // The footprint label still prints a 0.00 X 0.00 image size.
    EXPECT_TRUE(w.Label10->text().endsWith("IMAGE SIZE:  0.00 X 0.00  mm."))
        << w.Label10->text().toStdString();
}

TEST(FrmGhost, PlotButtonChecksThePair) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmGhost w(*ws, app);
    // The analysis runs first, so each case can fail only on the pair typed.
    w.CmdGhost_Click();
    ASSERT_TRUE(w.analysis().valid);
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {"", "2", "Enter the number of the mirror surfaces!"},
        {"3", "3", "Invalid Entry !The first mirror surface number must be higher than the second one !"},
        {"9", "2", "Invalid Entry !"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so each list holds only that case's message.
        ScriptedDialogs dialogs;
        w.Text1->setText(QLatin1String(c.first));
        w.Text2->setText(QLatin1String(c.second));
        w.Command1_Click();
        EXPECT_EQ(dialogs.texts(), QStringList({QLatin1String(c.message)}));
    }
}

TEST(FrmGhost, NoHalfFieldIsRefused) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // Both half-fields are zero.
    ws->lens.FieldY4 = 0;
    ws->lens.FieldX4 = 0;
    AppState app;
    FrmGhost w(*ws, app);
    ScriptedDialogs dialogs;
    w.CmdGhost_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter Half-Field!"}));
    // The refused analysis is not marked valid.
    EXPECT_FALSE(w.analysis().valid);
}

TEST(FrmGhost, GhostListIsWrittenThroughTheSaveDialog) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmGhost w(*ws, app);
    w.CmdGhost_Click();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ScriptedDialogs dialogs;
    // The save dialog is answered with the temporary path.
    dialogs.answerFile(path);
    w.SaveText_Click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].file.title, "Save As...");
    const auto bytes = files::readFileBytes(path.toStdString());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("SRF1.-SRF2--BLUR DIAM."));
    // At least three lines before the list, plus one for each of the 21 ghost rows.
    EXPECT_GE(std::count(bytes->begin(), bytes->end(), '\n'), 3 + 21);
    // Cancel writes nothing.
    ScriptedDialogs cancel;
    cancel.answerFile(QString());
    // The file is removed first, so its absence afterwards shows that the cancelled save wrote
    // nothing.
    std::remove(path.toStdString().c_str());
    w.SaveText_Click();
    EXPECT_FALSE(files::readFileBytes(path.toStdString()));
}
