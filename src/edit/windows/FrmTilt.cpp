/*
 * A tilt and decentre editor window is built on AberrationFrame and holds a FlexGrid of values and
 * order marks, an inline numeric cell editor, an O.K button and two small axis sketches over the
 * DECENTER and TILT captions. Form_Activate rebuilds the grid from m_ws.lens and drops unconfirmed
 * typing; the constructor also calls it, so the grid is filled before the first show. A click on a
 * value column opens the editor over that cell, and a click on any other column toggles the order
 * mark. Leaving a cell, the grid regaining focus, or O.K writes the editor text into the grid, and
 * O.K then hands the whole grid to storeTiltGrid.
 */
#include "edit/windows/FrmTilt.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/TiltDecentre.h"
#include "edit/windows/EditWindows.h"
#include "platform/CellEditor.h"
#include "platform/FlexGrid.h"
#include "platform/LineControl.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace orvex::edit {

namespace {

// This is the length of each axis arm. The Y arm rises this far from the origin, so placing the
// origin this far below top puts the sketch's top edge exactly at top.
constexpr int kAxisLengthTwips = 450;

// The label is parented to parent, so Qt owns it and the caller does not need to keep the pointer.
QLabel* caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeTwips(label, left, top, width, height);
    return label;
}

} // namespace

FrmTilt::FrmTilt(Workspace& ws, FrameDesignCommands& frame, AppState& app, QWidget* parent)
    : AberrationFrame(analysis::AberrationWindow::FrmTilt, app, parent),
      MSFlexGrid1(new platform::FlexGrid(client())), txtDataEntry(new platform::CellEditor(client())),
      Command1(new QPushButton(QStringLiteral("O.K"), client())), m_ws(ws), m_frame(frame) {
    setBackColour(this, QColor(255, 224, 192));
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    txtDataEntry->setObjectName(QStringLiteral("txtDataEntry"));
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(MSFlexGrid1, 200, 1200, 9615, 3855);
    placeTwips(Command1, 6300, 240, 795, 315);
    txtDataEntry->setKeyFilter(&platform::CellEditor::numericKey);

    const QColor grey(224, 224, 224);
    QLabel* decenter = caption(client(), "Label1", QStringLiteral("DECENTER [mm.]"), 660, 840, 1995, 315);
    QLabel* tilt = caption(client(), "Label2", QStringLiteral("TILT [degree]"), 2700, 840, 2355, 315);
    for (QLabel* label : {decenter, tilt}) {
        setBackColour(label, grey);
        label->setAlignment(Qt::AlignCenter);
    }
    // The sketches sit at left 1200 and 3400 twips, above the DECENTER caption (660 to 2655) and
    // the TILT caption (2700 to 5055).
    drawAxes(1200, 150);
    drawAxes(3400, 150);

    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, &FrmTilt::MSFlexGrid1_Click);
    // Both signals commit, so typing reaches the grid before the current cell moves and also when
    // focus returns to the grid. CommitCellEdit returns at once when the editor is hidden, so the
    // extra calls do nothing.
    connect(MSFlexGrid1, &platform::FlexGrid::leaveCell, this, &FrmTilt::CommitCellEdit);
    connect(MSFlexGrid1, &platform::FlexGrid::gotFocus, this, &FrmTilt::CommitCellEdit);
    connect(Command1, &QPushButton::clicked, this, &FrmTilt::Command1_Click);
    connect(action(analysis::FrameItem::DeleteAllTiltDec), &QAction::triggered, this,
            &FrmTilt::DelTiltDec_Click);
    Form_Activate();
}

void FrmTilt::drawAxes(int left, int top) {
    // Z along the axis to the right, Y up, X out of the page drawn slanting down to the left.
    const int x0 = platform::twipsToPixels(left);
    // With top 150 and an arm of 450 twips, the origin is 600 twips down. Z ends one arm to the
    // right, Y ends at 150, and X ends half an arm to the left and a third of an arm lower.
    const int y0 = platform::twipsToPixels(top + kAxisLengthTwips);
    const int length = platform::twipsToPixels(kAxisLengthTwips);
    const QPoint origin(x0, y0);
    const QPoint ends[] = {{x0 + length, y0}, {x0, y0 - length}, {x0 - length / 2, y0 + length / 3}};
    const char* names[] = {"Z", "Y", "X"};
    for (int k = 0; k < 3; ++k) {
        // Lines and letters are parented to client(), so the window owns them and no pointers are
        // kept.
        auto* line = new platform::LineControl(client());
        line->setLine(origin, ends[k]);
        auto* label = new QLabel(QLatin1String(names[k]), client());
        // The label is sized first so that height() gives its text height. Z sits 3 px right of
        // its tip, Y and X sit 4 px left, and Y is raised by its own height so it stands above the
        // tip.
        label->adjustSize();
        label->move(ends[k] + QPoint(k == 0 ? 3 : -4, k == 1 ? -label->height() : 0));
    }
}

void FrmTilt::Form_Activate() {
    // Typing not confirmed with O.K is dropped with the rest of the grid.
    txtDataEntry->hide();
    try {
        // A throw partway through leaves a partly built grid, and the catch below accepts that.
        buildTiltGrid(MSFlexGrid1->model(), m_ws.lens);
    } catch (const std::exception&) {
        // The grid stays as far as it was built; O.K refuses a grid that does not match the design.
    }
}

void FrmTilt::MSFlexGrid1_Click() {
    GridModel& grid = MSFlexGrid1->model();
    const int row = grid.row();
    const int col = grid.col();
    // Clicks on row 0 are ignored, so only the rows below it can be edited.
    if (row < 1)
        return;
    // Columns DecenterY through TiltB hold values: the cell is tinted NonZeroBack and the editor
    // opens over it showing the cell's text. Every other column is an order cell and goes to
    // toggleTiltOrder.
    if (col >= tilt_grid::DecenterY && col <= tilt_grid::TiltB) {
        grid.setBackColor(row, col, tilt_grid::NonZeroBack);
        txtDataEntry->setText(QString::fromStdString(grid.text(row, col)));
        txtDataEntry->placeOver(*MSFlexGrid1, row, col);
    } else {
        toggleTiltOrder(grid, row, col);
    }
}

void FrmTilt::CommitCellEdit() {
    if (!txtDataEntry->isVisible())
        return;
    GridModel& grid = MSFlexGrid1->model();
    // The text goes to the grid's current cell, so this relies on that cell still being the one
    // the editor was placed over.
    grid.setText(grid.row(), grid.col(), txtDataEntry->text().toStdString());
    txtDataEntry->hide();
}

void FrmTilt::Command1_Click() {
    // The commit comes first so that text still in the editor is part of what storeTiltGrid reads.
    CommitCellEdit();
    const TiltStoreResult result = storeTiltGrid(MSFlexGrid1->model(), m_ws, m_frame);
    showMessages(result.messages, this);
    if (result.stored)
        close();
}

void FrmTilt::DelTiltDec_Click() {
    // Only the grid changes. Nothing reaches the design until O.K stores it, and the next
    // Form_Activate rebuild discards it.
    deleteAllTiltDecenter(MSFlexGrid1->model());
}

} // namespace orvex::edit
