#pragma once
#include "layout/LayoutPicture.h"
#include "layout/LayoutView.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <optional>

class QAction;
class QEvent;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QMdiSubWindow;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::layout {

/// The frame the layout and footprint windows share: a menu bar of their own, a client area under it
/// laid out in twips, the window list, activation and resize hooks, the size given at load, and the
/// close that brings every maximised window but the frame back to normal size.
class LayoutWindowFrame : public QWidget {
    Q_OBJECT
  public:
    ~LayoutWindowFrame() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    /// The area below the menu bar that holds the window's controls.
    QWidget* client() const { return m_client; }

  protected:
    /// Where the window goes when it is first shown.
    enum class Placement { OneThird, FrameDefault };

    LayoutWindowFrame(const QString& caption, int widthTwips, int heightTwips, Placement placement,
                      QWidget* parent);

    /// A command of the menu bar.
    QAction* addMenuCommand(const char* name, const QString& caption);
    /// The menu listing the frame's open child windows.
    QMenu* addWindowList(const QString& caption);

    /// Runs every time the window becomes the active one.
    virtual void Form_Activate() {}
    /// Runs on every resize of the visible window, the first show included.
    virtual void Form_Resize() {}

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void followSubWindowActivation();

    QMenuBar* m_menuBar;
    QWidget* m_client;
    Placement m_placement;
    int m_widthTwips;
    int m_heightTwips;
    bool m_placed = false;
    QMdiSubWindow* m_activationSource = nullptr;
};

/// Places a control at a position and size given in twips.
void placeInTwips(QWidget* control, int left, int top, int width, int height);

/// A named label at a position and size in twips.
QLabel* labelInTwips(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                     int height);

/// Gives a control a solid back colour, and its text a colour when one is given.
void setColours(QWidget* widget, const QColor& back, std::optional<QColor> text = {});

/// Clears the picture and prints why it shows nothing, so that no earlier drawing looks current.
void showPictureFailure(platform::PictureBox& picture, const QString& status);

/// Draws a layout picture in the view: the scale bar in `scaleColour` (before the items or after
/// them), the items, then the notes in red along the bottom. An invalid picture shows its status.
void paintLayoutPicture(platform::PictureBox& box, const LayoutPicture& picture, const LayoutView& view,
                        const QColor& scaleColour, bool scaleBarFirst);

/// The zoom rectangle dragged over a layout picture: shown from the press point to the pointer, its
/// border white on a black picture and black otherwise.
class ZoomDrag {
  public:
    explicit ZoomDrag(platform::PictureBox* picture);

    bool active() const { return m_active; }
    /// Mouse down at a point in the picture's user units.
    void press(const QPointF& at, bool blackBackground);
    /// Mouse move: the rectangle follows the pointer while a drag is on.
    void move(const QPointF& at);
    /// Mouse up: hides the rectangle and gives the view to zoom to, if any.
    std::optional<LayoutView> release(const QPointF& at, const LayoutView& view);

    /// The picture's mouse events of a layout window: the caption shows the pointer's place after
    /// `caption`, a press starts the rectangle, a move drags it, a release gives the view to zoom to.
    /// False for an event that is not one of these.
    bool mouseEvent(QEvent* event, QWidget* window, const QString& caption, const LayoutView& view,
                    bool blackBackground, std::optional<LayoutView>& zoomed);

  private:
    platform::PictureBox* m_picture;
    QFrame* m_shape;
    QPointF m_press;
    bool m_active = false;
};

/// The pointer's place as the layout windows' captions show it: "X:  1.000   Y;  2.000".
QString pointerText(const QPointF& at);

} // namespace orvex::layout
