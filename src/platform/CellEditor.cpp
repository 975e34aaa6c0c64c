/*
 * Places controls over grid cells and runs the floating cell editor. placeOverCell() moves a
 * cell's rectangle into the parent's coordinates, and the editor drops the single printable
 * characters its filter refuses.
 */
#include "platform/CellEditor.h"

#include "platform/FlexGrid.h"

#include <QKeyEvent>

namespace orvex::platform {

void placeOverCell(QWidget* control, const FlexGrid& grid, int row, int col, bool keepHeight) {
    // cellRect is in the grid's coordinates; adding grid.pos() gives the parent's, which is why
    // the control must share that parent.
    const QRect cell = grid.cellRect(row, col).translated(grid.pos());
    control->setGeometry(cell.left(), cell.top(), cell.width(),
                         keepHeight ? control->height() : cell.height());
}

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    hide();
}

void CellEditor::placeOver(const FlexGrid& grid, int row, int col) {
    placeOverCell(this, grid, row, col);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // With no filter set every key passes; a refused key is reported and swallowed, never reaching
    // QLineEdit.
    if (m_filter && text.size() == 1 && text[0].isPrint() && !m_filter(text[0])) {
        emit keyRefused(text[0]);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace orvex::platform
