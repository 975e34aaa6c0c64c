#pragma once
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"
#include "glassplots/MapReadout.h"
#include "glassplots/PlotGrid.h"

#include <array>
#include <string_view>
#include <vector>

namespace orvex::glassplots {

/// The entries of each wavelength box of the P-P diagram, µm, each text ending in a blank.
inline constexpr std::array<std::string_view, 24> kPvsPWavelengthTexts = {
    "1.0139 ", "0.8521 ", "0.7682 ", "0.7065 ", "0.6562 ", "0.6438 ", "0.6328 ", "0.6100 ",
    "0.5892 ", "0.5875 ", "0.5460 ", "0.5200 ", "0.5100 ", "0.5000 ", "0.4861 ", "0.4799 ",
    "0.4700 ", "0.4600 ", "0.4500 ", "0.4415 ", "0.4358 ", "0.4200 ", "0.4046 ", "0.3650 "};

/// The entries selected on opening: the vertical pair (0.4358, 0.5460), the horizontal (0.5460, 0.6562).
inline constexpr int kPvsPDefaultPX1 = 20;
inline constexpr int kPvsPDefaultPY1 = 10;
inline constexpr int kPvsPDefaultPX2 = 10;
inline constexpr int kPvsPDefaultPY2 = 4;

/// The two wavelength pairs, µm: P1 = (n(px1) - n(py1)) / (nF - nC) on the vertical axis, P2 from
/// (px2, py2) on the horizontal axis.
struct PvsPWavelengths {
    float px1 = 0.4358f;
    float py1 = 0.546f;
    float px2 = 0.546f;
    float py2 = 0.6562f;
};

/// P1, P2 and Ve = (n(0.5460) - 1) / (nF - nC) of every position of a catalog (position k at k - 1).
struct PvsPValues {
    std::vector<float> P1;
    std::vector<float> P2;
    std::vector<float> Ve;
};

/// Values of N zeros, as the diagram holds them for a catalog it has not computed.
PvsPValues zeroPvsPValues(const glass::CatalogTable& catalog);

/// The values of every position of `catalog`, whatever its status, at the temperature and pressure of
/// `environment`. Throws DivisionByZeroError when a glass's nF equals its nC, and what the index
/// lookup throws (a wavelength at which a dispersion formula fails).
PvsPValues computePvsPValues(const glass::CatalogTable& catalog, const PvsPWavelengths& wavelengths,
                             const glass::GlassRegisters& environment);

/// The read-out points of a catalog: (P2, P1) of each position.
std::vector<ReadoutPoint> pvsPPoints(const PvsPValues& values);

/// The extremes of the plotted values. The maxima start at 0, so an axis whose values are all negative
/// still runs up to 0.
struct PvsPExtent {
    float p2Min = 1e8f;
    float p2Max = 0;
    float p1Min = 1e8f;
    float p1Max = 0;
};

/// Widens the extent by the values of one catalog.
void extendPvsPExtent(PvsPExtent& extent, const PvsPValues& values);

/// The full view: each extreme moved outwards by 0.5 % of its own value. An axis whose extremes are
/// equal (every value the same) gets a span of 0.02 around that value.
PlotView pvsPFullView(const PvsPExtent& extent);

/// The view after a left click at (x, y): 0.75 of the current extent in each direction, centred on
/// the click.
PlotView pvsPZoomView(const PlotView& current, double x, double y);

/// The read-out tolerances of a view: one five-hundredth of its signed width and height.
double pvsPHitX(const PlotView& view);
double pvsPHitY(const PlotView& view);

} // namespace orvex::glassplots
