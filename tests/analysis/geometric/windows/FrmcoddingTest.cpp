/*
 * Tests the field curvature and astigmatism window on reference designs. Construction puts the
 * back focal length, at four decimals, into the image-distance box and the reference label, with
 * the first wavelength option checked. Activation enables one option per wavelength in use and
 * draws red and blue curves. An option click reruns the analysis for that wavelength. A failing
 * design clears the curves with no message box; only the command button reports the failure.
 */
#include "analysis/geometric/AberrationDesigns.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/Frmcodding.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::analysis::Frmcodding;
using orvex::analysis::Report;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Curve colours counted in the plot picture; a successful activation is expected to leave more
// than 50 pixels of each.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

TEST(Frmcodding, OffersTheWavelengthsInUseAndDrawsTheCurvesOnActivation) {
    auto ws = referenceDesign("AchromaticDoublet");
    AppState app;
    Frmcodding w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Field Curvature /Astigmatism");
    const QString bfl = QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 4));
    EXPECT_EQ(w.Text1->text(), bfl);
    EXPECT_EQ(w.Label15->text(), bfl);
    EXPECT_TRUE(w.Option[0]->isChecked());

    // Dialogs raised from here on are collected in `dialogs`, so activation must raise none.
    ScriptedDialogs dialogs;
    w.Form_Activate();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The achromatic doublet uses three wavelengths, so options 0 to 2 are enabled and labelled
    // while 3 to 5 stay disabled and blank.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(w.Option[k]->isEnabled()) << k;
        EXPECT_FALSE(w.Label8[k]->text().isEmpty()) << k;
    }
    EXPECT_EQ(w.Label8[0]->text(), "0.5875618");
    EXPECT_EQ(w.Option[1]->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    for (int k = 3; k < 6; ++k) {
        EXPECT_FALSE(w.Option[k]->isEnabled()) << k;
        EXPECT_TRUE(w.Label8[k]->text().isEmpty()) << k;
    }
    // With this design's object setting the field column is headed FIELD; the finite-object case
    // below expects Obj.Height instead.
    EXPECT_EQ(w.Label1->text(), "FIELD");
    EXPECT_GT(countPixels(w.Picture2->image(), kRed), 50);
    EXPECT_GT(countPixels(w.Picture2->image(), kBlue), 50);
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(255, 255, 255)), 0);
}

TEST(Frmcodding, AWavelengthOptionRunsTheAnalysisAtOnce) {
    auto ws = referenceDesign("AchromaticDoublet");
    AppState app;
    Frmcodding w(*ws, app);
    w.Form_Activate();
    const FieldCurvatureResult first = w.PlotFieldCurvature(Report::InPicture);
    ASSERT_TRUE(first.valid);
    // Option index 2 selects wavelength 3, since chosenWavelength counts from one; the tangential
    // value at index 10 must then differ from the first wavelength's.
    w.Option[2]->click();
    EXPECT_EQ(w.chosenWavelength(), 3);
    const FieldCurvatureResult third = w.PlotFieldCurvature(Report::InPicture);
    ASSERT_TRUE(third.valid);
    EXPECT_NE(third.Zt[10], first.Zt[10]);

    // The typed image distance, and the automatic scale on "0" or an empty box.
    w.Text1->setText("");
    // The empty box falls back to the back focal length, narrowed to float before the comparison.
    EXPECT_FLOAT_EQ(w.PlotFieldCurvature(Report::InPicture).imageDistanceMm, float(ws->paraxial.Bfl));
    w.Text1->setText("12.5");
    EXPECT_FLOAT_EQ(w.PlotFieldCurvature(Report::InPicture).imageDistanceMm, 12.5f);
}

TEST(Frmcodding, FiniteObjectHeadsTheFieldColumnWithTheObjectHeight) {
    auto ws = referenceDesign("CookeTriplet");
    // Switches the data form to a finite object with 2000 in Text2 and 300 in Txtangolo; update
    // must succeed before the window reads the new setting.
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("2000");
    ws->frmdati.Txtangolo.setText("300");
    ASSERT_TRUE(update(*ws).succeeded);
    AppState app;
    Frmcodding w(*ws, app);
    w.Form_Activate();
    EXPECT_EQ(w.Label1->text(), "Obj.Height");
}

TEST(Frmcodding, AFailureClearsBothPicturesAndOnlyACommandSaysSo) {
    // The mirror design first draws red curves, so the later zero counts show that the failure
    // really cleared them.
    auto ws = mirrorBehindStop("-200", "200", "5", "10");
    AppState app;
    Frmcodding w(*ws, app);
    w.Form_Activate();
    ASSERT_GT(countPixels(w.Picture2->image(), kRed), 50);

    ws->lens.FieldY4 = 120; // no chief ray gets through
    ScriptedDialogs dialogs;
    w.Form_Activate();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(countPixels(w.Picture2->image(), kRed), 0);
    EXPECT_EQ(countPixels(w.Picture2->image(), kBlue), 0);
    EXPECT_GT(countPixels(w.Picture1->image(), kRed), 10); // the status
    // The command button is the only place the failure is reported, as exactly one message.
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR: check data!"}));
}
