/*
 * Tests the distortion window FrmDist and the helpers behind it. The constructor fills the BFL
 * label, the BFL box and the wavelength options that are in use. Update(Report::InPicture) draws
 * the curve in PictureDist, the text panel and the distortion grid. It returns false on failure,
 * reporting in the picture rather than in a box, while Command1_Click reports the same failure in
 * a message box. Two tests check that the scale's end labels, built by distortionEndText, read
 * their ends to within half their last decimal and cover the furthest curve step returned by
 * computeDistortion.
 */
#include "analysis/geometric/AberrationDesigns.h"
#include "support/AxisLabels.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/Distortion.h"
#include "analysis/geometric/windows/FrmDist.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvex;
using namespace orvex::test;
using orvex::analysis::FrmDist;
using orvex::analysis::Report;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

// Red is used both for the curve and grid lines and for the failure status.
const QColor kRed(255, 0, 0);
const QColor kGridBack(30, 30, 30);

} // namespace

TEST(FrmDist, LoadsTheBflAndTheWavelengthsThenUpdatesCurveTableAndGrid) {
    auto ws = referenceDesign("CookeTriplet");
    // Zeroing IndexWL3 leaves only options 0 and 1 enabled, and labels 2 to 5 empty.
    ws->lens.IndexWL3.fill(0); // only wavelengths 1 and 2 in use
    AppState app;
    FrmDist w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Distortion");
    EXPECT_EQ(w.Label3->text(), QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3)));
    // labelText yields a leading space here, which the next check confirms.
    EXPECT_EQ(w.Text1->text(), QString::fromStdString(numtext::labelText(ws->paraxial.Bfl, 3)));
    EXPECT_TRUE(w.Text1->text().startsWith(' '));
    EXPECT_TRUE(w.Option[0]->isChecked());
    EXPECT_TRUE(w.Option[1]->isEnabled());
    for (int k = 2; k < 6; ++k) {
        EXPECT_FALSE(w.Option[k]->isEnabled()) << k;
        EXPECT_TRUE(w.Label8[k]->text().isEmpty()) << k;
    }

    ScriptedDialogs dialogs;
    ASSERT_TRUE(w.Update(Report::InPicture));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_GT(countPixels(w.PictureDist->image(), kRed), 30);
    EXPECT_GT(countPixels(w.Picturetextdist->image(), QColor(255, 255, 255)), 0);
    const QImage grid = w.PictureGrid->image();
    EXPECT_GT(countPixels(grid, kGridBack), 1000);
    EXPECT_GT(countPixels(grid, kRed), 1000);
    EXPECT_TRUE(w.Label6->text().startsWith("Image size: "));
    // mid(12) skips the 12 characters of "Image size: "; the grid's two sizes must then be equal.
    const QStringList sizes = w.Label6->text().mid(12).split(" X ");
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_EQ(sizes[0], sizes[1]);
}

TEST(FrmDist, AWavelengthChoiceWaitsForTheNextUpdate) {
    auto ws = referenceDesign("CookeTriplet");
    AppState app;
    FrmDist w(*ws, app);
    ASSERT_TRUE(w.Update(Report::InPicture));
    const QImage before = w.PictureDist->image();
    // Option index 1 selects wavelength 2, but nothing is redrawn until the Update action is
    // triggered.
    w.Option[1]->click();
    EXPECT_EQ(w.PictureDist->image(), before);
    w.action(analysis::FrameItem::Update)->trigger();
    EXPECT_EQ(w.chosenWavelength(), 2);
    EXPECT_NE(w.PictureDist->image(), before);
}

TEST(FrmDist, AFailedUpdateLeavesNoCurveOrGridOfAnEarlierOne) {
    auto ws = referenceDesign("CookeTriplet");
    AppState app;
    FrmDist w(*ws, app);
    ASSERT_TRUE(w.Update(Report::InPicture));
    ASSERT_FALSE(w.Label6->text().isEmpty());

    // A field of 89 makes the chief rays miss.
    ws->lens.FieldY4 = 89; // the chief rays miss
    ScriptedDialogs dialogs;
    EXPECT_FALSE(w.Update(Report::InPicture));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The greys checked here, 232 in the curve and 220 in the grid, must be gone, and Label6
    // emptied, so no earlier picture looks current.
    EXPECT_EQ(countPixels(w.PictureDist->image(), QColor(232, 232, 232)), 0);
    EXPECT_EQ(countPixels(w.PictureGrid->image(), QColor(220, 220, 220)), 0);
    EXPECT_TRUE(w.Label6->text().isEmpty());
    // The BFL label survives the failed update.
    EXPECT_EQ(w.Label3->text(), QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3)));

    // The same failure reported through the command raises the message box.
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR: check data!"}));
}

