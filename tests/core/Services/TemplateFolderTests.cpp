/*
 * Tests for defaultTemplateFolder and ensurePrivateFolder. A table of environments fixes the
 * fallback order: an absolute data home, then an absolute home with .local/share, then a folder
 * under the temporary folder named after the user id. Only that last case also returns the
 * per-user folder as an optional second member, the one the caller must make private. The fixture
 * tests check that ensurePrivateFolder creates a folder with mode 0700 and narrows an own folder
 * that others can open. They also check that it refuses a symbolic link, a plain file or another
 * user's folder.
 */
#include "Services/TemplateFolder.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* what;
    TemplateFolderEnvironment environment;
    TemplateFolder expected;
};

TEST(TemplateFolderTest, DefaultFolderFollowsTheDataHomeThenTheHomeThenAPrivateTemporaryFolder) {
    // The fields are read here as data home, home, temporary folder and user id; the rows show
    // that a relative data home or home counts as unset, not as a path to join.
    const FolderCase cases[] = {
        {"data home set", {"/data", "/home/ana", "/tmp", 1000}, {"/data/Tallyfold/Templates", std::nullopt}},
        {"data home relative, so ignored",
         {"data", "/home/ana", "/tmp", 1000},
         {"/home/ana/.local/share/Tallyfold/Templates", std::nullopt}},
        {"no data home",
         {"", "/home/ana", "/tmp", 1000},
         {"/home/ana/.local/share/Tallyfold/Templates", std::nullopt}},
        {"no home either",
         {"", "", "/var/tmp", 1000},
         {"/var/tmp/tallyfold-1000/Tallyfold/Templates", fs::path("/var/tmp/tallyfold-1000")}},
        {"relative home",
         {"", "ana", "/tmp", 42},
         {"/tmp/tallyfold-42/Tallyfold/Templates", fs::path("/tmp/tallyfold-42")}},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(defaultTemplateFolder(c.environment), c.expected) << c.what;
    }
}

class PrivateFolderTest : public ::testing::Test {
  protected:
    mode_t modeOf(const fs::path& path) const {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        // The mask keeps the permission, set-id and sticky bits and drops the file-type bits, so a
        // directory compares equal to 0700; lstat reports a link itself rather than its target.
        return info.st_mode & 07777;
    }

    TemporaryFolder temporary_{"tallyfold-private"};
    const fs::path& parent_ = temporary_.path();
    // The fixture does not create this path; each test decides what, if anything, stands there
    // first.
    const fs::path root_ = parent_ / "tallyfold-user";
};

TEST_F(PrivateFolderTest, IsCreatedForTheOwnerOnly) {
    EXPECT_TRUE(ensurePrivateFolder(root_));
    EXPECT_EQ(modeOf(root_), 0700u);
    // A second call on a folder that is already private must succeed too.
    EXPECT_TRUE(ensurePrivateFolder(root_));
}

TEST_F(PrivateFolderTest, AnOwnFolderOpenToOthersIsClosedFirst) {
    fs::create_directory(root_);
    ::chmod(root_.c_str(), 0777);
    EXPECT_TRUE(ensurePrivateFolder(root_));
    EXPECT_EQ(modeOf(root_), 0700u);
}

TEST_F(PrivateFolderTest, ASymbolicLinkOrAFileInItsPlaceIsRefused) {
    fs::create_directory(parent_ / "elsewhere");
    fs::create_directory_symlink(parent_ / "elsewhere", root_);
    EXPECT_FALSE(ensurePrivateFolder(root_));
    fs::remove(root_);
    // Puts an empty regular file where the link stood, at the same path.
    std::ofstream(root_.string()) << "";
    EXPECT_FALSE(ensurePrivateFolder(root_));
}

TEST_F(PrivateFolderTest, AFolderOfAnotherUserIsRefused) {
    fs::create_directory(root_);
    ::chmod(root_.c_str(), 0700);
    // Handing the folder to the next user id needs privileges, so without them the test is skipped
    // rather than failed.
    if (::chown(root_.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "giving a folder to another user needs privileges";
    }
    EXPECT_FALSE(ensurePrivateFolder(root_));
}

} // namespace
} // namespace tallyfold
