/*
 * Drives the main frame through its menu items and toolbar keys, using fake windows and recorded
 * dialogs, and checks what each command builds, what it runs before or after the show, and which
 * message it shows. The FrameTest fixture supplies frame and dialogs. registerFake and
 * windows().registerWindow install factories that count or capture the windows they build, and
 * shellHooks() replaces the procedures a command calls. flushDeletes is called before windows are
 * inspected, so unloaded windows are gone before they are counted.
 */
#include "ShellTestSupport.h"

#include "platform/EventPump.h"

#include <QAction>

#include <stdexcept>

using namespace orvex;
using namespace orvex::shell;
using orvex::platform::windows;
using orvex::test::FakeWindow;
using orvex::test::FrameTest;

using FrameCommands = FrameTest;

// A command whose window has no factory shows one message that starts with the item's caption, and
// it loads nothing. Ghost Analysis is enabled first because it starts disabled.
TEST_F(FrameCommands, ACommandWhoseWindowIsNotBuiltSaysSoAndOpensNothing) {
    ASSERT_FALSE(windows().isAvailable("FrmGhost"));
    frame->menuItem("MnuAnlGhost")->setEnabled(true);
    frame->menuItem("MnuAnlGhost")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Ghost Analysis: this command is not available yet.");
    EXPECT_FALSE(windows().isLoaded("FrmGhost"));

    // With no saveDesign hook installed, the Save key reports itself unavailable in the same form.
    dialogs.clear();
    frame->Toolbar1_ButtonClick("Save");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Save current Design: this command is not available yet.");
}

