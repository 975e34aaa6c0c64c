#pragma once
#include "glass/GlassRegisters.h"

#include <string>

// Older design files name a SCHOTT or OHARA glass by its number in an old list.
namespace orvex::files {

/// Replaces regs.GlassName, when it is exactly the decimal text of a number 1..200 ("36", not "036" or
/// " 36"), by the SCHOTT glass of that number in the old list ("36" -> "BK7"); any other text stays.
void SchottNameFromOldCode(glass::GlassRegisters& regs);

/// As SchottNameFromOldCode for the OHARA list, numbers 1..111.
void OharaNameFromOldCode(glass::GlassRegisters& regs);

} // namespace orvex::files
