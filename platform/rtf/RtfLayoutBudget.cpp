/*
 * Keeps running totals of what a page holds and estimates its height, throwing as soon as a total
 * passes its limit. Characters and pictures add fractions of a line to the paragraph in hand;
 * ending the paragraph turns these into a height, which goes to the page or, inside a table, to
 * the current cell. Ending a cell keeps the highest of its row, and ending the row adds that to
 * the page. The page totals are never reset, so one object serves one page.
 */
#include "platform/rtf/RtfLayoutBudget.h"

#include "platform/core/Errors.h"

#include <QTextTable>

#include <cmath>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

// The advance of a character of ordinary text, in font sizes: Latin letters
// average about half their font's size, and this leaves room for wider ones.
constexpr double kAverageAdvance = 0.55;
// Lines broken at word ends fill less than the line: a fifth more lines than
// the text's width alone would fill, and one for the last line.
constexpr double kBrokenLines = 1.1;

// The text becomes the reason that LoadRtfFile puts after the file name, so it is worded to follow
// a colon.
[[noreturn]] void Refuse(const QString& why)
{
    throw EDataError(why.toStdString());
}

// The height of one line of a paragraph whose largest font is `fontPx`.
double LineHeight(const ParaState& para, double fontPx)
{
    // A 16 pixel font gives a line of 20.8 pixels. With \sl at 360, proportional spacing makes
    // that 31.2 (360 / 240 = 1.5), and "at least" spacing makes it 24 (360 / 15).
    const double lineHeight = 1.3 * fontPx;
    const double spacing = std::abs(TwipsToPixels(para.lineSpacing));
    // A proportion below single still counts as single, so this branch never estimates less than
    // the font's own line.
    if (para.lineSpacing > 0 && para.lineMultiple)
        return lineHeight * std::max(1.0, para.lineSpacing / kTwipsSingleLine);
    if (para.lineSpacing > 0)
        return std::max(lineHeight, spacing);
    // Exact spacing ignores the font: -200 gives 13.3 pixels however large the letters are.
    if (para.lineSpacing < 0)
        return spacing;
    return lineHeight;
}

// A height equal to the limit passes. The format prints the limit in full digits, without an
// exponent.
void TallerThan(double height, double limit)
{
    if (height > limit)
        Refuse(QStringLiteral("it would be more than %1 pixels long").arg(limit, 0, 'f', 0));
}

} // namespace

bool LayoutBudget::Char(bool breaksWord, double fontPx, double width)
{
    if (++shownChars_ > kMaxShownChars)
        Refuse(QStringLiteral("it holds more than %1 characters").arg(kMaxShownChars));
    if (++paragraphChars_ > kMaxParagraphChars)
        Refuse(QStringLiteral("a paragraph holds more than %1 characters").arg(kMaxParagraphChars));
    // Only an unbroken run counts as a word; a character that breaks words starts the count again
    // from zero.
    wordChars_ = breaksWord ? 0 : wordChars_ + 1;
    AddWidth(kAverageAdvance * fontPx, width);
    fontPx_ = std::max(fontPx_, fontPx);
    if (wordChars_ <= kMaxWordChars)
        return false;
    // The break goes before this character, so it is already the first of the next piece.
    wordChars_ = 1;
    return true;
}

void LayoutBudget::Picture(double shownWidth, double shownHeight, double width)
{
    // A picture uses up line width like text and also adds its full height, so pictures side by
    // side count as if stacked.
    AddWidth(shownWidth, width);
    pictureHeight_ += shownHeight;
}

void LayoutBudget::EndParagraph(const ParaState& para, double fontPx)
{
    if (++paragraphs_ > kMaxParagraphs)
        Refuse(QStringLiteral("it has more than %1 paragraphs").arg(kMaxParagraphs));
    // Negative spacing counts as none, so it cannot lower the estimate.
    const double margins =
        TwipsToPixels(std::max(para.spaceBefore, 0)) + TwipsToPixels(std::max(para.spaceAfter, 0));
    // Up to one line, even an empty paragraph, counts as one; 2.5 lines of width become 1.1 * 2.5
    // + 1 = 3.75.
    const double lines = lines_ <= 1 ? 1 : kBrokenLines * lines_ + 1;
    // The paragraph mark's font takes part, which gives an empty paragraph its height.
    const double height = lines * LineHeight(para, std::max(fontPx_, fontPx)) + pictureHeight_ + margins;
    if (para.inTable) {
        cellHeight_ += height;
    } else {
        // The first paragraph after a table closes a row still open; with none open this adds
        // zero.
        EndRow();
        height_ += height;
    }
    // The row in hand is included before it ends, so a single huge cell is refused early. Cells
    // stand side by side, hence the larger height and not the sum.
    TallerThan(height_ + std::max(rowHeight_, cellHeight_), kMaxPageHeight);
    lines_ = pictureHeight_ = fontPx_ = 0;
    paragraphChars_ = wordChars_ = 0;
}

