#include "base/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex::files {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameTries = 100;

std::string systemReason(int error) {
    return std::system_category().message(error);
}

std::string failed(const fs::path& path, int error) {
    return "Cannot write " + path.string() + ": " + systemReason(error);
}

// The file a save really writes: a symbolic link (or a chain of them) stands for the file it names, which
// may not exist yet.
std::optional<fs::path> followLinks(fs::path path, int& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return std::nullopt;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

// The longest file name the folder takes; 255 where the system cannot say.
std::size_t nameLimit(const fs::path& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// The target's name shortened so that the temporary name around it fits the folder: a file that could be
// opened under a long name must be savable under it. A UTF-8 character is never cut in two.
std::string shortenedStem(const std::string& name, std::size_t room) {
    if (name.size() <= room)
        return name;
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

constexpr std::string_view kTemporaryMark = ".orvex-";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr std::size_t kSuffixLength = 8;
// A temporary file older than this whose save holds no lock on it was left by a save that was killed.
constexpr std::time_t kStaleAfterSeconds = 30;

// What every temporary name of a save of `targetName` into `folder` starts with: "." + the target's name,
// shortened to leave room for the rest + ".orvex-". The mark keeps the clean-up away from other programs'
// temporary files, and the target's name away from what saves of the folder's other files left.
std::string temporaryPrefix(const fs::path& folder, const std::string& targetName) {
    constexpr std::size_t kAdded = 1 + kTemporaryMark.size() + kSuffixLength + kTemporaryEnd.size();
    const std::size_t limit = nameLimit(folder);
    return "." + shortenedStem(targetName, limit > kAdded ? limit - kAdded : 0) + std::string(kTemporaryMark);
}

bool isSuffixCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// `prefix` + eight of 0-9 and a-z + ".tmp": the names createUniqueFile gives for one target.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kSuffixLength + kTemporaryEnd.size() || !name.starts_with(prefix) ||
        !name.ends_with(kTemporaryEnd))
        return false;
    const std::string_view suffix = name.substr(prefix.size(), kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), isSuffixCharacter);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a killed save leaves looks exactly like this: a plain file of one link that the save made for
// this user, still writable, untouched for a while. Anything else of that name is somebody's file.
bool isLeftByAKilledSave(const struct stat& st, std::time_t now) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
           (st.st_mode & S_IWUSR) != 0 && now - st.st_mtime >= kStaleAfterSeconds;
}

// Removes what killed saves of the same target left in `folder`: temporary files of the names a save of
// it gives, as isLeftByAKilledSave describes, and not locked by a save that is still running. The target
// itself (`target`, when it exists) is never one of them, whatever its name. Whatever cannot be checked
// or removed stays; the save goes on regardless.
void removeStaleTemporaries(const fs::path& folder, std::string_view prefix, const struct stat* target) {
    std::error_code ec;
    fs::directory_iterator entry(folder, fs::directory_options::skip_permission_denied, ec);
    const std::time_t now = std::time(nullptr);
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        const fs::path path = entry->path();
        if (!isTemporaryName(path.filename().string(), prefix))
            continue;
        // Checked before it is opened, so that no device or pipe of that name is ever opened.
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !isLeftByAKilledSave(named, now) ||
            (target && sameFile(named, *target)))
            continue;
        const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !sameFile(st, named) ||
            !isLeftByAKilledSave(st, now) || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // The name must still be the file that was checked.
        if (::lstat(path.c_str(), &named) == 0 && sameFile(named, st) && named.st_nlink == 1)
            ::unlink(path.c_str());
    }
}

// Creates a new file of a name nobody holds in `folder`, `prefix` + eight random characters + ".tmp";
// O_EXCL neither opens nor follows what exists.
int createUniqueFile(const fs::path& folder, const std::string& prefix, fs::path& created, int& error) {
    std::random_device seed;
    std::mt19937_64 draw((static_cast<std::uint64_t>(seed()) << 32) ^ static_cast<std::uint64_t>(::getpid()));
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        std::string suffix;
        for (std::size_t k = 0; k < kSuffixLength; ++k)
            suffix += kDigits[draw() % (sizeof(kDigits) - 1)];
        const fs::path candidate = folder / (prefix + suffix + std::string(kTemporaryEnd));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file has been renamed over the target and closed, or its process ends: a
            // save of another run in the same folder leaves it alone meanwhile.
            static_cast<void>(::flock(fd, LOCK_EX | LOCK_NB));
            created = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

int writeEveryByte(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// After the rename the folder's entry must reach the disk too; a folder that cannot be synced (some
// network file systems) leaves the file itself durable, so that is no failure.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> readFileBytes(const fs::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(kChunk, maxBytes - bytes.size());
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        in.read(bytes.data() + had, static_cast<std::streamsize>(want));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string readFailureReason(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return systemReason(errno);
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    return systemReason(EIO);
}

std::optional<std::string> writeFileReplacing(const fs::path& path, std::string_view bytes) {
    return writeFileReplacing(path, bytes, writeEveryByte);
}

std::optional<std::string> writeFileReplacing(const fs::path& path, std::string_view bytes,
                                              WriteAllBytes writeAll) {
    if (!writeAll)
        writeAll = writeEveryByte;
    if (path.filename().empty())
        return "No file name: " + path.string();
    int error = 0;
    const std::optional<fs::path> target = followLinks(path, error);
    if (!target)
        return failed(path, error);
    const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();

    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return failed(path, EISDIR);
        if (!S_ISREG(old.st_mode))
            return failed(path, EINVAL);
        // A file its owner made read-only is kept, even from a user whom the system would let replace it.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return failed(path, EACCES);
        if (::access(target->c_str(), W_OK) != 0)
            return failed(path, errno);
    } else if (errno != ENOENT) {
        return failed(path, errno);
    }

    const std::string prefix = temporaryPrefix(folder, target->filename().string());
    removeStaleTemporaries(folder, prefix, exists ? &old : nullptr);
    fs::path temporary;
    Descriptor fd(createUniqueFile(folder, prefix, temporary, error));
    if (fd.get() < 0)
        return failed(path, error);
    const auto discard = [&](int reason) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failed(path, reason);
    };
    if (exists) {
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            return discard(errno);
        // Only a privileged user can give the file back its owner; anyone else keeps it as theirs.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
            static_cast<void>(owned);
        }
    }
    if (const int reason = writeAll(fd.get(), bytes))
        return discard(reason);
    if (::fsync(fd.get()) != 0)
        return discard(errno);
    // The descriptor, and with it the lock, stays open across the rename; the fsync above has already
    // reported any error a close could.
    if (::rename(temporary.c_str(), target->c_str()) != 0)
        return discard(errno);
    syncFolder(folder);
    return std::nullopt;
}

} // namespace orvex::files
