/*
 * Checks the commands that start a telescope design: clearing the current design through the
 * clearDesign hook, reopening the lens data window at the top left with an empty description, and
 * showing the chosen wizard. Fake windows stand in for Frmdati, FrmDist and the wizards.
 * clearDesign counts its calls and unloads every window, so a test can tell whether the design was
 * cleared. Commands are also refused when the wizard is not registered or while a CommandGuard is
 * held.
 */
#include "ShellTestSupport.h"

#include "platform/EventPump.h"
#include "platform/WindowPlacement.h"

#include <QMdiSubWindow>
#include <QTextEdit>

using namespace orvex;
using namespace orvex::shell;
using orvex::platform::windows;
using orvex::test::FakeWindow;
using orvex::test::FrameTest;

namespace {

class PreDesign : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Frmdati's fake gets a notes box holding old text, so a test can see it come back empty
        // after the reopen.
        registerFake("Frmdati", &lensData, false, [](FakeWindow* w) {
            auto* notes = new QTextEdit("an old description", w);
            notes->setObjectName("Txtcaratteristiche");
        });
        registerFake("FrmDist", &analysis);
        shellHooks().clearDesign = [this] {
            ++cleared;
            windows().unloadAll();
        };
    }

    FakeWindow* lensData = nullptr;
    FakeWindow* analysis = nullptr;
    int cleared = 0;
};

} // namespace

// The lens data window is moved away from (0, 0) first so the reset to the top left is visible;
// afterwards a new Frmdati object exists, and the loaded windows are exactly lens data then
// wizard, in that order.
TEST_F(PreDesign, ClearsTheDesignAndOpensTheLensDataWindowAndTheWizard) {
    FakeWindow* wizard = nullptr;
    registerFake("Frmnewton", &wizard);
    frame->runMenuCommand("MnuAnlDist");
    QWidget* oldAnalysis = analysis;
    windows().show("Frmdati");
    platform::outerWindow(lensData)->move(120, 80);
    QWidget* oldLensData = lensData;

    frame->MnuTelDesNewton_Click();
    orvex::test::flushDeletes();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(windows().isLoaded("FrmDist"));
    EXPECT_NE(oldAnalysis, nullptr);
    ASSERT_TRUE(windows().isLoaded("Frmdati"));
    EXPECT_NE(windows().loaded("Frmdati"), oldLensData) << "the lens data window is loaded afresh";
    EXPECT_EQ(platform::outerWindow(lensData)->pos(), QPoint(0, 0));
    EXPECT_TRUE(lensData->findChild<QTextEdit*>("Txtcaratteristiche")->toPlainText().isEmpty());
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(windows().loadedWindows(), (QList<QWidget*>{lensData, wizard}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PreDesign, AWizardNotBuiltYetLeavesTheDesignAlone) {
    // FrmHCassAsf is never registered: the command reports it unavailable before clearing
    // anything, so FrmDist stays loaded.
    ASSERT_FALSE(windows().isAvailable("FrmHCassAsf"));
    frame->runMenuCommand("MnuAnlDist");
    frame->runMenuCommand("MnuTelDesHCassAspher");
    EXPECT_EQ(cleared, 0);
    EXPECT_TRUE(windows().isLoaded("FrmDist"));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Aspheric Houghton-Cassegrain: this command is not available yet."});
}

// While the guard on the analysis window is alive, the doublet command refuses with a message and
// clears nothing.
TEST_F(PreDesign, RefusedWhileAComputationRuns) {
    registerFake("FrmDoublet");
    frame->runMenuCommand("MnuAnlDist");
    {
        platform::CommandGuard guard(analysis);
        frame->MnuTelDesDoubl_Click();
    }
    EXPECT_EQ(cleared, 0);
    EXPECT_FALSE(windows().isLoaded("FrmDoublet"));
    EXPECT_EQ(dialogs.texts(), QStringList{"A computation is running: stop it or let it end first."});
}

// Frmnumsup closes itself once shown, and its onShow records whether lens data was already visible
// at (0, 0), showing that the surface count dialog comes last.
TEST_F(PreDesign, NewDesignShowsTheSurfaceCountDialogModallyAtTheEnd) {
    bool lensDataAtTopLeft = false;
    registerFake("Frmnumsup", nullptr, true, [&](FakeWindow* w) {
        w->onShow = [&](FakeWindow*) {
            lensDataAtTopLeft =
                lensData && platform::outerWindow(lensData)->pos() == QPoint(0, 0) && lensData->isVisible();
        };
    });
    frame->runMenuCommand("MnuAnlDist");
    frame->Toolbar1_ButtonClick("New");
    orvex::test::flushDeletes();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(lensDataAtTopLeft);
    EXPECT_FALSE(windows().isLoaded("Frmnumsup"));
    EXPECT_FALSE(windows().isLoaded("FrmDist"));
}

// The selector's onShow schedules the Couder command, as a choice made inside it would; afterwards
// the selector is unloaded and the Couder wizard is visible.
TEST_F(PreDesign, TheTelescopeSelectorCanChooseAndBeClosedByTheReset) {
    FakeWindow* wizard = nullptr;
    registerFake("FrmCouder", &wizard);
    registerFake("FrmTelDes", nullptr, false, [this](FakeWindow* w) {
        w->onShow = [this](FakeWindow*) {
            QTimer::singleShot(0, frame, [this] { frame->MnuTelDesCouder_Click(); });
        };
    });
    frame->Toolbar1_ButtonClick("TelDes");
    orvex::test::flushDeletes();
    EXPECT_FALSE(windows().isLoaded("FrmTelDes"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());
}
