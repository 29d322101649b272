#include "info/PagePrinter.h"

#include "platform/core/Errors.h"
#include "platform/rtf/RtfDocument.h"
#include "platform/rtf/RtfTableLayout.h"

#include <QAbstractTextDocumentLayout>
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

// A running header or footer stands this far from the sheet's edge, as word
// processors place it, or at the printer's least margin if that is more.
constexpr double kPartDistancePoints = 36;
// Room between a header or footer and the page's text, in points.
constexpr double kPartGapPoints = 6;
// The text keeps at least this much of a sheet, however large the margins
// the page asks for, in points.
constexpr double kLeastBodyPoints = 72;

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

} // namespace

void PrintPage(const QTextDocument& page, QPrinter& printer)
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
    body->setDocumentMargin(0);
    rtf::FitTablesToWidth(*body, area.width());
    body->setPageSize(QSizeF(area.width(), bodyHeight));
    const int sheets = std::max(1, body->pageCount());

    QPainter painter;
    if (!painter.begin(&printer))
        throw KelvaroError("The page could not be printed");
    const double scale = printer.resolution() / screenDpi;
    painter.scale(scale, scale);
    const auto draw = [&](QTextDocument* part, double top) {
        if (part == nullptr)
            return;
        painter.save();
        painter.translate(0, top);
        part->drawContents(&painter);
        painter.restore();
    };
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0 && !printer.newPage())
            break;
        QTextDocument* header = headers.For(sheet);
        QTextDocument* footer = footers.For(sheet);
        for (QTextDocument* part : {header, footer})
            if (part)
                NumberSheet(*part, sheet, sheets);
        draw(header, headerTop);
        if (footer)
            draw(footer, footerBottom - footer->size().height());
        painter.save();
        painter.translate(0, bodyTop - sheet * bodyHeight);
        body->drawContents(&painter, QRectF(0, sheet * bodyHeight, area.width(), bodyHeight));
        painter.restore();
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw KelvaroError("The page could not be printed");
}

} // namespace kelvaro
