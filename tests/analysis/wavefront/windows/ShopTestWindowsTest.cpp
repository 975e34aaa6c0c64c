/*
 * Tests the Ronchigram and Foucault knife-edge simulation windows on the Cooke triplet. Each test
 * types a focus into Txtbflattuale, runs Command1_Click, and counts pixels of exact grey levels in
 * Picture1. Failures are reported through status() rather than dialogs, and the Ronchi window
 * keeps a copy of its last picture in picResult(). The reference focus label reads three decimals
 * before show() and four after, so the test checks it at both points.
 */
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/windows/FrmFocault.h"
#include "analysis/wavefront/windows/FrmRonchi.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::wavefront;
using orvex::testing::countPixels;

TEST(FrmRonchi, DefocusedTripletShowsLightAndDarkBandsInsideTheOutline) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRonchi w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "RonchiGram Simulation");
    EXPECT_EQ(w.Lbl_bflrif->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 3));
    EXPECT_EQ(w.Slider1->value(), 80);
    w.show();
    // Showing the window rewrites the reference focus label with four decimals.
    EXPECT_EQ(w.Lbl_bflrif->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 4));
    w.Slider1->setValue(40);
    // A focus 1 mm short of the paraxial one defocuses the beam so the bands appear.
    w.Txtbflattuale->setText(QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl - 1, 4)));
    w.Command1_Click();
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    const QImage image = w.Picture1->image();
    const int light = countPixels(image, QColor(230, 230, 230));
    EXPECT_GT(light, 500);
    EXPECT_GT(countPixels(image, QColor(255, 255, 255)), 20); // the outline circle
    // The kept result is the very picture on screen.
    EXPECT_EQ(w.picResult(), image);

    w.Check1->setChecked(true);
    w.Command1_Click();
    const QImage smooth = w.Picture1->image();
    // Inside the light bands 25 x 9.2, each term rounded to 9, makes 225.
    EXPECT_LT(countPixels(smooth, QColor(230, 230, 230)), light / 20);
    // With Check1 on, at least a quarter as many pixels as the earlier light count now read 225,
    // the corner stays black, and the kept result follows the new picture.
    EXPECT_GT(countPixels(smooth, QColor(225, 225, 225)), light / 4);
    EXPECT_EQ(smooth.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(w.picResult(), smooth);
}

TEST(FrmRonchi, ZeroFrequencySaysWhyInsteadOfAPartPicture) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRonchi w(*ws, app);
    w.show();
    // A frequency of 0 must not draw bands: the reason is drawn in red instead, and no 230 grey
    // pixel appears.
    w.Text1->setText(QStringLiteral("0"));
    w.Command1_Click();
    EXPECT_FALSE(w.status().isEmpty());
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(255, 0, 0)), 10);
    EXPECT_EQ(countPixels(w.Picture1->image(), QColor(230, 230, 230)), 0);
}

TEST(FrmFocault, KnifeFarOnTheOpenSideLightsThePupil) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmFocault w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Foucault Test  (Knife Edge test)");
    EXPECT_TRUE(w.Option9->isChecked());
    w.show();
    // With the focus 1 mm short and the knife 5 to the side, the pupil is lit white over more than
    // 2000 pixels.
    w.Txtbflattuale->setText(QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl - 1, 4)));
    w.Txt_KnifeEdgeLateral->setText(QStringLiteral("5"));
    w.Command1_Click();
    ASSERT_TRUE(w.status().isEmpty()) << w.status().toStdString();
    const QImage image = w.Picture1->image();
    EXPECT_GT(countPixels(image, QColor(255, 255, 255)), 2000);
    EXPECT_GT(countPixels(image, QColor(224, 224, 224)), 100); // outside the beam

    // CheckReverse swaps the lit side, so the pupil turns black.
    w.CheckReverse->setChecked(true);
    w.Command1_Click();
    EXPECT_GT(countPixels(w.Picture1->image(), QColor(0, 0, 0)), 2000);
}

TEST(FrmFocault, RmsFocusChangesOnlyTheFocusBox) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmFocault w(*ws, app);
    w.show();
    const QImage before = w.Picture1->image();
    // The RMS focus command writes the focus with four decimals but leaves the picture exactly as
    // it was.
    w.Cmd_RMS_WF_Click();
    const QString text = w.Txtbflattuale->text();
    EXPECT_EQ(text.size() - text.indexOf('.') - 1, 4) << text.toStdString();
    EXPECT_EQ(w.Picture1->image(), before);
}
