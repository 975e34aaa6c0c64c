/*
 * Draws a GridModel in a scroll area and drives it from the mouse and keyboard. The scroll bars'
 * values are the first scrolling row and column (m_top, m_left), and each pixel position is summed
 * row by row or column by column from the model's twip sizes. The view observes its model, falls
 * back to its own model when the shown one is destroyed, and recomputes the scroll ranges on
 * layout changes and resizes. User moves go through moveCurrent: it raises leaveCell, rechecks the
 * grid and the target cell, sets the model's current cell, scrolls it into view and raises
 * enterCell. Each emission that handlers might answer by deleting the grid is followed by a
 * QPointer check.
 */
#include "platform/FlexGrid.h"

#include "platform/ColorRef.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace orvex::platform {

namespace {

// General alignment right-aligns text that parses as a number and left-aligns the rest, both
// vertically centred; for example "3.5" goes right and "abc" goes left.
Qt::Alignment qtAlignment(GridAlignment alignment, const QString& text) {
    switch (alignment) {
    case GridAlignment::LeftTop:
        return Qt::AlignLeft | Qt::AlignTop;
    case GridAlignment::LeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlignment::LeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case GridAlignment::CenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case GridAlignment::CenterCenter:
        return Qt::AlignCenter;
    case GridAlignment::CenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case GridAlignment::RightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case GridAlignment::RightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::RightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    case GridAlignment::General:
        break;
    }
    bool number = false;
    text.toDouble(&number);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

constexpr int TextMargin = 2;

// Insets by TextMargin on both sides, plus one pixel on the right and bottom, so text stays off
// the grid lines drawn on each cell's right and bottom edges.
QRect textArea(const QRect& cell) {
    return cell.adjusted(TextMargin, 0, -TextMargin - 1, -1);
}

} // namespace

// Starts on its own model, so m_model is null only briefly inside modelChanged.
FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent), m_own(std::make_unique<GridModel>()) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    observe(m_own.get());
}

// Unregisters from the model currently shown, so that model never calls back into a destroyed
// grid.
FlexGrid::~FlexGrid() {
    if (m_model)
        m_model->removeObserver(m_observer);
}

void FlexGrid::setModel(GridModel* model) {
    observe(model ? model : m_own.get());
}

// Removes the old observer first, so only one model calls back, then resets scrolling to the first
// non-fixed row and column before updateScrollBars clamps them to the new model.
void FlexGrid::observe(GridModel* model) {
    if (m_model)
        m_model->removeObserver(m_observer);
    m_model = model;
    m_observer = m_model->addObserver([this](GridChange change, int, int) { modelChanged(change); });
    m_top = m_model->fixedRows();
    m_left = m_model->fixedCols();
    updateScrollBars();
    viewport()->update();
}

// On Destroyed, m_model is cleared before observe, so observe does not remove an observer from a
// model that is going away.
void FlexGrid::modelChanged(GridChange change) {
    switch (change) {
    case GridChange::Destroyed:
        m_model = nullptr;
        observe(m_own.get());
        return;
    case GridChange::Layout:
        updateScrollBars();
        break;
    case GridChange::Cell:
    case GridChange::Current:
        break;
    }
    viewport()->update();
}

int FlexGrid::rowHeightPx(int row) const {
    return twipsToPixels(m_model->rowHeight(row));
}

int FlexGrid::colWidthPx(int col) const {
    return twipsToPixels(m_model->colWidth(col));
}

// Fixed rows are summed from zero. A scrolling row adds the heights from m_top up to itself, or
// subtracts the heights between itself and m_top when it lies above the view. Example: fixed row 0
// is 20 px, m_top is 3 and rows are 15 px: row 5 is at 20+30 = 50 and row 1 at 20-30 = -10.
int FlexGrid::rowY(int row) const {
    const int fixed = m_model->fixedRows();
    int y = 0;
    for (int r = 0; r < std::min(row, fixed); ++r)
        y += rowHeightPx(r);
    if (row < fixed)
        return y;
    for (int r = m_top; r < row; ++r)
        y += rowHeightPx(r);
    for (int r = row; r < m_top; ++r)
        y -= rowHeightPx(r);
    return y;
}

