/*
 * Tests that the main frame's menus open the spot windows and the modal best-focus search. SetUp
 * resets the shell hooks, registers the spot and focus windows, and points the first-surface hook
 * at the shared workspace. It then copies the fixture mirror into that workspace with two more
 * wavelengths, the third lacking its index, and shows an MDIForm1 frame with the design commands
 * enabled. TearDown unloads every window, deletes the frame, flushes deferred deletes after each
 * step and resets the hooks, so no test inherits another's state.
 */
#include "analysis/geometric/windows/FrmMatrix.h"
#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/geometric/windows/Frmmultispot.h"
#include "analysis/geometric/windows/SpotWindows.h"
#include "analysis/geometric/windows/frmspot.h"
#include "focus/windows/FrmBestFocus.h"

#include "SpotWindowFixture.h"
#include "analysis/geometric/TraceSetup.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/ShellHooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace orvex;
using namespace orvex::testing;
using orvex::platform::windows;

namespace {

class SpotMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::shellHooks() = {};
        geometric::registerSpotWindows();
        focus::registerFocusWindows();
        // The hook reads element 1 of wavelength k's index list from the shared workspace on each
        // call, so it follows the lens copied in below.
        shell::shellHooks().firstSurfaceIndex = [](int k) {
            return wavelengthIndices(workspace().lens, k)[1];
        };
        Workspace& ws = workspace();
        auto design = mirrorWorkspace();
        // Only the lens and paraxial data are copied from the fixture design; the shared
        // workspace's other state is left as it is.
        ws.lens = design->lens;
        ws.paraxial = design->paraxial;
        test_designs::addWavelength(ws.lens, 2, 0.4861f, 0xFF0000);
        test_designs::addWavelength(ws.lens, 3, 0.6563f, 0x0000FF);
        ws.lens.IndexWL3[1] = 0; // a wavelength listed but not in the indices
        frame = new shell::MDIForm1;
        frame->resize(1200, 800);
        frame->show();
        frame->enableDesignCommands();
    }
    void TearDown() override {
        // Windows are unloaded and their deletions flushed before the frame itself is deleted.
        windows().unloadAll();
        orvex::test::flushDeletes();
        delete frame;
        orvex::test::flushDeletes();
        shell::shellHooks() = {};
    }
    shell::MDIForm1* frame = nullptr;
    platform::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(SpotMenus, AnalysisMenuOpensTheSpotWindowsWithTheirWavelengthBoxes) {
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlSpot"));
    auto* spot = qobject_cast<geometric::frmspot*>(windows().loaded("frmspot"));
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->isVisible());
    EXPECT_TRUE(spot->wavelengthBoxes[1]->isEnabled());
    EXPECT_FALSE(spot->wavelengthBoxes[2]->isEnabled()); // its wavelength is set, its index is not
    EXPECT_EQ(spot->wavelengthBoxes[2]->text(), "0.6563");
    spot->wavelengthBoxes[1]->setChecked(true);
    // The button is clicked rather than its handler called, so the update goes through the
    // button's connection.
    spot->Cmdeseguispot->click();
    EXPECT_GT(pixelsOf(*spot->Picturespot, QColor(0, 0, 255)), 0);
    EXPECT_FALSE(spot->Lblraggitot->text().isEmpty());

    ASSERT_TRUE(frame->runMenuCommand("MnuAnlStandardSpot"));
    auto* standard = qobject_cast<geometric::FrmSpotStandard*>(windows().loaded("FrmSpotStandard"));
    ASSERT_NE(standard, nullptr);
    EXPECT_FALSE(standard->wavelengthBoxes[2]->isEnabled());
    ASSERT_TRUE(frame->runMenuCommand("MnuAnlMultiSpot"));
    EXPECT_NE(qobject_cast<geometric::Frmmultispot*>(windows().loaded("Frmmultispot")), nullptr);
    ASSERT_TRUE(frame->runMenuCommand("MnuAnMatrix"));
    auto* matrix = qobject_cast<geometric::FrmMatrix*>(windows().loaded("FrmMatrix"));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->Label8->text(), "MIRROR.OTX");
    // None of the four menu commands may raise a message box.
    EXPECT_TRUE(shownOf(dialogs, platform::ScriptedDialogs::Kind::Message).isEmpty());
}

TEST_F(SpotMenus, ToolsBestFocusShowsTheSearchModally) {
    QString answer;
    bool modal = false;
    // The zero-delay timer fires inside the modal loop started by the menu command: it runs the
    // search, reads the answer and closes the window.
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<focus::FrmBestFocus*>(QApplication::activeModalWidget())) {
            modal = true;
            window->Command1->click();
            answer = window->Label1->text();
            window->close();
        }
    });
    ASSERT_TRUE(frame->runMenuCommand("MnuToolsBF"));
    EXPECT_TRUE(modal);
    // The best-focus answer carries exactly six digits after its decimal point.
    EXPECT_EQ(answer.size(), answer.indexOf('.') + 7) << answer.toStdString();
}
