/*
 * Tests four geometric analysis windows built straight on a mirror or triplet design, and the
 * shell menu commands that open them. Each window is shown and then activated by hand through
 * opened, so its controls read the design before any button is pressed. Dialogs are captured by a
 * ScriptedDialogs that lives for the whole test. Plots are checked by counting pixels of one exact
 * colour rather than by comparing whole images. The SpotMenusII fixture instead runs menu commands
 * on a real MDIForm1 over the global workspace.
 */
#include "analysis/geometric/windows/SpotWindowsII.h"
#include "analysis/geometric/windows/FrmRMS.h"
#include "analysis/geometric/windows/FrmTotalFieldSpot.h"
#include "analysis/geometric/windows/Frmeep.h"
#include "analysis/geometric/windows/Frmpsf.h"

#include "DesignFixture.h"
#include "SpotWindowFixture.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace orvex;
using namespace orvex::geometric;
using namespace orvex::testing;
using orvex::platform::ScriptedDialogs;

namespace {

// Pure colours that plot pixels are matched against exactly.
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Keeps only message boxes, in the order shown, dropping every other kind of dialog.
QStringList messagesOf(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& shown : shownOf(dialogs, ScriptedDialogs::Kind::Message))
        texts << shown.text;
    return texts;
}

// Show comes before Form_Activate, so activation finds the window already visible.
template <class W> std::unique_ptr<W> opened(Workspace& ws) {
    auto window = std::make_unique<W>(ws);
    window->show();
    window->Form_Activate();
    return window;
}

// A cell counts once however many green pixels it has, so 25 means every cell of the grid holds a
// spot.
int greenCells(const FrmTotalFieldSpot& window) {
    int cells = 0;
    for (const platform::PictureBox* cell : window.Picture1)
        cells += pixelsOf(*cell, kGreen) > 0 ? 1 : 0;
    return cells;
}

// The menu's post-show step: one curve button enabled, the window activated again.
void setMode(FrmRMS& window, QPushButton* enabled) {
    // Exactly one button stays enabled when enabled is one of the three; a null pointer would
    // leave all three disabled.
    for (QPushButton* button : {window.CmdRMSfield, window.CmdRMSfocus, window.CmdRMSwl})
        button->setEnabled(button == enabled);
    window.Form_Activate();
}

} // namespace

TEST(FrmTotalFieldSpot, OpensEmptyAndDrawsTwentyFiveSpots) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<FrmTotalFieldSpot>(*ws);
    EXPECT_EQ(window->windowTitle(), "Total Field Spot-Diagram");
    // The default ray count and the grid half it gives are checked together.
    EXPECT_EQ(window->Comboraggi->currentText(), "558");
    EXPECT_EQ(window->gridHalf(), 13);
    EXPECT_EQ(window->Combo1->currentText(), "White");
    EXPECT_EQ(window->Lbl_bflriferimento->text(), "-500.000");
    EXPECT_EQ(window->Label4->text(), "MIRROR.OTX");
    // The label holds twice the Airy radius at four decimals, formatted with the same helper so
    // rounding matches.
    EXPECT_EQ(window->Label31->text(),
              QString::fromStdString(numtext::fixedText(2 * ws->paraxial.AiryRadius, 4)));
    // The 25 cells carry object names numbered 0 to 24, matching their place in the array.
    EXPECT_EQ(window->Picture1[24]->objectName(), "Picture1_24");
    // A fresh window has drawn nothing black in its cells.
    EXPECT_EQ(pixelsOf(*window->Picture1[0], kBlack), 0);

    window->CheckAiry->setChecked(true);
    window->Command1_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    EXPECT_EQ(window->SpotDrawn, 1);
    EXPECT_EQ(ws->lens.Uncentred, 0); // the whole pupil was traced without touching the design's flag
    EXPECT_EQ(greenCells(*window), 25);
    EXPECT_GT(pixelsOf(*window->Picture1[12], kBlack), pixelsOf(*window->Picture1[11], kBlack)); // the bar

    // Black cells at once, labels and bar in white, the spots drawn again.
    window->Combo1->setCurrentIndex(1);
    EXPECT_EQ(window->Picture1[7]->backColor(), kBlack);
    EXPECT_GT(pixelsOf(*window->Picture1[12], kWhite), 0);
    EXPECT_EQ(greenCells(*window), 25);

    window->Help_Click();
    // The trace showed no message, so Help's box is the first one.
    ASSERT_EQ(messagesOf(dialogs).size(), 1);
    EXPECT_EQ(dialogs.shown().back().title, "Total Field Spot Diagram");
    EXPECT_TRUE(
        messagesOf(dialogs).back().endsWith("Total Field is very useful when used with Uncentered systems."));
}

