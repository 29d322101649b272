// Reads rich-text (RTF) pages into a QTextDocument, keeping the formatting that
// word processors write: fonts, sizes, styles, colours, paragraph layout, lists,
// links, pictures and simple tables. Damaged input shows what can be read.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kelvaro {

// Fills `document` (cleared first) from RTF bytes. What can be read is shown,
// even from damaged input. Returns false when the data does not start with
// "{\rtf" (after optional whitespace); the document then holds the bytes as
// plain text. A page that would take too long to lay out or too much memory
// (see RtfLimits.h) is refused with kelvaro::EDataError saying why; the
// document is then left empty.
bool LoadRtfDocument(const QByteArray& data, QTextDocument& document);

// Reads the file and loads it as above; throws kelvaro::EFOpenError
// ("Cannot open file " + the native full file name) when it cannot be read,
// is not a regular file or is larger than a page may be,
// and kelvaro::EDataError ("Cannot show the page " + that name + ": " + why)
// when the page is refused.
void LoadRtfFile(const QString& fileName, QTextDocument& document);

} // namespace kelvaro
