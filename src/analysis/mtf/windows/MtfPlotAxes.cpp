/*
 * Draws the axes, grids and labels of the MTF plots in the picture's own units, with modulation
 * from 0 to 1 up the side. The frequency axis runs from 0 to X, the through-focus axis from -D to
 * D, and the versus-field axis from 0 to F, with its positions taken from the given tenth
 * function. modulationTitle builds the caption naming the field point.
 */
#include "analysis/mtf/windows/MtfPlotAxes.h"

#include "analysis/mtf/windows/DiffractionControls.h"
#include "base/NumberText.h"
#include "core/Workspace.h"
#include "platform/ColorRef.h"
#include "platform/PictureBox.h"

namespace orvex::mtf {

namespace {

void text(platform::PictureBox& p, double x, double y, const QString& s) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(s);
}

QString modulationValue(double value) {
    return QString::fromStdString(numtext::generalText(value, true));
}

} // namespace

QString modulationTitle(const LensSystem& lens, double fieldY) {
    // An object distance of 0 labels the field in degrees; otherwise it is an object height.
    // fieldY is given to 3 decimals.
    return (lens.ObjectDistance == 0 ? QStringLiteral("MODULATION       FIELD  (deg.) ")
                                     : QStringLiteral("MODULATION       FIELD  (Obj.Heigth) ")) +
           wavefront::fixedText(fieldY, 3);
}

void drawFrequencyAxes(platform::PictureBox& p, double X, double valueSpan, const QColor& fore,
                       const QString& caption) {
    const QColor grid(235, 235, 235);
    // The light grid lines are drawn after the box and over its inside, then short ticks in the
    // fore colour go on top.
    p.box(0, 1, X, 0, fore);
    for (int i = 1; i <= 9; ++i) {
        p.line(0, i / 10.0, X, i / 10.0, grid);
        p.line(0, i / 10.0, X / 150, i / 10.0, fore);
    }
    // The modulation labels sit left of the axis, at -0.035*X, and 0.02 above their line.
    for (int i = 0; i <= 10; ++i)
        text(p, -0.035 * X, i / 10.0 + 0.02, modulationValue(i / 10.0));
    for (int i = 1; i <= 9; ++i) {
        p.line(X * i / 10, 0, X * i / 10, 1, grid);
        p.line(X * i / 10, 0, X * i / 10, 0.02, fore);
    }
    // Tick i is labelled valueSpan*i/10 to one decimal; for example, valueSpan 50 gives 5.0, 10.0
    // up to 50.0.
    for (int i = 1; i <= 10; ++i)
        text(p, X * i / 10 - 0.02 * X, -0.02, wavefront::fixedText(valueSpan * i / 10, 1));
    text(p, X / 3, -0.08, caption);
    // The three legend words start at X/1.4 and are 0.1*X apart.
    const double legend = X / 1.4;
    text(p, legend, 1.08, QStringLiteral("IDEAL"));
    text(p, legend + 0.1 * X, 1.08, QStringLiteral("TANG"));
    text(p, legend + 0.2 * X, 1.08, QStringLiteral("SAG"));
}

void drawThroughFocusAxes(platform::PictureBox& p, double D, double valueLeft, const QColor& fore) {
    const QColor grid(235, 235, 235);
    p.box(-D, 1, D, 0, fore);
    for (int i = 1; i <= 9; ++i) {
        p.line(-D, i / 10.0, D, i / 10.0, grid);
        p.line(-D, i / 10.0, -D + D / 70, i / 10.0, fore);
    }
    for (int i = 0; i <= 10; ++i)
        text(p, valueLeft, i / 10.0 + 0.02, modulationValue(i / 10.0));
    // The ticks are D/5 apart, so -D to D spans ten intervals.
    for (int i = 1; i <= 9; ++i) {
        const double x = -D + i * D / 5;
        p.line(x, 0, x, 1, grid);
        p.line(x, 0, x, -0.015, fore);
    }
    // For example, D = 0.5 gives labels -0.500, -0.400 up to 0.500.
    for (int i = 0; i <= 10; ++i)
        text(p, -D + i * D / 5 - 0.03 * D, -0.02, wavefront::fixedText(-D + i * D / 5, 3));
    // The vertical line at zero shift marks the unshifted focus.
    p.line(0, 0, 0, 1, fore);
    text(p, -D / 6, -0.08, QStringLiteral("FOCUS SHIFT (mm.)"));
}

void drawVersusFieldAxes(platform::PictureBox& p, const Workspace& ws, double F, double valueLeft,
                         double titleTop, TenthStep tenth) {
    const QColor black = platform::qbColor(0);
    const QColor grid(232, 232, 232);
    // Here the grid is drawn before the box, so the black outline covers the grid's last lines.
    for (int i = 1; i <= 10; ++i) {
        p.line(0, i / 10.0, F, i / 10.0, grid);
        p.line(F * i / 10, 0, F * i / 10, 1, grid);
    }
    p.box(0, 1, F, 0, black);
    for (int i = 1; i <= 9; ++i)
        p.line(0, tenth(1, i), F / 100, tenth(1, i), black);
    for (int i = 0; i <= 10; ++i)
        text(p, valueLeft, tenth(1, i) + 0.02, modulationValue(tenth(1, i)));
    for (int i = 1; i <= 9; ++i)
        p.line(tenth(F, i), 0, tenth(F, i), 0.01, black);
    // Each tick text comes from versusFieldTickText, given its position and the first tenth's
    // position.
    for (int i = 1; i <= 10; ++i)
        text(p, tenth(F, i) - 0.02 * F, -0.02, versusFieldTickText(ws, tenth(F, i), tenth(F, 1)));
    text(p, 0, 1.05, QStringLiteral("MODULATION "));
    text(p, F / 2.5, titleTop, versusFieldAxisTitle(ws));
}

} // namespace orvex::mtf
