#include "platform/rtf/RtfBuilder.h"

#include "platform/rtf/RtfLayoutBudget.h"

#include <QImage>
#include <QMarginsF>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

constexpr char16_t kZeroWidthSpace = 0x200B;

// The rule above the footnotes takes a third of the line, as word processors
// draw it.
constexpr double kNoteRulePercent = 33;

// Spaces, tabs, line breaks and zero-width spaces end a word.
bool BreaksWord(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x2028) || c == QChar(kZeroWidthSpace);
}

// Tab stops count from the start of the first line. The left indent of a
// hanging paragraph is a stop too, which is where list items put their text.
QList<QTextOption::Tab> TabStops(const ParaState& para)
{
    const int firstLine = std::clamp(para.leftIndent, -kMaxTwips, kMaxTwips) +
                          std::clamp(para.firstIndent, -kMaxTwips, kMaxTwips);
    QList<QTextOption::Tab> tabs;
    for (int i = 0; i < para.tabCount; ++i) {
        const auto& [position, type] = para.tabs[static_cast<std::size_t>(i)];
        if (position > firstLine)
            tabs << QTextOption::Tab(TwipsToPixels(position - firstLine), type,
                                     type == QTextOption::DelimiterTab ? u'.' : QChar());
    }
    if (para.firstIndent < 0)
        tabs << QTextOption::Tab(TwipsToPixels(-para.firstIndent), QTextOption::LeftTab);
    const auto before = [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
        return a.position < b.position;
    };
    const auto same = [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
        return a.position == b.position;
    };
    std::sort(tabs.begin(), tabs.end(), before);
    tabs.erase(std::unique(tabs.begin(), tabs.end(), same), tabs.end());
    return tabs;
}

