// File names handed between Qt and the standard library. On Windows they go
// through UTF-16, the system's own names: a path's narrow string would use the
// ANSI code page, which cannot hold every name (C:\Users\Zoë where the code
// page has no ë). Elsewhere they are the bytes Qt gives the system for the name.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace kelvaro {

inline std::filesystem::path FilePath(const QString& name)
{
#if defined(_WIN32)
    return std::filesystem::path(name.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

inline QString FileNameOf(const std::filesystem::path& path)
{
#if defined(_WIN32)
    return QString::fromStdWString(path.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

} // namespace kelvaro
