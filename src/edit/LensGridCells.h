#pragma once
#include "core/LensSystem.h"

#include <optional>
#include <string>
#include <utility>

// The lens grid's type and medium cells of a surface, as every command that rewrites a row shows them.
namespace orvex {

/// The word of column 7 for a surface type (1 to 4), or nullptr for any other value.
const char* surfaceTypeWord(float type);
/// The medium word and the Glass/Index text of surface i from its records: "AIR (Posit)" / "+ 1",
/// "AIR (Negat)" / "- 1", "DIRECT" and its first index without the leading blank, or the catalog's word
/// and "+ " or "- " (by the sign of the first index) before the name as the catalog writes it (as
/// stored when the catalog does not hold it); nothing for any other medium code.
std::optional<std::pair<std::string, std::string>> mediumCellTexts(const LensSystem& lens, int i);

} // namespace orvex
