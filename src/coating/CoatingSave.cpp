#include "coating/CoatingSave.h"

#include "core/NumberText.h"
#include "files/FileAccess.h"

#include <filesystem>

namespace orvex::coating {

std::optional<std::string> coatingNameProblem(std::string_view name) {
    if (name.empty())
        return "No Coating Name!";
    if (name.find("   ") != std::string_view::npos)
        return "A coating name cannot hold three blanks in a row!";
    return std::nullopt;
}

std::string coatingRecordText(const CoatingRecord& record) {
    std::string text =
        "\r\nCOAT_NAME   " + record.name + "   " + std::to_string(record.layers.size()) + "\r\n";
    for (const CoatingLayerRecord& layer : record.layers)
        text += layer.material + "   " + numtext::generalText(layer.thicknessUm, false) + "\r\n";
    return text;
}

std::optional<std::string> appendCoatingRecord(const std::string& path, const CoatingRecord& record) {
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const std::optional<std::string> old = files::readFileBytes(path);
        if (!old)
            return "Cannot read " + path;
        bytes = *old;
    }
    bytes += coatingRecordText(record);
    return files::writeFileReplacing(path, bytes);
}

} // namespace orvex::coating
