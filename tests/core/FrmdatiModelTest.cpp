/*
 * Tests the lens data window model: the grid and controls after loading, how the surface count box
 * rebuilds the grid, the object and field option buttons, the cell editor, the aperture-stop mark,
 * the item lists and change observers. A last test covers the surface-type edit helpers that write
 * obscuration, conic and high-order data into LensSystem. Most tests start from loadedWorkspace,
 * which runs Form_Load. The cell-editor and stop tests start from newDesign(3).
 */
#include "LensDataFixture.h"

#include "core/SurfaceTypeEdit.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

TEST(FrmdatiModel, LoadShowsOneEmptySurfaceRowWithTheStopOnIt) {
    auto ws = loadedWorkspace();
    const FrmdatiModel& m = ws->frmdati;
    const GridModel& grid = m.MSFlexGrid1;
    EXPECT_EQ(ws->lens.SurfaceCount, 1);
    EXPECT_EQ(ws->lens.Stop, 1);
    EXPECT_EQ(ws->lens.Temperature, 20);
    EXPECT_EQ(ws->lens.Pressure, 1);
    EXPECT_EQ(ws->glassRegisters.Temperature, 20);
    // After loading, the grid has one heading row and one surface row, across eight columns.
    ASSERT_EQ(grid.rows(), 2);
    ASSERT_EQ(grid.cols(), 8);
    const std::vector<std::string> headings = {"Surf.",      "A.Stop",   "Half-Diam.",  "Curv.Radius",
                                               " Thickness", "  MEDIUM", "Glass/Index", "Surf. Type"};
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(grid.text(0, col), headings[col]);
    EXPECT_EQ(grid.text(1, 0), "1 ");
    EXPECT_EQ(grid.text(1, 1), "AS");
    for (int col = 2; col <= 7; ++col)
        EXPECT_EQ(grid.text(1, col), "");
    EXPECT_EQ(grid.colWidth(2), 980); // wide enough for its bold heading at the program's font
    EXPECT_EQ(grid.rowHeight(0), 480);
    EXPECT_EQ(grid.rowHeight(1), 298);
    EXPECT_EQ(grid.backColor(1, 0), lens_grid::HeadingBack);
    EXPECT_EQ(grid.foreColor(0, 5), lens_grid::HeadingText);
    EXPECT_TRUE(grid.bold(1, 0));
    EXPECT_EQ(grid.backColor(1, 6), lens_grid::IndexBack);
    // Update, wavelength selection and Text2 start disabled. NewDesign enables cmdupdate and
    // CmdWLSel.
    EXPECT_FALSE(m.cmdupdate.enabled());
    EXPECT_FALSE(m.CmdWLSel.enabled());
    EXPECT_FALSE(m.Text2.enabled());
    EXPECT_TRUE(m.Option1.value());
    EXPECT_TRUE(m.OptionAngle.value());
    EXPECT_EQ(m.Text1.text(), "1");
    EXPECT_EQ(m.txtnumsup.text(), "");
    EXPECT_FALSE(m.Label4.visible());
    EXPECT_EQ(lens_grid::heightTwips(1), 840);
    EXPECT_EQ(lens_grid::heightTwips(13), 4400);
}

