#include "info/SheetBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace kelvaro {

namespace {

// Less than any line is high: how far a break may stand from another before
// they are one.
constexpr double kLeast = 0.5;

// A stretch of the page that no break may cross.
struct Span {
    double top, bottom;
};

class PageSpans {
public:
    explicit PageSpans(const QTextDocument& page) : layout_(*page.documentLayout()) {}

    // Adds the lines, rows and forced breaks of the flow from `it` on.
    void Flow(QTextFrame::iterator it, double sheetHeight);

    std::vector<Span> spans;
    std::vector<double> forced;
    double reach = 0; // the widest border of a table row

private:
    // The lines of `block`, and the breaks it forces before or after them.
    void Block(const QTextBlock& block);
    void Table(const QTextTable& table, double sheetHeight);

    const QAbstractTextDocumentLayout& layout_;
};

void PageSpans::Block(const QTextBlock& block)
{
    const QTextLayout* lines = block.layout();
    const QRectF rect = layout_.blockBoundingRect(block);
    const double origin = rect.top() - lines->boundingRect().top();
    Span whole{rect.top(), rect.top()};
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const Span span{origin + line.y(), origin + line.y() + line.height()};
        spans.push_back(span);
        whole.top = std::min(whole.top, span.top);
        whole.bottom = std::max(whole.bottom, span.bottom);
    }
    const QTextFormat::PageBreakFlags breaks = block.blockFormat().pageBreakPolicy();
    if (breaks & QTextFormat::PageBreak_AlwaysBefore)
        forced.push_back(whole.top);
    if (breaks & QTextFormat::PageBreak_AlwaysAfter)
        forced.push_back(whole.bottom);
}

void PageSpans::Flow(QTextFrame::iterator it, double sheetHeight)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(frame))
                Table(*table, sheetHeight);
            else
                Flow(frame->begin(), sheetHeight);
        } else {
            Block(it.currentBlock());
        }
    }
}

// A row reaches from above its cells' first lines by their top padding to
// below their last by their bottom padding; its borders stand around that,
// in the page's borders' reach. The lines of each cell are spans of their own
// too.
void PageSpans::Table(const QTextTable& table, double sheetHeight)
{
    const QTextTableFormat format = table.format();
    for (int row = 0; row < table.rows(); ++row) {
        Span rowSpan{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            const auto padding = [&](QTextFormat::Property side) {
                return std::max(cellFormat.hasProperty(side) ? cellFormat.doubleProperty(side)
                                                             : format.cellPadding(),
                                0.0);
            };
            reach = std::max({reach, format.border() + format.cellSpacing(), cellFormat.topBorder(),
                              cellFormat.bottomBorder()});
            const double top = padding(QTextFormat::TableCellTopPadding);
            const double bottom = padding(QTextFormat::TableCellBottomPadding);
            const std::size_t first = spans.size();
            Flow(cell.begin(), sheetHeight);
            for (std::size_t i = first; i < spans.size(); ++i) {
                rowSpan.top = std::min(rowSpan.top, spans[i].top - top);
                rowSpan.bottom = std::max(rowSpan.bottom, spans[i].bottom + bottom);
            }
        }
        // A row taller than a sheet breaks between its lines.
        if (rowSpan.bottom > rowSpan.top && rowSpan.bottom - rowSpan.top <= sheetHeight)
            spans.push_back(rowSpan);
    }
}

// The spans joined where they overlap, top to bottom.
std::vector<Span> Joined(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> joined;
    for (const Span& span : spans) {
        if (!joined.empty() && span.top < joined.back().bottom - kLeast)
            joined.back().bottom = std::max(joined.back().bottom, span.bottom);
        else
            joined.push_back(span);
    }
    return joined;
}

// The lowest place from `top` down at most `sheetHeight` where the sheet can
// end: a forced break, else the foot of the sheet unless a span crosses it,
// else the top of that span, unless it starts on this sheet's top.
double SheetFoot(const std::vector<Span>& joined, const std::vector<double>& forced, double top,
                 double sheetHeight)
{
    const double foot = top + sheetHeight;
    const auto nextForced = std::upper_bound(forced.begin(), forced.end(), top + kLeast);
    if (nextForced != forced.end() && *nextForced <= foot)
        return *nextForced;
    // The last span that starts above the foot.
    auto span = std::upper_bound(joined.begin(), joined.end(), foot,
                                 [](double y, const Span& s) { return y <= s.top; });
    if (span == joined.begin())
        return foot;
    --span;
    if (span->bottom <= foot + kLeast || span->top <= top + kLeast)
        return foot;
    return span->top;
}

} // namespace

Sheets SheetBreaks(const QTextDocument& page, double sheetHeight)
{
    sheetHeight = std::max(sheetHeight, 1.0);
    PageSpans spans(page);
    spans.Flow(page.rootFrame()->begin(), sheetHeight);
    const std::vector<Span> joined = Joined(spans.spans);
    std::sort(spans.forced.begin(), spans.forced.end());
    const double end = page.documentLayout()->documentSize().height();
    Sheets sheets{{0.0}, {}, spans.reach};
    std::vector<double>& breaks = sheets.breaks;
    while (breaks.back() + kLeast < end) {
        const double top = breaks.back();
        breaks.push_back(
            std::min(std::max(SheetFoot(joined, spans.forced, top, sheetHeight), top + kLeast), end));
    }
    if (breaks.size() == 1)
        breaks.push_back(std::max(end, 0.0));
    for (std::size_t sheet = 0; sheet + 1 < breaks.size(); ++sheet) {
        // The last span that starts on the sheet.
        const double next = breaks[sheet + 1];
        auto span = std::upper_bound(joined.begin(), joined.end(), next - kLeast,
                                     [](double y, const Span& s) { return y <= s.top; });
        double foot = next;
        if (span != joined.begin() && (--span)->top >= breaks[sheet] - kLeast &&
            span->bottom <= next + kLeast)
            foot = std::min(next, span->bottom);
        sheets.feet.push_back(foot);
    }
    return sheets;
}

} // namespace kelvaro
