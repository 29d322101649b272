#include "platform/qt/TextFile.h"

#include "platform/qt/BoundedFile.h"
#include "platform/qt/TextLayoutLimits.h"

#include <QStringDecoder>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace kelvaro {

using namespace text_layout_limits;

namespace {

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
        return QStringLiteral("Line %1 holds more than %2 characters")
            .arg(number)
            .arg(kMaxDescriptionLineChars);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, line.data(), int(line.size()));
    for (qsizetype previous = 0, next = letters.toNextBoundary(); next >= 0;
         next = letters.toNextBoundary()) {
        if (CodePoints(line.sliced(previous, next - previous)) > 1 + kMaxCombiningMarks)
            return QStringLiteral(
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
            return QStringLiteral("Line %1 has a word of more than %2 characters, with no place to break it")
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
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

QString WhyTooSlowToShow(const QString& text)
{
    // A line ending at the end of the text ends the last line.
    const qsizetype lines = text.count(u'\n') + (text.isEmpty() || text.endsWith(u'\n') ? 0 : 1);
    if (lines > kMaxDescriptionLines)
        return QStringLiteral("It holds more than %1 lines").arg(kMaxDescriptionLines);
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
