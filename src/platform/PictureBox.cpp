/*
 * Provides a drawing surface widget that keeps its drawing in an off-screen QImage the size of its
 * area, so the drawing persists between repaints. Drawing calls take coordinates in scale units,
 * which the scale mode (twips, pixels or a user rectangle) maps to pixels. They paint into that
 * image through one painter, which painter() begins lazily and endPainting() ends before the image
 * is read, resized, replaced or shown. After drawing they call drawn(), which asks for at most one
 * repaint until paintEvent runs. A current position, moved by drawing and printing calls, is where
 * text goes next. Batches of dots, cells and quads map corners through a PixelMapping snapshot,
 * and plain cells and quads on 32-bit images are written straight into the pixels.
 */
#include "platform/PictureBox.h"

#include "base/Errors.h"
#include "base/FileAccess.h"
#include "platform/ScanConversion.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QTransform>
#include <qdrawutil.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string_view>
#include <utility>

namespace orvex::platform {

namespace {

// Coordinates far outside the drawing are clamped before they become integers, so a degenerate
// scale or a diverging curve cannot overflow the pixel arithmetic.
constexpr double kPixelLimit = 1.0e6;
// A value a rounding error below a pixel boundary still belongs to the pixel above it.
constexpr double kPixelEpsilon = 1.0e-9;
constexpr int kBorderWidth = 2;
constexpr int kZoneCharacters = 14;

// NaN goes far to the left or top, so it lands off the image; the epsilon makes 2.9999999999 index
// pixel 3, and -0.5 gives pixel -1.
int pixelIndex(double v) {
    if (std::isnan(v))
        v = -kPixelLimit;
    return static_cast<int>(std::floor(std::clamp(v, -kPixelLimit, kPixelLimit) + kPixelEpsilon));
}

// Formats the kept image may stay in while painted; any other is converted to RGB32 by
// makePaintable, or replaced by RGB32 when the image is regrown.
bool paintableFormat(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return true;
    default:
        return false;
    }
}

// Text is measured and drawn at the resolution of the kept image (96 dots per inch), so its size in
// pixels does not depend on the screen.
const QImage& metricsDevice() {
    // Built once on first use and shared by every metrics call.
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

// Cuts the segment to the rectangle; false when nothing of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& rect) {
    // Liang–Barsky clipping: t0 and t1 bound the part of the segment inside. For x from -10 to 10
    // against left 0, the left edge gives t0 = 0.5, so x1 becomes 0.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{x1 - rect.left(), rect.right() - x1, y1 - rect.top(), rect.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is either wholly inside it or, with q negative, wholly
        // outside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // The start is kept because x2 and y2 are computed from the original start, after x1 and y1
    // have been overwritten.
    const double sx = x1;
    const double sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

QBrush brushOf(FillStyle style, const QColor& colour) {
    switch (style) {
    case FillStyle::Solid:
        return QBrush(colour);
    case FillStyle::Transparent:
        return Qt::NoBrush;
    case FillStyle::HorizontalLine:
        return QBrush(colour, Qt::HorPattern);
    case FillStyle::VerticalLine:
        return QBrush(colour, Qt::VerPattern);
    case FillStyle::UpwardDiagonal:
        return QBrush(colour, Qt::BDiagPattern);
    case FillStyle::DownwardDiagonal:
        return QBrush(colour, Qt::FDiagPattern);
    case FillStyle::Cross:
        return QBrush(colour, Qt::CrossPattern);
    case FillStyle::DiagonalCross:
        return QBrush(colour, Qt::DiagCrossPattern);
    }
    // Reached only by a value outside the listed styles.
    return Qt::NoBrush;
}

} // namespace

// Scale units to pixels as toPixelX and toPixelY compute them, with the picture's size and scale read
// once: a batch of thousands of corners would otherwise ask the widget for its margins at each.
struct PictureBox::PixelMapping {
    // A snapshot: it goes stale if the area or the scale changes after mapping() made it.
    double left, top, width, height, scaleWidth, scaleHeight;
    QPoint operator()(double x, double y) const {
        return {pixelIndex((x - left) * width / scaleWidth), pixelIndex((y - top) * height / scaleHeight)};
    }
};

QColor qbColor(int n) {
    static const std::array<QRgb, 16> palette{
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    // Any integer picks an entry: 17 gives 1, and -1 gives ((-1 % 16) + 16) % 16 = 15.
    return QColor(palette[static_cast<std::size_t>(((n % 16) + 16) % 16)]);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Qt does not erase the background before each paintEvent; the kept image is drawn over the
    // contents area instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
    syncImageSize();
}

PictureBox::~PictureBox() {
    // Ends the painter on the kept image before the members go.
    endPainting();
}

// Twips and Pixels modes derive the extent from the area's current size each time; only User mode
// keeps a stored extent.
double PictureBox::scaleWidth() const {
    switch (m_scaleMode) {
    case ScaleMode::Twips:
        return pixelsToTwips(areaSize().width());
    case ScaleMode::Pixels:
        return areaSize().width();
    case ScaleMode::User:
        break;
    }
    return m_userWidth;
}

double PictureBox::scaleHeight() const {
    switch (m_scaleMode) {
    case ScaleMode::Twips:
        return pixelsToTwips(areaSize().height());
    case ScaleMode::Pixels:
        return areaSize().height();
    case ScaleMode::User:
        break;
    }
    return m_userHeight;
}

// A negative extent flips its axis: scale(0, 10, 100, 0) puts y 10 at the top pixel row and y 0 at
// the bottom.
void PictureBox::scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1)
        throw DivisionByZeroError("Invalid picture scale: zero width or height");
    m_scaleLeft = x1;
    m_scaleTop = y1;
    m_userWidth = x2 - x1;
    m_userHeight = y2 - y1;
    m_scaleMode = ScaleMode::User;
}

