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

// The folder the install rules put the shipped data in (read-only there).
std::filesystem::path InstalledDataDirectory();

// True when `folder` holds the marker file.
bool HoldsData(const std::filesystem::path& folder);

struct DataSearch {
    std::optional<std::filesystem::path> found;    // the folder to read from
    std::vector<std::filesystem::path> lookedIn;   // every folder tried, in order
};

// With an explicit folder, only that folder; otherwise the current folder
// when it holds the data, then the installed data folder.
DataSearch FindDataDirectory(const std::filesystem::path& currentFolder,
                             const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

} // namespace kelvaro
