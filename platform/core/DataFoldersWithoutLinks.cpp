#include "platform/core/DataFoldersWithoutLinks.h"

#include "platform/core/DataLocation.h"
#include "platform/core/FileReplace.h"

#include <system_error>

namespace kelvaro {

DataFolders ChooseDataFoldersWithoutLinks(const std::filesystem::path& currentFolder,
                                          const std::optional<std::filesystem::path>& userFolder,
                                          const std::filesystem::path& installedFolder)
{
    std::error_code ec;
    if (HoldsData(currentFolder) && !std::filesystem::equivalent(currentFolder, installedFolder, ec) &&
        MayReplaceFile(currentFolder / kSettingsFile))
        return {currentFolder, currentFolder};
    if (!HoldsData(installedFolder))
        return {currentFolder, currentFolder};
    if (!userFolder)
        return {installedFolder, installedFolder};
    std::filesystem::create_directories(*userFolder, ec);
    return {installedFolder, *userFolder};
}

} // namespace kelvaro
