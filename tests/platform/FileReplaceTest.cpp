// Replacing a file in one step: where the links lead, which folders a new
// settings file can be put in, what the file keeps, and the permission cases,
// which run as an unprivileged user.
#include "platform/core/FileReplace.h"
#include "tests/support/AsUser.h"
#include "tests/support/SmallDisk.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat Stat(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Every test gets its own folder tree: "open" can be written to, "locked" has no write bit, and
// "gone" is never made, so that a path below it has no parent folder.
class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture do not share a tree.
        dir_ = fs::temp_directory_path() /
               ("kelvaro-replace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left the folder behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "open");
        fs::create_directories(dir_ / "locked");
        fs::permissions(dir_ / "locked", fs::perms(0555));
    }
    void TearDown() override
    {
        // Without write permission an ordinary user could not delete anything placed in "locked",
        // so the permission comes back before the tree is removed.
        fs::permissions(dir_ / "locked", fs::perms(0755));
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(FileReplaceTest, FollowLinksToTheirEnd)
{
    // A relative target counts from the folder of the link, not from the working directory.
    // Nothing exists at "open/target", so the end of a chain must be found without the file being
    // there.
    fs::create_symlink("open/target", dir_ / "relative");
    fs::create_symlink(dir_ / "relative", dir_ / "chain");
    fs::create_symlink(dir_ / "loop", dir_ / "loop");
    fs::create_symlink("mutual-b", dir_ / "mutual-a");
    fs::create_symlink("mutual-a", dir_ / "mutual-b");
    struct Case {
        const char* name;
        std::optional<fs::path> end;
    };
    // A link that leads back to itself, directly or through a second link, has no end and gives no
    // path. A plain name is its own end even when no such file exists.
    const Case cases[] = {
        {"plain", dir_ / "plain"}, {"relative", dir_ / "open/target"}, {"chain", dir_ / "open/target"},
        {"loop", std::nullopt},    {"mutual-a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FollowLinks(dir_ / c.name), c.end) << c.name;
}

// The superuser may write anywhere; a folder without write permission still
// counts as read-only for the choice of where the settings are kept.
TEST_F(FileReplaceTest, MayReplaceOnlyWhereTheFolderIsWritable)
{
    std::ofstream(dir_ / "open/existing") << "x";
    fs::create_directories(dir_ / "open/directory");
    // These links all lie in a writable folder, so the answers can differ only through the folder
    // of the target.
    fs::create_symlink(dir_ / "open/missing", dir_ / "link-into-open");
    fs::create_symlink(dir_ / "locked/missing", dir_ / "link-into-locked");
    fs::create_symlink(dir_ / "gone/missing", dir_ / "link-into-nothing");
    fs::create_symlink(dir_ / "loop", dir_ / "loop");
    struct Case {
        const char* name;
        bool may;
    };
    const Case cases[] = {
        {"open/new", true},          {"open/existing", true},      {"open/directory", false},
        {"locked/new", false},       {"gone/new", false},          {"link-into-open", true},
        {"link-into-locked", false}, {"link-into-nothing", false}, {"loop", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayReplaceFile(dir_ / c.name), c.may) << c.name;
}

TEST_F(FileReplaceTest, ReplacesThroughLinksAndRefusesWhatItCannot)
{
    // The target does not exist yet: the write has to create it in "open" and leave the link a
    // link.
    fs::create_symlink(dir_ / "open/settings", dir_ / "link");
    EXPECT_TRUE(ReplaceFile(dir_ / "link", "first"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    std::ifstream in(dir_ / "open/settings");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first");
    fs::create_directories(dir_ / "open/directory");
    EXPECT_FALSE(ReplaceFile(dir_ / "open/directory", "x"));
    EXPECT_FALSE(ReplaceFile(dir_ / "gone/settings", "x"));
    EXPECT_TRUE(fs::is_directory(dir_ / "open/directory"));
    // Nothing but the file written is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_ / "open"))
        ++entries;
    // The two are "settings" and "directory"; a forgotten temporary would make three.
    EXPECT_EQ(entries, 2);
}

// A file with a second name is written in place: both names stay one file
// with the new content, shorter or longer than the old.
TEST_F(FileReplaceTest, FileWithTwoNamesWrittenInPlace)
{
    for (const std::string content : {"[Main]\nName=A\n", "[Main]\nName=A much longer name than before\n"}) {
        SCOPED_TRACE(content);
        std::ofstream(dir_ / "open/settings") << "[Main]\nName=Lena Parvik\n";
        fs::remove(dir_ / "open/other-name");
        fs::create_hard_link(dir_ / "open/settings", dir_ / "open/other-name");
        const ino_t inode = Stat(dir_ / "open/settings").st_ino;
        std::error_code error;
        EXPECT_TRUE(ReplaceFile(dir_ / "open/settings", content, "\n", error)) << error.message();
        EXPECT_EQ(Contents(dir_ / "open/settings"), content);
        EXPECT_EQ(Contents(dir_ / "open/other-name"), content);
        EXPECT_EQ(Stat(dir_ / "open/settings").st_ino, inode);
        EXPECT_EQ(Stat(dir_ / "open/settings").st_nlink, 2u);
    }
}

// An in-place write that fails half-way (here at a file size limit, as on a
// full disk) puts the old bytes back.
TEST_F(FileReplaceTest, FailedWriteInPlaceKeepsTheOldBytes)
{
    const std::string before = "[Main]\nName=" + std::string(600, 'a') + "\n";
    std::ofstream(dir_ / "open/settings") << before;
    fs::create_hard_link(dir_ / "open/settings", dir_ / "open/other-name");
    std::error_code error;
    bool written = true;
    ASSERT_TRUE(testing::WithFileSizeLimit(
        1024, [&] { written = ReplaceFile(dir_ / "open/settings", std::string(2000, 'b'), "\n", error); }));
    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(Contents(dir_ / "open/other-name"), before);
}

// The replacement keeps the old file's extended attributes and access
// control list, so no one gains a right to it.
TEST_F(FileReplaceTest, AttributesAndAccessListKept)
{
    const fs::path file = dir_ / "open/settings";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    if (::setxattr(file.c_str(), "user.note", "mine", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    const bool acl = std::system(("setfacl -m u:4343:rw- " + file.string() + " 2>/dev/null").c_str()) == 0;
    char before[256] = {};
    const ssize_t aclSize = ::getxattr(file.c_str(), "system.posix_acl_access", before, sizeof before);
    const ino_t inode = Stat(file).st_ino;
    std::error_code error;
    ASSERT_TRUE(ReplaceFile(file, "new", "\n", error)) << error.message();
    EXPECT_EQ(Contents(file), "new");
    EXPECT_NE(Stat(file).st_ino, inode); // replaced, not written in place
    char note[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.note", note, sizeof note), 4);
    EXPECT_EQ(std::string(note), "mine");
    if (acl) {
        char after[256] = {};
        ASSERT_EQ(::getxattr(file.c_str(), "system.posix_acl_access", after, sizeof after), aclSize);
        EXPECT_EQ(std::string(after, static_cast<std::size_t>(aclSize)),
                  std::string(before, static_cast<std::size_t>(aclSize)));
        // The group keeps read only, though the mask lets the named user write.
        EXPECT_EQ(Stat(file).st_mode & 07777, 0660u);
    } else {
        EXPECT_EQ(Stat(file).st_mode & 07777, 0640u);
    }
}

// A disk that is really full and a medium that is really read-only: a write
// is refused with the reason, and the old file stays, replaced or in place.
TEST_F(FileReplaceTest, FullDiskAndReadOnlyMediumSayWhy)
{
    const fs::path where = dir_ / "open";
    const int failed = testing::OnSmallDisk(where, "64k", [&] {
        const fs::path file = where / "settings";
        const std::string before = "[Main]\nName=Lena Parvik\n";
        std::ofstream(file) << before;
        testing::FillDisk(where);
        // Longer than the page the old file holds, so it needs room.
        const std::string longer(20000, 'n');
        std::error_code error;
        if (ReplaceFile(file, longer, "\n", error) || error != std::errc::no_space_on_device)
            return 1;
        if (Contents(file) != before || std::distance(fs::directory_iterator(where), {}) != 2)
            return 2;
        fs::create_hard_link(file, where / "other-name");
        if (ReplaceFile(file, longer, "\n", error) || error != std::errc::no_space_on_device)
            return 3;
        if (Contents(where / "other-name") != before)
            return 4;
        if (!testing::MakeReadOnly(where))
            return testing::kNoSmallDisk;
        if (MayReplaceFile(file) || ReplaceFile(file, "x", "\n", error) ||
            error != std::errc::read_only_file_system)
            return 5;
        return Contents(file) == before ? 0 : 6;
    });
    if (failed == testing::kNoSmallDisk)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(failed, 0) << "the number of the case that failed";
}

TEST(FileReplaceReasonTest, EachFailureSaysWhy)
{
    struct Row {
        std::errc code;
        const char* reason;
    };
    const Row rows[] = {
        {std::errc::permission_denied, "You do not have the right to write this file or its folder."},
        {std::errc::no_space_on_device, "The disk is full."},
        {std::errc::read_only_file_system, "The disk or medium is read-only."},
        {std::errc::is_a_directory, "The name is a folder, not a file."},
        {std::errc::not_supported, "The name is not a regular file (a device, a pipe or a socket)."},
        {std::errc::no_such_file_or_directory, "Its folder does not exist."},
        {std::errc::too_many_symbolic_link_levels, "Its symbolic links form a loop."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WriteFailureReason(std::make_error_code(row.code)), row.reason);
}

// What a user may not do; as root these cases run as "nobody" through
// PermissionCasesRunAsAUser, since root may write anything.
class FileReplaceAsUserTest : public FileReplaceTest {
protected:
    void SetUp() override
    {
        if (testing::Privileged())
            GTEST_SKIP() << "run as an unprivileged user by PermissionCasesRunAsAUser";
        FileReplaceTest::SetUp();
    }
    void TearDown() override
    {
        if (!testing::Privileged())
            FileReplaceTest::TearDown();
    }
};

TEST_F(FileReplaceAsUserTest, ReadOnlyFileIsRefused)
{
    const fs::path file = dir_ / "open/settings";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(MayReplaceFile(file));
    std::error_code error;
    EXPECT_FALSE(ReplaceFile(file, "new", "\n", error));
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(Contents(file), "old");
    EXPECT_EQ(Stat(file).st_mode & 07777, 0444u);
}

// A file the user may write in a folder the user may not is written in place.
TEST_F(FileReplaceAsUserTest, WritableFileInAReadOnlyFolderWrittenInPlace)
{
    fs::permissions(dir_ / "locked", fs::perms(0755));
    std::ofstream(dir_ / "locked/settings") << "[Main]\nName=Lena Parvik\n";
    std::ofstream(dir_ / "locked/read-only") << "old";
    ASSERT_EQ(::chmod((dir_ / "locked/read-only").c_str(), 0444), 0);
    fs::permissions(dir_ / "locked", fs::perms(0555));
    EXPECT_TRUE(MayReplaceFile(dir_ / "locked/settings"));
    EXPECT_FALSE(MayReplaceFile(dir_ / "locked/read-only"));
    EXPECT_FALSE(MayReplaceFile(dir_ / "locked/new"));
    std::error_code error;
    EXPECT_TRUE(ReplaceFile(dir_ / "locked/settings", "[Main]\nName=Ada\n", "\n", error)) << error.message();
    EXPECT_EQ(Contents(dir_ / "locked/settings"), "[Main]\nName=Ada\n");
    EXPECT_FALSE(ReplaceFile(dir_ / "locked/read-only", "new", "\n", error));
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(Contents(dir_ / "locked/read-only"), "old");
    EXPECT_FALSE(ReplaceFile(dir_ / "locked/new", "new", "\n", error));
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_FALSE(fs::exists(dir_ / "locked/new"));
}

// As root, the cases above run as "nobody": CI runs as root.
TEST(FileReplacePermissionTest, PermissionCasesRunAsAUser)
{
    if (!testing::Privileged())
        GTEST_SKIP() << "the permission cases ran as this user";
    std::string output;
    const int status = testing::RunAsUnprivilegedUser({"--gtest_filter=FileReplaceAsUserTest.*"}, output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
    EXPECT_NE(output.find("[  PASSED  ] 2 tests"), std::string::npos) << output;
}

} // namespace
} // namespace kelvaro
