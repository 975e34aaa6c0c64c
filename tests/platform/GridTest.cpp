/*
 * Drives FlexGrid widgets and checks their geometry, painting, current-cell signals, scrolling,
 * and a CellEditor laid over a cell. layOut gives a model its column widths and row heights in
 * twips, and the grid is expected to draw them at 15 twips per pixel. The tests compare cellRect
 * results against those sizes. pixelAt reads the grid by rendering it, and click drives it by
 * sending synthetic mouse events to its viewport. Each test calls qtApp first, so that a Qt
 * application exists before any widget is made.
 */
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"

#include "QtTestApp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orvex::platform;
using orvex::GridModel;

namespace {

// A lens-grid-like layout: 8 columns, one fixed row and column.
void layOut(GridModel& model, int rows) {
    model.setCols(8);
    model.setRows(rows);
    // At 15 twips per pixel the tests expect 480 to draw as 32 pixels, 680 as 45 and 900 as 60.
    const int widths[] = {480, 680, 900, 1280, 1280, 1280, 1280, 1280};
    for (int c = 0; c < 8; ++c)
        model.setColWidth(c, widths[c]);
    // Likewise, 480 gives a 32-pixel heading row, and 298 gives a 20-pixel body row, rounded from
    // 19.87.
    model.setRowHeight(0, 480);
    for (int r = 1; r < rows; ++r)
        model.setRowHeight(r, 298);
}

// Renders the whole grid into a fresh pixmap on each call and reads one pixel, in grid
// coordinates.
QColor pixelAt(FlexGrid& grid, const QPoint& p) {
    return grid.grab().toImage().pixelColor(p);
}

void click(FlexGrid& grid, const QPoint& gridPos, Qt::MouseButton button = Qt::LeftButton) {
    // cellRect gives grid coordinates, but mouse events go to the viewport, so the viewport's
    // offset inside the grid is subtracted first.
    const QPoint p = gridPos - grid.viewport()->pos();
    QMouseEvent press(QEvent::MouseButtonPress, p, grid.viewport()->mapToGlobal(p), button, button,
                      Qt::NoModifier);
    // sendEvent delivers at once, so every signal the press and release raise has fired by the
    // time click returns.
    QCoreApplication::sendEvent(grid.viewport(), &press);
    // The release reports NoButton as the buttons still held, since none stays down after it.
    QMouseEvent release(QEvent::MouseButtonRelease, p, grid.viewport()->mapToGlobal(p), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &release);
}

} // namespace

TEST(FlexGrid, ShowsWhatTheEngineWritesIntoItsModel) {
    orvex::test::qtApp();
    GridModel model;
    layOut(model, 4);
    FlexGrid grid;
    grid.setModel(&model);
    grid.resize(640, 200);
    grid.show();

    // Worked: column 2 is 900 twips, or 60 pixels, and row 2 is 298 twips, or 20 pixels. Its left
    // edge sits past columns 0 and 1 (32 + 45), and its top past rows 0 and 1 (32 + 20).
    const QRect cell = grid.cellRect(2, 2);
    EXPECT_EQ(cell.width(), 60);
    EXPECT_EQ(cell.height(), 20);
    EXPECT_EQ(cell.left() - grid.cellRect(2, 0).left(), 32 + 45);
    EXPECT_EQ(cell.top() - grid.cellRect(0, 2).top(), 32 + 20);
    EXPECT_EQ(pixelAt(grid, cell.center()), QColor(Qt::white));
    // Cell (0,3) lies in the fixed heading row, so it takes FlexGrid::defaultBackColor(true)
    // rather than the white of body cells.
    EXPECT_EQ(pixelAt(grid, grid.cellRect(0, 3).center()), FlexGrid::defaultBackColor(true));

    model.setBackColor(2, 2, GridModel::rgb(230, 255, 160));
    EXPECT_EQ(pixelAt(grid, cell.center()), QColor(230, 255, 160)) << "the view repaints on a model change";

    model.setText(2, 3, "WWWWWW");
    model.setForeColor(2, 3, GridModel::rgb(255, 0, 0));
    const QImage image = grid.grab().toImage();
    // Counts pixels that are clearly red, so grey or white pixels inside the cell do not add to
    // the total.
    int red = 0;
    const QRect textCell = grid.cellRect(2, 3);
    for (int x = textCell.left(); x < textCell.right(); ++x)
        for (int y = textCell.top(); y < textCell.bottom(); ++y)
            red += image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 100;
    EXPECT_GT(red, 10) << "the text is drawn in its fore colour";

    // Dropping to 2 rows removes cells painted earlier; the next paint must still work, and the
    // one body row left keeps its 20-pixel height.
    model.setRows(2);
    EXPECT_NO_THROW(grid.grab());
    EXPECT_EQ(grid.cellRect(1, 2).height(), 20);
}

