/*
 * Turns each computed overview pane into drawing commands on its picture box. A pane that failed
 * gets its status note in red, wrapped to the box's width, with the spot pane as the exception.
 * The spot pane always draws what it holds and prints its error over it. Each drawing clears the
 * box and sets its own user scale, so coordinates below are plot units of that scale, not pixels.
 * The layout and spot panes widen their coordinate box with Stretch so their plot keeps its
 * proportions in a box of another shape. The field-curvature and distortion axes and the number
 * printing come from shared aberration-window helpers.
 */
#include "analysis/overview/windows/OverviewPaneDrawing.h"

#include "analysis/geometric/windows/AberrationWidgets.h"
#include "base/NumberText.h"
#include "layout/windows/LayoutWindowFrame.h"
#include "platform/ColorRef.h"
#include "platform/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex::overview {

using analysis::printAt;
using analysis::printedNumber;
using analysis::qText;
using platform::PictureBox;
using platform::qbColor;

namespace {

QString fixed(double value, int decimals) {
    return qText(numtext::fixedText(value, decimals));
}

// The pane's note in red, broken at blanks into lines that each fit the pane's width.
void showPaneFailure(PictureBox& picture, const std::string& status) {
    // Words are split at blanks with empty pieces dropped. A line is printed only when adding the
    // next word would overflow it, so a single word wider than the box still gets a line of its
    // own.
    picture.cls();
    const QColor fore = picture.foreColor();
    picture.setForeColor(QColor(255, 0, 0));
    // fabs because a scale running right to left, as in the distortion pane, has a negative width.
    const double width = std::fabs(picture.scaleWidth());
    QString line;
    for (const QString& word : qText(status).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && picture.textWidth(longer) > width) {
            picture.print(line);
            line = word;
        } else {
            line = longer;
        }
    }
    picture.print(line);
    picture.setForeColor(fore);
}

// The stretch of a plot fitted to a given width-to-height ratio, so that it keeps its proportions in
// a picture of another shape.
struct Stretch {
    double x = 1;
    double y = 1;
};

Stretch stretchFor(int widthPx, int heightPx, double fittedRatio) {
    // With 600 × 200 px and a fitted ratio of 2, the ratio is 3, so x is stretched by 1.5. With
    // 400 × 400 px the ratio is 1, so y is stretched by 2. The max(1, …) keeps a zero-sized box
    // from dividing by zero.
    const double ratio = double(std::max(1, widthPx)) / std::max(1, heightPx);
    return ratio > fittedRatio ? Stretch{ratio / fittedRatio, 1} : Stretch{1, fittedRatio / ratio};
}

// The focus scale under the field-curvature curves: each number centred under its tick and kept inside
// the pane; in a pane too narrow for five, the two between the ends and the middle are left out.
void printPaneFocusNumbers(PictureBox& picture, double unitsPerPlot) {
    const double left = picture.scaleLeft(), right = left + picture.scaleWidth();
    const double blank = picture.textWidth(QStringLiteral(" "));
    struct Number {
        QString text;
        double x = 0;
    };
    std::vector<Number> numbers;
    // Ticks sit at ±250, ±125 and 0 plot units, each labelled with tick × unitsPerPlot to 3
    // decimals. Each label is centred on its tick and then clamped between the left edge and the
    // right edge less its width.
    for (int tick : {-250, -125, 0, 125, 250}) {
        const QString text = tick == 0 ? printedNumber(0) : fixed(tick * unitsPerPlot, 3);
        const double width = picture.textWidth(text);
        numbers.push_back({text, std::clamp(tick - width / 2, left, right - width)});
    }
    bool crowded = false;
    // Crowded means that some label's right end plus a blank passes the next label's start; then
    // only labels 0, 2 and 4 are printed.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        crowded = crowded || numbers[i - 1].x + picture.textWidth(numbers[i - 1].text) + blank > numbers[i].x;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (!crowded || i % 2 == 0)
            printAt(picture, numbers[i].x, -2, numbers[i].text);
}

} // namespace

