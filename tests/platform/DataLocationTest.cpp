// The user's own data folder: where it is, and that preparing it touches only
// the links the program made.
#include "platform/core/DataLocation.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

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

std::string ReadAll(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The data was installed in another folder before (a package, then a build
// installed under /usr/local, or the reverse): the program's links there
// lead into the folder in use again, wherever they led; the user's stay.
TEST_F(LinkInstalledDataTest, LinksIntoAnotherInstallationAreMadeAgain)
{
    const fs::path before = dir_ / "opt/kelvaro-before";
    fs::create_directories(user_);
    struct Entry {
        const char* name;
        fs::path target;
        bool recorded; // in the program's record
        fs::path after;
    };
    const Entry entries[] = {
        {"Verticle.DTA", before / "Verticle.DTA", true, installed_ / "Verticle.DTA"},
        {"bmps", before / "bmps", true, installed_ / "bmps"},
        // Made by a program that kept no record, into the package's folder.
        {"basic", "/usr/share/kelvaro/basic", false, installed_ / "basic"},
        {"BCards", "/usr/local/share/kelvaro/BCards", false, installed_ / "BCards"},
        // The user's own, although the record once named another link so.
        {"Texts", dir_ / "stick/Texts", false, dir_ / "stick/Texts"},
        {"my-notes", before / "my-notes", false, before / "my-notes"},
        // A name the data no longer has.
        {"Dropped.txt", before / "Dropped.txt", true, {}},
    };
    std::string record = "# a record\n";
    for (const Entry& e : entries) {
        fs::create_symlink(e.target, user_ / e.name);
        if (e.recorded)
            record += std::string(e.name) + '\t' + e.target.string() + '\n';
    }
    record += "Texts\t" + (before / "Texts").string() + '\n';
    std::ofstream(user_ / kLinkRecordFile) << record;

    EXPECT_TRUE(LinkInstalledData(user_, installed_));
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        if (e.after.empty())
            EXPECT_FALSE(fs::exists(fs::symlink_status(user_ / e.name)));
        else
            EXPECT_EQ(fs::read_symlink(user_ / e.name), e.after);
    }
    // The record lists what the program made, and nothing of the user's.
    const std::string kept = ReadAll(user_ / kLinkRecordFile);
    for (const char* name : {"Verticle.DTA", "bmps", "basic", "BCards", "Added.txt"})
        EXPECT_NE(kept.find(std::string("\n") + name + '\t' + (installed_ / name).string() + '\n'),
                  std::string::npos)
            << name << " in " << kept;
    for (const char* name : {"Texts", "my-notes", "Dropped.txt", "Kelvaro.ini"})
        EXPECT_EQ(kept.find(std::string("\n") + name + '\t'), std::string::npos) << name << " in " << kept;
}

// A link recorded as the program's that the user has since pointed elsewhere
// is the user's; a record that is not a regular file of a record's size (a
// FIFO is read without a wait) is none.
TEST_F(LinkInstalledDataTest, OnlyWhatTheRecordSaysIsTheProgramsOwn)
{
    fs::create_directories(user_);
    const fs::path gone = dir_ / "gone";
    const std::string record = "bmps\t" + (gone / "bmps").string() + "\n";
    enum class Kind { kFile, kFolder, kFifo };
    struct Case {
        const char* what;
        Kind kind;
        std::string record;
        bool ours; // made again into the installed folder
    };
    const Case cases[] = {
        {"the record", Kind::kFile, record, true},
        {"a record cut in its line", Kind::kFile, record.substr(0, record.size() - 1), false},
        {"another target", Kind::kFile, "bmps\t" + (gone / "other").string() + "\n", false},
        {"too large", Kind::kFile, std::string(70 * 1024, '#') + "\n" + record, false},
        {"a folder", Kind::kFolder, {}, false},
        {"a FIFO", Kind::kFifo, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(user_);
        fs::create_directories(user_);
        fs::create_symlink(gone / "bmps", user_ / "bmps");
        const fs::path name = user_ / kLinkRecordFile;
        if (c.kind == Kind::kFile)
            std::ofstream(name) << c.record;
        else if (c.kind == Kind::kFolder)
            fs::create_directory(name);
        else
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
        EXPECT_TRUE(LinkInstalledData(user_, installed_));
        EXPECT_EQ(fs::read_symlink(user_ / "bmps"), c.ours ? installed_ / "bmps" : gone / "bmps");
    }
}

// The folders made for the user's data are the user's alone; folders that
// were there keep their mode.
TEST(CreatePrivateFolders, MakesEachMissingFolderForItsOwnerOnly)
{
    const fs::path dir =
        fs::temp_directory_path() /
        ("kelvaro-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::permissions(dir / "home", fs::perms(0755));
    const ::mode_t mask = ::umask(022);
    EXPECT_TRUE(CreatePrivateFolders(dir / "home/.local/share/kelvaro"));
    EXPECT_TRUE(CreatePrivateFolders(dir / "home/.local/share/kelvaro"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "home").permissions(), fs::perms(0755));
    for (const char* folder : {"home/.local", "home/.local/share", "home/.local/share/kelvaro"})
        EXPECT_EQ(fs::status(dir / folder).permissions(), fs::perms(0700)) << folder;
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(CreatePrivateFolders(dir / "file/kelvaro"));
    fs::remove_all(dir);
}

} // namespace
} // namespace kelvaro
