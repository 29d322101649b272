// What pdftotext (poppler-utils) reads from a printed PDF file: its text, the
// text of each sheet, and the number of its sheets.
#pragma once

#include <QString>
#include <QStringList>

namespace kelvaro::test {

// True when pdftotext can be run.
bool HavePdfToText();
// The file's text in UTF-8, sheets apart by form feeds; empty when it cannot
// be read.
QString PdfText(const QString& fileName);
// The text of each sheet, without the empty ones at the end.
QStringList PdfSheets(const QString& fileName);
// The number of pages of the file, -1 when it cannot be read.
int PdfPages(const QString& fileName);

} // namespace kelvaro::test