void drawLayoutPane(PictureBox& picture, const LayoutPane& pane) {
    if (!pane.valid) {
        showPaneFailure(picture, pane.status);
        return;
    }
    // The fit gives a view of ratio 2, widened here to the box's actual shape.
    const layout::LayoutView view = layoutPaneView(pane.fit.view, picture.width(), picture.height());
    layout::paintLayoutPicture(picture, pane.picture, view, QColor(0, 0, 0), true);
    picture.setForeColor(QColor(0, 0, 0));
    // The title stands under the scale bar and its length, not across them.
    const layout::LayoutScaleBar bar = layout::ScaleBarOf(view);
    // The smaller y of the two: three pixels past the bar, or one text height beyond the bar's
    // length text.
    const double underBar =
        std::min(picture.fromPixelY(picture.toPixelY(bar.y) + 3), bar.textY - picture.textHeight());
    printAt(picture, view.left, underBar, QStringLiteral("  LAYOUT"));
}

layout::LayoutView layoutPaneView(const layout::LayoutView& fitted, int widthPx, int heightPx) {
    const Stretch s = stretchFor(widthPx, heightPx, 2);
    // Each edge is multiplied, so the view widens about x = 0 and y = 0, not about its own centre.
    return {fitted.left * s.x, fitted.top * s.y, fitted.right * s.x, fitted.bottom * s.y};
}

void drawLongSphericalPane(PictureBox& picture, const LongSphericalPane& pane, const LensSystem& lens) {
    if (!pane.valid) {
        showPaneFailure(picture, pane.status);
        return;
    }
    picture.cls();
    // The scale is taken at float precision before the zero test.
    const double M = static_cast<float>(pane.scale);
    if (M == 0)
        return; // every zone meets the axis at the image plane: no width to scale
    // x runs from -1.1 M to 1.1 M and y from 22 at the top to -2 at the bottom, so zone i is drawn
    // at y = i.
    picture.scale(-1.1 * M, 22, 1.1 * M, -2);

    const QColor grey(100, 100, 100);
    picture.line(-M, 20, M, 20, grey);
    picture.line(0, 0, 0, 20, grey);
    picture.line(-M, 0, M, 0, grey);
    picture.line(-M, 0, -M, 20, grey);
    picture.line(M, 0, M, 20, grey);
    // Each of the 20 zones gets a tick of length M / 50 on the left, centre and right axes.
    for (int y = 20; y >= 1; --y) {
        picture.line(-M, y, -M + M / 50, y, grey);
        picture.line(0, y, M / 50, y, grey);
        picture.line(M, y, M + M / 50, y, grey);
    }
    for (double x : {-M, M, -M / 2, M / 2, 0.0})
        picture.line(x, 0, x, -0.2, grey);

    picture.setForeColor(QColor(0, 0, 0));
    // The captions start at the pane's left edge, which the scale puts just right of -1.11 M.
    const double captions = std::max(-1.11 * M, picture.scaleLeft());
    printAt(picture, captions, 22,
            QStringLiteral("% Pupil Radius") + QString(9, QLatin1Char(' ')) + QStringLiteral(" LONG.SPHER."));
    // Zone 2j lies at 10 j % of the pupil radius, so for example "100" is printed at y = 20.6,
    // just above zone 20.
    for (int j = 10; j >= 1; --j)
        printAt(picture, captions, 2 * j + 0.6, QStringLiteral(" %1").arg(10 * j));
    printAt(picture, -M, -0.1, fixed(M, 3));
    printAt(picture, -M / 2, -0.1, fixed(M / 2, 3));
    printAt(picture, 0, -0.1, QStringLiteral("0"));

    // Each in-use wavelength's curve is drawn as segments from zone i - 1 to zone i, with the
    // aberration in mm as x, in the lens's colour for that wavelength.
    for (int i = 1; i <= kLsaPaneZones; ++i)
        for (int k = 1; k <= 6; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            if (!pane.inUse[kk])
                continue;
            const auto& a = pane.aberration[kk];
            picture.line(a[static_cast<std::size_t>(i - 1)], i - 1, a[static_cast<std::size_t>(i)], i,
                         platform::colorFromRef(lens.WLColour[k]));
        }
}

