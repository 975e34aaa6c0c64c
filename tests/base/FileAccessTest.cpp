#include "base/FileAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvex::files;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
    fs::path path =
        fs::temp_directory_path() /
        ("orvex-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    TempFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, ignored);
        fs::remove_all(path, ignored);
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

bool mentions(const std::optional<std::string>& reason, const std::string& text) {
    return reason && reason->find(text) != std::string::npos;
}

} // namespace

TEST(FileAccess, ReplacesTheTargetWhole) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    ASSERT_FALSE(writeFileReplacing(target, "first\r\n"));
    ASSERT_FALSE(writeFileReplacing(target, "second, longer\r\n"));
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("second, longer\r\n"));
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left behind";
}

TEST(FileAccess, FailuresAreReportedAndLeaveNothingHalfWritten) {
    TempFolder dir;
    const auto missingFolder = writeFileReplacing(dir.path / "no-such-folder" / "design.ovx", "x");
    EXPECT_TRUE(mentions(missingFolder, "design.ovx: No such file or directory"))
        << missingFolder.value_or("");

    const fs::path folderTarget = dir.path / "taken";
    fs::create_directory(folderTarget);
    fs::create_directory(folderTarget / "inside");
    EXPECT_TRUE(mentions(writeFileReplacing(folderTarget, "x"), "taken: Is a directory"));
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    EXPECT_EQ(dir.entries(), 1u) << "the temporary file is removed";

    EXPECT_TRUE(writeFileReplacing(dir.path / "", "x"));
    EXPECT_FALSE(readFileBytes(dir.path / "missing.ovx"));
    EXPECT_FALSE(readFileBytes(dir.path));
}

TEST(FileAccess, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    TempFolder dir;
    const fs::path target = dir.path / "private.ovx";
    ASSERT_FALSE(writeFileReplacing(target, "old"));
    for (mode_t mode : {0600, 0640, 0604}) {
        ::chmod(target.c_str(), mode);
        ASSERT_FALSE(writeFileReplacing(target, "new"));
        EXPECT_EQ(modeOf(target), mode);
    }
    const mode_t mask = ::umask(022);
    const fs::path fresh = dir.path / "fresh.ovx";
    ASSERT_FALSE(writeFileReplacing(fresh, "x"));
    ::umask(mask);
    EXPECT_EQ(modeOf(fresh), 0644u) << "a new file is not left as private as a temporary one";
}

TEST(FileAccess, ALinkIsWrittenThroughToTheFileItNames) {
    TempFolder dir;
    fs::create_directory(dir.path / "real");
    const fs::path real = dir.path / "real" / "design.ovx";
    ASSERT_FALSE(writeFileReplacing(real, "old"));
    fs::create_symlink("real/design.ovx", dir.path / "link.ovx");
    fs::create_symlink("link.ovx", dir.path / "chain.ovx");

    ASSERT_FALSE(writeFileReplacing(dir.path / "link.ovx", "through the link"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.ovx"));
    EXPECT_EQ(readFileBytes(real), std::optional<std::string>("through the link"));
    ASSERT_FALSE(writeFileReplacing(dir.path / "chain.ovx", "through two links"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "chain.ovx"));
    EXPECT_EQ(readFileBytes(real), std::optional<std::string>("through two links"));
    EXPECT_EQ(dir.entries(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "real"), {}), 1);

    fs::create_symlink("loop.ovx", dir.path / "loop.ovx");
    EXPECT_TRUE(
        mentions(writeFileReplacing(dir.path / "loop.ovx", "x"), "Too many levels of symbolic links"));
}

TEST(FileAccess, AFileOfTheOldTemporaryNameIsLeftAlone) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    const fs::path other = dir.path / "other.txt";
    ASSERT_FALSE(writeFileReplacing(other, "someone else's"));
    ASSERT_FALSE(writeFileReplacing(dir.path / "design.ovx.tmp~", "a file of that name"));
    ASSERT_FALSE(writeFileReplacing(target, "old"));
    ASSERT_FALSE(writeFileReplacing(target, "new"));
    EXPECT_EQ(readFileBytes(dir.path / "design.ovx.tmp~"), std::optional<std::string>("a file of that name"));

    fs::remove(dir.path / "design.ovx.tmp~");
    fs::create_symlink(other, dir.path / "design.ovx.tmp~");
    ASSERT_FALSE(writeFileReplacing(target, "newer"));
    EXPECT_EQ(readFileBytes(other), std::optional<std::string>("someone else's"));
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("newer"));
    EXPECT_EQ(dir.entries(), 3u);
}

