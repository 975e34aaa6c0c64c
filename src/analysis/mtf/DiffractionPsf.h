#pragma once
#include "analysis/mtf/Fourier.h"
#include "analysis/wavefront/IndicesAtWavelength.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Progress.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The diffraction point spread function: the pupil-grid OPD of one wavelength and field turned into the
// complex pupil function, transformed, and left as the centred intensity. One engine serves every
// diffraction window; a window states how its run differs in a PsfVariant.
namespace orvex::mtf {

/// Reports a share [from, from + span) of a caller's progress, so that the runs of a mix or the passes of
/// a run move one bar from start to end.
class ProgressShare final : public Progress {
  public:
    ProgressShare(Progress& outer, double from, double span) : m_outer(outer), m_from(from), m_span(span) {}
    void report(double fraction) override { m_outer.report(m_from + m_span * fraction); }
    bool stopRequested() override { return m_outer.stopRequested(); }

  private:
    Progress& m_outer;
    double m_from;
    double m_span;
};

/// How the transform length follows the pupil grid of n rows.
enum class PsfTransformSize {
    ByGrid, // 128 for n = 32, else 256
    Always256,
    TwiceGrid // 2 n
};

/// What a diffraction window does differently from the single-field PSF window.
struct PsfVariant {
    PsfTransformSize transformSize = PsfTransformSize::ByGrid;
    // RMS and Strehl ratio of the OPD; with them a pupil without one lit cell is an error.
    bool statistics = true;
    // The exit-pupil plane moved by the chief ray's distance to the reference sphere.
    bool shiftExitPupil = true;
    // Object height of an on-axis finite object.
    double zeroHeightMm = 1e-6;
    // A finite object point at (fieldX, fieldY) rather than on the Y axis.
    bool finiteObjectX = false;
    // At a tilted mirror the aperture test comes after the frame has turned (the total-field cells).
    bool apertureAfterMirrorTurn = false;
    // The map is that of the flat image plane at the axial sample pitch (the PSF pictures, the MTF), not
    // that of the plane across the chief ray.
    bool imagePlane = false;
    // The image-space numerical aperture that pitch stands for on the plane; 0 takes imageSpaceNA of the
    // run's own indices.
    double imagePlaneNA = 0;
};

/// One run: a wavelength, a field point, an image surface and the pupil grid.
struct PsfRunSettings {
    int gridHalf = 32;       // cells per pupil radius: 16, 32, 64 or 128
    double wavelengthMm = 0; // the OPD's unit
    double fieldY = 0;       // the field point's Y value: degrees, or object height (mm) of a finite object
    double fieldX = 0;       // its X value, degrees
    double imageDistanceMm = 0; // last vertex to the image surface
    double imageRadiusMm = 0;   // 0 = flat
    PsfVariant variant;
};

/// The buffers a run works in; one per window (or thread), reused from run to run.
struct PsfWork {
    wavefront::OpdGrid grid;
    wavefront::PupilDirections directions;
    ComplexField field;
    FourierWork fourier;
};

/// A computed PSF: the intensity |F|^2 on N x N samples, zero frequency at (N/2, N/2), element (i, j) at
/// i * N + j, i down the image and j across it.
struct PsfMap {
    int size = 0; // N
    std::vector<double> value;

