/*
 * Reads a whole file into memory, and writes a file by replacing it whole. The write goes to a
 * sibling temporary file, which is closed and checked, then renamed over the target and removed
 * after any failure.
 */
#include "files/FileAccess.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace orvex::files {

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing path, a folder and a status error all give nothing.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() marks a read error; the end-of-file state that reading to the end leaves is not
    // one.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> writeFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    if (path.filename().empty())
        return "No file name: " + path.string();
    std::filesystem::path temporary = path;
    // The temporary sits beside the target, so the rename stays within one folder.
    temporary += ".tmp~";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        return "Cannot create " + temporary.string();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes a failed final flush count as a write failure.
    out.close();
    if (out.fail()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "Cannot write " + temporary.string();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "Cannot replace " + path.string() + ": " + ec.message();
    }
    return std::nullopt;
}

} // namespace orvex::files
