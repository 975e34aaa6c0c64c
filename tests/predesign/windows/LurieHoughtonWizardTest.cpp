/*
 * Tests the Lurie-Houghton wizards, the all-spherical one and the aspheric one, from opening
 * through calculation to hand-over. The tests cover the default glass and wavelength on opening,
 * worked examples written into the lens data grid, and invalidation of a result when glass,
 * wavelength or index changes. They also cover failures that write nothing, help text and image
 * saving, a table check of every meniscus-family window description, and a typed index that
 * survives a wavelength change. Most tests start from kWorked, either through openWorked() or by
 * typing it directly.
 */
#include "WizardTestSupport.h"

#include "predesign/windows/FrmLurie.h"
#include "predesign/windows/FrmLurieAspheric.h"
#include "predesign/windows/FrmTelDes.h"
#include "predesign/windows/MeniscusWindows.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

// The worked example's box values, keyed by box name. They are shared by the worked-example tests
// and the change test so that all of them start from the same calculation.
const std::map<std::string, std::string> kWorked = {{"Text1", "1000"}, {"Text2", "200"}, {"Text3", "20"},
                                                    {"Text4", "400"},  {"Text6", "150"}, {"Text7", "10"},
                                                    {"Text8", "8"}};

class LurieHoughtonWizards : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        registerMeniscusWindows();
    }

    // The worked example's boxes with the index 1.5168 typed for "DIRECT".
    LurieHoughtonFrame* openWorked(const char* command, const char* window) {
        // If the opened window is not a LurieHoughtonFrame, nullptr is returned so the caller's
        // ASSERT_NE stops the test.
        auto* w = qobject_cast<LurieHoughtonFrame*>(open(command, window));
        if (!w)
            return nullptr;
        type(w, kWorked);
        choose(w->ComboCatalog, "DIRECT");
        w->TextInd->setText("1.5168");
        return w;
    }
};

} // namespace

TEST_F(LurieHoughtonWizards, OpenOnTheELineWithBk7AtBothLenses) {
    struct Case {
        const char* command;
        const char* window;
        int selectorButton;
        const char* caption;
    };
    // selectorButton is the index into the selector's Command3 list that opens the same window as
    // the menu command.
    const Case cases[] = {
        {"MnuTelDesLurieSpher", "FrmLurie", 3, "Lurie-Houghton (single mirror) type  - PREDESIGN"},
        {"MnuTelDesLurieAspheric", "FrmLurieAspheric", 4, "Aspheric  Lurie-Houghton type - PREDESIGN -"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // WLCount is set to 3 beforehand so the check for 1 proves that opening resets the
        // wavelength count rather than inheriting it.
        workspace().lens.WLCount = 3;
        auto* w = qobject_cast<CorrectorFrame*>(open(c.command, c.window));
        ASSERT_NE(w, nullptr);
        const LensSystem& lens = workspace().lens;
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->ComboWL->currentText(), "0.5460  (e  line)");
        EXPECT_EQ(w->ComboCatalog->currentText(), "SCHOTT");
        EXPECT_EQ(w->ComboGlass->currentText(), "N-BK7");
        EXPECT_EQ(lens.WLCount, 1);
        EXPECT_EQ(lens.GlassSchott[1], "N-BK7");
        EXPECT_EQ(lens.GlassSchott[3], "N-BK7");
        // Both glass surfaces, 1 and 3, carry the same catalog index, and the disabled index box
        // shows that index.
        EXPECT_EQ(lens.IndexWL1[1], lens.IndexWL1[3]);
        EXPECT_DOUBLE_EQ(w->TextInd->text().toDouble(), lens.IndexWL1[1]);
        EXPECT_FALSE(w->TextInd->isEnabled());
        EXPECT_FALSE(anyOkEnabled(w));

        // Opening the window again from the selector must load the same window as the menu path.
        clickSelector(&FrmTelDes::Command3, c.selectorButton);
        EXPECT_TRUE(windows().isLoaded(QString::fromLatin1(c.window)));
    }
}

