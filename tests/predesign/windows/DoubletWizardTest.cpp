/*
 * Drives the aplanatic doublet window the way a user would. The fixture registers the lens wizard
 * windows, opens the doublet from its menu item and types glass indices through the modal glass
 * dialog and values into the text boxes. Calculating enables the scroll bars, the buttons and OK;
 * each test then checks the labels, the zonal pictures, the bar moves or the handover to the
 * design grid. Nothing reaches the workspace lens until OK hands it over, and choosing a glass
 * again locks the tuning until the next calculation. The wavelength dialog and the zonal plot
 * drawing are also exercised on their own.
 */
#include "WizardTestSupport.h"

#include "core/LensSystemAccess.h"
#include "platform/PictureBox.h"
#include "predesign/windows/FrmDoublet.h"
#include "predesign/windows/LensWizardDialogs.h"
#include "predesign/windows/LensWizardWindows.h"
#include "predesign/windows/ZonalCheckPlot.h"

#include <QListWidget>
#include <QScrollBar>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

class DoubletWizard : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        registerLensWizardWindows();
    }

    // Goes through the menu item so the window is loaded just as a user would load it; a null
    // result means the item did not open a `FrmDoublet`.
    FrmDoublet* openDoublet() { return qobject_cast<FrmDoublet*>(open("MnuTelDesDoubl", FrmDoublet::Name)); }

    /// Gives lens `button` the three typed indices through its glass dialog.
    static void typeDirect(FrmDoublet* w, void (FrmDoublet::*button)(), std::array<const char*, 3> indices) {
        // Fails the test if clicking the lens button does not bring up the glass dialog.
        EXPECT_TRUE(onModalDialog<LensGlassDialog>(
            [&] { (w->*button)(); },
            [&](LensGlassDialog& d) {
                choose(d.ComboCatalog, QStringLiteral("DIRECT"));
                for (int k = 0; k < 3; ++k) {
                    d.TextA[static_cast<std::size_t>(k)]->setText(
                        QString::fromLatin1(indices[static_cast<std::size_t>(k)]));
                    // `setText` does not emit `textEdited`, so the signal is sent by hand;
                    // otherwise the dialog would not take the typed index.
                    emit d.TextA[static_cast<std::size_t>(k)]->textEdited(
                        d.TextA[static_cast<std::size_t>(k)]->text());
                }
                d.CommandOK_Click();
            }));
    }

    // Lens A's and lens B's indices at the three wavelengths, then the four text boxes, whose
    // values the handover test reads back: a 20 in Text14 becomes a semi-diameter of 10 on each
    // row.
    static void typeWorkedExample(FrmDoublet* w) {
        typeDirect(w, &FrmDoublet::CmdLensA_Click, {"1.5168", "1.52238", "1.51432"});
        typeDirect(w, &FrmDoublet::CmdLensB_Click, {"1.62004", "1.63208", "1.61503"});
        type(w, {{"Text13", "100"}, {"Text14", "20"}, {"Text15", "1"}, {"Text16", "2"}});
    }

    // True only when all four controls that calculation unlocks are enabled.
    static bool tuningEnabled(const FrmDoublet* w) {
        return w->HScrollR1->isEnabled() && w->HScrollAir->isEnabled() && w->Command3->isEnabled() &&
               w->CommandOK->isEnabled();
    }
};

} // namespace

TEST_F(DoubletWizard, OpensFromTheMenuAndTheSelectorWithNothingToTuneYet) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Aplanatic Doublet -Predesign");
    EXPECT_FALSE(w->HScrollR1->isEnabled());
    EXPECT_FALSE(w->Command5->isEnabled());
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(workspace().lens.WLCount, 3);
    EXPECT_FLOAT_EQ(workspace().lens.WL[2], 0.48613f);

    windows().unload(FrmDoublet::Name);
    test::flushDeletes();
    auto* selector = windows().window<FrmTelDes>(QString::fromLatin1(FrmTelDes::Name));
    ASSERT_NE(selector, nullptr);
    selector->show();
    // The selector's third option followed by Command5 must load the doublet window again after it
    // has been unloaded.
    selector->Option3->click();
    selector->Command5->click();
    test::flushDeletes();
    EXPECT_NE(windows().loaded(FrmDoublet::Name), nullptr);
}

