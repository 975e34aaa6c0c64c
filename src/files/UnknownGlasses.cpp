/*
 * Builds the notice shown after opening a design: one heading, then one line per surface whose
 * catalog medium names a glass that catalog cannot find, each line being GlassNotFoundError's
 * message text.
 */
#include "files/UnknownGlasses.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>

namespace orvex::files {

std::string unknownGlassNotice(const LensSystem& lens) {
    std::string lines;
    // Limits the loop to 0..100, so a negative count yields no lines.
    const int n = std::clamp<int>(lens.SurfaceCount, 0, 100);
    for (int i = 1; i <= n; ++i) {
        const MediumCode medium = lens.Medium[i];
        const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
        const SurfaceTextArray* names = glassNames(lens, medium);
        // Skips media with no catalog or no name array, and glasses the catalog finds.
        if (!catalog || !names || glass::findGlass(*catalog, (*names)[i]))
            continue;
        lines += '\n';
        lines += GlassNotFoundError(std::string(catalog->word), (*names)[i], i).what();
    }
    if (lines.empty())
        return {};
    return "No catalog holds the glass of these surfaces; they keep the indices stored in the file:" + lines;
}

} // namespace orvex::files