void drawSpotPane(PictureBox& picture, const SpotPane& pane) {
    picture.cls();
    picture.setDrawWidth(2);
    const Stretch s = stretchFor(picture.width(), picture.height(), 1);
    // The square fit gives a box of x from -320 to 320 and y from 600 at the top to -100 at the
    // bottom, before stretching. The scale bar runs from y 0 to kSpotPaneBarUnits.
    picture.scale(-320 * s.x, 600 * s.y, 320 * s.x, -100 * s.y);

    const QColor fore = picture.foreColor();
    printAt(picture, -300 * s.x, 0, qText(pane.scaleText));
    picture.line(-280 * s.x, 0, -280 * s.x, kSpotPaneBarUnits, qbColor(12));
    printAt(picture, -320 * s.x, 580 * s.y, QStringLiteral("SPOT-DIAGRAM "));
    printAt(picture, 220 * s.x, 580 * s.y, QStringLiteral("FIELD"));
    printAt(picture, 250 * s.x, 450, QStringLiteral("Max"));
    printAt(picture, 250 * s.x, 220, QStringLiteral("0.7"));
    printAt(picture, 250 * s.x, 0, QStringLiteral("0 "));

    // Dots are drawn even for a failed pane, so the fields already traced stay visible. For a
    // mirrored pane each dot is also drawn at -x.
    for (const SpotPaneField& field : pane.fields)
        for (const SpotDot& dot : field.dots) {
            const QColor colour = platform::colorFromRef(dot.colour);
            picture.pset(dot.x, dot.y, colour);
            if (pane.mirrored)
                picture.pset(-dot.x, dot.y, colour);
        }

    // Airy circles are drawn only after a full success, each centred on x 0 at its field's Airy
    // offset.
    if (pane.valid) {
        for (const SpotPaneField& field : pane.fields)
            picture.circle(0, field.airyOffset, pane.airyRadiusUnits, QColor(0, 0, 0));
    } else {
        picture.setForeColor(qbColor(12));
        printAt(picture, -320 * s.x, 540 * s.y, qText(pane.status));
    }
    picture.setForeColor(fore);
}

void drawMtfPane(PictureBox& picture, const MtfPane& pane) {
    if (!pane.valid) {
        showPaneFailure(picture, pane.status);
        return;
    }
    picture.cls();
    // D = 31 and W = 32: sample k is drawn at x = k, so the last of the 33 samples lands on the
    // right edge of the box at the cutoff.
    constexpr int D = kMtfPaneSamples / 2 - 1;
    constexpr double W = D + 1;
    // x runs from -0.07 W to 1.07 W and y from modulation 1.1 down to -0.15, which leaves room for
    // the labels around the box (0..W, 0..1).
    picture.scale(-0.07 * W, 1.1, 1.07 * W, -0.15);
    picture.box(0, 1, W, 0);
    printAt(picture, 0, 1.1,
            QStringLiteral("DIFFRACTION  MTF "
                           "           Field=0  "
                           "       WaveL.(micron)   ") +
                fixed(pane.wavelengthMm * 1000, 4));

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    picture.line(0.9 * D, 0.9, D, 0.9);
    printAt(picture, 0.82 * D, 0.95, QStringLiteral("Ideal"));
    picture.line(0.9 * D, 0.8, D, 0.8, red);
    printAt(picture, 0.82 * D, 0.85, QStringLiteral("TAN"));
    picture.line(0.9 * D, 0.7, D, 0.7, blue);
    printAt(picture, 0.82 * D, 0.75, QStringLiteral("SAG"));

    for (double v : {0.2, 0.4, 0.6, 0.8})
        picture.line(0, v, W / 60, v);
    const struct {
        const char* text;
        double y;
    } yLabels[] = {{"0", 0.023}, {"0.2", 0.23}, {"0.4", 0.43}, {"0.6", 0.63}, {"0.8", 0.83}, {"1", 1.03}};
    for (const auto& label : yLabels)
        printAt(picture, -0.05 * D, label.y, QString::fromLatin1(label.text));
    for (double f : {0.2, 0.4, 0.6, 0.8})
        picture.line(f * W, 0, f * W, -0.02);
    // The last frequency ends inside the pane when the pane is too narrow for it beside its tick.
    const double right = picture.scaleLeft() + picture.scaleWidth();
    for (double f : {0.2, 0.4, 0.6, 0.8, 1.0}) {
        // The tick at fraction f is labelled f × cutoff to one decimal; for example, a cutoff of
        // 250 gives 50.0 at x = 0.2 W.
        const QString text = fixed(f * pane.cutoff, 1);
        printAt(picture, std::min((f - 0.02) * W, right - picture.textWidth(text)), -0.02, text);
    }
    printAt(picture, 0.01 * W, -0.02, QStringLiteral("FREQ. "));

    const std::size_t last = pane.tangential.size() - 1;
    // Successive samples are joined, in red for tangential and in blue for sagittal.
    for (std::size_t k = 0; k < last; ++k) {
        picture.line(double(k), pane.tangential[k], double(k + 1), pane.tangential[k + 1], qbColor(12));
        picture.line(double(k), pane.sagittal[k], double(k + 1), pane.sagittal[k + 1], qbColor(9));
    }
    // The ideal curve starts from modulation 1 at frequency 0. Each frequency is mapped to x =
    // frequency / cutoff × W; for example, k × cutoff / 32 maps to x = k.
    picture.setCurrentX(0);
    picture.setCurrentY(1);
    for (std::size_t k = 0; k < pane.ideal.size(); ++k)
        picture.lineTo(pane.frequency[k] / pane.cutoff * W, pane.ideal[k], qbColor(0));
}

