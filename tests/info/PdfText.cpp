/*
 * Gets text by running pdftotext and cutting its output at form feeds into sheets; the page count
 * instead comes from scanning the file's own bytes, without the tool.
 */
#include "tests/info/PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kelvaro::test {

bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QString PdfText(const QString& fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList PdfSheets(const QString& fileName)
{
    QStringList sheets = PdfText(fileName).split(u'\f');
    // The form feed after the last page leaves an empty piece when split; blank sheets between
    // others stay, so indexes still match sheet numbers.
    while (!sheets.isEmpty() && sheets.back().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

int PdfPages(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead skips /Type /Pages, the page tree's nodes.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace kelvaro::test
