#include "platform/qt/TextFile.h"

#include "platform/qt/BoundedFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace kelvaro {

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

QString LoadTextFile(const QString& fileName)
{
    const QByteArray data = ReadDataFile(fileName, FileLimit::kDescription);

    // Stateless: a sequence cut short by the end of the file is an error, not
    // a character held back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = FromWindows1252(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace kelvaro
