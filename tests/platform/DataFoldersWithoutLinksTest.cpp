// Where the program works where nothing is linked (Windows): the portable
// folder for both data and settings, or the installed data with the settings
// in the user's own folder, which is made when missing.
#include "platform/core/DataFoldersWithoutLinks.h"

#include "platform/core/DataLocation.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

class DataFoldersWithoutLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("kelvaro-folders-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path Folder(const std::string& name, bool data)
    {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        if (data)
            std::ofstream(folder / kVerticalTableFile) << "table";
        return folder;
    }

    fs::path root_;
};

TEST_F(DataFoldersWithoutLinks, ChoosesTheFoldersOfEachWayToRun)
{
    struct Case {
        const char* row;
        bool currentHoldsData;
        bool currentIsInstalled;
        bool installedHoldsData;
        bool userFolder;
        const char* data;     // "current", "installed"
        const char* settings; // "current", "installed", "user"
    };
    const Case cases[] = {
        {"portable folder", true, false, true, true, "current", "current"},
        {"portable folder, nothing installed", true, false, false, true, "current", "current"},
        {"started elsewhere", false, false, true, true, "installed", "user"},
        {"started in the installed folder", true, true, true, true, "installed", "user"},
        {"no data anywhere", false, false, false, true, "current", "current"},
        {"no user folder known", false, false, true, false, "installed", "installed"},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(&c - cases);
        const fs::path installed = Folder(name + "-installed", c.installedHoldsData);
        const fs::path current =
            c.currentIsInstalled ? installed : Folder(name + "-current", c.currentHoldsData);
        const fs::path user = root_ / (name + "-user") / "Kelvaro";
        const DataFolders chosen = ChooseDataFoldersWithoutLinks(
            current, c.userFolder ? std::optional(user) : std::nullopt, installed);
        const auto named = [&](const std::string& which) {
            return which == "current" ? current : which == "installed" ? installed : user;
        };
        EXPECT_EQ(chosen.data, named(c.data)) << c.row;
        EXPECT_EQ(chosen.settings, named(c.settings)) << c.row;
        // The user's folder is made when the settings go there, and only then.
        EXPECT_EQ(fs::is_directory(user), std::string(c.settings) == "user") << c.row;
    }
}

} // namespace
} // namespace kelvaro