// A design nearly free of distortion (the mirrors, the doublet) gets a scale of a few ten-thousandths of a
// percent: its ends must not both read 0.000 %.
TEST(FrmDist, NoSampleLabelsTheScaleTwiceAlike) {
    const std::vector<std::string> samples = orvex::testing::sampleDesignNames();
    for (const std::string& name : samples) {
        auto ws = referenceDesign(name);
        AppState app;
        FrmDist w(*ws, app);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(w.Update(Report::InPicture)) << name;
        // Each sample must draw at least three texts in the plot.
        EXPECT_GE(w.PictureDist->drawnTexts().size(), 3u) << name;
        for (const QString& fault :
             orvex::testing::repeatedAxisLabels(*w.PictureDist, QString::fromStdString(name)))
            ADD_FAILURE() << fault.toStdString();
    }
    // Guards against the sample list silently shrinking.
    EXPECT_GE(samples.size(), 4u);
}

namespace {

// The number a label reads and half a unit of its last decimal.
struct ReadLabel {
    double value = 0;
    double halfLast = 0;
};

// For example " 1.438%" gives number "1.438", with the point at index 1 and size 5: 3 decimals and
// halfLast 0.0005.
ReadLabel readEndLabel(const QString& label) {
    EXPECT_TRUE(label.endsWith('%')) << label.toStdString();
    const QString number = label.chopped(1).trimmed();
    const qsizetype point = number.indexOf('.');
    const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
    return {number.toDouble(), 0.5 * std::pow(10.0, -decimals)};
}

} // namespace

// An end label reads its end, rounded: within half its last decimal, with three decimals where they do,
// a few more on a scale of ten-thousandths of a percent.
TEST(FrmDist, AnEndLabelReadsItsEndToHalfItsLastDecimal) {
    // Each end is checked at both signs. 0.0005 still fits 3 decimals, while 0.00049999 needs 4,
    // 0.000049 needs 5 and 3e-8 needs 8.
    const struct {
        double end;
        int decimals;
    } cases[] = {{12.5, 3},       {1.43794, 3},     {0.0304, 3}, {0.00296168, 3}, {0.0005, 3}, {0.000999, 3},
                 {0.00049999, 4}, {0.000239381, 4}, {0.0001, 4}, {0.000049, 5},   {3e-8, 8}};
    for (const auto& c : cases)
        for (const double end : {c.end, -c.end}) {
            const QString label = QString::fromStdString(distortionEndText(end));
            const ReadLabel read = readEndLabel(label);
            // The factor 1 + 1e-9 allows for floating-point error when an end lies exactly half a
            // unit from the label.
            EXPECT_NEAR(read.value, end, read.halfLast * (1 + 1e-9)) << label.toStdString();
            EXPECT_DOUBLE_EQ(read.halfLast, 0.5 * std::pow(10.0, -c.decimals)) << label.toStdString();
            // The sign must survive rounding, even for tiny ends.
            EXPECT_EQ(read.value < 0, end < 0) << label.toStdString();
        }
}

// The curve is plotted from its near-axis step; in a decentred system that step is far from 0, and the
// curve must still end within the ends the scale labels, never past them (or past the picture).
TEST(FrmDist, TheCurveEndsWithinItsLabelledEndsAlsoWhenDecentred) {
    for (const double decentre : {0.0, 0.1, 0.5}) {
        SCOPED_TRACE(decentre);
        auto ws = referenceDesign("CookeTriplet");
        ws->lens.DecenterY[4] = float(decentre);
        // The tilt at surface 4 grows with the decentre, so the run at 0 stays centred.
        ws->lens.WorkTiltA[4] = -0.01 * decentre;
        const DistortionResult r = computeDistortion(ws->lens, ws->paraxial, {});
        ASSERT_TRUE(r.valid) << r.reason;
        double extreme = 0;
        // The extreme is the largest deviation of any step from step 0, the near-axis step the
        // curve is plotted from.
        for (int k = 1; k <= kDistortionSteps; ++k)
            extreme = std::max(extreme, std::abs(r.Distortion[k] - r.Distortion[0]));

        AppState app;
        FrmDist w(*ws, app);
        ScriptedDialogs dialogs;
        ASSERT_TRUE(w.Update(Report::InPicture));
        int ends = 0;
        for (const platform::DrawnText& drawn : w.PictureDist->drawnTexts()) {
            if (!drawn.text.endsWith('%'))
                continue; // "100% Field" ends otherwise
            ++ends;
            const ReadLabel read = readEndLabel(drawn.text);
            // Each end label, widened by half its last decimal, must reach the extreme.
            EXPECT_GE(std::abs(read.value) + read.halfLast, extreme) << drawn.text.toStdString();
        }
        // Exactly two labels end in %, one for each end of the scale.
        EXPECT_EQ(ends, 2);
    }
}