TEST_F(LurieHoughtonWizards, AllSphericalWorkedExampleFromTheMenuToTheLensData) {
    auto* w = qobject_cast<FrmLurie*>(openWorked("MnuTelDesLurieSpher", FrmLurie::Name));
    ASSERT_NE(w, nullptr);
    click(w, "Command1Lurie");
    EXPECT_EQ(label(w, "Label20"), "5.00");
    EXPECT_EQ(label(w, "Label21"), "208.00");
    EXPECT_EQ(label(w, "Label27"), "47.00");
    EXPECT_EQ(label(w, "Label22"), "2.23");
    EXPECT_EQ(label(w, "Label32"), "1453.382");
    EXPECT_EQ(label(w, "Label35"), "-11995.081");
    // The hand-over writes five surfaces with the stop on surface 1. The window is minimized
    // afterwards, as checked below.
    click(w, "CommandOK");
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 5);
    EXPECT_EQ(lens.Stop, 1);
    EXPECT_EQ(grid.text(1, 1), "AS");
    EXPECT_EQ(grid.text(1, 5), "DIRECT");
    EXPECT_EQ(grid.text(3, 6), "1.5168");
    EXPECT_EQ(grid.text(1, 4), "13.024");
    EXPECT_EQ(grid.text(2, 4), "3.858");
    EXPECT_EQ(grid.text(3, 4), "8");
    EXPECT_EQ(grid.text(5, 5), "AIR (Negat)");
    EXPECT_EQ(grid.text(5, 6), "- 1");
    // Exact equality: the typed index 1.5168 is stored unchanged on surface 3.
    EXPECT_EQ(lens.IndexWL1[3], 1.5168);
    EXPECT_EQ(workspace().frmdati.Text1.text(), "100.00");
    EXPECT_TRUE(w->isMinimized());
}

TEST_F(LurieHoughtonWizards, AsphericHandsOverEitherCorrector) {
    auto* w = qobject_cast<FrmLurieAspheric*>(openWorked("MnuTelDesLurieAspheric", FrmLurieAspheric::Name));
    ASSERT_NE(w, nullptr);
    click(w, "Command1Lurie");
    EXPECT_EQ(label(w, "Label38"), "-16.0000");
    EXPECT_EQ(label(w, "Label46"), "357.904");
    EXPECT_EQ(label(w, "Label49"), "0.000");
    // CommandOK2 hands over one corrector, and its conic of -16 goes to surface 5. CommandOK1
    // below hands over the other corrector into the same grid.
    click(w, "CommandOK2");
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.text(1, 4), "14.219");
    EXPECT_EQ(grid.text(4, 4), "400");
    EXPECT_EQ(grid.text(5, 7), "CONIC");
    EXPECT_EQ(workspace().lens.Conic[5], -16);
    type(w, {{"Text7", "-10"}}); // the thicknesses count by their magnitude
    click(w, "CommandOK1");
    EXPECT_EQ(grid.text(1, 4), "8");
    EXPECT_EQ(grid.text(3, 4), "19.082");
}

// A calculation describes the glass it was made for: any change of glass, wavelength or typed index
// waits for the next one, and a failed calculation or hand-over writes nothing.
TEST_F(LurieHoughtonWizards, ChangesAndFailuresLeaveNothingToHandOver) {
    auto* w = qobject_cast<FrmLurie*>(open("MnuTelDesLurieSpher", FrmLurie::Name));
    ASSERT_NE(w, nullptr);
    type(w, kWorked);
    // The changes run in order, and each is preceded by a fresh calculation. The fourth change
    // only retypes the index because the third has already switched the catalog to "DIRECT".
    const auto changes = std::vector<std::function<void()>>{[&] { choose(w->ComboCatalog, "OHARA"); },
                                                            [&] { choose(w->ComboWL, "0.6562  (C  line)"); },
                                                            [&] {
                                                                choose(w->ComboCatalog, "DIRECT");
                                                                w->TextInd->setText("1.52");
                                                            },
                                                            [&] { w->TextInd->setText("1.6"); }};
    for (const auto& change : changes) {
        click(w, "Command1Lurie");
        // Each recalculation must enable OK again; otherwise the later check for a disabled OK
        // would prove nothing.
        ASSERT_TRUE(w->CommandOK->isEnabled());
        change();
        EXPECT_FALSE(w->CommandOK->isEnabled());
    }
    // A value of 2000 for Text4 is rejected, and OK stays disabled.
    type(w, {{"Text4", "2000"}});
    click(w, "Command1Lurie");
    EXPECT_EQ(dialogs.texts().back(), "Data Input ERROR!");
    EXPECT_FALSE(w->CommandOK->isEnabled());

    type(w, {{"Text4", "400"}, {"Text2", "8000"}}); // the corrector is wider than its lenses' spheres
    click(w, "Command1Lurie");
    // The surface count is recorded before the failed hand-over so the test can show that the
    // hand-over left the lens data untouched.
    const int surfaces = workspace().lens.SurfaceCount;
    click(w, "CommandOK");
    EXPECT_EQ(dialogs.texts().back(), "ERROR!");
    EXPECT_EQ(workspace().lens.SurfaceCount, surfaces);
    // A failed hand-over also leaves the window un-minimized, unlike a successful one.
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(LurieHoughtonWizards, HelpAndSave) {
    struct Case {
        const char* command;
        const char* window;
        const char* title;
        int lines;
        const char* last;
    };
    const Case cases[] = {{"MnuTelDesLurieSpher", "FrmLurie", "Lurie-Houghton Predesign", 9,
                           "Step 8 - Click again OK button to analyze project with ORVEX"},
                          {"MnuTelDesLurieAspheric", "FrmLurieAspheric", "Aspheric Lurie-Houghton Predesign",
                           12, "Step 9 - Click again OK button to analyze project with ORVEX"}};
    // The temporary directory and its saved images are removed when the test ends.
    QTemporaryDir dir;
    for (const Case& c : cases) {
        WizardFrame* w = open(c.command, c.window);
        ASSERT_NE(w, nullptr);
        // Clearing first makes the help message the only dialog that shown() holds.
        dialogs.clear();
        w->Help_Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().front().title, c.title);
        const QStringList lines = dialogs.shown().front().text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.back(), c.last);

        const QString file = dir.filePath(QString::fromLatin1(c.window) + ".bmp");
        // The file dialog's answer is queued in advance so that SaveImage_Click writes to the
        // temporary directory without prompting.
        dialogs.answerFile(file);
        w->SaveImage_Click();
        EXPECT_TRUE(QFile::exists(file)) << c.window;
    }
}

