// Reading a whole plain-text file for a text box: a card description.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kelvaro {

// The file's text, UTF-8 (or Windows-1252 when the bytes are not UTF-8), with
// every line ending (CR LF, LF or CR) turned into "\n". Throws EFOpenError
// "Cannot open file <full file name>. <why>" when the file cannot be read, is
// not a regular file, is larger than a description can be (1 MiB), or would
// take the text box long to lay out (WhyTooSlowToShow); any other text is
// shown exactly as the file holds it.
QString LoadTextFile(const QString& fileName);

// Why a text box would take long to show `text`, as a sentence naming the
// line, or the empty text: more lines than kMaxDescriptionLines, a line
// longer than kMaxDescriptionLineChars, a letter (a grapheme cluster) of more
// than 1 + kMaxCombiningMarks characters, or more than kMaxWordChars
// characters between two places where a line may break (TextLayoutLimits.h).
QString WhyTooSlowToShow(const QString& text);

// Bytes read as Windows-1252, the encoding of texts that are not UTF-8.
QString FromWindows1252(QByteArrayView bytes);

// The text in Windows-1252; nothing when a character has no byte there.
std::optional<QByteArray> ToWindows1252(const QString& text);

} // namespace kelvaro
