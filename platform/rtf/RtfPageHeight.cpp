#include "platform/rtf/RtfPageHeight.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvaro::rtf {

namespace {

// A character the page's font lacks is drawn in a fallback font, whose lines
// can be taller and whose glyphs wider than the page's own; the bound leaves
// this much room for it.
constexpr double kFallbackRoom = 2.0;
// Shaping moves two letters of a font apart by less than this part of the
// font's size (kerning); ligatures only take room away.
constexpr double kKerningRoom = 0.1;
// Pixels a line may gain from the rounding of its fonts' metrics.
constexpr double kRoundingRoom = 1.0;
// A word wider than this part of a line may be broken inside.
constexpr double kLongWord = 0.5;

struct FontBound {
    double lineHeight = 0; // of a line holding text of this format in any font
    double advance = 0;    // of one character in any font
    // Of a line that only the format's own font draws: its ascent, descent
    // and leading, each rounded up as the layout rounds them, and how far
    // one of its glyphs may reach past its advance.
    double ascent = 0, descent = 0, leading = 0, overhang = 0;
    double kerning = 0;
    // Whether the format shows characters as written (no capitals, spacing
    // or stretch), so that each takes its own font's advance.
    bool asWritten = false;
    QFont font;
    QRawFont raw;
    // Of the characters met: the advance, kerning room included, when the
    // own font draws the character; a negative value when it does not.
    QHash<char16_t, double> advances;
    QHash<QString, double> words; // shaped widths of pieces of words, kerning room included
};

// What the characters of a paragraph take from its lines, read once.
struct Run {
    explicit Run(double lineWidth) : width(lineWidth) {}

    // Text `extent` wide that is part of a word.
    void Letters(double extent)
    {
        advances += extent;
        word += extent;
    }
    // A character of a word at most `advance` wide; `joins` when it is drawn
    // with the character before (a mark, the second half of a pair).
    void Cluster(double advance, bool joins)
    {
        cluster = joins ? cluster + advance : advance;
        wordCluster = std::max(wordCluster, cluster);
    }
    void EndWord()
    {
        widestWord = std::max(widestWord, word);
        if (word > kLongWord * width) {
            ++longWords;
            longAdvances += word;
            widestCluster = std::max(widestCluster, wordCluster);
        } else {
            widestShort = std::max(widestShort, word);
        }
        word = wordCluster = cluster = 0;
    }
    double Lines() const;

    double width;          // of the paragraph's lines
    double advances = 0;   // of every character but tabs
    double characters = 0; // tabs and forced breaks included
    double segments = 1;   // stretches between forced breaks
    double tabs = 0;
    double longWords = 0;     // words wider than kLongWord of a line
    double longAdvances = 0;  // of the long words
    double widestShort = 0;   // the widest word of the others
    double widestCluster = 0; // the widest cluster of a long word
    double widestWord = 0;
    double overhang = 0; // the most a glyph reaches past its advance
    double tallestPicture = 0;
    bool ownFonts = true; // whether the own fonts draw every character, upright
    double ascent = 0, descent = 0, leading = 0, anyLineHeight = 0;
    double word = 0, wordCluster = 0, cluster = 0;
};

// Lines are filled greedily: a line ends before a piece of text that cannot
// be broken (a word, or the part of a word up to a hyphen) only when the
// piece, with the spaces before it and the overhang of its last glyph, does
// not fit beside the line's text; a piece wider than the line is broken
// between clusters, each line of it holding more than a line's width less a
// cluster. So a line that is not the last of a stretch between forced breaks
// holds more than the line's width less the widest short word and cluster
// and the overhang (m), unless it holds a tab or comes before one (two lines
// for each tab, whose width depends on where it stands) or ends before or
// inside a long word. Those are, for a long word w wide, the line before it
// starts, the line it starts on, and the lines wholly inside it, of which
// every two hold more than a line's width less its widest cluster and the
// overhang (m'): at most 3 + 2 w / (width - m') for each long word. That
// makes at most
//   stretches + 2 tabs + advances / (width - m)
//     + 3 long words + 2 long words' advances / (width - m')
// lines; and no line holds less than a character.
double Run::Lines() const
{
    double lines = characters + segments;
    const double m = std::max(widestShort, widestCluster) + overhang;
    const double mLong = widestCluster + overhang;
    if (m < width && mLong < width)
        lines = std::min(lines, segments + 2 * tabs + advances / (width - m) + 3 * longWords +
                                    2 * longAdvances / (width - mLong));
    return std::max(lines, 1.0);
}

class HeightBound {
public:
    explicit HeightBound(const QTextDocument& document) : document_(document), formats_(document.allFormats())
    {
    }