// MnuAnlDist opens with UnloadAndShow, so a second run unloads the first window and builds a new
// one: the factory runs twice, yet only one window stays loaded once deletions are flushed.
TEST_F(FrameCommands, ChoosingAnAnalysisTwiceGivesOneFreshWindow) {
    int made = 0;
    windows().registerWindow("FrmDist", [&made] {
        ++made;
        return new FakeWindow;
    });
    // runMenuCommand returns true for an item that has a command.
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlDist"));
    QWidget* first = windows().loaded("FrmDist");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    frame->runMenuCommand("MnuAnlDist");
    orvex::test::flushDeletes();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(windows().loadedWindows().size(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// MnuAnlCoatTRvsANGLE is shown without unloading, so a second run reuses the loaded window and the
// factory runs only once.
TEST_F(FrameCommands, AWindowShownWithoutUnloadingKeepsItsInstance) {
    int made = 0;
    windows().registerWindow("FrmCOAT_TRvsANGLE", [&made] {
        ++made;
        return new FakeWindow;
    });
    frame->runMenuCommand("MnuAnlCoatTRvsANGLE");
    frame->runMenuCommand("MnuAnlCoatTRvsANGLE");
    EXPECT_EQ(made, 1);
}

// While a CommandGuard is held on the window, running its command again leaves that instance
// loaded. Once the guard goes out of scope, the next run replaces the window.
TEST_F(FrameCommands, AComputingWindowIsNotUnloadedByItsCommand) {
    FakeWindow* made = nullptr;
    registerFake("FrmMatrix", &made);
    frame->runMenuCommand("MnuAnMatrix");
    FakeWindow* running = made;
    {
        platform::CommandGuard guard(running);
        frame->runMenuCommand("MnuAnMatrix");
        orvex::test::flushDeletes();
        EXPECT_EQ(windows().loaded("FrmMatrix"), running);
    }
    frame->runMenuCommand("MnuAnMatrix");
    orvex::test::flushDeletes();
    EXPECT_NE(windows().loaded("FrmMatrix"), running);
}

TEST_F(FrameCommands, SpotWindowsFollowTheWavelengthsInUse) {
    // The array is indexed by wavelength number, and a 0 means the wavelength is unused.
    // Wavelengths 1 to 3 have an index here, so only the first three boxes should end up enabled
    // and checked.
    const double indices[] = {0, 1.5168, 1.514, 1.522, 0, 0, 0};
    shellHooks().firstSurfaceIndex = [&](int wavelength) { return indices[wavelength]; };
    // Detailed and standard spot windows name their wavelength boxes differently, so each fake
    // gets its own set, and every box starts checked.
    auto detailed = [](FakeWindow* w) {
        for (const char* name : {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"})
            w->addCheck(name, true);
    };
    auto standard = [](FakeWindow* w) {
        for (const char* name : {"Check_ee", "Check_rr", "Check_cc", "Check_ff", "Check_gg", "Check_hh"})
            w->addCheck(name, true);
    };
    FakeWindow* spot = nullptr;
    FakeWindow* multi = nullptr;
    registerFake("frmspot", &spot, false, detailed);
    registerFake("Frmmultispot", &multi, false, standard);

    frame->Toolbar1_ButtonClick("SpotDiagram");
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->isVisible());
    const char* boxes[] = {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"};
    for (int wl = 1; wl <= 6; ++wl) {
        auto* box = spot->findChild<QCheckBox*>(boxes[wl - 1]);
        const bool inUse = wl <= 3;
        EXPECT_EQ(box->isEnabled(), inUse) << wl;
        EXPECT_EQ(box->isChecked(), inUse) << wl;
    }
    frame->MnuAnlMultiSpot_Click();
    ASSERT_NE(multi, nullptr);
    // Check_ff is the fourth box; wavelength 4 has index 0, so the box is disabled, while
    // Check_cc, the third, stays enabled.
    EXPECT_FALSE(multi->findChild<QCheckBox*>("Check_ff")->isEnabled());
    EXPECT_TRUE(multi->findChild<QCheckBox*>("Check_cc")->isEnabled());
    EXPECT_TRUE(multi->findChild<QCheckBox*>("Check_ee")->isChecked());
}

TEST_F(FrameCommands, RmsWindowOpensInTheChosenMode) {
    FullField field{0, 12.5, 0.25};
    // The lambda captures field by reference, so each command reads the values current at the time
    // it runs.
    shellHooks().fullField = [&] { return field; };
    FakeWindow* rms = nullptr;
    registerFake("FrmRMS", &rms, false, [](FakeWindow* w) {
        for (const char* name : {"CmdRMSfocus", "CmdRMSfield", "CmdRMSwl"})
            w->addButton(name);
        for (const char* name : {"Text2", "Text3", "Text5", "Text6", "Text7"})
            w->addText(name, "x");
        for (const char* name : {"Label4", "Label14", "Label15", "Label17"})
            w->addControl(name);
        for (const char* name : {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"})
            w->addCheck(name, true);
    });
    auto visible = [&](const char* name) { return rms->findChild<QWidget*>(name)->isVisible(); };
    auto enabled = [&](const char* name) { return rms->findChild<QWidget*>(name)->isEnabled(); };

    frame->runMenuCommand("MnuRMSField");
    EXPECT_FALSE(enabled("CmdRMSfocus"));
    EXPECT_TRUE(enabled("CmdRMSfield"));
    EXPECT_FALSE(enabled("CmdRMSwl"));
    EXPECT_FALSE(visible("Text3"));
    EXPECT_FALSE(visible("Label15"));
    EXPECT_TRUE(visible("Text7"));
    EXPECT_TRUE(visible("Label17"));
    EXPECT_EQ(rms->findChild<QLineEdit*>("Text2")->text(), "12.5");
    // The value 0.25 is written as ".25", without a leading zero.
    EXPECT_EQ(rms->findChild<QLineEdit*>("Text7")->text(), ".25");

    // With an object distance of 500, field mode hides Text7 and Label17.
    field.objectDistance = 500;
    frame->runMenuCommand("MnuRMSField");
    EXPECT_FALSE(visible("Text7"));
    EXPECT_FALSE(visible("Label17"));

    // Each mode enables only its own button and changes which inputs are visible. Wavelength mode
    // also hides the wavelength boxes.
    frame->runMenuCommand("MnuRMSFocus");
    EXPECT_TRUE(enabled("CmdRMSfocus"));
    EXPECT_FALSE(enabled("CmdRMSfield"));
    EXPECT_TRUE(visible("Text3"));
    EXPECT_TRUE(visible("Label4"));
    EXPECT_FALSE(visible("Text5"));
    EXPECT_TRUE(visible("Check_c"));

    frame->runMenuCommand("MnuRMSWL");
    EXPECT_TRUE(enabled("CmdRMSwl"));
    EXPECT_FALSE(visible("Text3"));
    EXPECT_FALSE(visible("Check_e"));
    EXPECT_FALSE(visible("Check_h"));
}

// Both commands use FrmSagitta. The mode, 1 for Sagitta and 2 for allowances, must be set while
// the window is still hidden, so each recorded visibility is false, and the window is visible
// afterwards.
TEST_F(FrameCommands, SagittaAndAllowancesSetTheModeBeforeTheShow) {
    std::vector<std::pair<int, bool>> modes; // mode, and whether the window was visible when it was set
    FakeWindow* sagitta = nullptr;
    registerFake("FrmSagitta", &sagitta);
    shellHooks().setSagittaMode = [&](int mode) {
        modes.emplace_back(mode, sagitta && sagitta->isVisible());
    };
    frame->runMenuCommand("MnuToolsSagitta");
    frame->runMenuCommand("MnuToolAbAll");
    EXPECT_EQ(modes, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}}));
    EXPECT_TRUE(sagitta->isVisible());
}

TEST_F(FrameCommands, PasteLivensThePasteFrameAndUpdatesWhateverButtonClosedIt) {
    int updates = 0;
    shellHooks().runUpdate = [&] { ++updates; };
    bool frame1 = true;
    bool frame2 = false;
    // onShow records the frames' state at the moment of showing, so the test sees what the command
    // set before the show.
    registerFake("FrmCopyPaste", nullptr, true, [&](FakeWindow* w) {
        w->addControl("Frame1");
        w->addControl("Frame2")->setEnabled(false);
        w->onShow = [&](FakeWindow* shown) {
            frame1 = shown->findChild<QWidget*>("Frame1")->isEnabled();
            frame2 = shown->findChild<QWidget*>("Frame2")->isEnabled();
        };
    });
    // Paste shows the window with Frame2 enabled and Frame1 disabled and runs one update. Copy
    // shows the same window the other way round and runs no update, so the count stays at 1.
    frame->runMenuCommand("MnuEditPaste");
    EXPECT_FALSE(frame1);
    EXPECT_TRUE(frame2);
    EXPECT_EQ(updates, 1);

    frame->runMenuCommand("MnueditCopy");
    EXPECT_TRUE(frame1);
    EXPECT_FALSE(frame2);
    EXPECT_EQ(updates, 1);
}

// The plot hook must receive the very window that was just built.
TEST_F(FrameCommands, FieldCurvatureIsDrawnIntoTheWindowJustShown) {
    QWidget* drawnInto = nullptr;
    shellHooks().plotFieldCurvature = [&](QWidget* w) { drawnInto = w; };
    FakeWindow* made = nullptr;
    registerFake("Frmcodding", &made);
    frame->Toolbar1_ButtonClick("FieldCurvature");
    EXPECT_EQ(drawnInto, made);

    // When the plot throws, the whole-command trap shows the command's message and leaves the
    // window visible.
    shellHooks().plotFieldCurvature = [](QWidget*) { throw std::runtime_error("ray missed"); };
    frame->runMenuCommand("MnuAnlCurv");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "ERROR: check data!");
    EXPECT_TRUE(windows().loaded("Frmcodding")->isVisible()) << "the window stays with what was drawn";
}

// Every factory here throws, so each case shows what its trap does: the menu items show their own
// message, the 2D and 3D layout keys show nothing, Seidel shows its message, and MnuAnlLatCol
// shows the generic text.
TEST_F(FrameCommands, TrapsGiveEachCommandItsOwnMessage) {
    for (const char* name : {"Frmlayout", "Frmlayout3D", "Frmseidel1", "FrmLatCol"})
        windows().registerWindow(name, []() -> QWidget* { throw std::runtime_error("load failed"); });
    const struct {
        const char* control; // menu control, or toolbar key
        bool toolbar;
        QStringList messages;
    } cases[] = {
        {"MnuAnlLayout", false, {"ERROR! "}},
        {"MnuAnlLayout3D", false, {"ERROR! ?"}},
        {"MnuAnlParax", false, {"ERROR ! Check input data"}},
        {"2DLayout", true, {}},
        {"3DLayout", true, {}},
        {"Seidel", true, {"ERROR ! Check input data"}},
        {"MnuAnlLatCol", false, {"The window could not be opened."}},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        if (c.toolbar)
            frame->Toolbar1_ButtonClick(c.control);
        else
            frame->runMenuCommand(c.control);
        EXPECT_EQ(dialogs.texts(), c.messages) << c.control;
    }
}

// Button 4 is a separator, so triggering it does nothing. runMenuCommand returns false both for
// MnuAnl, which runs no command, and for an unknown name.
TEST_F(FrameCommands, SeparatorsAndUnknownKeysDoNothing) {
    frame->toolbarButton(4)->trigger();
    frame->Toolbar1_ButtonClick("");
    frame->Toolbar1_ButtonClick("spotdiagram");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(frame->runMenuCommand("MnuAnl"));
    EXPECT_FALSE(frame->runMenuCommand("NoSuchItem"));
}

// Each file command calls only its own hook, in the order run, and shows no dialog. The toolbar
// Open key calls the same hook as the menu.
TEST_F(FrameCommands, FileCommandsCallTheirProcedureAndNothingElse) {
    QStringList called;
    ShellHooks& hooks = shellHooks();
    hooks.openDesign = [&] { called << "open"; };
    hooks.saveDesign = [&] { called << "save"; };
    hooks.importDesignV3 = [&] { called << "v3"; };
    hooks.importDesignV4 = [&] { called << "v4"; };
    hooks.importDesignV5 = [&] { called << "v5"; };
    hooks.exportZemax = [&] { called << "zemax"; };
    for (const char* control : {"Mnufileopen", "mnuFileSave", "Mnufileopenold", "Mnufileopenold2",
                                "Mnufileopenold3", "MnuFileExportZemax"})
        frame->runMenuCommand(control);
    frame->Toolbar1_ButtonClick("Open");
    EXPECT_EQ(called, (QStringList{"open", "save", "v3", "v4", "v5", "zemax", "open"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