TEST(FrmTotalFieldSpot, AFailedTraceShowsItsMessageAndNoOldSpots) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<FrmTotalFieldSpot>(*ws);
    window->Command1_Click();
    ASSERT_EQ(greenCells(*window), 25);
    ws->lens.Radius[1] = -30; // the outer rays miss the mirror
    ws->lens.SemiDiam[1] = 60;
    window->Command1_Click();
    // A single message, so a failing trace reports once and not once per cell.
    EXPECT_EQ(messagesOf(dialogs), QStringList{"ERROR! check data"});
    // No green cell is left, so the earlier spots were wiped when the trace failed.
    EXPECT_EQ(greenCells(*window), 0);
}

TEST(FrmRMS, FieldModeDrawsTheCurveAndActivationReadsTheDesign) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<FrmRMS>(*ws);
    EXPECT_EQ(window->windowTitle(), "RMS Spot size Versus ....");
    // Both focus controls start from the design's back focal distance, at four decimals.
    EXPECT_EQ(window->Label2->text(), "-500.0000");
    EXPECT_EQ(window->Text1->text(), "-500.0000");
    EXPECT_EQ(window->Text3->text(), "0.100");
    EXPECT_EQ(window->Text5->text(), "0.5876");
    EXPECT_EQ(window->CmdRMSfield->text(), "   RMS spot size           vs. Field");
    EXPECT_EQ(window->wavelengthBoxes[0]->objectName(), "Check_e");

    // As the menu does: only the field button enabled, then activation fills the field controls.
    setMode(*window, window->CmdRMSfield);
    // The design's full field, at four decimals, replaces the earlier text, and the focus and
    // wavelength range boxes are hidden.
    EXPECT_EQ(window->Text2->text(), "0.3000");
    EXPECT_TRUE(window->Text3->isHidden());
    EXPECT_TRUE(window->Text5->isHidden());
    window->Text2->setText("0.2");
    window->Form_Activate(); // coming back to the window: the design's full field again
    EXPECT_EQ(window->Text2->text(), "0.3000");
    window->CmdRMSfield_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    // Red pixels are the curve.
    EXPECT_GT(pixelsOf(*window->Picture1, kRed), 0);
    EXPECT_EQ(ws->lens.Uncentred, 0);

    // Nothing ticked: the short message and an empty plot.
    window->wavelengthBoxes[0]->setChecked(false);
    window->CmdRMSfield_Click();
    // The list is compared whole: the earlier run showed nothing, so this is the only message.
    EXPECT_EQ(messagesOf(dialogs), QStringList{"ERROR! check data"});
    // The failed run leaves none of the previous curve.
    EXPECT_EQ(pixelsOf(*window->Picture1, kRed), 0);
}

TEST(FrmRMS, FocusModeAutoFocusAndAFiniteObject) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<FrmRMS>(*ws);
    setMode(*window, window->CmdRMSfocus);
    EXPECT_FALSE(window->Text3->isHidden());
    // In focus mode Command1 moves Text1 away from the paraxial -500.0000 to the focus it finds.
    window->Command1_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    const QString focused = window->Text1->text();
    // Four decimals after the point: in "-499.8125" the point is at 4 and the size is 9.
    EXPECT_EQ(focused.size(), focused.indexOf('.') + 5);
    EXPECT_NE(focused, "-500.0000");
    EXPECT_GT(pixelsOf(*window->Picture1, kRed), 0);

    // A finite object distance turns the field control into an object height at three decimals,
    // locked, and hides Text7.
    ws->lens.ObjectDistance = 5000;
    ws->lens.ObjectHeight = 20;
    window->Form_Activate();
    EXPECT_EQ(window->Label3->text(), "Object Height");
    EXPECT_EQ(window->Text2->text(), "20.000");
    EXPECT_FALSE(window->Text2->isEnabled());
    EXPECT_TRUE(window->Text7->isHidden());

    window->Help_Click();
    EXPECT_EQ(dialogs.shown().back().title, "RMS spot size versus.....");
    // The help text opens with the focus mode.
    EXPECT_TRUE(messagesOf(dialogs).back().startsWith("RMS ....versus FOCUS\n"));
}

