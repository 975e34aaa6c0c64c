#pragma once
#include "analysis/geometric/DetailedSpotTracer.h"
#include "analysis/geometric/Distortion.h"
#include "analysis/geometric/FieldCurvature.h"
#include "analysis/mtf/DiffractionPsf.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "layout/Layout2D.h"

#include <array>
#include <string>
#include <vector>

// The engine of the multi-analysis overview: one service per pane, each returning what the pane draws.
// A pane only reads the design; a failure gives valid false and a short note for the pane to show in
// place of a picture, so that one failing pane never takes a stale picture or its neighbours with it.
namespace orvex::overview {

/// The layout pane: the 2D layout of every surface to the image plane at the paraxial BFL with three
/// rays per field (on axis and full field), in a view twice as wide as high: 1.2 L by 0.6 L for a system
/// longer than four times its extent H, else 4.8 H by 2.4 H.
struct LayoutPane {
    bool valid = false;
    std::string status;
    layout::Layout2DFit fit;
    layout::LayoutPicture picture;
};

/// The pane's choices of the 2D layout for a design of `surfaceCount` surfaces.
layout::Layout2DSettings layoutPaneSettings(int surfaceCount);

/// Never throws.
LayoutPane computeLayoutPane(const LensSystem& lens, const ParaxialData& paraxial);

/// Whether wavelength k (1..6) has indices: wavelength 1 always, the others when their index at
/// surface 1 is not 0.
bool wavelengthInUse(const LensSystem& lens, int k);

/// "wavelength k not in use".
std::string wavelengthNotInUseText(int k);

/// The on-axis MTF pane: a 32 x 32 pupil grid transformed at 64 samples. Sample k lies at
/// k x cutoff / 32 cycles/mm, k = 0..32.
inline constexpr int kMtfPaneGridHalf = 16;
inline constexpr int kMtfPaneSamples = 64;

struct MtfPane {
    bool valid = false;
    std::string status;
    double wavelengthMm = 0;
    double cutoff = 0;              // cycles/mm
    std::vector<double> frequency;  // cycles/mm, k = 0..32
    std::vector<double> tangential; // modulation along the pupil's Y
    std::vector<double> sagittal;   // along X
    std::vector<double> ideal;      // aberration-free circular pupil at the same frequencies
};

/// Puts the pupil function of `grid` into the middle of `field` (reset to N x N) as the diffraction PSF
/// does, lighting exactly the cells the trace marked: an OPD of exactly 0 is a lit cell. Returns the
/// number of lit cells. Throws IndexOutOfRangeError when the grid does not fit.
int placeMarkedPupil(const wavefront::OpdGrid& grid, int N, mtf::ComplexField& field);

/// The diffraction MTF on axis at `wavelength` with the image plane `imageDistanceMm` behind the last
/// surface (used as given). Cells outside the beam or blocked stay dark by their own mark, so a cell whose
/// OPD is exactly 0 is lit. `work` holds the buffers between drawings. Never throws.
MtfPane computeMtfPane(const LensSystem& lens, const ParaxialData& paraxial, double imageDistanceMm,
                       int wavelength, mtf::PsfWork& work);

/// The field-curvature pane: tangential and sagittal focus of the field steps 0..10 (step 0 a hundredth
/// of the full field), from the image plane, mm, and the plot's lens units per plot unit.
struct FieldCurvaturePane {
    bool valid = false;
    std::string status;
    std::array<double, kFieldCurvatureSteps + 1> Zt{};
    std::array<double, kFieldCurvatureSteps + 1> Zs{};
    double Zmax = 0;
    // Zmax / 250, but no finer than the depth of focus / 250 (so rounding noise of a design without field
    // curvature is drawn flat), or 0.01 / 250 when both are 0.
    double unitsPerPlot = 0;
};

/// The field curvature at `wavelength` to the image plane `imageDistanceMm` (0 = the paraxial BFL).
/// Never throws.
FieldCurvaturePane computeFieldCurvaturePane(const LensSystem& lens, const ParaxialData& paraxial,
                                             double imageDistanceMm, int wavelength);

/// The finest half-width of the distortion pane's scale, percent: its ends are labelled with three
/// decimals, so a finer scale would read 0.000% at both.
inline constexpr double kDistortionPaneFloor = 0.001;

/// The distortion pane: percent of each field step 0..10 relative to step 0, always at wavelength 1 to
/// the paraxial image plane, and the half-width of its scale. A range of 0 (no distortion) draws
/// nothing but is no failure.
struct DistortionPane {
    bool valid = false;
    std::string status;
    std::array<double, kDistortionSteps + 1> relative{};
    double range = 0; // the largest |relative(k)|, k = 0..10
    double scale = 0; // the range, but no finer than kDistortionPaneFloor; 0 with it
};

/// Never throws.
DistortionPane computeDistortionPane(const LensSystem& lens, const ParaxialData& paraxial);

/// The longitudinal spherical aberration pane: for each wavelength in use, zones 0..20 of the on-axis
/// beam (zone i at 5 i % of the pupil radius) as the distance from the image plane to the zone ray's
/// axis crossing, mm. `maxAberration` is the scale's half-width; 0 leaves the pane empty.
inline constexpr int kLsaPaneZones = 20;

struct LongSphericalPane {
    bool valid = false;
    std::string status;
    std::array<bool, 7> inUse{}; // elements 1..6
    std::array<std::array<double, kLsaPaneZones + 1>, 7> aberration{};
    double maxAberration = 0;
    double scale = 0; // maxAberration, but no finer than the depth of focus; 0 with it
};

/// Traces the zones to the image plane `imageDistanceMm` behind the last surface (used as given). A zone
/// that cannot be traced fails the pane rather than being drawn. Never throws.
LongSphericalPane computeLongSphericalPane(const LensSystem& lens, const ParaxialData& paraxial,
                                           double imageDistanceMm);

/// The spot pane: the on-axis, 0.7 and full fields stacked from bottom to top, every wavelength in use.
/// Plot units: 2000 per mm at spot scale 1.
inline constexpr const char* kSpotPaneErrorText = "ERROR! check data";
inline constexpr int kSpotPaneGridHalf = 6;
inline constexpr double kSpotPaneUnitsPerMm = 2000;
inline constexpr double kSpotPaneBarUnits = 200;

struct SpotPaneField {
    double offset = 0;     // plot units up from the on-axis spot's reference point
    double airyOffset = 0; // where its Airy circle is centred
    std::vector<SpotDot> dots;
};

struct SpotPane {
    bool valid = false;
    std::string status;          // kSpotPaneErrorText when a ray fails
    std::string pupilGridStatus; // the pupil sample's own message; the pane goes on with what it holds
    double spotScale = 1;        // 0 taken as 1
    float plotScale = 0;         // mm per plot unit: 1 / (spot scale x 2000)
    std::string scaleText;       // the bar's length in mm, 3 decimals
    double airyRadiusUnits = 0;  // the Airy circles' radius, plot units; drawn only on success
    bool mirrored = false;       // a centred design traced on half the pupil: draw each dot also at -x
    int fieldsDone = 0;          // fields traced completely: on a failure those stay drawn
    std::array<SpotPaneField, 3> fields;
};

/// Traces the pupil sample of 6 steps per radius for the three fields to the flat image plane
/// `imageDistanceMm` (0 = the paraxial BFL). A vignetted ray is not plotted, and dropped when it then
/// misses a surface. The design's records are not changed: a field off the Y-Z plane only makes this
/// run trace the whole pupil. Never throws.
SpotPane computeSpotPane(const LensSystem& lens, const ParaxialData& paraxial, double imageDistanceMm,
                         double spotScale);

} // namespace orvex::overview