namespace {

// Sets the times of a file, or of a link itself, to `seconds` ago.
void age(const fs::path& p, int seconds = 300) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    EXPECT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

std::vector<fs::path> namesIn(const fs::path& folder) {
    std::vector<fs::path> names(fs::directory_iterator(folder), {});
    std::sort(names.begin(), names.end());
    return names;
}

// What a save of `target` killed in the middle of its write leaves in the folder: the program's own
// temporary file, as a real save names it, written just now.
fs::path leftoverOfAKilledSave(const fs::path& target) {
    const std::vector<fs::path> before = namesIn(target.parent_path());
    const pid_t child = ::fork();
    if (child == 0) {
        static_cast<void>(
            writeFileReplacing(target, "the whole new design", [](int fd, std::string_view bytes) {
                static_cast<void>(::write(fd, bytes.data(), bytes.size() / 2));
                ::raise(SIGKILL);
                return 0;
            }));
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    std::vector<fs::path> added;
    const std::vector<fs::path> after = namesIn(target.parent_path());
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    if (added.size() != 1) {
        ADD_FAILURE() << "a killed save left " << added.size() << " files";
        return {};
    }
    return added[0];
}

// A process of the test's own that holds a file open and locked, as a save still running does, until
// the object goes.
class HeldByAnotherProcess {
  public:
    explicit HeldByAnotherProcess(const fs::path& path) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            static_cast<void>(::write(ready[1], &locked, 1));
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char locked = 'n';
        m_locked = ::read(ready[0], &locked, 1) == 1 && locked == 'y';
        ::close(ready[0]);
    }
    ~HeldByAnotherProcess() {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;
    bool locked() const { return m_locked; }

  private:
    pid_t m_child = -1;
    bool m_locked = false;
};

} // namespace

// A save killed while it writes leaves its temporary file, and the old file whole; the next save of that
// file removes the leftover, also where the file's name is so long that the temporary one is shortened.
TEST(FileAccess, TheNextSaveOfAFileRemovesWhatAKilledSaveOfItLeft) {
    TempFolder dir;
    for (const std::string& name : {std::string("design.ovx"), std::string(251, 'b') + ".ovx"}) {
        SCOPED_TRACE(name.size());
        const fs::path target = dir.path / name;
        ASSERT_FALSE(writeFileReplacing(target, "old"));
        const fs::path leftover = leftoverOfAKilledSave(target);
        ASSERT_FALSE(leftover.empty());
        EXPECT_EQ(readFileBytes(target), std::optional<std::string>("old"));
        age(leftover);
        ASSERT_FALSE(writeFileReplacing(target, "new"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
        EXPECT_EQ(readFileBytes(target), std::optional<std::string>("new"));
        EXPECT_EQ(dir.entries(), 1u);
        fs::remove(target);
    }
}

// The clean-up takes nothing but what a killed save of the very file being saved left: not files that
// only look like temporary files (a user's, another program's, read-only, a second link of a file, one
// held open), and not the program's own temporary names when the file behind one is anything else than
// such a leftover.
TEST(FileAccess, ASaveRemovesNoFileThatIsNotALeftoverOfItsOwn) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    ASSERT_FALSE(writeFileReplacing(target, "old design"));
    const fs::path other = dir.path / "other.txt";
    ASSERT_FALSE(writeFileReplacing(other, "another file"));
    const auto make = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir.path / name, std::ios::binary) << content;
        age(dir.path / name);
    };
    make(".notes.20261213.tmp", "a user's notes");
    make(".data.csv.k3j9xaq1.tmp", "what another program is saving");
    make(".ro.12345678.tmp", "read-only");
    ::chmod((dir.path / ".ro.12345678.tmp").c_str(), 0444);
    ASSERT_EQ(::link(other.c_str(), (dir.path / ".hard.12345678.tmp").c_str()), 0);
    make(".held.12345678.tmp", "held open");

