// The program's data directory, the folder every window reads its data files
// from: entered as the working directory at start, fixed when the main window
// is first shown. What the files are called and which folder is chosen are
// platform/core/DataLocation's.
#pragma once

#include <QString>

#include <string_view>

namespace kelvaro {

// Makes the folder the program reads its data from the current working
// directory, before the main window reads the vertical table by its bare
// name: the current folder when it holds that file and the settings can be
// kept there; otherwise the user's own data folder (under the XDG data
// location), linked to the installed data (ChooseProgramDataDirectory).
// Returns the folder chosen. When no folder holds the data, MissingDataMessage
// names the folders looked in.
// On Windows nothing is linked: when the current folder is not such a folder,
// the installed data is read where it is, and the settings file is kept in
// the user's folder %APPDATA%\Kelvaro, created when missing
// (ChooseDataFoldersWithoutLinks).
QString EnterDataDirectory(const QString& installedFolder = {});

// Why the main window cannot be made, when EnterDataDirectory found no folder
// that holds the data; empty when it did.
const QString& MissingDataMessage();

// Fixes the data directory as the current working directory, with a trailing
// separator: the windows name every data file from it from then on, even if
// the working directory changes later.
void FixDataDirectory();

// The data directory, ending with a directory separator; empty until fixed.
const QString& DataDirectory();
void SetDataDirectory(const QString& directory);

// The full name of the data file `relativeName` (a name of DataLocation's).
QString DataDirectoryFile(std::string_view relativeName);

// The full name of the settings file: in the data directory, unless a
// folder of its own was set (Windows, reading the installed data).
QString SettingsFileName();
// The folder of the settings file; empty for the data directory.
void SetSettingsFolder(const QString& folder);

} // namespace kelvaro
