#pragma once
#include "analysis/geometric/ChromaticFocalShift.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvex {

/// The bytes of a chromatic focal shift file (".CFS") for the star-test program: 22 lines ending in
/// CR LF, fields separated by commas; line 1 the quoted design file title, the reference back focal
/// length (mm) and the pupil zone of `result`, then per step the wavelength (µm) and the focal shift (mm).
/// Numbers in the program's general text, "." as the decimal point.
std::string focalShiftFileText(const std::string& fileTitle, const ChromaticFocalShiftResult& result);

/// Writes focalShiftFileText to `path`, replacing a file of that name whole or not at all. Returns
/// nothing on success, else the reason.
std::optional<std::string> writeFocalShiftFile(const std::filesystem::path& path,
                                               const std::string& fileTitle,
                                               const ChromaticFocalShiftResult& result);

} // namespace orvex
