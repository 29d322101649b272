// Reading a whole plain-text file for a text box.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kelvaro {

// The file's text, UTF-8 (or Windows-1252 when the bytes are not UTF-8), with
// every line ending (CR LF, LF or CR) turned into "\n". Throws EFOpenError
// "Cannot open file <full file name>" when the file cannot be read, is not a
// regular file or is larger than a description can be.
QString LoadTextFile(const QString& fileName);

// Bytes read as Windows-1252, the encoding of texts that are not UTF-8.
QString FromWindows1252(QByteArrayView bytes);

// The text in Windows-1252; nothing when a character has no byte there.
std::optional<QByteArray> ToWindows1252(const QString& text);

} // namespace kelvaro
