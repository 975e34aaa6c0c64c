/*
 * Shows a fixed-size picture through a smaller view with scrolling. A sunken frame holds a plain
 * clip widget, and the clip holds the surface; the two scroll bars belong to the host and shift
 * the surface to negative offsets when their values change. SetScrollBars measures the host's
 * client area and the surface in twips, decides which bars are needed, then sizes the frame and
 * bars and sets their ranges in units of m_unitTwips. The move handlers read m_unitTwips at each
 * change, but bar ranges set earlier keep the old unit until SetScrollBars runs again.
 */
#include "platform/ScrolledPicture.h"

#include "base/NumberText.h"
#include "platform/Capture.h"

namespace orvex::platform {

namespace {

// Signed 16-bit range; a bar maximum outside it makes SetScrollBars stop at that point.
bool fitsScrollSetting(long value) {
    return value >= -32768 && value <= 32767;
}
// A step must be at least 1; with unit 1, a view 2 twips wide gives a small step of round(0.4) =
// 0, which is refused.
bool validChangeStep(long value) {
    return value >= 1 && value <= 32767;
}
// Rounds to the nearest pixel at 15 twips per pixel, so 7 twips gives 0 pixels and 8 gives 1.
int toPixels(float twips) {
    return twipsToPixels(twips);
}
float toTwips(int pixels) {
    return static_cast<float>(pixelsToTwips(pixels));
}

} // namespace

// The surface's parent is an unnamed widget inside the frame; m_clip reads it back from picInner,
// which works because picInner is declared, and so initialised, before m_clip.
ScrolledPicture::ScrolledPicture(QWidget* host, int surfaceWidthTwips, int surfaceHeightTwips)
    : picOuter(new QFrame(host)), picInner(new PictureBox(new QWidget(picOuter))),
      hbarMarble(new QScrollBar(Qt::Horizontal, host)), vbarMarble(new QScrollBar(Qt::Vertical, host)),
      m_host(host), m_clip(picInner->parentWidget()) {
    picOuter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picOuter->setLineWidth(2);
    QPalette yellow = m_clip->palette();
    // Parts of the clip area that the surface does not cover show this light yellow, because the
    // clip fills its own background.
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    m_clip->setPalette(yellow);
    m_clip->setAutoFillBackground(true);

    PictureBox* surface = picInner;
    surface->setAutoSize(true);
    // For example, 1500 by 3000 twips makes a surface of 100 by 200 pixels.
    surface->setGeometry(0, 0, twipsToPixels(surfaceWidthTwips), twipsToPixels(surfaceHeightTwips));
    surface->setForeColor(surface->palette().color(QPalette::Text));
    surface->setBackColor(surface->palette().color(QPalette::Base));

    // Both bars stay hidden until SetScrollBars finds them needed.
    hbarMarble->hide();
    vbarMarble->hide();
    QObject::connect(hbarMarble, &QScrollBar::valueChanged, surface, [this, surface](int value) {
        // A value v hides v times m_unitTwips twips on the left; with unit 2 and value 300 that is
        // 600 twips, so the surface moves to x = -40.
        surface->move(-twipsToPixels(static_cast<double>(value) * m_unitTwips), surface->y());
    });
    QObject::connect(vbarMarble, &QScrollBar::valueChanged, surface, [this, surface](int value) {
        surface->move(surface->x(), -twipsToPixels(static_cast<double>(value) * m_unitTwips));
    });
}

void ScrolledPicture::SetScrollBars() {
    const QRect client = clientArea(m_host);
    // The frame's width counts on both sides, so it is doubled.
    const float border = toTwips(2 * picOuter->frameWidth());
    float viewWidth = toTwips(client.width()) - border;
    float viewHeight = toTwips(client.height()) - border;
    const float surfaceWidth = toTwips(picInner->width());
    const float surfaceHeight = toTwips(picInner->height());
    // Bar ranges use the surface's inner rectangle, while the fit tests below use its outer size.
    const float surfaceClientWidth = toTwips(picInner->contentsRect().width());
    const float surfaceClientHeight = toTwips(picInner->contentsRect().height());
    const float hbarHeight = toTwips(hbarMarble->sizeHint().height());
    const float vbarWidth = toTwips(vbarMarble->sizeHint().width());

    bool needHorizontal = false;
    bool needVertical = false;
    if (surfaceWidth > viewWidth) {
        viewHeight -= hbarHeight;
        needHorizontal = true;
    }
    // The vertical bar narrows the view, which can create a need for a horizontal bar that did not
    // exist before; for example, a view of 3000x2000 with a surface of 2950x2100 and a 255-twip
    // bar narrows to 2745, so both bars show.
    if (surfaceHeight > viewHeight) {
        viewWidth -= vbarWidth;
        if (!needHorizontal && surfaceWidth > viewWidth) {
            viewHeight -= hbarHeight;
            needHorizontal = true;
        }
        needVertical = true;
    }

    // The frame gets the view size plus its border, anchored at the client area's top left; the
    // bars sit in the space that is left.
    picOuter->setGeometry(client.left(), client.top(), toPixels(viewWidth + border),
                          toPixels(viewHeight + border));
    m_clip->setGeometry(picOuter->contentsRect());

    if (needHorizontal) {
        hbarMarble->setGeometry(client.left(), client.top() + toPixels(viewHeight + border),
                                toPixels(viewWidth + border), hbarMarble->sizeHint().height());
        hbarMarble->setMinimum(0);
        // The maximum is the hidden width in bar units; 4500 of surface against 3000 of view gives
        // 1500 at unit 1, and a gap of 40000 twips needs unit 2 (20000) to fit.
        const long maximum = numtext::roundHalfEven((surfaceClientWidth - viewWidth) / m_unitTwips);
        // One click scrolls a fifth of the view and one page scrolls the whole view.
        const long smallChange = numtext::roundHalfEven(viewWidth / 5.0f / m_unitTwips);
        const long largeChange = numtext::roundHalfEven(viewWidth / m_unitTwips);
        // This return also skips the vertical bar, so that bar keeps its earlier settings.
        if (!fitsScrollSetting(maximum))
            return;
        hbarMarble->setMaximum(static_cast<int>(maximum));
        if (!validChangeStep(smallChange))
            return;
        hbarMarble->setSingleStep(static_cast<int>(smallChange));
        if (!validChangeStep(largeChange))
            return;
        hbarMarble->setPageStep(static_cast<int>(largeChange));
        hbarMarble->show();
    } else {
        // Setting the value back to 0 fires valueChanged when it was not 0 already, which moves
        // the surface back to its left edge.
        hbarMarble->setValue(0);
        hbarMarble->hide();
    }

    if (needVertical) {
        vbarMarble->setGeometry(client.left() + toPixels(viewWidth + border), client.top(),
                                vbarMarble->sizeHint().width(), toPixels(viewHeight + border));
        vbarMarble->setMinimum(0);
        // Worked the same way as the horizontal maximum, using heights instead of widths.
        const long maximum = numtext::roundHalfEven((surfaceClientHeight - viewHeight) / m_unitTwips);
        const long smallChange = numtext::roundHalfEven(viewHeight / 5.0f / m_unitTwips);
        const long largeChange = numtext::roundHalfEven(viewHeight / m_unitTwips);
        if (!fitsScrollSetting(maximum))
            return;
        vbarMarble->setMaximum(static_cast<int>(maximum));
        if (!validChangeStep(smallChange))
            return;
        vbarMarble->setSingleStep(static_cast<int>(smallChange));
        if (!validChangeStep(largeChange))
            return;
        vbarMarble->setPageStep(static_cast<int>(largeChange));
        vbarMarble->show();
    } else {
        vbarMarble->setValue(0);
        vbarMarble->hide();
    }
}

void ScrolledPicture::setTwipsPerBarUnit(int twips) {
    // Values below 1 become 1, so the divisions in SetScrollBars never divide by zero.
    m_unitTwips = twips < 1 ? 1 : twips;
}

} // namespace orvex::platform
