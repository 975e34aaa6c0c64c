/*
 * Tests the apochromatic triplet wizard `FrmTriplet`. Each lens's glass is set through its modal
 * `LensGlassDialog`, either from a catalog or as three DIRECT indices. Focal length and diameter
 * are typed, and `CommandCalc_Click` must enable the 15 tuning controls together. Scroll bars then
 * move radii and air gaps, and OK writes six surfaces into the workspace lens and grid. Refused
 * designs and refused bar moves show a message and leave the window usable.
 */
#include "WizardTestSupport.h"

#include "predesign/windows/FrmTriplet.h"
#include "predesign/windows/LensWizardDialogs.h"
#include "predesign/windows/LensWizardWindows.h"

#include <QLabel>
#include <QScrollBar>

#include <array>
#include <string>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

class TripletWizard : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        // The triplet and its glass dialog are registered with the lens-wizard windows after the
        // base setup.
        registerLensWizardWindows();
    }

    FrmTriplet* openTriplet() { return qobject_cast<FrmTriplet*>(open("MnuTelDesTripl", FrmTriplet::Name)); }

    /// Gives lens `lens` (0 for A) the three typed indices through its glass dialog.
    static void typeDirect(FrmTriplet* w, int lens, std::array<const char*, 3> indices) {
        // The index is the lens: 0 for A, 1 for B, 2 for C. Any other value is outside the array.
        void (FrmTriplet::*const buttons[])() = {&FrmTriplet::CmdLensA_Click, &FrmTriplet::CmdLensB_Click,
                                                 &FrmTriplet::CmdLensC_Click};
        // The first callback opens the lens's glass dialog and the second fills it and presses OK.
        // The test expects `onModalDialog` to report that the dialog was handled.
        EXPECT_TRUE(onModalDialog<LensGlassDialog>([&] { (w->*buttons[lens])(); },
                                                   [&](LensGlassDialog& d) {
                                                       choose(d.ComboCatalog, QStringLiteral("DIRECT"));
                                                       for (std::size_t k = 0; k < 3; ++k) {
                                                           d.TextA[k]->setText(
                                                               QString::fromLatin1(indices[k]));
                                                           // `setText` does not emit `textEdited`, so it is
                                                           // emitted by hand to run the dialog's handling of
                                                           // typed text.
                                                           emit d.TextA[k]->textEdited(d.TextA[k]->text());
                                                       }
                                                       d.CommandOK_Click();
                                                   }));
    }

    /// A fluor crown from the catalog, a dense flint and a short flint typed as indices at e, F, C.
    static void chooseGlasses(FrmTriplet* w) {
        EXPECT_TRUE(onModalDialog<LensGlassDialog>([&] { w->CmdLensA_Click(); },
                                                   [&](LensGlassDialog& d) {
                                                       choose(d.ComboCatalog, QStringLiteral("SCHOTT"));
                                                       choose(d.ComboGlass, QStringLiteral("N-FK51A"));
                                                       d.CommandOK_Click();
                                                   }));
        // Lenses B and C are typed, so their button later reads "Direct" and their medium is
        // DIRECT.
        typeDirect(w, 1, {"1.67764", "1.68647", "1.66561"});
        typeDirect(w, 2, {"1.61664", "1.623", "1.60922"});
    }

    static void typeTriplet(FrmTriplet* w, const char* focal = "100", const char* diameter = "20") {
        // Focal length and diameter default to 100 and 20. `Text15` and `Text16` are always 2 and
        // 3.
        type(w, {{"Text13", focal}, {"Text14", diameter}, {"Text15", "2"}, {"Text16", "3"}});
    }

    // All seven scroll bars and eight buttons, OK included, are enabled or disabled together by a
    // calculation.
    static std::array<QWidget*, 15> tuning(const FrmTriplet* w) {
        return {w->HScrollR1,   w->HScrollAir1,   w->HScrollR3R2, w->HScrollPower1, w->HScrollAir2,
                w->HScrollR5R4, w->HScrollPower2, w->Command1,    w->Command2,      w->Command3,
                w->Command4,    w->Command5,      w->Command8,    w->Command9,      w->CommandOK};
    }

    // True only when every one of the 15 controls has the given state, so `allEnabled(w, false)`
    // means all are disabled.
    static bool allEnabled(const FrmTriplet* w, bool enabled) {
        for (const QWidget* c : tuning(w))
            if (c->isEnabled() != enabled)
                return false;
        return true;
    }

    // `std::stod` throws on an empty or non-numeric label, which fails the test rather than
    // reading 0.
    static double number(FrmTriplet* w, const char* name) { return std::stod(label(w, name)); }
};

} // namespace