    double Frame(QTextFrame::iterator it, double width);

private:
    double Block(const QTextBlock& block, double width);
    Run Measure(const QTextBlock& block, double width);
    double Indents(const QTextBlock& block) const;
    double Table(const QTextTable& table, double width);
    std::vector<double> ColumnWidths(const QTextTable& table, double width);
    double WidestLine(const QTextTableCell& cell);
    double OtherFrame(const QTextFrame& frame, double width);
    FontBound& Font(int formatIndex);
    static double OwnAdvance(FontBound& font, QChar c);
    static double ShapedWidth(FontBound& font, const QString& text);
    void Fragment(Run& run, FontBound& font, const QTextFragment& fragment);

    const QTextDocument& document_;
    const QList<QTextFormat> formats_;
    QHash<int, FontBound> fonts_;
};

double NonNegative(double value)
{
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

// The room a frame's border, padding and margins take on two opposite sides.
double FrameEdges(const QTextFrameFormat& format, bool vertical)
{
    const double margins = vertical ? NonNegative(format.topMargin()) + NonNegative(format.bottomMargin())
                                    : NonNegative(format.leftMargin()) + NonNegative(format.rightMargin());
    return margins + 2 * NonNegative(format.border()) + 2 * NonNegative(format.padding());
}

// The room a cell's padding (the table's, on a side without its own) and
// borders take across it or, `vertical`, down it; the table's border
// stands around every cell.
double CellEdges(const QTextTableFormat& table, const QTextTableCellFormat& cell, bool vertical)
{
    const auto padding = [&](int side) {
        return cell.hasProperty(side) ? NonNegative(cell.doubleProperty(side))
                                      : NonNegative(table.cellPadding());
    };
    if (vertical)
        return padding(QTextFormat::TableCellTopPadding) + padding(QTextFormat::TableCellBottomPadding) +
               NonNegative(cell.topBorder()) + NonNegative(cell.bottomBorder()) +
               2 * NonNegative(table.border());
    return padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding) +
           NonNegative(cell.leftBorder()) + NonNegative(cell.rightBorder());
}

double HeightBound::Frame(QTextFrame::iterator it, double width)
{
    double height = 0;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                height += Table(*table, width);
            else
                height += OtherFrame(*child, width);
        } else {
            height += Block(it.currentBlock(), width);
        }
    }
    return height;
}

double HeightBound::OtherFrame(const QTextFrame& frame, double width)
{
    const QTextFrameFormat format = frame.frameFormat();
    return FrameEdges(format, true) + Frame(frame.begin(), width - FrameEdges(format, false));
}

// The room a paragraph's margins and indents (its own and its list's) take
// from its lines.
double HeightBound::Indents(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    double indent = format.indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    return NonNegative(format.leftMargin()) + NonNegative(format.rightMargin()) +
           NonNegative(format.textIndent()) + NonNegative(indent * document_.indentWidth());
}

Run HeightBound::Measure(const QTextBlock& block, double width)
{
    Run run(std::max(width - Indents(block), 1.0));
    const auto addFont = [&run](const FontBound& font) {
        run.ascent = std::max(run.ascent, font.ascent);
        run.descent = std::max(run.descent, font.descent);
        run.leading = std::max(run.leading, font.leading);
        run.anyLineHeight = std::max(run.anyLineHeight, font.lineHeight);
    };
    addFont(Font(block.charFormatIndex()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        FontBound& font = Font(fragment.charFormatIndex());
        addFont(font);
        Fragment(run, font, fragment);
    }
    run.EndWord();
    return run;
}

// Adds the text of `fragment`, drawn in `font`, to `run`. A piece of a word
// that the own font draws takes its width as that font shapes it, with room
// for kerning at its ends; each other character the widest it can be.
void HeightBound::Fragment(Run& run, FontBound& font, const QTextFragment& fragment)
{
    const QTextCharFormat charFormat = fragment.charFormat();
    const bool upright = charFormat.verticalAlignment() == QTextCharFormat::AlignNormal;
    run.ownFonts = run.ownFonts && upright;
    const QString text = fragment.text();
    run.characters += text.size();
    qsizetype piece = 0, pieceEnd = 0;
    const auto endPiece = [&](qsizetype next) {
        if (pieceEnd > piece)
            run.Letters(ShapedWidth(font, text.mid(piece, pieceEnd - piece)));
        piece = pieceEnd = next;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::LineSeparator || c == QChar::Tabulation || c == QChar::Space) {
            endPiece(i + 1);
            run.EndWord();
            if (c == QChar::LineSeparator)
                ++run.segments;
            else if (c == QChar::Tabulation)
                ++run.tabs;
            else if (const double own = upright && font.asWritten ? OwnAdvance(font, c) : -1; own >= 0)
                run.advances += own;
            else
                run.advances += font.advance;
        } else if (c == QChar::ObjectReplacementCharacter && charFormat.isImageFormat()) {
            endPiece(i + 1);
            const QTextImageFormat image = charFormat.toImageFormat();
            run.Letters(NonNegative(image.width()));
            run.Cluster(NonNegative(image.width()), false);
            run.tallestPicture = std::max(run.tallestPicture, NonNegative(image.height()));
        } else {
            const double own = upright && font.asWritten ? OwnAdvance(font, c) : -1;
            run.ownFonts = run.ownFonts && own >= 0;
            run.overhang = std::max(run.overhang, own >= 0 ? font.overhang : font.advance);
            run.Cluster(own >= 0 ? own : font.advance, c.isMark() || c.isLowSurrogate());
            if (own >= 0) {
                pieceEnd = i + 1;
            } else {
                endPiece(i + 1);
                run.Letters(font.advance);
            }
        }
    }
    endPiece(text.size());
}

