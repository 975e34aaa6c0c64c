#pragma once
#include "coating/CoatingFiles.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvex::coating {

/// The message refusing a coating name: "No Coating Name!" for an empty one, and one for a name the
/// catalog would not give back as typed (three blanks in a row, a blank at its end, a line break);
/// nothing for a usable name.
std::optional<std::string> coatingNameProblem(std::string_view name);

/// A coating record as SAVE appends it, lines ended by CR LF: an empty line, the header with the
/// name and layer count, then one line per layer with the material as given and the thickness in the
/// written number form (".0551", "-.02", "1E-05").
std::string coatingRecordText(const CoatingRecord& record);

/// Appends `record` to the catalog file `path` (created when missing) by writing the whole new file
/// under a temporary name and renaming it over the old one, after a line end of the catalog's own
/// kind (LF alone when its lines end so, else CR LF). Returns nothing on success, else the reason it
/// failed; the file is then unchanged.
std::optional<std::string> appendCoatingRecord(const std::string& path, const CoatingRecord& record);

} // namespace orvex::coating
