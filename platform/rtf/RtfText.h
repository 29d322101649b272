// Turning the bytes of a rich-text page into text: the code pages that fonts
// and the document name, and the text a destination gathers from bytes and
// from Unicode characters.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace kelvaro::rtf {

// Code pages with a decoding of their own.
constexpr int kCodePageSymbol = -2;    // the Symbol font
constexpr int kCodePageWingdings = -3; // the Wingdings fonts

// The code page of a font's \fcharset; 0 for the document's code page, which
// a font of the default character set (1) or an unknown one reads in.
int CodePageOfCharset(int charset);

// Turns bytes of a code page into text; unknown code pages read as Latin-1.
class ByteDecoder {
public:
    QString Decode(const QByteArray& bytes, int codePage);

private:
    std::map<int, QStringDecoder> decoders_;
};

// Text gathered from bytes of a code page and from Unicode characters.
struct TextSink {
    QByteArray bytes;
    QString text;

    bool Empty() const { return bytes.isEmpty() && text.isEmpty(); }
    qsizetype Size() const { return bytes.size() + text.size(); }
    // Decodes the bytes gathered so far, before a character is added as text.
    void DecodeBytes(ByteDecoder& decoder, int codePage);
    // The whole text, halves of surrogate pairs without a partner replaced;
    // the sink is empty afterwards.
    QString Take(ByteDecoder& decoder, int codePage);
};

} // namespace kelvaro::rtf
