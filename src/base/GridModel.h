#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvex {

/// Placement of a cell's text: horizontal then vertical; General puts text that reads as a
/// number at the right and other text at the left, vertically centred.
enum class GridAlignment {
    LeftTop,
    LeftCenter,
    LeftBottom,
    CenterTop,
    CenterCenter,
    CenterBottom,
    RightTop,
    RightCenter,
    RightBottom,
    General,
};

/// What changed in a grid, for the views that show it.
enum class GridChange {
    Cell,      // the text or look of cell (row, col)
    Layout,    // rows, columns, fixed rows or columns, widths, heights or alignments
    Current,   // the current cell moved
    Destroyed, // the model is going away; views must drop it
};

/// The contents of a text grid (the lens grid, the result tables), held on the engine side so that
/// engine code can write cells without a window: texts, colours, bold flags, sizes, fixed rows and
/// columns and the current cell. The Qt grid is a view that observes it.
///
/// Cells belong to row numbers: shrinking the grid drops the removed rows with their texts and
/// colours, growing it adds empty, uncoloured rows, and the rows that stay keep their cells.
/// Every row and column index is checked; one outside the grid throws IndexOutOfRangeError.
class GridModel {
  public:
    /// A colour as the number RGB(r, g, b) gives: red in the low byte, then green, then blue (0xBBGGRR).
    using Color = std::int32_t;
    /// The colour of a cell that was never given one: the view's own (white, or the fixed-cell shade).
    static constexpr Color DefaultColor = -1;
    /// The colour number of red, green and blue from 0 to 255.
    static constexpr Color rgb(int r, int g, int b) {
        return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
    }

    static constexpr int DefaultColWidthTwips = 960;
    static constexpr int DefaultRowHeightTwips = 240;

    struct Cell {
        std::string text;
        Color backColor = DefaultColor;
        Color foreColor = DefaultColor;
        bool bold = false;
    };

    /// Called after each change with the cell concerned, or -1, -1 for a change of the whole grid.
    using Observer = std::function<void(GridChange change, int row, int col)>;

    /// A grid of `rows` by `cols` empty cells with one fixed row and one fixed column.
    GridModel(int rows = 2, int cols = 2);
    ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    /// The number of rows, fixed ones included.
    int rows() const { return m_rows; }
    /// The number of columns, fixed ones included.
    int cols() const { return m_cols; }
    /// Sets the row count; throws IndexOutOfRangeError below the fixed rows.
    void setRows(int rows);
    /// Sets the column count; throws IndexOutOfRangeError below the fixed columns.
    void setCols(int cols);
    /// The number of heading rows at the top, which do not scroll.
    int fixedRows() const { return m_fixedRows; }
    /// The number of heading columns at the left, which do not scroll.
    int fixedCols() const { return m_fixedCols; }
    /// Sets the fixed (heading) rows; throws IndexOutOfRangeError when not within 0..rows.
    void setFixedRows(int n);
    /// Sets the fixed (heading) columns; throws IndexOutOfRangeError when not within 0..cols.
    void setFixedCols(int n);

    /// The cell at (row, col); throws IndexOutOfRangeError outside the grid.
    const Cell& cell(int row, int col) const;
    /// The cell's text; throws IndexOutOfRangeError outside the grid.
    const std::string& text(int row, int col) const { return cell(row, col).text; }
    /// The cell's back colour, DefaultColor if never set; throws IndexOutOfRangeError outside the grid.
    Color backColor(int row, int col) const { return cell(row, col).backColor; }
    /// The cell's text colour, DefaultColor if never set; throws IndexOutOfRangeError outside the grid.
    Color foreColor(int row, int col) const { return cell(row, col).foreColor; }
    /// Whether the cell's text is bold; throws IndexOutOfRangeError outside the grid.
    bool bold(int row, int col) const { return cell(row, col).bold; }
    /// Sets the cell's text; throws IndexOutOfRangeError outside the grid.
    void setText(int row, int col, const std::string& text);
    /// Sets the cell's back colour; throws IndexOutOfRangeError outside the grid.
    void setBackColor(int row, int col, Color color);
    /// Sets the cell's text colour; throws IndexOutOfRangeError outside the grid.
    void setForeColor(int row, int col, Color color);
    /// Sets whether the cell's text is bold; throws IndexOutOfRangeError outside the grid.
    void setBold(int row, int col, bool bold);

    /// The column's width in twips (15 twips = 1 pixel); throws IndexOutOfRangeError outside the grid.
    int colWidth(int col) const;
    /// Sets the column's width in twips (negative counts as 0); throws IndexOutOfRangeError outside.
    void setColWidth(int col, int twips);
    /// The row's height in twips; throws IndexOutOfRangeError outside the grid.
    int rowHeight(int row) const;
    /// Sets the row's height in twips (negative counts as 0); throws IndexOutOfRangeError outside.
    void setRowHeight(int row, int twips);
    /// The alignment of the column's texts; throws IndexOutOfRangeError outside the grid.
    GridAlignment colAlignment(int col) const;
    /// Sets the alignment of the column's texts; throws IndexOutOfRangeError outside the grid.
    void setColAlignment(int col, GridAlignment alignment);

    /// The current cell's row; a grid that shrinks below it moves it to its last row.
    int row() const { return m_row; }
    /// The current cell's column; a grid that shrinks below it moves it to its last column.
    int col() const { return m_col; }
    /// Moves the current cell to another row; throws IndexOutOfRangeError outside the grid.
    void setRow(int row);
    /// Moves the current cell to another column; throws IndexOutOfRangeError outside the grid.
    void setCol(int col);
    /// Moves the current cell; throws IndexOutOfRangeError outside the grid.
    void setCurrent(int row, int col);

    /// Registers an observer and returns the id that removes it.
    int addObserver(Observer observer);
    /// Stops telling the observer of that id; an unknown id is ignored.
    void removeObserver(int id);

  private:
    std::size_t index(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void notify(GridChange change, int row, int col);

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    std::vector<Cell> m_cells; // row-major
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::vector<GridAlignment> m_alignments;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextObserver = 1;
};

} // namespace orvex
