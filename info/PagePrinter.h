// Printing an information page: the whole page as one job, laid out on each
// sheet within the page's own margins and never closer to the edge than the
// printer can print, with the page's running header and footer on every
// sheet. Lengths print as the screen shows them (96 pixels an inch).
#pragma once

#include <QTextCursor>

class QPrinter;
class QTextDocument;

namespace kelvaro {

// Prints `page` on `printer`, which the print dialog has set up: every sheet,
// or the sheets of the range the dialog gave, in the order it asks; only the
// text of `selection` (a cursor on `page`) when the dialog asks for the
// selection. The printed text reads as the page does: it is searchable and
// copies letter for letter, each line once. Throws KelvaroError when the
// printer fails or the range holds none of the sheets.
void PrintPage(const QTextDocument& page, QPrinter& printer, const QTextCursor& selection = QTextCursor());

} // namespace kelvaro