TEST_F(LurieHoughtonWizards, EveryWindowOfTheFamilyHasItsDescription) {
    struct Case {
        const char* window;
        double height, width;
        int cleared, lists;
        std::vector<int> glassSurfaces;
        const char* helpTitle;
        int helpLines;
    };
    // Per window: frame height and width in twips, the last cleared surface, the number of
    // wavelength lists, the glass surfaces, the help title and the help line count. The Lurie help
    // counts match the HelpAndSave test.
    const Case cases[] = {
        {"FrmLurie", 7500, 11150, 100, 1, {1, 3}, "Lurie-Houghton Predesign", 9},
        {"FrmLurieAspheric", 7800, 11150, 100, 1, {1, 3}, "Aspheric Lurie-Houghton Predesign", 12},
        {"FrmMak", 7600, 11800, 21, 3, {1}, "Maksutov Camera ", 9},
        {"FrmMakCass", 8400, 11660, 21, 3, {1}, "Maksutov Cassegrain Predesign", 13},
        {"FrmHCass", 7800, 11500, 100, 1, {1, 3}, "All spherical Houghton-Cassegrain Predesign", 12},
        {"FrmHCassAsf", 8200, 11500, 100, 1, {1, 3}, "Asheric Houghton-Cassegrain Predesign", 14}};
    for (const Case& c : cases) {
        const MeniscusLook look = meniscusLook(QString::fromLatin1(c.window));
        EXPECT_EQ(look.frame.heightTwips, c.height) << c.window;
        EXPECT_EQ(look.frame.widthTwips, c.width) << c.window;
        EXPECT_EQ(look.frame.lastClearedSurface, c.cleared) << c.window;
        EXPECT_EQ(look.corrector.glass.wavelengthLists, c.lists) << c.window;
        // The catalog is placed first exactly when a window has three wavelength lists, which in
        // this table means the two Maksutov windows.
        EXPECT_EQ(look.corrector.catalogFirst, c.lists == 3) << c.window;
        EXPECT_EQ(look.corrector.glassSurfaces, c.glassSurfaces) << c.window;
        EXPECT_EQ(look.frame.helpTitle, c.helpTitle);
        EXPECT_EQ(look.frame.helpLines.size(), c.helpLines) << c.window;
    }
    EXPECT_EQ(meniscusLook("FrmMakCass").corrector.captions.indices,
              (QStringList{"W.L. 1  Index", "W.L. 2  Index", "W.L. 3  Index"}));
    // An unknown window name throws instead of returning an empty description.
    EXPECT_THROW(meniscusLook("FrmNowhere"), OrvexError);
}

TEST_F(LurieHoughtonWizards, ADirectIndexStaysWhenTheWavelengthChanges) {
    auto* w = qobject_cast<FrmLurie*>(open("MnuTelDesLurieSpher", FrmLurie::Name));
    ASSERT_NE(w, nullptr);
    // The default N-BK7 index is saved before the glass is changed, so the test can later show
    // that the lens data still holds it.
    const double bk7 = workspace().lens.IndexWL1[1];
    choose(w->ComboCatalog, "DIRECT");
    w->TextInd->setText("1.6");
    choose(w->ComboWL, "0.4861  (F  line)");
    EXPECT_EQ(w->TextInd->text(), "1.6");
    // The wavelength choice updates WL[1], while the typed index in the box stays at 1.6.
    EXPECT_FLOAT_EQ(workspace().lens.WL[1], 0.48613f);
    EXPECT_EQ(workspace().lens.IndexWL1[1], bk7); // the hand-over writes the typed index
}