QTextBlockFormat BlockFormat(const ParaState& para)
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(std::max(0.0, TwipsToPixels(para.leftIndent)));
    format.setRightMargin(std::max(0.0, TwipsToPixels(para.rightIndent)));
    format.setTextIndent(TwipsToPixels(para.firstIndent));
    format.setTopMargin(TwipsToPixels(para.spaceBefore));
    format.setBottomMargin(TwipsToPixels(para.spaceAfter));
    const QList<QTextOption::Tab> tabs = TabStops(para);
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    if (para.shading.isValid())
        format.setBackground(para.shading);
    if (para.lineSpacing > 0 && para.lineMultiple)
        format.setLineHeight(para.lineSpacing * 100.0 / kTwipsSingleLine,
                             QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        format.setLineHeight(TwipsToPixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        format.setLineHeight(TwipsToPixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    return format;
}

// The padding of one side of a cell: the cell's own, else the row's.
double CellPadding(const CellDefinition& cell, const RowDefinition& row, Side side)
{
    const auto i = static_cast<std::size_t>(side);
    const int twips = cell.padding[i] >= 0              ? cell.padding[i]
                      : row.padding[i] >= 0             ? row.padding[i]
                      : side == kLeft || side == kRight ? row.gap
                                                        : 0;
    return TwipsToPixels(twips);
}

// The setters of one side's border in a cell format.
struct BorderSetters {
    void (QTextTableCellFormat::*width)(qreal);
    void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
    void (QTextTableCellFormat::*brush)(const QBrush&);
};

constexpr BorderSetters kBorderSetters[] = {
    {&QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
     &QTextTableCellFormat::setTopBorderBrush},
    {&QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
     &QTextTableCellFormat::setLeftBorderBrush},
    {&QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
     &QTextTableCellFormat::setBottomBorderBrush},
    {&QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
     &QTextTableCellFormat::setRightBorderBrush},
};

// A border shows at least one pixel wide, as a word processor draws it. A
// double border is two lines of its width with as much between them, which
// for the thinnest makes one pixel, as a word processor leaves the cell's
// text that room.
void SetBorder(QTextTableCellFormat& format, const CellBorder& border, const BorderSetters& set)
{
    const bool shown = border.style != QTextFrameFormat::BorderStyle_None && border.width > 0;
    const int lines = border.style == QTextFrameFormat::BorderStyle_Double ? 3 : 1;
    const double drawn = std::max(1.0, TwipsToPixels(lines * border.width));
    (format.*set.width)(shown ? drawn : 0);
    (format.*set.style)(shown ? border.style : QTextFrameFormat::BorderStyle_None);
    (format.*set.brush)(QBrush(border.colour.isValid() ? border.colour : QColor(Qt::black)));
}

// A table that draws nothing of its own: borders and padding are its cells'.
QTextTableFormat PlainTableFormat()
{
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    return format;
}

// The left and right edges of the box of a bordered paragraph, in twips from
// the text's: the paragraph's indents, its first line's where that hangs out.
std::pair<int, int> BoxEdges(const ParaState& para)
{
    const int left = std::clamp(para.leftIndent, 0, kMaxTwips);
    const int first = std::clamp(left + std::clamp(para.firstIndent, -kMaxTwips, kMaxTwips), 0, kMaxTwips);
    return {std::min(left, first), std::clamp(para.rightIndent, 0, kMaxTwips)};
}

bool Bordered(const std::array<CellBorder, 4>& borders)
{
    return std::any_of(borders.begin(), borders.end(), [](const CellBorder& border) {
        return border.style != QTextFrameFormat::BorderStyle_None && border.width > 0;
    });
}

// The cell of a box: the paragraphs' borders, each at its distance from the
// text.
QTextTableCellFormat BoxFormat(const std::array<CellBorder, 4>& borders)
{
    QTextTableCellFormat format;
    for (const Side side : {kTop, kLeft, kBottom, kRight})
        SetBorder(format, borders[static_cast<std::size_t>(side)], kBorderSetters[side]);
    const auto space = [&](Side side) {
        const CellBorder& border = borders[static_cast<std::size_t>(side)];
        return border.style == QTextFrameFormat::BorderStyle_None ? 0.0 : TwipsToPixels(border.space);
    };
    format.setTopPadding(space(kTop));
    format.setLeftPadding(space(kLeft));
    format.setBottomPadding(space(kBottom));
    format.setRightPadding(space(kRight));
    return format;
}

// Edges of columns closer than this are one edge: word processors round
// the edges they write.
constexpr int kSameEdgeTwips = 30;

// The right edges of a row's cells, in twips, each right of the one before.
std::vector<int> RowEdges(const RowDefinition& row)
{
    std::vector<int> edges;
    for (const CellDefinition& cell : row.cells) {
        int right = std::clamp(cell.right, -kMaxTwips, kMaxTwips);
        if (!edges.empty())
            right = std::max(right, edges.back() + 1);
        edges.push_back(right);
    }
    return edges;
}

// The column of the table each cell of a row ends in: the column whose right
// edge is nearest the cell's own, leaving a column for each cell after it.
// `columnRights` are the right edges of the table's columns.
std::vector<int> CellEnds(const std::vector<int>& edges, const std::vector<int>& columnRights)
{
    const int columns = static_cast<int>(columnRights.size());
    const int count = static_cast<int>(edges.size());
    std::vector<int> ends;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int right = edges[static_cast<std::size_t>(i)];
        int last = start;
        for (int column = start + 1; column <= columns - (count - i); ++column)
            if (std::abs(columnRights[static_cast<std::size_t>(column)] - right) <
                std::abs(columnRights[static_cast<std::size_t>(last)] - right))
                last = column;
        ends.push_back(last);
        start = last + 1;
    }
    return ends;
}

// True when `edge` is one of `columnRights`, within rounding.
bool HasEdge(const std::vector<int>& columnRights, int edge)
{
    return std::any_of(columnRights.begin(), columnRights.end(),
                       [&](int right) { return std::abs(right - edge) <= kSameEdgeTwips; });
}

} // namespace

