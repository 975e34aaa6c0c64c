#pragma once
#include "base/GridModel.h"
#include "core/FrmdatiModel.h"
#include "core/LensSystem.h"
#include "edit/LensGridCells.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvex {

/// A block of consecutive surfaces, first to last (no surface when first > last).
struct SurfaceBlock {
    int first = 0;
    int last = 0;
};

/// Decentres, tilts and tilt order of a surface or of the image plane.
struct SurfaceTilts {
    float decenterY = 0;
    float decenterX = 0;
    double tiltA = 0;
    double tiltB = 0;
    double workTiltA = 0;
    double workTiltB = 0;
    float tiltOrder = 0;
};

/// What belongs to a surface itself and goes with it wherever an editing tool moves it: its shape and
/// place, the margin and the automatic mark (the back colour of its "Half-Diam." cell) of its
/// semi-diameter, and the expansion of a mirror's substrate.
struct SurfaceShape {
    double semiDiam = 0;
    double radius = 0; // kFlatRadius for a flat surface
    float type = 0;
    double conic = 0;
    double a2 = 0;
    double a4 = 0;
    double a6 = 0;
    double a8 = 0;
    double obsInner = 0;
    float sdMargin = 0;
    GridModel::Color semiDiamColour = GridModel::DefaultColor;
    double mirrorExpansion = 0; // per °C
    SurfaceTilts tilts;
};

/// What belongs to the space after a surface: its length, medium, glass names, signed indices, the
/// law of a DIRECT medium and the expansion of the spacer of an air gap.
struct SpaceAfter {
    double thickness = 0;
    MediumCode medium = MediumCode::AirPositive;
    std::array<std::string, 7> glassNames; // SCHOTT, OHARA, CORNING, HOYA, LZOS, SPECIAL, CHENGDU
    std::array<double, 6> index{};         // wavelengths 1..6
    std::array<double, 7> directCoef{};    // terms 0..6
    double spacerExpansion = 0;            // per °C
};

/// The seven glass-name arrays in the order of SpaceAfter::glassNames.
std::array<SurfaceTextArray*, 7> glassNameArrays(LensSystem& lens);
std::array<const SurfaceTextArray*, 7> glassNameArrays(const LensSystem& lens);

/// The decentres and tilts of element i (0..125). Throws IndexOutOfRangeError outside.
SurfaceTilts takeTilts(const LensSystem& lens, int i);
void putTilts(LensSystem& lens, int i, const SurfaceTilts& tilts);

/// Surface i (0..102) with the back colour of its semi-diameter cell in `lensGrid` (the default colour
/// for a row the grid does not have). Throws IndexOutOfRangeError outside 0..102.
SurfaceShape takeShape(const LensSystem& lens, const GridModel& lensGrid, int i);
/// Writes the records of surface i; the colour is the caller's to write into the grid.
void putShape(LensSystem& lens, int i, const SurfaceShape& shape);

/// The space after surface i (0..102). Throws IndexOutOfRangeError outside.
SpaceAfter takeSpace(const LensSystem& lens, int i);
void putSpace(LensSystem& lens, int i, const SpaceAfter& space);

/// Empties surface slot i past the design's end: every moved record 0, glass names "0", tilts 0.
void clearSurfaceSlot(LensSystem& lens, int i);

/// True for a radius that stands for a flat surface (magnitude above 99999999).
bool isFlatRadius(double radius);

/// The number text of a length for a lens grid cell: one blank before a value that is not negative
/// (a zero of either sign included), "-" before a negative one.
std::string lengthText(double value);
/// The number text of a radius, " 0" for a flat one.
std::string radiusText(double radius);

/// Writes the surface count `n` (1..100) into the surface-count box so that the lens grid has rows 0..n,
/// laying the rows out even when the box already held that text.
void setSurfaceCount(FrmdatiModel& frmdati, LensSystem& lens, int n);

/// Lens grid writes worked out before any is made, so that a command that fails part way leaves the
/// grid as it was.
class GridWrites {
  public:
    void text(int row, int col, std::string text) { m_texts.push_back({row, col, std::move(text)}); }
    void colour(int row, int col, GridModel::Color colour) { m_colours.push_back({row, col, colour}); }
    /// Columns 2 to 7 of row i from the records: semi-diameter, radius and thickness as number text, the
    /// medium cells and the surface-type word (cells of an unknown medium or type are not written), and
    /// the semi-diameter cell's colour `semiDiamColour`.
    void surfaceRow(const LensSystem& lens, int i, GridModel::Color semiDiamColour);
    /// Throws IndexOutOfRangeError when a write falls outside a grid of `rows` rows and `cols` columns.
    void checkFits(int rows, int cols) const;
    void applyTo(GridModel& grid) const;

  private:
    struct Text {
        int row;
        int col;
        std::string text;
    };
    struct Colour {
        int row;
        int col;
        GridModel::Color colour;
    };
    std::vector<Text> m_texts;
    std::vector<Colour> m_colours;
};

} // namespace orvex
