#include "coating/CoatingSave.h"

#include "base/NumberText.h"
#include "base/FileAccess.h"

#include <filesystem>

namespace orvex::coating {

std::optional<std::string> coatingNameProblem(std::string_view name) {
    if (name.empty())
        return "No Coating Name!";
    if (name.find("   ") != std::string_view::npos)
        return "A coating name cannot hold three blanks in a row!";
    // The blank would join the separator after the name, and the name would read back without it.
    if (name.back() == ' ')
        return "A coating name cannot end with a blank!";
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return "A coating name cannot hold a line break!";
    if (name.size() > kMaxCoatingNameBytes)
        return "A coating name cannot be longer than " + std::to_string(kMaxCoatingNameBytes) +
               " characters!";
    return std::nullopt;
}

std::string coatingRecordText(const CoatingRecord& record) {
    std::string text =
        "\r\nCOAT_NAME   " + record.name + "   " + std::to_string(record.layers.size()) + "\r\n";
    for (const CoatingLayerRecord& layer : record.layers)
        text += layer.material + "   " + numtext::generalText(layer.thicknessUm, false) + "\r\n";
    return text;
}

namespace {

// The line end of the catalog's own lines: CR LF, unless they end in LF alone.
std::string_view lineEndOf(std::string_view bytes) {
    const std::size_t lf = bytes.find('\n');
    return lf != std::string_view::npos && (lf == 0 || bytes[lf - 1] != '\r') ? "\n" : "\r\n";
}

} // namespace

std::optional<std::string> appendCoatingRecord(const std::string& path, const CoatingRecord& record) {
    // The record would not read back: a layer line of this material would start a record of its own.
    for (const CoatingLayerRecord& layer : record.layers) {
        if (layer.material.size() > kMaxCoatingNameBytes)
            return "A material name cannot be longer than " + std::to_string(kMaxCoatingNameBytes) +
                   " characters!";
        if (layer.material == "COAT_NAME")
            return "A material cannot be named COAT_NAME!";
    }
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const std::optional<std::string> old = files::readFileBytes(path);
        if (!old)
            return "Cannot read " + path + ": " + files::readFailureReason(path);
        bytes = *old;
    }
    // The record starts on a line of its own: a last line without its line end, or with a lone CR,
    // would run into the record's first line and make the catalog unreadable.
    const std::string_view lineEnd = lineEndOf(bytes);
    if (!bytes.empty() && bytes.back() == '\r')
        bytes += '\n';
    else if (!bytes.empty() && bytes.back() != '\n')
        bytes += lineEnd;
    std::string text = coatingRecordText(record);
    if (lineEnd == "\n")
        std::erase(text, '\r');
    bytes += text;
    return files::writeFileReplacing(path, bytes);
}

} // namespace orvex::coating
