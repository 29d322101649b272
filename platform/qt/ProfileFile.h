// The profile-file service: one INI file, opened again for every read and
// every write.
//
// The file holds sections ("[name]" on a line of its own) with "key=value"
// lines; lines starting with ";" or "#" are comments. Section and key names
// match without regard to case, and a read and a write both use the first
// line of the key in a section of that name. The file is UTF-8, with or
// without a signature; bytes that are not UTF-8 are read as Windows-1252, and
// UTF-16 is read when the file starts with its byte-order mark. Only a regular
// file of at most 1 MiB is read; anything else reads as a missing file.
//
// A read gives at most 2047 characters of the value (without the spaces around
// it), the empty text for a key present with an empty value, and the default
// when the file, the section or the key is missing. A write changes the value
// on the line of its key and no other byte of the file; a missing key is added
// after the last entry of its section, a missing section at the end of the
// file, with the file's own line ends and encoding. The new content replaces
// the old file in one step, keeping its owner (where the process may) and its
// mode; through a symbolic link, the file it points to is written. A failed
// write leaves the old file as it was.
#pragma once

#include <QString>

namespace kelvaro {

class TIniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    explicit TIniFile(const QString& fileName);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Throws EWriteError "Unable to write to <full file name>" when the file
    // cannot be written, or when it exists and cannot be read as a settings
    // file (not a regular file, too large, unreadable). CR, LF and NUL in the
    // value are written as spaces.
    void WriteString(const QString& section, const QString& key, const QString& value);

private:
    QString fileName_;
};

// The text with CR, LF and NUL replaced by spaces: what one line can hold.
QString OneLine(QString text);

} // namespace kelvaro
