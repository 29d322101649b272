// How the tables of a page are laid out where Qt would differ from a word
// processor. A table written for a wider sheet than the page box: a table
// wider than the text it is laid out in takes the text's width, each column
// its share of the table's own width, and the text of its cells wraps. The
// table keeps its own widths, so that it can have them back where they fit,
// as on paper. And the space before the paragraph after a table, which Qt
// leaves out, and the space between two paragraphs, where Qt keeps only the
// larger of the space after the first and the space before the second.
#pragma once

class QTextDocument;

namespace kelvaro::rtf {

// Gives every table of the document's top level its own column widths if
// they fit `width` pixels, else shares of the width in proportion to them.
void FitTablesToWidth(QTextDocument& document, double width);

// Gives every table of the document's top level the space before the
// paragraph that follows it, below the table.
void KeepSpaceAfterTables(QTextDocument& document);

// Gives every paragraph that follows another in the same flow (the page, a
// cell) the space after that one on top of its own space before, so that the
// two add up as in a word processor.
void AddUpSpaceBetweenParagraphs(QTextDocument& document);

} // namespace kelvaro::rtf
