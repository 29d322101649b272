#include "platform/core/DataLocation.h"

#include "platform/core/FileReplace.h"
#include "platform/core/PathText.h"
#include "platform/core/ProgramFolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace kelvaro {

std::string CardPictureFile(std::string_view cardCode)
{
    return "bmps/" + std::string(cardCode) + ".bmp";
}

std::string BirthCardTextFile(int birthCard)
{
    return "BCards/" + std::to_string(birthCard) + ".txt";
}

std::string CardTextFile(std::string_view cardCode)
{
    return "basic/" + std::string(cardCode) + ".txt";
}

std::filesystem::path InstalledDataDirectory()
{
    // A relative folder lies beside the program, as on Windows.
    const std::filesystem::path configured(ConfiguredInstalledDataFolder());
    return configured.is_relative() ? ProgramFolder() / configured : configured;
}

bool HoldsData(const std::filesystem::path& folder)
{
    // With an error code given, a missing or unreadable folder yields false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / kVerticalTableFile, ec);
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
        // Noted before the test, so on success the last entry is the folder found.
        search.lookedIn.push_back(folder);
        if (HoldsData(folder)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string DataNotFoundMessage(const std::vector<std::filesystem::path>& lookedIn)
{
    std::string message = std::string("File not found: ") + kVerticalTableFile + "; looked in";
    for (std::size_t i = 0; i < lookedIn.size(); ++i)
        message += (i ? ", " : " ") + PathText(lookedIn[i]);
    return message;
}

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules ask.
    std::filesystem::path base;
    // An empty value is not absolute either, so it falls through to the home folder.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && std::filesystem::path(home).is_absolute())
        base = std::filesystem::path(home) / ".local/share";
    else
        return std::nullopt;
    return base / "kelvaro";
}

namespace {

// Far more than the names of the shipped data need; a larger record is not
// the program's and is read as none.
constexpr std::uintmax_t kMaxLinkRecordSize = 64 * 1024;

constexpr const char* kLinkRecordHeading =
    "# Links Kelvaro made in this folder; it renews or removes only these.\n";

// Name and target of each link the record lists, as the file system spells them.
using LinkTargets = std::map<std::string, std::string>;

LinkTargets ParseLinkRecord(const std::string& text)
{
    LinkTargets links;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size(); // a record cut short keeps its whole lines only
        else if (const std::string line = text.substr(start, end - start);
                 !line.starts_with('#') && line.find('\t') != std::string::npos) {
            const std::size_t tab = line.find('\t');
            links.emplace(line.substr(0, tab), line.substr(tab + 1));
        }
        start = end + 1;
    }
    return links;
}

std::string LinkRecordText(const LinkTargets& links)
{
    std::string text = kLinkRecordHeading;
    for (const auto& [name, target] : links)
        text += name + '\t' + target + '\n';
    return text;
}

bool Recordable(const std::string& text)
{
    return !text.empty() && text.find_first_of("\t\n\r") == std::string::npos;
}

// The record's text; empty when there is none, or anything but a regular file
// of a record's size stands there.
std::string ReadLinkRecord(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path name = folder / kLinkRecordFile;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(name, ec)))
        return {};
    const std::uintmax_t size = fs::file_size(name, ec);
    if (ec || size > kMaxLinkRecordSize)
        return {};
    std::ifstream in(name, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool SameTarget(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return a.lexically_normal() == b.lexically_normal();
}

} // namespace

bool LinkedByProgram(const std::filesystem::path& link, const std::filesystem::path& installedFolder,
                     const std::string& record)
{
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    if (ec)
        return false;
    const std::filesystem::path name = link.filename();
    const LinkTargets recorded = ParseLinkRecord(record);
    if (const auto it = recorded.find(PathText(name)); it != recorded.end() && it->second == PathText(target))
        return true;
    if (SameTarget(target, installedFolder / name))
        return true;
#if !defined(_WIN32)
    for (const char* folder : {"/usr/share/kelvaro", "/usr/local/share/kelvaro"})
        if (SameTarget(target, std::filesystem::path(folder) / name))
            return true;
#endif
    return false;
}

bool CreatePrivateFolders(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        return true;
    const std::filesystem::path parent = folder.parent_path();
    if (parent.empty() || parent == folder || !CreatePrivateFolders(parent))
        return false;
#if defined(_WIN32)
    std::filesystem::create_directory(folder, ec);
#else
    ::mkdir(folder.c_str(), 0700);
#endif
    return std::filesystem::is_directory(folder, ec);
}

bool LinkInstalledData(const std::filesystem::path& userFolder, const std::filesystem::path& installedFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!CreatePrivateFolders(userFolder))
        return false;
    const std::string record = ReadLinkRecord(userFolder);
    LinkTargets made;

    // The program's links stay while they lead into the installed folder in
    // use; those to files an upgrade dropped, or into a folder the data was
    // installed in before, go (and are made again below where the data has
    // the name). Nothing else of the folder is the program's to remove.
    for (fs::directory_iterator it(userFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        const fs::path link = it->path();
        if (!it->is_symlink(linkError) || !LinkedByProgram(link, installedFolder, record))
            continue;
        const fs::path target = fs::read_symlink(link, linkError);
        if (!linkError && SameTarget(target, installedFolder / link.filename()) &&
            fs::exists(link, linkError))
            made.emplace(PathText(link.filename()), PathText(target));
        else
            fs::remove(link, linkError);
    }

    for (fs::directory_iterator it(installedFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        // The settings are the user's own: a link would write them into the
        // installed folder, for every user at once.
        if (name == kSettingsFile || name == kLinkRecordFile)
            continue;
        const fs::path link = userFolder / name;
        // A link the program made, a link of the user's (followed wherever it
        // leads, even nowhere) or a file of the user's.
        std::error_code linkError;
        if (fs::symlink_status(link, linkError).type() != fs::file_type::not_found)
            continue;
        fs::create_symlink(it->path(), link, linkError);
        if (!linkError)
            made.emplace(PathText(name), PathText(it->path()));
    }

    std::erase_if(made,
                  [](const auto& entry) { return !Recordable(entry.first) || !Recordable(entry.second); });
    if (const std::string text = LinkRecordText(made); text != record && !(made.empty() && record.empty()))
        ReplaceFile(userFolder / kLinkRecordFile, text);
    return HoldsData(userFolder);
}

ProgramFolders ChooseProgramDataDirectory(const std::filesystem::path& currentFolder,
                                          const std::optional<std::filesystem::path>& userFolder,
                                          const std::filesystem::path& installedFolder)
{
    std::error_code ec;
    const bool dataHere = HoldsData(currentFolder);
    if (dataHere && !std::filesystem::equivalent(currentFolder, installedFolder, ec) &&
        MayReplaceFile(currentFolder / kSettingsFile))
        return {currentFolder, currentFolder};
    if (!HoldsData(installedFolder))
        return {currentFolder, currentFolder};
    if (userFolder && LinkInstalledData(*userFolder, installedFolder))
        return {*userFolder, *userFolder};
    if (dataHere)
        return {currentFolder, currentFolder};
    return {installedFolder, userFolder.value_or(installedFolder)};
}

} // namespace kelvaro
