// The user's own data folder: where it is, and that preparing it touches only
// the links the program made.
#include "platform/core/DataLocation.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

TEST(UserDataFolder, FollowsTheXdgRules)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/data/share", "/home/ada", fs::path("/data/share/kelvaro")},
        {nullptr, "/home/ada", fs::path("/home/ada/.local/share/kelvaro")},
        {"", "/home/ada", fs::path("/home/ada/.local/share/kelvaro")},
        {"relative/share", "/home/ada", fs::path("/home/ada/.local/share/kelvaro")},
        {"./share", "/home/ada", fs::path("/home/ada/.local/share/kelvaro")},
        {"relative/share", nullptr, std::nullopt},
        {nullptr, "relative-home", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(DataNotFoundMessage, NamesEveryFolderLookedIn)
{
    EXPECT_EQ(DataNotFoundMessage({"/home/ada/cards", "/usr/share/kelvaro"}),
              "File not found: Verticle.DTA; looked in /home/ada/cards, /usr/share/kelvaro");
}

class LinkInstalledDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("kelvaro-links-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        installed_ = dir_ / "usr/share/kelvaro";
        user_ = dir_ / "home/.local/share/kelvaro";
        for (const char* folder : {"bmps", "Texts", "basic", "BCards"})
            fs::create_directories(installed_ / folder);
        for (const char* file : {"Verticle.DTA", "Kelvaro.ini", "Added.txt"})
            std::ofstream(installed_ / file) << file;
        fs::create_directories(dir_ / "mycards");
        fs::create_directories(dir_ / "stick");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_, installed_, user_;
};

// What the user keeps in the folder, next to what the program linked there:
// only the program's own links that lead nowhere go, nothing of the user's.
TEST_F(LinkInstalledDataTest, KeepsEverythingOfTheUsers)
{
    fs::create_directories(user_);
    struct Entry {
        const char* name;
        fs::path before; // a link's target; empty: a file of the user's
        bool kept;       // else removed
    };
    const Entry entries[] = {
        {"Kelvaro.ini", dir_ / "unmounted/Kelvaro.ini", true},
        {"my-notes", dir_ / "nowhere", true},
        {"self", user_ / "self", true},
        {"bmps", dir_ / "mycards", true},
        {"Texts", dir_ / "unmounted/Texts", true},
        {"Added.txt", {}, true},
        {"Dropped.txt", installed_ / "Dropped.txt", false},
        {"relative", "../../../../usr/share/kelvaro/Gone.txt", true},
    };
    for (const Entry& e : entries) {
        if (e.before.empty())
            std::ofstream(user_ / e.name) << "mine";
        else
            fs::create_symlink(e.before, user_ / e.name);
    }

    // Verticle.DTA and basic are linked; the user's bmps are used, and the
    // data is there although the user's Texts lead nowhere.
    EXPECT_TRUE(LinkInstalledData(user_, installed_));

    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const fs::path path = user_ / e.name;
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), e.kept);
        if (!e.kept)
            continue;
        if (e.before.empty()) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            std::ifstream in(path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
        } else {
            EXPECT_EQ(fs::read_symlink(path), e.before);
        }
    }
    for (const char* linked : {"Verticle.DTA", "basic", "BCards"}) {
        SCOPED_TRACE(linked);
        EXPECT_EQ(fs::read_symlink(user_ / linked), installed_ / linked);
    }
}

// The installed folder's own settings file stays out of the user's folder: a
// link to it would write every user's settings into the installed folder.
TEST_F(LinkInstalledDataTest, NoLinkToTheInstalledSettings)
{
    EXPECT_TRUE(LinkInstalledData(user_, installed_));
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_ / "Kelvaro.ini")));
    EXPECT_EQ(fs::read_symlink(user_ / "Verticle.DTA"), installed_ / "Verticle.DTA");
}

// The user's folder is itself a link to a folder elsewhere: the links the
// user made there stay.
TEST_F(LinkInstalledDataTest, UsersFolderThatIsALink)
{
    fs::create_directories(dir_ / "elsewhere");
    fs::create_symlink(dir_ / "camera/DCIM", dir_ / "elsewhere/photos");
    fs::create_directories(user_.parent_path());
    fs::create_symlink(dir_ / "elsewhere", user_);
    EXPECT_TRUE(LinkInstalledData(user_, installed_));
    EXPECT_EQ(fs::read_symlink(dir_ / "elsewhere/photos"), dir_ / "camera/DCIM");
    EXPECT_EQ(fs::read_symlink(dir_ / "elsewhere/Verticle.DTA"), installed_ / "Verticle.DTA");
}

TEST_F(LinkInstalledDataTest, LinkedByProgramOnlyToTheSameNameInTheInstalledFolder)
{
    fs::create_directories(user_);
    struct Case {
        const char* name;
        fs::path target;
        bool ours;
    };
    const Case cases[] = {
        {"bmps", installed_ / "bmps", true},         {"Gone.txt", installed_ / "Gone.txt", true},
        {"basic", installed_ / "." / "basic", true}, {"Texts", installed_ / "bmps", false},
        {"BCards", dir_ / "mycards", false},         {"deep", installed_ / "bmps/deep", false},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.target, user_ / c.name);
        EXPECT_EQ(LinkedByProgram(user_ / c.name, installed_), c.ours) << c.name;
    }
    std::ofstream(user_ / "file") << "x";
    EXPECT_FALSE(LinkedByProgram(user_ / "file", installed_));
}

} // namespace
} // namespace kelvaro
