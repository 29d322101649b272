// Where a printed page goes on from one sheet to the next. The page is laid
// out as one long strip, and each sheet takes as much of it as fits, breaking
// only between lines and between the rows of a table: a row, with its
// borders, stands whole on one sheet, so that the last row of a sheet ends
// where its text ends and the first row of the next starts with its top
// border. A row taller than a sheet breaks between its lines, and a line or
// picture taller than a sheet where the sheet ends. A paragraph that asks to
// start a page starts a sheet, and one that asks to end it ends the sheet.
#pragma once

#include <vector>

class QTextDocument;

namespace kelvaro {

struct Sheets {
    // The top of each sheet in the page's pixels, then the foot of the last:
    // at least one sheet, the first from 0.
    std::vector<double> breaks;
    // Where each sheet's drawing ends: the foot of the borders of its last
    // row or line, or its break when it ends inside a line.
    std::vector<double> feet;
    // How far above its top a sheet shows the borders of the table row at
    // the break, and below the last line of a sheet its row's borders: the
    // widest border of a row of the page.
    double reach = 0;
};

// The sheets of `page`, laid out at the width it is printed at, each at most
// `sheetHeight` pixels high.
Sheets SheetBreaks(const QTextDocument& page, double sheetHeight);

} // namespace kelvaro
