#pragma once
#include "coating/CoatingLoad.h"
#include "coating/ThinFilm.h"
#include "core/LensSystem.h"
#include "core/PupilRaySet.h"
#include "core/RealRayLoop.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace orvex::glassplots {

/// The internal transmittance table of one medium, in its file's order: wavelength (µm),
/// transmittance at the reference thickness (0..1) and the reference thickness (mm).
struct GlassTransmTable {
    std::vector<double> wavelengthUm;
    std::vector<double> tau;
    std::vector<double> referenceMm;
};

/// Row i describes the medium after surface i (between surfaces i and i + 1); row 0 is object space.
using GlassTransmTables = std::vector<GlassTransmTable>;

/// The table held in a glass catalog's transmission registers (entries 1..TransmCount).
GlassTransmTable glassTransmTableOf(const glass::GlassRegisters& regs);

/// The glass tables of a design and what its loading found to tell the user.
struct GlassTableLoad {
    GlassTransmTables tables;          // rows 0..SurfaceCount
    bool directMedium = false;         // some medium is given by its index alone: no table
    std::vector<std::string> unlisted; // "CATALOG NAME" of every glass its transmission file lacks
};

/// Reads, for every surface followed by a catalog glass, that glass's internal transmittance table
/// from its catalog's transmission file in `programFolder`. A medium given by its index alone is
/// skipped (the surfaces after it still get their tables); a glass the file does not list gets no
/// table and is named in `unlisted`. Throws what glass::ReadTransmissionTable throws.
GlassTableLoad LoadGlassTransmissionTables(const LensSystem& lens, const std::string& programFolder);

/// The internal transmittance of the medium before `surface` (row surface - 1 of `tables`) at
/// `wavelengthUm` along a straight path of |pathMm|. The transmittance is interpolated linearly
/// between the entries around the wavelength and scaled by the thickness law with the lower
/// entry's reference thickness. At the last entry's own wavelength that entry counts; outside the
/// table the glass transmits nothing (0). A row with no table (a medium given by its index alone, or
/// a glass its catalog's file does not list) counts no absorption: 1.
/// Throws DivisionByZeroError for a reference thickness of 0.
double InternalTransmittance(const GlassTransmTables& tables, int surface, double wavelengthUm,
                             double pathMm);

/// Half the lattice width, in steps, of the transmission pupil set.
inline constexpr int kTransmissionGridHalf = 6;

/// Fills `set` with the 13 × 13 lattice of steps beamHalfDiam / 6 clipped to the beam circle
/// (with an allowance of 0.001 on the squared radius), rows from +y down to -y and each row from
/// -x to +x, numbered from 1; sample 0 is the pupil centre. Sets GridHalf to 6 and returns the
/// number of points: 113 for any beam whose squared half-diameter exceeds 0.036, more for
/// smaller beams, where the allowance admits further points.
int fillTransmissionPupil(double beamHalfDiam, PupilRaySet& set);

/// The coating of one surface for one pass: `coated` false for a bare surface; `layers` with their
/// constants at the pass's wavelength, layer 1 first.
struct SurfaceCoating {
    bool coated = false;
    std::vector<coating::FilmLayer> layers;
};

/// The transmission factor of one unblocked ray at one surface between the signed indices, light
/// unpolarised: the reflection loss (Fresnel for a bare surface, 0.94 for a bare mirror in air, the
/// multilayer result for a coated one, bare again for a coating of no layers; a coated mirror
/// reflects) times `tau`, the internal transmittance of the medium before, which counts only where
/// that medium is a glass (not of absolute index 1). Throws as coating::multilayerRT for a coated surface.
double surfaceTransmissionFactor(double indexBefore, double indexAfter, double cosIncidence, double tau,
                                 const SurfaceCoating& coating, float wavelengthUm);

/// One field point at one wavelength: every ray's factor at every surface and what is tabulated.
struct TransmissionPass {
    int rayCount = 0;
    int surfaceCount = 0;
    /// factor[(r - 1) * surfaceCount + (f - 1)]: ray r at surface f; 0 once the ray is blocked.
    std::vector<double> factor;
    /// Element f (1..n): the mean factor over the rays arriving at f (those not at 0 at f - 1); 0
    /// for a surface no ray reaches. Element 0 is unused.
    std::vector<double> surfaceMean;
    /// Sum over the rays of their product of factors, divided by the ray count (single precision
    /// sum): blocking loss included.
    float total = 0;