TEST(FrmdatiModel, SurfaceCountBox) {
    struct Case {
        const char* text;
        SurfaceCountChange change;
        int count; // LensSystem.SurfaceCount afterwards
        int rows;  // grid rows afterwards
    };
    // Leading spaces are accepted, a negative count takes its magnitude, and a fraction is cut
    // down (2.5 gives 2); 100 is the largest count. Above 100, below 1, empty, non-numeric or
    // overflowing text is an input error: the grid keeps its five rows but SurfaceCount reads 0.
    const Case cases[] = {
        {"4", SurfaceCountChange::Unchanged, 4, 5},     {" 3", SurfaceCountChange::Rebuilt, 3, 4},
        {"-3", SurfaceCountChange::Rebuilt, 3, 4},      {"2.5", SurfaceCountChange::Rebuilt, 2, 3},
        {"100", SurfaceCountChange::Rebuilt, 100, 101}, {"101", SurfaceCountChange::InputError, 0, 5},
        {"0.4", SurfaceCountChange::InputError, 0, 5},  {"", SurfaceCountChange::InputError, 0, 5},
        {"abc", SurfaceCountChange::InputError, 0, 5},  {"1e400", SurfaceCountChange::InputError, 0, 5},
    };
    for (const Case& c : cases) {
        auto ws = loadedWorkspace();
        FrmdatiModel& m = ws->frmdati;
        // Each case starts from four surfaces, so "4" reports Unchanged. The radius typed into row
        // 2 shows that cell texts survive a rebuild.
        ASSERT_EQ(m.setTxtnumsup("4", ws->lens), SurfaceCountChange::Rebuilt);
        m.MSFlexGrid1.setText(2, 3, "12.5");
        EXPECT_EQ(m.setTxtnumsup(c.text, ws->lens), c.change) << c.text;
        EXPECT_EQ(ws->lens.SurfaceCount, c.count) << c.text;
        EXPECT_EQ(m.MSFlexGrid1.rows(), c.rows) << c.text;
        // The update button is disabled only after an input error.
        EXPECT_EQ(m.cmdupdate.enabled(), c.change != SurfaceCountChange::InputError) << c.text;
        if (c.rows > 2) {
            EXPECT_EQ(m.MSFlexGrid1.text(2, 3), "12.5") << c.text;
        }
        EXPECT_EQ(m.MSFlexGrid1.text(1, 1), "AS") << c.text;
        // Whatever the count, the stop mark stays on row 1, the last row carries its number, and
        // its index cell has the index background.
        EXPECT_EQ(m.MSFlexGrid1.text(c.rows - 1, 0), std::to_string(c.rows - 1) + " ") << c.text;
        EXPECT_EQ(m.MSFlexGrid1.backColor(c.rows - 1, 6), lens_grid::IndexBack) << c.text;
    }
}

TEST(FrmdatiModel, ObjectAndFieldOptions) {
    auto ws = loadedWorkspace();
    FrmdatiModel& m = ws->frmdati;
    m.Txtangolo.setText("5");
    m.Txt2x.setText("1");
    // Option2 switches the captions to their finite-object wording and enables Text2, which the
    // test later pairs with ObjectDistance.
    m.Option2_Click();
    EXPECT_TRUE(m.Option2.value());
    EXPECT_FALSE(m.Option1.value());
    EXPECT_EQ(m.Frame2.text(), "Half-Field");
    EXPECT_EQ(m.OptionAngle.text(), "Obj. Height");
    EXPECT_EQ(m.Label15.text(), "Image NA");
    EXPECT_TRUE(m.Text2.enabled());
    for (ControlModel* box : m.xFieldBoxes())
        EXPECT_FALSE(box->enabled()) << box->name();
    // The switch resets every field box to "0" and disables the x boxes.
    for (ControlModel* box : m.fieldBoxes())
        EXPECT_EQ(box->text(), "0") << box->name();

    m.OptionAngle_Click();
    EXPECT_FALSE(m.TxtangoloX.enabled());

    m.Text2.setText("250");
    ws->lens.ObjectDistance = 250;
    // Option1_Click takes the lens because it zeroes ObjectDistance as well as the Text2 box.
    m.Option1_Click(ws->lens);
    EXPECT_EQ(ws->lens.ObjectDistance, 0);
    EXPECT_EQ(m.Text2.text(), "0");
    EXPECT_FALSE(m.Text2.enabled());
    // The restored caption keeps a trailing space, so it differs from the Option2 caption.
    EXPECT_EQ(m.Frame2.text(), "Half-Field ");
    EXPECT_EQ(m.OptionAngle.text(), "Angle");
    EXPECT_EQ(m.Label15.text(), "Aperture Ratio");
    EXPECT_TRUE(m.TxtangoloX.enabled());

    // Choosing image height disables Txt1x, and going back to angle enables it again.
    m.OptionImgHeight_Click();
    EXPECT_TRUE(m.OptionImgHeight.value());
    EXPECT_FALSE(m.OptionAngle.value());
    EXPECT_FALSE(m.Txt1x.enabled());
    m.OptionAngle_Click();
    EXPECT_TRUE(m.Txt1x.enabled());
}

