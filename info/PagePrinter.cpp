#include "info/PagePrinter.h"

#include "info/MissingCharacters.h"
#include "info/PagePalette.h"
#include "info/SheetBreaks.h"
#include "platform/core/Errors.h"
#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfTableLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace kelvaro {

namespace {

// What a print that could not be made or finished says.
KelvaroError PrintFailed()
{
    return KelvaroError(
        QCoreApplication::translate("kelvaro::PagePrinter", "The page could not be printed").toStdString());
}

// A running header or footer stands this far from the sheet's edge, as word
// processors place it, or at the printer's least margin if that is more.
constexpr double kPartDistancePoints = 36;
// Room between a header or footer and the page's text, in points.
constexpr double kPartGapPoints = 6;
// The text keeps at least this much of a sheet, however large the margins
// the page asks for, in points.
constexpr double kLeastBodyPoints = 72;
// The letter spacing, in per cent of the letters' own widths, that keeps Qt
// from joining letters into ligatures (see PrintPlainLetters).
constexpr double kPlainLetterSpacing = 100.001;
// How far inside a sheet's band of the page a line has to reach to be drawn
// on that sheet, in pixels: less than any line is high.
constexpr double kBandInset = 0.5;

struct Parts {
    std::unique_ptr<QTextDocument> all, first, left;

    // The part for a sheet (from 0): the first sheet's, the left sheets' (even
    // numbers), else the one for all.
    QTextDocument* For(int sheet) const
    {
        if (sheet == 0 && first)
            return first.get();
        if (sheet % 2 == 1 && left)
            return left.get();
        return all.get();
    }

    double Height() const
    {
        double height = 0;
        for (const auto* part : {all.get(), first.get(), left.get()})
            if (part)
                height = std::max(height, part->size().height());
        return height;
    }
};

std::unique_ptr<QTextDocument> Part(const QTextDocument& page, const char* name, double width)
{
    const auto* part = page.findChild<QTextDocument*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (part == nullptr)
        return nullptr;
    std::unique_ptr<QTextDocument> copy(part->clone());
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    return copy;
}

// Shows the sheet's number (from 1) and the number of sheets in place of the
// PAGE and NUMPAGES fields of a header or footer.
void NumberSheet(QTextDocument& part, int sheet, int sheets)
{
    struct Field {
        int position, length;
        QString number;
        QTextCharFormat format;
    };
    std::vector<Field> fields;
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto field = static_cast<PageField>(fragment.charFormat().intProperty(kPageFieldProperty));
            if (field != PageField::None)
                fields.push_back({fragment.position(), fragment.length(),
                                  QString::number(field == PageField::Number ? sheet + 1 : sheets),
                                  fragment.charFormat()});
        }
    }
    // From the last, so that the positions before stay where they were.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        QTextCursor cursor(&part);
        cursor.setPosition(field->position);
        cursor.setPosition(field->position + field->length, QTextCursor::KeepAnchor);
        cursor.insertText(field->number, field->format);
    }
}

// The page's margins where the printer can print them: each at least the
// printer's least margin, and the text keeping some room on the sheet.
QMarginsF SheetMargins(const QTextDocument& page, const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const QSizeF sheet = layout.fullRect().size();
    QMarginsF margins = PrintMargins(page);
    margins = QMarginsF(std::max(margins.left(), least.left()), std::max(margins.top(), least.top()),
                        std::max(margins.right(), least.right()), std::max(margins.bottom(), least.bottom()));
    if (margins.left() + margins.right() > sheet.width() - kLeastBodyPoints ||
        margins.top() + margins.bottom() > sheet.height() - kLeastBodyPoints)
        return least;
    return margins;
}

// The sheets to print, from 0, in the order to print them: all of them, or
// those of the range the print dialog gave (its numbers count from 1), first
// to last or last to first as the dialog asks. Throws KelvaroError when the
// range holds none of the page's sheets.
std::vector<int> SheetsToPrint(const QPrinter& printer, int sheets)
{
    int first = 0, last = sheets - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage() - 1);
    }
    if (first > last)
        throw KelvaroError((sheets == 1
                                ? QCoreApplication::translate(
                                      "kelvaro::PagePrinter",
                                      "There is nothing to print in the range chosen: the page has 1 sheet")
                                : QCoreApplication::translate(
                                      "kelvaro::PagePrinter",
                                      "There is nothing to print in the range chosen: the page has %1 sheets")
                                      .arg(sheets))
                               .toStdString());
    std::vector<int> order;
    for (int sheet = first; sheet <= last; ++sheet)
        order.push_back(sheet);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(order.begin(), order.end());
    return order;
}

