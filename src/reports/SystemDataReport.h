#pragma once
#include "analysis/geometric/ListingText.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>
#include <vector>

namespace orvex::reports {

/// Where the report goes: the window's surface, or paper (a wider rule, narrower columns from the
/// medium on, and the indices in full precision).
enum class ReportMedium { Screen, Printer };

/// What the report shows besides the records: the lens data window's full-field box and the Glass/Index
/// cell of every surface row (element i for surface i; missing elements read as empty).
struct SystemReportTexts {
    std::string fieldBox;
    std::vector<std::string> glassCells;
};

/// The system data report: file and description, first-order data, the surface table with the image
/// row, the wavelengths and the indices of every medium, and the conic and aspheric coefficients. A
/// value that cannot be shown (a full-field text too large for a number) ends the report there.
Listing systemDataReport(const LensSystem& lens, const ParaxialData& paraxial, const SystemReportTexts& texts,
                         ReportMedium medium);

} // namespace orvex::reports