TEST_F(DoubletWizard, CalculatesTunesAndHandsOverFourSurfaces) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    const int stopBefore = workspace().lens.Stop;
    typeWorkedExample(w);
    EXPECT_EQ(w->CmdLensA->text(), "Direct");
    EXPECT_EQ(w->Text2->text(), "1.52238");
    w->CommandCalc_Click();
    EXPECT_TRUE(tuningEnabled(w));
    EXPECT_EQ(label(w, "Label19"), "60.638");
    EXPECT_EQ(label(w, "Label20"), "-35.444");
    EXPECT_EQ(label(w, "Label24"), "-35.877");
    EXPECT_EQ(label(w, "Label25"), "-148.363");
    EXPECT_EQ(label(w, "Label22").size(), 6u) << "4 decimals";
    const std::string gap = label(w, "Label37");
    // The zonal check draws the three wavelengths' curves and the OSC table.
    const QImage plot = w->Picture2->image();
    // Each of the three wavelengths' curves must leave more than 20 pixels of its own colour in
    // the plot.
    for (const QColor& colour : {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0)}) {
        int pixels = 0;
        for (int y = 0; y < plot.height(); ++y)
            for (int x = 0; x < plot.width(); ++x)
                pixels += plot.pixelColor(x, y) == colour;
        EXPECT_GT(pixels, 20) << colour.name().toStdString();
    }
    EXPECT_FALSE(w->Picture3->image().isNull());

    // A value of 100 on the air bar adds 5 to the gap; Command2 then brings the gap label back to
    // its calculated value.
    w->HScrollAir->setValue(100);
    EXPECT_NEAR(std::stod(label(w, "Label37")) - std::stod(gap), 5, 1e-9);
    w->Command2->click();
    EXPECT_EQ(label(w, "Label37"), gap);
    // R1 follows its bar one unit per step: 60.638 plus 20 gives 80.638.
    w->HScrollR1->setValue(20);
    EXPECT_EQ(label(w, "Label19"), "80.638");

    // OK writes four surfaces into the grid: rows 1 and 3 get the DIRECT glasses, row 2 is air,
    // and every row has semi-diameter 10 and a SPHERE type.
    w->CommandOK_Click();
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 4);
    EXPECT_EQ(grid.text(1, 5), "DIRECT");
    EXPECT_EQ(grid.text(1, 6), " 1.5168");
    EXPECT_EQ(grid.text(1, 3), " 80.638");
    EXPECT_EQ(grid.text(2, 5), "AIR (Posit)");
    EXPECT_EQ(grid.text(2, 6), "+ 1");
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(grid.text(row, 2), " 10") << row;
        EXPECT_EQ(grid.text(row, 7), "SPHERE") << row;
    }
    // Lens B's glass lands on surface 3 with its F-line index, and the third wavelength is set to
    // the C line.
    EXPECT_EQ(lens.Medium[3], MediumCode::Direct);
    EXPECT_NE(lens.DirectCoef(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(lens.IndexWL2[3], 1.63208);
    EXPECT_FLOAT_EQ(lens.WL[3], 0.65627f);
    EXPECT_EQ(lens.Stop, stopBefore) << "the wizard leaves the stop alone";
    EXPECT_EQ(workspace().frmdati.Text1.text(), " 10");
    EXPECT_NEAR(workspace().paraxial.Efl, std::stod(label(w, "Label26")), 0.01);
}

TEST_F(DoubletWizard, AFailedCalculationClearsTheResultsAndLocksTheTuning) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    typeWorkedExample(w);
    w->CommandCalc_Click();
    ASSERT_TRUE(tuningEnabled(w));
    // An empty focal length makes the next calculation fail with the input error dialog.
    type(w, {{"Text13", ""}});
    w->CommandCalc_Click();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().back().text, " Data Input ERROR! ");
    EXPECT_FALSE(w->HScrollR1->isEnabled());
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_EQ(label(w, "Label19"), "");
    EXPECT_EQ(label(w, "Label21"), "");
    // The earlier successful calculation must not have changed the workspace lens.
    EXPECT_EQ(workspace().lens.Medium[1], MediumCode::AirPositive) << "nothing reaches the design before OK";
}

