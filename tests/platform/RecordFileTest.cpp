/*
 * Checks ReadRecords against real files on disk: what it returns when a file holds enough bytes,
 * and which code and text its EInOutError carries when it can't deliver them. Each test gets its
 * own folder under the system temp directory, fills it with files, and passes their paths to the
 * reader. The folder is deleted after the test.
 */
#include "platform/core/RecordFile.h"
#include "platform/core/Errors.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("kelvaro-records-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, std::size_t bytes)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a reader.
        std::ofstream(dir_ / name, std::ios::binary) << std::string(bytes, '\x07');
        return (dir_ / name).string();
    }
    fs::path dir_;
};

TEST_F(RecordFileTest, ReadsTheFirstRecordsAndIgnoresTheRest)
{
    // The file has 745 bytes and 14 * 52 = 728 are asked for, so one whole 14-byte record and a
    // 3-byte fragment are left over without causing an error.
    const auto bytes = ReadRecords(Write("r.dat", 14 * 53 + 3), 14, 52);
    EXPECT_EQ(bytes.size(), 14u * 52);
    EXPECT_EQ(bytes.front(), 7);
}

// Every byte value comes back as written: CR LF stays two bytes and 0x1A
// does not end the file, as they would in a file read as text on Windows.
TEST_F(RecordFileTest, ReadsEveryByteAsWritten)
{
    std::string bytes;
    for (int i = 0; i < 14 * 52; ++i)
        bytes += static_cast<char>(i % 256);
    // Swaps three bytes for three, so the length stays 728; the values 0 to 2 overwritten here
    // still occur from offset 256 on.
    bytes.replace(0, 3, "\r\n\x1a");
    std::ofstream(dir_ / "bytes.dat", std::ios::binary) << bytes;
    const auto read = ReadRecords((dir_ / "bytes.dat").string(), 14, 52);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST_F(RecordFileTest, ReportsEachFailureWithItsText)
{
    struct Case {
        std::string path;
        int code;
        std::string text;
    };
    // Must exist before the cases run, or the folder case would report a missing file instead.
    // Among the others, short.dat has 727 bytes, one less than requested, and plain.dat/x.dat uses
    // a regular file as a directory, which also counts as not found.
    fs::create_directories(dir_ / "folder");
    // clang-format off
    const Case cases[] = {
        {(dir_ / "missing.dat").string(), 2, "File not found"},
        {(dir_ / "nodir" / "x.dat").string(), 2, "File not found"},
        {(fs::path(Write("plain.dat", 14 * 52)) / "x.dat").string(), 2, "File not found"},
        {Write("short.dat", 14 * 51 + 13), 100, "Read beyond end of file"},
        {Write("empty.dat", 0), 100, "Read beyond end of file"},
#if defined(_WIN32)
        {(dir_ / "folder").string(), 5, "File access denied"}, // Windows opens no folder as a file
#else
        {(dir_ / "folder").string(), EISDIR, "I/O error " + std::to_string(EISDIR)},
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        try {
            ReadRecords(c.path, 14, 52);
            // Records a failure without ending the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.path;
            EXPECT_EQ(e.what(), c.text) << c.path;
        }
    }
}

} // namespace
} // namespace kelvaro
