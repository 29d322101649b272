#include "ProfileFile.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Debian's SimpleIni keeps its out-of-line members in libsimpleini; the
// narrow-character class needs no conversion helpers.
#define SI_NO_CONVERSION
#include <SimpleIni.h>


namespace kelvaro {

namespace {

constexpr char kUtf8Signature[] = "\xEF\xBB\xBF";

void Configure(CSimpleIniA& ini)
{
    ini.SetUnicode(true);   // a leading UTF-8 signature is skipped on load
    ini.SetMultiKey(true);  // a repeated key is kept as it is
    ini.SetSpaces(false);   // "key=value", as written by hand
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The key as it is spelled in the file, or the given spelling for a new key.
std::string StoredKeyName(const CSimpleIniA& ini, const std::string& section, const std::string& key)
{
    const CSimpleIniA::Entry wanted(key.c_str());
    const CSimpleIniA::Entry::KeyOrder less;
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.c_str(), keys);
    for (const auto& entry : keys) {
        if (!less(entry, wanted) && !less(wanted, entry))
            return entry.pItem;
    }
    return key;
}

QString FullNativeName(const QString& fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QByteArray data = file.readAll();
    CSimpleIniA ini;
    Configure(ini);
    if (ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0)
        return defaultValue;
    const char* value = ini.GetValue(Utf8(section).c_str(), Utf8(key).c_str(), nullptr);
    if (!value)
        return defaultValue;
    QString text = QString::fromUtf8(value);
    if (text.size() > kMaxValueLength) {
        text.truncate(kMaxValueLength);
        if (text.back().isHighSurrogate())
            text.chop(1); // never keep half a character
    }
    return text;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    const auto fail = [this] { throw EWriteError("Unable to write to " + Utf8(FullNativeName(fileName_))); };

    // The present content; a file that exists but cannot be read is not replaced.
    QByteArray data;
    QFile existing(fileName_);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            fail();
        data = existing.readAll();
        if (existing.error() != QFileDevice::NoError)
            fail();
        existing.close();
    }

    CSimpleIniA ini;
    Configure(ini);
    if (ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0)
        fail();
    const std::string sectionName = Utf8(section);
    const std::string keyName = StoredKeyName(ini, sectionName, Utf8(key));
    if (ini.SetValue(sectionName.c_str(), keyName.c_str(), Utf8(value).c_str(), nullptr, true) < 0)
        fail();
    std::string content;
    const bool signature = data.startsWith(kUtf8Signature);
    if (ini.Save(content, signature) < 0)
        fail();

    QSaveFile out(fileName_);
    if (!out.open(QIODevice::WriteOnly))
        fail();
    if (out.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size()))
        fail();
    if (!out.commit())
        fail();
}

} // namespace kelvaro