// The width of `text` as the own font of `font` shapes it, with room for
// kerning against the characters beside it.
double HeightBound::ShapedWidth(FontBound& font, const QString& text)
{
    const auto found = font.words.constFind(text);
    if (found != font.words.constEnd())
        return *found;
    const double width = NonNegative(QFontMetricsF(font.font).horizontalAdvance(text)) + font.kerning;
    return *font.words.insert(text, width);
}

double HeightBound::Block(const QTextBlock& block, double width)
{
    const QTextBlockFormat format = block.blockFormat();
    const Run run = Measure(block, width);
    const double lines = run.Lines();
    const double lineHeight =
        run.ownFonts ? std::ceil(run.ascent) + std::ceil(run.descent) + std::ceil(run.leading) + kRoundingRoom
                     : run.anyLineHeight;

    // A picture's line is as high as the picture, and so can be every line
    // before it: Qt makes room in each line of a word it breaks for the
    // picture that follows the word, and moves the picture on. Spacing in
    // proportion stretches them too.
    double height = lines * (lineHeight + run.tallestPicture);
    const double value = NonNegative(format.lineHeight());
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        height *= std::max(1.0, value / 100);
        break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight:
    case QTextBlockFormat::LineDistanceHeight:
        height += lines * value;
        break;
    default:
        break;
    }
    return height + NonNegative(format.topMargin()) + NonNegative(format.bottomMargin());
}

// The widest a line of the cell's text needs to be to hold its widest word
// with the paragraph's indents, which is at least Qt's minimum width of the
// cell's text; infinite where that is not known (a tab, a table).
double HeightBound::WidestLine(const QTextTableCell& cell)
{
    double widest = 0;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            return std::numeric_limits<double>::infinity();
        const Run run = Measure(it.currentBlock(), 1);
        if (run.tabs > 0)
            return std::numeric_limits<double>::infinity();
        widest = std::max(widest, Indents(it.currentBlock()) + run.widestWord + run.overhang);
    }
    return widest;
}

// The least width Qt gives each column of the table laid out `width` wide or
// wider: a column of a fixed width gets at least that width; a column of a
// share of the width gets its share when every such column's share holds its
// widest line and the shares and what the other columns take twice (Qt
// counts their widths once more while it shares the rest) fit the width; a
// column without a width of its own may be as narrow as its text, and so
// may any column when these do not hold: 0, no width known.
std::vector<double> HeightBound::ColumnWidths(const QTextTable& table, double width)
{
    const QTextTableFormat format = table.format();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int columns = table.columns();
    const double total = width - FrameEdges(format, false) - columns * 2 * NonNegative(format.border()) -
                         (columns + 1) * NonNegative(format.cellSpacing());
    std::vector<double> widest(std::size_t(columns), 0.0);
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            const double line =
                WidestLine(cell) + CellEdges(format, cell.format().toTableCellFormat(), false);
            for (int spanned = column; spanned < std::min(columns, column + cell.columnSpan()); ++spanned)
                widest[std::size_t(spanned)] = std::max(widest[std::size_t(spanned)], line);
        }
    std::vector<double> widths(std::size_t(columns), 0.0);
    double shares = 0, others = 0;
    bool sharesHold = total > 0;
    for (int column = 0; column < columns; ++column) {
        const QTextLength length = constraints.value(column);
        const double most = widest[std::size_t(column)];
        if (length.type() == QTextLength::FixedLength) {
            widths[std::size_t(column)] = NonNegative(length.rawValue());
            others += std::max(widths[std::size_t(column)], most);
        } else if (length.type() == QTextLength::PercentageLength) {
            const double share = NonNegative(length.rawValue()) * std::max(total, 0.0) / 100;
            widths[std::size_t(column)] = share;
            shares += share;
            sharesHold = sharesHold && most <= share;
        } else {
            others += most;
        }
    }
    if (!(sharesHold && shares + 2 * others <= total))
        for (int column = 0; column < columns; ++column)
            if (constraints.value(column).type() == QTextLength::PercentageLength)
                widths[std::size_t(column)] = 0;
    return widths;
}

