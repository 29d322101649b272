// Builds the QTextDocument of a rich-text page from what the parser finds in
// it: runs of text, paragraph ends, table cell and row ends, and pictures,
// each with the formatting in force. The builder owns the cursor and the table
// being filled, and keeps every table within the limits of RtfLimits.h.
//
// A paragraph's content arrives before its end: the paragraph that an end
// announces begins only when content arrives, so that a table or the end of
// the page follows the last paragraph directly. Text whose paragraph is in a
// table (ParaState::inTable) goes to the current cell; a cell end moves to the
// next cell, a row end makes the next content open a new row, and content
// outside a table ends it. Each row keeps its own cell edges (\cellx): the
// table's columns lie between the edges of all its rows' cells, and a cell
// spans the columns between its edges, so that rows of merged cells, a title
// row above the others and rows whose cells differ in width all keep their
// widths. The row with the most cells places the table.
//
// Paragraphs outside tables with borders (\brdrt ... \box), one or a run of
// them with the same borders and indents, go into a table of one cell
// between the indents, whose cell draws the borders: Qt's paragraphs draw
// none.
#pragma once

#include "platform/rtf/RtfFormats.h"

#include <QSizeF>

#include <QTextBlock>
#include <QTextCursor>
#include <array>
#include <utility>
#include <vector>

class QImage;
class QTextBlockFormat;
class QTextDocument;
class QTextTable;
class QTextTableCellFormat;

namespace kelvaro::rtf {

class LayoutBudget;

class Builder {
public:
    Builder(QTextDocument& document, LayoutBudget& budget);

    // The row definition that the table rows from now on follow: their column
    // widths, cell borders and padding.
    void DefineRow(const RowDefinition& row);

    // Text of one character format; `para` is the paragraph it belongs to.
    void Text(const QString& text, const QTextCharFormat& format, const ParaState& para);
    // A picture shown at `shownSize` pixels; `placeholder` is the text of a
    // placeholder that shows in place of a picture left out.
    void Image(const QImage& image, QSizeF shownSize, const ParaState& para, const QString& placeholder = {});
    // Ends the paragraph with the layout `para` and the paragraph mark `mark`.
    void EndParagraph(const ParaState& para, const QTextCharFormat& mark);
    // Ends the paragraph in hand, if it has content.
    void EndOpenParagraph(const ParaState& para, const QTextCharFormat& mark);
    // Ends the paragraph in hand and starts the next one on a new page.
    void PageBreak(const ParaState& para, const QTextCharFormat& mark);
    // Ends the table cell in hand (a cell even when `para` is not in a table).
    void EndCell(const ParaState& para, const QTextCharFormat& mark);
    void EndRow();
    // True between the last cell of a row and the row's end, where text of
    // `para` would open a column of its own; blanks there belong to no cell.
    bool AfterLastCell(const ParaState& para) const;

    // Ends the paragraph in hand with the layout of its content, as the page's
    // end does; `plainMark` is the mark of one that received no text.
    void EndLastParagraph(const QTextCharFormat& plainMark);
    // A short rule across the start of a paragraph of its own, outside any
    // table, which footnotes follow.
    void Rule();

    // The page ends: gives the last paragraph its layout and closes the table.
    // `plainMark` is the mark of a last paragraph that received no text.
    void Finish(const QTextCharFormat& plainMark);

    QTextDocument& Document() const { return document_; }
    // The page's margins on paper, in twips in the order of Side.
    void PrintMargins(const std::array<int, 4>& twips);
    // The distance of the default tab stops, in twips.
    void DefaultTabs(int twips);

private:
    void EnsureContext(const ParaState& para, bool openParagraph = true);
    void StartTable();
    void EndTable();
    void KeepBlankAfterTable();
    void FitBox(const ParaState& para);
    void StartBox(const ParaState& para);
    void EndBox();
    void StartPendingRow();
    void SpanCells();
    bool HasGrid() const;
    void AddGridEdge(int edge);
    void EnterCell();
    int RowCells() const;
    void ApplyRowDefinition();
    void SetColumnWidths(const std::vector<int>& rights);
    QTextTableCellFormat CellFormat(const CellDefinition& cell) const;
    bool ParagraphOpen() const;
    bool CellEnded() const;
    void ApplyBlockFormat(const ParaState& para, const QTextCharFormat& mark);
    void CountParagraph(const ParaState& para, const QTextCharFormat& mark);
    QString WithWordBreaks(const QString& text, double fontPx, double width);
    double LineWidth(const ParaState& para) const;

    QTextDocument& document_;
    QTextCursor cursor_;
    LayoutBudget& budget_;

    bool paragraphPending_ = false; // an end whose next paragraph has not begun
    bool pageBreakBefore_ = false;  // the next paragraph starts a page
    ParaState lastPara_;            // of the paragraph that last received content
    QTextCharFormat lastMark_;      // of the text it last received
    bool hasText_ = false;
    int imageCount_ = 0;
    int marksInRow_ = 0; // combining marks since the last other character

    // The table being filled.
    QTextTable* table_ = nullptr;
    RowDefinition rowDefinition_;
    int row_ = 0;
    int column_ = 0;                // the cell of the row, which may span columns
    std::vector<int> columnRights_; // the columns' right edges, twips
    bool grid_ = false;             // the columns are the edges of the rows' cells
    std::vector<int> rowRights_;    // the right edge of each row's last cell, twips
    std::size_t widestRow_ = 0;     // the most cells of a row that placed the table
    int tableLeft_ = 0;             // its left edge, twips
    Qt::Alignment alignment_ = Qt::AlignLeft;
    std::vector<int> cellColumns_; // the column each cell of the row starts in
    bool rowEnded_ = false;        // the next content opens a new row
    int rowCells_ = 0;             // cell ends since the row began
    int tableCells_ = 0;           // cells of all tables of the page

    // The one-cell table that draws the borders of the paragraphs in hand.
    QTextTable* box_ = nullptr;
    std::array<CellBorder, 4> boxBorders_{};
    std::pair<int, int> boxEdges_{}; // its left and right edges, twips from the text's

    // The paragraph Qt keeps right after the table or box that ended last,
    // until the end of the first paragraph after it.
    QTextBlock afterTable_;
};

} // namespace kelvaro::rtf