TEST(FlexGrid, AClickMovesTheCurrentCellBetweenLeaveAndEnter) {
    orvex::test::qtApp();
    FlexGrid grid;
    layOut(grid.model(), 4);
    grid.resize(640, 200);
    grid.show();
    // Each handler logs the state as it is when the signal fires, so the list records both the
    // order of signals and the current cell at each step.
    QStringList events;
    QObject::connect(
        &grid, &FlexGrid::mouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint&) {
            events << QStringLiteral("down%1 %2,%3").arg(int(b)).arg(grid.mouseRow()).arg(grid.mouseCol());
        });
    QObject::connect(&grid, &FlexGrid::leaveCell, [&] {
        events << QStringLiteral("leave %1,%2").arg(grid.model().row()).arg(grid.model().col());
    });
    QObject::connect(&grid, &FlexGrid::enterCell, [&] {
        events << QStringLiteral("enter %1,%2").arg(grid.model().row()).arg(grid.model().col());
    });
    QObject::connect(&grid, &FlexGrid::clicked, [&] { events << QStringLiteral("click"); });

    click(grid, grid.cellRect(3, 4).center());
    // The current cell starts at (1,1), the first cell past the fixed row and column. The click
    // moves it to (3,4) between leaveCell and enterCell, and clicked comes last.
    EXPECT_EQ(events, QStringList({"down1 3,4", "leave 1,1", "enter 3,4", "click"}));
    EXPECT_EQ(grid.model().row(), 3);
    EXPECT_EQ(grid.model().col(), 4);

    events.clear();
    click(grid, grid.cellRect(2, 0).center());
    EXPECT_EQ(events, QStringList({"down1 2,0", "click"})) << "a fixed cell does not become current";
    events.clear();
    // On a right click the test expects no leave, enter or click, and the current row stays 3.
    click(grid, grid.cellRect(2, 2).center(), Qt::RightButton);
    EXPECT_EQ(events, QStringList({"down2 2,2"})) << "the right button only reports where it went down";
    EXPECT_EQ(grid.model().row(), 3);

    events.clear();
    // The key goes to the grid itself, not its viewport; Up moves the current cell one row, from
    // (3,4) to (2,4).
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &up);
    EXPECT_EQ(events, QStringList({"leave 3,4", "enter 2,4"}));
}

TEST(FlexGrid, ScrollsUnderItsFixedRowAndPlacesTheEditorOverACell) {
    orvex::test::qtApp();
    QWidget window;
    window.resize(800, 300);
    // The grid is a child of the window so that the editor, another child of it, is placed in the
    // same coordinates.
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(10, 20, 640, 160);
    layOut(grid->model(), 40);
    grid->model().setText(5, 3, "12.5");
    window.show();

    int scrolls = 0;
    QObject::connect(grid, &FlexGrid::scrolled, [&] { ++scrolls; });
    const QRect before = grid->cellRect(5, 3);
    // Worked: moving the top row from 1 to 3 takes rows 1 and 2, 20 pixels each, out of view, so
    // row 5 rises 40 pixels.
    grid->setTopRow(3);
    EXPECT_EQ(grid->topRow(), 3);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(grid->cellRect(5, 3).top(), before.top() - 2 * 20);
    EXPECT_EQ(grid->cellRect(0, 3).top(), grid->viewport()->pos().y()) << "the heading row stays";
    // A top row past the end is clamped to the vertical scroll bar's maximum, which stays below
    // the row count.
    grid->setTopRow(1000);
    EXPECT_EQ(grid->topRow(), grid->verticalScrollBar()->maximum());
    EXPECT_LT(grid->topRow(), 40);

    grid->setTopRow(1);
    grid->model().setCurrent(5, 3);
    // cellLeft is in twips. Column 3 starts after 32 + 45 + 60 pixels of columns 0 to 2, plus the
    // viewport offset, all multiplied by 15.
    EXPECT_EQ(grid->cellLeft(), (32 + 45 + 60) * 15 + grid->viewport()->pos().x() * 15);
    EXPECT_EQ(grid->cellWidth(), 1275) << "1280 twips drawn as 85 pixels";

    CellEditor editor(&window);
    editor.setKeyFilter(CellEditor::numericKey);
    QString refused;
    QObject::connect(&editor, &CellEditor::keyRefused, [&](QChar c) { refused += c; });
    editor.setText(QString::fromStdString(grid->model().text(5, 3)));
    // cellRect is relative to the grid while the editor's parent is the window, so the editor's
    // geometry is expected shifted by the grid's position.
    editor.placeOver(*grid, 5, 3);
    EXPECT_EQ(editor.geometry(), grid->cellRect(5, 3).translated(grid->pos()));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.selectedText(), QStringLiteral("12.5"));
    // The whole text starts selected, so the first accepted key, "-", replaces "12.5". The
    // numericKey filter then takes the digit, "/" and ".", and reports "a" and "x" through
    // keyRefused.
    for (const char* key : {"a", "-", "7", "/", "x", ".", "1"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QCoreApplication::sendEvent(&editor, &press);
    }
    EXPECT_EQ(editor.text(), QStringLiteral("-7/.1"));
    EXPECT_EQ(refused, QStringLiteral("ax"));
}

TEST(FlexGrid, OutlivesAModelThatGoesFirst) {
    orvex::test::qtApp();
    FlexGrid grid;
    auto model = std::make_unique<GridModel>(5, 5);
    grid.setModel(model.get());
    grid.show();
    // The model dies before the grid. grid.model() must then refer to a live model, which has 2
    // rows, not to the deleted 5 by 5 one.
    model.reset();
    EXPECT_NO_THROW(grid.grab());
    EXPECT_EQ(grid.model().rows(), 2) << "back to its own model";
}
