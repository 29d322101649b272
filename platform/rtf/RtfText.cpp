#include "platform/rtf/RtfText.h"

namespace kelvaro::rtf {

namespace {

// Windows code page 1252 differs from Latin-1 only in 0x80..0x9F.
char16_t Cp1252(unsigned char byte)
{
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Byte 0x85 takes entry 5, 0x2026. The bytes of this range that have no character in the code
    // page keep their own value as a control code.
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

// The Symbol font puts Greek letters on the Latin ones and a bullet at 0xB7.
char16_t SymbolChar(unsigned char byte)
{
    // Indexed by the letter's place in the Latin alphabet. The Greek letters do not follow in
    // their own order ('C' gives 0x03A7), so adding a fixed offset would not do.
    static constexpr char16_t kUpper[26] = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
        0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1,
        0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396,
    };
    static constexpr char16_t kLower[26] = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
        0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1,
        0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    };
    if (byte >= 'A' && byte <= 'Z')
        return kUpper[byte - 'A'];
    if (byte >= 'a' && byte <= 'z')
        return kLower[byte - 'a'];
    if (byte == 0xB7)
        return 0x2022;
    return Cp1252(byte);
}

// The list bullets and the signs that word processors take from the
// Wingdings font most; others read as a bullet.
char16_t WingdingsChar(unsigned char byte)
{
    switch (byte) {
    case 0x4A:
        return 0x263A; // smiling face
    case 0x4C:
        return 0x2639; // frowning face
    case 0xDF:
        return 0x2190; // arrows left, right, up and down
    case 0xE0:
        return 0x2192;
    case 0xE1:
        return 0x2191;
    case 0xE2:
        return 0x2193;
    case 0xE8:
        return 0x2794; // heavy arrow
    case 0xFB:
        return 0x2717; // ballot x
    case 0xFD:
        return 0x2612; // ballot boxes with x and with check
    case 0xFE:
        return 0x2611;
    case 0x6C:
        return 0x25CF; // black circle
    case 0x6E:
        return 0x25A0; // black square
    case 0x71:
        return 0x2751; // shadowed square
    case 0x76:
        return 0x2756; // diamond
    case 0xA7:
        return 0x25AA; // small square
    case 0xD8:
        return 0x27A2; // arrowhead
    case 0xFC:
        return 0x2713; // check mark
    default:
        return 0x2022;
    }
}

// The code pages decoded byte by byte here rather than by Qt.
char16_t SingleByteChar(unsigned char byte, int codePage)
{
    switch (codePage) {
    case kCodePageSymbol:
        return SymbolChar(byte);
    case kCodePageWingdings:
        return WingdingsChar(byte);
    default:
        return Cp1252(byte);
    }
}

QByteArray CodecName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        // Fits the Windows pages, as 1251 gives "windows-1251". A number without a codec gives a
        // name that Qt rejects, which Decode handles.
        return "windows-" + QByteArray::number(codePage);
    }
}

// Replaces halves of surrogate pairs that have no partner.
void RepairSurrogates(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper pair is stepped over as a whole; otherwise its second half would be looked at
        // alone and replaced. 0xD83D followed by 0xDE00 stays, while 0xD83D followed by 'a'
        // becomes the replacement character and 'a'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

} // namespace

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI: Windows' Western code page, whatever the document's is
        return 1252;
    case 2:
        return kCodePageSymbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // the document's code page
    }
}

QString ByteDecoder::Decode(const QByteArray& bytes, int codePage)
{
    QString text;
    if (codePage == 1252 || codePage == kCodePageSymbol || codePage == kCodePageWingdings) {
        text.reserve(bytes.size());
        for (char c : bytes)
            text += QChar(SingleByteChar(static_cast<unsigned char>(c), codePage));
        return text;
    }
    // A decoder that turns out invalid is kept too, so an unknown code page is looked up by name
    // only once.
    auto it = decoders_.find(codePage);
    if (it == decoders_.end())
        it = decoders_.emplace(codePage, QStringDecoder(CodecName(codePage).constData())).first;
    QStringDecoder& decoder = it->second;
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    text = decoder.decode(bytes);
    // Drops an unfinished multi-byte character, which would otherwise join the first bytes of the
    // next, unrelated text. All bytes of one character must therefore come in the same call.
    decoder.resetState();
    return text;
}

void TextSink::DecodeBytes(ByteDecoder& decoder, int codePage)
{
    if (!bytes.isEmpty()) {
        // The bytes were gathered after the text already here, so they go at its end.
        text += decoder.Decode(bytes, codePage);
        bytes.clear();
    }
}

QString TextSink::Take(ByteDecoder& decoder, int codePage)
{
    DecodeBytes(decoder, codePage);
    QString result = std::move(text);
    text.clear();
    // Done on the whole text only, because the two halves of a pair can arrive as separate
    // characters and an earlier repair would replace both.
    RepairSurrogates(result);
    return result;
}

} // namespace kelvaro::rtf
