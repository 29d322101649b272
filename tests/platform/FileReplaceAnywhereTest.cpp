// Replacing a file in one step, as on every system the services are built
// for: the bytes arrive as given, a leftover of a killed write goes, and what
// cannot be replaced is refused with nothing left behind.
#include "platform/core/FileReplace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileReplaceAnywhereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("kelvaro-anywhere-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FileReplaceAnywhereTest, EveryByteArrivesAsGiven)
{
    // Line ends of both kinds, a byte that ends a text file on Windows, a NUL.
    const std::string bytes("[Main]\r\nName=Ren\xc3\xa9\x65\n\x1a"
                            "Birthday=3/17/1972\r\n\0end",
                            42);
    ASSERT_TRUE(ReplaceFile(dir_ / "settings", "old"));
    ASSERT_TRUE(ReplaceFile(dir_ / "settings", bytes));
    EXPECT_EQ(Contents(dir_ / "settings"), bytes);
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"settings"});
}

TEST_F(FileReplaceAnywhereTest, LeftoverOfAKilledWriteGoes)
{
    const fs::path leftover = dir_ / (TemporaryPrefix("settings") + "Ab3xYz");
    std::ofstream(leftover, std::ios::binary) << "half";
    // Names like it that no write makes are the user's.
    const fs::path shorter = dir_ / (TemporaryPrefix("settings") + "Ab3");
    const fs::path other = dir_ / (TemporaryPrefix("notes") + "Ab3xYz");
    std::ofstream(shorter, std::ios::binary) << "mine";
    std::ofstream(other, std::ios::binary) << "mine";
    ASSERT_TRUE(ReplaceFile(dir_ / "settings", "new"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(shorter));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(Contents(dir_ / "settings"), "new");
}

TEST_F(FileReplaceAnywhereTest, RefusedWithNothingLeftBehind)
{
    fs::create_directories(dir_ / "folder");
    struct Row {
        const char* name;
        fs::path path;
    };
    for (const Row& row :
         {Row{"a folder", dir_ / "folder"}, Row{"no such folder", dir_ / "gone" / "settings"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(MayReplaceFile(row.path));
        EXPECT_FALSE(ReplaceFile(row.path, "x"));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"folder"});
    EXPECT_TRUE(MayReplaceFile(dir_ / "settings"));
}

} // namespace
} // namespace kelvaro
