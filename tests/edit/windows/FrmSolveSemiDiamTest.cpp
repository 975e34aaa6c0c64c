/*
 * Exercises the semi-diameter solve window, which acts on the row number held in Label2. Option1
 * leaves the semi-diameter as it is. Option2 makes it automatic, computed from the rim rays plus
 * the margin in Text1. On OK the grid cell gets the automatic back colour. Reopening the window
 * reads that state back from the row, and Command2 closes without a change. The second test opens
 * the window with a right click on the lens grid's semi-diameter cell.
 */
#include "edit/EditToolsFixture.h"
#include "support/QtTestSupport.h"

#include "core/windows/DesignWorkspace.h"
#include "core/windows/Frmdati.h"
#include "edit/windows/EditToolWindows.h"
#include "edit/windows/FrmSolveSemiDiam.h"
#include "platform/FlexGrid.h"
#include "platform/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::edit::FrmSolveSemiDiam;
using orvex::platform::ScriptedDialogs;
using orvex::platform::windows;

TEST(FrmSolveSemiDiam, PresetsTheRowAndMakesItAutomatic) {
    auto ws = numberedSurfaces(3);
    NoFrameDesignCommands frame;
    {
        FrmSolveSemiDiam w(*ws, frame);
        EXPECT_EQ(w.windowTitle(), "Semi-Diameter Solve ");
        // Label2 carries the row the window acts on and must be set before show, which presets the
        // controls from that row.
        w.Label2->setText("2");
        w.show();
        EXPECT_TRUE(w.Option1->isChecked());
        EXPECT_EQ(w.Text1->text(), "0");
        w.Option2->setChecked(true);
        w.Text1->setText("2");
        w.Command1_Click();
        EXPECT_FALSE(w.isVisible());
    }
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.backColor(2, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // A 5 mm beam in air: the rim rays meet surface 2 at 5 mm.
    EXPECT_NEAR(ws->lens.SemiDiam[2], 7, 1e-9);
    // The expected 7 equals the 5 mm rim height plus the margin of 2 typed into Text1.
    EXPECT_EQ(grid.text(2, lens_grid::SemiDiameter), "7.000");
    {
        FrmSolveSemiDiam w(*ws, frame);
        w.Label2->setText("2");
        w.show();
        EXPECT_TRUE(w.Option2->isChecked());
        EXPECT_EQ(w.Text1->text(), " 2");
        w.Command2_Click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(ws->lens.SDMargin[2], 2);
}

TEST(FrmSolveSemiDiam, TheLensGridsRightClickOpensItOnThePressedRow) {
    // Uses the program's global workspace and window registry, so everything is unloaded at the
    // end.
    test::qtApp();
    AppState app;
    registerLensDataWindows();
    edit::registerEditToolWindows(app);
    windows().setFrame(nullptr);
    workspace().lens = LensSystem{};
    auto* lensWindow = qobject_cast<Frmdati*>(windows().show(QString::fromLatin1(Frmdati::Name)));
    ASSERT_NE(lensWindow, nullptr);
    Workspace& ws = workspace();
    ws.frmdati.setTxtnumsup("2", ws.lens);
    typeRow(ws, 1, "20", "200", "10");
    typeRow(ws, 2, "20", "0", "0");
    ws.frmdati.Text1.setText("5");
    ASSERT_TRUE(update(ws).succeeded);

    platform::FlexGrid& grid = *lensWindow->MSFlexGrid1;
    // Lets pending layout run so that cellRect gives the cell's shown position.
    QCoreApplication::processEvents();
    QString label;
    // The callback can run during the press only if the press handling enters a nested event loop.
    // If the window is not loaded, the callback returns and leaves label empty, which fails the
    // check below.
    QTimer::singleShot(0, [&] {
        auto* solve = qobject_cast<FrmSolveSemiDiam*>(windows().loaded(QStringLiteral("FrmSolveSemiDiam")));
        if (!solve)
            return;
        label = solve->Label2->text();
        solve->Option2->setChecked(true);
        solve->Text1->setText("1");
        solve->Command1_Click();
    });
    const QPoint p = grid.cellRect(1, lens_grid::SemiDiameter).center() - grid.viewport()->pos();
    QMouseEvent press(QEvent::MouseButtonPress, p, grid.viewport()->mapToGlobal(p), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);

    EXPECT_EQ(label, "1");
    EXPECT_EQ(ws.frmdati.MSFlexGrid1.backColor(1, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // The 5 mm beam plus a margin of 1 gives 6.
    EXPECT_NEAR(ws.lens.SemiDiam[1], 6, 1e-9);
    windows().unloadAll();
    test::flushDeletes();
}
