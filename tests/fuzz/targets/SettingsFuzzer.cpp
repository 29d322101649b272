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
//   bit 7     the file has a second name (a hard link)
//
// Checks: the write of a small regular file succeeds; the written keys read
// back as written; every other key of the file reads as before; the file is
// replaced in one step (a reader of the old file keeps the old bytes), or,
// with a second name, written in place (both names hold the new bytes); no
// temporary but the one in progress is left.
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

// One input taken apart: the choices byte, the values and the file's content.
struct Input {
    unsigned char choices = 0;
    QList<QByteArray> values;
    bool hasFile = false;
    QByteArray content;
};

Input SplitInput(const QByteArray& input)
{
    const qsizetype nul = input.indexOf('\0', 1);
    return {static_cast<unsigned char>(input[0]), input.mid(1, nul < 0 ? -1 : nul - 1).split('\x01'),
            nul >= 0, nul >= 0 ? input.mid(nul + 1) : QByteArray()};
}

// The folder's names: the settings file, its second name, and the
// temporaries of a killed write and of a write in progress.
struct Names {
    QString file, oldName, killed, living, prefix;
};

Names NamesIn(const QDir& dir)
{
    const QString prefix = QString::fromStdString(kelvaro::TemporaryPrefix("Kelvaro.ini"));
    return {dir.filePath(QStringLiteral("Kelvaro.ini")), dir.filePath(QStringLiteral("old")),
            dir.filePath(prefix + QStringLiteral("Killed")), dir.filePath(prefix + QStringLiteral("Living")),
            prefix};
}

bool SecondName(const Input& input)
{
    return input.hasFile && (input.choices & 0x80);
}

// Empties the folder and lays out what the input asks for. Returns the
// descriptor that holds the lock of the write in progress, -1 when none;
// `reader` is the settings file opened for reading, -1 when there is none.
int LayOut(const QDir& dir, const Names& names, const Input& input, int& reader)
{
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    reader = -1;
    if (input.hasFile) {
        WriteFile(names.file, input.content);
        reader = ::open(QFile::encodeName(names.file).constData(), O_RDONLY | O_CLOEXEC);
        if (reader < 0)
            Fail("cannot open", names.file);
        if (SecondName(input) && ::link(QFile::encodeName(names.file).constData(),
                                        QFile::encodeName(names.oldName).constData()) != 0)
            Fail("cannot link");
    }
    if (input.choices & 0x20)
        WriteFile(names.killed, "a killed write");
    int liveWriter = -1;
    if (input.choices & 0x40) {
        WriteFile(names.living, "a write in progress");
        liveWriter = ::open(QFile::encodeName(names.living).constData(), O_RDONLY | O_CLOEXEC);
        if (liveWriter < 0 || ::flock(liveWriter, LOCK_EX) != 0)
            Fail("cannot lock");
    }
    return liveWriter;
}

// Bits 0-1 of the choices.
QString ChosenSection(unsigned char choices, const QStringList& sections)
{
    // A section of the file's own, when a heading can name it.
    static const QRegularExpression heading(QStringLiteral("^[^][\r\n\\x{0}]+$"));
    QString fileSection = sections.value(1, QStringLiteral("Main"));
    if (!heading.match(fileSection).hasMatch() || fileSection != fileSection.trimmed())
        fileSection = QStringLiteral("Main");
    return (choices & 3) == 0   ? QStringLiteral("Main")
           : (choices & 3) == 1 ? QStringLiteral("main")
           : (choices & 3) == 2 ? QStringLiteral("Other")
                                : fileSection;
}

// Bits 2-4 of the choices, "Name" when none is chosen.
QStringList ChosenKeys(unsigned char choices, const QStringList& keys)
{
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
    return chosen;
}

QString Absent()
{
    return QStringLiteral("<absent>");
}

// Every key of every section, in that order.
QStringList ReadEvery(const kelvaro::TIniFile& ini, const QStringList& sections, const QStringList& keys)
{
    QStringList values;
    for (const QString& s : sections)
        for (const QString& k : keys)
            values.append(ini.ReadString(s, k, Absent()));
    return values;
}

