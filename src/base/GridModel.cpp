/*
 * Implements the grid model as one row-major vector of cells, with one width and one alignment per
 * column, one height per row, the counts of fixed rows and columns, and the current cell. Every
 * read or write that takes a row or column first checks it with checkRow or checkCol, which throw
 * IndexOutOfRangeError through outOfRange. Every change then calls notify with the kind of change.
 * Resizing keeps the cell, width, height and alignment vectors in step with m_rows and m_cols, and
 * clamps the current cell back into the grid. Observers are stored as id and function pairs:
 * notify walks a copy of the list, and the destructor tells each one Destroyed.
 */
#include "base/GridModel.h"

#include "base/Errors.h"

#include <algorithm>

namespace orvex {

namespace {

// The message gives the allowed range as 0..count-1, so callers pass a count one above the highest
// valid value.
[[noreturn]] void outOfRange(const char* what, int value, int count) {
    throw IndexOutOfRangeError(std::string("Grid ") + what + " " + std::to_string(value) + " not in 0.." +
                               std::to_string(count - 1));
}

} // namespace

// There is at most one fixed row and one fixed column, and none when the count is 0. A negative
// count leaves zero fixed, and then setCols or setRows throws. Columns are set while m_rows is
// still 0, so setCols moves no cells; setRows then sizes the cells with the new column count. The
// current cell starts on the first non-fixed row and column where one exists: 2 by 2 gives (1, 1),
// and 1 by 1 gives (0, 0).
GridModel::GridModel(int rows, int cols) {
    m_fixedRows = std::min(1, std::max(rows, 0));
    m_fixedCols = std::min(1, std::max(cols, 0));
    setCols(cols);
    setRows(rows);
    m_row = std::min(m_fixedRows, std::max(m_rows - 1, 0));
    m_col = std::min(m_fixedCols, std::max(m_cols - 1, 0));
}

// The list is moved out first, so it is already empty while the observers are told. An observer
// that calls removeObserver during Destroyed therefore cannot change the list being walked.
GridModel::~GridModel() {
    auto observers = std::move(m_observers);
    for (auto& [id, observer] : observers)
        observer(GridChange::Destroyed, -1, -1);
}

// Cells are row-major, so resizing at the end drops or adds whole rows and leaves the kept rows'
// cells in place: 3 by 2 cut to 2 rows keeps cells 0..3.
void GridModel::setRows(int rows) {
    if (rows < m_fixedRows)
        outOfRange("row count", rows, m_fixedRows + 1);
    // Removed rows are destroyed with their cells; added ones start empty and uncoloured.
    m_cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_cols));
    m_rowHeights.resize(static_cast<std::size_t>(rows), DefaultRowHeightTwips);
    m_rows = rows;
    // Clamps the current row to the new count; max keeps it at 0 when the grid has no rows.
    m_row = std::min(m_row, std::max(m_rows - 1, 0));
    notify(GridChange::Layout, -1, -1);
}

void GridModel::setCols(int cols) {
    if (cols < m_fixedCols)
        outOfRange("column count", cols, m_fixedCols + 1);
    // A row-major vector cannot change its row length in place, so a new one is filled: each row's
    // first min(old, new) cells move to r * cols + c. For 2 by 3 cut to 2 columns, old index 4
    // (row 1, column 1) moves to 3.
    std::vector<Cell> cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(cols));
    const int keep = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < keep; ++c)
            cells[static_cast<std::size_t>(r) * cols + c] = std::move(m_cells[index(r, c)]);
    m_cells = std::move(cells);
    m_colWidths.resize(static_cast<std::size_t>(cols), DefaultColWidthTwips);
    m_alignments.resize(static_cast<std::size_t>(cols), GridAlignment::General);
    // Updated only after the copy, because index() reads the old width and checks columns against
    // it.
    m_cols = cols;
    m_col = std::min(m_col, std::max(m_cols - 1, 0));
    notify(GridChange::Layout, -1, -1);
}