TEST_F(DoubletWizard, CancelledGlassChoiceChangesNothing) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    const LensWizardGlasses before = w->glasses();
    const std::string schottName = workspace().lens.GlassSchott[1];
    EXPECT_TRUE(onModalDialog<LensGlassDialog>([&] { w->CmdLensA_Click(); },
                                               [&](LensGlassDialog& d) {
                                                   EXPECT_EQ(d.windowTitle(),
                                                             "Doublet- Lens A glass selection");
                                                   // Choosing a catalog leaves no glass selected until
                                                   // one is picked from the list.
                                                   choose(d.ComboCatalog, QStringLiteral("SCHOTT"));
                                                   EXPECT_EQ(d.ComboGlass->currentIndex(), -1);
                                                   choose(d.ComboGlass, QStringLiteral("N-BK7"));
                                                   EXPECT_EQ(d.TextA[0]->text().left(4), " 1.5");
                                                   // Command1 cancels the dialog, so the window's
                                                   // glasses, the button text and the workspace glass
                                                   // must stay as they were.
                                                   d.Command1_Click();
                                               }));
    EXPECT_EQ(w->glasses(), before);
    EXPECT_EQ(w->CmdLensA->text(), "");
    EXPECT_EQ(workspace().lens.GlassSchott[1], schottName);
    EXPECT_EQ(workspace().lens.IndexWL1[1], 0.0);

    // OK without a glass is refused and the dialog stays open.
    EXPECT_TRUE(onModalDialog<LensGlassDialog>([&] { w->CmdLensB_Click(); },
                                               [&](LensGlassDialog& d) {
                                                   // OK with no glass chosen shows an error and keeps
                                                   // the dialog open, so `onModalDialog` still sees it
                                                   // when the lambda returns.
                                                   d.CommandOK_Click();
                                                   EXPECT_TRUE(d.isVisible());
                                                   EXPECT_EQ(dialogs.shown().back().text,
                                                             "Invalid Entry ! Select the Glass.");
                                               }));
}

TEST_F(DoubletWizard, WavelengthDialogSelectsTheStoredLinesAndKeepsOthers) {
    LensWizardGlasses glasses;
    glasses.wavelengthCount = 1;
    glasses.lenses.resize(2);
    {
        // With one stored wavelength the three lists open on rows 10, 14 and 4.
        LensWavelengthDialog d(doubletWavelengthLook(), glasses, nullptr);
        EXPECT_EQ(d.ListWL[0]->currentRow(), 10);
        EXPECT_EQ(d.ListWL[1]->currentRow(), 14);
        EXPECT_EQ(d.ListWL[2]->currentRow(), 4);
        EXPECT_EQ(d.ListWL[0]->item(10)->text(), "0.5460 micr. (e  line)");
        d.CmdCancel_Click();
    }
    // Even after Cancel the glasses hold the e, F and C wavelengths of the three selected rows.
    EXPECT_EQ(glasses.wavelengths, (std::array<float, 3>{0.54607f, 0.48613f, 0.65627f}));

    // A wavelength with no matching line leaves its list unselected and is kept as it is on OK,
    // while the third list's new row 0 replaces the third wavelength.
    glasses.wavelengths[0] = 0.546f; // typed elsewhere: no line of the list
    LensWavelengthDialog d(doubletWavelengthLook(), glasses, nullptr);
    EXPECT_TRUE(d.ListWL[0]->selectedItems().isEmpty());
    d.ListWL[2]->setCurrentRow(0);
    d.CmdOK_Click();
    EXPECT_FLOAT_EQ(glasses.wavelengths[0], 0.546f);
    EXPECT_FLOAT_EQ(glasses.wavelengths[2], 1.01398f);
    EXPECT_EQ(glasses.lenses[1].boxTexts[0], " 0");
}

TEST_F(DoubletWizard, AnotherGlassAfterTheCalculationWaitsForTheNextOne) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    typeWorkedExample(w);
    w->CommandCalc_Click();
    ASSERT_TRUE(tuningEnabled(w));
    // Choosing a new glass after a calculation disables OK and the bars, since the radii shown
    // belong to the earlier glass.
    typeDirect(w, &FrmDoublet::CmdLensB_Click, {"1.62", "1.632", "1.615"});
    EXPECT_FALSE(w->CommandOK->isEnabled()) << "the radii were made for the other glass";
    EXPECT_FALSE(w->HScrollR1->isEnabled());
    w->CommandCalc_Click();
    EXPECT_TRUE(tuningEnabled(w));
}

