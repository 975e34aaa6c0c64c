/*
 * Checks that a spot window opened through the window registry inside an MDI frame is filled from
 * the design, centred in the frame's area and given its own menu bar, and that bringing it to the
 * front again rereads the design. The registry factories capture the workspace by reference, so
 * the workspace must outlive every window. For that reason the test unloads all windows and
 * detaches the frame before deferred deletes run.
 */
#include "analysis/geometric/windows/FrmSpotStandard.h"
#include "analysis/geometric/windows/frmspot.h"

#include "SpotWindowFixture.h"
#include "platform/MdiFrame.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using namespace orvex;
using namespace orvex::geometric;
using namespace orvex::testing;
using orvex::platform::windows;

namespace {

// Collects the top-level menu titles in order, so the whole bar can be compared in one check.
QStringList menuTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* action : bar->actions())
        texts << action->text();
    return texts;
}

} // namespace

TEST(SpotWindowFrame, InsideTheFrameItIsActivatedCentredAndShowsItsMenus) {
    auto ws = mirrorWorkspace();
    test_designs::addWavelength(ws->lens, 2, 0.4861f, 0xFF0000);
    platform::MdiFrame frame;
    frame.menuBar()->addMenu("&File");
    frame.resize(1200, 800);
    frame.show();
    windows().setFrame(&frame);
    windows().registerWindow(frmspot::Name, [&ws] { return new frmspot(*ws); });
    windows().registerWindow(FrmSpotStandard::Name, [&ws] { return new FrmSpotStandard(*ws); });

    auto* spot = qobject_cast<frmspot*>(windows().unloadAndShow(frmspot::Name));
    ASSERT_NE(spot, nullptr);
    // Lets queued events run so the activation that fills the wavelength boxes has happened before
    // they are read.
    QApplication::processEvents();
    EXPECT_EQ(spot->wavelengthBoxes[1]->text(), "0.4861");
    EXPECT_TRUE(spot->wavelengthBoxes[1]->isEnabled());
    EXPECT_EQ(menuTexts(frame.menuBar()),
              (QStringList{"&Exit", "&Print", "&Save as bmp file", "&Help", "&Windows"}));
    QWidget* outer = platform::outerWindow(spot);
    const QSize area = frame.mdiArea()->viewport()->size();
    // Centred horizontally in the viewport and clamped at 0 when wider than it: a 1180 wide area
    // and a 400 wide window give x of 390, within one pixel for integer division.
    EXPECT_NEAR(outer->x(), std::max(0, (area.width() - outer->width()) / 2), 1);

    // A second window, then the spot again: activation runs each time it comes to the front.
    auto* standard = windows().unloadAndShow(FrmSpotStandard::Name);
    ASSERT_NE(standard, nullptr);
    // Changed only after the spot window lost the front, so the new text proves activation ran
    // again.
    ws->lens.WL[2] = 0.6563f;
    frame.activateChild(spot);
    QApplication::processEvents();
    EXPECT_EQ(spot->wavelengthBoxes[1]->text(), "0.6563");

    // The menu is popped up before its items are read, so the list is what the menu holds when
    // opened; with two windows loaded it has two entries.
    spot->MnuWindows->popup(QPoint(0, 0));
    QStringList listed;
    for (QAction* item : spot->MnuWindows->actions())
        listed << item->text();
    spot->MnuWindows->hide();
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].endsWith("Detailed Polichromatic SPOT-DIAGRAM ")) << listed.join("|").toStdString();

    // Closing restores the maximised windows of the frame.
    platform::WindowRegistry::setWindowState(standard, platform::WindowState::Maximized);
    spot->Exit_Click();
    EXPECT_EQ(platform::WindowRegistry::windowState(standard), platform::WindowState::Normal);
    EXPECT_FALSE(windows().isLoaded(frmspot::Name));
    // Unloading before detaching the frame, then flushing deferred deletes, leaves no window
    // pointing at the frame when it goes out of scope.
    windows().unloadAll();
    windows().setFrame(nullptr);
    orvex::test::flushDeletes();
}
