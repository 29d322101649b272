// The most a rich-text page can be high once laid out in the page box,
// worked out from the document that was read (every block, forced line break,
// table row and cell, picture) without laying it out. Laying out a page taller
// than Qt's text layout can place freezes the program, so a page is refused on
// this bound before Qt ever lays it out.
#pragma once

class QTextDocument;

namespace kelvaro::rtf {

// An upper bound in pixels of the height of `document` laid out at any text
// width of at least `width` pixels. No content can make the real height
// exceed it: each line is counted with the tallest font of its paragraph (and
// room for fallback fonts), each character at the widest a glyph of its font
// can be, and no line holds less than one character.
double PageHeightBound(const QTextDocument& document, double width);

} // namespace kelvaro::rtf
