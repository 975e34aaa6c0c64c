#pragma once
#include "platform/Twips.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace orvex::platform {

/// Entry n (0 to 15) of the standard 16-colour palette; other values wrap modulo 16.
QColor qbColor(int n);

enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };

/// Line styles; the dashed ones apply to lines one pixel wide, wider lines are solid.
enum class DrawStyle {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,
    InsideSolid = 6
};

enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};

enum class BorderStyle { None = 0, FixedSingle = 1 };

/// A text as the picture drew it, with the rectangle of its ink in the drawing area's pixels (the
/// bounding rectangle of the turned ink for a turned text): blanks and the empty part of the line take
/// no room.
struct DrawnText {
    QString text;
    QRectF rect;
};

/// One dot of a plot, in scale units, with its colour.
struct PicturePoint {
    double x;
    double y;
    QColor colour;
};

/// One cell of a relief: four corners in scale units with its outline and fill colours.
struct PictureQuad {
    std::array<QPointF, 4> corners;
    QColor outline;
    QColor fill;
};

/// A picture file could not be written; what() says why.
class PictureFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A drawing surface with a user coordinate system.
///
/// Everything drawn goes into a kept image (the picture's persistent drawing), so covering,
/// uncovering, moving and printing always show the last drawing; nothing has to be redrawn on paint.
/// Drawing never paints the screen directly: the widget repaints once when the event loop next
/// runs, so a hundred thousand points cost one repaint. `refresh()` shows the drawing at once, for
/// long computations that want to show their progress.
///
/// Coordinates are in the current scale: twips (the default, 15 per pixel), pixels, or a user scale
/// set by `scale(x1, y1, x2, y2)` in which (x1, y1) is the top left corner of the drawing area and
/// (x2, y2) its bottom right corner (y2 < y1 makes y grow upwards). A point lands on the pixel that
/// contains it. The drawing area is the widget less its border; resizing the widget keeps the
/// drawing at the top left and fills new area with the back colour, and a user scale keeps its
/// values (the drawing area stretches).
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Coordinate system.

    /// Sets a user scale; throws DivisionByZeroError when x1 = x2 or y1 = y2.
    void scale(double x1, double y1, double x2, double y2);
    /// Twips or pixels reset the origin to the top left corner; User keeps the present values.
    void setScaleMode(ScaleMode mode);
    ScaleMode scaleMode() const { return m_scaleMode; }
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const { return m_scaleTop; }
    double scaleWidth() const;
    double scaleHeight() const;
    /// Each of these switches to a user scale, keeping the other three values.
    void setScaleLeft(double left);
    void setScaleTop(double top);
    void setScaleWidth(double width);
    void setScaleHeight(double height);

    /// Position in the drawing area's pixels (fractional; pixel i spans i to i + 1) of a scale
    /// coordinate, and back.
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;

    // The current point: where the next relative line starts and where the next text prints.

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Drawing properties.

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    QColor backColor() const { return m_backColor; }
    /// Also clears the drawing to the new colour.
    void setBackColor(const QColor& color);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color) { m_fillColor = color; }
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }
    /// Line width in pixels (at least 1).
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    DrawStyle drawStyle() const { return m_drawStyle; }
    void setDrawStyle(DrawStyle style) { m_drawStyle = style; }

    BorderStyle borderStyle() const { return m_borderStyle; }
    /// FixedSingle draws a sunken border two pixels wide around the drawing area.
    void setBorderStyle(BorderStyle style);
    /// With automatic sizing, assigning a picture resizes the box to the picture.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }

    /// The text font is the widget's font; these change one attribute of it.
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    // Drawing.

    /// Erases the drawing to the back colour (showing the assigned picture, if any) and puts the
    /// current point at the top left corner.
    void cls();
    /// One point of the draw width; the current point moves there.
    void pset(double x, double y, std::optional<QColor> color = {});
    /// A line from (x1, y1) to (x2, y2), both ends drawn; the current point moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    /// A line from the current point to (x, y).
    void lineTo(double x, double y, std::optional<QColor> color = {});
    /// The outline of the rectangle with corners (x1, y1) and (x2, y2), its inside filled by the
    /// fill style and colour; the current point moves to (x2, y2).
    void box(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    /// The rectangle filled with the colour (the fore colour when none is given).
    void filledBox(double x1, double y1, double x2, double y2, std::optional<QColor> color = {});
    /// The image `cells` stretched over the rectangle with corners (x1, y1) and (x2, y2), without
    /// smoothing: a map of many cells, one image pixel each, drawn at once.
    void cellImage(double x1, double y1, double x2, double y2, const QImage& cells);
    /// The cells of `which` (columns and rows of `cells`), row by row: cell (row i, column j) is the
    /// rectangle (j, i) to (j + 1, i + 1) filled with the opaque colour cells.pixel(j, i), pixel for pixel
    /// what filledBox draws for each in that order, drawn at once; the current point moves to the last
    /// cell's far corner.
    void cellBoxes(const QImage& cells, const QRect& which);
    void cellBoxes(const QImage& cells) { cellBoxes(cells, cells.rect()); }
    /// A circle, ellipse or arc centred on (x, y); the current point moves to the centre.
    /// The radius is in horizontal scale units and is the larger semi-axis: aspect is the
    /// height-to-width ratio of the ellipse. Start and end angles are in radians, counter-clockwise
    /// on the screen from the right; a negative angle also draws the radius to that end, and an arc
    /// with both ends negative is a pie that the fill style fills. A whole circle is filled by the
    /// fill style and colour.
    void circle(double x, double y, double radius, std::optional<QColor> color = {},
                std::optional<double> startAngle = {}, std::optional<double> endAngle = {},
                double aspect = 1.0);
    /// A closed polygon: outline in the fore colour and draw width, inside by the fill style and
    /// colour (alternate filling). Corners are rounded to whole pixels.
    void polygon(const std::vector<QPointF>& points);
    /// The dots in order, each drawn as pset() draws it with its own colour; the current point moves to
    /// the last one. A spot of thousands of rays in one call.
    void points(std::span<const PicturePoint> dots);
    /// The cells in order, each drawn as polygon() draws it with the cell's colours as fore and fill
    /// colour, which stay those of the last cell: a relief of many thousand cells in one call.
    void quads(std::span<const PictureQuad> cells);

    /// Draws the text with its top left corner at the current point in the fore colour, then starts
    /// a new line: the current point moves to the left edge, one text line lower. An empty text
    /// only moves down.
    void print(const QString& text = {});
    /// Draws the text and leaves the current point just after it, on the same line.
    void printContinue(const QString& text);
    /// Moves the current point to the next print zone of the line (zones every 14 average
    /// character widths from the left edge); at the start of a zone, to the following one.
    void nextPrintZone();
    /// Moves the current point to column `column` of the line (columns counted from 1, one average
    /// character width each, from the left edge); when the point is already past it, to that column of
    /// the next line.
    void tabToColumn(int column);
    /// Draws the text in the given font turned counter-clockwise by the angle, the current point
    /// being the top left corner of its first character (90 degrees: the text runs upwards); then
    /// starts a new line as print() does.
    void printRotated(const QString& text, const QFont& font, double angleDegrees);
    /// Width and height of the text in the present font, in scale units (never negative).
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("A")) const;

    /// Every text drawn since the drawing was last erased or replaced, in order: so that a test can find a
    /// text that leaves the picture or runs into another.
    const std::vector<DrawnText>& drawnTexts() const { return m_drawnTexts; }

    /// Colour of the pixel at (x, y); invalid when the point is outside the drawing area.
    QColor point(double x, double y) const;

    // Images.

    /// The drawing as it stands, at the size of the drawing area.
    QImage image() const;
    /// Replaces the drawing; a picture of another size is drawn at the top left on the back colour.
    /// The drawing keeps the image's pixel format where it can be drawn on.
    void setImage(const QImage& image);
    /// The assigned picture (null when none).
    QImage picture() const { return m_picture; }
    /// Assigns a picture: it becomes the background that cls() restores, and the drawing.
    void setPicture(const QImage& picture);
    /// Shows the drawing on the screen now.
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPainter* painter();
    void endPainting() const;
    void syncImageSize() const;
    QSize areaSize() const { return contentsRect().size(); }
    void drawn();
    void makePaintable();
    QPen linePen(const QColor& color) const;
    QBrush fillBrush() const;
    bool scanConvertible(std::span<const PictureQuad> cells) const;
    void drawQuadsScanConverted(std::span<const PictureQuad> cells);
    QPoint pixelOf(double x, double y) const;
    struct PixelMapping;
    PixelMapping mapping() const;
    void drawTextHere(const QString& text, const QFont& font, double angleDegrees);
    void newLine();
    void setFontAttribute(const std::function<void(QFont&)>& change);

    std::vector<DrawnText> m_drawnTexts;
    mutable QImage m_image;
    mutable QPainter m_painter;
    QImage m_picture;
    bool m_updatePending = false;

    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_scaleLeft = 0.0;
    double m_scaleTop = 0.0;
    double m_userWidth = 1.0;
    double m_userHeight = 1.0;
    double m_currentX = 0.0;
    double m_currentY = 0.0;

    QColor m_foreColor{0, 0, 0};
    QColor m_backColor{255, 255, 255};
    QColor m_fillColor{0, 0, 0};
    FillStyle m_fillStyle = FillStyle::Transparent;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    BorderStyle m_borderStyle = BorderStyle::None;
    bool m_autoSize = false;
};

/// Writes the picture as a Windows bitmap (BMP) file as a design is saved: through a temporary file
/// renamed over the target, so a failed write leaves an existing file as it was; a link is followed, the
/// file's permissions kept, a read-only file refused. Throws PictureFileError.
void SavePicture(const QImage& picture, const QString& path);

} // namespace orvex::platform
