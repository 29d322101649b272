// Reading whole files that come from outside the program. Only regular files
// are read, and none larger than the limit of its kind, so that a FIFO, a
// device or a huge file neither hangs the program nor fills its memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <system_error>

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
// regular file (after following symbolic links) or larger than `limit`. Then
// `why`, when given, holds the reason: the system's error,
// std::errc::is_a_directory for a folder, std::errc::not_supported for
// anything else that is not a regular file, std::errc::file_too_large for a
// file past the limit.
std::optional<QByteArray> ReadBoundedFile(const QString& fileName, qint64 limit,
                                          std::error_code* why = nullptr);

// The same, raising EFOpenError "Cannot open file <full file name>" and why
// (WhyNotRead) where the other gives nothing.
QByteArray ReadDataFile(const QString& fileName, qint64 limit);

// Why ReadBoundedFile gave nothing for the file, as a sentence for the error
// box: "It does not exist", "It is a folder, not a file", "It holds 2000000
// bytes, more than the 1048576 this file may hold" and the like.
QString WhyNotRead(const QString& fileName, qint64 limit);

// EFOpenError "Cannot open file <full file name, native separators>", the
// error of every data file that cannot be read, followed by ". " and `why`
// when that is given.
[[noreturn]] void ThrowCannotOpen(const QString& fileName, const QString& why = QString());

} // namespace kelvaro