TEST_F(DoubletWizard, AFailedZonalCheckClearsItsPicturesAndSaysWhy) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    typeWorkedExample(w);
    w->CommandCalc_Click();
    ASSERT_TRUE(w->design());
    WizardLens tooWide = w->design()->lens;
    // A semi-diameter of 40 makes the zonal trace fail.
    tooWide.semiDiameter = 40;
    EXPECT_FALSE(showZonalCheck(lensZonalCheck(tooWide), *w->Picture3, *w->Picture2, lensWizardOscTableLook(),
                                lensWizardLsaPlotLook(), w));
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("The zonal trace failed: "));
    // Every third pixel in each direction must match the corner pixel, so both pictures are blank.
    for (const QImage& picture : {w->Picture2->image(), w->Picture3->image()})
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                ASSERT_EQ(picture.pixelColor(x, y), picture.pixelColor(0, 0)) << "a cleared picture";
}

TEST_F(DoubletWizard, TheZonalPlotsScaleValuesShowWholeUnderItsFrame) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    typeWorkedExample(w);
    w->CommandCalc_Click();
    ASSERT_TRUE(w->design());
    const ZonalCheck check = lensZonalCheck(w->design()->lens);
    ASSERT_TRUE(check.valid);
    // The doublet's plot, the lower, narrower one of the triplet and the Maksutov-Cassegrain's share the
    // drawing.
    for (const QSize twips : {QSize(5460, 2880), QSize(4900, 1850), QSize(4100, 2500), QSize(3000, 2500)}) {
        platform::PictureBox& box = *w->Picture2;
        box.resize(platform::twipsToPixels(twips.width()), platform::twipsToPixels(twips.height()));
        plotZonalLsa(box, check.zones, lensWizardLsaPlotLook());
        const QImage plot = box.image();
        // Plot coordinate 40 is taken as the bottom of the frame; the scale values must be drawn
        // below it.
        const int frameBottom = static_cast<int>(box.toPixelY(40));
        int inkRows = 0;
        for (int y = frameBottom + 2; y < plot.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < plot.width(); ++x)
                ink = ink || plot.pixelColor(x, y) == QColor(Qt::black);
            inkRows += ink;
            // Black on the last row means a scale value runs past the bottom edge.
            if (y == plot.height() - 1) {
                EXPECT_FALSE(ink) << "a scale value cut off at the bottom, height " << twips.height();
            }
        }
        EXPECT_GT(inkRows, 4) << "the scale values under the frame, height " << twips.height();
        // Black in the last column below the frame means the right scale value runs past the right
        // edge.
        for (int y = frameBottom + 2; y < plot.height(); ++y)
            ASSERT_NE(plot.pixelColor(plot.width() - 1, y), QColor(Qt::black))
                << "the right scale value cut off, width " << twips.width();
    }
}

// A bar move that the design cannot take leaves the design on show and puts its bar back where that design
// stands, so the next move starts from what is shown.
TEST_F(DoubletWizard, ARefusedBarGoesBackToTheDesignOnShow) {
    FrmDoublet* w = openDoublet();
    ASSERT_NE(w, nullptr);
    typeWorkedExample(w);
    w->CommandCalc_Click();
    ASSERT_TRUE(tuningEnabled(w));
    struct Move {
        QScrollBar* bar;
        int value;
    };
    // Extreme values on all four bars; only the moves that raise the step error are checked, and
    // at least one must.
    const Move moves[] = {{w->HScrollR3R2, -10000}, {w->HScrollR3R2, 10000}, {w->HScrollPower, -10000},
                          {w->HScrollPower, 10000}, {w->HScrollR1, -32000},  {w->HScrollAir, 10000}};
    int refused = 0;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.bar->objectName().toStdString() + " " + std::to_string(m.value));
        const int standing = m.bar->value();
        const std::string r1 = label(w, "Label19"), r3 = label(w, "Label24");
        const qsizetype shown = dialogs.shown().size();
        // A refused move must put the bar back and leave R1, R3 and the tuning controls unchanged.
        m.bar->setValue(m.value);
        if (dialogs.shown().size() == shown || dialogs.shown().back().text != kDoubletStepError)
            continue;
        ++refused;
        EXPECT_EQ(m.bar->value(), standing);
        EXPECT_EQ(label(w, "Label19"), r1);
        EXPECT_EQ(label(w, "Label24"), r3);
        EXPECT_TRUE(tuningEnabled(w));
    }
    EXPECT_GT(refused, 0);
}
