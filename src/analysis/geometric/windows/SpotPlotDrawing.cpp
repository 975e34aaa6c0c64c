/*
 * Renders precomputed spot data into a PictureBox. drawOverlay walks a list of primitives and sets
 * the draw width and colour for each item before drawing it. drawPoints converts plot points into
 * a single batch of picture points. Colours arrive as colour references and are converted one item
 * at a time.
 */
#include "analysis/geometric/windows/SpotPlotDrawing.h"

#include "platform/ColorRef.h"
#include "platform/PictureBox.h"

namespace orvex::geometric {

using platform::colorFromRef;
using Kind = spot_overlay::Primitive::Kind;

void drawOverlay(platform::PictureBox& picture, const std::vector<spot_overlay::Primitive>& primitives) {
    // The width and fore colour are saved because every primitive sets its own width and text
    // changes the fore colour; both are put back after the loop.
    const int width = picture.drawWidth();
    const QColor fore = picture.foreColor();
    for (const spot_overlay::Primitive& p : primitives) {
        const QColor colour = colorFromRef(p.colour);
        picture.setDrawWidth(p.width);
        switch (p.kind) {
        case Kind::Line:
            picture.line(p.x1, p.y1, p.x2, p.y2, colour);
            break;
        case Kind::Box:
            picture.box(p.x1, p.y1, p.x2, p.y2, colour);
            break;
        case Kind::Circle:
            picture.circle(p.x1, p.y1, p.radius, colour);
            break;
        case Kind::Text:
            // Text takes its colour from the fore colour and its position from the current point,
            // not from arguments to print.
            picture.setForeColor(colour);
            picture.setCurrentX(p.x1);
            picture.setCurrentY(p.y1);
            picture.print(QString::fromStdString(p.text));
            break;
        }
    }
    picture.setDrawWidth(width);
    picture.setForeColor(fore);
}

void drawPoints(platform::PictureBox& picture, const std::vector<PlotPoint>& points) {
    std::vector<platform::PicturePoint> dots;
    // Every point goes to the picture in one points() call, and the reserve avoids regrowing the
    // list while it is built.
    dots.reserve(points.size());
    for (const PlotPoint& p : points)
        dots.push_back({p.x, p.y, colorFromRef(p.colour)});
    picture.points(dots);
}

} // namespace orvex::geometric
