// Helpers that load RTF text and look into the resulting document.
#pragma once

#include "platform/rtf/RtfDocument.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvaro::test {

inline std::unique_ptr<QTextDocument> Load(const QByteArray& rtf, bool* isRtf = nullptr)
{
    auto document = std::make_unique<QTextDocument>();
    const bool result = LoadRtfDocument(rtf, *document);
    if (isRtf)
        *isRtf = result;
    return document;
}

// The text of every block, table cells included, one line each.
inline QString ShownText(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    while (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

inline std::vector<QTextFragment> Fragments(const QTextDocument& document)
{
    std::vector<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                fragments.push_back(it.fragment());
    return fragments;
}

// The format of the first fragment holding `text`.
inline QTextCharFormat FormatOf(const QTextDocument& document, const QString& text)
{
    for (const QTextFragment& fragment : Fragments(document))
        if (fragment.text().contains(text))
            return fragment.charFormat();
    ADD_FAILURE() << "no fragment holds \"" << text.toStdString() << "\" in \""
                  << ShownText(document).toStdString() << "\"";
    return {};
}

inline QTextBlock BlockWith(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    ADD_FAILURE() << "no block holds \"" << text.toStdString() << "\"";
    return {};
}

// The tables of the document's top level.
inline int TableCount(const QTextDocument& document)
{
    int count = 0;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        count += qobject_cast<QTextTable*>(frame) != nullptr;
    return count;
}

// The image formats of the document, in order.
inline std::vector<QTextImageFormat> Images(const QTextDocument& document)
{
    std::vector<QTextImageFormat> images;
    for (const QTextFragment& fragment : Fragments(document))
        if (fragment.charFormat().isImageFormat())
            for (int i = 0; i < fragment.length(); ++i)
                images.push_back(fragment.charFormat().toImageFormat());
    return images;
}

// The text of a block; a picture shows as "<img>".
inline QString BlockText(const QTextBlock& block)
{
    return block.text().replace(QChar::ObjectReplacementCharacter, QStringLiteral("<img>"));
}

// A table as "[a|b][c|d]": one bracket a row, cells split by "|", paragraphs
// of a cell by "/".
inline QString TableLayout(const QTextTable& table)
{
    QString layout;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            QStringList paragraphs;
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                paragraphs << BlockText(it.currentBlock());
            cells << paragraphs.join(u'/');
        }
        layout += u'[' + cells.join(u'|') + u']';
    }
    return layout;
}

// The document as lines: a paragraph or a table each.
inline QString Layout(const QTextDocument& document)
{
    QStringList lines;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            lines << TableLayout(*table);
        else if (it.currentBlock().isValid())
            lines << BlockText(it.currentBlock());
    }
    return lines.join(u'\n');
}

// The bytes of `image` saved in `format`, as a file of that format holds them.
inline QByteArray Encoded(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture `width` by `height` pixels of one colour.
inline QImage Filled(int width, int height, const QColor& colour,
                     QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

} // namespace kelvaro::test
