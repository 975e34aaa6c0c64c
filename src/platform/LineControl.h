#pragma once
#include <QColor>
#include <QWidget>

namespace orvex::platform {

/// A line drawn on a window from (X1, Y1) to (X2, Y2), in pixels of its parent's coordinates. The
/// widget covers the line's bounding box and lets mouse events through.
class LineControl : public QWidget {
    Q_OBJECT
  public:
    explicit LineControl(QWidget* parent = nullptr);

    void setLine(const QPoint& p1, const QPoint& p2);
    QPoint p1() const { return m_p1; }
    QPoint p2() const { return m_p2; }
    void setColor(const QColor& color);
    void setLineWidth(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint m_p1;
    QPoint m_p2;
    QColor m_color = Qt::black;
    int m_width = 1;
};

} // namespace orvex::platform