void PictureBox::setScaleMode(ScaleMode mode) {
    // Switching to User freezes the current mode's extents as user extents, so the mapping does
    // not move.
    if (mode == ScaleMode::User) {
        scale(m_scaleLeft, m_scaleTop, m_scaleLeft + scaleWidth(), m_scaleTop + scaleHeight());
        return;
    }
    // Twips and Pixels modes always put the origin back at 0,0.
    m_scaleMode = mode;
    m_scaleLeft = 0.0;
    m_scaleTop = 0.0;
}

// Switching to User first keeps the extents, so only the origin moves; setScaleTop does the same.
void PictureBox::setScaleLeft(double left) {
    setScaleMode(ScaleMode::User);
    m_scaleLeft = left;
}

void PictureBox::setScaleTop(double top) {
    setScaleMode(ScaleMode::User);
    m_scaleTop = top;
}

// The height is kept; a zero width makes scale throw. setScaleHeight mirrors this.
void PictureBox::setScaleWidth(double width) {
    setScaleMode(ScaleMode::User);
    scale(m_scaleLeft, m_scaleTop, m_scaleLeft + width, m_scaleTop + m_userHeight);
}

void PictureBox::setScaleHeight(double height) {
    setScaleMode(ScaleMode::User);
    scale(m_scaleLeft, m_scaleTop, m_scaleLeft + m_userWidth, m_scaleTop + height);
}

// The result is fractional and, with an empty area in Pixels mode, not finite; callers round
// through pixelIndex or check isfinite.
double PictureBox::toPixelX(double x) const {
    return (x - m_scaleLeft) * areaSize().width() / scaleWidth();
}
double PictureBox::toPixelY(double y) const {
    return (y - m_scaleTop) * areaSize().height() / scaleHeight();
}

// An empty area maps every pixel to the origin instead of dividing by zero.
double PictureBox::fromPixelX(double px) const {
    const int w = areaSize().width();
    return w > 0 ? m_scaleLeft + px * scaleWidth() / w : m_scaleLeft;
}

double PictureBox::fromPixelY(double py) const {
    const int h = areaSize().height();
    return h > 0 ? m_scaleTop + py * scaleHeight() / h : m_scaleTop;
}

// Asks the widget for its size and scale on each call; batches use mapping() instead.
QPoint PictureBox::pixelOf(double x, double y) const {
    return {pixelIndex(toPixelX(x)), pixelIndex(toPixelY(y))};
}

// A new background clears the drawing at once through cls.
void PictureBox::setBackColor(const QColor& color) {
    m_backColor = color;
    cls();
}

// Widths below 1 become 1.
void PictureBox::setDrawWidth(int pixels) {
    m_drawWidth = std::max(1, pixels);
}

void PictureBox::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    // The border takes 2 pixels on each side through the contents margins; syncImageSize then fits
    // the kept image to what is left.
    const int m = style == BorderStyle::FixedSingle ? kBorderWidth : 0;
    setContentsMargins(m, m, m, m);
    syncImageSize();
    update();
}

void PictureBox::setFontAttribute(const std::function<void(QFont&)>& change) {
    // Copies the widget's font, applies the one change, and sets it back, so the other attributes
    // are kept.
    QFont f = font();
    change(f);
    setFont(f);
}

