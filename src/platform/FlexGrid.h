#pragma once
#include "base/GridModel.h"

#include <QAbstractScrollArea>

#include <memory>

namespace orvex::platform {

/// The text grid of the lens data window and the result tables: a view of a GridModel, which holds
/// every text, colour, size and the current cell, so engine code can write the grid without a
/// window. The view repaints whenever the model changes.
///
/// Fixed rows and columns stay in place while the rest scrolls by whole rows and columns. A left
/// click on a cell that is not fixed makes it current; leaveCell() comes before the change and
/// enterCell() after it; so do the arrow, Page and Home/End keys. A current cell moved by code
/// (through the model) raises neither. Sizes in the model are twips; positions of the view are
/// pixels in the grid's own coordinates unless a name says twips.
class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    /// The model shown: the grid's own until setModel() gives another.
    GridModel& model() { return *m_model; }
    const GridModel& model() const { return *m_model; }
    /// Shows another model (not owned; it may go first, the grid then returns to its own);
    /// nullptr returns to the grid's own.
    void setModel(GridModel* model);

    /// The first row and column of the scrolling part that are in view.
    int topRow() const { return m_top; }
    void setTopRow(int row);
    int leftCol() const { return m_left; }
    void setLeftCol(int col);

    /// The row and column under the pointer at the last mouse event; -1 outside the cells.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    /// Where cell (row, col) is drawn, in pixels relative to the grid; a scrolled-out cell lies
    /// outside the visible part.
    QRect cellRect(int row, int col) const;
    /// The part of cellRect(row, col) that the cell's text is drawn in; a longer text is cut.
    QRect cellTextRect(int row, int col) const;
    /// The cell at a point given in the grid's coordinates; false outside the cells.
    bool cellAt(const QPoint& pos, int* row, int* col) const;
    /// The current cell's left, top, width and height in twips relative to the grid.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;

    /// The colours of cells that were never given one.
    static QColor defaultBackColor(bool fixed);
    static QColor defaultForeColor();

  signals:
    void enterCell();
    void leaveCell();
    void clicked();
    void doubleClicked();
    /// A mouse button went down; pos in the grid's coordinates. Sent before the current cell moves.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    /// A key that the grid does not use for moving; text is empty for keys without a character.
    void keyPressed(int key, const QString& text);
    void scrolled();
    void gotFocus();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void observe(GridModel* model);
    void modelChanged(GridChange change);
    int rowHeightPx(int row) const;
    int colWidthPx(int col) const;
    int rowY(int row) const; // viewport coordinates
    int colX(int col) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    void updateScrollBars();
    void moveCurrent(int row, int col);
    void ensureVisible(int row, int col);
    void trackMouse(const QPoint& viewportPos);

    std::unique_ptr<GridModel> m_own;
    GridModel* m_model = nullptr;
    int m_observer = 0;
    int m_top = 1;
    int m_left = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_pressed = false;
    bool m_syncing = false;
};

} // namespace orvex::platform
