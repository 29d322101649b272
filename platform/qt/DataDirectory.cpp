/*
 * Moves the process into the folder chosen for its data and keeps two texts for later: the data
 * directory and the message about missing data. The working directory carries the choice from
 * EnterDataDirectory to FixDataDirectory, which stores it. DataDirectoryFile joins names by plain
 * appending, so a directory given to SetDataDirectory must already end in a separator.
 */
#include "platform/qt/DataDirectory.h"

#include "platform/core/DataLocation.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>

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

} // namespace

QString EnterDataDirectory(const QString& installedFolder)
{
    const std::filesystem::path current(QDir::currentPath().toStdString());
    const std::filesystem::path installed = installedFolder.isEmpty()
                                                ? InstalledDataDirectory()
                                                : std::filesystem::path(installedFolder.toStdString());
    const std::string home = QDir::homePath().toStdString();
    const std::filesystem::path chosen = ChooseProgramDataDirectory(
        current, UserDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str()), installed);
    // Set either way, so a call that finds the data clears the message of an earlier one.
    MissingData() =
        HoldsData(chosen) ? QString() : QString::fromStdString(DataNotFoundMessage({current, installed}));
    QDir::setCurrent(QString::fromStdString(chosen.string()));
    return QDir::currentPath();
}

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
    // Until a directory is stored this is the relative name alone, which the system resolves
    // against the working directory.
    return DataDirectory() +
           QString::fromUtf8(relativeName.data(), static_cast<qsizetype>(relativeName.size()));
}

} // namespace kelvaro
