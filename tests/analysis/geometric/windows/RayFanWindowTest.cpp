/*
 * Tests the ray-intercept fan window and the lateral colour window. FrmRayFan runs its update on
 * the first show and draws tangential and sagittal fans for each field, in each wavelength's
 * colour. Typed values take effect only at the next update, and auto focus writes four decimals. A
 * failure draws a status and leaves later fields blank, and vignetted segments are light grey.
 * FrmLatCol is checked on a refracting design, an all-mirror design, a single wavelength and a
 * field that fails.
 */
#include "support/QtTestSupport.h"

#include "DesignFixture.h"
#include "analysis/geometric/AberrationDesigns.h"

#include "analysis/geometric/windows/FrmLatCol.h"
#include "analysis/geometric/windows/FrmRayFan.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::analysis;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// A picture is blank when every one of its pixels has the back colour.
bool blank(const platform::PictureBox& picture) {
    const QImage image = picture.image();
    return countPixels(image, picture.backColor()) == image.width() * image.height();
}

} // namespace

TEST(FrmRayFan, OpensOnTheDesignAndDrawsEveryWavelengthInItsColour) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRayFan w(*ws, app);
    // This window shows the back focus at three decimals, unlike the four of the real-ray window.
    const QString bfl = QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3));
    EXPECT_EQ(w.windowTitle(), "Ray-Intercept Curves");
    EXPECT_EQ(w.Text1->text(), bfl);
    EXPECT_EQ(w.Label3->text(), bfl);
    EXPECT_EQ(w.Text2->text(), "0");
    EXPECT_EQ(w.Label17->text(), "CookeTriplet.ovx");
    w.show(); // the first show runs the update
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_EQ(w.WavelengthLabels[0]->text(), "0.5875618");
    EXPECT_EQ(w.WavelengthLabels[1]->text(), "0.4861327");
    EXPECT_EQ(w.WavelengthLabels[2]->text(), "0.6562725");
    for (std::size_t k = 3; k < 6; ++k)
        EXPECT_TRUE(w.WavelengthLabels[k]->text().isEmpty());
    // Each of the kFanFields fields has a tangential and a sagittal picture, and every one must
    // show all three wavelength colours.
    for (int f = 0; f < kFanFields; ++f) {
        for (platform::PictureBox* p : {w.TangentialPictures[static_cast<std::size_t>(f)],
                                        w.SagittalPictures[static_cast<std::size_t>(f)]}) {
            const QImage image = p->image();
            EXPECT_GT(countPixels(image, kGreen), 20) << f;
            EXPECT_GT(countPixels(image, kBlue), 20) << f;
            EXPECT_GT(countPixels(image, kRed), 20) << f;
        }
    }
}

// On the axis of a paraboloid every ray meets the focus: the fans are rounding noise, drawn as the zero
// line they are on a scale no finer than the diffraction blur.
TEST(FrmRayFan, APerfectParaboloidDrawsFlatFans) {
    auto ws = test::concaveMirror("-1000", -1, "50");
    AppState app;
    FrmRayFan w(*ws, app);
    w.show();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    for (platform::PictureBox* p : {w.TangentialPictures[0], w.SagittalPictures[0]}) {
        const QImage image = p->image();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == kGreen) {
                    ++drawn;
                    // Each green pixel must lie within 3 pixels of the picture's vertical middle,
                    // where the zero line is drawn.
                    EXPECT_LE(std::abs(y - image.height() / 2), 3) << x << "," << y;
                }
        EXPECT_GT(drawn, 50);
    }
}

TEST(FrmRayFan, TypedValuesTakeEffectOnlyAtTheNextUpdate) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRayFan w(*ws, app);
    w.show();
    w.Command1_Click();
    // Tangential curve of the second wavelength in the first field, kept for comparison after the
    // focus is changed.
    const FanCurve before = w.result().fields[0].TSAWL[1];
    w.Text1->setText(QStringLiteral("40"));
    // Typing a new focus alone leaves the stored result as it was.
    EXPECT_EQ(w.result().fields[0].TSAWL[1], before);
    w.Command1_Click();
    EXPECT_NE(w.result().fields[0].TSAWL[1], before);

    // Activation refreshes the reference only.
    ws->paraxial.Bfl = 12.5;
    w.Form_Activate();
    // The new reference is shown at three decimals, while the typed focus of 40 is kept.
    EXPECT_EQ(w.Label3->text(), "12.500");
    EXPECT_EQ(w.Text1->text(), "40");
}

TEST(FrmRayFan, AutoFocusWritesTheFocusWithFourDecimalsAndUpdates) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRayFan w(*ws, app);
    w.show();
    w.Text1->setText(QStringLiteral("1.123456789"));
    ScriptedDialogs dialogs;
    w.Command2_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const QString text = w.Text1->text();
    // Exactly four digits after the decimal point, replacing the nine typed ones.
    ASSERT_EQ(text.size() - text.indexOf('.') - 1, 4) << text.toStdString();
    // The focus found must lie within 1 mm of the paraxial back focus.
    EXPECT_NEAR(text.toDouble(), ws->paraxial.Bfl, 1.0);
    EXPECT_TRUE(w.result().valid);
}

