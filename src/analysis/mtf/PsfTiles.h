#pragma once
#include "analysis/mtf/DiffractionPsf.h"

#include <array>
#include <string>
#include <vector>

// The small PSF images of the through-focus and total-field windows: one engine run per tile, the view
// of a zoomed tile and its detector pixel grid.
namespace orvex::mtf {

/// One tile's PSF, or why it has none.
struct PsfTile {
    bool valid = false;
    std::string status;
    PsfMap map;
    PsfRange range;
    PsfSampling sampling;
};

/// One run of a tile window: no statistics (a pupil with every cell blocked gives a dark PSF, not an
/// error), the map that of the flat image plane, indices as given, the sample pitch from the image-side
/// aperture of those indices. Never throws.
PsfTile computePsfTile(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index,
                       const PsfRunSettings& settings, PsfWork& work, Progress& progress);

/// The indices of wavelength k (1..6) rounded to single precision, element 0 = 1, and the wavelength in
/// mm in single precision, as the tile windows trace them. Throws IndexOutOfRangeError for another k.
struct TileWavelength {
    SurfaceIndices index;
    double wavelengthMm = 0;
};
TileWavelength tileWavelength(const LensSystem& lens, int k);

/// The user corners of a tile showing an N-sample PSF at zoom z (not 0): the central N / z samples; a
/// negative zoom mirrors both axes.
struct TileView {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
TileView psfTileView(int N, double zoom);

/// A line of a tile's pixel grid, in samples.
struct TileSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
/// The top and right edges of detector pixels of side pixelMicrons over an N-sample tile of side
/// patchSizeMm, one pixel every m samples (the side in samples rounded half to even). None for a side of 0
/// or less, or one whose step rounds to 0.
std::vector<TileSegment> psfTilePixelGrid(double pixelMicrons, double patchSizeMm, int N);

/// The five image distances of the through-focus columns: centre - d, centre - d/2, centre, centre + d/2,
/// centre + d, added up column by column.
std::array<double, 5> throughFocusDistances(double centreMm, double stepMm);
/// Their captions: -d, -d/2, the reference BFL, d/2, d with 3 decimals.
std::array<std::string, 5> throughFocusCaptions(double referenceBflMm, double stepMm);

/// The field factors of the total-field grid's columns (left to right) and rows (bottom to top).
inline constexpr std::array<double, 5> kTotalFieldFactors = {-1, -0.7, 0, 0.7, 1};
/// F, the field value of the outer columns and rows: 0.7071 of the stored full field, X when the typed X
/// full field is larger in magnitude than the typed Y, else Y.
double totalFieldHalf(const LensSystem& lens, double typedY, double typedX);

} // namespace orvex::mtf
