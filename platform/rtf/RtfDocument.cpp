#include "rtf/RtfDocument.h"

#include "core/Errors.h"
#include "qt/BoundedFile.h"
#include "rtf/RtfBuilder.h"
#include "rtf/RtfLayoutBudget.h"
#include "rtf/RtfParser.h"
#include "rtf/RtfText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>

namespace kelvaro {

namespace {

bool StartsAsRtf(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

// Reads the page into the document in one edit; a refused page leaves the
// document empty.
void ReadRtf(const QByteArray& data, QTextDocument& document)
{
    QTextCursor batch(&document);
    batch.beginEditBlock();
    try {
        rtf::LayoutBudget budget;
        rtf::Builder builder(document, budget);
        rtf::Parser parser(builder, budget);
        parser.Read(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    } catch (const EDataError&) {
        batch.endEditBlock();
        document.clear();
        throw;
    }
    batch.endEditBlock();
}

// Text that is not a rich-text page: UTF-8, else Windows code page 1252.
QString PlainText(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    rtf::ByteDecoder decoder;
    return decoder.Decode(data, 1252);
}

} // namespace

bool LoadRtfDocument(const QByteArray& data, QTextDocument& document)
{
    document.clear();
    const bool undo = document.isUndoRedoEnabled();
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