    double at(int ray, int surface) const {
        return factor[static_cast<std::size_t>((ray - 1) * surfaceCount + (surface - 1))];
    }
};

/// Traces rays 1..rayCount of `pupil` through `lens` with the signed `index` (elements 1..n, the
/// traced wavelength's), from the start of `settings`, and computes each ray's factor at each
/// surface. A ray beyond a surface's semi-diameter plus 0.1 mm, or inside the annulus of an
/// obscuration screen, is blocked there and has factor 0 from there on; it is still traced.
/// `glass` holds the medium tables (row f after surface f), `coatings` one entry per surface
/// (element 0 unused; missing entries are bare). A blocked ray that can no longer be traced (it misses
/// a later surface or is totally reflected) keeps 0 from there on; a ray no aperture stopped throws
/// RayFailureError. Throws what the thin-film model throws.
TransmissionPass traceTransmissionPass(const LensSystem& lens, const std::vector<double>& index,
                                       const TraceSettings& settings, const PupilRaySet& pupil, int rayCount,
                                       const GlassTransmTables& glass,
                                       const std::vector<SurfaceCoating>& coatings, double wavelengthUm);

/// The start of the rays of field point `field` (1..4): for an object at infinity the beam direction
/// of the field's angles (LensSystem.FieldY/FieldX in degrees), for a finite object the field's own
/// object point (its values in mm); rays end at the last surface.
TraceSettings transmissionFieldSettings(const LensSystem& lens, double entrancePupilMm, int field);

/// The coatings named in `entries` (entries[s - 1] for surface s; "NONE" bare) with their layer
/// constants at every wavelength in use: element k (1..WLCount) holds one entry per surface
/// (element 0 unused). The coating records go to `data`. Throws what coating::LoadSurfaceCoatings
/// and coating::layerStackAt throw.
std::vector<std::vector<SurfaceCoating>> loadTransmissionCoatings(const LensSystem& lens,
                                                                  std::span<const std::string> entries,
                                                                  coating::CoatingSources& sources,
                                                                  coating::CoatingData& data);

/// One field point over the wavelengths in use (1..WLCount): the pass of each and their mean total.
struct FieldTransmission {
    std::vector<TransmissionPass> passes; // passes[k - 1]: wavelength number k
    float meanTotal = 0;
};

/// Runs traceTransmissionPass at every wavelength in use, with that wavelength's index array rounded
/// to single precision and `coatings[k]` (element 0 unused; a missing entry leaves every surface
/// bare), and averages the totals over exactly those wavelengths.
FieldTransmission transmissionOfField(const LensSystem& lens, const TraceSettings& settings,
                                      const PupilRaySet& pupil, int rayCount, const GlassTransmTables& glass,
                                      const std::vector<std::vector<SurfaceCoating>>& coatings);

/// The four field points of a design, each over the wavelengths in use, traced with the 13 × 13 pupil
/// set of the design's beam from the entrance pupil at `entrancePupilMm`. Throws what
/// transmissionOfField throws.
std::array<FieldTransmission, 4>
transmissionOfFields(const LensSystem& lens, double entrancePupilMm, const GlassTransmTables& glass,
                     const std::vector<std::vector<SurfaceCoating>>& coatings);

/// How a row of the result table is shown.
enum class TransmissionRowKind {
    Surface,    // a surface's mean factor
    Wavelength, // a wavelength's heading: label only, emphasised
    PassTotal,  // a wavelength's total transmission, emphasised
    FieldMean,  // the mean over the wavelengths, emphasised
};

/// One row of a field's column in the result table (rows from 1; row 0 holds the headings).
struct TransmissionRow {
    int row = 0;
    std::string label; // column 0
    std::string value; // the field's column; empty for a heading
    TransmissionRowKind kind = TransmissionRowKind::Surface;
};

/// The rows of one field: per wavelength k in use, its heading "WL    λ" at row (k - 1)(n + 2) + 1, a
/// row "           Srf. f" per surface and "TOTAL TRANSM." at row k (n + 2); after an empty row,
/// "TOTAL WL TRANSM.". Values with 5 decimals.
std::vector<TransmissionRow> transmissionColumn(const LensSystem& lens, const FieldTransmission& field);

/// The rows the result table needs for the design as it is now, its heading row included.
int transmissionTableRows(const LensSystem& lens);

} // namespace orvex::glassplots
