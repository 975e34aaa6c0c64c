#pragma once
#include "layout/windows/LayoutWindowFrame.h"

#include <functional>
#include <memory>

namespace orvex::layout {

/// The frame of the two layout windows: a picture kept twice as wide as it is high and fitted again on
/// every resize, zoomed by dragging a rectangle over it, the caption showing the pointer's place over
/// it, and the menu bar Update, Exit, Print, Save as bmp file (and Help where the window has one) with
/// the window list.
class LayoutPictureFrame : public LayoutWindowFrame {
    Q_OBJECT
  public:
    ~LayoutPictureFrame() override;

    void Print_Click();
    void SaveImage_Click();

    const LayoutView& view() const { return m_view; }
    /// What the last drawing drew.
    const LayoutPicture& picture() const { return m_picture; }

  protected:
    /// `pointerCaption` leads the caption while the pointer is over the window.
    LayoutPictureFrame(const QString& caption, const QString& pointerCaption, int widthTwips, int heightTwips,
                       QWidget* parent);

    /// Names and places the picture (11800 x 5900 twips at left, top) and follows the mouse over it and
    /// over the client area.
    void setUpPicture(platform::PictureBox* picture, int left, int top);
    /// The menu bar; no Help item when `help` is empty.
    void addPictureMenu(const std::function<void()>& update, const std::function<void()>& help = {});
    /// Paints the last drawing in the view, its scale bar white on a black background.
    void paintPicture(bool scaleBarFirst);
    /// The picture's back colour of the background list's choice `index` (none for an index outside).
    void showBackground(int index, const QColor (&backgrounds)[3]);

    virtual bool blackBackground() const = 0;
    /// Places the surfaces, fits the view and draws.
    virtual void refit() = 0;
    /// Draws in the view the window holds.
    virtual void redraw() = 0;

    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    LayoutView m_view;
    LayoutPicture m_picture;

  private:
    QString m_pointerCaption;
    platform::PictureBox* m_box = nullptr;
    std::unique_ptr<ZoomDrag> m_zoom;
};

/// The rays of a fan of m rays each side of the chief ray, as the layouts' ray count shows them.
QString rayCountText(int m);

} // namespace orvex::layout
