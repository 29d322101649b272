#include "platform/qt/ProfileFile.h"

#include "platform/core/Errors.h"
#include "platform/core/FileReplace.h"
#include "platform/qt/BoundedFile.h"
#include "platform/qt/NativePaths.h"
#include "platform/qt/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace kelvaro {

namespace {

enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0);
}

// A value as the file holds it: one pair of double quotes around it is not
// part of it, as the Windows profile service reads them.
QString Unquoted(QString value)
{
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.mid(1, value.size() - 2);
    return value;
}

// What to put in the file for `value`: the value itself, unless its quotes
// would be taken for the pair the reader drops.
QString Quoted(const QString& value)
{
    const QString trimmed = value.trimmed();
    return Unquoted(trimmed) == trimmed ? value : u'"' + trimmed + u'"';
}

// The bytes of the UTF-8 sequence that begins with `lead`; 0 for a byte
// that begins none.
int SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// Whether `byte` may come at place `at` (from 1) of the sequence begun by `lead`.
bool Continues(unsigned char lead, int at, unsigned char byte)
{
    unsigned char low = 0x80, high = 0xBF; // no overlong forms, surrogates or code points past U+10FFFF
    if (at == 1 && lead == 0xE0)
        low = 0xA0;
    else if (at == 1 && lead == 0xED)
        high = 0x9F;
    else if (at == 1 && lead == 0xF0)
        low = 0x90;
    else if (at == 1 && lead == 0xF4)
        high = 0x8F;
    return byte >= low && byte <= high;
}

// The bytes of the UTF-8 sequence that begins at `at`, as far as they go (a
// cut sequence has fewer than SequenceLength), 0 for a byte that begins none.
int SequenceAt(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const int length = SequenceLength(lead);
    int have = length == 0 ? 0 : 1;
    while (have < length && at + have < bytes.size() &&
           Continues(lead, have, static_cast<unsigned char>(bytes[at + have])))
        ++have;
    return have;
}

