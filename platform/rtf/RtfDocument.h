// Reads rich-text (RTF) pages into a QTextDocument, keeping the formatting that
// word processors write: fonts, sizes, styles, colours, paragraph layout, lists,
// links, pictures and simple tables. Damaged input shows what can be read.
// What a word processor shows outside the flow of the text comes into it: a
// text box where it is anchored, footnotes after the text under a rule.
#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace kelvaro {

// The running headers and footers of a page, which only print: documents of
// their own, children of the page's document, with these object names. The
// first page's go only on the first page, the left ones on even pages, the
// others on every page they are not replaced on.
namespace page_parts {
inline constexpr char kHeader[] = "header";
inline constexpr char kHeaderFirst[] = "header-first";
inline constexpr char kHeaderLeft[] = "header-left";
inline constexpr char kFooter[] = "footer";
inline constexpr char kFooterFirst[] = "footer-first";
inline constexpr char kFooterLeft[] = "footer-left";
} // namespace page_parts

// The shown result of a PAGE or NUMPAGES field holds in its character format
// the property kPageFieldProperty with one of these values, so that printing
// can show the sheet's number and the number of sheets in its place; the page
// keeps the number the word processor saved.
enum class PageField { None, Number, Count };
inline constexpr int kPageFieldProperty = QTextFormat::UserProperty + 2;

// A picture that is left out (one Qt cannot draw, or one too large to show)
// shows a placeholder of its size whose image format holds this property: the
// text the placeholder shows, the picture's alternative text or "Picture".
inline constexpr int kPlaceholderProperty = QTextFormat::UserProperty + 3;

// The margins a page asks for on paper, in points: its own (\margl, \margr,
// \margt, \margb) or RTF's defaults of 1.25 inches left and right and an inch
// at the top and bottom.
QMarginsF PrintMargins(const QTextDocument& page);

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
