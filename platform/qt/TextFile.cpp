#include "platform/qt/TextFile.h"

#include "platform/qt/BoundedFile.h"
#include "platform/qt/TextLayoutLimits.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace kelvaro {

using namespace text_layout_limits;

namespace {

// The characters of the bytes 0x80 to 0x9F; the other bytes are the Latin-1
// characters of their value. Kept here rather than asked of Qt, which knows
// the encoding only where it is built with ICU (not on Windows). The five
// bytes the code page leaves unassigned stand for the control characters of
// their value, as ICU reads them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The characters (code points) of `text`.
qsizetype CodePoints(QStringView text)
{
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

// Why one line of a text is too slow to lay out, or nothing. The letters
// (grapheme clusters) and the places where a line may break are those of
// Unicode's text segmentation, which Qt's layout follows.
QString WhyLineIsSlow(QStringView line, int number)
{
    if (line.size() > kMaxDescriptionLineChars)
        return QCoreApplication::translate("kelvaro::TextFile", "Line %1 holds more than %2 characters")
            .arg(number)
            .arg(kMaxDescriptionLineChars);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line.data(), int(line.size()));
    for (qsizetype previous = 0, next = letters.toNextBoundary(); next >= 0;
         next = letters.toNextBoundary()) {
        if (CodePoints(line.sliced(previous, next - previous)) > 1 + kMaxCombiningMarks)
            return QCoreApplication::translate(
                       "kelvaro::TextFile",
                       "Line %1 has a letter of more than %2 characters (a letter and its accents)")
                .arg(number)
                .arg(1 + kMaxCombiningMarks);
        previous = next;
    }
    // A word runs from one place where a line may break to the next, less the
    // spaces after it.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line.data(), int(line.size()));
    for (qsizetype previous = 0, next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
        qsizetype end = next;
        while (end > previous && line[end - 1].isSpace())
            --end;
        if (end - previous > kMaxWordChars)
            return QCoreApplication::translate(
                       "kelvaro::TextFile",
                       "Line %1 has a word of more than %2 characters, with no place to break it")
                .arg(number)
                .arg(kMaxWordChars);
        previous = next;
    }
    return {};
}

// The bytes as UTF-8, or as Windows-1252 when they are not, every line ending
// one "\n".
QString DecodeText(QByteArrayView bytes)
{
    // Stateless: a sequence cut short by the end of the file is an error, not
    // a character held back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = FromWindows1252(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> ToWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const auto high = std::find(kWindows1252High.begin(), kWindows1252High.end(), c);
        if (high != kWindows1252High.end())
            bytes[i] = static_cast<char>(0x80 + (high - kWindows1252High.begin()));
        else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            bytes[i] = static_cast<char>(c);
        else
            return std::nullopt;
    }
    return bytes;
}

QString WhyTooSlowToShow(const QString& text)
{
    // A line ending at the end of the text ends the last line.
    const qsizetype lines = text.count(u'\n') + (text.isEmpty() || text.endsWith(u'\n') ? 0 : 1);
    if (lines > kMaxDescriptionLines)
        return QCoreApplication::translate("kelvaro::TextFile", "It holds more than %1 lines")
            .arg(kMaxDescriptionLines);
    int number = 0;
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        if (QString why = WhyLineIsSlow(line, ++number); !why.isEmpty())
            return why;
    return {};
}

QString LoadTextFile(const QString& fileName)
{
    const QString text = DecodeText(ReadDataFile(fileName, FileLimit::kDescription));
    if (const QString why = WhyTooSlowToShow(text); !why.isEmpty())
        ThrowCannotOpen(fileName, why);
    return text;
}

} // namespace kelvaro