void CheckWrittenKeys(const kelvaro::TIniFile& ini, const QString& section, const kelvaro::KeyValues& entries,
                      const QString& file)
{
    for (const auto& [key, value] : entries) {
        QString expected = kelvaro::OneLine(value).trimmed();
        if (expected.size() > kelvaro::TIniFile::kMaxValueLength)
            expected.truncate(kelvaro::TIniFile::kMaxValueLength);
        const QString read = ini.ReadString(section, key, Absent());
        if (read != expected)
            Fail("a written key reads otherwise:", section + u'/' + key + QStringLiteral(" = ") + read +
                                                       QStringLiteral("; the file: ") +
                                                       QString::fromLatin1(ReadFile(file)));
    }
}

void CheckOtherKeys(const kelvaro::TIniFile& ini, const QStringList& sections, const QStringList& keys,
                    const QStringList& before, const QString& section, const QStringList& chosen)
{
    const auto written = [&](const QString& s, const QString& k) {
        if (s.compare(section, Qt::CaseInsensitive) != 0)
            return false;
        for (const QString& key : chosen)
            if (key.compare(k, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    qsizetype at = 0;
    for (const QString& s : sections)
        for (const QString& k : keys) {
            const QString read = ini.ReadString(s, k, Absent());
            if (!written(s, k) && read != before[at])
                Fail("another key changed:",
                     s + u'/' + k + QStringLiteral(": ") + before[at] + " -> " + read);
            ++at;
        }
}

// What the open descriptor reads from the start of its file.
QByteArray ReadOpen(int fd)
{
    QByteArray data;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0)
            Fail("cannot read the open file");
        if (n == 0)
            return data;
        data.append(buffer, n);
        at += n;
    }
}

// The file was replaced, not rewritten, unless it has a second name, which
// then names the new content; no temporary is left but the one of the write
// in progress.
void CheckFolder(const QDir& dir, const Names& names, const Input& input, int reader, bool living)
{
    if (SecondName(input) && ReadFile(names.oldName) != ReadFile(names.file))
        Fail("the second name is no longer the settings file");
    if (input.hasFile && !SecondName(input) && ReadOpen(reader) != input.content)
        Fail("the old file was changed in place");
    QStringList expectedEntries{QStringLiteral("Kelvaro.ini")};
    if (SecondName(input))
        expectedEntries.append(QStringLiteral("old"));
    if (living)
        expectedEntries.append(names.prefix + QStringLiteral("Living"));
    expectedEntries.sort();
    QStringList entriesLeft = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    entriesLeft.sort();
    if (entriesLeft != expectedEntries)
        Fail("files left beside the settings:", entriesLeft.join(u' '));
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
    const Input input =
        SplitInput(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QDir dir(Folder());
    const Names names = NamesIn(dir);
    int reader = -1;
    const int liveWriter = LayOut(dir, names, input, reader);

    QStringList sections{QStringLiteral("Main")};
    QStringList keys{QStringLiteral("Name"), QStringLiteral("Birthday")};
    CollectNames(input.content, sections, keys);
    const QString section = ChosenSection(input.choices, sections);
    const QStringList chosen = ChosenKeys(input.choices, keys);
    kelvaro::KeyValues entries;
    for (int i = 0; i < chosen.size(); ++i)
        entries.emplace_back(chosen[i], QString::fromUtf8(input.values.value(i)));

    const kelvaro::TIniFile ini(names.file);
    const QStringList before = ReadEvery(ini, sections, keys);
    try {
        kelvaro::TIniFile(names.file).WriteStrings(section, entries);
    } catch (const std::exception& e) {
        Fail("the write of a small regular file failed:", QString::fromUtf8(e.what()));
    }

    CheckWrittenKeys(ini, section, entries, names.file);
    CheckOtherKeys(ini, sections, keys, before, section, chosen);
    CheckFolder(dir, names, input, reader, liveWriter >= 0);
    if (liveWriter >= 0)
        ::close(liveWriter);
    if (reader >= 0)
        ::close(reader);
    return 0;
}
