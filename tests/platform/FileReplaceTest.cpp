// Replacing a file in one step: where the links lead, and which folders a new
// settings file can be put in.
#include "platform/core/FileReplace.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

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

} // namespace
} // namespace kelvaro
