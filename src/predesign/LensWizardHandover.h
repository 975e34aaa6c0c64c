#pragma once
#include "predesign/LensWizardGlass.h"
#include "predesign/LensWizardOptics.h"
#include "predesign/PredesignHandover.h"

// The hand-over of a lens wizard (doublet, triplet): its surfaces as spheres of one semi-diameter,
// each lens's glass on the lens's first surface and air behind it, the three wavelengths and the
// beam; the stop and the field stay as the lens data window has them.
namespace orvex::predesign {

/// The rows 1 to lens.surfaceCount of `lens`, lens i's glass (glasses.lenses[i]) on surface 2i + 1:
/// a catalog glass as its catalog word and "+ name" with its indices, a DIRECT one as "DIRECT" and its
/// WL1 index with its indices and coefficients. Throws GlassNotFoundError for a lens without a glass
/// and OverflowError for a number that is not finite, before anything is handed over.
PredesignHandover lensWizardHandover(const WizardLens& lens, const LensWizardGlasses& glasses);

} // namespace orvex::predesign
