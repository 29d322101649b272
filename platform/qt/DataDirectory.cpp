#include "platform/qt/DataDirectory.h"

#include "platform/core/DataLocation.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>

#if defined(_WIN32)
#include "platform/core/DataFoldersWithoutLinks.h"
#include "platform/qt/FilePath.h"

#include <optional>
#include <windows.h>

#include <shlobj.h>
#endif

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

QString& SettingsFolder()
{
    static QString folder;
    return folder;
}

#if defined(_WIN32)

// %APPDATA%, the user's roaming application data.
std::optional<std::filesystem::path> RoamingAppData()
{
    PWSTR name = nullptr;
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &name)))
        folder = std::filesystem::path(name);
    ::CoTaskMemFree(name);
    return folder;
}

#endif

} // namespace

#if defined(_WIN32)

QString EnterDataDirectory(const QString& installedFolder)
{
    const std::filesystem::path current = FilePath(QDir::currentPath());
    const std::filesystem::path installed =
        installedFolder.isEmpty() ? InstalledDataDirectory() : FilePath(installedFolder);
    std::optional<std::filesystem::path> user = RoamingAppData();
    if (user)
        *user /= "Kelvaro";
    const DataFolders chosen = ChooseDataFoldersWithoutLinks(current, user, installed);
    MissingData() = HoldsData(chosen.data)
                        ? QString()
                        : QString::fromStdString(DataNotFoundMessage({current, installed}));
    SetSettingsFolder(chosen.settings == chosen.data ? QString() : FileNameOf(chosen.settings));
    QDir::setCurrent(FileNameOf(chosen.data));
    return QDir::currentPath();
}

#else

QString EnterDataDirectory(const QString& installedFolder)
{
    const std::filesystem::path current(QDir::currentPath().toStdString());
    const std::filesystem::path installed = installedFolder.isEmpty()
                                                ? InstalledDataDirectory()
                                                : std::filesystem::path(installedFolder.toStdString());
    const std::string home = QDir::homePath().toStdString();
    const std::filesystem::path chosen = ChooseProgramDataDirectory(
        current, UserDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str()), installed);
    MissingData() =
        HoldsData(chosen) ? QString() : QString::fromStdString(DataNotFoundMessage({current, installed}));
    QDir::setCurrent(QString::fromStdString(chosen.string()));
    return QDir::currentPath();
}

#endif

const QString& MissingDataMessage()
{
    return MissingData();
}

void FixDataDirectory()
{
    SetDataDirectory(QDir::currentPath() + QLatin1Char('/'));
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

QString SettingsFileName()
{
    const QString name = QString::fromUtf8(kSettingsFile);
    return SettingsFolder().isEmpty() ? DataDirectoryFile(kSettingsFile) : SettingsFolder() + u'/' + name;
}

void SetSettingsFolder(const QString& folder)
{
    SettingsFolder() = folder;
}

} // namespace kelvaro
