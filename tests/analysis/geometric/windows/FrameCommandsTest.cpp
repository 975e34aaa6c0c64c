/*
 * Runs the main frame's menu commands for the spherical, field-curve and distortion analyses
 * against a mirror-behind-stop design. The fixture registers the three windows with a factory that
 * builds their context from the fixture's own workspace and AppState, then opens an MDIForm1. The
 * tests then look the created windows up in the window registry by name. TearDown unloads the
 * windows before deleting the frame.
 */
#include "analysis/geometric/AberrationDesigns.h"
#include "support/QtTestSupport.h"

#include "analysis/geometric/windows/FrmDist.h"
#include "analysis/geometric/windows/Frmabsferica.h"
#include "analysis/geometric/windows/Frmcodding.h"
#include "analysis/geometric/windows/SphericalFieldDistortionWindows.h"
#include "platform/MdiFrame.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::platform::ScriptedDialogs;
using orvex::platform::windows;
using orvex::testing::countPixels;

namespace {

// The frame's menu commands opening the windows on a design of the test's own.
class AberrationCommands : public ::testing::Test {
  protected:
    // The design is built before registration because the factory lambda captures this and
    // dereferences ws each time it creates a window.
    void SetUp() override {
        ws = mirrorBehindStop("-200", "200", "5", "10");
        // Clears shell hooks so that none set by an earlier test are still active.
        shell::shellHooks() = {};
        analysis::registerSphericalFieldDistortionWindows([this] {
            return analysis::AberrationContext{*ws, app};
        });
        frame = new shell::MDIForm1;
        frame->resize(1200, 800);
        frame->show();
    }
    void TearDown() override {
        // The windows are unloaded and their deferred deletions flushed before the frame is
        // deleted, and the queue is flushed again afterwards.
        windows().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frame;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::shellHooks() = {};
    }

    std::unique_ptr<Workspace> ws;
    AppState app;
    ScriptedDialogs dialogs;
    shell::MDIForm1* frame = nullptr;
};

} // namespace

TEST_F(AberrationCommands, EachAnalysisOpensInTheFrameAndDraws) {
    // runMenuCommand returns false when no menu item has the given name.
    for (const char* item : {"MnuAnlSpher", "MnuAnlCurv", "MnuAnlDist"})
        ASSERT_TRUE(frame->runMenuCommand(item)) << item;
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    auto* spherical = qobject_cast<analysis::Frmabsferica*>(windows().loaded("Frmabsferica"));
    auto* curves = qobject_cast<analysis::Frmcodding*>(windows().loaded("Frmcodding"));
    auto* distortion = qobject_cast<analysis::FrmDist*>(windows().loaded("FrmDist"));
    ASSERT_TRUE(spherical && curves && distortion);
    EXPECT_EQ(frame->childWindows().size(), 3);
    // The first activation inside the frame sets the wavelength options up.
    EXPECT_EQ(curves->Label8[0]->text(), "0.54607");
    EXPECT_FALSE(curves->Option[1]->isEnabled());
    EXPECT_GT(countPixels(spherical->Picture1->image(), QColor(0, 255, 0)), 50);
    EXPECT_GT(countPixels(curves->Picture2->image(), QColor(255, 0, 0)), 50);
    EXPECT_GT(countPixels(distortion->PictureGrid->image(), QColor(255, 0, 0)), 500);
}

TEST_F(AberrationCommands, AFailingDesignIsReportedOncePerCommand) {
    ws->lens.FieldY4 = 120;
    // Both the field angle and the mirror radius are made to fail.
    ws->lens.Radius[2] = -2; // and the on-axis beam misses the mirror
    frame->runMenuCommand("MnuAnlCurv");
    // Each command reports with its own single message box.
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR: check data!"}));
    dialogs.clear();
    frame->runMenuCommand("MnuAnlSpher");
    EXPECT_EQ(dialogs.texts(), QStringList({"ERROR !"}));
    dialogs.clear();
    frame->runMenuCommand("MnuAnlDist");
    // Distortion raises no box; it draws its status in red in PictureDist instead.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    auto* distortion = qobject_cast<analysis::FrmDist*>(windows().loaded("FrmDist"));
    ASSERT_NE(distortion, nullptr);
    EXPECT_GT(countPixels(distortion->PictureDist->image(), QColor(255, 0, 0)), 10); // the status
}
