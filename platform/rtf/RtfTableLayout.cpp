/*
 * Adjusts the tables directly under the document's root frame; tables nested in cells are not
 * visited. One function sets the column widths for a given text width and can be called again
 * whenever that width changes, because each table's format carries the widths it began with. The
 * other turns the top margin of the paragraph after a table into a bottom margin of the table.
 */
#include "platform/rtf/RtfTableLayout.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace kelvaro::rtf {

namespace {

// Where a table keeps the column widths it was read with.
constexpr int kOwnWidths = QTextFormat::UserProperty + 1;

} // namespace

void FitTablesToWidth(QTextDocument& document, double width)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr)
            continue;
        QTextTableFormat format = table->format();
        // Stored on the first call only. Later the constraints may already be percentages, and the
        // widths read from the page would be lost.
        if (!format.hasProperty(kOwnWidths))
            format.setProperty(kOwnWidths, format.columnWidthConstraints());
        const QList<QTextLength> own = format.lengthVectorProperty(kOwnWidths);
        double total = 0;
        for (const QTextLength& length : own)
            if (length.type() == QTextLength::FixedLength)
                total += length.rawValue();
        // Margins and both borders take their part of the width first. With a width of 500, a
        // border of 1 and no margins, 498 is left; columns of 300 and 500 total 800, so they
        // become 37.5 and 62.5 per cent.
        const double room = width - format.leftMargin() - format.rightMargin() - 2 * format.border();
        QList<QTextLength> shown = own;
        if (total > room && total > 0) {
            for (QTextLength& length : shown)
                if (length.type() == QTextLength::FixedLength)
                    length = QTextLength(QTextLength::PercentageLength, 100 * length.rawValue() / total);
        }
        // Where the table fits, this puts its own fixed widths back after an earlier, narrower
        // layout.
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
        // The last cursor position is in the last cell, so the next block is the one after the
        // table.
        QTextCursor after = table->lastCursorPosition();
        if (!after.movePosition(QTextCursor::NextBlock))
            continue;
        const double space = after.blockFormat().topMargin();
        QTextTableFormat format = table->format();
        // The margin is only ever raised, so a second call changes nothing.
        if (space > format.bottomMargin()) {
            format.setBottomMargin(space);
            table->setFormat(format);
        }
    }
}

} // namespace kelvaro::rtf