// Whether the bytes are UTF-8: valid throughout, or holding a whole
// character of more than one byte and otherwise valid but for sequences cut
// short at the end of a line, where a write that was cut leaves them.
bool IsUtf8(QByteArrayView bytes)
{
    bool cut = false, multiByte = false;
    for (qsizetype at = 0; at < bytes.size();) {
        const int have = SequenceAt(bytes, at);
        if (have == 0)
            return false;
        const int length = SequenceLength(static_cast<unsigned char>(bytes[at]));
        at += have;
        if (have < length) {
            if (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n')
                return false;
            cut = true;
        }
        multiByte = multiByte || (have == length && length > 1);
    }
    return !cut || multiByte;
}

// The bytes at the end of a line that are a UTF-8 sequence cut short; 0 when
// it ends otherwise.
qsizetype CutTail(QByteArrayView line)
{
    for (qsizetype back = 1; back <= 3 && back <= line.size(); ++back) {
        const qsizetype at = line.size() - back;
        const int length = SequenceLength(static_cast<unsigned char>(line[at]));
        if (length == 0)
            continue; // a continuation byte: the lead may be further back
        return length > back && SequenceAt(line, at) == back ? back : 0;
    }
    return 0;
}

// A line of UTF-8; a sequence cut at its end shows as one replacement character.
QString DecodeUtf8(QByteArrayView line)
{
    const qsizetype cut = CutTail(line);
    QString text = QStringDecoder(QStringDecoder::Utf8).decode(line.first(line.size() - cut));
    if (cut > 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

// The settings file as lines of its own bytes: every edit replaces or inserts
// bytes and leaves the rest as they were.
class ProfileText {
public:
    explicit ProfileText(QByteArray bytes) : bytes_(std::move(bytes))
    {
        encoding_ = Detect(bytes_, start_);
        Split();
    }

    std::optional<QString> Value(const QString& section, const QString& key) const
    {
        const Place place = Find(section, key);
        if (place.keyLine < 0)
            return std::nullopt;
        const QString& text = lines_[place.keyLine].text;
        return Unquoted(text.mid(text.indexOf(u'=') + 1).trimmed());
    }

    // The file with every value of `entries` written in `section`.
    QByteArray WithValues(const QString& section, const KeyValues& entries) const
    {
        ProfileText edited = *this;
        for (const auto& [key, value] : entries) {
            std::optional<QByteArray> bytes = edited.WithValue(section, key, value);
            if (!bytes)
                return AsUtf8().WithValues(section, entries);
            edited = ProfileText(*std::move(bytes), encoding_, start_);
        }
        // The next read decides the encoding from the bytes again: should the
        // edit have made a Windows-1252 file UTF-8, or taken the last whole
        // character from a UTF-8 file with a cut one, the other lines would
        // read differently, so they are written in UTF-8 throughout.
        qsizetype start = 0;
        if (Detect(edited.bytes_, start) != encoding_)
            return AsUtf8().WithValues(section, entries);
        return edited.bytes_;
    }

    // Bytes that may follow the file any number of times, cut anywhere,
    // without changing a value: line ends, unless an odd last byte of UTF-16
    // has to stay last.
    const QByteArray& Bytes() const { return bytes_; }

    QByteArray Filler() const { return bodyEnd_ == bytes_.size() ? eol_ : QByteArray(); }

private:
    struct Line {
        qsizetype begin, end, next; // its text, its line end, the next line
        QString text;
    };
    struct Place {
        int keyLine = -1;       // the first line of the key
        int lastInSection = -1; // the last entry or heading of the first section of the name
    };

    QByteArray bytes_;
    Encoding encoding_ = Encoding::Utf8;
    qsizetype start_ = 0;   // after the byte-order mark
    qsizetype bodyEnd_ = 0; // before an odd last byte of UTF-16, which stays last
    std::vector<Line> lines_;
    QByteArray eol_; // the file's line end, as bytes

    ProfileText(QByteArray bytes, Encoding encoding, qsizetype start)
        : bytes_(std::move(bytes)), encoding_(encoding), start_(start)
    {
        Split();
    }

    // The encoding of the whole file, decided once before any change.
    static Encoding Detect(const QByteArray& bytes, qsizetype& start)
    {
        start = 0;
        if (bytes.startsWith("\xFF\xFE")) {
            start = 2;
            return Encoding::Utf16LE;
        }
        if (bytes.startsWith("\xFE\xFF")) {
            start = 2;
            return Encoding::Utf16BE;
        }
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            start = 3;
            return Encoding::Utf8;
        }
        return IsUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    }

    // The same text, every line in UTF-8.
    ProfileText AsUtf8() const
    {
        QString text;
        for (const Line& line : lines_)
            text += line.text + Decode(QByteArrayView(bytes_).sliced(line.end, line.next - line.end));
        return ProfileText(text.toUtf8(), Encoding::Utf8, 0);
    }

    // Nothing when the encoding has no bytes for a character of the value.
    std::optional<QByteArray> WithValue(const QString& section, const QString& key,
                                        const QString& value) const
    {
        const Place place = Find(section, key);
        QByteArray result = bytes_;
        if (place.keyLine >= 0 && Value(section, key) == value)
            return bytes_; // spaces and quotes around the value stay too
        const QString stored = Quoted(value);
        if (place.keyLine >= 0) {
            // The key as spelled in the file, its "=" and the spaces after it stay.
            const Line& line = lines_[place.keyLine];
            qsizetype keep = line.text.indexOf(u'=') + 1;
            while (keep < line.text.size() && (line.text[keep] == u' ' || line.text[keep] == u'\t'))
                ++keep;
            const std::optional<QByteArray> encoded = Encode(line.text.left(keep) + stored);
            if (!encoded)
                return std::nullopt;
            return result.replace(line.begin, line.end - line.begin, *encoded);
        }
        const std::optional<QByteArray> entry = Encode(key + u'=' + stored);
        if (!entry)
            return std::nullopt;
        if (place.lastInSection >= 0)
            return result.insert(lines_[place.lastInSection].next,
                                 LineStart(place.lastInSection) + *entry + eol_);
        const std::optional<QByteArray> heading = Encode(u'[' + section + u']');
        if (!heading)
            return std::nullopt;
        return result.insert(bodyEnd_, LineStart(static_cast<int>(lines_.size()) - 1) + *heading + eol_ +
                                           *entry + eol_);
    }

    int Unit() const { return encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE ? 2 : 1; }

    char16_t CodeUnit(qsizetype at) const
    {
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes_[i]); };
        switch (encoding_) {
        case Encoding::Utf16LE:
            return static_cast<char16_t>(byte(at) | byte(at + 1) << 8);
        case Encoding::Utf16BE:
            return static_cast<char16_t>(byte(at) << 8 | byte(at + 1));
        default:
            return byte(at);
        }
    }

    void Split()
    {
        const int unit = Unit();
        bodyEnd_ = start_ + (bytes_.size() - start_) / unit * unit;
        for (qsizetype begin = start_; begin < bodyEnd_;) {
            qsizetype end = begin;
            while (end < bodyEnd_ && CodeUnit(end) != u'\r' && CodeUnit(end) != u'\n')
                end += unit;
            qsizetype next = end;
            if (end < bodyEnd_) {
                next = end + unit;
                if (CodeUnit(end) == u'\r' && next < bodyEnd_ && CodeUnit(next) == u'\n')
                    next += unit;
            }
            lines_.push_back({begin, end, next, Decode(QByteArrayView(bytes_).sliced(begin, end - begin))});
            if (eol_.isEmpty() && next > end)
                eol_ = bytes_.mid(end, next - end);
            begin = next;
        }
        if (eol_.isEmpty())
            eol_ = *Encode(QStringLiteral("\n"));
    }

    // The line end that must come first when text goes after the line: a
    // last line without one, a cut last character included, keeps its text.
    QByteArray LineStart(int line) const
    {
        return line >= 0 && lines_[line].next == lines_[line].end ? eol_ : QByteArray();
    }

    QString Decode(QByteArrayView bytes) const
    {
        switch (encoding_) {
        case Encoding::Windows1252:
            return FromWindows1252(bytes);
        case Encoding::Utf16LE:
            return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
        case Encoding::Utf16BE:
            return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
        default:
            return DecodeUtf8(bytes);
        }
    }

    std::optional<QByteArray> Encode(const QString& text) const
    {
        switch (encoding_) {
        case Encoding::Windows1252:
            return ToWindows1252(text);
        case Encoding::Utf16LE:
            return QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
        case Encoding::Utf16BE:
            return QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text));
        default:
            return text.toUtf8();
        }
    }

    Place Find(const QString& section, const QString& key) const
    {
        Place place;
        bool inSection = false;
        bool firstSection = false;
        bool sectionSeen = false;
        for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
            const QString text = lines_[i].text.trimmed();
            if (text.startsWith(u'[') && text.contains(u']')) {
                const QString name = text.mid(1, text.indexOf(u']') - 1).trimmed();
                inSection = name.compare(section, Qt::CaseInsensitive) == 0;
                firstSection = inSection && !sectionSeen;
                sectionSeen = sectionSeen || inSection;
                if (firstSection)
                    place.lastInSection = i;
                continue;
            }
            if (!inSection || text.startsWith(u';') || text.startsWith(u'#') || !text.contains(u'='))
                continue;
            if (firstSection)
                place.lastInSection = i;
            if (place.keyLine < 0 &&
                text.left(text.indexOf(u'=')).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                place.keyLine = i;
        }
        return place;
    }
};

