#pragma once
#include "glass/GlassRegisters.h"

#include <string>
#include <string_view>

namespace orvex::glass {

/// Fills TransmWL, TransmInternal, TransmThickness (entries 1..50) and TransmCount with the block of
/// `glassName` in the transmission file at `path`: the "GLASS <name>" line (name compared exactly)
/// and the "TRANSM <µm> <fraction> <mm>" lines that follow it, at most 50 of them. The table is
/// cleared first; a glass the file does not hold leaves count 0. Throws OrvexError naming the file
/// when it cannot be opened or a table entry of the block lacks a field, with the table cleared and
/// count 0; OverflowError from a number that does not fit.
void ReadTransmissionTable(const std::string& path, std::string_view glassName, GlassRegisters& regs);

} // namespace orvex::glass