    // Leftovers of killed saves of this very file, each turned into what a clean-up must leave alone.
    std::vector<fs::path> own;
    for (int k = 0; k < 8; ++k) {
        own.push_back(leftoverOfAKilledSave(target));
        ASSERT_FALSE(own.back().empty());
    }
    // A leftover of another file of the folder stays too.
    const fs::path ofAnotherFile = leftoverOfAKilledSave(dir.path / "other.ovx");
    ASSERT_FALSE(ofAnotherFile.empty());
    ::chmod(own[0].c_str(), 0444);
    ASSERT_EQ(::link(own[1].c_str(), (dir.path / "second-link.txt").c_str()), 0);
    // Only the superuser can give a file away; anyone else's own[3] would be a leftover like any other.
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(own[3].c_str(), 65534, 65534), 0);
    else
        fs::remove(own[3]);
    fs::remove(own[4]);
    fs::create_directory(own[4]);
    fs::remove(own[5]);
    fs::create_symlink(other, own[5]);
    fs::remove(own[6]);
    ASSERT_EQ(::mkfifo(own[6].c_str(), 0644), 0);
    // own[2] was written just now, and its save may be renaming it; own[7] is held by a save still running.
    for (const fs::path& p : own)
        if (p != own[2] && fs::exists(fs::symlink_status(p)))
            age(p);
    age(ofAnotherFile);

    std::vector<std::pair<fs::path, std::optional<std::string>>> kept;
    for (const fs::path& p : namesIn(dir.path))
        if (p != target)
            kept.emplace_back(p, readFileBytes(p));
    const HeldByAnotherProcess heldByUser(dir.path / ".held.12345678.tmp");
    const HeldByAnotherProcess heldBySave(own[7]);
    ASSERT_TRUE(heldByUser.locked() && heldBySave.locked());

    ASSERT_FALSE(writeFileReplacing(target, "new design"));
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("new design"));
    for (const auto& [path, content] : kept) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
        EXPECT_EQ(readFileBytes(path), content) << path;
    }
    EXPECT_EQ(dir.entries(), kept.size() + 1);
    struct stat hard {};
    EXPECT_EQ(::stat(other.c_str(), &hard), 0);
    EXPECT_EQ(hard.st_nlink, 2u);
}

// A file whose own name has the form of a temporary file, even of the very names a save of it gives its
// temporary files, is the file being saved: a save that fails on a full disk leaves it byte for byte.
TEST(FileAccess, AFailedSaveOverAFileNamedLikeATemporaryKeepsIt) {
    TempFolder dir;
    const long limit = ::pathconf(dir.path.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    const std::string content("a user's lens\0\r\n\xFF", 17);
    for (const std::string& name :
         {std::string(".lens.abcd1234.tmp"), std::string(nameMax - 18, '.') + "orvex-abcdefgh.tmp"}) {
        SCOPED_TRACE(name.size());
        const fs::path target = dir.path / name;
        { std::ofstream(target, std::ios::binary) << content; }
        age(target);
        const auto full =
            writeFileReplacing(target, std::string(4096, 'n'), [](int fd, std::string_view bytes) {
                static_cast<void>(::write(fd, bytes.data(), bytes.size() / 2));
                return ENOSPC;
            });
        EXPECT_TRUE(mentions(full, "No space left on device")) << full.value_or("saved");
        EXPECT_EQ(readFileBytes(target), std::optional<std::string>(content));
        EXPECT_EQ(dir.entries(), 1u) << "the temporary file is removed, the file kept";
        fs::remove(target);
    }
}

// Two runs of the program saving one file side by side: each save's temporary file looks old to the
// other as soon as it is written, so that only its lock, held until the rename, keeps the other's
// clean-up away from it. Every save of both succeeds, and the file is always one of them whole.
TEST(FileAccess, TwoProcessesSavingOneFileSideBySideBothSucceed) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    const WriteAllBytes writeAndAge = [](int fd, std::string_view bytes) {
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return EIO;
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 300;
        times[1] = times[0];
        return ::futimens(fd, times) == 0 ? 0 : errno;
    };
    const std::string saved[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        if (children[k] == 0) {
            ::alarm(120); // a hang guard
            for (int round = 0; round < 1000; ++round)
                if (writeFileReplacing(target, saved[k], writeAndAge))
                    ::_exit(1);
            ::_exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const auto content = readFileBytes(target);
    EXPECT_TRUE(content == saved[0] || content == saved[1]);
    EXPECT_EQ(dir.entries(), 1u);
}

// What cannot be read is named for what it is; a file of someone else's is refused by the system.
TEST(FileAccess, AReadFailureSaysWhy) {
    TempFolder dir;
    fs::create_directory(dir.path / "folder.ctg");
    ASSERT_EQ(::mkfifo((dir.path / "pipe.ctg").c_str(), 0644), 0);
    EXPECT_EQ(readFailureReason(dir.path / "folder.ctg"), "it is a folder");
    EXPECT_EQ(readFailureReason(dir.path / "pipe.ctg"), "it is not a regular file");
    EXPECT_EQ(readFailureReason(dir.path / "missing.ctg"), "No such file or directory");
    EXPECT_FALSE(readFileBytes(dir.path / "pipe.ctg")) << "a pipe is not waited on";

    const fs::path locked = dir.path / "locked.ctg";
    ASSERT_FALSE(writeFileReplacing(locked, "x"));
    fs::permissions(locked, fs::perms::none);
    fs::permissions(dir.path, fs::perms::all);
    // The system lets the superuser read anything: the check runs as nobody then.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(readFailureReason(locked) == "Permission denied" && !readFileBytes(locked) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A name the folder takes whole must save under itself, however little room it leaves for the
// temporary name beside it; a name in two-byte characters is not cut inside one.
TEST(FileAccess, AFileOfTheLongestNameTheFolderTakesIsSaved) {
    TempFolder dir;
    std::string accented;
    for (int k = 0; k < 123; ++k)
        accented += "\xC3\xA9"; // é
    for (const std::string& name :
         {std::string(242, 'a') + ".ovx", std::string(251, 'b') + ".ovx", accented + "1.ovx"}) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(name.size(), 255u);
        const fs::path target = dir.path / name;
        ASSERT_FALSE(writeFileReplacing(target, "first"));
        const auto again = writeFileReplacing(target, "second");
        EXPECT_FALSE(again) << *again;
        EXPECT_EQ(readFileBytes(target), std::optional<std::string>("second"));
        EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left behind";
        fs::remove(target);
    }
}

TEST(FileAccess, AReadOnlyFileIsRefusedAndKept) {
    TempFolder dir;
    const fs::path target = dir.path / "locked.ovx";
    ASSERT_FALSE(writeFileReplacing(target, "old"));
    ::chmod(target.c_str(), 0444);
    const auto reason = writeFileReplacing(target, "new");
    EXPECT_TRUE(mentions(reason, "locked.ovx: Permission denied")) << reason.value_or("");
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("old"));
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(FileAccess, AReadOnlyFolderIsReportedAndItsFileKept) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into any folder";
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    ASSERT_FALSE(writeFileReplacing(target, "old"));
    ::chmod(dir.path.c_str(), 0555);
    for (const fs::path& p : {target, dir.path / "new.ovx"}) {
        const auto reason = writeFileReplacing(p, "new");
        EXPECT_TRUE(mentions(reason, p.filename().string() + ": Permission denied")) << reason.value_or("");
    }
    ::chmod(dir.path.c_str(), 0755);
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("old"));
    EXPECT_EQ(dir.entries(), 1u);
}

