#pragma once
#include "glass/GlassRegisters.h"
#include "predesign/PredesignHandover.h"

#include <string>
#include <vector>

// The corrector plate every Schmidt-type wizard puts in front of its mirrors: the exact zonal profile of
// its back face and the glass it is made of.
namespace orvex::predesign {

/// The back face's sag z(y) = A2 y² + A4 y⁴ + A6 y⁶, lens units; depth is z at the neutral zone.
struct ZonalProfile {
    double depth = 0.0; // G
    double a2 = 0.0;
    double a4 = 0.0;
    double a6 = 0.0;

    /// The sag at height y for a corrector of power 1.
    double sag(double y) const;
};

/// The Schmidt profile that corrects a spherical mirror of radius `mirrorRadius` (negative for the
/// concave mirror) with its neutral zone at height `zoneHeight`, for a plate of index `index`: depth G
/// and zero slope at the neutral zone. Throws DivisionByZeroError for an index of 1 or a zone height of
/// 0, OrvexError when the zone lies beyond the mirror's radius, OverflowError when a term overflows.
ZonalProfile zonalCorrectorProfile(double mirrorRadius, double zoneHeight, double index);

/// The corrector's medium as the wizard's glass selection holds it at the time of a hand-over.
struct CorrectorGlass {
    std::string catalogWord; // "SCHOTT" … "CHENGDU", or "DIRECT"
    std::string glassName;   // the catalog glass; unused for "DIRECT"
    /// The glass's indices at the wavelengths in use, wavelength 1 first; for "DIRECT" the typed index.
    std::vector<double> indices;
};

/// The catalog words of the glass selection, in its order, "DIRECT" last.
const std::vector<std::string>& correctorCatalogWords();

/// The glass names of catalog `catalogWord` in catalog order; empty for "DIRECT" or an unknown word.
std::vector<std::string> correctorGlassNames(const std::string& catalogWord);

/// The indices of `glassName` of catalog `catalogWord` at each wavelength (µm), at the temperature and
/// pressure that `regs` holds. Throws GlassNotFoundError when the catalog or the glass is unknown.
std::vector<double> correctorIndices(const std::string& catalogWord, const std::string& glassName,
                                     const std::vector<float>& wavelengthsUm, glass::GlassRegisters& regs);

/// Row 1 of a Schmidt hand-over: the corrector's front face with its glass (catalog word and "+ name",
/// or "DIRECT" and the index as text), medium code, glass name and indices. Throws GlassNotFoundError
/// for an unknown catalog word or a catalog glass without indices, BadNumberError for a "DIRECT" glass
/// without an index.
void setCorrectorMedium(HandoverSurface& surface, const CorrectorGlass& glass);

/// A Schmidt hand-over row of air in the direction the light runs (`forwards` false after an odd number
/// of reflections).
void setAirMedium(HandoverSurface& surface, bool forwards);

} // namespace orvex::predesign
