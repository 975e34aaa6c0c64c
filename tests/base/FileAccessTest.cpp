#include "base/FileAccess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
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

// A save killed while it writes leaves its temporary file; the next save in that folder removes it, and
// nothing else: not a save still writing, not a file just written, not a name of another pattern.
TEST(FileAccess, TheNextSaveRemovesWhatAKilledSaveLeft) {
    TempFolder dir;
    const auto make = [&](const std::string& name) {
        const fs::path p = dir.path / name;
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0) << name;
        EXPECT_EQ(::write(fd, "part", 4), 4);
        return fd;
    };
    const auto age = [&](const std::string& name) {
        fs::last_write_time(dir.path / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    // A save killed in its write: its process held the lock, which went with it.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd =
            ::open((dir.path / ".design.ovx.k1ll3d00.tmp").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ::flock(fd, LOCK_EX);
        static_cast<void>(::write(fd, "half a des", 10));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    age(".design.ovx.k1ll3d00.tmp");
    ::close(make(".other.txt.0123abcd.tmp")); // of another file of the folder
    age(".other.txt.0123abcd.tmp");
    const int running = make(".design.ovx.runn1ng0.tmp"); // a save of another run, still writing
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    age(".design.ovx.runn1ng0.tmp");
    ::close(make(".design.ovx.justn0w0.tmp")); // just written: its save may be renaming it
    const std::vector<std::string> others = {".design.ovx.ABCDEFGH.tmp", "design.ovx.abcdefgh.tmp",
                                             ".design.ovx.abcdefg.tmp", ".design.ovx.abcdefgh.tmp~"};
    for (const std::string& name : others) {
        ::close(make(name));
        age(name);
    }
    fs::create_directory(dir.path / ".folder.abcdefgh.tmp");
    fs::create_symlink(dir.path / "design.ovx.abcdefgh.tmp", dir.path / ".link.abcdefgh.tmp");

    ASSERT_FALSE(writeFileReplacing(dir.path / "design.ovx", "whole"));
    EXPECT_FALSE(fs::exists(dir.path / ".design.ovx.k1ll3d00.tmp"));
    EXPECT_FALSE(fs::exists(dir.path / ".other.txt.0123abcd.tmp"));
    for (const char* kept : {".design.ovx.runn1ng0.tmp", ".design.ovx.justn0w0.tmp",
                                    ".folder.abcdefgh.tmp", ".link.abcdefgh.tmp"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path / kept))) << kept;
    for (const std::string& kept : others)
        EXPECT_TRUE(fs::exists(dir.path / kept)) << kept;
    EXPECT_EQ(readFileBytes(dir.path / "design.ovx"), std::optional<std::string>("whole"));
    ::close(running);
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