Builder::Builder(QTextDocument& document, LayoutBudget& budget)
    : document_(document), cursor_(&document), budget_(budget)
{
}

void Builder::DefineRow(const RowDefinition& row)
{
    rowDefinition_ = row;
}

void Builder::Text(const QString& text, const QTextCharFormat& format, const ParaState& para)
{
    if (text.isEmpty())
        return;
    EnsureContext(para);
    cursor_.insertText(WithWordBreaks(text, FontPixels(format.fontPointSize()), LineWidth(para)), format);
    lastMark_ = format;
    hasText_ = true;
}

void Builder::Image(const QImage& image, QSizeF shownSize, const ParaState& para, const QString& placeholder)
{
    const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(shownSize.width());
    format.setHeight(shownSize.height());
    if (!placeholder.isEmpty())
        format.setProperty(kPlaceholderProperty, placeholder);
    EnsureContext(para);
    budget_.Picture(format.width(), format.height(), LineWidth(para));
    cursor_.insertImage(format);
}

void Builder::EndParagraph(const ParaState& para, const QTextCharFormat& mark)
{
    EnsureContext(para);
    KeepBlankAfterTable();
    ApplyBlockFormat(para, mark);
    CountParagraph(para, mark);
    paragraphPending_ = true;
    pageBreakBefore_ = false;
}

// Qt hides an empty paragraph right after a table (or a box), the one it
// keeps after every table. The page's own empty paragraph there is a blank
// line, as word processors show it: it goes in a paragraph after that one.
void Builder::KeepBlankAfterTable()
{
    if (!afterTable_.isValid())
        return;
    const QTextBlock after = std::exchange(afterTable_, QTextBlock());
    if (after.length() == 1 && cursor_.block() == after)
        cursor_.insertBlock();
}

void Builder::EndOpenParagraph(const ParaState& para, const QTextCharFormat& mark)
{
    if (ParagraphOpen())
        EndParagraph(para, mark);
}

void Builder::PageBreak(const ParaState& para, const QTextCharFormat& mark)
{
    EndOpenParagraph(para, mark);
    pageBreakBefore_ = true;
}

void Builder::EndCell(const ParaState& para, const QTextCharFormat& mark)
{
    ParaState inCell = para;
    inCell.inTable = true;
    EnsureContext(inCell, false);
    if (!table_)
        return;
    // A cell whose last paragraph has had its end keeps that paragraph's
    // layout, which may have come from a group that has closed since.
    if (!paragraphPending_) {
        ApplyBlockFormat(inCell, mark);
        CountParagraph(inCell, mark);
    }
    budget_.Cell(++rowCells_);
    paragraphPending_ = false;
    ++column_;
    if (column_ < RowCells())
        cursor_ = table_->cellAt(row_, cellColumns_[static_cast<std::size_t>(column_)]).lastCursorPosition();
}

void Builder::EndRow()
{
    if (!table_)
        return;
    ApplyRowDefinition();
    budget_.EndRow();
    rowCells_ = 0;
    rowEnded_ = true;
    paragraphPending_ = false;
    column_ = 0;
}

// The last paragraph may have no end of its own. A cell's paragraph has had
// it with the cell's end; formatting it again would take the cell's borders
// and padding, which share its paragraph mark.
void Builder::EndLastParagraph(const QTextCharFormat& plainMark)
{
    if (!ParagraphOpen() || CellEnded())
        return;
    const QTextCharFormat& mark = hasText_ ? lastMark_ : plainMark;
    ApplyBlockFormat(lastPara_, mark);
    CountParagraph(lastPara_, mark);
    paragraphPending_ = true;
}

void Builder::Rule()
{
    EndLastParagraph(QTextCharFormat());
    const ParaState outside;
    EnsureContext(outside);
    ApplyBlockFormat(outside, QTextCharFormat());
    QTextBlockFormat format = cursor_.blockFormat();
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, kNoteRulePercent));
    cursor_.setBlockFormat(format);
    CountParagraph(outside, QTextCharFormat());
    paragraphPending_ = true;
}

