// What a rich-text page will cost to lay out, estimated while it is read, so
// that a page that would freeze or exhaust the program is refused (with
// kelvaro::EDataError saying why) before Qt lays it out. The parser reports the
// fonts and formats it meets; the builder reports the characters, paragraphs,
// pictures and tables it adds.
#pragma once

#include "platform/rtf/RtfFormats.h"

#include <QSet>
#include <QString>

class QTextTable;

namespace kelvaro::rtf {

// Text is laid out in lines of a given width in pixels; a character takes
// what the characters of ordinary text take on average (no more than a line)
// and a line the height of its largest font; lines broken at word ends take
// a fifth more. A table row is as high as its highest cell. This is an
// estimate, near the real height of ordinary pages and a few times too low
// for pages of the widest characters; the page that was read is held to a
// bound that no content can undercut (RtfPageHeight.h).
class LayoutBudget {
public:
    // Counts a character; true when a word has grown so long that it needs a
    // place to break before this character.
    bool Char(bool breaksWord, double fontPx, double width);
    void Picture(double shownWidth, double shownHeight, double width);
    // Ends the paragraph in hand; `fontPx` is the size of its paragraph mark.
    void EndParagraph(const ParaState& para, double fontPx);
    // Ends a cell of a table row, the `cellsOfRow`th; its paragraphs have
    // ended.
    void Cell(int cellsOfRow);
    void EndRow();
    void Table(const QTextTable& table);
    void Fonts(qsizetype count);
    // The bound of the height of the page that was read, in pixels.
    void PageHeight(double bound);
    // Counts the formats of text and of paragraphs that the page uses.
    void TextFormat(const CharState& chars);
    void ParagraphFormat(const ParaState& para, bool pageBreakBefore);

private:
    void Format(const QString& key);
    void AddWidth(double itemWidth, double width);

    int shownChars_ = 0;
    int paragraphs_ = 0;
    int paragraphChars_ = 0;
    int wordChars_ = 0;
    double lines_ = 0;         // lines the paragraph in hand fills
    double fontPx_ = 0;        // its largest font
    double pictureHeight_ = 0; // its pictures, one above the other
    double height_ = 0;        // the paragraphs and table rows ended so far
    double cellHeight_ = 0;    // the paragraphs of the table cell in hand
    double rowHeight_ = 0;     // the highest cell of the row in hand
    QSet<QString> formats_;
    QSet<QString> faces_;
};

} // namespace kelvaro::rtf