TEST(FrmRayFan, AFailedUpdateShowsWhyAndNoCurvesOfAnEarlierRun) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmRayFan w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    w.Text2->setText(QStringLiteral("0.5")); // an image sphere too small for the off-axis images
    ScriptedDialogs dialogs;
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    // Only the first field was computed, and the status names the 0.7 field as the one that
    // failed.
    EXPECT_EQ(w.result().fieldsComputed, 1);
    EXPECT_NE(w.result().status.find("0.7 Field"), std::string::npos) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty()); // the update also runs on resizes: no box
    // The first field keeps its curves, the failing field shows only the qbColor(12) status, and
    // the later fields stay blank.
    EXPECT_GT(countPixels(w.TangentialPictures[0]->image(), kGreen), 20);
    const QImage failing = w.TangentialPictures[1]->image();
    EXPECT_GT(countPixels(failing, platform::qbColor(12)), 10);
    EXPECT_EQ(countPixels(failing, kGreen), 0);
    EXPECT_TRUE(blank(*w.SagittalPictures[1]));
    EXPECT_TRUE(blank(*w.TangentialPictures[2]));
    EXPECT_TRUE(blank(*w.SagittalPictures[2]));
}

TEST(FrmRayFan, VignettedSegmentsAreLightGrey) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // A semi-diameter of 1 at surface 1 cuts off part of each fan.
    ws->lens.SemiDiam[1] = 1;
    AppState app;
    FrmRayFan w(*ws, app);
    w.show();
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    EXPECT_GT(countPixels(w.TangentialPictures[0]->image(), QColor(230, 230, 230)), 50);
}

TEST(FrmLatCol, UpdateShowsTheWavelengthRangeCurveAndTable) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    AppState app;
    FrmLatCol w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Lateral  Color");
    // The reference label shows three decimals, and the focus box holds the same value rounded to
    // three places.
    EXPECT_EQ(w.Label3->text().toStdString(), numtext::fixedText(ws->paraxial.Bfl, 3));
    EXPECT_EQ(w.Text1->text().toDouble(), numtext::roundTo(ws->paraxial.Bfl, 3));
    w.show();
    w.Form_Activate();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    // The ends of the wavelength range are shown at six decimals.
    EXPECT_EQ(w.Label1->text(), "0.486133");
    EXPECT_EQ(w.Label6->text(), "0.656272");
    EXPECT_GT(w.result().maxLateral, 0);
    // qbColor(9) pixels are the curve; (0, 0, 192) pixels are the table text.
    EXPECT_GT(countPixels(w.PictureLatCol->image(), platform::qbColor(9)), 20);
    EXPECT_GT(countPixels(w.Picturetextlatcol->image(), QColor(0, 0, 192)), 50);
}

// Mirrors bend every colour alike: the curve of an all-mirror design lies on its zero line, drawn with its
// table, not left out.
TEST(FrmLatCol, AnAllMirrorDesignDrawsItsZeroLine) {
    auto ws = test::openReferenceDesign("Cassegrain");
    // Three wavelengths ensure that the result is not treated as monochromatic.
    ASSERT_EQ(ws->lens.WLCount, 3);
    AppState app;
    FrmLatCol w(*ws, app);
    w.show();
    w.Form_Activate();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    ASSERT_FALSE(w.result().monochromatic);
    EXPECT_LT(w.result().maxLateral, 1e-9);
    EXPECT_GT(countPixels(w.PictureLatCol->image(), platform::qbColor(9)), 20);
    EXPECT_GT(countPixels(w.Picturetextlatcol->image(), QColor(0, 0, 192)), 50);
}

TEST(FrmLatCol, OneWavelengthSaysMonochromatic) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // With one wavelength both range labels show it, the curve is still drawn and the table
    // picture stays blank.
    ws->lens.WLCount = 1;
    AppState app;
    FrmLatCol w(*ws, app);
    w.show();
    w.Form_Activate();
    EXPECT_TRUE(w.result().monochromatic);
    EXPECT_EQ(w.Label1->text(), "0.587562");
    EXPECT_EQ(w.Label6->text(), "0.587562");
    EXPECT_GT(countPixels(w.PictureLatCol->image(), platform::qbColor(9)), 20);
    EXPECT_TRUE(blank(*w.Picturetextlatcol));
}

TEST(FrmLatCol, AFailedUpdateClearsThePlotAndSaysWhy) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    // A field of 85 makes the update fail; the failure is drawn in qbColor(12), with no dialog, no
    // curve and an empty range label.
    ws->lens.FieldY4 = 85;
    AppState app;
    FrmLatCol w(*ws, app);
    w.show();
    ScriptedDialogs dialogs;
    w.Form_Activate();
    EXPECT_FALSE(w.result().valid);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_GT(countPixels(w.PictureLatCol->image(), platform::qbColor(12)), 10);
    EXPECT_EQ(countPixels(w.PictureLatCol->image(), platform::qbColor(9)), 0);
    EXPECT_TRUE(w.Label1->text().isEmpty());
}
