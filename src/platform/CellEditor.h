#pragma once
#include <QLineEdit>

#include <functional>

namespace orvex::platform {

class FlexGrid;

/// Lays a control exactly over cell (row, col) of a grid: the control must share the grid's parent.
/// With keepHeight the control keeps its own height (a drop-down list does).
void placeOverCell(QWidget* control, const FlexGrid& grid, int row, int col, bool keepHeight = false);

/// The text box that floats over the grid cell being typed into. It belongs to the window, beside
/// the grid; placeOver() moves it onto a cell, shows it, gives it the focus and selects its text.
/// A key filter drops the character keys it refuses (and reports them through keyRefused());
/// Backspace, Enter and keys without a character always pass.
class CellEditor : public QLineEdit {
    Q_OBJECT
  public:
    using KeyFilter = std::function<bool(QChar)>;

    explicit CellEditor(QWidget* parent = nullptr);

    void setKeyFilter(KeyFilter filter) { m_filter = std::move(filter); }
    /// The filter of number entry: "-", ".", "/" and the digits (codes 45 to 57).
    static bool numericKey(QChar c) { return c.unicode() >= 45 && c.unicode() <= 57; }

    void placeOver(const FlexGrid& grid, int row, int col);

  signals:
    void keyRefused(QChar key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeyFilter m_filter;
};

} // namespace orvex::platform
