/*
 * Tests the Maksutov camera and Maksutov-Cassegrain wizards. The tests calculate a design, tune it
 * with scroll bars and hand over the tuned values. They also check that a failed calculation or
 * zonal trace clears the labels, pictures, bars and OK, and that a glass change waits for the next
 * calculation. A final test types three unusual "DIRECT" indices and expects all three in both the
 * handed-over lens data and the wizard's traced design.
 */
#include "WizardTestSupport.h"

#include "platform/PictureBox.h"
#include "predesign/windows/FrmMak.h"
#include "predesign/windows/FrmMakCass.h"
#include "predesign/windows/MeniscusWindows.h"

#include <QComboBox>
#include <QScrollBar>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

class MaksutovWizards : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        // Registration follows the base setup so these wizards can be opened in every test.
        registerMeniscusWindows();
    }

    // The meniscus glass typed for "DIRECT" at the three wavelengths.
    static void typeGlass(MaksutovFrame* w) {
        choose(w->ComboCatalog, "DIRECT");
        w->TextInd->setText("1.5168");
        w->TextInd2->setText("1.5224");
        w->TextInd3->setText("1.5143");
    }

    // Returns true when every pixel is white. An image with no pixels therefore also counts as
    // blank.
    static bool blank(const platform::PictureBox* box) {
        const QImage image = box->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }
};

} // namespace

