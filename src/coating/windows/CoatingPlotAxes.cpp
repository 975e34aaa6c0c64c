/*
 * Draws the frame, grey rulings, ticks and scale labels of a coating intensity plot on a picture
 * box whose scale is already set. Every label goes through printAtPoint, which moves the picture's
 * current point and then prints there.
 */
#include "coating/windows/CoatingPlotAxes.h"

namespace orvex::coating {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGridGrey(230, 230, 230);

} // namespace

void printAtPoint(platform::PictureBox& picture, double x, double y, const QString& text) {
    picture.setCurrentX(x);
    picture.setCurrentY(y);
    picture.print(text);
}

void drawIntensityAxes(platform::PictureBox& picture, double xMin, double xMax, double yMin, double yMax,
                       double stepX, double marginY, const QStringList& xLabels, const QStringList& yLabels) {
    const double dY = yMax - yMin;
    picture.setForeColor(kBlack);
    picture.line(xMin, yMin, xMax, yMin, kBlack);
    picture.line(xMin, yMax, xMax, yMax, kBlack);
    picture.line(xMin, yMin, xMin, yMax, kBlack);
    picture.line(xMax, yMin, xMax, yMax, kBlack);
    // The nine inner rulings split the intensity span into tenths. The vertical ones step by
    // stepX, so they fill the box evenly only when stepX is a tenth of xMax - xMin, as
    // drawPlotFrame passes it.
    for (int k = 1; k <= 9; ++k) {
        const double y = yMin + dY * k / 10.0;
        picture.line(xMin, y, xMax, y, kGridGrey);
        const double x = xMin + stepX * k;
        picture.line(x, yMin, x, yMax, kGridGrey);
    }
    // Eleven ticks, k from 0 to 10, cover both ends of each axis, and a label list shorter than
    // eleven leaves the later ticks bare. Y ticks reach stepX/5 to the left and x ticks reach
    // marginY/5 below.
    for (std::size_t k = 0; k <= 10; ++k) {
        const double y = yMin + dY * static_cast<double>(k) / 10.0;
        picture.line(xMin, y, xMin - stepX / 5, y, kBlack);
        if (static_cast<qsizetype>(k) < yLabels.size())
            printAtPoint(picture, xMin - stepX / 1.5, y + marginY / 5, yLabels[static_cast<qsizetype>(k)]);
        const double x = xMin + stepX * static_cast<double>(k);
        picture.line(x, yMin, x, yMin - marginY / 5, kBlack);
        if (static_cast<qsizetype>(k) < xLabels.size())
            printAtPoint(picture, x - stepX / 5, yMin - marginY / 5, xLabels[static_cast<qsizetype>(k)]);
    }
}

} // namespace orvex::coating