void Builder::PrintMargins(const std::array<int, 4>& twips)
{
    const auto points = [&](Side side) { return twips[static_cast<std::size_t>(side)] / 20.0; };
    document_.setProperty(
        kPrintMarginsProperty,
        QVariant::fromValue(QMarginsF(points(kLeft), points(kTop), points(kRight), points(kBottom))));
}

void Builder::DefaultTabs(int twips)
{
    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(TwipsToPixels(twips));
    document_.setDefaultTextOption(option);
}

void Builder::Finish(const QTextCharFormat& plainMark)
{
    EndLastParagraph(plainMark);
    if (table_)
        EndTable();
    if (box_)
        EndBox();
}

// Makes the cursor ready for content of the paragraph `para`: enters or leaves
// a table as the paragraph asks, opens the row and cell it goes to and, unless
// `openParagraph` is false, the paragraph that an earlier end announced.
void Builder::EnsureContext(const ParaState& para, bool openParagraph)
{
    if (para.inTable && !table_) {
        if (box_)
            EndBox();
        StartTable();
    } else if (!para.inTable && table_) {
        EndTable();
    }
    if (!para.inTable)
        FitBox(para);
    if (table_) {
        StartPendingRow();
        EnterCell();
    }
    if (openParagraph && paragraphPending_) {
        cursor_.insertBlock();
        paragraphPending_ = false;
    }
    lastPara_ = para;
}

void Builder::StartTable()
{
    if (tableCells_ >= kMaxPageCells)
        return;
    const int columns = std::max(1, static_cast<int>(rowDefinition_.cells.size()));
    QTextTableFormat format = PlainTableFormat();
    // Placed right after the paragraph before it, which a pending paragraph
    // end has already ended.
    table_ = cursor_.insertTable(1, columns, format);
    tableCells_ += columns;
    budget_.Table(*table_);
    row_ = 0;
    column_ = 0;
    columnRights_ = RowEdges(rowDefinition_);
    rowRights_.clear();
    grid_ = !columnRights_.empty();
    if (grid_)
        rowRights_.push_back(columnRights_.back());
    widestRow_ = 0;
    cellColumns_.clear();
    for (int column = 0; column < columns; ++column)
        cellColumns_.push_back(column);
    rowEnded_ = false;
    paragraphPending_ = false;
    ApplyRowDefinition();
    cursor_ = table_->cellAt(0, 0).firstCursorPosition();
}

void Builder::EndTable()
{
    // A last row without its end still takes the row definition's borders.
    if (!rowEnded_)
        ApplyRowDefinition();
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    afterTable_ = cursor_.block();
    table_ = nullptr;
    rowEnded_ = false;
    paragraphPending_ = false;
}

// A paragraph begins in the box its borders ask for: the one in hand when it
// has the same, a row of its own below when it has others (two tables one
// after the other would have an empty paragraph between them), or none.
void Builder::FitBox(const ParaState& para)
{
    if (ParagraphOpen())
        return;
    const bool bordered = Bordered(para.borders);
    // A paragraph of other indents has a box of its own.
    if (box_ && bordered && BoxEdges(para) != boxEdges_)
        EndBox();
    if (box_ && bordered && para.borders != boxBorders_ && box_->rows() < kMaxTableCells &&
        tableCells_ < kMaxPageCells) {
        const int row = box_->rows();
        box_->cellAt(row - 1, 0).setFormat(BoxFormat(boxBorders_));
        box_->appendRows(1);
        ++tableCells_;
        boxBorders_ = para.borders;
        box_->cellAt(row, 0).setFormat(BoxFormat(boxBorders_));
        paragraphPending_ = false;
        cursor_ = box_->cellAt(row, 0).firstCursorPosition();
        return;
    }
    if (box_ && (!bordered || para.borders != boxBorders_))
        EndBox();
    if (bordered && !box_)
        StartBox(para);
}

