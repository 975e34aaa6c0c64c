#pragma once
#include "platform/PictureBox.h"

#include <QString>
#include <QStringList>

namespace orvex::coating {

/// Prints `text` with its top left corner at (x, y) of the picture's scale.
void printAtPoint(platform::PictureBox& picture, double x, double y, const QString& text);

/// The frame, rulings and scales of a coating intensity plot on a picture already given its scale: the box
/// from (xMin, yMin) to (xMax, yMax), nine grey rulings each way and eleven ticks on each axis, the
/// k-th vertical one at xMin + k stepX, with the labels (eleven each, from the low end) left of and below
/// their ticks; `marginY` is the plot's margin above and below the box. Leaves the fore colour black.
void drawIntensityAxes(platform::PictureBox& picture, double xMin, double xMax, double yMin, double yMax,
                       double stepX, double marginY, const QStringList& xLabels, const QStringList& yLabels);

} // namespace orvex::coating
