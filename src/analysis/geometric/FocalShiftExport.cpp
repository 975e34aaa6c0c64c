#include "analysis/geometric/FocalShiftExport.h"

#include "base/NumberText.h"
#include "base/FileAccess.h"

namespace orvex {

namespace {

std::string number(double value) {
    return numtext::generalText(value, false);
}

} // namespace

// The zone is the one the shifts were computed for: the box may have changed since.
std::string focalShiftFileText(const std::string& fileTitle, const ChromaticFocalShiftResult& result) {
    std::string text =
        "\"" + fileTitle + "\"," + number(result.RefBfl) + "," + number(result.PupilZone) + "\r\n";
    for (int k = 1; k <= kFocalShiftSteps; ++k)
        text += number(result.ExportWL[k]) + "," + number(result.shift(k)) + "\r\n";
    return text;
}

std::optional<std::string> writeFocalShiftFile(const std::filesystem::path& path,
                                               const std::string& fileTitle,
                                               const ChromaticFocalShiftResult& result) {
    return files::writeFileReplacing(path, focalShiftFileText(fileTitle, result));
}

} // namespace orvex