TEST_F(TripletWizard, OpensFromTheMenuAndTheSelectorWithNothingToTuneYet) {
    FrmTriplet* w = openTriplet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Apochromatic Triplet design");
    // No control can be tuned before the first calculation, and `Text17` starts empty.
    EXPECT_TRUE(allEnabled(w, false));
    EXPECT_EQ(w->Text17->text(), "");
    EXPECT_EQ(workspace().lens.WLCount, 3);
    // Three wavelengths are set on opening: `WL[1]` is 0.54607 and `WL[3]` is 0.65627.
    EXPECT_FLOAT_EQ(workspace().lens.WL[1], 0.54607f);
    EXPECT_FLOAT_EQ(workspace().lens.WL[3], 0.65627f);
    // Each radius caption stands clear of every result box, the one of the lens before it too.
    for (const char* name :
         {"CapLabel19", "CapLabel24", "CapLabel54", "CapLabel20", "CapLabel25", "CapLabel55"}) {
        const QLabel* cap = w->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(cap, nullptr) << name;
        for (const QLabel* result : {w->Label19, w->Label24, w->Label54, w->Label20, w->Label25, w->Label55})
            EXPECT_FALSE(cap->geometry().intersects(result->geometry()))
                << name << " over " << result->objectName().toStdString();
    }

    // Unloaded and deletions flushed, so the selector path below must create the window afresh.
    windows().unload(FrmTriplet::Name);
    test::flushDeletes();
    auto* selector = windows().window<FrmTelDes>(QString::fromLatin1(FrmTelDes::Name));
    ASSERT_NE(selector, nullptr);
    selector->show();
    // `Option3` with `Command6` on the selector opens the triplet.
    selector->Option3->click();
    selector->Command6->click();
    test::flushDeletes();
    EXPECT_NE(windows().loaded(FrmTriplet::Name), nullptr);
}

TEST_F(TripletWizard, CalculatesTunesAndHandsOverSixSurfaces) {
    FrmTriplet* w = openTriplet();
    ASSERT_NE(w, nullptr);
    const int stopBefore = workspace().lens.Stop;
    chooseGlasses(w);
    EXPECT_EQ(w->CmdLensA->text(), "N-FK51A");
    EXPECT_EQ(w->CmdLensC->text(), "Direct");
    // `Text18` shows 1.623, the second of the three indices typed for lens C.
    EXPECT_DOUBLE_EQ(w->Text18->text().toDouble(), 1.623);
    typeTriplet(w);
    w->CommandCalc_Click();
    // On failure, the last dialog's text is printed to explain why the controls stayed disabled.
    ASSERT_TRUE(allEnabled(w, true)) << (dialogs.shown().isEmpty()
                                             ? ""
                                             : dialogs.shown().back().text.toStdString());
    EXPECT_EQ(label(w, "Label54"), label(w, "Label25")) << "R5 = R4";
    EXPECT_EQ(label(w, "Label60"), "0");
    EXPECT_EQ(label(w, "Label22").size(), 6u) << "4 decimals";
    // Focal length in `Label26` must land within 10 of the typed 100.
    EXPECT_NEAR(number(w, "Label26"), 100, 10);

    // The R5/R4 bar doubles the ratio; the R1 bar keeps that offset; Restore brings R5 back onto R4.
    w->HScrollR5R4->setValue(3000);
    // Tolerance of 0.0005 plus a little absorbs rounding of the two displayed radii.
    EXPECT_NEAR(number(w, "Label54"), 2 * number(w, "Label25"), 0.0005 + 1e-9);
    const double r1 = number(w, "Label19");
    w->HScrollR1->setValue(20);
    // Each step of the R1 bar adds exactly 1 to R1, and the R5/R4 ratio survives the change.
    EXPECT_NEAR(number(w, "Label19"), r1 + 20, 1e-9);
    EXPECT_NEAR(number(w, "Label54"), 2 * number(w, "Label25"), 0.0005 + 1e-9);
    w->Command8->click();
    EXPECT_EQ(label(w, "Label54"), label(w, "Label25"));
    w->HScrollAir2->setValue(40);
    // A value of 40 on the second air bar shows as 2 in `Label60`.
    EXPECT_EQ(label(w, "Label60"), "2");

    w->CommandOK_Click();
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 6);
    EXPECT_EQ(grid.text(1, 5), "SCHOTT");
    EXPECT_EQ(grid.text(1, 6), "+ N-FK51A");
    EXPECT_EQ(grid.text(3, 5), "DIRECT");
    // DIRECT rows show the typed index with a leading space instead of the "+ " that catalog
    // glasses get.
    EXPECT_EQ(grid.text(3, 6), " 1.67764");
    EXPECT_EQ(grid.text(5, 6), " 1.61664");
    EXPECT_EQ(grid.text(1, 3), " " + label(w, "Label19"));
    // Row 4 column 4 reads " 2", the same value `Label60` shows after the air-bar move.
    EXPECT_EQ(grid.text(4, 4), " 2");
    for (int row : {2, 4, 6}) {
        EXPECT_EQ(grid.text(row, 5), "AIR (Posit)") << row;
        EXPECT_EQ(grid.text(row, 6), "+ 1") << row;
    }
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(grid.text(row, 2), " 10") << row;
        EXPECT_EQ(grid.text(row, 7), "SPHERE") << row;
    }
    EXPECT_EQ(lens.GlassSchott[1], "N-FK51A");
    EXPECT_EQ(lens.Medium[5], MediumCode::Direct);
    // Surface 5, the front of lens C, carries C's third typed index, 1.60922.
    EXPECT_DOUBLE_EQ(lens.IndexWL3[5], 1.60922);
    EXPECT_EQ(lens.Stop, stopBefore) << "the wizard leaves the stop alone";
    EXPECT_EQ(workspace().frmdati.Text1.text(), " 10");
    // Handed-over system's focal length must match the wizard's `Label26` within 0.05.
    EXPECT_NEAR(workspace().paraxial.Efl, number(w, "Label26"), 0.05);
}

