// File names between Qt and the file system. Qt turns a file name's bytes
// into text as UTF-8 and back, so on Linux a folder whose name is not valid
// UTF-8 (made on another system, or by a tool that writes Latin-1) cannot be
// reached through a QString holding its name: every byte that is no
// character becomes U+FFFD. The paths here keep their own bytes; where a
// folder's name cannot be written as a QString, a name that reaches the same
// folder stands in for it (/proc/self/fd/N, a handle kept open on the folder
// for the program's life), and ShownFileNames turns it back into the folder's
// name for the user to read.
#pragma once

#include <QString>

#include <filesystem>

namespace kelvaro {

// The file system's name of a name Qt gives: its own bytes on Linux
// (QFile::encodeName), its UTF-16 on Windows.
std::filesystem::path NativePath(const QString& name);

// A name Qt can open for `path`: its own text when that holds its bytes;
// otherwise, for a folder (or a file in one) that exists, the stand-in that
// reaches the same folder; else the text with U+FFFD where no character was.
QString QtPath(const std::filesystem::path& path);

// The path as a user reads it, U+FFFD for each byte that is no character.
QString ShownPath(const std::filesystem::path& path);

// `text` with every stand-in QtPath made replaced by the name of its folder.
QString ShownFileNames(QString text);

} // namespace kelvaro
