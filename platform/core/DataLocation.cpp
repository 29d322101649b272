#include "core/DataLocation.h"
#include "core/ProgramFolder.h"

#include <system_error>

#ifndef KELVARO_INSTALLED_DATA_DIR
#define KELVARO_INSTALLED_DATA_DIR "/usr/local/share/kelvaro"
#endif

namespace kelvaro {

std::filesystem::path InstalledDataDirectory()
{
    // A relative folder lies beside the program, as on Windows.
    const std::filesystem::path configured(KELVARO_INSTALLED_DATA_DIR);
    return configured.is_relative() ? ProgramFolder() / configured : configured;
}

bool HoldsData(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / kDataMarkerFile, ec);
}

DataSearch FindDataDirectory(const std::filesystem::path& currentFolder,
                             const std::optional<std::filesystem::path>& explicitFolder)
{
    DataSearch search;
    std::vector<std::filesystem::path> candidates;
    if (explicitFolder)
        candidates = {*explicitFolder};
    else
        candidates = {currentFolder, InstalledDataDirectory()};
    for (const auto& folder : candidates) {
        search.lookedIn.push_back(folder);
        if (HoldsData(folder)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

bool LinkInstalledData(const std::filesystem::path& userFolder, const std::filesystem::path& installedFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    if (!fs::is_directory(userFolder, ec))
        return false;

    // Links left from an earlier installation that lead nowhere now.
    for (fs::directory_iterator it(userFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (it->is_symlink(linkError) && !fs::exists(it->path(), linkError))
            fs::remove(it->path(), linkError);
    }

    for (fs::directory_iterator it(installedFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (name == kSettingsFile)
            continue;
        const fs::path link = userFolder / name;
        std::error_code linkError;
        if (fs::is_symlink(link, linkError)) {
            if (fs::read_symlink(link, linkError) == it->path())
                continue;
            fs::remove(link, linkError);
        } else if (fs::exists(link, linkError)) {
            continue;
        }
        fs::create_symlink(it->path(), link, linkError);
    }
    return HoldsData(userFolder);
}

std::filesystem::path ChooseProgramDataDirectory(const std::filesystem::path& currentFolder,
                                                 const std::optional<std::filesystem::path>& userFolder,
                                                 const std::filesystem::path& installedFolder)
{
    if (HoldsData(currentFolder) || !HoldsData(installedFolder))
        return currentFolder;
    if (userFolder && LinkInstalledData(*userFolder, installedFolder))
        return *userFolder;
    return installedFolder;
}

} // namespace kelvaro
