#include "platform/core/RecordFile.h"
#include "platform/core/Errors.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Each failure gives the platform's sentence, then the file's full name and
// what is wrong with it.
TEST_F(RecordFileTest, ReportsEachFailureWithItsTextAndTheFile)
{
    struct Case {
        std::string path;
        int code;
        std::string text;
    };
    fs::create_directories(dir_ / "folder");
    const std::string missing = (dir_ / "missing.dat").string();
    const std::string noFolder = (dir_ / "nodir" / "x.dat").string();
    const std::string underFile = (fs::path(Write("plain.dat", 14 * 52)) / "x.dat").string();
    const std::string shortFile = Write("short.dat", 14 * 51 + 13);
    const std::string empty = Write("empty.dat", 0);
    const std::string folder = (dir_ / "folder").string();
    // clang-format off
    const Case cases[] = {
        {missing, 2, "File not found. " + missing + " does not exist"},
        {noFolder, 2, "File not found. " + noFolder + " does not exist"},
        {underFile, 2, "File not found. " + underFile + " does not exist"},
        {shortFile, 100, "Read beyond end of file. " + shortFile +
                         " ends after 727 bytes; 52 records of 14 bytes take 728"},
        {empty, 100, "Read beyond end of file. " + empty + " ends after 0 bytes; 52 records of 14 bytes take 728"},
#if defined(_WIN32)
        // Windows opens no folder as a file.
        {folder, 5, "File access denied. " + folder + " may not be read by this user"},
#else
        {folder, EISDIR, "I/O error " + std::to_string(EISDIR) + ". " + folder +
                         " is a folder, not a file of records"},
#endif
    };
    // clang-format on
    for (const Case& c : cases) {
        try {
            ReadRecords(c.path, 14, 52);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.path;
            EXPECT_EQ(e.what(), c.text) << c.path;
        }
    }
}

#if !defined(_WIN32)
// A FIFO, a link to one and a device are refused at once, never waited on:
// a FIFO with no writer would hold the open, and a device may never end.
TEST_F(RecordFileTest, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    const fs::path fifo = dir_ / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, dir_ / "fifo-link.dat");
    fs::create_symlink("/dev/zero", dir_ / "zero.dat");
    struct Case {
        std::string path;
        std::string text;
    };
    const std::string fifoText = "I/O error " + std::to_string(EINVAL) + ". ";
    const Case cases[] = {
        {fifo.string(), fifoText + fifo.string() + " is a FIFO (a named pipe), not a file of records"},
        {(dir_ / "fifo-link.dat").string(),
         fifoText + (dir_ / "fifo-link.dat").string() + " is a FIFO (a named pipe), not a file of records"},
        {(dir_ / "zero.dat").string(),
         fifoText + (dir_ / "zero.dat").string() + " is a device, not a file of records"},
    };
    for (const Case& c : cases) {
        auto read = std::async(std::launch::async, [&] {
            try {
                ReadRecords(c.path, 14, 52);
                return std::string("no error");
            } catch (const EInOutError& e) {
                return std::string(e.what());
            }
        });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the read waits on " << c.path;
            // A writer that comes and goes ends the wait, so that the test ends.
            const int writer = ::open(fifo.c_str(), O_WRONLY);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(read.get(), c.text) << c.path;
    }
}
#endif

} // namespace
} // namespace kelvaro