QString FullNativeName(const QString& fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// Whether a read failed because there is no file of that name.
bool Missing(const std::error_code& why)
{
    return why == std::errc::no_such_file_or_directory || why == std::errc::not_a_directory;
}

// Why a settings file that exists could not be read, as a sentence.
std::string ReadFailureReason(const std::error_code& why)
{
    if (why == std::errc::permission_denied)
        return QCoreApplication::translate("kelvaro::TIniFile", "You do not have the right to read it.")
            .toStdString();
    if (why == std::errc::file_too_large)
        return QCoreApplication::translate("kelvaro::TIniFile",
                                           "It is larger than 1 MiB, more than settings ever take.")
            .toStdString();
    return WriteFailureReason(why);
}

} // namespace

QString OneLine(QString text)
{
    for (QChar& c : text)
        if (IsLineBreak(c))
            c = u' ';
    return text;
}

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<QByteArray> data = ReadBoundedFile(fileName_, FileLimit::kSettings);
    if (!data)
        return defaultValue;
    QString text = ProfileText(*data).Value(section, key).value_or(defaultValue);
    if (text.size() > kMaxValueLength) {
        text.truncate(kMaxValueLength);
        if (text.back().isHighSurrogate())
            text.chop(1); // never keep half a character
    }
    return text;
}

std::optional<std::string> TIniFile::ReadProblem() const
{
    std::error_code why;
    if (ReadBoundedFile(fileName_, FileLimit::kSettings, &why) || Missing(why))
        return std::nullopt;
    return ReadFailureReason(why);
}

QString TIniFile::UnreadableMessage(const std::string& reason) const
{
    return QCoreApplication::translate(
               "kelvaro::TIniFile",
               "Cannot read the settings file %1. %2 Kelvaro shows the sample name and birthday, "
               "and does not write over the file.")
        .arg(FullNativeName(fileName_), QString::fromStdString(reason));
}

EWriteError TIniFile::WriteError(const std::string& reason) const
{
    return EWriteError(QCoreApplication::translate("kelvaro::TIniFile", "Unable to write to %1. %2")
                           .arg(FullNativeName(fileName_), QString::fromStdString(reason))
                           .toStdString());
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const QString& section, const KeyValues& entries)
{
    // The present content; a file that exists but cannot be read as a settings
    // file is not replaced.
    std::error_code why;
    std::optional<QByteArray> data = ReadBoundedFile(fileName_, FileLimit::kSettings, &why);
    if (!data && !Missing(why))
        throw WriteError(
            QCoreApplication::translate("kelvaro::TIniFile",
                                        "It exists but could not be read, so it is not written over. %1")
                .arg(QString::fromStdString(ReadFailureReason(why)))
                .toStdString());
    KeyValues lines;
    for (const auto& [key, value] : entries)
        lines.emplace_back(key, OneLine(value));
    const ProfileText written(ProfileText(data.value_or(QByteArray())).WithValues(section, lines));
    const QByteArray& content = written.Bytes();
    // A file past the limit would read as missing from then on.
    if (content.size() > FileLimit::kSettings)
        throw WriteError(QCoreApplication::translate(
                             "kelvaro::TIniFile",
                             "The settings would be larger than 1 MiB, the most a settings file may hold.")
                             .toStdString());
    const QByteArray filler = written.Filler();
    if (!ReplaceFile(NativePath(fileName_),
                     std::string_view(content.constData(), static_cast<std::size_t>(content.size())),
                     std::string_view(filler.constData(), static_cast<std::size_t>(filler.size())), why))
        throw WriteError(WriteFailureReason(why));
}

} // namespace kelvaro
