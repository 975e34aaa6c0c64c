#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes for the file commands: a command never leaves a file half-written.
namespace orvex::files {

/// The bytes of the file, at most `maxBytes` of them from its start, or nothing when it cannot be
/// opened or read, or is not a regular file.
std::optional<std::string> readFileBytes(const std::filesystem::path& path,
                                         std::size_t maxBytes = static_cast<std::size_t>(-1));

/// Why readFileBytes gives nothing for `path`: "it is a folder", "it is not a regular file" (a pipe, a
/// device), or the system's reason ("Permission denied", "No such file or directory").
std::string readFailureReason(const std::filesystem::path& path);

/// Writes `bytes` to a temporary file of a unique name in the folder of the file that `path` names (a
/// symbolic link is followed to its target), flushes it to the disk and renames it over that file, so
/// that the file is either left as it was or replaced whole; an existing file keeps its permissions. A
/// file without write permission is refused, not replaced. Returns nothing on success, else a message
/// that names `path` and gives the system's reason; the temporary file is removed after a failure.
/// Temporary files that killed saves of the same file left in that folder (of this program's naming for
/// that file, this user's, unlocked, writable, of one link and not written for half a minute) are removed
/// first; nothing else in the folder is touched.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& path, std::string_view bytes);

/// Writes all of `bytes` to the open file `descriptor`; returns 0, or the system's error number.
using WriteAllBytes = int (*)(int descriptor, std::string_view bytes);

/// writeFileReplacing with the bytes written by `writeAll`, so that a test can make the write fail as a
/// full disk would.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                                              WriteAllBytes writeAll);

} // namespace orvex::files
