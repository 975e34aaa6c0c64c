#include "analysis/geometric/AberrationDesigns.h"
#include "support/AxisLabels.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/FrmDist.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::analysis::FrmDist;
using orvex::analysis::Report;
using orvex::platform::ScriptedDialogs;
using orvex::testing::countPixels;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGridBack(30, 30, 30);

} // namespace

TEST(FrmDist, LoadsTheBflAndTheWavelengthsThenUpdatesCurveTableAndGrid) {
    auto ws = referenceDesign("CookeTriplet");
    ws->lens.IndexWL3.fill(0); // only wavelengths 1 and 2 in use
    AppState app;
    FrmDist w(*ws, app);
    EXPECT_EQ(w.windowTitle(), "Distortion");
    EXPECT_EQ(w.Label3->text(), QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3)));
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

    ws->lens.FieldY4 = 89; // the chief rays miss
    ScriptedDialogs dialogs;
    EXPECT_FALSE(w.Update(Report::InPicture));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(countPixels(w.PictureDist->image(), QColor(232, 232, 232)), 0);
    EXPECT_EQ(countPixels(w.PictureGrid->image(), QColor(220, 220, 220)), 0);
    EXPECT_TRUE(w.Label6->text().isEmpty());
    EXPECT_EQ(w.Label3->text(), QString::fromStdString(numtext::fixedText(ws->paraxial.Bfl, 3)));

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
        EXPECT_GE(w.PictureDist->drawnTexts().size(), 3u) << name;
        for (const QString& fault :
             orvex::testing::repeatedAxisLabels(*w.PictureDist, QString::fromStdString(name)))
            ADD_FAILURE() << fault.toStdString();
    }
    EXPECT_GE(samples.size(), 4u);
}