// Keeps only the selected part of the page when the print dialog asks for
// the selection.
void KeepSelection(QTextDocument& body, const QPrinter& printer, const QTextCursor& selection)
{
    if (printer.printRange() != QPrinter::Selection || selection.isNull() || !selection.hasSelection())
        return;
    QTextCursor cursor(&body);
    cursor.setPosition(selection.selectionEnd());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(0);
    cursor.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Qt draws "fi", "fl", "ff" and the like as one ligature glyph, which a PDF
// names by the ligature's own character (U+FB01 ...), so a search for
// "files" would not find it. Qt leaves out the ligatures a script can do
// without when the letters are spaced, so the text is spaced by a
// hundred-thousandth of its width, which no eye or line break sees. Text
// that is spaced already keeps its own spacing.
void PrintPlainLetters(QTextDocument& document)
{
    QTextCharFormat spaced;
    spaced.setFontLetterSpacingType(QFont::PercentageSpacing);
    spaced.setFontLetterSpacing(kPlainLetterSpacing);
    QFont font = document.defaultFont();
    font.setLetterSpacing(QFont::PercentageSpacing, kPlainLetterSpacing);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacing() != 0 &&
                !(format.fontLetterSpacingType() == QFont::PercentageSpacing &&
                  format.fontLetterSpacing() == 100))
                continue;
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(spaced);
        }
    cursor.endEditBlock();
}

// Draws the part of `document` from `top` down `height` pixels with its top
// at the painter's origin, in the colours of a printed page. Only the lines
// that lie in that band are drawn: the line that starts at its foot belongs
// to the next sheet, and one drawn here but clipped away would still be in
// the printed text. The borders of the table row at its top show `reach`
// pixels above it.
void DrawBand(QPainter& painter, QTextDocument& document, double top, double width, double height,
              double reach = 0)
{
    painter.save();
    painter.translate(0, -top);
    const QRectF band(0, top, width, height);
    painter.setClipRect(band.adjusted(0, -reach, 0, 0), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = PagePalette(context.palette);
    context.clip = band.adjusted(0, kBandInset, 0, -kBandInset);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

void PrintPage(const QTextDocument& page, QPrinter& printer, const QTextCursor& selection)
{
    const QMarginsF margins = SheetMargins(page, printer);
    printer.setPageMargins(margins, QPageLayout::Point);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();

    // The page is laid out in the screen's pixels and scaled to the printer
    // as a whole, so that every length (indents too, which Qt would not
    // scale) prints as it shows.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    const double pixelsPerPoint = screenDpi / 72.0;
    const QSizeF area = printer.pageRect(QPrinter::Point).size() * pixelsPerPoint;

    const Parts headers{Part(page, page_parts::kHeader, area.width()),
                        Part(page, page_parts::kHeaderFirst, area.width()),
                        Part(page, page_parts::kHeaderLeft, area.width())};
    const Parts footers{Part(page, page_parts::kFooter, area.width()),
                        Part(page, page_parts::kFooterFirst, area.width()),
                        Part(page, page_parts::kFooterLeft, area.width())};
    // A header starts at its distance from the sheet's top, above the text;
    // one too tall for the margin pushes the text down, as a footer pushes
    // it up.
    const double gap = kPartGapPoints * pixelsPerPoint;
    const double headerTop = (std::max(kPartDistancePoints, least.top()) - margins.top()) * pixelsPerPoint;
    const double footerBottom =
        area.height() + (margins.bottom() - std::max(kPartDistancePoints, least.bottom())) * pixelsPerPoint;
    const double headerHeight = headers.Height();
    const double footerHeight = footers.Height();
    const double bodyTop = headerHeight > 0 ? std::max(0.0, headerTop + headerHeight + gap) : 0;
    const double bodyBottom =
        footerHeight > 0 ? std::min(area.height(), footerBottom - footerHeight - gap) : area.height();
    const double bodyHeight = std::max(bodyBottom - bodyTop, kLeastBodyPoints * pixelsPerPoint / 2);

    const std::unique_ptr<QTextDocument> body(page.clone());
    body->setUndoRedoEnabled(false);
    KeepSelection(*body, printer, selection);
    ShowMissingCharacters(*body);
    PrintPlainLetters(*body);
    body->setDocumentMargin(0);
    rtf::FitTablesToWidth(*body, area.width());
    body->setTextWidth(area.width());
    const Sheets sheetBreaks = SheetBreaks(*body, bodyHeight);
    const std::vector<double>& breaks = sheetBreaks.breaks;
    const int sheets = int(breaks.size()) - 1;
    const std::vector<int> order = SheetsToPrint(printer, sheets);

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintFailed();
    const double scale = printer.resolution() / screenDpi;
    painter.scale(scale, scale);
    const auto drawPart = [&](QTextDocument* part, double top) {
        painter.save();
        painter.translate(0, top);
        DrawBand(painter, *part, 0, area.width(), part->size().height());
        painter.restore();
    };
    for (const int sheet : order) {
        if (sheet != order.front() && !printer.newPage())
            break;
        if (QTextDocument* header = headers.For(sheet)) {
            NumberSheet(*header, sheet, sheets);
            drawPart(header, headerTop);
        }
        if (QTextDocument* footer = footers.For(sheet)) {
            NumberSheet(*footer, sheet, sheets);
            drawPart(footer, footerBottom - footer->size().height());
        }
        painter.save();
        painter.translate(0, bodyTop);
        DrawBand(painter, *body, breaks[std::size_t(sheet)], area.width(),
                 sheetBreaks.feet[std::size_t(sheet)] - breaks[std::size_t(sheet)], sheetBreaks.reach);
        painter.restore();
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw PrintFailed();
}

} // namespace kelvaro