void LayoutBudget::PageHeight(double bound)
{
    TallerThan(bound, kMaxPageHeightBound);
}

void LayoutBudget::Cell(int cellsOfRow)
{
    if (cellsOfRow > kMaxTableColumns)
        Refuse(QStringLiteral("a table row has more than %1 cells").arg(kMaxTableColumns));
    // Cells of 40, 90 and 60 pixels leave a row height of 90.
    rowHeight_ = std::max(rowHeight_, cellHeight_);
    cellHeight_ = 0;
}

void LayoutBudget::EndRow()
{
    // Paragraphs of a cell that was not ended still count through cellHeight_. Both heights are
    // then zeroed, so a second call adds nothing.
    height_ += std::max(rowHeight_, cellHeight_);
    rowHeight_ = cellHeight_ = 0;
}

void LayoutBudget::Table(const QTextTable& table)
{
    if (table.rows() * table.columns() > kMaxTableCells)
        Refuse(QStringLiteral("a table has more than %1 cells").arg(kMaxTableCells));
}

void LayoutBudget::Fonts(qsizetype count)
{
    if (count > kMaxFonts)
        Refuse(QStringLiteral("it names more than %1 fonts").arg(kMaxFonts));
}

void LayoutBudget::TextFormat(const CharState& chars)
{
    // The prefix "c" keeps text formats apart from the "p" of paragraph formats, as both share one
    // set and one limit. ShownFont is used so that states differing only in a font that is not
    // shown count once.
    Format(QStringLiteral("c%1 %2 %3%4%5%6 %7 %8 %9 %10 %11 %12 %13 %14")
               .arg(ShownFont(chars))
               .arg(chars.halfPoints)
               .arg(int(chars.bold))
               .arg(int(chars.italic))
               .arg(int(chars.strike))
               .arg(int(chars.hidden))
               .arg(int(chars.underline))
               .arg(int(chars.vertical))
               .arg(chars.foreground)
               .arg(chars.background)
               .arg(chars.highlight)
               .arg(chars.link)
               .arg(int(chars.capitals))
               .arg(int(chars.pageField)));
    // A face is a coarser key: a change of colour or underline makes a new format but no new face.
    faces_.insert(QStringLiteral("%1 %2 %3%4%5")
                      .arg(ShownFont(chars))
                      .arg(chars.halfPoints)
                      .arg(int(chars.bold))
                      .arg(int(chars.italic))
                      .arg(int(chars.capitals)));
    if (faces_.size() > kMaxFaces)
        Refuse(QStringLiteral("it uses more than %1 font faces").arg(kMaxFaces));
}

void LayoutBudget::ParagraphFormat(const ParaState& para, bool pageBreakBefore)
{
    QString key = QStringLiteral("p%1 %2 %3 %4 %5 %6 %7 %8%9 %10")
                      .arg(int(para.alignment))
                      .arg(para.leftIndent)
                      .arg(para.rightIndent)
                      .arg(para.firstIndent)
                      .arg(para.spaceBefore)
                      .arg(para.spaceAfter)
                      .arg(para.lineSpacing)
                      .arg(int(para.lineMultiple))
                      .arg(int(pageBreakBefore))
                      .arg(para.shading.name());
    // Only the first tabCount entries of the fixed array are in use.
    for (int i = 0; i < para.tabCount; ++i) {
        const auto& [position, type] = para.tabs[static_cast<std::size_t>(i)];
        key += QStringLiteral(" %1/%2").arg(position).arg(int(type));
    }
    Format(key);
}

void LayoutBudget::Format(const QString& key)
{
    // The set ignores a key it already holds, so going back to an earlier format costs nothing.
    formats_.insert(key);
    if (formats_.size() > kMaxFormats)
        Refuse(QStringLiteral("it uses more than %1 text formats").arg(kMaxFormats));
}

void LayoutBudget::AddWidth(double itemWidth, double width)
{
    // At least one pixel, so the division below never meets a zero or negative width.
    width = std::max(width, 1.0);
    // An item takes at most one line: at a width of 340, a picture 170 wide adds 0.5 and one 500
    // wide adds 1.
    lines_ += std::min(itemWidth, width) / width;
}

} // namespace kelvaro::rtf
