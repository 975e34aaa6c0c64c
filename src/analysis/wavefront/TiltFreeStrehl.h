#pragma once
#include <span>

namespace orvex::wavefront {

/// A cell of the pupil lattice (row and column indices) and its OPD in waves.
struct PupilPhaseCell {
    int row = 0;
    int column = 0;
    double waves = 0;
};

/// The Strehl ratio of a uniformly lit pupil as the peak of its point spread function against that of the
/// same pupil without aberration: the largest |mean of exp(2 pi i (W - a x - b y))|^2 over every tilt
/// (a, b), x and y the cells' column and row. A shift of the image is no aberration, so coma counts only
/// by what it costs the peak. The tilts are sampled half a wave across the pupil apart over the slopes of
/// the wavefront, where its rays go, and the brightest lobes climbed by Newton steps free of any lattice;
/// the value is never below that of tilt 0. On axis too the value is the peak, wherever it lies: a wave of
/// defocus leaves the centre dark and the peak on a ring about it. A pure number, 0 for no cell.
double tiltFreeStrehl(std::span<const PupilPhaseCell> cells);

} // namespace orvex::wavefront
