// The data directory: what its files are called and where it is found (the
// shipped vertical table, pictures, texts and pages, and the user's
// settings). Shared by the engine, the program and the reading tool so that
// all name the same files and look in the same places in the same order;
// platform/qt/DataDirectory keeps the program's chosen folder for the windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

// The names of the files, relative to the data directory, "/" between a
// folder and its file.

// The engine's table of vertical positions. The engine opens it by this bare
// name in the current working directory, and its presence marks a folder as a
// data directory.
inline constexpr const char* kVerticalTableFile = "Verticle.DTA";

// The name of the settings file the program keeps in its data directory.
inline constexpr const char* kSettingsFile = "Kelvaro.ini";

// "bmps/" + card code + ".bmp": the picture of a card.
std::string CardPictureFile(std::string_view cardCode);

// "BCards/" + birth card number + ".txt": the description of a birth card.
std::string BirthCardTextFile(int birthCard);

// "basic/" + card code + ".txt": the basic description of a playing card.
std::string CardTextFile(std::string_view cardCode);

// The folder the install rules put the shipped data in (read-only there): on
// Windows the folder "data" beside the program.
std::filesystem::path InstalledDataDirectory();

// That folder as the build names it, relative on Windows
// (InstalledDataFolder.cpp).
const char* ConfiguredInstalledDataFolder();

// True when `folder` holds the marker file.
bool HoldsData(const std::filesystem::path& folder);

struct DataSearch {
    std::optional<std::filesystem::path> found;  // the folder to read from
    std::vector<std::filesystem::path> lookedIn; // every folder tried, in order
};

// With an explicit folder, only that folder; otherwise the current folder
// when it holds the data, then the installed data folder.
DataSearch FindDataDirectory(const std::filesystem::path& currentFolder,
                             const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

// "File not found: Verticle.DTA; looked in <each folder>", the error when no
// folder holds the data.
std::string DataNotFoundMessage(const std::vector<std::filesystem::path>& lookedIn);

// The user's own data folder, "kelvaro" under the XDG data home: the value of
// XDG_DATA_HOME when it is an absolute name, else ~/.local/share. Nothing
// without an absolute home folder either.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

// The record the program keeps in the user's folder of the links it made
// there: a comment line, then one line for each link, its name, a tab and its
// target. A link is the program's only while it still leads where the record
// says; a name or target holding a tab or a line end is not recorded.
inline constexpr const char* kLinkRecordFile = ".kelvaro-links";

// True when `link` is a link LinkInstalledData made: one that `record` (the
// text of the folder's kLinkRecordFile, empty when it has none) lists with
// its present target, or, as links made before the record was kept, a link to
// the file of the same name in `installedFolder` or in the folder a package
// or a build installs the data in by default (/usr/share/kelvaro,
// /usr/local/share/kelvaro).
bool LinkedByProgram(const std::filesystem::path& link, const std::filesystem::path& installedFolder,
                     const std::string& record = {});

// Creates `folder` and the folders above it that are missing, each readable,
// writable and searchable by its owner only (0700, as the XDG base directory
// rules ask); folders that exist keep their mode. True when `folder` is then
// a folder.
bool CreatePrivateFolders(const std::filesystem::path& folder);

// Makes `userFolder` (created when missing, CreatePrivateFolders) a data
// directory of the user's own: beside the user's settings file it holds one
// link to each file and folder of `installedFolder` but its settings file, so
// the shipped data is read where it is installed and an upgrade takes effect
// at once. A link the program made (LinkedByProgram) that leads nowhere or
// into another installed folder is made again into `installedFolder`, or
// removed when that holds no such name; anything else under a shipped name
// (the user's own file, or a link of the user's, which is then read instead,
// even when it leads nowhere) and every other name is left as it is. The
// folder's kLinkRecordFile is brought up to date. True when `userFolder` then
// holds the data.
bool LinkInstalledData(const std::filesystem::path& userFolder, const std::filesystem::path& installedFolder);

struct ProgramFolders {
    std::filesystem::path data;     // the folder the program works in
    std::filesystem::path settings; // the folder of the settings file
};

// The folder the program works in: `currentFolder` when it holds the data and
// is a folder the user keeps (not `installedFolder`, and one where the settings
// file can be written, MayReplaceFile); otherwise `userFolder` prepared with
// LinkInstalledData; when that cannot be prepared, `currentFolder` if it holds
// the data, else `installedFolder` itself, whose settings cannot be kept: the
// settings file is then named in `userFolder`, so that a close names the
// user's folder that could not be made, not the system's; when no folder holds
// the data, `currentFolder`. The settings are kept in the data folder in every
// other case.
ProgramFolders
ChooseProgramDataDirectory(const std::filesystem::path& currentFolder,
                           const std::optional<std::filesystem::path>& userFolder,
                           const std::filesystem::path& installedFolder = InstalledDataDirectory());

} // namespace kelvaro
