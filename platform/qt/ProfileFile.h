// The profile-file service: one INI file, opened again for every read and
// every write.
//
// The file is UTF-8 text of sections ("[name]" on a line of their own) holding
// "key=value" lines. Section and key names match without regard to the case of
// ASCII letters. A read gives at most 2047 characters of the value, the empty
// text for a key present with an empty value, and the default when the file,
// the section or the key is missing. A write changes the value of its key
// only, creating the file, the section or the key as needed; the new content
// replaces the old file in one step, so a failed write leaves the old file as
// it was.
#pragma once

#include <QString>

namespace kelvaro {

class TIniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Throws EWriteError "Unable to write to <full file name>".
    void WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    QString fileName_;
};

} // namespace kelvaro