    double at(int i, int j) const {
        return value[static_cast<std::size_t>(i) * static_cast<std::size_t>(size) +
                     static_cast<std::size_t>(j)];
    }
};

/// What one run leaves besides the map.
struct PsfRun {
    PsfMap map;
    int gridCount = 0; // n, pupil rows
    double rms = 0;    // waves, of the lit cells about their mean (variant.statistics)
    double strehl = 0; // the PSF's peak against that of the same pupil without aberration
    int litCells = 0;  // cells with an OPD other than 0
    wavefront::OpdGridChief chief;
};

/// The transform length of a grid of n rows under `rule`.
int psfTransformSize(int gridCount, PsfTransformSize rule);

/// Puts the pupil function exp of the grid's OPD into `field` (reset to N x N): cell (a, b) at
/// (N - 1 - off - a, N - 1 - off - b), off = (N - n) / 2, real part sin(2 pi W), imaginary cos(2 pi W);
/// cells outside the beam circle of radius beamHalfDiamMm or with W exactly 0 stay dark. Returns the number
/// of lit cells. Throws IndexOutOfRangeError when the grid does not fit.
int placePupilFunction(const wavefront::OpdGrid& grid, double beamHalfDiamMm, int N, ComplexField& field);

/// Every lit cell's direction towards the chief ray's image point, as the pupil-grid trace leaves it.
using wavefront::PupilDirections;

/// placePupilFunction for the flat image plane: on the plane the light of a pupil point arrives with the
/// phase gradient of its own direction towards the image point, so the pupil is laid out by those
/// directions. Cell (a, b) of the transform stands for the chief ray's direction plus directionPerMm times
/// the cell's lattice position (the spread of directions an axial image has: the image-space NA over the
/// image index and the beam radius), turned as the pupil's own directions turn about the chief ray; it
/// takes the OPD of the pupil point whose direction that is, found on a smooth fit of the cells'
/// directions and read between the cells about it. Off axis the directions crowd together along the chief
/// ray's azimuth (by about cos^3 of its angle) and across it (by cos), so the transform is the pattern on
/// the plane, drawn out to match, at the axial sample pitch. A point outside the beam circle or nearest a
/// cell without an OPD stays dark. A chief ray along the axis (within 1e-6, or its own direction within
/// 1e-8 when `directions` holds it), or too few cells to fit, gives placePupilFunction. Returns the lit
/// cells.
int placePupilOnImagePlane(const wavefront::OpdGrid& grid, const PupilDirections& directions,
                           double beamHalfDiamMm, double directionPerMm, int N, ComplexField& field);

/// The transformed field's intensity, quadrant-swapped so that element (0, 0) of the transform lands at
/// (N/2, N/2).
void centredIntensity(const ComplexField& field, PsfMap& map);

/// One PSF run with the signed indices `index` (element 0 taken as 1). chiefIndex, when given, fixes the
/// paraxial exit pupil and the chief ray's image point. Progress: the pupil loop to one half, the two
/// transform passes to the rest. Throws RayMissError, TotalReflectionError, DivisionByZeroError (also for
/// a pupil with no lit cell when the variant asks for statistics), IndexOutOfRangeError, OrvexError.
PsfRun ComputeDiffractionPsf(const LensSystem& lens, const ParaxialData& paraxial,
                             const SurfaceIndices& index, const SurfaceIndices* chiefIndex,
                             const PsfRunSettings& settings, PsfWork& work, Progress& progress);

/// Every surface's signed index at a wavelength: the one function the wavefront analyses use too.
using wavefront::IndicesAtWavelength;

/// The six wavelengths (µm, element 1 the shortest, 6 the longest) and weights of a polychromatic PSF,
/// and the element k that holds the design wavelength WL(1). Elements 0 are not used.
struct PolychromaticSet {
    std::array<double, 7> wavelengthUm{};
    std::array<double, 7> weight{};
    int k = 1;
};
PolychromaticSet polychromaticWavelengths(const LensSystem& lens);

/// The image-space numerical aperture: 1 / (2 F-number) for an object at infinity, else |n' sin U'| of
/// the meridional marginal ray from the axial object point traced with `index`. Throws as the
/// meridional steps, DivisionByZeroError for an F-number of 0.
double imageSpaceNA(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index);

/// The spacing of PSF samples and the side of the N x N patch, mm.
struct PsfSampling {
    double numericalAperture = 0;
    double samplePitchMm = 0; // wavelength / (2 NA) x gridCount / N
    double patchSizeMm = 0;   // samplePitchMm x N
};
PsfSampling psfSampling(double wavelengthMm, double numericalAperture, int gridCount, int N);

/// The map resampled from a sample pitch of fromPitch to toPitch, both about the centre sample (N/2, N/2):
/// the band-limited interpolant of its samples (taken as periodic), zero beyond them; rows and columns in
/// turn, each new sample from the 32 samples about it (every sample of a map no wider).
PsfMap resamplePsf(const PsfMap& map, double fromPitch, double toPitch);

/// resamplePsf scaled so that its samples add up to those of `map`: the same energy at the new pitch, as
/// a sum of wavelengths needs.
PsfMap resamplePsfKeepingEnergy(const PsfMap& map, double fromPitch, double toPitch);

/// The smallest and largest sample and their difference, in single precision as the colour scale holds
/// them (the floor starts from 1e15, the peak from 0).
struct PsfRange {
    float floor = 0;
    float peak = 0;
    float range = 0;
};
PsfRange psfRange(const PsfMap& map);

/// The diffraction PSF window's choices.
struct DiffractionPsfSettings {
    int gridHalf = 32;
    int wavelength = 1; // 1..6; ignored when polychromatic
    bool polychromatic = false;
    int field = 1; // 1..4
    double imageDistanceMm = 0;
    double imageRadiusMm = 0;
};

/// The PSF on display with its scale and sampling.
struct DiffractionPsfResult {
    bool valid = false;
    std::string status;
    PsfMap map;
    int gridCount = 0;
    double strehl = 0; // of the wavelength, or the weighted mean of the mix
    double rms = 0;    // waves; of wavelength 1 in the mix
    PsfRange range;
    PsfSampling sampling;
    PolychromaticSet set; // filled for a mix
};

/// The update of the diffraction PSF window: one wavelength, or the weighted mean of the six of the
/// polychromatic set, each resampled to the sample pitch of WL(1) with its energy kept; the map is that of
/// the flat image plane (PsfVariant::imagePlane), so the sampling holds on it off axis too. The stop request
/// is honoured between wavelengths. Never throws: a failure or a stop gives valid false and the status.
DiffractionPsfResult computeDiffractionPsfUpdate(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionPsfSettings& settings, PsfWork& work,
                                                 Progress& progress);

/// The run of one wavelength of `settings` for the diffraction windows that trace a chosen field point:
/// the field's Y and X values, the image surface and the grid, with the default variant.
PsfRunSettings psfRunSettings(const LensSystem& lens, const DiffractionPsfSettings& settings,
                              double wavelengthMm);

/// One wavelength of a polychromatic run: its indices, wavelength in mm, weight and share of the progress.
using PolychromaticRun = std::function<void(int j, const SurfaceIndices& index, double wavelengthMm,
                                            double weight, Progress& share)>;

/// Calls `run` for the six wavelengths of `set` in order, each with its own indices, and returns the sum of
/// the weights. The stop request is honoured between wavelengths (OrvexError with kPsfStoppedText). Throws
/// what `run` and IndicesAtWavelength throw, DivisionByZeroError for weights adding up to 0.
double forEachPolychromaticRun(const LensSystem& lens, const glass::GlassRegisters& environment,
                               const PolychromaticSet& set, Progress& progress, const PolychromaticRun& run);

/// Status of an update stopped between wavelengths.
inline constexpr const char* kPsfStoppedText = "Stopped";

} // namespace orvex::mtf
