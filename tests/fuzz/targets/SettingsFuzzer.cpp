// libFuzzer entry of the settings file: writes keys into a file of any content
// and checks what a close must keep. Any failed check aborts, which libFuzzer
// reports with the input.
//
// Input: one byte of choices, the values to write separated by 0x01 up to the
// first NUL, then the file's content (no file when there is no NUL).
//   bits 0-1  the section: "Main", "main", "Other", the file's first section
//   bits 2-4  the keys: "Name", "Birthday", the file's first key ("Name" when
//             none is chosen)
//   bit 5     a temporary of a killed write lies beside the file
//   bit 6     a temporary of a write in progress lies beside the file
//
// Checks: the write of a small regular file succeeds; the written keys read
// back as written; every other key of the file reads as before; the file is
// replaced in one step (a second name of the old file keeps the old bytes) and
// no temporary but the one in progress is left.
#include "platform/core/FileReplace.h"
#include "platform/qt/ProfileFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString& Folder()
{
    static QString folder;
    return folder;
}

[[noreturn]] void Fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "settings fuzzer: %s %s\n", what,
                 detail.toUtf8().toPercentEncoding(" /=;<>").constData());
    std::abort();
}

void WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        Fail("cannot write", name);
}

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read", name);
    return file.readAll();
}

// The names between brackets and before equals signs in the file, read in
// every encoding a settings file may have: candidates for the keys to compare.
void CollectNames(const QByteArray& content, QStringList& sections, QStringList& keys)
{
    QList<QString> texts{QString::fromUtf8(content), QString::fromLatin1(content)};
    for (auto kind : {QStringDecoder::Utf16LE, QStringDecoder::Utf16BE})
        texts.append(QStringDecoder(kind).decode(content));
    for (const QString& text : texts) {
        for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
            line = line.trimmed();
            if (line.startsWith(u'[') && line.contains(u']')) {
                const QString name = line.mid(1, line.indexOf(u']') - 1).trimmed();
                if (sections.size() < 6 && !sections.contains(name, Qt::CaseInsensitive))
                    sections.append(name);
            } else if (line.contains(u'=')) {
                const QString key = line.left(line.indexOf(u'=')).trimmed();
                if (keys.size() < 10 && !key.isEmpty() && !keys.contains(key, Qt::CaseInsensitive))
                    keys.append(key);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where there is such a folder: every write waits for the disk.
    char inMemory[] = "/dev/shm/kelvaro-settings-fuzz-XXXXXX";
    char onDisk[] = "/tmp/kelvaro-settings-fuzz-XXXXXX";
    const char* folder = ::mkdtemp(inMemory);
    if (!folder)
        folder = ::mkdtemp(onDisk);
    if (!folder)
        Fail("no temporary folder");
    Folder() = QString::fromLocal8Bit(folder);
    std::atexit([] { QDir(Folder()).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto choices = static_cast<unsigned char>(input[0]);
    const qsizetype nul = input.indexOf('\0', 1);
    const QList<QByteArray> valueBytes = input.mid(1, nul < 0 ? -1 : nul - 1).split('\x01');
    const bool hasFile = nul >= 0;
    const QByteArray content = hasFile ? input.mid(nul + 1) : QByteArray();

    const QDir dir(Folder());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    const QString file = dir.filePath(QStringLiteral("Kelvaro.ini"));
    const QString oldName = dir.filePath(QStringLiteral("old"));
    if (hasFile) {
        WriteFile(file, content);
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(oldName).constData()) != 0)
            Fail("cannot link");
    }
    const QString prefix = QString::fromStdString(kelvaro::TemporaryPrefix("Kelvaro.ini"));
    if (choices & 0x20)
        WriteFile(dir.filePath(prefix + QStringLiteral("Killed")), "a killed write");
    int liveWriter = -1;
    const QString live = dir.filePath(prefix + QStringLiteral("Living"));
    if (choices & 0x40) {
        WriteFile(live, "a write in progress");
        liveWriter = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
        if (liveWriter < 0 || ::flock(liveWriter, LOCK_EX) != 0)
            Fail("cannot lock");
    }

    QStringList sections{QStringLiteral("Main")};
    QStringList keys{QStringLiteral("Name"), QStringLiteral("Birthday")};
    CollectNames(content, sections, keys);
    // A section of the file's own, when a heading can name it.
    static const QRegularExpression heading(QStringLiteral("^[^][\r\n\\x{0}]+$"));
    QString fileSection = sections.value(1, QStringLiteral("Main"));
    if (!heading.match(fileSection).hasMatch() || fileSection != fileSection.trimmed())
        fileSection = QStringLiteral("Main");
    const QString section = (choices & 3) == 0   ? QStringLiteral("Main")
                            : (choices & 3) == 1 ? QStringLiteral("main")
                            : (choices & 3) == 2 ? QStringLiteral("Other")
                                                 : fileSection;
    QStringList chosen;
    for (int bit = 0; bit < 3; ++bit) {
        // A key of the file's own, when a line can hold it as a key.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_. -]+$"));
        QString key = bit < 2 ? keys[bit] : keys.value(2, QStringLiteral("Note"));
        if (!plain.match(key).hasMatch())
            key = QStringLiteral("Note");
        if ((choices >> (2 + bit) & 1) && !chosen.contains(key, Qt::CaseInsensitive))
            chosen.append(key);
    }
    if (chosen.isEmpty())
        chosen.append(QStringLiteral("Name"));
    kelvaro::KeyValues entries;
    for (int i = 0; i < chosen.size(); ++i)
        entries.emplace_back(chosen[i], QString::fromUtf8(valueBytes.value(i)));

    const kelvaro::TIniFile ini(file);
    const QString absent = QStringLiteral("<absent>");
    const auto written = [&](const QString& s, const QString& k) {
        if (s.compare(section, Qt::CaseInsensitive) != 0)
            return false;
        for (const QString& key : chosen)
            if (key.compare(k, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList before;
    for (const QString& s : sections)
        for (const QString& k : keys)
            before.append(ini.ReadString(s, k, absent));

    try {
        kelvaro::TIniFile(file).WriteStrings(section, entries);
    } catch (const std::exception& e) {
        Fail("the write of a small regular file failed:", QString::fromUtf8(e.what()));
    }

    for (const auto& [key, value] : entries) {
        QString expected = kelvaro::OneLine(value).trimmed();
        if (expected.size() > kelvaro::TIniFile::kMaxValueLength)
            expected.truncate(kelvaro::TIniFile::kMaxValueLength);
        const QString read = ini.ReadString(section, key, absent);
        if (read != expected)
            Fail("a written key reads otherwise:", section + u'/' + key + QStringLiteral(" = ") + read +
                                                       QStringLiteral("; the file: ") +
                                                       QString::fromLatin1(ReadFile(file)));
    }
    qsizetype at = 0;
    for (const QString& s : sections)
        for (const QString& k : keys) {
            const QString read = ini.ReadString(s, k, absent);
            if (!written(s, k) && read != before[at])
                Fail("another key changed:",
                     s + u'/' + k + QStringLiteral(": ") + before[at] + " -> " + read);
            ++at;
        }
    if (hasFile && ReadFile(oldName) != content)
        Fail("the old file was changed in place");
    QStringList expectedEntries{QStringLiteral("Kelvaro.ini")};
    if (hasFile)
        expectedEntries.append(QStringLiteral("old"));
    if (liveWriter >= 0)
        expectedEntries.append(prefix + QStringLiteral("Living"));
    expectedEntries.sort();
    QStringList entriesLeft = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    entriesLeft.sort();
    if (entriesLeft != expectedEntries)
        Fail("files left beside the settings:", entriesLeft.join(u' '));
    if (liveWriter >= 0)
        ::close(liveWriter);
    return 0;
}
