#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes for the file commands: a command never leaves a file half-written.
namespace orvex::files {

/// The bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

/// Writes `bytes` to a temporary file in the folder of `path` and renames it over `path`, so that the
/// target is either left as it was or replaced whole. Returns nothing on success, else the reason; the
/// temporary file is removed after a failure.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

} // namespace orvex::files
