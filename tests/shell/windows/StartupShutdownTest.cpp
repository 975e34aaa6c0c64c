/*
 * Checks how the main frame asks before closing and how the splash window starts the program. The
 * shutdown tests run on the FrameTest fixture: each registers a fake analysis window, opens it
 * through its menu command, and scripts the answer to the exit question before closing. The
 * startup test builds everything itself. It loads the splash, calls Main, fires the splash timer
 * by hand and then inspects the frame that replaces the splash.
 */
#include "ShellTestSupport.h"

#include "platform/EventPump.h"
#include "shell/windows/Main.h"
#include "shell/windows/ProcessState.h"
#include "shell/windows/frmSplash.h"

#include <QLabel>
#include <QScreen>

using namespace orvex;
using namespace orvex::shell;
using orvex::platform::MsgButtons;
using orvex::platform::MsgResult;
using orvex::platform::windows;
using orvex::test::FakeWindow;
using orvex::test::FrameTest;

using Shutdown = FrameTest;

// Answering No must make close() return false and leave both the frame and the child window
// loaded.
TEST_F(Shutdown, NoKeepsEverythingOpen) {
    registerFake("FrmDist");
    frame->runMenuCommand("MnuAnlDist");
    dialogs.answerMessage(MsgResult::No);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& question = dialogs.shown()[0];
    // The expected text is compared exactly, so its double space is part of what must match.
    EXPECT_EQ(question.text, "Do  you want to exit ?");
    EXPECT_EQ(question.title, "ORVEX- Optical Design and Analysis Software");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MsgIcon::None);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(windows().isLoaded("FrmDist"));
}

// The exit menu command goes through the same question, and with Yes it hides the frame and
// unloads every registered window.
TEST_F(Shutdown, YesFromFileExitClosesEveryWindow) {
    registerFake("FrmDist");
    frame->runMenuCommand("MnuAnlDist");
    dialogs.answerMessage(MsgResult::Yes);
    frame->runMenuCommand("mnuFileExit");
    EXPECT_EQ(dialogs.texts(), QStringList{"Do  you want to exit ?"});
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(windows().loadedWindows().isEmpty());
}

// While the CommandGuard on the open window exists, a Yes is followed by a second message and the
// close is refused.
TEST_F(Shutdown, AComputationInProgressKeepsTheProgramRunning) {
    FakeWindow* running = nullptr;
    registerFake("FrmDist", &running);
    frame->runMenuCommand("MnuAnlDist");
    // The guard is held until the end of the test, so it covers the close below.
    platform::CommandGuard guard(running);
    dialogs.answerMessage(MsgResult::Yes);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Do  you want to exit ?",
                                            "A computation is running: stop it or let it end first."}));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(windows().isLoaded("FrmDist"));
}

// The splash must set the version and arm its timer when it loads, show centred under Main, and
// hand over to the frame with the lens-data window active when its timer fires.
TEST(Startup, SplashKeepsTheVersionAndOpensTheFrameWithTheLensData) {
    test::qtApp();
    platform::ScriptedDialogs dialogs;
    registerShellWindows();
    FakeWindow* lensData = nullptr;
    // The factory records the window it makes, so the test can later check that this exact window
    // became the frame's active child.
    windows().registerWindow("Frmdati", [&lensData] { return lensData = new FakeWindow; });
    // Version is reset first, so the check below shows that loading the splash is what sets it.
    appState().Version = 0;
    auto* splash = windows().window<frmSplash>("frmSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(appState().Version, 8.96);
    EXPECT_EQ(splash->Timer1()->interval(), 3500);
    EXPECT_TRUE(splash->Timer1()->isActive());
    EXPECT_EQ(splash->findChild<QLabel*>("lblTitle")->text(), "O R V E X   ");
    EXPECT_EQ(splash->findChild<QLabel*>("Label1")->text(), "version");
    EXPECT_TRUE(
        splash->findChild<QLabel*>("Label2")->text().startsWith("Optical Design and Analysis Software"));
    Main();
    ASSERT_TRUE(splash->isVisible());
    const QRect screen = splash->screen()->availableGeometry();
    // Within 2 px, so rounding the frame to whole pixels does not fail the centring check.
    EXPECT_NEAR(splash->frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(splash->frameGeometry().center().y(), screen.center().y(), 2);

    // No frame may exist until the timer handler runs.
    ASSERT_EQ(MDIForm1::instance(), nullptr);
    splash->Timer1_Timer();
    // Deferred deletions must be processed before the splash counts as unloaded.
    test::flushDeletes();
    EXPECT_FALSE(windows().isLoaded("frmSplash"));
    MDIForm1* frame = MDIForm1::instance();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    ASSERT_NE(lensData, nullptr);
    EXPECT_TRUE(lensData->isVisible());
    EXPECT_EQ(frame->activeChild(), lensData);
    // A clean startup shows no dialogs.
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Child windows are unloaded and their deletions flushed before the frame itself is deleted.
    windows().unloadAll();
    test::flushDeletes();
    delete frame;
}