// Mirrors rowY for columns, using m_left.
int FlexGrid::colX(int col) const {
    const int fixed = m_model->fixedCols();
    int x = 0;
    for (int c = 0; c < std::min(col, fixed); ++c)
        x += colWidthPx(c);
    if (col < fixed)
        return x;
    for (int c = m_left; c < col; ++c)
        x += colWidthPx(c);
    for (int c = col; c < m_left; ++c)
        x -= colWidthPx(c);
    return x;
}

// Walks up from the last row while rows still fit below the fixed rows, giving the smallest top
// that shows the last row whole. Example: a 100 px viewport, one fixed row of 20 px and ten rows
// of 20 px leave 80 px, four rows fit, and top is 6. The result is capped at the last row and kept
// at least at fixed.
int FlexGrid::maxTopRow() const {
    const int fixed = m_model->fixedRows();
    int room = viewport()->height();
    for (int r = 0; r < fixed; ++r)
        room -= rowHeightPx(r);
    int top = m_model->rows();
    while (top > fixed && room >= rowHeightPx(top - 1)) {
        room -= rowHeightPx(top - 1);
        --top;
    }
    return std::min(top, std::max(m_model->rows() - 1, fixed));
}

// Mirrors maxTopRow for columns and the viewport's width.
int FlexGrid::maxLeftCol() const {
    const int fixed = m_model->fixedCols();
    int room = viewport()->width();
    for (int c = 0; c < fixed; ++c)
        room -= colWidthPx(c);
    int left = m_model->cols();
    while (left > fixed && room >= colWidthPx(left - 1)) {
        room -= colWidthPx(left - 1);
        --left;
    }
    return std::min(left, std::max(m_model->cols() - 1, fixed));
}

// Clamps m_top and m_left into the new ranges before setting the bars. Each page step is the count
// of rows or columns past the maximum top or left; in the example above 10 - 6 = 4, which Page Up
// and Page Down then use.
void FlexGrid::updateScrollBars() {
    const int fixedRows = m_model->fixedRows();
    const int fixedCols = m_model->fixedCols();
    const int maxTop = std::max(maxTopRow(), fixedRows);
    const int maxLeft = std::max(maxLeftCol(), fixedCols);
    m_top = std::clamp(m_top, fixedRows, maxTop);
    m_left = std::clamp(m_left, fixedCols, maxLeft);
    // The scroll bars follow the model here; that is no scrolling by the user.
    m_syncing = true;
    // A new range can clamp and move the value, which would call scrollContentsBy; m_syncing makes
    // that call return without emitting scrolled.
    verticalScrollBar()->setRange(fixedRows, maxTop);
    verticalScrollBar()->setPageStep(std::max(1, maxTop == fixedRows ? 1 : m_model->rows() - maxTop));
    verticalScrollBar()->setValue(m_top);
    horizontalScrollBar()->setRange(fixedCols, maxLeft);
    horizontalScrollBar()->setPageStep(std::max(1, maxLeft == fixedCols ? 1 : m_model->cols() - maxLeft));
    horizontalScrollBar()->setValue(m_left);
    m_syncing = false;
}

// Goes through the scroll bar, so its range clamps the row and scrollContentsBy updates m_top and
// emits scrolled.
void FlexGrid::setTopRow(int row) {
    verticalScrollBar()->setValue(row);
}

void FlexGrid::setLeftCol(int col) {
    horizontalScrollBar()->setValue(col);
}

// Ignores the pixel deltas: the bars count rows and columns, so the new top and left are read from
// their values.
void FlexGrid::scrollContentsBy(int, int) {
    if (m_syncing)
        return;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    if (top == m_top && left == m_left)
        return;
    m_top = top;
    m_left = left;
    viewport()->update();
    emit scrolled();
}

// Shifted by the viewport's offset so the rectangle is in the grid widget's coordinates rather
// than the viewport's.
QRect FlexGrid::cellRect(int row, int col) const {
    const QRect cell(colX(col), rowY(row), colWidthPx(col), rowHeightPx(row));
    return cell.translated(viewport()->geometry().topLeft());
}

QRect FlexGrid::cellTextRect(int row, int col) const {
    return textArea(cellRect(row, col));
}

