#include "DataLocation.h"

#include <system_error>

#ifndef KELVARO_INSTALLED_DATA_DIR
#define KELVARO_INSTALLED_DATA_DIR "/usr/local/share/kelvaro"
#endif

namespace kelvaro {

std::filesystem::path InstalledDataDirectory() { return std::filesystem::path(KELVARO_INSTALLED_DATA_DIR); }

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

} // namespace kelvaro
