#include "platform/qt/DataDirectory.h"

#include "platform/core/DataLocation.h"
#include "platform/core/PathText.h"
#include "platform/qt/NativePaths.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace kelvaro {

namespace {

QString& Storage()
{
    static QString directory;
    return directory;
}

QString& MissingData()
{
    static QString message;
    return message;
}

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

// The home folder in its own bytes: Qt's would have lost those that are no
// UTF-8. Nothing when it is not set.
std::optional<std::string> HomeFolder()
{
#if defined(_WIN32)
    return PathText(NativePath(QDir::homePath()));
#else
    if (const char* home = std::getenv("HOME"))
        return std::string(home);
    return std::nullopt;
#endif
}

} // namespace

QString EnterDataDirectory(const QString& installedFolder)
{
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    const std::filesystem::path installed =
        installedFolder.isEmpty() ? InstalledDataDirectory() : NativePath(installedFolder);
    const std::optional<std::string> home = HomeFolder();
    const ProgramFolders chosen = ChooseProgramDataDirectory(
        current, UserDataFolder(std::getenv("XDG_DATA_HOME"), home ? home->c_str() : nullptr), installed);
    MissingData() = HoldsData(chosen.data)
                        ? QString()
                        : QString::fromStdString(DataNotFoundMessage({current, installed}));
    SettingsFolder().reset();
    if (chosen.settings != chosen.data)
        SettingsFolder() = chosen.settings;
    EnterFailure().clear();
    std::filesystem::current_path(chosen.data, ec);
    if (ec)
        EnterFailure() = QStringLiteral("Cannot enter the folder %1: %2")
                             .arg(ShownPath(chosen.data), QString::fromStdString(ec.message()));
    return QtPath(std::filesystem::current_path(ec));
}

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
    SetDataDirectory(QtPath(std::filesystem::current_path(ec)) + QLatin1Char('/'));
}

const QString& DataDirectory()
{
    return Storage();
}

void SetDataDirectory(const QString& directory)
{
    Storage() = directory;
}

QString DataDirectoryFile(std::string_view relativeName)
{
    return DataDirectory() +
           QString::fromUtf8(relativeName.data(), static_cast<qsizetype>(relativeName.size()));
}

std::filesystem::path SettingsFilePath()
{
    std::error_code ec;
    return SettingsFolder().value_or(std::filesystem::current_path(ec)) / kSettingsFile;
}

QString SettingsFile()
{
    if (const auto& folder = SettingsFolder())
        return QtPath(*folder / kSettingsFile);
    return DataDirectoryFile(kSettingsFile);
}

} // namespace kelvaro
