/*
 * Checks writeFileReplacing and readFileBytes against a real temporary folder. A write replaces
 * the target whole and leaves no temporary file. A failed write comes back as a message and leaves
 * the folder's contents as they were. Reading a missing path or a folder gives no bytes. Each test
 * gets its own TempFolder and counts the folder's entries to see that nothing else was left there.
 */
#include "files/FileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orvex::files;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
    // The running test's name is part of the path, so no two tests share a folder.
    fs::path path =
        fs::temp_directory_path() /
        ("orvex-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    TempFolder() {
        // Clears whatever an earlier run left behind if it stopped before the destructor ran.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::size_t entries() const {
        // Counts only direct children, which is enough to see a leftover temporary file next to
        // the target.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

} // namespace

TEST(FileAccess, ReplacesTheTargetWhole) {
    TempFolder dir;
    const fs::path target = dir.path / "design.ovx";
    // A result that tests false means success; a failure carries a message text.
    ASSERT_FALSE(writeFileReplacing(target, "first\r\n"));
    ASSERT_FALSE(writeFileReplacing(target, "second, longer\r\n"));
    EXPECT_EQ(readFileBytes(target), std::optional<std::string>("second, longer\r\n"));
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left behind";
}

TEST(FileAccess, FailuresAreReportedAndLeaveNothingHalfWritten) {
    TempFolder dir;
    const auto missingFolder = writeFileReplacing(dir.path / "no-such-folder" / "design.ovx", "x");
    // The parent folder does not exist, so the write fails with a message that starts its reason
    // with "Cannot create".
    ASSERT_TRUE(missingFolder);
    EXPECT_NE(missingFolder->find("Cannot create"), std::string::npos);

    const fs::path folderTarget = dir.path / "taken";
    fs::create_directory(folderTarget);
    fs::create_directory(folderTarget / "inside");
    // The target is a folder that is not empty: the write must fail and leave the folder and its
    // contents in place.
    EXPECT_TRUE(writeFileReplacing(folderTarget, "x"));
    EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
    EXPECT_EQ(dir.entries(), 1u) << "the temporary file is removed";

    // A path with an empty last part names the folder itself, so the write is refused.
    EXPECT_TRUE(writeFileReplacing(dir.path / "", "x"));
    EXPECT_FALSE(readFileBytes(dir.path / "missing.ovx"));
    EXPECT_FALSE(readFileBytes(dir.path));
}
