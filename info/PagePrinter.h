// Printing an information page: the whole page as one job, laid out on each
// sheet within the page's own margins and never closer to the edge than the
// printer can print, with the page's running header and footer on every
// sheet. Lengths print as the screen shows them (96 pixels an inch).
#pragma once

class QPrinter;
class QTextDocument;

namespace kelvaro {

// Prints `page` on `printer`, which the print dialog has set up; throws
// KelvaroError when the printer fails.
void PrintPage(const QTextDocument& page, QPrinter& printer);

} // namespace kelvaro