// The box spans the paragraph's indents; its paragraphs are indented from it.
void Builder::StartBox(const ParaState& para)
{
    if (tableCells_ >= kMaxPageCells)
        return;
    const std::array<CellBorder, 4>& borders = para.borders;
    boxEdges_ = BoxEdges(para);
    QTextTableFormat format = PlainTableFormat();
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setLeftMargin(TwipsToPixels(boxEdges_.first));
    format.setRightMargin(TwipsToPixels(boxEdges_.second));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 100)});
    box_ = cursor_.insertTable(1, 1, format);
    ++tableCells_;
    budget_.Table(*box_);
    boxBorders_ = borders;
    box_->cellAt(0, 0).setFormat(BoxFormat(borders));
    paragraphPending_ = false;
    cursor_ = box_->cellAt(0, 0).firstCursorPosition();
}

// The box's last cell takes its borders again: its first paragraph's mark,
// set since, is the cell's format.
void Builder::EndBox()
{
    box_->cellAt(box_->rows() - 1, 0).setFormat(BoxFormat(boxBorders_));
    cursor_ = box_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    afterTable_ = cursor_.block();
    box_ = nullptr;
    paragraphPending_ = false;
}

// After a row end, the next content of the table opens a new row.
void Builder::StartPendingRow()
{
    if (!rowEnded_)
        return;
    rowEnded_ = false;
    paragraphPending_ = false;
    if (tableCells_ + table_->columns() <= kMaxPageCells) {
        table_->appendRows(1);
        tableCells_ += table_->columns();
        ++row_;
        budget_.Table(*table_);
        SpanCells();
    }
    column_ = 0;
    cursor_ = table_->cellAt(row_, 0).lastCursorPosition();
}

// The cells of a new row. Where the rows so far have given the table a grid
// of their cells' edges, the row adds its own edges to the grid and each of
// its cells spans the columns between its edges; columns right of its last
// cell are empty and have no borders. Otherwise one cell to a column.
void Builder::SpanCells()
{
    const int columns = table_->columns();
    cellColumns_.clear();
    if (!HasGrid() || rowDefinition_.cells.empty()) {
        for (int column = 0; column < columns; ++column)
            cellColumns_.push_back(column);
        if (HasGrid())
            rowRights_.push_back(columnRights_.back());
        return;
    }
    const std::vector<int> edges = RowEdges(rowDefinition_);
    for (const int edge : edges)
        AddGridEdge(edge);
    if (edges.size() > columnRights_.size()) {
        for (int column = 0; column < table_->columns(); ++column)
            cellColumns_.push_back(column);
        rowRights_.push_back(columnRights_.back());
        return;
    }
    const std::vector<int> ends = CellEnds(edges, columnRights_);
    int start = 0;
    for (const int end : ends) {
        cellColumns_.push_back(start);
        if (end > start)
            table_->mergeCells(row_, start, 1, end - start + 1);
        start = end + 1;
    }
    for (int column = start; column < table_->columns(); ++column)
        table_->cellAt(row_, column).setFormat(QTextTableCellFormat());
    rowRights_.push_back(columnRights_[static_cast<std::size_t>(ends.back())]);
}

// The rows' cell edges are the table's columns.
bool Builder::HasGrid() const
{
    return grid_ && columnRights_.size() == static_cast<std::size_t>(table_->columns());
}

