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
// exceed it: a line that only its own fonts draw, upright, is counted as high
// as the tallest of them makes a line, any other with room for fallback
// fonts; a piece of a word its own font draws is as wide as that font shapes
// it with room for kerning, any other character the widest a glyph of its
// font can be; lines are counted from how greedy filling leaves them (see
// Run::Lines), each at least one character, in the narrowest width Qt can give
// them, a table cell's from the least width Qt gives its column. On pages of
// ordinary paragraphs it is about 1.5 times the real height.
double PageHeightBound(const QTextDocument& document, double width);

} // namespace kelvaro::rtf