TEST(FrmRMS, WavelengthModeSweepsTheCatalogIndices) {
    ScriptedDialogs dialogs;
    auto ws = test::openReferenceDesign("CookeTriplet");
    // A copy taken before the sweep, to compare the glass indices with afterwards.
    const LensSystem before = ws->lens;
    auto window = opened<FrmRMS>(*ws);
    setMode(*window, window->CmdRMSwl);
    EXPECT_FALSE(window->Text5->isHidden());
    // Wavelength mode starts its range from 0.4861 to 0.6563.
    EXPECT_EQ(window->Text5->text(), "0.4861");
    EXPECT_EQ(window->Text6->text(), "0.6563");
    window->CmdRMSwl_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    EXPECT_GT(pixelsOf(*window->Picture1, kRed), 0);
    // Every surface's index at each of the three wavelengths is back to its value before the
    // sweep, so the sweep leaves the design as it was.
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= ws->lens.SurfaceCount; ++i)
            EXPECT_EQ(wavelengthIndices(ws->lens, k)[i], wavelengthIndices(before, k)[i]);
}

TEST(Frmeep, DrawsTheCurveAndTheTable) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    // A non-zero x field, yet the trace below still leaves Uncentred at 0.
    ws->lens.FieldX4 = 0.1;
    auto window = opened<Frmeep>(*ws);
    EXPECT_EQ(window->windowTitle(), "Geometrical Encircled Energy Plot  (2D Energy Distribution)");
    // 832 rays with grid half 16, both larger than the Total Field window's 558 and 13.
    EXPECT_EQ(window->Comboraggi->currentText(), "832");
    EXPECT_EQ(window->gridHalf(), 16);
    EXPECT_EQ(window->ComboField->currentText(), "Field 1");
    EXPECT_TRUE(window->Option1->isChecked());
    EXPECT_EQ(window->Lbl_bflrif->text(), "-500.000");

    // Index 3 picks the fourth field, and Option2 measures from the centroid, as the label then
    // reads.
    window->ComboField->setCurrentIndex(3);
    window->Option2->setChecked(true);
    window->Command1_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    EXPECT_EQ(ws->lens.Uncentred, 0);
    EXPECT_EQ(window->Label2->text(), "Distance from Centroid");
    // The title is shortened once a curve has been drawn.
    EXPECT_EQ(window->windowTitle(), "Geometric Encircled Energy Plot");
    EXPECT_GT(pixelsOf(*window->Picture2, kBlue), 0);
    EXPECT_GT(pixelsOf(*window->Picture2, kRed), 0); // the Airy radius
    EXPECT_GT(pixelsOf(*window->Picture1, kBlack), 0);

    // No ray to count: the plot says so, nothing of the previous one stays.
    window->wavelengthBoxes[0]->setChecked(false);
    window->Command1_Click();
    // Neither plot keeps any pixels and the label is cleared.
    EXPECT_EQ(pixelsOf(*window->Picture2, kBlue), 0);
    EXPECT_EQ(pixelsOf(*window->Picture1, kBlack), 0);
    EXPECT_TRUE(window->Label2->text().isEmpty());

    // closeNextModal sets shown when the next modal dialog opens, so Help here opens a modal
    // window rather than a message box.
    bool shown = false;
    closeNextModal(shown);
    window->Help_Click();
    EXPECT_TRUE(shown);
}

TEST(Frmpsf, DrawsTheSurfaceAndTurnsItWithoutTracing) {
    ScriptedDialogs dialogs;
    auto ws = mirrorWorkspace();
    auto window = opened<Frmpsf>(*ws);
    EXPECT_EQ(window->windowTitle(), "Geometric Point Spread Function (3D Energy Distribution)");
    EXPECT_EQ(window->Comboraggi->currentText(), "832");
    EXPECT_EQ(window->Combo1->currentText(), "Solid");
    EXPECT_EQ(window->Combo2->currentText(), "Black");
    // The default turning angle of the surface plot.
    EXPECT_EQ(window->HScroll2->value(), 30);
    // The current focus box shows four decimals, the reference label three.
    EXPECT_EQ(window->Txtbflattuale->text(), "-500.0000");
    EXPECT_EQ(window->Lbl_bflrif->text(), "-500.000");

    window->ComboField->setCurrentIndex(3);
    window->Command1_Click();
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
    EXPECT_FALSE(window->Label5->text().isEmpty());
    EXPECT_EQ(window->Label7->text(),
              QString::fromStdString(numtext::fixedText(ws->paraxial.AiryDiameter, 4)));
    // The trace leaves a histogram with a positive peak, and the turning below redraws from it.
    EXPECT_GT(window->histogram().emax, 0);
    EXPECT_GT(pixelsOf(*window->Picture1, kRed), 0);
    EXPECT_GT(pixelsOf(*window->Picture1, QColor(0, 100, 250)), 0);

    const QImage before = window->Picture1->image();
    // Changing Combo2 to index 0 and HScroll1 to 0 redraws a different picture, with white in it,
    // without tracing again; Label8 shows the scroll value.
    window->Combo2->setCurrentIndex(0);
    window->HScroll1->setValue(0);
    EXPECT_EQ(window->findChild<QLabel*>("Label8")->text(), "0");
    EXPECT_NE(window->Picture1->image(), before);
    EXPECT_GT(pixelsOf(*window->Picture1, kWhite), 0);

    window->wavelengthBoxes[0]->setChecked(false);
    window->Command1_Click();
    // With every wavelength unticked no ray reaches the image, and the histogram peak drops back
    // to 0.
    EXPECT_EQ(messagesOf(dialogs), QStringList{"All rays are vignetted!"});
    EXPECT_EQ(pixelsOf(*window->Picture1, kRed), 0);
    EXPECT_EQ(window->histogram().emax, 0);
}

