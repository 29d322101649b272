/*
 * Chooses the folder the program takes its data from, makes it the working directory and remembers
 * it for building file names. EnterDataDirectory() gathers the candidate folders, and
 * EnterChosenFolders() enters the chosen one and records the settings folder and any problem for
 * later messages. FixDataDirectory() then stores the working directory as the data directory, so
 * it belongs after entering. All of this is kept in function-local statics shared by the functions
 * below.
 */
#include "platform/qt/DataDirectory.h"

#include "platform/core/DataLocation.h"
#include "platform/core/PathText.h"
#include "platform/qt/NativePaths.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include "platform/core/DataFoldersWithoutLinks.h"

#include <optional>
#include <windows.h>

#include <shlobj.h>
#endif

namespace kelvaro {

namespace {

// Empty until SetDataDirectory() or FixDataDirectory() has run; until then DataDirectoryFile()
// gives names relative to the working directory.
QString& Storage()
{
    static QString directory;
    return directory;
}

// Empty means that the data was found at the last entry.
QString& MissingData()
{
    static QString message;
    return message;
}

// Empty means that the last change of folder succeeded.
QString& EnterFailure()
{
    static QString message;
    return message;
}

// The settings folder, when it is not the data directory.
std::optional<std::filesystem::path>& SettingsFolder()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

#if !defined(_WIN32)
// The home folder in its own bytes: Qt's would have lost those that are no
// UTF-8. Nothing when it is not set.
std::optional<std::string> HomeFolder()
{
    // A HOME that is set but empty gives an empty string, which is not the same as nothing.
    if (const char* home = std::getenv("HOME"))
        return std::string(home);
    return std::nullopt;
}
#endif

#if defined(_WIN32)

// %APPDATA%, the user's roaming application data.
std::optional<std::filesystem::path> RoamingAppData()
{
    PWSTR name = nullptr;
    std::optional<std::filesystem::path> folder;
    // KF_FLAG_DONT_VERIFY gives the path without checking that the folder exists. The name is
    // freed on success and failure alike, as the call requires; freeing null does nothing.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &name)))
        folder = std::filesystem::path(name);
    ::CoTaskMemFree(name);
    return folder;
}

#endif

// Enters the data folder chosen among `current` and `installed` and keeps
// the settings folder; what is missing there, or why it could not be
// entered, is kept for the start to tell.
QString EnterChosenFolders(const std::filesystem::path& data, const std::filesystem::path& settings,
                           const std::filesystem::path& current, const std::filesystem::path& installed)
{
    MissingData() =
        HoldsData(data) ? QString() : QString::fromStdString(DataNotFoundMessage({current, installed}));
    // Cleared first so that a second entry does not keep the folder of the first. It stays unset
    // when settings and data share a folder.
    SettingsFolder().reset();
    if (settings != data)
        SettingsFolder() = settings;
    EnterFailure().clear();
    // With an error code, a folder that cannot be entered does not throw; the program goes on and
    // the reason is kept as text.
    std::error_code ec;
    std::filesystem::current_path(data, ec);
    if (ec)
        EnterFailure() =
            QCoreApplication::translate("kelvaro::DataDirectory", "Cannot enter the folder %1: %2")
                .arg(ShownPath(data), QString::fromStdString(ec.message()));
    // Asks the system again instead of returning the chosen path: after a failed change this is
    // the folder the program is still in.
    return QtPath(std::filesystem::current_path(ec));
}

} // namespace

#if defined(_WIN32)

QString EnterDataDirectory(const QString& installedFolder)
{
    const std::filesystem::path current = NativePath(QDir::currentPath());
    const std::filesystem::path installed =
        installedFolder.isEmpty() ? InstalledDataDirectory() : NativePath(installedFolder);
    // Stays empty when Windows cannot name the folder, and the choice is then made without a user
    // folder.
    std::optional<std::filesystem::path> user = RoamingAppData();
    if (user)
        *user /= "Kelvaro";
    const DataFolders chosen = ChooseDataFoldersWithoutLinks(current, user, installed);
    return EnterChosenFolders(chosen.data, chosen.settings, current, installed);
}

#else

QString EnterDataDirectory(const QString& installedFolder)
{
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    // An empty argument stands for the default installed folder.
    const std::filesystem::path installed =
        installedFolder.isEmpty() ? InstalledDataDirectory() : NativePath(installedFolder);
    const std::optional<std::string> home = HomeFolder();
    // Either pointer may be null when its variable is not set. The home pointer refers to the
    // string held above, which must live until the call is done.
    const ProgramFolders chosen = ChooseProgramDataDirectory(
        current, UserDataFolder(std::getenv("XDG_DATA_HOME"), home ? home->c_str() : nullptr), installed);
    return EnterChosenFolders(chosen.data, chosen.settings, current, installed);
}

#endif

// The reference is to the stored text itself, so a later EnterDataDirectory() changes what it
// shows.
const QString& MissingDataMessage()
{
    return MissingData();
}

const QString& EnterFailureMessage()
{
    return EnterFailure();
}

void FixDataDirectory()
{
    std::error_code ec;
    // The slash is needed because DataDirectoryFile() only joins texts: "/data/" and "a.txt" give
    // "/data/a.txt". Once stored, the name no longer follows changes of the working directory.
    SetDataDirectory(QtPath(std::filesystem::current_path(ec)) + QLatin1Char('/'));
}

const QString& DataDirectory()
{
    return Storage();
}

// Stores the text as given, so the caller must include the final separator.
void SetDataDirectory(const QString& directory)
{
    Storage() = directory;
}

QString DataDirectoryFile(std::string_view relativeName)
{
    // The length is passed along because a string_view need not end in a null character.
    return DataDirectory() +
           QString::fromUtf8(relativeName.data(), static_cast<qsizetype>(relativeName.size()));
}

std::filesystem::path SettingsFilePath()
{
    std::error_code ec;
    // Falls back to the working directory of the moment and keeps the path in native form, without
    // passing through QString.
    return SettingsFolder().value_or(std::filesystem::current_path(ec)) / kSettingsFile;
}

QString SettingsFile()
{
    // A separate settings folder wins; otherwise the settings lie in the stored data directory.
    if (const auto& folder = SettingsFolder())
        return QtPath(*folder / kSettingsFile);
    return DataDirectoryFile(kSettingsFile);
}

} // namespace kelvaro