TEST_F(TripletWizard, RefusalsLeaveTheWindowUsable) {
    FrmTriplet* w = openTriplet();
    ASSERT_NE(w, nullptr);
    // A and C share the first index, 1.48794, while their other indices differ. The calculation is
    // still refused with `kTripletSameGlassAC`.
    typeDirect(w, 0, {"1.48794", "1.49056", "1.4848"});
    typeDirect(w, 1, {"1.67764", "1.68647", "1.66561"});
    typeDirect(w, 2, {"1.48794", "1.5", "1.4"});
    typeTriplet(w);
    w->CommandCalc_Click();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().back().text, kTripletSameGlassAC);
    EXPECT_TRUE(allEnabled(w, false));
    EXPECT_EQ(label(w, "Label19"), "");
    // A refused split leaves the radius and focal-length labels empty.
    EXPECT_EQ(label(w, "Label21"), "") << "no focal lengths of a refused split";

    // A fast small triplet: a wide first or second air gap makes the focal ray miss.
    typeDirect(w, 2, {"1.61664", "1.623", "1.60922"});
    // Focal length 20 and diameter 2 make the design small enough for the bar extremes below to
    // fail.
    typeTriplet(w, "20", "2");
    w->CommandCalc_Click();
    ASSERT_TRUE(allEnabled(w, true));
    const std::string r1 = label(w, "Label19");
    struct Move {
        QScrollBar* bar;
        int value;
        const char* message;
    };
    // Each move is an extreme bar value. The two air bars give `kTripletBarError`, and the R3/R2
    // bar gives `kTripletThickLensError`.
    const Move moves[] = {{w->HScrollAir1, 10000, kTripletBarError},
                          {w->HScrollAir2, 10000, kTripletBarError},
                          {w->HScrollR3R2, -2900, kTripletThickLensError}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.bar->objectName().toStdString());
        const qsizetype shown = dialogs.shown().size();
        m.bar->setValue(m.value);
        // Exactly one new dialog per refused move.
        ASSERT_EQ(dialogs.shown().size(), shown + 1);
        EXPECT_EQ(dialogs.shown().back().text, m.message);
        EXPECT_EQ(m.bar->value(), 0) << "the bar goes back to the design on show";
        EXPECT_TRUE(allEnabled(w, true));
    }
    w->HScrollR1->setValue(5);
    // R1 is measured against its value read before the refused moves, so they are shown to have
    // left the design unchanged.
    EXPECT_NEAR(number(w, "Label19"), std::stod(r1) + 5, 1e-9);
}
