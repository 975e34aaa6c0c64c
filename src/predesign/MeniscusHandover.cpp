/*
 * Turns a meniscus or Houghton design into a lens-data hand-over. It starts from correctorHandover
 * sized to the design's rows, then rebuilds every surface from its row: glass rows get the
 * corrector medium, and air rows get forward or reversed air. The stop row is marked "AS", the
 * beam is written to 2 decimals, and an optional half field becomes image-height texts with points
 * at 0, 0.4 and 0.7 of it.
 */
#include "predesign/MeniscusHandover.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

std::string plainText(double v) {
    return correctorGridText(v);
}

PredesignHandover meniscusHandover(const MeniscusDesign& design, const CorrectorGlass& glass) {
    const int count = static_cast<int>(design.rows.size());
    // Stop rows count from 1, so 4 rows accept 1 to 4. An empty design always throws here, before
    // any surface is touched.
    if (design.stopRow < 1 || design.stopRow > count)
        throw IndexOutOfRangeError("Subscript out of range: stop row " + std::to_string(design.stopRow));
    PredesignHandover h = correctorHandover(count, glass);
    // Only wavelengths from the second on are copied; with one or none the list stays as
    // correctorHandover left it.
    if (glass.wavelengthsUm.size() > 1)
        h.moreWavelengthsUm.assign(glass.wavelengthsUm.begin() + 1, glass.wavelengthsUm.end());

    for (int i = 0; i < count; ++i) {
        const MeniscusRow& row = design.rows[static_cast<std::size_t>(i)];
        HandoverSurface& s = h.surfaces[static_cast<std::size_t>(i)];
        // The surface is reset first, so nothing correctorHandover put into the row survives
        // except what this row sets.
        s = HandoverSurface{};
        if (row.kind == MeniscusRowKind::Glass) {
            setCorrectorMedium(s, glass);
            // The catalog glass's index is the one the corrector was computed with; its other
            // wavelengths stay as the glass choice stored them.
            if (glass.catalogWord != "DIRECT")
                s.indices = {finite(design.glassIndex)};
        } else {
            setAirMedium(s, row.kind == MeniscusRowKind::ForwardAir);
        }
        s.semiDiameter = row.semiDiameter;
        s.radius = row.radius;
        // A row without a thickness writes an empty text and clears writeThickness, so the grid
        // cell keeps what it holds.
        s.writeThickness = row.thickness.has_value();
        s.thickness = row.thickness.value_or("");
        s.surfaceType = row.surfaceType;
        s.typeWord = row.surfaceType == kSurfaceConic       ? "CONIC"
                     : row.surfaceType == kSurfaceObsScreen ? "OBS.SCREEN"
                                                            : "SPHERE";
        // Only a CONIC row carries its conic; OBS.SCREEN and SPHERE rows get 0.
        s.conic = row.surfaceType == kSurfaceConic ? finite(row.conic) : 0.0;
    }

    // stopRow was checked against the row count above, so this index is within the rows.
    h.surfaces[static_cast<std::size_t>(design.stopRow - 1)].stopMark = "AS";
    h.stopSurface = design.stopRow;
    h.beamHalfDiameterText = decimalsText(design.beamHalfDiameter, 2);
    h.writeField = design.halfField.has_value();
    if (design.halfField) {
        const double field = finite(*design.halfField);
        h.fieldAsImageHeight = true;
        h.fullFieldText = plainText(field);
        // A half field of 10 gives points 0, 4 and 7.
        h.fieldPointText = {"0", plainText(0.4 * field), plainText(0.7 * field)};
    }
    return h;
}

} // namespace orvex::predesign
