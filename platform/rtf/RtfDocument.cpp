/*
 * Turns the bytes of a page into a filled QTextDocument, as RTF or as plain text depending on how
 * they begin. A load clears the document, reads into it with undo off, then adjusts tables and
 * spacing and checks the height. One layout budget is shared by the builder, the parser and that
 * last check. A refusal travels up as EDataError: the reading step empties the document, the next
 * level restores undo, and the file loader adds the file name.
 */
#include "platform/rtf/RtfDocument.h"

#include "platform/core/Errors.h"
#include "platform/qt/BoundedFile.h"
#include "platform/rtf/RtfBuilder.h"
#include "platform/rtf/RtfFormats.h"
#include "platform/rtf/RtfLayoutBudget.h"
#include "platform/rtf/RtfLimits.h"
#include "platform/rtf/RtfPageHeight.h"
#include "platform/rtf/RtfParser.h"
#include "platform/rtf/RtfTableLayout.h"
#include "platform/rtf/RtfText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <string_view>

namespace kelvaro {

namespace {

bool StartsAsRtf(const QByteArray& data)
{
    // Empty or all-blank data runs off the end here; mid() then gives an empty array, which
    // compares unequal.
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

// Leaves the document with nothing of a page read before.
void Clear(QTextDocument& document)
{
    // clear() removes the content only; the margins property, the default text option and the
    // child documents outlive it and are reset one by one below.
    document.clear();
    // Setting an invalid QVariant removes the property, so PrintMargins falls back to the
    // defaults.
    document.setProperty(rtf::kPrintMarginsProperty, QVariant());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(QTextOption().tabStopDistance());
    document.setDefaultTextOption(option);
    // A part that the page did not have is found as null, and deleting null does nothing.
    for (const char* name : {page_parts::kHeader, page_parts::kHeaderFirst, page_parts::kHeaderLeft,
                             page_parts::kFooter, page_parts::kFooterFirst, page_parts::kFooterLeft})
        delete document.findChild<QTextDocument*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Reads the page into the document in one edit; a refused page leaves the
// document empty. The tables' frames are known only once the edit has ended,
// so tables are fitted and the page's height bounded after it, still before
// anything lays the page out.
void ReadRtf(const QByteArray& data, QTextDocument& document)
{
    rtf::LayoutBudget budget;
    QTextCursor batch(&document);
    batch.beginEditBlock();
    // Builder and parser live only inside this block, so both are destroyed before the edit ends,
    // whether reading succeeds or is refused.
    try {
        rtf::Builder builder(document, budget);
        rtf::Parser parser(builder, budget);
        // The view borrows the bytes and takes their length explicitly, so a zero byte does not
        // end the page early.
        parser.Read(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    } catch (const EDataError&) {
        batch.endEditBlock();
        Clear(document);
        throw;
    }
    batch.endEditBlock();
    try {
        rtf::FitTablesToWidth(document, rtf_limits::kMinTextWidth);
        rtf::KeepSpaceAfterTables(document);
        rtf::AddUpSpaceBetweenParagraphs(document);
        for (QTextDocument* part : document.findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly))
            rtf::AddUpSpaceBetweenParagraphs(*part);
        // Taken last, so the bound sees tables and spacing as the steps above left them. Each
        // header or footer is held to the limit by itself, not added to the page.
        budget.PageHeight(rtf::PageHeightBound(document, rtf_limits::kMinTextWidth));
        for (const QTextDocument* part : document.findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly))
            budget.PageHeight(rtf::PageHeightBound(*part, rtf_limits::kMinTextWidth));
    } catch (const EDataError&) {
        Clear(document);
        throw;
    }
}

// Text that is not a rich-text page: UTF-8, else Windows code page 1252.
QString PlainText(const QByteArray& data)
{
    // Stateless makes a sequence cut off at the end an error instead of input to be continued:
    // "caf" and a final byte E9 fails here and is read as code page 1252, giving "café".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    rtf::ByteDecoder decoder;
    return decoder.Decode(data, 1252);
}

} // namespace

QMarginsF PrintMargins(const QTextDocument& page)
{
    const QVariant own = page.property(rtf::kPrintMarginsProperty);
    if (own.canConvert<QMarginsF>())
        return own.value<QMarginsF>();
    using namespace rtf;
    // A point is 20 twips, so the defaults become 90 points left and right and 72 at the top and
    // bottom.
    return QMarginsF(kDefaultMarginLeftRight, kDefaultMarginTopBottom, kDefaultMarginLeftRight,
                     kDefaultMarginTopBottom) /
           20.0;
}

bool LoadRtfDocument(const QByteArray& data, QTextDocument& document)
{
    Clear(document);
    const bool undo = document.isUndoRedoEnabled();
    // Filling the page must not become a step the user can undo; the caller's setting is put back
    // on both ways out.
    document.setUndoRedoEnabled(false);
    const bool rtf = StartsAsRtf(data);
    try {
        if (rtf)
            ReadRtf(data, document);
        else
            document.setPlainText(PlainText(data));
    } catch (const EDataError&) {
        document.setUndoRedoEnabled(undo);
        throw;
    }
    document.setUndoRedoEnabled(undo);
    return rtf;
}

void LoadRtfFile(const QString& fileName, QTextDocument& document)
{
    // Read outside the try, so a file that cannot be opened keeps its own error and is not
    // reported as a refused page.
    const QByteArray data = ReadDataFile(fileName, FileLimit::kPage);
    try {
        LoadRtfDocument(data, document);
    } catch (const EDataError& refused) {
        throw EDataError(
            ("Cannot show the page " + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()))
                .toStdString() +
            ": " + refused.what());
    }
}

} // namespace kelvaro