void GridModel::setFixedRows(int n) {
    // n may equal m_rows, which makes every row fixed.
    if (n < 0 || n > m_rows)
        outOfRange("fixed row count", n, m_rows + 1);
    m_fixedRows = n;
    notify(GridChange::Layout, -1, -1);
}

void GridModel::setFixedCols(int n) {
    if (n < 0 || n > m_cols)
        outOfRange("fixed column count", n, m_cols + 1);
    m_fixedCols = n;
    notify(GridChange::Layout, -1, -1);
}

const GridModel::Cell& GridModel::cell(int row, int col) const {
    return m_cells[index(row, col)];
}

void GridModel::setText(int row, int col, const std::string& text) {
    m_cells[index(row, col)].text = text;
    notify(GridChange::Cell, row, col);
}

void GridModel::setBackColor(int row, int col, Color color) {
    m_cells[index(row, col)].backColor = color;
    notify(GridChange::Cell, row, col);
}

void GridModel::setForeColor(int row, int col, Color color) {
    m_cells[index(row, col)].foreColor = color;
    notify(GridChange::Cell, row, col);
}

void GridModel::setBold(int row, int col, bool bold) {
    m_cells[index(row, col)].bold = bold;
    notify(GridChange::Cell, row, col);
}

int GridModel::colWidth(int col) const {
    checkCol(col);
    return m_colWidths[static_cast<std::size_t>(col)];
}

void GridModel::setColWidth(int col, int twips) {
    checkCol(col);
    m_colWidths[static_cast<std::size_t>(col)] = std::max(twips, 0);
    notify(GridChange::Layout, -1, col);
}

int GridModel::rowHeight(int row) const {
    checkRow(row);
    return m_rowHeights[static_cast<std::size_t>(row)];
}

void GridModel::setRowHeight(int row, int twips) {
    checkRow(row);
    m_rowHeights[static_cast<std::size_t>(row)] = std::max(twips, 0);
    notify(GridChange::Layout, row, -1);
}

GridAlignment GridModel::colAlignment(int col) const {
    checkCol(col);
    return m_alignments[static_cast<std::size_t>(col)];
}

void GridModel::setColAlignment(int col, GridAlignment alignment) {
    checkCol(col);
    m_alignments[static_cast<std::size_t>(col)] = alignment;
    notify(GridChange::Layout, -1, col);
}

void GridModel::setRow(int row) {
    setCurrent(row, m_col);
}

void GridModel::setCol(int col) {
    setCurrent(m_row, col);
}

void GridModel::setCurrent(int row, int col) {
    checkRow(row);
    checkCol(col);
    // Both indexes are checked before either changes; moving to the cell that is already current
    // sends no notification.
    if (row == m_row && col == m_col)
        return;
    m_row = row;
    m_col = col;
    notify(GridChange::Current, row, col);
}

// Ids start at 1 and only grow, so an id that was removed is never given out again.
int GridModel::addObserver(Observer observer) {
    m_observers.emplace_back(m_nextObserver, std::move(observer));
    return m_nextObserver++;
}

void GridModel::removeObserver(int id) {
    std::erase_if(m_observers, [id](const auto& entry) { return entry.first == id; });
}

// Row-major: (1, 2) in a 3-column grid is 1 * 3 + 2 = 5. The checks throw before any element is
// reached.
std::size_t GridModel::index(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col);
}

void GridModel::checkRow(int row) const {
    if (row < 0 || row >= m_rows)
        outOfRange("row", row, m_rows);
}

void GridModel::checkCol(int col) const {
    if (col < 0 || col >= m_cols)
        outOfRange("column", col, m_cols);
}

void GridModel::notify(GridChange change, int row, int col) {
    // An observer may remove itself while being told; work on a copy.
    const auto observers = m_observers;
    // The copy is taken once, so an observer removed by another during this call is still told,
    // and one added during it is not.
    for (const auto& [id, observer] : observers)
        observer(change, row, col);
}

} // namespace orvex