void drawFieldCurvaturePane(PictureBox& picture, const FieldCurvaturePane& pane) {
    if (!pane.valid) {
        showPaneFailure(picture, pane.status);
        return;
    }
    picture.cls();
    // The titles' line, 5 units under the top, stays above the curves' top (80) however small the pane:
    // the top grows with the line's height, which itself grows with the span.
    double top = 90;
    // The text height in plot units depends on the scale, which depends on top, so four passes let
    // top settle at max(90, 86 + text height).
    for (int i = 0; i < 4; ++i) {
        picture.scale(-320, top, 320, -12);
        top = std::max(90.0, 86 + picture.textHeight());
    }
    picture.scale(-320, top, 320, -12);
    analysis::drawFieldCurvatureAxes(picture);

    const double s = pane.unitsPerPlot;
    for (int k = 0; k < kFieldCurvatureSteps; ++k) {
        const auto a = static_cast<std::size_t>(k);
        // Step k runs from y 8 k to 8 k + 8, so the ten steps reach y 80. Dividing by unitsPerPlot
        // puts the labelled ±250 × unitsPerPlot at ±250 plot units.
        picture.line(pane.Zt[a] / s, 8 * k, pane.Zt[a + 1] / s, 8 * k + 8, qbColor(12));
        picture.line(pane.Zs[a] / s, 8 * k, pane.Zs[a + 1] / s, 8 * k + 8, qbColor(9));
    }

    const double titles = top - 5;
    printAt(picture, -300, titles, QStringLiteral("FIELD CURV."));
    picture.line(270, 75, 310, 75, qbColor(12));
    printAt(picture, 240, 80, QStringLiteral("T"));
    picture.line(270, 69, 310, 69, qbColor(9));
    printAt(picture, 240, 73, QStringLiteral("S"));
    printAt(picture, -30, titles, QStringLiteral("100% FIELD"));

    // Reset before the numbers so that they print thin and plain whatever the axes helper left
    // set.
    picture.setDrawWidth(1);
    picture.setFontBold(false);
    printPaneFocusNumbers(picture, s);
}

void drawDistortionPane(PictureBox& picture, const DistortionPane& pane) {
    if (!pane.valid) {
        showPaneFailure(picture, pane.status);
        return;
    }
    picture.cls();
    const double R = pane.scale;
    if (R == 0)
        return; // free of distortion: no horizontal scale
    // Pincushion (positive) to the left.
    picture.scale(1.2 * R, 12, -1.2 * R, -1.5);
    analysis::drawDistortionAxes(picture, R);
    printAt(picture, 0.3 * R, 12, QStringLiteral("DISTORTION"));

    for (int j = kDistortionSteps; j >= 1; --j) {
        const auto a = static_cast<std::size_t>(j);
        // Step j is drawn at y = j and joined to step j - 1, from the full field down to step 0.
        picture.line(pane.relative[a], j, pane.relative[a - 1], j - 1, qbColor(12));
    }
}

} // namespace orvex::overview
