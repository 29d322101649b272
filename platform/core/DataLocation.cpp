/*
 * Builds the names of the data files and decides which folder they are read from. A folder counts
 * as a data directory when the vertical table is in it, and both searches rest on that one test.
 * FindDataDirectory just looks and records where it looked, while ChooseProgramDataDirectory may
 * also fill the user's folder with links to the installed files. File system errors are taken as
 * "no" or passed over rather than thrown by the checks that take an error code.
 */
#include "platform/core/DataLocation.h"

#include "platform/core/FileReplace.h"
#include "platform/core/PathText.h"
#include "platform/core/ProgramFolder.h"

#include <system_error>

namespace kelvaro {

std::string CardPictureFile(std::string_view cardCode)
{
    return "bmps/" + std::string(cardCode) + ".bmp";
}

std::string BirthCardTextFile(int birthCard)
{
    return "BCards/" + std::to_string(birthCard) + ".txt";
}

std::string CardTextFile(std::string_view cardCode)
{
    return "basic/" + std::string(cardCode) + ".txt";
}

std::filesystem::path InstalledDataDirectory()
{
    // A relative folder lies beside the program, as on Windows.
    const std::filesystem::path configured(ConfiguredInstalledDataFolder());
    return configured.is_relative() ? ProgramFolder() / configured : configured;
}

bool HoldsData(const std::filesystem::path& folder)
{
    // With an error code given, a missing or unreadable folder yields false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / kVerticalTableFile, ec);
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
        // Noted before the test, so on success the last entry is the folder found.
        search.lookedIn.push_back(folder);
        if (HoldsData(folder)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string DataNotFoundMessage(const std::vector<std::filesystem::path>& lookedIn)
{
    std::string message = std::string("File not found: ") + kVerticalTableFile + "; looked in";
    for (std::size_t i = 0; i < lookedIn.size(); ++i)
        message += (i ? ", " : " ") + PathText(lookedIn[i]);
    return message;
}

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules ask.
    std::filesystem::path base;
    // An empty value is not absolute either, so it falls through to the home folder.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && std::filesystem::path(home).is_absolute())
        base = std::filesystem::path(home) / ".local/share";
    else
        return std::nullopt;
    return base / "kelvaro";
}

bool LinkedByProgram(const std::filesystem::path& link, const std::filesystem::path& installedFolder)
{
    std::error_code ec;
    // This reads the name stored in the link without following it, so a link whose file is gone is
    // still recognised. The comparison is by text: with /opt/data installed, a link called bmps
    // must hold /opt/data/bmps, and a relative target does not match.
    const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    return !ec && target.lexically_normal() == (installedFolder / link.filename()).lexically_normal();
}

bool LinkInstalledData(const std::filesystem::path& userFolder, const std::filesystem::path& installedFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    // The result of creating the folder is not looked at; what counts is that a directory is there
    // now, whoever made it.
    if (!fs::is_directory(userFolder, ec))
        return false;

    // Links to files an upgrade dropped; nothing else of the folder is the
    // program's to remove.
    for (fs::directory_iterator it(userFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        // exists follows the link, so false without an error means that it leads nowhere. When the
        // target cannot be examined, the link stays.
        if (it->is_symlink(linkError) && LinkedByProgram(it->path(), installedFolder) &&
            !fs::exists(it->path(), linkError) && !linkError)
            fs::remove(it->path(), linkError);
    }

    for (fs::directory_iterator it(installedFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        // The settings are the user's own: a link would write them into the
        // installed folder, for every user at once.
        if (name == kSettingsFile)
            continue;
        const fs::path link = userFolder / name;
        // A link the program made, a link of the user's (followed wherever it
        // leads, even nowhere) or a file of the user's.
        std::error_code linkError;
        // symlink_status looks at the link itself, so a dangling one still occupies its name. A
        // status that cannot be read is not not_found either, and that name is skipped too.
        if (fs::symlink_status(link, linkError).type() != fs::file_type::not_found)
            continue;
        // A link that cannot be made does not stop the others; the marker test at the end decides
        // whether the folder is usable.
        fs::create_symlink(it->path(), link, linkError);
    }
    return HoldsData(userFolder);
}

std::filesystem::path ChooseProgramDataDirectory(const std::filesystem::path& currentFolder,
                                                 const std::optional<std::filesystem::path>& userFolder,
                                                 const std::filesystem::path& installedFolder)
{
    std::error_code ec;
    const bool dataHere = HoldsData(currentFolder);
    // equivalent compares the folders on disk, so another spelling or a link to the installed
    // folder is recognised. If it fails, for instance because there is no installed folder, it
    // gives false and the current folder counts as a different one.
    if (dataHere && !std::filesystem::equivalent(currentFolder, installedFolder, ec) &&
        MayReplaceFile(currentFolder / kSettingsFile))
        return currentFolder;
    if (!HoldsData(installedFolder))
        return currentFolder;
    if (userFolder && LinkInstalledData(*userFolder, installedFolder))
        return *userFolder;
    return dataHere ? currentFolder : installedFolder;
}

} // namespace kelvaro
