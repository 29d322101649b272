// Where the shipped data files (the vertical table, pictures, texts, pages)
// are found. Shared by the program and the reading tool so that both look in
// the same places in the same order.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace kelvaro {

// The file whose presence marks a folder as a data directory.
inline constexpr const char* kDataMarkerFile = "Verticle.DTA";

// The folder the install rules put the shipped data in (read-only there): on
// Windows the folder "data" beside the program.
std::filesystem::path InstalledDataDirectory();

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

// The name of the settings file the program keeps in its data directory.
inline constexpr const char* kSettingsFile = "Kelvaro.ini";

// Makes `userFolder` (created when missing) a data directory of the user's
// own: beside the user's settings file it holds one link to each file and
// folder of `installedFolder`, so the shipped data is read where it is
// installed and an upgrade takes effect at once. Links that no longer lead
// anywhere are removed; a real file or folder the user keeps under a shipped
// name is left as it is. True when `userFolder` then holds the data.
bool LinkInstalledData(const std::filesystem::path& userFolder, const std::filesystem::path& installedFolder);

// The folder the program works in: `currentFolder` when it holds the data;
// otherwise `userFolder` prepared with LinkInstalledData; when that cannot be
// prepared, `installedFolder` itself (read-only: settings cannot be kept);
// when no folder holds the data, `currentFolder`.
std::filesystem::path
ChooseProgramDataDirectory(const std::filesystem::path& currentFolder,
                           const std::optional<std::filesystem::path>& userFolder,
                           const std::filesystem::path& installedFolder = InstalledDataDirectory());

} // namespace kelvaro
