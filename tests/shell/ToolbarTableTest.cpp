/*
 * Checks the static toolbar table: twenty-three buttons indexed 1 to 23, four of them separators,
 * with unique keys and pictures, a start state for each button, the command each key runs, and the
 * buttons that stay off until an update. toolbarButton looks a button up by its one-based index,
 * toolbarCommand looks a command up by its exact key, and buttonsOffUntilUpdate returns indices.
 */
#include "shell/ToolbarTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace orvex::shell;

TEST(ToolbarTable, ButtonsSeparatorsPicturesAndStartState) {
    ASSERT_EQ(toolbarTable().size(), 23u);
    std::set<int> pictures;
    std::set<std::string_view> keys;
    for (const ToolbarButton& b : toolbarTable()) {
        // toolbarButton must return the table's own element, so the pointer comparison holds.
        EXPECT_EQ(toolbarButton(b.index), &b);
        // Separators sit at indices 4, 12, 15 and 21, and only buttons 1, 2 and 23 start enabled.
        const bool separator = b.index == 4 || b.index == 12 || b.index == 15 || b.index == 21;
        EXPECT_EQ(b.isSeparator(), separator) << b.index;
        EXPECT_EQ(b.enabledAtStart, b.index == 1 || b.index == 2 || b.index == 23) << b.index;
        // Separators have picture 0 and no tooltip, and they are skipped in the uniqueness checks
        // because they all share those empty values.
        if (separator) {
            EXPECT_EQ(b.picture, 0);
            EXPECT_TRUE(b.tooltip.empty());
            continue;
        }
        EXPECT_TRUE(keys.insert(b.key).second);
        EXPECT_TRUE(pictures.insert(b.picture).second) << b.index;
        EXPECT_NE(toolbarCommand(b.key), nullptr) << b.key;
    }
    // There are 23 - 4 = 19 real buttons, each with a distinct picture, and the pictures run from
    // 1 to 19, so they are exactly 1 to 19 with none skipped.
    EXPECT_EQ(pictures.size(), 19u);
    EXPECT_EQ(*pictures.begin(), 1);
    EXPECT_EQ(*pictures.rbegin(), 19);
    EXPECT_EQ(toolbarButton(5)->key, "MultiAnl");
    EXPECT_EQ(toolbarButton(5)->picture, 19);
    EXPECT_EQ(toolbarButton(11)->tooltip, "Paraxial Calculation");
    // Indices outside 1 to 23 give null.
    EXPECT_EQ(toolbarButton(0), nullptr);
    EXPECT_EQ(toolbarButton(24), nullptr);
}

// Toolbar keys resolve to the same Command record that menu items use. The file keys carry an
// action and open no window, and the rest open a window. 2DLayout and 3DLayout trap the whole
// command but have an empty message.
TEST(ToolbarTable, KeysRunTheirCommands) {
    struct Case {
        std::string_view key;
        Opening opening;
        std::string_view window;
        Action action;
        WindowStep step;
        Trap trap;
        std::string_view message;
    };
    const Case cases[] = {
        {"New", Opening::None, "", Action::NewDesign, WindowStep::None, Trap::None, ""},
        {"Open", Opening::None, "", Action::OpenDesign, WindowStep::None, Trap::None, ""},
        {"Save", Opening::None, "", Action::SaveDesign, WindowStep::None, Trap::None, ""},
        {"SpotDiagram", Opening::UnloadAndShow, "frmspot", Action::None, WindowStep::WavelengthBoxes,
         Trap::None, ""},
        {"MultiSpot", Opening::UnloadAndShow, "Frmmultispot", Action::None, WindowStep::WavelengthBoxes,
         Trap::None, ""},
        {"FieldCurvature", Opening::UnloadAndShow, "Frmcodding", Action::None, WindowStep::FieldCurvature,
         Trap::Whole, "ERROR: check data!"},
        {"Seidel", Opening::UnloadAndShow, "Frmseidel1", Action::None, WindowStep::None, Trap::Whole,
         "ERROR ! Check input data"},
        {"2DLayout", Opening::UnloadAndShow, "Frmlayout", Action::None, WindowStep::None, Trap::Whole, ""},
        {"3DLayout", Opening::UnloadAndShow, "Frmlayout3D", Action::None, WindowStep::None, Trap::Whole, ""},
        {"MTF", Opening::UnloadAndShow, "FrmMTFfield", Action::None, WindowStep::None, Trap::None, ""},
        {"PSF", Opening::UnloadAndShow, "FrmDiffPSF", Action::None, WindowStep::None, Trap::None, ""},
        {"Optimization", Opening::UnloadAndShow, "FrmOpt", Action::None, WindowStep::None, Trap::None, ""},
        {"TelDes", Opening::ShowModal, "FrmTelDes", Action::None, WindowStep::None, Trap::None, ""},
    };
    for (const Case& c : cases) {
        const Command* command = toolbarCommand(c.key);
        ASSERT_NE(command, nullptr) << c.key;
        EXPECT_EQ(command->opening, c.opening) << c.key;
        EXPECT_EQ(command->window, c.window) << c.key;
        EXPECT_EQ(command->action, c.action) << c.key;
        EXPECT_EQ(command->step, c.step) << c.key;
        EXPECT_EQ(command->trap, c.trap) << c.key;
        EXPECT_EQ(command->trapMessage, c.message) << c.key;
    }
    // Key lookup is exact, so a lower-case spelling or an empty key finds nothing.
    EXPECT_EQ(toolbarCommand("spotdiagram"), nullptr);
    EXPECT_EQ(toolbarCommand(""), nullptr);
}

TEST(ToolbarTable, ButtonsOffUntilUpdateSpareSeidelWaveFrontPsfAndOptimization) {
    const auto off = buttonsOffUntilUpdate();
    EXPECT_EQ(off, (std::vector<int>{3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 19, 20}));
    // Buttons 11, 17, 18 and 22 are absent from the list, so they keep their state when the listed
    // buttons are turned off.
    for (int spared : {11, 17, 18, 22})
        EXPECT_EQ(std::count(off.begin(), off.end(), spared), 0);
}
