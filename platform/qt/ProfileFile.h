// The profile-file service: one INI file, opened again for every read and
// every write.
//
// The file holds sections ("[name]" on a line of its own) with "key=value"
// lines; lines starting with ";" or "#" are comments. Section and key names
// match without regard to case, and a read and a write both use the first
// line of the key in a section of that name. The file is UTF-8, with or
// without a signature, when it is valid UTF-8 or holds a whole character of
// more than one byte and is valid but for characters cut short at the end of
// a line (where a cut write leaves them; each shows as one replacement
// character and keeps its bytes); any other file is read as Windows-1252, and
// UTF-16 is read when the file starts with its byte-order mark. The encoding
// is decided once, from the whole file. Only a regular file of at most 1 MiB
// is read; anything else reads as a missing file.
//
// A read gives at most 2047 characters of the value (without the spaces around
// it and without one pair of double quotes around it, as the Windows profile
// service reads them), the empty text for a key present with an empty value,
// and the default when the file, the section or the key is missing. A write
// changes the value on the line of its key and no other byte of the file; a
// missing key is added after the last entry of its section, a missing section
// at the end of the file, with the file's own line ends and encoding; a value
// is written as given, but one that begins and ends with a double quote gets
// one more pair, so that it reads back as written. A last line without a line
// end (a cut last character included) keeps its text, and an odd last byte of
// UTF-16 stays last. Every other key reads as before the write: where the new
// bytes would change how the file's encoding is read, or the encoding has no
// bytes for a value, the whole file is written in UTF-8. The new content
// replaces the old file in one step, or is written in place where a new file
// would lose the old one's names, owner, access control list or attributes
// (core/FileReplace.h); through a symbolic link, the file it points to is
// written, and created when its folder exists. A failed write leaves the old
// file as it was.
#pragma once

#include "platform/core/Errors.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvaro {

// Keys and their values, all of one section.
using KeyValues = std::vector<std::pair<QString, QString>>;

class TIniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    explicit TIniFile(const QString& fileName);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Why the file exists and cannot be read (mode, size, not a regular file,
    // a loop of links), as a sentence; nothing when it reads or is missing.
    std::optional<std::string> ReadProblem() const;
    // What the user is told at the start when the file cannot be read.
    QString UnreadableMessage(const std::string& reason) const;

    // Throws EWriteError "Unable to write to <full file name>." followed by the
    // reason when the file cannot be written, when it exists and cannot be
    // read as a settings file (not a regular file, too large, unreadable), or
    // when the new content would pass the size limit; the file is then left as
    // it was. CR, LF and NUL in the value are written as spaces.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // The same for several keys at once, in one write of the file: it holds
    // all of the new values or none.
    void WriteStrings(const QString& section, const KeyValues& entries);
    // The error of a write refused for `reason` (a sentence).
    EWriteError WriteError(const std::string& reason) const;

private:
    QString fileName_;
};

// The text with CR, LF and NUL replaced by spaces: what one line can hold.
QString OneLine(QString text);

} // namespace kelvaro
