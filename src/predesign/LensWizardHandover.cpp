/*
 * Builds the PredesignHandover for a doublet or triplet wizard from its lens geometry and its
 * glass copy. Each surface becomes a SPHERE row with the shared semi-diameter. Odd surfaces take a
 * lens's glass through setLensGlass, and the others take air. Every number passes through
 * gridText, whose finite check throws for a non-finite value, so a failure ends the call before
 * any handover is returned.
 */
#include "predesign/LensWizardHandover.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"
#include "predesign/SchmidtCorrector.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

namespace {

// finite runs first, so an infinite or NaN value throws instead of being written as text.
std::string gridText(double v) {
    return numtext::generalText(finite(v), true);
}

void setLensGlass(HandoverSurface& row, const LensGlass& glass) {
    if (glass.medium == MediumCode::Direct) {
        row.mediumWord = "DIRECT";
        row.glassIndex = gridText(glass.indices[0]);
        row.directCoef = glass.directCoef;
    } else if (const glass::CatalogTable* catalog =
                   glass::catalogFromMediumCode(static_cast<int>(glass.medium))) {
        row.mediumWord = std::string(catalog->word);
        row.glassIndex = "+ " + glass.glassName;
        row.glassName = glass.glassName;
    } else {
        // Air or an unknown medium leaves the lens with no glass to hand over, and the whole
        // hand-over fails.
        throw GlassNotFoundError("", "", 1);
    }
    row.medium = static_cast<int>(glass.medium);
    row.indices.assign(glass.indices.begin(), glass.indices.end());
}

} // namespace

PredesignHandover lensWizardHandover(const WizardLens& lens, const LensWizardGlasses& glasses) {
    PredesignHandover h;
    const int n = lens.surfaceCount;
    h.surfaceCount = n;
    h.surfaceCountText = gridText(n);
    // The stop, field and inner obscuration are left as the lens data window has them.
    h.writeStop = false;
    h.writeField = false;
    h.clearObsInner = false;
    h.surfaces.assign(static_cast<std::size_t>(n), HandoverSurface{});
    const std::string semiDiameter = gridText(lens.semiDiameter);
    for (int s = 1; s <= n; ++s) {
        HandoverSurface& row = h.surfaces[static_cast<std::size_t>(s - 1)];
        row.semiDiameter = semiDiameter;
        row.radius = gridText(lens.radius[s]);
        // The last surface gets thickness 0.
        row.thickness = gridText(s == n ? 0.0 : lens.thickness[s]);
        row.surfaceType = kSurfaceSphere;
        row.typeWord = "SPHERE";
        // Surface 1 maps to lens 0, surface 3 to lens 1 and surface 5 to lens 2. Even surfaces are
        // rear faces and take air, as do odd surfaces past the last lens.
        const std::size_t glassOf = static_cast<std::size_t>(s - 1) / 2;
        if (s % 2 == 1 && glassOf < glasses.lenses.size())
            setLensGlass(row, glasses.lenses[glassOf]);
        else
            setAirMedium(row, true);
    }
    h.beamHalfDiameterText = semiDiameter;
    h.firstWavelengthUm = glasses.wavelengths[0];
    // WL1 goes first as the reference, and WL2 and WL3 follow.
    h.moreWavelengthsUm = {glasses.wavelengths[1], glasses.wavelengths[2]};
    return h;
}

} // namespace orvex::predesign
