#include "platform/qt/TextFile.h"

#include "platform/qt/BoundedFile.h"

#include <QStringDecoder>

namespace kelvaro {

QString FromWindows1252(QByteArrayView bytes)
{
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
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
