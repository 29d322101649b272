// Reading whole files that come from outside the program. Only regular files
// are read, and none larger than the limit of its kind, so that a FIFO, a
// device or a huge file neither hangs the program nor fills its memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kelvaro {

// The largest file of each kind the program reads, in bytes.
namespace FileLimit {
inline constexpr qint64 kSettings = qint64(1) << 20;    // a handful of lines
inline constexpr qint64 kDescription = qint64(1) << 20; // a few hundred words
inline constexpr qint64 kPage = qint64(16) << 20;       // a rich-text page, pictures included
inline constexpr qint64 kScreenshot = qint64(16) << 20; // a JPEG of one window
inline constexpr qint64 kPicture = qint64(4) << 20;     // a card bitmap, 142 x 192 at the most
} // namespace FileLimit

// The file's whole content; nothing when it is missing or unreadable, not a
// regular file (after following symbolic links) or larger than `limit`.
std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit);

// The same, raising EFOpenError "Cannot open file <full file name>" where the
// other gives nothing, followed by ": it is larger than 16 MiB" (the limit)
// when that is why.
QByteArray ReadDataFile(const QString& fileName, qint64 limit);

// EFOpenError "Cannot open file <full file name, native separators>", the
// error of every data file that cannot be read.
[[noreturn]] void ThrowCannotOpen(const QString& fileName);

} // namespace kelvaro