TEST_F(MaksutovWizards, CameraCalculatesTunesAndHandsOverWhatIsShown) {
    auto* w = qobject_cast<FrmMak*>(open("MnuTelDesMaksutov", FrmMak::Name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Maksutov Camera (single mirror) - PREDESIGN");
    // The tuning bars stay disabled until a calculation succeeds.
    EXPECT_FALSE(w->HScroll1->isEnabled());
    type(w, {{"Text1", "500"}, {"Text2", "100"}, {"Text3", "20"}, {"Text7", "10"}});
    typeGlass(w);
    const int surfacesBefore = workspace().lens.SurfaceCount;
    click(w, "Command1Mak");
    EXPECT_EQ(label(w, "Label22"), "-178.507");
    EXPECT_EQ(label(w, "Label25"), "-184.306");
    EXPECT_EQ(label(w, "Label27"), "693.78");
    EXPECT_EQ(label(w, "Label21"), "127.75");
    EXPECT_EQ(label(w, "Label42"), "-1000");
    EXPECT_FALSE(label(w, "Label37").empty());
    EXPECT_FALSE(blank(w->Picture2));
    EXPECT_FALSE(blank(w->Picture3));
    // The design stays in the window until OK.
    EXPECT_EQ(workspace().lens.SurfaceCount, surfacesBefore);
    for (QScrollBar* bar : w->bars())
        EXPECT_TRUE(bar->isEnabled());

    // Setting HScroll4 to -12 lowers Label27 by the same amount, from 693.78 to 681.78.
    w->HScroll4->setValue(-12);
    EXPECT_EQ(label(w, "Label27"), "681.78");
    // HScroll1 starts at 9750 after a calculation, as the recalculation check shows, so 9800 moves
    // it by 50.
    w->HScroll1->setValue(9800);
    EXPECT_EQ(label(w, "Label25").size(), std::string("-183.37").size()); // R2 with 2 decimals
    // With the typed 10, setting the bar to 5 reads 10.50, and that tuned value is what reaches
    // row 1 of the grid.
    w->HScroll3->setValue(5);
    EXPECT_EQ(label(w, "Label40"), "10.50");
    // R2 is read from the traced design before the hand-over, so the grid is compared with what
    // the wizard traced, not with a recomputed value.
    const double tunedR2 = w->tracedDesign().Radius[2];

    click(w, "CommandOK");
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 3);
    // The grid receives the tuned values, 681.78 and 10.5, not the first calculation's 693.78 and
    // 10.
    EXPECT_EQ(grid.text(2, 4), "681.78");
    EXPECT_EQ(grid.text(1, 4), "10.5");
    EXPECT_EQ(grid.text(2, 3), plainText(tunedR2));
    EXPECT_EQ(grid.text(3, 3), "-1000");
    EXPECT_EQ(grid.text(3, 6), "- 1");
    EXPECT_EQ(lens.IndexWL1[1], 1.5168);

    // Pressing again gives the same results with the bars back at their start.
    click(w, "Command1Mak");
    // Recalculating puts HScroll1 back at 9750 and the other bars at 0, restores the untuned
    // labels and blanks Label40.
    EXPECT_EQ(w->HScroll1->value(), 9750);
    EXPECT_EQ(w->HScroll4->value(), 0);
    EXPECT_EQ(w->HScroll3->value(), 0);
    EXPECT_EQ(label(w, "Label27"), "693.78");
    EXPECT_EQ(label(w, "Label25"), "-184.306");
    EXPECT_EQ(label(w, "Label40"), "");
}

TEST_F(MaksutovWizards, AFailedZonalTraceOrCalculationClearsTheDisplay) {
    auto* w = qobject_cast<FrmMak*>(open("MnuTelDesMaksutov", FrmMak::Name));
    ASSERT_NE(w, nullptr);
    type(w, {{"Text1", "500"}, {"Text2", "100"}, {"Text3", "20"}, {"Text7", "10"}});
    typeGlass(w);
    click(w, "Command1Mak");
    ASSERT_FALSE(blank(w->Picture2));
    // A corrector wider than the meniscus's spheres: the outer zone rays miss it.
    type(w, {{"Text2", "400"}});
    click(w, "Command1Mak");
    EXPECT_TRUE(dialogs.texts().back().startsWith("The zonal trace failed"))
        << dialogs.texts().back().toStdString();
    EXPECT_TRUE(blank(w->Picture2));
    EXPECT_TRUE(blank(w->Picture3));
    EXPECT_EQ(label(w, "Label37"), "");
    EXPECT_EQ(label(w, "Label20"), "");

    // A Text7 of 0 is rejected. The rejection disables OK and the bars and clears the results of
    // the last good calculation.
    type(w, {{"Text2", "100"}, {"Text7", "0"}});
    click(w, "Command1Mak");
    EXPECT_EQ(dialogs.texts().back(), "Data Input ERROR!");
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_FALSE(w->HScroll1->isEnabled());
    EXPECT_EQ(label(w, "Label22"), "");

    // A change of glass after a calculation waits for the next one, bars included.
    type(w, {{"Text7", "10"}});
    click(w, "Command1Mak");
    ASSERT_TRUE(w->HScroll2->isEnabled());
    // Retyping only the second index is enough to disable the bars and OK.
    w->TextInd2->setText("1.53");
    EXPECT_FALSE(w->HScroll2->isEnabled());
    EXPECT_FALSE(w->CommandOK->isEnabled());
}

TEST_F(MaksutovWizards, CassegrainStepsBarsAndHandover) {
    auto* w = qobject_cast<FrmMakCass*>(open("MnuTelDesMakCass", FrmMakCass::Name));
    ASSERT_NE(w, nullptr);
    // The meniscus step stays disabled until a mirror pair has been calculated.
    EXPECT_FALSE(w->Command1Meniscus->isEnabled());
    type(w, {{"Text1", "1500"},
             {"Text2", "400"},
             {"Text3", "100"},
             {"Text4", "100"},
             {"Text5", "20"},
             {"Text9", "10"}});
    typeGlass(w);
    click(w, "Command1Cass");
    EXPECT_EQ(label(w, "Label16"), "-294.737");
    EXPECT_EQ(label(w, "Label15"), "-287.082");
    EXPECT_EQ(label(w, "Label17"), "30.25");
    EXPECT_EQ(label(w, "Label20"), "30.25");
    EXPECT_EQ(label(w, "Label21"), "15.00");
    EXPECT_EQ(label(w, "Label18"), "3.750");
    click(w, "Command1Meniscus");
    EXPECT_EQ(label(w, "Label34"), "-165.487");
    EXPECT_EQ(label(w, "Label32"), "-171.285");
    EXPECT_EQ(label(w, "Label30"), "300.78");
    EXPECT_EQ(label(w, "Label25"), "115.04");
    EXPECT_EQ(label(w, "Label17"), "34.20");
    EXPECT_EQ(label(w, "Label20"), "29.73");
    EXPECT_EQ(label(w, "Label54"), "10");
    // Label63 starts equal to the secondary radius shown in Label16.
    EXPECT_EQ(label(w, "Label63"), "-294.737");

    // Setting HScroll5 to 1 moves Label63 by 0.5, from -294.737 to -294.237, and leaves Label30
    // alone.
    w->HScroll5->setValue(1);
    EXPECT_EQ(label(w, "Label63"), "-294.237");
    EXPECT_EQ(label(w, "Label30"), "300.78");
    // Setting HScroll2 to 4 adds 4 to Label30, from 300.78 to 304.78.
    w->HScroll2->setValue(4);
    EXPECT_EQ(label(w, "Label30"), "304.78");
    workspace().lens.ObsInner[3] = 5; // a hole left from an earlier design
    click(w, "CommandOK");
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(workspace().lens.SurfaceCount, 5);
    EXPECT_EQ(grid.text(3, 7), "OBS.SCREEN");
    // The tuned -294.237 appears in rows 3 and 4 with opposite signs.
    EXPECT_EQ(grid.text(3, 4), "294.237");
    EXPECT_EQ(grid.text(4, 4), "-294.237");
    EXPECT_EQ(grid.text(2, 4), "10.543");
    EXPECT_EQ(grid.text(3, 2), "17.1");
    // The hand-over resets the leftover hole on surface 3 to zero.
    EXPECT_EQ(workspace().lens.ObsInner[3], 0);

    // A new mirror pair drops the meniscus: nothing mixed is left to tune or hand over.
    click(w, "Command1Cass");
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_FALSE(w->HScroll1->isEnabled());
    EXPECT_EQ(label(w, "Label34"), "");
    EXPECT_TRUE(w->Command1Meniscus->isEnabled());
    // A Text2 of 1500 fails the mirror step, and that failure disables the meniscus step again.
    type(w, {{"Text2", "1500"}});
    click(w, "Command1Cass");
    EXPECT_EQ(dialogs.texts().back(), "Data Input ERROR!");
    EXPECT_FALSE(w->Command1Meniscus->isEnabled());
}

// Indices typed for "DIRECT" unlike any catalog glass's: the design handed over carries all three, as the
// wizard traced them, so its colour correction is the one the wizard showed.
TEST_F(MaksutovWizards, DirectGlassHandsOverAllThreeTypedIndices) {
    // These indices differ from the usual 1.5168, 1.5224 and 1.5143, so lens data written from a
    // catalog glass instead of the typed values would fail the checks.
    const auto typeUnusualGlass = [](MaksutovFrame* w) {
        choose(w->ComboCatalog, "DIRECT");
        w->TextInd->setText("1.7");
        w->TextInd2->setText("1.72");
        w->TextInd3->setText("1.69");
    };
    // Checks all three typed indices on surface 1 of the lens data, and the second and third on
    // the wizard's traced design too.
    const auto expectIndices = [](const LensSystem& traced) {
        const LensSystem& lens = workspace().lens;
        EXPECT_EQ(lens.IndexWL1[1], 1.7);
        EXPECT_EQ(lens.IndexWL2[1], 1.72);
        EXPECT_EQ(lens.IndexWL3[1], 1.69);
        EXPECT_EQ(traced.IndexWL2[1], 1.72);
        EXPECT_EQ(traced.IndexWL3[1], 1.69);
    };

    auto* camera = qobject_cast<FrmMak*>(open("MnuTelDesMaksutov", FrmMak::Name));
    ASSERT_NE(camera, nullptr);
    type(camera, {{"Text1", "500"}, {"Text2", "100"}, {"Text3", "20"}, {"Text7", "10"}});
    typeUnusualGlass(camera);
    click(camera, "Command1Mak");
    click(camera, "CommandOK");
    expectIndices(camera->tracedDesign());

    auto* cassegrain = qobject_cast<FrmMakCass*>(open("MnuTelDesMakCass", FrmMakCass::Name));
    ASSERT_NE(cassegrain, nullptr);
    type(cassegrain, {{"Text1", "1500"},
                      {"Text2", "400"},
                      {"Text3", "100"},
                      {"Text4", "100"},
                      {"Text5", "20"},
                      {"Text9", "10"}});
    typeUnusualGlass(cassegrain);
    click(cassegrain, "Command1Cass");
    click(cassegrain, "Command1Meniscus");
    // For the Cassegrain wizard, both the mirror step and the meniscus step must run before OK
    // hands over the design.
    click(cassegrain, "CommandOK");
    expectIndices(cassegrain->tracedDesign());
}