namespace {

bool writeText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of the process's own; an unprivileged user gets one inside a user namespace that
// maps its own user and group to themselves, so that the files it writes stay its own.
bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeText("/proc/self/setgroups", "deny") &&
           writeText("/proc/self/uid_map", uid + " " + uid + " 1") &&
           writeText("/proc/self/gid_map", gid + " " + gid + " 1");
}

// Runs `body` in a child process that has mounted a 64 KiB file system of its own on `folder`; the
// child's exit code is 0 when every check held, 77 when no file system could be mounted.
int inSmallFileSystem(const fs::path& folder, const std::function<std::string()>& body,
                      std::string& failures) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return 77;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFd[0]);
        const bool mounted = ownMountNamespace() &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted)
            ::_exit(77);
        const std::string text = body();
        const ssize_t written = ::write(pipeFd[1], text.data(), text.size());
        ::_exit(text.empty() && written == 0 ? 0 : 1);
    }
    ::close(pipeFd[1]);
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

TEST(FileAccess, AFullOrReadOnlyDiskKeepsTheOldFileWholeAndSaysWhy) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    std::string failures;
    const int status = inSmallFileSystem(
        dir.path,
        [&] {
            std::string out;
            const auto check = [&](bool ok, const std::string& what) {
                if (!ok)
                    out += what + "\n";
            };
            check(!writeFileReplacing(target, "old design"), "the first save works");
            const auto full = writeFileReplacing(target, std::string(200 * 1024, 'x'));
            check(mentions(full, "design.ovx: No space left on device"),
                  "full disk: " + full.value_or("no message"));
            check(readFileBytes(target) == std::optional<std::string>("old design"),
                  "full disk: old file kept");
            check(std::distance(fs::directory_iterator(dir.path), {}) == 1,
                  "full disk: temporary file removed");

            check(::mount(nullptr, dir.path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0,
                  "remount");
            const auto readOnly = writeFileReplacing(target, "new");
            check(mentions(readOnly, "design.ovx: Read-only file system"),
                  "read-only: " + readOnly.value_or("none"));
            check(readFileBytes(target) == std::optional<std::string>("old design"),
                  "read-only: old file kept");
            return out;
        },
        failures);
    if (status == 77)
        GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(status, 0) << failures;
}
