#pragma once
#include "analysis/wavefront/OpdFans.h"

#include <string>
#include <vector>

namespace orvex::wavefront {

/// One fan table: rows 1..21 the pupil zones +100 to -100 percent, columns 1..6 the wavelengths, in waves
/// relative to the fan's centre, 6 decimals; rows 0 and 22..30 and column 0 are never written.
using OpdFanTable = BoundedArray2D<double, 0, 30, 0, 6>;

/// The four tables of the OPD fan text.
struct OpdFanTables {
    OpdFanTable FanTanAxis;
    OpdFanTable FanSagAxis;
    OpdFanTable FanTanField;
    OpdFanTable FanSagField;
};

struct OpdFanTablesResult {
    bool valid = false;
    std::string status;
    OpdFanTables tables;
};

/// Traces both fans once more, on axis (a finite object's point on the axis itself) and at the full field,
/// and tabulates each sample's OPD less its fan's centre, rounded to 6 decimals; a wavelength k >= 2 whose
/// LensSystem.WL is 0 has a column of 0. Never throws: a failure gives an invalid result with the reason.
OpdFanTablesResult computeOpdFanTables(const LensSystem& lens, const ParaxialData& paraxial,
                                       const OpdFanSettings& settings);

/// The pupil zone of table row r: 100 - 10 (r - 1) percent.
int fanTableZone(int row);

/// One printed line of the tables: its items, one per print zone of 14 characters (an empty item skips a
/// zone), its style, and whether a new page starts before it.
struct FanTextLine {
    std::vector<std::string> zones;
    bool underline = false;
    bool bold = false;
    bool newPage = false;
};

enum class FanTextTarget { Screen, Printer };

/// The lines of the four tables: each title underlined, the column header under the first only, a row
/// line per zone with the zone and the six columns as general numbers. The printer's text starts with a
/// bold heading and puts the last table on a second page.
std::vector<FanTextLine> opdFanTableLines(const OpdFanTables& tables, FanTextTarget target);

/// A table value as the text shows it: general form, a blank for the plus sign and one after.
std::string fanTableNumber(double value);

} // namespace orvex::wavefront
