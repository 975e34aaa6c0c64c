/*
 * Tests the diffraction through-focus and MTF-versus-field windows on the f/5 paraboloid:
 * registration, default captions and values, the swept results after Command1_Click, the listing
 * rows, the axis width and the tick labels of the field axis. Each test drives its window through
 * the click handlers and watches messages through ScriptedDialogs.
 */
#include "MirrorWorkspace.h"

#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/DiffractionWindows.h"
#include "analysis/mtf/windows/FrmMTFfocus.h"
#include "analysis/mtf/windows/FrmMTFsingleFreqDiff.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <set>

using namespace orvex;
using namespace orvex::mtf;
using orvex::platform::ScriptedDialogs;

TEST(FrmMTFfocus, DefaultSweepPlotsAndListsTwentyOneSteps) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    registerDiffractionWindows([&ws]() -> Workspace& { return *ws; }, app);
    EXPECT_TRUE(platform::windows().isAvailable(QStringLiteral("FrmMTFfocus")));
    // One registration makes both sweep windows available by name.
    EXPECT_TRUE(platform::windows().isAvailable(QStringLiteral("FrmMTFsingleFreqDiff")));
    FrmMTFfocus w(*ws, app);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Diffraction Through/Focus  MTF");
    EXPECT_EQ(w.TxtFrequency->text(), "20");
    EXPECT_EQ(w.Text3->text(), "0.1");
    EXPECT_FALSE(w.Command2->isEnabled());
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(w.Command2->isEnabled());
    // The sweep runs from -0.1 mm in 0.01 mm steps, so index 10 is the focus itself.
    EXPECT_NEAR(w.result().shiftMm[0], -0.1, 1e-12);
    // At focus the paraboloid is ideal: 20 cycles/mm is 0.055 of the 363.6 cutoff, and the ideal
    // MTF there is about 1 - 4 x 0.055 / pi = 0.930.
    EXPECT_NEAR(w.result().tangential[10], 0.930, 0.01);
    EXPECT_FALSE(test::blank(*w.Picture1));
    EXPECT_EQ(w.textListing().size(), 29u);
    w.plotMouseMove(-0.05, 0.5);
    EXPECT_EQ(w.windowTitle(), "Diffraction Through focus MTF ----   Modulation: 0.500  Defocus: -0.050");
    // A defocus of 0 is refused with a message, and nothing stale stays on the plot.
    w.Text3->setText("0");
    w.Command1_Click();
    EXPECT_FALSE(w.result().valid);
    EXPECT_EQ(dialogs.texts(), QStringList{"ERROR!"});
    EXPECT_FALSE(w.ProgressBar1->isVisible());
}

// The eleven ticks of a versus-field axis read as eleven different fields: a full field of 0.25 degrees
// gets three decimals, not "0.0 0.0 0.1 0.1"; a large one keeps the one decimal it always had.
TEST(FrmMTFsingleFreqDiff, AxisTicksCarryTheDecimalsTheirStepNeeds) {
    auto ws = test::paraboloidWorkspace();
    ASSERT_FALSE(ws->frmdati.OptionImgHeight.value());
    // Steps of 0.025, 0.003, 0.0333 and 2 degrees; each set of eleven labels must have no
    // duplicates.
    for (const double full : {0.25, 0.03, 1.0 / 3, 20.0}) {
        SCOPED_TRACE(full);
        std::set<QString> ticks;
        for (int i = 0; i <= 10; ++i)
            ticks.insert(versusFieldTickText(*ws, full * i / 10, full / 10));
        EXPECT_EQ(ticks.size(), 11u);
    }
    EXPECT_EQ(versusFieldTickText(*ws, 0.075, 0.025), "0.075");
    EXPECT_EQ(versusFieldTickText(*ws, 14, 2), "14.0");
}

TEST(FrmMTFsingleFreqDiff, AxisSpansTheFullFieldEvenAlongXOnly) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFsingleFreqDiff w(*ws, app);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Diffraction MTF vs Field");
    EXPECT_EQ(w.frequencyBoxes[2]->text(), "40");
    ScriptedDialogs dialogs;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid) << w.result().status;
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Its axis spans 1.16 times the 0.03 degree full field.
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.16 * 0.03, 1e-9);
    EXPECT_EQ(w.textListing().size(), 6u + 3 * kFieldSteps + 2);
    // 400 cycles/mm is past the 363.6 cutoff, so the third frequency reads zero modulation at
    // every field.
    w.frequencyBoxes[2]->setText("400");
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    for (const double m : w.result().tangential[2])
        EXPECT_EQ(m, 0);
    ws->lens.FieldY4 = 0;
    ws->lens.FieldX4 = 0.02;
    w.Command1_Click();
    ASSERT_TRUE(w.result().valid);
    // With FieldY4 zero, the full field is taken from FieldX4.
    EXPECT_NEAR(w.fullField(), 0.02, 1e-12);
    EXPECT_NEAR(w.Picture1->scaleWidth(), 1.16 * 0.02, 1e-9);
    // Changing the sampling after a plot disables the listing button until the next plot.
    w.choices.gridOptions[2]->click();
    EXPECT_FALSE(w.Command2->isEnabled());
}

// The through-focus and versus-field windows caption their image-surface box "Field  Curv. Radius" and
// their third sampling "128x128 "; the through-focus window titles its field choice "Field Selection" and
// "Field".
TEST(FrmMTFfocus, SweepWindowsShowTheirOwnCaptions) {
    auto ws = test::paraboloidWorkspace();
    AppState app;
    FrmMTFfocus focus(*ws, app);
    FrmMTFsingleFreqDiff field(*ws, app);
    for (QWidget* w : {static_cast<QWidget*>(&focus), static_cast<QWidget*>(&field)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Both windows must carry these children under the object names Label25 and Option9.
        const auto* radius = w->findChild<QLabel*>(QStringLiteral("Label25"));
        ASSERT_NE(radius, nullptr);
        EXPECT_EQ(radius->text(), "Field  Curv. Radius");
        const auto* sampling = w->findChild<QRadioButton*>(QStringLiteral("Option9"));
        ASSERT_NE(sampling, nullptr);
        EXPECT_EQ(sampling->text(), "128x128 ");
    }
    // Only the through-focus window is checked for these two labels.
    const auto* selection = focus.findChild<QLabel*>(QStringLiteral("Label15"));
    const auto* fieldLabel = focus.findChild<QLabel*>(QStringLiteral("Label7"));
    ASSERT_TRUE(selection && fieldLabel);
    EXPECT_EQ(selection->text(), "Field Selection");
    EXPECT_EQ(fieldLabel->text(), "Field");
}