// Splits the column of the grid that `edge` falls in, within limits. The
// cells of the rows before that cover the column cover both parts; where a
// row ended left of the edge, the new part is empty.
void Builder::AddGridEdge(int edge)
{
    if (HasEdge(columnRights_, edge) || table_->columns() >= kMaxTableColumns ||
        tableCells_ + table_->rows() > kMaxPageCells)
        return;
    const auto at = std::lower_bound(columnRights_.begin(), columnRights_.end(), edge);
    const int index = static_cast<int>(at - columnRights_.begin());
    const bool split = index < table_->columns();
    columnRights_.insert(at, edge);
    // The new column is the right part of the one split, so that a cell
    // that ends there keeps its content first when it takes the part in.
    const int added = split ? index + 1 : index;
    table_->insertColumns(added, 1);
    tableCells_ += table_->rows();
    budget_.Table(*table_);
    for (int row = 0; row < row_; ++row) {
        QTextTableCell cell = table_->cellAt(row, added);
        if (cell.column() < added)
            continue; // a cell that spanned the column spans both parts
        const auto known = static_cast<std::size_t>(row);
        if (split && known < rowRights_.size() && edge <= rowRights_[known]) {
            const QTextTableCell left = table_->cellAt(row, index);
            table_->mergeCells(row, left.column(), 1, left.columnSpan() + 1);
        } else {
            cell.setFormat(QTextTableCellFormat());
        }
    }
}

// Content after the last cell of a row opens one more column, within limits.
void Builder::EnterCell()
{
    if (column_ < RowCells())
        return;
    if (table_->columns() < kMaxTableColumns && tableCells_ + table_->rows() <= kMaxPageCells) {
        table_->appendColumns(1);
        tableCells_ += table_->rows();
        cellColumns_.push_back(table_->columns() - 1);
        grid_ = false;
        budget_.Table(*table_);
        ApplyRowDefinition();
    }
    column_ = RowCells() - 1;
    paragraphPending_ = false;
    cursor_ = table_->cellAt(row_, cellColumns_[static_cast<std::size_t>(column_)]).lastCursorPosition();
}

int Builder::RowCells() const
{
    return static_cast<int>(cellColumns_.size());
}

// Gives the cells of the current row their borders and padding, the table
// the column widths of its grid, or of the row definition where it has none,
// and the place of the row definition (its left edge, or centred or to the
// right), unless it has fewer cells than an earlier row.
void Builder::ApplyRowDefinition()
{
    const std::vector<CellDefinition>& cells = rowDefinition_.cells;
    if (!table_ || cells.empty())
        return;
    const int columns = std::min(RowCells(), static_cast<int>(cells.size()));
    for (int column = 0; column < columns; ++column)
        table_->cellAt(row_, cellColumns_[static_cast<std::size_t>(column)])
            .setFormat(CellFormat(cells[static_cast<std::size_t>(column)]));
    if (HasGrid()) {
        // The row with the most cells places the table.
        if (cells.size() >= widestRow_) {
            widestRow_ = cells.size();
            tableLeft_ = rowDefinition_.left;
            alignment_ = rowDefinition_.alignment;
        }
        SetColumnWidths(columnRights_);
        return;
    }
    if (cells.size() < columnRights_.size())
        return;
    columnRights_.clear();
    for (const CellDefinition& cell : cells)
        columnRights_.push_back(cell.right);
    tableLeft_ = rowDefinition_.left;
    alignment_ = rowDefinition_.alignment;
    SetColumnWidths(columnRights_);
}

// Gives the table's columns the widths between `rights`, their right edges,
// and any columns beyond them their natural widths, and places the table.
void Builder::SetColumnWidths(const std::vector<int>& rights)
{
    QList<QTextLength> widths;
    int left = tableLeft_;
    for (int column = 0; column < table_->columns(); ++column) {
        if (column < static_cast<int>(rights.size())) {
            const int right = rights[static_cast<std::size_t>(column)];
            widths << QTextLength(QTextLength::FixedLength, std::max(1.0, TwipsToPixels(right - left)));
            left = right;
        } else {
            widths << QTextLength();
        }
    }
    QTextTableFormat format = table_->format();
    format.setColumnWidthConstraints(widths);
    format.setAlignment(alignment_);
    const bool fromLeft = alignment_ == Qt::AlignLeft;
    format.setLeftMargin(fromLeft ? std::max(0.0, TwipsToPixels(tableLeft_)) : 0);
    table_->setFormat(format);
}

