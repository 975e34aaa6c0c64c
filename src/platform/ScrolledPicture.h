#pragma once
#include "platform/PictureBox.h"

#include <QFrame>
#include <QScrollBar>

namespace orvex::platform {

/// A drawing surface larger than its window, seen through a bordered frame at the top left of the
/// window's client area, with a horizontal and a vertical scroll bar that show only when the surface
/// does not fit. The four controls are children of the host window; the host calls SetScrollBars()
/// from its resize handler. Scroll bar values are twips of the surface hidden to the left of, or
/// above, the frame, within 16-bit limits.
class ScrolledPicture {
  public:
    /// The surface has the given outer size in twips, fixed for the pane's life.
    ScrolledPicture(QWidget* host, int surfaceWidthTwips, int surfaceHeightTwips);
    ScrolledPicture(const ScrolledPicture&) = delete;
    ScrolledPicture& operator=(const ScrolledPicture&) = delete;

    /// The viewing frame; light yellow where the surface does not cover it.
    QFrame* const picOuter;
    /// The drawing surface; it keeps what is drawn on it.
    PictureBox* const picInner;
    QScrollBar* const hbarMarble;
    QScrollBar* const vbarMarble;

    /// Fits the frame to the host's client area and shows, hides and sets up both bars from the
    /// present sizes. A setting a bar cannot take (a range beyond 16 bits, a change step below 1 in a
    /// window shrunk to nothing) ends the arrangement there, leaving the rest as it was.
    void SetScrollBars();

    /// Makes one unit of both bars stand for this many twips (at least 1), so that a surface taller
    /// or wider than the 16-bit settings allow can still be scrolled end to end. The default is 1.
    void setTwipsPerBarUnit(int twips);
    int twipsPerBarUnit() const { return m_unitTwips; }

  private:
    QWidget* const m_host;
    QWidget* const m_clip;
    int m_unitTwips = 1;
};

} // namespace orvex::platform