// On reaching the first scrolling row, each walk jumps to m_top and skips rows scrolled out above.
// It stops once the running position passes the point, so a point beyond the last row or column
// finds no cell.
bool FlexGrid::cellAt(const QPoint& pos, int* row, int* col) const {
    const QPoint p = pos - viewport()->geometry().topLeft();
    if (p.x() < 0 || p.y() < 0 || p.x() >= viewport()->width() || p.y() >= viewport()->height())
        return false;
    int foundRow = -1;
    for (int r = 0, y = 0; r < m_model->rows() && y <= p.y(); ++r) {
        if (r == m_model->fixedRows())
            r = std::max(r, m_top);
        if (r >= m_model->rows())
            break;
        if (p.y() < y + rowHeightPx(r)) {
            foundRow = r;
            break;
        }
        y += rowHeightPx(r);
    }
    int foundCol = -1;
    for (int c = 0, x = 0; c < m_model->cols() && x <= p.x(); ++c) {
        if (c == m_model->fixedCols())
            c = std::max(c, m_left);
        if (c >= m_model->cols())
            break;
        if (p.x() < x + colWidthPx(c)) {
            foundCol = c;
            break;
        }
        x += colWidthPx(c);
    }
    if (foundRow < 0 || foundCol < 0)
        return false;
    *row = foundRow;
    *col = foundCol;
    return true;
}

// Converts the pixel rectangle of the model's current cell back to twips, rounded to whole twips.
int FlexGrid::cellLeft() const {
    return qRound(pixelsToTwips(cellRect(m_model->row(), m_model->col()).left()));
}

int FlexGrid::cellTop() const {
    return qRound(pixelsToTwips(cellRect(m_model->row(), m_model->col()).top()));
}

int FlexGrid::cellWidth() const {
    return qRound(pixelsToTwips(colWidthPx(m_model->col())));
}

int FlexGrid::cellHeight() const {
    return qRound(pixelsToTwips(rowHeightPx(m_model->row())));
}

QColor FlexGrid::defaultBackColor(bool fixed) {
    return fixed ? QColor(192, 192, 192) : QColor(Qt::white);
}

QColor FlexGrid::defaultForeColor() {
    return QColor(Qt::black);
}

// Fills grey first, so the area past the last row or column shows grey. Each loop jumps from the
// fixed part to m_top or m_left and stops at the first cell that starts beyond the viewport.
void FlexGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const GridModel& model = *m_model;
    const QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    const int width = viewport()->width();
    const int height = viewport()->height();
    for (int r = 0; r < model.rows(); ++r) {
        if (r >= model.fixedRows() && r < m_top)
            r = m_top;
        if (r >= model.rows())
            break;
        const int y = rowY(r);
        if (y >= height)
            break;
        const int h = rowHeightPx(r);
        for (int c = 0; c < model.cols(); ++c) {
            if (c >= model.fixedCols() && c < m_left)
                c = m_left;
            if (c >= model.cols())
                break;
            const int x = colX(c);
            if (x >= width)
                break;
            const QRect cell(x, y, colWidthPx(c), h);
            const bool fixed = r < model.fixedRows() || c < model.fixedCols();
            const GridModel::Cell& content = model.cell(r, c);
            // A cell left at DefaultColor uses the fixed or normal background; any other value is
            // converted from its colour reference.
            painter.fillRect(cell, content.backColor == GridModel::DefaultColor
                                       ? defaultBackColor(fixed)
                                       : colorFromRef(content.backColor));
            // Fixed cells get black lines and others light grey; only the right and bottom edges
            // are drawn, so neighbouring cells share lines.
            painter.setPen(fixed ? QColor(0, 0, 0) : QColor(192, 192, 192));
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            if (!content.text.empty()) {
                const QString text = QString::fromStdString(content.text);
                painter.setFont(content.bold ? bold : normal);
                painter.setPen(content.foreColor == GridModel::DefaultColor
                                   ? defaultForeColor()
                                   : colorFromRef(content.foreColor));
                painter.drawText(textArea(cell),
                                 int(qtAlignment(model.colAlignment(c), text)) | Qt::TextSingleLine, text);
            }
            // The dotted rectangle marks the current cell only while the grid has focus, and never
            // on a fixed cell.
            if (hasFocus() && r == model.row() && c == model.col() && !fixed) {
                QPen pen(Qt::black, 1, Qt::DotLine);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Takes a viewport point and shifts it into grid coordinates for cellAt; outside the cells both
// become -1.
void FlexGrid::trackMouse(const QPoint& viewportPos) {
    int row = -1;
    int col = -1;
    if (!cellAt(viewportPos + viewport()->geometry().topLeft(), &row, &col))
        row = col = -1;
    m_mouseRow = row;
    m_mouseCol = col;
}

// Row and column are captured before mouseDown because a handler may change the model or delete
// the grid. m_pressed records a left press so the release raises clicked only for a press made on
// this grid.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    trackMouse(pos);
    m_pressed = event->button() == Qt::LeftButton;
    const int row = m_mouseRow;
    const int col = m_mouseCol;
    QPointer<FlexGrid> self(this);
    emit mouseDown(event->button(), event->modifiers(), pos + viewport()->geometry().topLeft());
    if (!self)
        return;
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && row >= m_model->fixedRows() && col >= m_model->fixedCols())
        moveCurrent(row, col);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    trackMouse(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        emit clicked();
    }
}

// Sets m_pressed so the release that ends the double click also raises clicked.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    trackMouse(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        emit doubleClicked();
    }
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    trackMouse(event->position().toPoint());
}