// A row is as high as its highest cell; a cell is as wide as the columns it
// spans (ColumnWidths) less its padding and borders.
double HeightBound::Table(const QTextTable& table, double width)
{
    const QTextTableFormat format = table.format();
    const std::vector<double> columns = ColumnWidths(table, width);
    double height = FrameEdges(format, true) + NonNegative(format.cellSpacing()) * (table.rows() + 1);
    for (int row = 0; row < table.rows(); ++row) {
        double rowHeight = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            double cellWidth = 0;
            for (int spanned = column; spanned < std::min(table.columns(), column + cell.columnSpan());
                 ++spanned)
                cellWidth += columns[std::size_t(spanned)];
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellWidth -= CellEdges(format, cellFormat, false);
            const double edges = CellEdges(format, cellFormat, true);
            rowHeight = std::max(rowHeight, edges + Frame(cell.begin(), std::max(cellWidth, 1.0)));
        }
        height += rowHeight;
    }
    return height;
}

// The advance of `c` in the format's own font with room for kerning, when the
// font draws it as it is: a letter, digit or sign of the Latin, Greek or
// Cyrillic scripts (or common to all) that the font itself holds, which
// shaping does not change; -1 for any other.
double HeightBound::OwnAdvance(FontBound& font, QChar c)
{
    const auto found = font.advances.constFind(c.unicode());
    if (found != font.advances.constEnd())
        return *found;
    const QChar::Script script = c.script();
    const bool simple = (script == QChar::Script_Latin || script == QChar::Script_Common ||
                         script == QChar::Script_Greek || script == QChar::Script_Cyrillic) &&
                        !c.isMark() && !c.isSurrogate() && !c.isNonCharacter() &&
                        c.category() != QChar::Other_Format && c.category() != QChar::Other_Control;
    double advance = -1;
    if (simple && font.raw.isValid() && font.raw.supportsCharacter(c))
        advance = NonNegative(QFontMetricsF(font.font).horizontalAdvance(c)) + font.kerning;
    return *font.advances.insert(c.unicode(), advance);
}

FontBound& HeightBound::Font(int formatIndex)
{
    const auto found = fonts_.find(formatIndex);
    if (found != fonts_.end())
        return *found;
    const QFont font = formats_.value(formatIndex).toCharFormat().font().resolve(document_.defaultFont());
    const QFontMetricsF metrics(font);
    const double em = std::max({metrics.height(), font.pointSizeF() * 4 / 3, double(font.pixelSize())});
    FontBound bound;
    bound.lineHeight = kFallbackRoom * std::max(metrics.lineSpacing(), em);
    bound.advance = kFallbackRoom * std::max(metrics.maxWidth(), em);
    // The layout rounds the ascent, descent and leading of a line each up to
    // whole pixels.
    bound.ascent = std::ceil(NonNegative(metrics.ascent()));
    bound.descent = std::ceil(NonNegative(metrics.descent()));
    bound.leading = std::ceil(NonNegative(metrics.leading()));
    bound.overhang = NonNegative(-metrics.minRightBearing());
    bound.kerning = kKerningRoom * em;
    const bool unspaced =
        font.letterSpacing() == 0 ||
        (font.letterSpacingType() == QFont::PercentageSpacing && font.letterSpacing() == 100);
    bound.asWritten = font.capitalization() == QFont::MixedCase && unspaced && font.wordSpacing() == 0 &&
                      font.stretch() <= QFont::Unstretched;
    bound.font = font;
    bound.raw = QRawFont::fromFont(font);
    return *fonts_.insert(formatIndex, bound);
}

} // namespace

double PageHeightBound(const QTextDocument& document, double width)
{
    // The root frame's margin is the document's.
    const QTextFrame* root = document.rootFrame();
    HeightBound bound(document);
    return FrameEdges(root->frameFormat(), true) +
           bound.Frame(root->begin(), width - FrameEdges(root->frameFormat(), false));
}

} // namespace kelvaro::rtf
