/*
 * Corrects margins and column widths in a document that is already built, by rewriting the formats
 * of its blocks and tables. FitTablesToWidth can be called again for every new width, because it
 * works from widths stored in the table format. KeepSpaceAfterTables only raises a margin to a
 * given value, so repeating it changes nothing. AddUpSpaceBetweenParagraphs adds to the margins it
 * finds and must therefore run once per document.
 */
#include "platform/rtf/RtfTableLayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace kelvaro::rtf {

namespace {

// Where a table keeps the column widths it was read with.
constexpr int kOwnWidths = QTextFormat::UserProperty + 1;

// Adds up the spaces between the paragraphs from `it` on, and in the frames
// among them; a frame between two paragraphs separates them.
void AddUpSpaces(QTextFrame::iterator it)
{
    QTextBlock previous;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            // The paragraph after a frame starts anew, without the space of the one before the
            // frame.
            previous = QTextBlock();
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                for (int row = 0; row < table->rows(); ++row)
                    for (int column = 0; column < table->columns(); ++column) {
                        const QTextTableCell cell = table->cellAt(row, column);
                        // A merged cell is returned for every position it covers. Visiting it only
                        // at its own row and column keeps its spaces from being added several
                        // times.
                        if (cell.row() == row && cell.column() == column)
                            AddUpSpaces(cell.begin());
                    }
            } else {
                AddUpSpaces(frame->begin());
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const double after = previous.isValid() ? previous.blockFormat().bottomMargin() : 0;
        if (after > 0) {
            QTextBlockFormat format = block.blockFormat();
            // With 10 after and 6 before, the top margin becomes 16. Qt takes the larger of 10 and
            // 16, which is the wanted sum.
            format.setTopMargin(format.topMargin() + after);
            QTextCursor(block).setBlockFormat(format);
        }
        previous = block;
    }
}

} // namespace

void AddUpSpaceBetweenParagraphs(QTextDocument& document)
{
    AddUpSpaces(document.rootFrame()->begin());
}

void FitTablesToWidth(QTextDocument& document, double width)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr)
            continue;
        QTextTableFormat format = table->format();
        // Stored on the first call only, since later the constraints may already be percentages.
        if (!format.hasProperty(kOwnWidths))
            format.setProperty(kOwnWidths, format.columnWidthConstraints());
        const QList<QTextLength> own = format.lengthVectorProperty(kOwnWidths);
        double total = 0;
        for (const QTextLength& length : own)
            if (length.type() == QTextLength::FixedLength)
                total += length.rawValue();
        const double room = width - format.leftMargin() - format.rightMargin() - 2 * format.border();
        QList<QTextLength> shown = own;
        if (total > room && total > 0) {
            // Fixed columns of 300 and 100 in a room of 200 become 75 and 25 per cent.
            for (QTextLength& length : shown)
                if (length.type() == QTextLength::FixedLength)
                    length = QTextLength(QTextLength::PercentageLength, 100 * length.rawValue() / total);
        }
        // Set even when the table fits, which puts its own widths back after a narrower layout.
        format.setColumnWidthConstraints(shown);
        table->setFormat(format);
    }
}

void KeepSpaceAfterTables(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr)
            continue;
        // The next block after the table's last position is the paragraph that follows the table.
        QTextCursor after = table->lastCursorPosition();
        if (!after.movePosition(QTextCursor::NextBlock))
            continue;
        const double space = after.blockFormat().topMargin();
        QTextTableFormat format = table->format();
        if (space > format.bottomMargin()) {
            format.setBottomMargin(space);
            table->setFormat(format);
        }
    }
}

} // namespace kelvaro::rtf