// Moving keys act only when at least one scrolling row and column exist, and the start is first
// lifted out of the fixed area. Page keys move by the vertical bar's page step. Any other key goes
// to keyPressed and then, if the grid still exists, to the base class.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const GridModel& model = *m_model;
    const int firstRow = model.fixedRows();
    const int firstCol = model.fixedCols();
    if (model.rows() > firstRow && model.cols() > firstCol) {
        int row = std::max(model.row(), firstRow);
        int col = std::max(model.col(), firstCol);
        const int page = std::max(1, verticalScrollBar()->pageStep());
        bool moves = true;
        switch (event->key()) {
        case Qt::Key_Up:
            row = std::max(firstRow, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(model.rows() - 1, row + 1);
            break;
        case Qt::Key_Left:
            col = std::max(firstCol, col - 1);
            break;
        case Qt::Key_Right:
            col = std::min(model.cols() - 1, col + 1);
            break;
        case Qt::Key_PageUp:
            row = std::max(firstRow, row - page);
            break;
        case Qt::Key_PageDown:
            row = std::min(model.rows() - 1, row + page);
            break;
        case Qt::Key_Home:
            col = firstCol;
            break;
        case Qt::Key_End:
            col = model.cols() - 1;
            break;
        default:
            moves = false;
        }
        if (moves) {
            moveCurrent(row, col);
            return;
        }
    }
    QPointer<FlexGrid> self(this);
    emit keyPressed(event->key(), event->text());
    if (self)
        QAbstractScrollArea::keyPressEvent(event);
}

// Repaints so the focus rectangle appears on the current cell.
void FlexGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit gotFocus();
}

// Moving to the cell that is already current raises no signals but still scrolls it into view.
void FlexGrid::moveCurrent(int row, int col) {
    if (row == m_model->row() && col == m_model->col()) {
        ensureVisible(row, col);
        return;
    }
    QPointer<FlexGrid> self(this);
    emit leaveCell();
    // A handler of leaveCell may have changed the grid; move only to a cell that still exists.
    if (!self || row >= m_model->rows() || col >= m_model->cols())
        return;
    m_model->setCurrent(row, col);
    ensureVisible(row, col);
    emit enterCell();
}

// A row above the view becomes the top. A row below it is brought in by raising the top one row at
// a time until the row's bottom fits, the top reaches the row, or the top reaches maxTopRow; each
// step emits scrolled.
void FlexGrid::ensureVisible(int row, int col) {
    if (row >= m_model->fixedRows()) {
        if (row < m_top) {
            setTopRow(row);
        } else {
            const int bottom = viewport()->height();
            while (m_top < row && rowY(row) + rowHeightPx(row) > bottom && m_top < maxTopRow())
                setTopRow(m_top + 1);
        }
    }
    if (col >= m_model->fixedCols()) {
        if (col < m_left) {
            setLeftCol(col);
        } else {
            const int right = viewport()->width();
            while (m_left < col && colX(col) + colWidthPx(col) > right && m_left < maxLeftCol())
                setLeftCol(m_left + 1);
        }
    }
}

} // namespace orvex::platform