void PictureBox::setFontName(const QString& family) {
    setFontAttribute([&](QFont& f) { f.setFamily(family); });
}
void PictureBox::setFontSize(double points) {
    setFontAttribute([&](QFont& f) { f.setPointSizeF(points); });
}
void PictureBox::setFontBold(bool on) {
    setFontAttribute([&](QFont& f) { f.setBold(on); });
}
void PictureBox::setFontItalic(bool on) {
    setFontAttribute([&](QFont& f) { f.setItalic(on); });
}
void PictureBox::setFontUnderline(bool on) {
    setFontAttribute([&](QFont& f) { f.setUnderline(on); });
}

void PictureBox::endPainting() const {
    // Called before the kept image is read, copied, replaced or shown, so the painter is never
    // left active on an image that changes under it.
    if (m_painter.isActive())
        m_painter.end();
}

// On a size change the old drawing is kept at the top left and the rest filled with the back
// colour: going from 100x50 to 120x50 fills columns 100 to 119. Shrinking crops. An empty area
// leaves a null image, and then every drawing call does nothing.
void PictureBox::syncImageSize() const {
    const QSize size = areaSize();
    if (size == m_image.size())
        return;
    endPainting();
    if (size.isEmpty()) {
        m_image = QImage();
        return;
    }
    const QImage::Format format =
        !m_image.isNull() && paintableFormat(m_image.format()) ? m_image.format() : QImage::Format_RGB32;
    QImage grown(size, format);
    grown.fill(m_backColor);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void PictureBox::makePaintable() {
    // An image that setImage took as it was may be in a format the painter is not given; it is
    // converted before painting starts.
    if (!m_image.isNull() && !paintableFormat(m_image.format()))
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
}

// The painter stays active across calls, so a run of drawing calls begins it only once. It is
// nullptr when the area is empty, and antialiasing is off so each shape lands on whole pixels.
QPainter* PictureBox::painter() {
    syncImageSize();
    if (m_image.isNull())
        return nullptr;
    if (!m_painter.isActive()) {
        makePaintable();
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    return &m_painter;
}

void PictureBox::drawn() {
    // Only one update is requested until paintEvent or refresh clears the flag; a hidden widget
    // requests none and leaves the flag clear.
    if (!m_updatePending && isVisible()) {
        m_updatePending = true;
        update();
    }
}

QPen PictureBox::linePen(const QColor& color) const {
    if (m_drawStyle == DrawStyle::Transparent)
        return Qt::NoPen;
    QPen pen(color);
    // A wide pen is always solid with round ends; the dash styles apply only at width 1.
    if (m_drawWidth > 1) {
        pen.setWidth(m_drawWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    pen.setWidth(1);
    // At width 1 the square cap makes a line cover its last pixel as well.
    pen.setCapStyle(Qt::SquareCap);
    switch (m_drawStyle) {
    case DrawStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case DrawStyle::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    case DrawStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case DrawStyle::DashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return pen;
}

QBrush PictureBox::fillBrush() const {
    return brushOf(m_fillStyle, m_fillColor);
}

// The current position goes back to the scale origin, the recorded texts are forgotten, and the
// back colour and then the kept picture are painted again.
void PictureBox::cls() {
    m_currentX = m_scaleLeft;
    m_currentY = m_scaleTop;
    m_drawnTexts.clear();
    syncImageSize();
    if (m_image.isNull())
        return;
    endPainting();
    makePaintable();
    m_image.fill(m_backColor);
    if (!m_picture.isNull()) {
        QPainter p(&m_image);
        p.drawImage(0, 0, m_picture);
    }
    drawn();
}

void PictureBox::pset(double x, double y, std::optional<QColor> color) {
    // The current position moves even when nothing is drawn.
    m_currentX = x;
    m_currentY = y;
    QPainter* p = painter();
    if (!p || m_drawStyle == DrawStyle::Transparent || std::isnan(x) || std::isnan(y))
        return;
    const QPoint at = pixelOf(x, y);
    p->setPen(linePen(color.value_or(m_foreColor)));
    // A wide pen draws a round dot centred on the pixel, with the pen width as its diameter.
    if (m_drawWidth > 1)
        p->drawPoint(QPointF(at.x() + 0.5, at.y() + 0.5));
    else
        p->drawPoint(at);
    drawn();
}

void PictureBox::points(std::span<const PicturePoint> dots) {
    if (dots.empty())
        return;
    // The last dot sets the current position even when its coordinates are NaN and it is skipped.
    m_currentX = dots.back().x;
    m_currentY = dots.back().y;
    QPainter* p = painter();
    if (!p || m_drawStyle == DrawStyle::Transparent)
        return;
    // Dots of one colour go to the painter together: one pen change and one call for the run.
    const bool wide = m_drawWidth > 1;
    std::vector<QPoint> run;
    std::vector<QPointF> wideRun;
    QColor colour = dots.front().colour;
    const PixelMapping pixelAt = mapping();
    // The first flush comes only when the colour first changes, since the run starts in the first
    // dot's colour. A NaN dot is skipped before the colour check, so it never splits a run.
    const auto flush = [&] {
        p->setPen(linePen(colour));
        if (wide)
            p->drawPoints(wideRun.data(), static_cast<int>(wideRun.size()));
        else
            p->drawPoints(run.data(), static_cast<int>(run.size()));
        run.clear();
        wideRun.clear();
    };
    for (const PicturePoint& dot : dots) {
        if (std::isnan(dot.x) || std::isnan(dot.y))
            continue;
        if (dot.colour != colour) {
            flush();
            colour = dot.colour;
        }
        const QPoint at = pixelAt(dot.x, dot.y);
        if (wide)
            wideRun.emplace_back(at.x() + 0.5, at.y() + 0.5);
        else
            run.push_back(at);
    }
    flush();
    drawn();
}

void PictureBox::line(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    // The end point becomes the current position whether or not anything is drawn.
    m_currentX = x2;
    m_currentY = y2;
    QPainter* p = painter();
    if (!p || m_drawStyle == DrawStyle::Transparent)
        return;
    double px1 = toPixelX(x1);
    double py1 = toPixelY(y1);
    double px2 = toPixelX(x2);
    double py2 = toPixelY(y2);
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return;
    // The segment is clipped to the image plus a margin before rounding, which keeps the slope and
    // keeps the coordinates within int range. With a 200-pixel image and width 1, x is cut to -17
    // through 217.
    const double margin = 16.0 + m_drawWidth;
    const QRectF limit(-margin, -margin, m_image.width() + 2 * margin, m_image.height() + 2 * margin);
    if (!clipSegment(px1, py1, px2, py2, limit))
        return;
    const QPoint a(pixelIndex(px1), pixelIndex(py1));
    const QPoint b(pixelIndex(px2), pixelIndex(py2));
    p->setPen(linePen(color.value_or(m_foreColor)));
    if (m_drawWidth > 1)
        p->drawLine(QPointF(a) + QPointF(0.5, 0.5), QPointF(b) + QPointF(0.5, 0.5));
    else if (a == b)
        p->drawPoint(a);
    else
        p->drawLine(a, b);
    drawn();
}

void PictureBox::lineTo(double x, double y, std::optional<QColor> color) {
    // Draws from the current position, which line then moves to (x, y).
    line(m_currentX, m_currentY, x, y, color);
}

void PictureBox::box(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    m_currentX = x2;
    m_currentY = y2;
    QPainter* p = painter();
    if (!p)
        return;
    // The rectangle spans both corner pixels: corners 10,10 and 20,20 give pixels 10 to 20.
    const QRect r = QRect(pixelOf(x1, y1), pixelOf(x2, y2)).normalized();
    const QBrush brush = fillBrush();
    // The fill is done first, so the outline covers its edge.
    if (brush.style() != Qt::NoBrush)
        p->fillRect(r, brush);
    const QPen pen = linePen(color.value_or(m_foreColor));
    if (pen.style() != Qt::NoPen) {
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        if (m_drawWidth > 1)
            p->drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
        else
            p->drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    }
    drawn();
}

void PictureBox::filledBox(double x1, double y1, double x2, double y2, std::optional<QColor> color) {
    m_currentX = x2;
    m_currentY = y2;
    QPainter* p = painter();
    if (!p)
        return;
    // Always filled solid in the given or fore colour, whatever the fill and draw styles.
    p->fillRect(QRect(pixelOf(x1, y1), pixelOf(x2, y2)).normalized(), color.value_or(m_foreColor));
    drawn();
}

void PictureBox::cellImage(double x1, double y1, double x2, double y2, const QImage& cells) {
    QPainter* p = painter();
    if (!p)
        return;
    // The image is scaled into the rectangle between the two corner pixels; the current position
    // does not move.
    p->drawImage(QRect(pixelOf(x1, y1), pixelOf(x2, y2)).normalized(), cells);
    drawn();
}

void PictureBox::cellBoxes(const QImage& cells, const QRect& which) {
    // Cell (cx, cy) covers scale units cx to cx+1 and cy to cy+1. `which` (2, 3, 4x2) picks
    // columns 2 to 5 and rows 3 to 4, and the current position becomes (6, 5).
    const QRect range = which & cells.rect();
    if (range.isEmpty())
        return;
    m_currentX = range.right() + 1;
    m_currentY = range.bottom() + 1;
    QPainter* p = painter();
    if (!p)
        return;
    // A cell's box is its column's span of pixels by its row's: the rectangle filledBox fills, normalised
    // and clipped axis by axis. Each edge of the lattice maps to a pixel once; a box per cell would ask
    // the widget for its size at every corner, which costs far more than the filling.
    const PixelMapping pixelAt = mapping();
    // Each span is inclusive and clamped to the image, so neighbours share a pixel: at 10 pixels
    // per unit, column 2 covers 20 to 30 and column 3 covers 30 to 40. A span cut away entirely
    // has first greater than second.
    const auto spans = [](int count, int first, int limit, const auto& edge) {
        std::vector<std::pair<int, int>> out(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            const QRect line = QRect(QPoint(edge(first + k), 0), QPoint(edge(first + k + 1), 0)).normalized();
            out[static_cast<std::size_t>(k)] = {std::max(line.left(), 0), std::min(line.right(), limit - 1)};
        }
        return out;
    };
    const auto columns =
        spans(range.width(), range.left(), m_image.width(), [&](int x) { return pixelAt(x, 0).x(); });
    const auto rows =
        spans(range.height(), range.top(), m_image.height(), [&](int y) { return pixelAt(0, y).y(); });
    const QImage::Format format = m_image.format();
    const bool words = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    // For other formats each cell is filled in row-major order, so later cells win where spans
    // share a pixel.
    if (!words) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const QRect box(QPoint(columns[c].first, rows[r].first),
                                QPoint(columns[c].second, rows[r].second));
                if (!box.isEmpty())
                    p->fillRect(box, QColor(cells.pixel(range.left() + static_cast<int>(c),
                                                        range.top() + static_cast<int>(r))));
            }
        drawn();
        return;
    }
    // Cells are filled row by row, so a pixel ends with the colour of the last row and, in it, the last
    // column whose boxes cover it: each pixel is written once, with that cell's colour.
    const auto lastCovering = [](const std::vector<std::pair<int, int>>& span, int pixels) {
        // Holds, for each pixel, the index of the last span covering it, or -1: pixel 30 in the
        // example above belongs to column 3.
        std::vector<int> last(static_cast<std::size_t>(std::max(pixels, 0)), -1);
        for (std::size_t k = 0; k < span.size(); ++k)
            for (int px = span[k].first; px <= span[k].second; ++px)
                last[static_cast<std::size_t>(px)] = static_cast<int>(k);
        return last;
    };
    const std::vector<int> columnAt = lastCovering(columns, m_image.width());
    const std::vector<int> rowAt = lastCovering(rows, m_image.height());
    // An opaque colour fills a 32-bit pixel with its value whatever the format's alpha handling, as the
    // painter's fill does.
    endPainting();
    // Rows of these formats hold each cell's pixel() value as it is.
    const bool plain = cells.format() == QImage::Format_RGB32 || cells.format() == QImage::Format_ARGB32;
    // Other cell formats are converted so each scanline holds QRgb values.
    const QImage colours = plain ? cells : cells.convertToFormat(QImage::Format_ARGB32);
    const qsizetype rowBytes = m_image.bytesPerLine();
    uchar* const pixels = m_image.bits();
    for (int y = 0; y < m_image.height(); ++y) {
        const int r = rowAt[static_cast<std::size_t>(y)];
        // A pixel row that no cell row covers is left as it is.
        if (r < 0)
            continue;
        const auto* source =
            reinterpret_cast<const QRgb*>(colours.constScanLine(range.top() + r)) + range.left();
        auto* line = reinterpret_cast<QRgb*>(pixels + y * rowBytes);
        for (int x = 0; x < m_image.width(); ++x)
            if (const int c = columnAt[static_cast<std::size_t>(x)]; c >= 0)
                line[x] = source[c] | 0xff000000u;
    }
    drawn();
}

void PictureBox::circle(double x, double y, double radius, std::optional<QColor> color,
                        std::optional<double> startAngle, std::optional<double> endAngle, double aspect) {
    m_currentX = x;
    m_currentY = y;
    QPainter* p = painter();
    if (!p)
        return;
    const QPoint at = pixelOf(x, y);
    const QPointF centre(at.x() + 0.5, at.y() + 0.5);
    // Both radii start from the radius in scale units across the width. An aspect of 0.5 halves
    // the vertical radius; with an aspect of 2 and 10 pixels, rx becomes 5 and ry stays 10. The
    // sign of the aspect is ignored.
    double rx = std::fabs(radius * m_image.width() / scaleWidth());
    double ry = rx;
    aspect = std::fabs(aspect);
    if (aspect < 1.0)
        ry = rx * aspect;
    else if (aspect > 1.0)
        rx = ry / aspect;
    // Radii beyond the pixel limit draw nothing, keeping the path arithmetic bounded.
    if (!std::isfinite(rx) || !std::isfinite(ry) || rx > kPixelLimit || ry > kPixelLimit)
        return;

    QPainterPath path;
    bool closed = true;
    // Without angles a full ellipse is drawn and filled; the centre becomes the current position.
    if (!startAngle && !endAngle) {
        path.addEllipse(centre, rx, ry);
    } else {
        // Angles are in radians, and their sign is dropped here. A negative angle asks for a
        // radius line from the centre to that end of the arc.
        const double start = std::fabs(startAngle.value_or(0.0));
        const double end = std::fabs(endAngle.value_or(2.0 * std::numbers::pi));
        // The arc runs counter-clockwise from start to end. Start 3π/2 and end π/2 give fmod(-π) =
        // -π, so the sweep is π; equal angles give a full turn.
        double sweep = std::fmod(end - start, 2.0 * std::numbers::pi);
        if (sweep <= 0.0)
            sweep += 2.0 * std::numbers::pi;
        const QRectF bounds(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry);
        const bool pieStart = startAngle && *startAngle < 0.0;
        const bool pieEnd = endAngle && *endAngle < 0.0;
        const double startDegrees = start * 180.0 / std::numbers::pi;
        const double sweepDegrees = sweep * 180.0 / std::numbers::pi;
        if (pieStart) {
            // Starting at the centre makes arcTo draw a line out to the arc's start.
            path.moveTo(centre);
            path.arcTo(bounds, startDegrees, sweepDegrees);
        } else {
            path.arcMoveTo(bounds, startDegrees);
            path.arcTo(bounds, startDegrees, sweepDegrees);
        }
        if (pieEnd)
            path.lineTo(centre);
        // The shape is filled only when radius lines at both ends close it into a pie.
        closed = pieStart && pieEnd;
        if (closed)
            path.closeSubpath();
    }
    p->setPen(linePen(color.value_or(m_foreColor)));
    p->setBrush(closed ? fillBrush() : QBrush(Qt::NoBrush));
    p->drawPath(path);
    drawn();
}

void PictureBox::polygon(const std::vector<QPointF>& points) {
    QPainter* p = painter();
    if (!p || points.empty())
        return;
    // Every point is mapped through pixelOf; the current position does not move.
    QPolygon corners;
    corners.reserve(static_cast<int>(points.size()));
    for (const QPointF& point : points)
        corners.append(pixelOf(point.x(), point.y()));
    p->setPen(linePen(m_foreColor));
    p->setBrush(fillBrush());
    p->drawPolygon(corners, Qt::OddEvenFill);
    drawn();
}

// A snapshot for one batch.
PictureBox::PixelMapping PictureBox::mapping() const {
    const QSize size = areaSize();
    return {m_scaleLeft,  m_scaleTop,   static_cast<double>(size.width()), static_cast<double>(size.height()),
            scaleWidth(), scaleHeight()};
}

void PictureBox::quads(std::span<const PictureQuad> cells) {
    QPainter* p = painter();
    if (!p || cells.empty())
        return;
    if (!scanConvertible(cells)) {
        const PixelMapping pixelAt = mapping();
        // The pen and brush change only where the colour does.
        std::optional<QColor> pen;
        std::optional<QColor> brush;
        std::array<QPoint, 4> corners;
        for (const PictureQuad& cell : cells) {
            for (std::size_t k = 0; k < 4; ++k)
                corners[k] = pixelAt(cell.corners[k].x(), cell.corners[k].y());
            if (pen != cell.outline) {
                pen = cell.outline;
                p->setPen(linePen(*pen));
            }
            if (brush != cell.fill) {
                brush = cell.fill;
                p->setBrush(brushOf(m_fillStyle, *brush));
            }
            p->drawPolygon(corners.data(), 4, Qt::OddEvenFill);
        }
    } else {
        drawQuadsScanConverted(cells);
    }
    // The last cell's colours stay as the fore and fill colours for later drawing.
    m_foreColor = cells.back().outline;
    m_fillColor = cells.back().fill;
    drawn();
}

// Plain opaque colours on 32-bit pixels with a one-pixel solid pen are what the program's own scan
// conversion draws as the painter would; anything else goes to the painter.
bool PictureBox::scanConvertible(std::span<const PictureQuad> cells) const {
    const QImage::Format format = m_image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (m_drawWidth != 1 || (m_fillStyle != FillStyle::Solid && m_fillStyle != FillStyle::Transparent))
        return false;
    if (m_drawStyle != DrawStyle::Solid && m_drawStyle != DrawStyle::InsideSolid &&
        m_drawStyle != DrawStyle::Transparent)
        return false;
    // Any cell with a translucent outline or fill sends the whole batch to the painter.
    return std::all_of(cells.begin(), cells.end(), [](const PictureQuad& cell) {
        return cell.outline.alpha() == 255 && cell.fill.alpha() == 255;
    });
}

// Each cell is filled and outlined straight into the kept image, in the cells' order. A cell whose outline
// the painter would have to cut at the picture's edge goes to the painter, whose cut it keeps; one wholly
// outside is left out, as the painter would draw nothing of it.
void PictureBox::drawQuadsScanConverted(std::span<const PictureQuad> cells) {
    QPainter* p = painter();
    const int width = m_image.width();
    const int height = m_image.height();
    // bytesPerLine / 4 gives the row stride in 32-bit pixels.
    const PixelRows rows{reinterpret_cast<std::uint32_t*>(m_image.bits()),
                         m_image.bytesPerLine() / 4,
                         width,
                         height,
                         0,
                         height};
    const bool outline = m_drawStyle != DrawStyle::Transparent;
    const bool fill = m_fillStyle == FillStyle::Solid;
    const PixelMapping pixelAt = mapping();
    std::array<QPoint, 4> corners;
    for (const PictureQuad& cell : cells) {
        // The bounding box of the mapped corners decides which of the three ways the cell takes.
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (std::size_t k = 0; k < 4; ++k) {
            corners[k] = pixelAt(cell.corners[k].x(), cell.corners[k].y());
            left = std::min(left, corners[k].x());
            right = std::max(right, corners[k].x());
            top = std::min(top, corners[k].y());
            bottom = std::max(bottom, corners[k].y());
        }
        // A joining line may reach a pixel beyond the corners.
        if (right < -1 || left > width || bottom < -1 || top > height)
            continue;
        // A cell reaching more than one pixel past an edge is drawn by the painter: in a
        // 200-pixel-wide image a corner at x 202 goes there.
        if (left < -1 || right > width + 1 || top < -1 || bottom > height + 1) {
            p->setPen(linePen(cell.outline));
            p->setBrush(brushOf(m_fillStyle, cell.fill));
            p->drawPolygon(corners.data(), 4, Qt::OddEvenFill);
            continue;
        }
        // The fill comes first so the outline overwrites the edge pixels; rgb() always gives an
        // opaque value.
        if (fill)
            fillPolygon(rows, corners, cell.fill.rgb());
        if (outline)
            outlinePolygon(rows, corners, cell.outline.rgb());
    }
}

// The current position is the text's top left, since the baseline is put one ascent below it. A
// positive angle turns the text counter-clockwise on screen. The current position does not move
// here; the callers move it.
void PictureBox::drawTextHere(const QString& text, const QFont& font, double angleDegrees) {
    QPainter* p = painter();
    if (!p || text.isEmpty())
        return;
    const QPoint at = pixelOf(m_currentX, m_currentY);
    const QFontMetricsF metrics(font, &metricsDevice());
    p->save();
    p->setFont(font);
    p->setPen(m_foreColor);
    p->translate(at);
    if (angleDegrees != 0.0)
        p->rotate(-angleDegrees);
    p->drawText(QPointF(0.0, metrics.ascent()), text);
    p->restore();
    if (!text.trimmed().isEmpty()) {
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(-angleDegrees);
        // The ink of the text less its leading blanks, placed after them.
        qsizetype first = 0;
        // This loop ends because the trimmed text is not empty, so a character that is not a space
        // exists.
        while (text.at(first).isSpace())
            ++first;
        // The tight box is relative to the baseline. It is moved by the width of the leading
        // blanks and by the ascent, so it lines up with the drawn text.
        const QRectF ink = metrics.tightBoundingRect(text.mid(first))
                               .translated(metrics.horizontalAdvance(text.left(first)), metrics.ascent());
        // The text's ink, in image pixels after the rotation, is kept until cls or setImage clears
        // the list.
        m_drawnTexts.push_back({text, turn.mapRect(ink)});
    }
    drawn();
}

void PictureBox::newLine() {
    const QFontMetricsF metrics(font(), &metricsDevice());
    m_currentX = m_scaleLeft;
    // The line step is whole pixels: a spacing of 15.6 moves 16 pixels down, then converts back to
    // scale units.
    m_currentY = fromPixelY(toPixelY(m_currentY) + std::round(metrics.lineSpacing()));
}

void PictureBox::print(const QString& text) {
    drawTextHere(text, font(), 0.0);
    newLine();
}

void PictureBox::printContinue(const QString& text) {
    drawTextHere(text, font(), 0.0);
    const QFontMetricsF metrics(font(), &metricsDevice());
    // Only x advances, by the text's width; y stays on the same line.
    m_currentX = fromPixelX(toPixelX(m_currentX) + metrics.horizontalAdvance(text));
}

// Zones are 14 average character widths apart. The position always moves to the start of the next
// zone: with 98-pixel zones, x 0 goes to 98, and x 98 (or 97.9999999999) goes to 196.
void PictureBox::nextPrintZone() {
    const QFontMetricsF metrics(font(), &metricsDevice());
    const double zone = kZoneCharacters * metrics.averageCharWidth();
    if (zone <= 0.0)
        return;
    const double zones = std::floor(toPixelX(m_currentX) / zone + kPixelEpsilon) + 1.0;
    m_currentX = fromPixelX(zones * zone);
}

void PictureBox::tabToColumn(int column) {
    const QFontMetricsF metrics(font(), &metricsDevice());
    // Columns count from 1, and column 1 or less is the left edge: with 7-pixel characters, column
    // 11 is at 70 pixels.
    const double target = std::max(column - 1, 0) * metrics.averageCharWidth();
    // A target already passed is reached on a new line.
    if (toPixelX(m_currentX) > target + kPixelEpsilon)
        newLine();
    m_currentX = fromPixelX(target);
}

void PictureBox::printRotated(const QString& text, const QFont& font, double angleDegrees) {
    drawTextHere(text, font, angleDegrees);
    newLine();
}

double PictureBox::textWidth(const QString& text) const {
    const QFontMetricsF metrics(font(), &metricsDevice());
    const int w = areaSize().width();
    // The result is positive even on a flipped scale, and 0 when the area is empty.
    return w > 0 ? std::fabs(metrics.horizontalAdvance(text) * scaleWidth() / w) : 0.0;
}

double PictureBox::textHeight(const QString& text) const {
    const QFontMetricsF metrics(font(), &metricsDevice());
    // Each line counts one rounded line spacing, with lines counted as newlines plus one.
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int h = areaSize().height();
    return h > 0 ? std::fabs(lines * std::round(metrics.lineSpacing()) * scaleHeight() / h) : 0.0;
}

QColor PictureBox::point(double x, double y) const {
    // Ends the painter so that drawing still in progress is in the pixel read; an empty area or a
    // point off the image gives an invalid QColor.
    syncImageSize();
    endPainting();
    const QPoint at = pixelOf(x, y);
    if (m_image.isNull() || !m_image.rect().contains(at))
        return {};
    return m_image.pixelColor(at);
}

// Returns the kept image as it is after any drawing in progress has been finished.
QImage PictureBox::image() const {
    syncImageSize();
    endPainting();
    return m_image;
}

void PictureBox::setImage(const QImage& image) {
    m_drawnTexts.clear();
    syncImageSize();
    endPainting();
    if (m_image.isNull())
        return;
    // An image of the same size is taken in its own format, which makePaintable converts once
    // painting starts. Any other size is drawn at the top left over the back colour, cropped or
    // padded to the area.
    if (image.size() == m_image.size()) {
        m_image = image;
    } else {
        m_image =
            QImage(m_image.size(), paintableFormat(image.format()) ? image.format() : QImage::Format_RGB32);
        m_image.fill(m_backColor);
        QPainter p(&m_image);
        p.drawImage(0, 0, image);
    }
    drawn();
}

void PictureBox::setPicture(const QImage& picture) {
    m_picture = picture;
    // The widget is resized to the picture plus its margins before the picture is copied in; cls
    // paints m_picture again later.
    if (m_autoSize && !picture.isNull()) {
        const QMargins m = contentsMargins();
        resize(picture.width() + m.left() + m.right(), picture.height() + m.top() + m.bottom());
    }
    setImage(picture);
}

void PictureBox::refresh() {
    // Repaints at once instead of waiting, and clears the pending flag so the next drawing asks
    // for an update again.
    endPainting();
    m_updatePending = false;
    repaint();
}

void PictureBox::paintEvent(QPaintEvent*) {
    // The image is brought up to date first, since the widget may have been resized without a
    // drawing call since.
    syncImageSize();
    endPainting();
    m_updatePending = false;
    QPainter p(this);
    if (m_borderStyle == BorderStyle::FixedSingle)
        qDrawShadePanel(&p, rect(), palette(), true, kBorderWidth);
    if (!m_image.isNull())
        p.drawImage(contentsRect().topLeft(), m_image);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the kept image the size of the new area.
    syncImageSize();
}

void SavePicture(const QImage& picture, const QString& path) {
    if (picture.isNull())
        throw PictureFileError("There is no picture to save.");
    // The picture is encoded as BMP in memory first, so a failed encode never touches the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture))
        throw PictureFileError(writer.errorString().toStdString());
    // The name is encoded with QFile::encodeName before it becomes a filesystem path; a returned
    // message becomes the thrown error.
    if (const auto failure = files::writeFileReplacing(
            std::filesystem::path(QFile::encodeName(path).toStdString()),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throw PictureFileError(*failure);
}

} // namespace orvex::platform
