#include "platform/qt/NativePaths.h"

#include <QDir>

#include <QFile>
#include <QRegularExpression>

#include <map>

#if !defined(_WIN32)
#include <fcntl.h>
#endif

namespace kelvaro {

namespace {

// Each folder's stand-in, made once: the handle stays open while the program runs.
std::map<std::filesystem::path, QString>& StandIns()
{
    static std::map<std::filesystem::path, QString> standIns;
    return standIns;
}

#if !defined(_WIN32)
QString StandInFor(const std::filesystem::path& folder)
{
    auto& standIns = StandIns();
    if (const auto it = standIns.find(folder); it != standIns.end())
        return it->second;
    // O_PATH needs no right to read the folder itself. A failed open is not stored, so a later
    // call tries again.
    const int handle = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return {};
    const QString standIn = QStringLiteral("/proc/self/fd/%1").arg(handle);
    standIns.emplace(folder, standIn);
    return standIn;
}
#endif

} // namespace

std::filesystem::path NativePath(const QString& name)
{
#if defined(_WIN32)
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString ShownPath(const std::filesystem::path& path)
{
#if defined(_WIN32)
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString QtPath(const std::filesystem::path& path)
{
    const QString text = ShownPath(path);
#if defined(_WIN32)
    // Qt names files with forward slashes on every system.
    return QDir::fromNativeSeparators(text);
#else
    // U+FFFD encodes to other bytes than the ones it replaced, so a lossy name fails this
    // comparison.
    if (NativePath(text) == path)
        return text;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        if (const QString standIn = StandInFor(path); !standIn.isEmpty())
            return standIn;
    } else if (path.has_parent_path() && path.parent_path() != path) {
        const QString folder = QtPath(path.parent_path());
        const QString name = ShownPath(path.filename());
        if (NativePath(name) == path.filename() && folder.startsWith(QLatin1String("/proc/self/fd/")))
            return folder + QLatin1Char('/') + name;
    }
#endif
    return text;
}

QString ShownFileNames(QString text)
{
    for (const auto& [folder, standIn] : StandIns()) {
        // Not the start of a longer number: fd 5 is not the start of fd 51.
        const QRegularExpression name(QRegularExpression::escape(standIn) + QStringLiteral("(?![0-9])"));
        text.replace(name, ShownPath(folder));
    }
    return text;
}

} // namespace kelvaro