TEST(FrmdatiModel, CellEditorCommitsIntoTheCurrentCell) {
    auto ws = newDesign(3);
    FrmdatiModel& m = ws->frmdati;
    m.MSFlexGrid1.setCurrent(2, 3);
    m.TxtDataEntry.setText("12.5");
    m.TxtDataEntry.setVisible(true);
    // CommitCellEdit writes the editor text into the grid's current cell and hides the editor. A
    // hidden editor commits nothing.
    m.CommitCellEdit();
    EXPECT_EQ(m.MSFlexGrid1.text(2, 3), "12.5");
    EXPECT_FALSE(m.TxtDataEntry.visible());
    m.TxtDataEntry.setText("99");
    m.CommitCellEdit(); // hidden: nothing to commit
    EXPECT_EQ(m.MSFlexGrid1.text(2, 3), "12.5");
}

TEST(FrmdatiModel, StopMarkAndLists) {
    auto ws = newDesign(3);
    // markStop moves the "AS" mark from row 1 to row 3 and sets lens.Stop. A surface beyond
    // SurfaceCount throws.
    ws->frmdati.markStop(3, ws->lens);
    EXPECT_EQ(ws->lens.Stop, 3);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 1), "");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(3, 1), "AS");
    EXPECT_THROW(ws->frmdati.markStop(4, ws->lens), IndexOutOfRangeError);
    // listIndexOf returns a caption's position in an item list, or -1 when the caption is absent.
    // An item's code is separate from its position: DIRECT is at 8 with code 4.
    EXPECT_EQ(listIndexOf(kComboGlassItems, "DIRECT"), 8);
    EXPECT_EQ(kComboGlassItems[8].code, 4);
    EXPECT_EQ(listIndexOf(kComboGlassItems, "GLASS"), -1);
    EXPECT_EQ(listIndexOf(kCombotipoItems, "OBS.SCREEN"), 3);
}

TEST(FrmdatiModel, ObservedControlsReportEachChangeOnce) {
    auto ws = loadedWorkspace();
    std::vector<std::string> changed;
    const int id = ws->frmdati.addObserver([&](const ControlModel& c) { changed.push_back(c.name()); });
    // Setting the current text again does not notify, and nothing is reported after
    // removeObserver, so only Text1 and Label4 are recorded, in that order.
    ws->frmdati.Text1.setText("1"); // no change
    ws->frmdati.Text1.setText("7");
    ws->frmdati.Label4.setVisible(true);
    ws->frmdati.removeObserver(id);
    ws->frmdati.Text1.setText("8");
    EXPECT_EQ(changed, (std::vector<std::string>{"Text1", "Label4"}));
}

TEST(SurfaceTypeEdit, ObscurationScreenStoresHalfTheTypedDiameter) {
    LensSystem lens;
    lens.ObsInner[2] = 5;
    // ObsInner holds half the diameter: 5 reads back as 10, and typing 30 stores 15.
    EXPECT_EQ(ObsScreenInnerDiameter(lens, 2), 10);
    // With no text, or empty text, only the type changes and ObsInner stays 5.
    SetObsScreen(lens, 2, std::nullopt);
    EXPECT_EQ(lens.SurfaceType[2], surface_type::ObsScreen);
    EXPECT_EQ(lens.ObsInner[2], 5);
    SetObsScreen(lens, 2, std::string_view(""));
    EXPECT_EQ(lens.ObsInner[2], 5);
    SetObsScreen(lens, 2, std::string_view("30"));
    EXPECT_EQ(lens.ObsInner[2], 15);

    // SetConic after SetHighOrder makes the surface Conic and clears A4. SetSphere then zeroes the
    // conic.
    SetHighOrder(lens, 1, -1, 1e-6, 1e-9, 1e-12);
    SetConic(lens, 1, 1e-3);
    EXPECT_EQ(lens.SurfaceType[1], surface_type::Conic);
    EXPECT_EQ(lens.A4[1], 0);
    EXPECT_EQ(lens.Conic[1], 1e-3);
    SetSphere(lens, 1);
    EXPECT_EQ(lens.Conic[1], 0);
}
