#include "platform/qt/ProfileFile.h"

#include "platform/core/Errors.h"
#include "platform/core/FileReplace.h"
#include "platform/qt/BoundedFile.h"
#include "platform/qt/FilePath.h"
#include "platform/qt/TextFile.h"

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
        return text.mid(text.indexOf(u'=') + 1).trimmed();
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
        // edit have made a Windows-1252 file valid UTF-8, the other lines
        // would read differently, so they are written in UTF-8 too.
        qsizetype start = 0;
        if (encoding_ == Encoding::Windows1252 && Detect(edited.bytes_, start) != encoding_)
            return AsUtf8().WithValues(section, entries);
        return edited.bytes_;
    }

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

    // The encoding of the whole file, decided once before any change: a
    // sequence cut at the end counts against UTF-8 like any other.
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
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes); // the decoder works when its result is taken
        return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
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
            return bytes_; // spaces after the value stay too
        if (place.keyLine >= 0) {
            // The key as spelled in the file, its "=" and the spaces after it stay.
            const Line& line = lines_[place.keyLine];
            qsizetype keep = line.text.indexOf(u'=') + 1;
            while (keep < line.text.size() && (line.text[keep] == u' ' || line.text[keep] == u'\t'))
                ++keep;
            const std::optional<QByteArray> encoded = Encode(line.text.left(keep) + value);
            if (!encoded)
                return std::nullopt;
            return result.replace(line.begin, line.end - line.begin, *encoded);
        }
        const std::optional<QByteArray> entry = Encode(key + u'=' + value);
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
            return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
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

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const QString& section, const KeyValues& entries)
{
    const auto fail = [this] {
        throw EWriteError("Unable to write to " + FullNativeName(fileName_).toStdString());
    };

    // The present content; a file that exists but cannot be read as a settings
    // file is not replaced.
    QByteArray data;
    std::error_code ec;
    if (std::filesystem::exists(FilePath(fileName_), ec)) {
        std::optional<QByteArray> read = ReadBoundedFile(fileName_, FileLimit::kSettings);
        if (!read)
            fail();
        data = *std::move(read);
    }
    KeyValues lines;
    for (const auto& [key, value] : entries)
        lines.emplace_back(key, OneLine(value));
    const QByteArray content = ProfileText(data).WithValues(section, lines);
    // A file past the limit would read as missing from then on.
    if (content.size() > FileLimit::kSettings)
        fail();
    if (!ReplaceFile(FilePath(fileName_),
                     std::string_view(content.constData(), static_cast<std::size_t>(content.size()))))
        fail();
}

} // namespace kelvaro
