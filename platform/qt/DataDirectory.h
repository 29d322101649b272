// The program's data directory, the folder every window reads its data files
// from: entered as the working directory at start, fixed when the main window
// is first shown. What the files are called and which folder is chosen are
// platform/core/DataLocation's.
#pragma once

#include <QString>

#include <filesystem>
#include <string_view>

namespace kelvaro {

// Makes the folder the program reads its data from the current working
// directory, before the main window reads the vertical table by its bare
// name: the current folder when it holds that file and the settings can be
// kept there; otherwise the user's own data folder (under the XDG data
// location), linked to the installed data (ChooseProgramDataDirectory).
// Returns the folder chosen. When no folder holds the data, MissingDataMessage
// names the folders looked in; when the folder chosen cannot be entered,
// EnterFailureMessage says why. Every folder is named in its own bytes
// (NativePaths.h): a name that is not valid UTF-8 is found and entered.
// On Windows nothing is linked: when the current folder is not such a folder,
// the installed data is read where it is, and the settings file is kept in
// the user's folder %APPDATA%\Kelvaro, created when missing
// (ChooseDataFoldersWithoutLinks).
QString EnterDataDirectory(const QString& installedFolder = {});

// Why the main window cannot be made, when EnterDataDirectory found no folder
// that holds the data; empty when it did.
const QString& MissingDataMessage();

// "Cannot enter the folder <folder>: <reason>" when EnterDataDirectory could
// not make the folder it chose the working directory; the windows are then
// not made. Empty otherwise.
const QString& EnterFailureMessage();

// Fixes the data directory as the current working directory, with a trailing
// separator: the windows name every data file from it from then on, even if
// the working directory changes later. A folder whose name Qt cannot hold
// is named by its stand-in (NativePaths.h).
void FixDataDirectory();

// The data directory, ending with a directory separator; empty until fixed.
const QString& DataDirectory();
void SetDataDirectory(const QString& directory);

// The full name of the data file `relativeName` (a name of DataLocation's).
QString DataDirectoryFile(std::string_view relativeName);

// The settings file: in the data directory, unless EnterDataDirectory had to
// work in the installed folder because the user's own folder could not be
// made, or (Windows) the installed data is read where it is; then in the
// user's folder, so that a close that cannot write it names that folder.
QString SettingsFile();

// The settings file EnterDataDirectory chose, in its own bytes, from the
// moment it has chosen (SettingsFile names it once the data directory is fixed).
std::filesystem::path SettingsFilePath();

} // namespace kelvaro