QTextTableCellFormat Builder::CellFormat(const CellDefinition& cell) const
{
    QTextTableCellFormat format;
    format.setTopPadding(CellPadding(cell, rowDefinition_, kTop));
    format.setLeftPadding(CellPadding(cell, rowDefinition_, kLeft));
    format.setBottomPadding(CellPadding(cell, rowDefinition_, kBottom));
    format.setRightPadding(CellPadding(cell, rowDefinition_, kRight));
    for (const Side side : {kTop, kLeft, kBottom, kRight})
        SetBorder(format, cell.borders[static_cast<std::size_t>(side)], kBorderSetters[side]);
    format.setVerticalAlignment(cell.vertical);
    if (cell.shading.isValid())
        format.setBackground(cell.shading);
    return format;
}

bool Builder::ParagraphOpen() const
{
    return !paragraphPending_ && cursor_.block().length() > 1;
}

// The cursor is in a cell whose end has come: the row has ended or the cell
// was the row's last.
bool Builder::CellEnded() const
{
    return table_ && (rowEnded_ || column_ >= RowCells());
}

bool Builder::AfterLastCell(const ParaState& para) const
{
    return table_ && column_ >= RowCells() && !rowEnded_ && para.inTable;
}

// Gives the paragraph in hand its layout and, for an empty one, its height.
void Builder::ApplyBlockFormat(const ParaState& para, const QTextCharFormat& mark)
{
    const bool pageBreak = pageBreakBefore_ || para.pageBreakBefore;
    budget_.ParagraphFormat(para, pageBreak);
    QTextBlockFormat format = BlockFormat(para);
    if (box_ && !table_) {
        format.setLeftMargin(std::max(0.0, format.leftMargin() - TwipsToPixels(boxEdges_.first)));
        format.setRightMargin(std::max(0.0, format.rightMargin() - TwipsToPixels(boxEdges_.second)));
    }
    if (pageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor_.setBlockFormat(format);
    // The mark of a cell's first paragraph is the cell's format, which holds
    // how many columns the cell spans.
    QTextCharFormat blockMark = mark;
    if (table_) {
        const QTextTableCell cell = table_->cellAt(cursor_);
        if (cell.isValid() && cell.columnSpan() > 1 && cell.firstCursorPosition().block() == cursor_.block())
            blockMark.setTableCellColumnSpan(cell.columnSpan());
    }
    cursor_.setBlockCharFormat(blockMark);
}

void Builder::CountParagraph(const ParaState& para, const QTextCharFormat& mark)
{
    budget_.EndParagraph(para, FontPixels(mark.fontPointSize()));
}

// Counts the text's characters; a word too long to lay out quickly gets a
// zero-width space, where a line may break, and a letter keeps only so many
// combining marks.
QString Builder::WithWordBreaks(const QString& text, double fontPx, double width)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        marksInRow_ = c.isMark() ? marksInRow_ + 1 : 0;
        if (marksInRow_ > kMaxCombiningMarks)
            continue;
        if (budget_.Char(BreaksWord(c), fontPx, width))
            shown += QChar(kZeroWidthSpace);
        shown += c;
    }
    return shown;
}

// The width the text of `para` is laid out in: the box or the table cell, less
// the paragraph's indents.
double Builder::LineWidth(const ParaState& para) const
{
    double width = kBoxWidth;
    if (table_) {
        const std::vector<CellDefinition>& cells = rowDefinition_.cells;
        const auto column = static_cast<std::size_t>(column_);
        if (column < cells.size()) {
            const int left = column == 0 ? rowDefinition_.left : cells[column - 1].right;
            width = std::min(width, TwipsToPixels(cells[column].right - left));
        } else {
            width /= std::max(1, table_->columns());
        }
    }
    width -= std::max(0.0, TwipsToPixels(para.leftIndent)) + std::max(0.0, TwipsToPixels(para.rightIndent)) +
             std::max(0.0, TwipsToPixels(para.firstIndent));
    return std::max(width, 1.0);
}

} // namespace kelvaro::rtf
