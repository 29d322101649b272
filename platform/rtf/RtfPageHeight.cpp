#include "platform/rtf/RtfPageHeight.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace kelvaro::rtf {

namespace {

// A character the page's font lacks is drawn in a fallback font, whose lines
// can be taller and whose glyphs wider than the page's own; the bound leaves
// this much room for it.
constexpr double kFallbackRoom = 2.0;

struct FontBound {
    double lineHeight = 0; // of a line holding text of this format
    double advance = 0;    // of one character
};

class HeightBound {
public:
    explicit HeightBound(const QTextDocument& document) : document_(document), formats_(document.allFormats())
    {
    }

    double Frame(QTextFrame::iterator it, double width);

private:
    double Block(const QTextBlock& block, double width);
    double Table(const QTextTable& table, double width);
    double OtherFrame(const QTextFrame& frame, double width);
    const FontBound& Font(int formatIndex);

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

// Lines are filled greedily: two lines one after the other hold more than a
// line's width, or the second would have gone onto the first. So a stretch of
// text between forced breaks fills at most two lines per line width of its
// characters, plus two; and no line holds less than a character.
double HeightBound::Block(const QTextBlock& block, double width)
{
    const QTextBlockFormat format = block.blockFormat();
    const double indent = format.indent() * document_.indentWidth();
    width -= NonNegative(format.leftMargin()) + NonNegative(format.rightMargin()) +
             NonNegative(format.textIndent()) + NonNegative(indent);
    width = std::max(width, 1.0);

    double lineHeight = Font(block.charFormatIndex()).lineHeight;
    double advances = 0;
    double tallestPicture = 0;
    double characters = 0;
    double segments = 1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat charFormat = fragment.charFormat();
        const FontBound& font = Font(fragment.charFormatIndex());
        lineHeight = std::max(lineHeight, font.lineHeight);
        const QString text = fragment.text();
        characters += text.size();
        for (const QChar c : text) {
            if (c == QChar::LineSeparator) {
                ++segments;
            } else if (c == QChar::Tabulation) {
                advances += width;
            } else if (c == QChar::ObjectReplacementCharacter && charFormat.isImageFormat()) {
                const QTextImageFormat image = charFormat.toImageFormat();
                advances += NonNegative(image.width());
                tallestPicture = std::max(tallestPicture, NonNegative(image.height()));
            } else {
                advances += font.advance;
            }
        }
    }
    const double lines = std::max(1.0, std::min(characters + segments, 2 * segments + 2 * advances / width));

    // A picture's line is as high as the picture, and so can be every line
    // before it: Qt makes room in each line of a word it breaks for the
    // picture that follows the word, and moves the picture on. Spacing in
    // proportion stretches them too.
    double height = lines * (lineHeight + tallestPicture);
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

// A row is as high as its highest cell; a cell is as narrow as its column's
// share of the width, and a column without a width of its own may be as
// narrow as a character.
double HeightBound::Table(const QTextTable& table, double width)
{
    const QTextTableFormat format = table.format();
    const double inner = std::max(1.0, width - FrameEdges(format, false));
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    double fixedTotal = 0;
    for (const QTextLength& length : constraints)
        if (length.type() == QTextLength::FixedLength)
            fixedTotal += NonNegative(length.rawValue());
    const double shrink = fixedTotal > inner ? inner / fixedTotal : 1.0;

    double height = FrameEdges(format, true) + NonNegative(format.cellSpacing()) * (table.rows() + 1);
    for (int row = 0; row < table.rows(); ++row) {
        double rowHeight = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row || cell.column() != column)
                continue;
            double cellWidth = 1;
            for (int spanned = column; spanned < column + cell.columnSpan(); ++spanned) {
                const QTextLength length =
                    spanned < constraints.size() ? constraints[spanned] : QTextLength();
                if (length.type() == QTextLength::FixedLength)
                    cellWidth += NonNegative(length.rawValue()) * shrink;
                else if (length.type() == QTextLength::PercentageLength)
                    cellWidth += NonNegative(length.rawValue()) * inner / 100;
            }
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            // A side without padding of its own has the table's.
            const auto padding = [&](int side) {
                return cellFormat.hasProperty(side) ? NonNegative(cellFormat.doubleProperty(side))
                                                    : NonNegative(format.cellPadding());
            };
            cellWidth -= padding(QTextFormat::TableCellLeftPadding) +
                         padding(QTextFormat::TableCellRightPadding) + NonNegative(cellFormat.leftBorder()) +
                         NonNegative(cellFormat.rightBorder());
            const double edges = padding(QTextFormat::TableCellTopPadding) +
                                 padding(QTextFormat::TableCellBottomPadding) +
                                 NonNegative(cellFormat.topBorder()) +
                                 NonNegative(cellFormat.bottomBorder()) + 2 * NonNegative(format.border());
            rowHeight = std::max(rowHeight, edges + Frame(cell.begin(), std::max(cellWidth, 1.0)));
        }
        height += rowHeight;
    }
    return height;
}

const FontBound& HeightBound::Font(int formatIndex)
{
    const auto found = fonts_.constFind(formatIndex);
    if (found != fonts_.constEnd())
        return *found;
    const QFont font = formats_.value(formatIndex).toCharFormat().font().resolve(document_.defaultFont());
    const QFontMetricsF metrics(font);
    const double em = std::max({metrics.height(), font.pointSizeF() * 4 / 3, double(font.pixelSize())});
    FontBound bound;
    bound.lineHeight = kFallbackRoom * std::max(metrics.lineSpacing(), em);
    bound.advance = kFallbackRoom * std::max(metrics.maxWidth(), em);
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
