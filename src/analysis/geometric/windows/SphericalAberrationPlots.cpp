/*
 * Draws the spherical aberration plots and the sine-condition table from a ZonalTrace onto a
 * PictureBox, in user coordinates set by scale. Each plot clears the picture, sets its scale and
 * draws a light grid and a grey frame. It then draws one curve per wavelength in use, coloured
 * from the lens's WLColour. The longitudinal plot puts the zone on the vertical axis (0 to 20) and
 * LSA across. The transverse plot gives each zone 15 units, with upper zones to the right and
 * lower zones to the left. PrintOscTable only prints numbers and does not clear the picture.
 */
#include "analysis/geometric/windows/SphericalAberrationPlots.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/windows/AberrationWidgets.h"
#include "base/NumberText.h"
#include "platform/ColorRef.h"

#include <algorithm>

namespace orvex::analysis {

namespace {

QColor wavelengthColour(const LensSystem& lens, int k) {
    return platform::colorFromRef(lens.WLColour[k]);
}

} // namespace

double PlotLongitudinalSpherical(platform::PictureBox& picture, const ZonalTrace& trace,
                                 const LensSystem& lens, double maxScale, double floorMm) {
    const double maxLSA = maxLongitudinalAberration(trace);
    picture.cls();
    // A non-zero maxScale wins; otherwise the largest |LSA| with floorMm as its minimum. L is the
    // negative half-width: maxLSA 0.12 with floor 0.05 gives L = -0.12 and R = 0.12.
    float L = static_cast<float>(maxScale != 0 ? -maxScale : -std::max(maxLSA, floorMm));
    float R = -L;
    // A zero half-width would give scale an empty x range, so the fallback half-width is used
    // instead.
    if (L == 0) {
        L = -kLongitudinalFallbackScale;
        R = kLongitudinalFallbackScale;
    }
    // x runs from 1.1 L to 1.3 R, leaving room for captions on the left and the legend on the
    // right. y runs from 21 at the top to -1 at the bottom, so zone 20 sits at y = 20 and the
    // scale labels fit below y = 0.
    picture.scale(1.1 * L, 21, 1.3 * R, -1);

    const QColor grey(140, 140, 140);
    const QColor light(240, 240, 240);
    picture.setForeColor(grey);
    picture.setDrawWidth(1);
    picture.line(L, 20, R, 20);
    picture.line(L, 0, R, 0);
    picture.line(L, 0, L, 20);
    picture.line(R, 0, R, 20);
    picture.line(0, 0, 0, 20);

    picture.setDrawWidth(2);
    for (int j = 1; j <= 6; ++j) {
        if (!wavelengthInUse(lens, j))
            continue;
        // Legend rows step down by 2, from y = 16 for wavelength 1 to y = 6 for wavelength 6.
        const double y = 18 - 2 * j;
        const QColor colour = wavelengthColour(lens, j);
        picture.line(1.05 * R, y, 1.27 * R, y, colour);
        picture.setForeColor(colour);
        printAt(picture, 1.05 * R, y - 0.5, qText(numtext::fixedText(lens.WL[j], 4)));
    }

    picture.setDrawWidth(1);
    picture.setForeColor(grey);
    // L is negative, so tick is too, and each tick points into the frame: rightwards from L and
    // from 0, leftwards from R.
    const float tick = L / 50;
    for (int y = 18; y >= 2; y -= 2) {
        picture.line(L, y, R, y, light);
        picture.line(L, y, L - tick, y);
        picture.line(0, y, -tick, y);
        picture.line(R, y, R + tick, y);
    }
    for (int j = 1; j <= 19; ++j) {
        // x steps from L in tenths of L. j = 10 gives x = 0, the centre line redrawn darker, and j
        // = 19 gives 0.9 R.
        const double x = L - (L / 10) * j;
        picture.line(x, 20, x, 0, light);
        if (j == 10)
            picture.line(x, 20, x, 0, QColor(122, 122, 122));
    }
    for (double x : {double(L), double(R), L / 2.0, R / 2.0, 0.0})
        picture.line(x, 0, x, -0.2);

    picture.setForeColor(QColor(0, 0, 0));
    // The zone captions start at the picture's left edge when the scale leaves them no more room.
    const double captions = std::max(1.11 * L, picture.scaleLeft());
    printAt(picture, captions, 21, QStringLiteral("% Pupil Radius"));
    for (int y = 20; y >= 2; y -= 2)
        printAt(picture, captions, y + 0.3, printedNumber(5 * y));
    printAt(picture, L, -0.2, qText(numtext::fixedText(-L, 5)));
    printAt(picture, L / 2.0, -0.2, qText(numtext::fixedText(-L / 2.0, 5)));
    printAt(picture, 0, -0.2, QStringLiteral("0"));

    picture.setDrawWidth(2);
    // Each segment joins zone k-1 at height k-1 to zone k at height k, with the LSA as x, so LSAWL
    // must hold values from index 0 to kUpperRimZone.
    for (int k = 1; k <= kUpperRimZone; ++k)
        for (int j = 1; j <= 6; ++j)
            if (wavelengthInUse(lens, j)) {
                const ZoneArray& lsa = trace.LSAWL(j);
                picture.line(lsa[k - 1], k - 1, lsa[k], k, wavelengthColour(lens, j));
            }
    picture.setDrawWidth(1);
    return maxLSA;
}

void PlotTransverseSpherical(platform::PictureBox& picture, const ZonalTrace& trace, const LensSystem& lens,
                             double floorMm) {
    picture.cls();
    // The frame spans ±300 by ±100 inside a 10-unit margin. At 15 units per zone, 20 zones reach x
    // = 300, so the rim lands on the frame.
    picture.scale(-310, 110, 310, -110);
    picture.setDrawWidth(1);

    const QColor grid(240, 240, 240);
    for (int j = 1; j <= 9; ++j) {
        picture.line(-300, 10 * j, 300, 10 * j, grid);
        picture.line(-300, -10 * j, 300, -10 * j, grid);
        picture.line(30 * j - 300, -100, 30 * j - 300, 100, grid);
        picture.line(30 * j, -100, 30 * j, 100, grid);
    }
    const QColor frame(192, 192, 192);
    picture.line(-300, 0, 300, 0, frame);
    picture.line(0, -100, 0, 100, frame);
    picture.line(-300, -100, 300, -100, frame);
    picture.line(-300, 100, 300, 100, frame);
    picture.line(-300, -100, -300, 100, frame);
    picture.line(300, -100, 300, 100, frame);
    const QColor red(255, 0, 0);
    // Red marks at 70 and 100 on the vertical axis, and at -210 and -300 on the horizontal one,
    // flag the 70 % and full values: 0.7 × 300 = 210.
    picture.line(-3, 70, 3, 70, red);
    picture.line(-3, 100, 3, 100, red);
    picture.line(-210, 2, -210, -2, red);
    picture.line(-300, 2, -300, -2, red);

    // ratio turns mm into plot units so that the largest value reaches 100; a 0.04 mm maximum
    // gives ratio 0.0004. fullScale is taken before the zero case, so the label still reads 0.
    double ratio = std::max(maxTransverseAberration(trace), floorMm) / 100;
    const double fullScale = ratio * 100;
    if (ratio == 0)
        ratio = 0.0001;
    printAt(picture, 0, 109, qText(numtext::fixedText(fullScale, 5)));
    printAt(picture, 0, 75, qText(numtext::fixedText(0.7 * fullScale, 5)));
    printAt(picture, -300, 0, QStringLiteral("100"));
    printAt(picture, -210, 0, QStringLiteral("70"));
    printAt(picture, 250, 0, QStringLiteral("%Zone"));

    // The grey of a vignetted zone follows the flag of the upper zone on both sides of the centre.
    picture.setDrawWidth(2);
    double x = 0;
    for (int k = 1; k <= kUpperRimZone; ++k) {
        for (int j = 1; j <= 6; ++j) {
            if (!wavelengthInUse(lens, j))
                continue;
            const QColor pen =
                trace.ZoneObscured[k] == 1 ? QColor(230, 230, 230) : platform::colorFromRef(lens.WLColour[j]);
            const ZoneArray& tsa = trace.TSAWL(j);
            // Upper zones sit at indices 0 to 20 and run rightwards. The lower half follows at 21
            // to 41 with index 21 at the centre, mirrored to the left; hence the offsets 20 and
            // 21.
            picture.line(x, tsa[k - 1] / ratio, x + 15, tsa[k] / ratio, pen);
            picture.line(-x, tsa[k + 20] / ratio, -(x + 15), tsa[k + 21] / ratio, pen);
        }
        x += 15;
    }
    picture.setDrawWidth(1);
}

void PrintOscTable(platform::PictureBox& picture, const ZonalTrace& trace) {
    // y grows downward on this scale, so k = 10, the rim, prints at y = 100 near the top and k = 1
    // prints at y = 2350.
    picture.scale(0, 0, 10000, 2700);
    const double columns[] = {1000, 2500, 4000, 5600, 7100, 8600};
    for (int k = 1; k <= 10; ++k) {
        const double y = 2600 - 250 * k;
        printAt(picture, 50, y, printedNumber(10 * k));
        for (int j = 1; j <= 6; ++j) {
            // Index 2k takes every second zone; k = 5 reads index 10, the 50 % row.
            const double v = numtext::roundTo(-trace.OSCWL(j)[2 * k], 6);
            // Negative values start 100 units further left so the minus sign does not push their
            // digits out of line with the positive ones.
            printAt(picture, v >= 0 ? columns[j - 1] : columns[j - 1] - 100, y,
                    qText(numtext::fixedText(v, 6)));
        }
    }
}

} // namespace orvex::analysis