// Runs each test against the global workspace and shell hooks. SetUp clears the hooks before
// registering the windows. The fullField hook reads the workspace's lens at each call, so it sees
// the mirror design copied in below.
class SpotMenusII : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::shellHooks() = {};
        registerSpotWindowsII();
        shell::shellHooks().fullField = [] {
            const LensSystem& lens = workspace().lens;
            return shell::FullField{lens.ObjectDistance, lens.FieldY4, lens.FieldX4};
        };
        Workspace& ws = workspace();
        auto design = mirrorWorkspace();
        ws.lens = design->lens;
        ws.paraxial = design->paraxial;
        frame = new shell::MDIForm1;
        frame->resize(1200, 800);
        frame->show();
        frame->enableDesignCommands();
    }
    // Windows are unloaded and their deletes flushed before the frame is deleted, with a second
    // flush after it; the hooks are then cleared so the next test starts bare.
    void TearDown() override {
        platform::windows().unloadAll();
        orvex::test::flushDeletes();
        delete frame;
        orvex::test::flushDeletes();
        shell::shellHooks() = {};
    }
    shell::MDIForm1* frame = nullptr;
    // Created with the fixture, so it captures the dialogs of the whole test.
    ScriptedDialogs dialogs;
};

TEST_F(SpotMenusII, AnalysisMenuOpensTheWindowsAndSetsTheRmsModes) {
    using platform::windows;
    // The command name is streamed so a failed menu run says which one.
    for (const char* command : {"MnuAnlTotalField", "MnuAnlEEPGeo", "MnuAnlGeoPSF"})
        ASSERT_TRUE(frame->runMenuCommand(command)) << command;
    EXPECT_NE(qobject_cast<FrmTotalFieldSpot*>(windows().loaded("FrmTotalFieldSpot")), nullptr);
    EXPECT_NE(qobject_cast<Frmeep*>(windows().loaded("Frmeep")), nullptr);
    EXPECT_NE(qobject_cast<Frmpsf*>(windows().loaded("Frmpsf")), nullptr);

    // Each RMS menu entry sets one mode on the same window class.
    ASSERT_TRUE(frame->runMenuCommand("MnuRMSField"));
    auto* rms = qobject_cast<FrmRMS*>(windows().loaded("FrmRMS"));
    ASSERT_NE(rms, nullptr);
    EXPECT_TRUE(rms->CmdRMSfield->isEnabled());
    EXPECT_FALSE(rms->CmdRMSfocus->isEnabled());
    EXPECT_FALSE(rms->CmdRMSwl->isEnabled());
    EXPECT_TRUE(rms->Text3->isHidden());
    EXPECT_FALSE(rms->Text7->isHidden());

    ASSERT_TRUE(frame->runMenuCommand("MnuRMSWL"));
    // The pointer is fetched again after each command rather than kept from before.
    rms = qobject_cast<FrmRMS*>(windows().loaded("FrmRMS"));
    ASSERT_NE(rms, nullptr);
    EXPECT_TRUE(rms->CmdRMSwl->isEnabled());
    // Wavelength mode hides the wavelength ticks and shows Frame1 with the range boxes.
    EXPECT_TRUE(rms->wavelengthBoxes[0]->isHidden());
    EXPECT_FALSE(rms->Frame1->isHidden());
    EXPECT_FALSE(rms->Text5->isHidden());

    ASSERT_TRUE(frame->runMenuCommand("MnuRMSFocus"));
    rms = qobject_cast<FrmRMS*>(windows().loaded("FrmRMS"));
    ASSERT_NE(rms, nullptr);
    EXPECT_TRUE(rms->CmdRMSfocus->isEnabled());
    EXPECT_FALSE(rms->Text3->isHidden());
    EXPECT_TRUE(rms->Text5->isHidden());
    // None of the mode changes raised a message.
    EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << messagesOf(dialogs).join("|").toStdString();
}
