#include "qt/ProfileFile.h"

#include "core/Errors.h"
#include "qt/BoundedFile.h"
#include "qt/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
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
    explicit ProfileText(QByteArray bytes) : bytes_(std::move(bytes)) { Split(); }

    std::optional<QString> Value(const QString& section, const QString& key) const
    {
        const Place place = Find(section, key);
        if (place.keyLine < 0)
            return std::nullopt;
        const QString& text = lines_[place.keyLine].text;
        return text.mid(text.indexOf(u'=') + 1).trimmed();
    }

    QByteArray WithValue(const QString& section, const QString& key, const QString& value) const
    {
        const Place place = Find(section, key);
        QByteArray result = bytes_;
        std::optional<QByteArray> encoded;
        if (place.keyLine >= 0 && Value(section, key) == value)
            return bytes_; // spaces after the value stay too
        if (place.keyLine >= 0) {
            // The key as spelled in the file, its "=" and the spaces after it stay.
            const Line& line = lines_[place.keyLine];
            qsizetype keep = line.text.indexOf(u'=') + 1;
            while (keep < line.text.size() && (line.text[keep] == u' ' || line.text[keep] == u'\t'))
                ++keep;
            encoded = Encode(line.text.left(keep) + value);
            if (encoded)
                result.replace(line.begin, line.end - line.begin, *encoded);
        } else if (place.lastInSection >= 0) {
            encoded = Encode(key + u'=' + value);
            if (encoded)
                result.insert(lines_[place.lastInSection].next,
                              LineStart(place.lastInSection) + *encoded + eol_);
        } else {
            encoded = Encode(u'[' + section + u']');
            const std::optional<QByteArray> entry = Encode(key + u'=' + value);
            if (encoded && entry)
                result += LineStart(static_cast<int>(lines_.size()) - 1) + *encoded + eol_ + *entry + eol_;
            else
                encoded.reset();
        }
        if (encoded)
            return result;
        // A character Windows-1252 has no byte for: the whole file becomes UTF-8.
        QString text;
        for (const Line& line : lines_)
            text += line.text + Decode(QByteArrayView(bytes_).sliced(line.end, line.next - line.end));
        return ProfileText(text.toUtf8()).WithValue(section, key, value);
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
    std::vector<Line> lines_;
    QByteArray eol_; // the file's line end, as bytes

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
        qsizetype start = 0;
        if (bytes_.startsWith("\xFF\xFE")) {
            encoding_ = Encoding::Utf16LE;
            start = 2;
        } else if (bytes_.startsWith("\xFE\xFF")) {
            encoding_ = Encoding::Utf16BE;
            start = 2;
        } else if (bytes_.startsWith("\xEF\xBB\xBF")) {
            start = 3;
        } else {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8.decode(bytes_);
            if (utf8.hasError())
                encoding_ = Encoding::Windows1252;
        }
        const int unit = Unit();
        const qsizetype size = start + (bytes_.size() - start) / unit * unit;
        for (qsizetype begin = start; begin < bytes_.size();) {
            qsizetype end = begin;
            while (end < size && CodeUnit(end) != u'\r' && CodeUnit(end) != u'\n')
                end += unit;
            qsizetype next = end;
            if (end < size) {
                next = end + unit;
                if (CodeUnit(end) == u'\r' && next < size && CodeUnit(next) == u'\n')
                    next += unit;
            } else {
                end = next = bytes_.size(); // an odd last byte of UTF-16 stays with its line
            }
            lines_.push_back({begin, end, next, Decode(QByteArrayView(bytes_).sliced(begin, end - begin))});
            if (eol_.isEmpty() && next > end)
                eol_ = bytes_.mid(end, next - end);
            begin = next;
        }
        if (eol_.isEmpty())
            eol_ = *Encode(QStringLiteral("\n"));
    }

    // The line end that must come first when text goes after the line.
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
        case Encoding::Windows1252: {
            QStringEncoder ansi("windows-1252");
            if (!ansi.isValid())
                return std::nullopt;
            QByteArray bytes = ansi.encode(text);
            if (ansi.hasError())
                return std::nullopt;
            return bytes;
        }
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
    const auto fail = [this] {
        throw EWriteError("Unable to write to " + FullNativeName(fileName_).toStdString());
    };

    // The present content; a file that exists but cannot be read as a settings
    // file is not replaced.
    QByteArray data;
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(fileName_).constData(), &old) == 0;
    if (exists) {
        std::optional<QByteArray> read = ReadBoundedFile(fileName_, FileLimit::kSettings);
        if (!read)
            fail();
        data = *std::move(read);
    }
    const QByteArray content = ProfileText(data).WithValue(section, key, OneLine(value));

    QSaveFile out(fileName_); // writes the file a symbolic link points to
    if (!out.open(QIODevice::WriteOnly))
        fail();
    if (exists) {
        // The owner where the process may give the file away, else the group
        // where it may; the mode always.
        const bool owned = ::fchown(out.handle(), old.st_uid, old.st_gid) == 0 ||
                           ::fchown(out.handle(), static_cast<uid_t>(-1), old.st_gid) == 0;
        (void)owned;
        if (::fchmod(out.handle(), old.st_mode & 07777) != 0)
            fail();
    }
    if (out.write(content) != content.size() || !out.flush() || !out.commit())
        fail();
}

} // namespace kelvaro
