// Where the program works on Windows, where nothing of the installed data is
// linked into the user's own folder (symbolic links need rights most users
// lack there): the data files are read where they are installed and only the
// settings file lives in the user's folder. Plain logic, built and tested on
// every system.
#pragma once

#include <filesystem>
#include <optional>

namespace kelvaro {

struct DataFolders {
    std::filesystem::path data;     // the data files are read here (the working directory)
    std::filesystem::path settings; // the settings file is kept here
};

// `currentFolder` for both when it holds the data, is not `installedFolder`
// and its settings file may be written (a folder unzipped anywhere: the
// portable way); otherwise, when `installedFolder` holds the data, the data
// from there and the settings in `userFolder`, which is created when missing;
// otherwise `currentFolder` for both (the data is missing, and the error
// names that folder). Without a user folder the settings stay beside the data.
DataFolders ChooseDataFoldersWithoutLinks(const std::filesystem::path& currentFolder,
                                          const std::optional<std::filesystem::path>& userFolder,
                                          const std::filesystem::path& installedFolder);

} // namespace kelvaro
