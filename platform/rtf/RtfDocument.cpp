#include "rtf/RtfDocument.h"

#include "qt/BoundedFile.h"
#include "core/Errors.h"
#include "rtf/RtfLimits.h"
#include "rtf/RtfTokenizer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace kelvaro {

namespace {

using namespace rtf_limits;

constexpr int kTwipsPerPixel = 15; // 1440 twips an inch, 96 pixels an inch

// Code pages with a decoding of their own.
constexpr int kCodePageSymbol = -2;    // the Symbol font
constexpr int kCodePageWingdings = -3; // the Wingdings fonts

int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

double TwipsToPixels(int twips) { return static_cast<double>(Clamp(twips, -kMaxTwips, kMaxTwips)) / kTwipsPerPixel; }

// Windows code page 1252 differs from Latin-1 only in 0x80..0x9F.
char16_t Cp1252(unsigned char byte)
{
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

// The Symbol font puts Greek letters on the Latin ones and a bullet at 0xB7.
char16_t SymbolChar(unsigned char byte)
{
    static constexpr char16_t kUpper[26] = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
        0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396,
    };
    static constexpr char16_t kLower[26] = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
        0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    };
    if (byte >= 'A' && byte <= 'Z')
        return kUpper[byte - 'A'];
    if (byte >= 'a' && byte <= 'z')
        return kLower[byte - 'a'];
    if (byte == 0xB7)
        return 0x2022;
    return Cp1252(byte);
}

// The list bullets that word processors take from the Wingdings font.
char16_t WingdingsChar(unsigned char byte)
{
    switch (byte) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6E: return 0x25A0; // black square
    case 0x71: return 0x2751; // shadowed square
    case 0x76: return 0x2756; // diamond
    case 0xA7: return 0x25AA; // small square
    case 0xD8: return 0x27A2; // arrowhead
    case 0xFC: return 0x2713; // check mark
    default: return 0x2022;
    }
}

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 2: return kCodePageSymbol;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // the document's code page
    }
}

QByteArray CodecName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

// Turns bytes of a code page into text; unknown code pages read as Latin-1.
class ByteDecoder {
public:
    QString Decode(const QByteArray& bytes, int codePage)
    {
        QString text;
        if (codePage == 1252 || codePage == kCodePageSymbol || codePage == kCodePageWingdings) {
            text.reserve(bytes.size());
            for (char c : bytes) {
                const auto byte = static_cast<unsigned char>(c);
                text += QChar(codePage == kCodePageSymbol      ? SymbolChar(byte)
                              : codePage == kCodePageWingdings ? WingdingsChar(byte)
                                                               : Cp1252(byte));
            }
            return text;
        }
        auto it = decoders_.find(codePage);
        if (it == decoders_.end())
            it = decoders_.emplace(codePage, QStringDecoder(CodecName(codePage).constData())).first;
        QStringDecoder& decoder = it->second;
        if (!decoder.isValid())
            return QString::fromLatin1(bytes);
        text = decoder.decode(bytes);
        decoder.resetState();
        return text;
    }

private:
    std::map<int, QStringDecoder> decoders_;
};

// Replaces halves of surrogate pairs that have no partner.
void RepairSurrogates(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// Text gathered from bytes of a code page and from Unicode characters.
struct TextSink {
    QByteArray bytes;
    QString text;

    bool Empty() const { return bytes.isEmpty() && text.isEmpty(); }
    void DecodeBytes(ByteDecoder& decoder, int codePage)
    {
        if (!bytes.isEmpty()) {
            text += decoder.Decode(bytes, codePage);
            bytes.clear();
        }
    }
    QString Take(ByteDecoder& decoder, int codePage)
    {
        DecodeBytes(decoder, codePage);
        QString result = std::move(text);
        text.clear();
        RepairSurrogates(result);
        return result;
    }
};

enum class Destination {
    Text,             // shown in the document
    Skip,             // read past
    SkipAlternative,  // read past, except an alternative result (\result, \ud)
    FontTable,
    ColorTable,
    FieldInstruction,
    Picture,
};

struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int foreground = -1; // colour table index, -1 none
    int background = -1;
    int highlight = -1;
    QString link; // target of the hyperlink this text belongs to
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: 0 single, > 0 at least, < 0 exactly
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false; // \pagebb
    // Tab stops (\tx, twips from the left of the text) with their kinds.
    std::array<std::pair<int, QTextOption::TabType>, kMaxTabs> tabs{};
    int tabCount = 0;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// Sides of a table cell, in the order of the arrays below.
enum Side { kTop, kLeft, kBottom, kRight };

struct CellBorder {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int width = 15; // twips
    int colour = -1; // colour table index, -1 automatic (black)
};

// A cell of a row definition: its borders (\clbrdr) and padding (\clpad).
struct CellDefinition {
    std::array<CellBorder, 4> borders{};
    std::array<int, 4> padding{-1, -1, -1, -1}; // twips, -1 the row's
};

struct Group {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \uc
    int field = -1;      // index of the field this group belongs to
};

struct FontInfo {
    QString name;
    int codePage = 0; // 0: the document's code page
};

struct Field {
    QString instruction;
};

struct Picture {
    bool active = false;
    std::size_t depth = 0; // group depth of the \pict group
    bool png = false;
    bool jpeg = false;
    bool tooLarge = false;
    bool shown = false; // its group sits in shown text
    int width = 0, height = 0;         // \picw \pich
    int goalWidth = 0, goalHeight = 0; // twips
    int scaleX = 100, scaleY = 100;    // per cent
    QByteArray data;
    int pendingNibble = -1;
};

// The target of a HYPERLINK field instruction when it is a web or mail address.
QString HyperlinkTarget(const QString& instruction)
{
    QStringList words;
    QString current;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : instruction) {
        if (c == u'"') {
            if (quoted) {
                words << current;
                current.clear();
                inWord = false;
            }
            quoted = !quoted;
            continue;
        }
        if (!quoted && c.isSpace()) {
            if (inWord)
                words << current;
            current.clear();
            inWord = false;
            continue;
        }
        current += c;
        inWord = !quoted;
    }
    if (inWord || (quoted && !current.isEmpty()))
        words << current;

    if (words.isEmpty() || words.front().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.startsWith(u'\\')) {
            // \l names a place inside the document; it and the other switches
            // with an argument (\o tooltip, \t frame) are not the address.
            if (word == u"\\l")
                return {};
            if (word == u"\\o" || word == u"\\t")
                ++i;
            continue;
        }
        if (target.isEmpty())
            target = word.trimmed();
    }
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https" && scheme != u"mailto"))
        return {};
    if (scheme != u"mailto" && url.host().isEmpty())
        return {};
    return target;
}

// Destinations that are read past: document information, styles, headers and
// footers, notes, list definitions, shapes, bookmarks and the like.
bool SkippedDestination(std::string_view word)
{
    static constexpr std::string_view kSkipped[] = {
        "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "pn", "pnseclvl",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "generator", "pgdsctbl", "filetbl",
        "themedata", "colorschememapping", "latentstyles", "datastore", "mmathPr", "nonshppict", "shp",
        "shpinst", "shptxt", "shprslt", "template", "author", "operator", "title", "subject", "keywords",
        "comment", "doccomm", "company", "category", "manager", "hlinkbase", "private", "bkmkstart", "bkmkend",
        "fchars", "lchars", "tc", "tcn", "xe", "txe", "rxe", "falt", "panose", "fontemb", "fontfile",
        "objdata", "listpicture", "docvar", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
        "sp", "sn", "sv", "blipuid", "pgptbl", "protusertbl", "userprops", "defchp", "defpap", "wgrffmtfilter",
        "background", "passwordhash", "nesttableprops", "printim", "buptim", "creatim", "revtim", "mhtmltag",
        "htmltag", "xmlopen", "xmlclose", "xmlattrname", "xmlattrvalue", "ud_ansi", "pntxta", "pntxtb",
    };
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

constexpr char16_t kZeroWidthSpace = 0x200B;

double FontPixels(int halfPoints) { return halfPoints * 2.0 / 3.0; } // 96 pixels an inch

// What the page will cost to lay out, estimated while it is read, so that a
// page that would freeze or exhaust the program is refused before Qt lays it
// out. Text is laid out in lines of `width` pixels; a character takes its font
// size in width (no more than a line) and a line the height of its largest
// font. Lines broken at word ends waste at most half of each line.
class LayoutBudget {
public:
    // Counts a character; true when a word has grown so long that it needs a
    // place to break before this character.
    bool Char(bool breaksWord, double fontPx, double width)
    {
        if (++shownChars_ > kMaxShownChars)
            Refuse(QStringLiteral("it holds more than %1 characters").arg(kMaxShownChars));
        if (++paragraphChars_ > kMaxParagraphChars)
            Refuse(QStringLiteral("a paragraph holds more than %1 characters").arg(kMaxParagraphChars));
        wordChars_ = breaksWord ? 0 : wordChars_ + 1;
        AddWidth(fontPx, width);
        fontPx_ = std::max(fontPx_, fontPx);
        if (wordChars_ <= kMaxWordChars)
            return false;
        wordChars_ = 1;
        return true;
    }

    void Picture(double shownWidth, double shownHeight, double width)
    {
        AddWidth(shownWidth, width);
        pictureHeight_ += shownHeight;
    }

    // Ends the paragraph in hand; `fontPx` is the size of its paragraph mark.
    void EndParagraph(const ParaState& para, double fontPx)
    {
        if (++paragraphs_ > kMaxParagraphs)
            Refuse(QStringLiteral("it has more than %1 paragraphs").arg(kMaxParagraphs));
        double lineHeight = 1.3 * std::max(fontPx_, fontPx);
        const double spacing = std::abs(static_cast<double>(std::clamp(para.lineSpacing, -kMaxTwips, kMaxTwips))) / kTwipsPerPixel;
        if (para.lineSpacing > 0 && para.lineMultiple)
            lineHeight *= std::max(1.0, para.lineSpacing / 240.0);
        else if (para.lineSpacing > 0)
            lineHeight = std::max(lineHeight, spacing);
        else if (para.lineSpacing < 0)
            lineHeight = spacing;
        const double margins = static_cast<double>(std::clamp(para.spaceBefore, 0, kMaxTwips) + std::clamp(para.spaceAfter, 0, kMaxTwips)) / kTwipsPerPixel;
        const double lines = lines_ <= 1 ? 1 : 2 * lines_;
        height_ += lines * lineHeight + pictureHeight_ + margins;
        if (height_ > kMaxPageHeight)
            Refuse(QStringLiteral("it would be more than %1 pixels long").arg(kMaxPageHeight, 0, 'f', 0));
        lines_ = pictureHeight_ = fontPx_ = 0;
        paragraphChars_ = wordChars_ = 0;
    }

    void Cell(int cellsOfRow)
    {
        if (cellsOfRow > kMaxTableColumns)
            Refuse(QStringLiteral("a table row has more than %1 cells").arg(kMaxTableColumns));
    }

    void Table(const QTextTable& table)
    {
        if (table.rows() * table.columns() > kMaxTableCells)
            Refuse(QStringLiteral("a table has more than %1 cells").arg(kMaxTableCells));
    }

    void Fonts(qsizetype count)
    {
        if (count > kMaxFonts)
            Refuse(QStringLiteral("it names more than %1 fonts").arg(kMaxFonts));
    }

    // Counts a format of text or paragraphs, known by a key of its settings.
    void Format(const QString& key)
    {
        formats_.insert(key);
        if (formats_.size() > kMaxFormats)
            Refuse(QStringLiteral("it uses more than %1 text formats").arg(kMaxFormats));
    }

    void Face(int font, int halfPoints, bool bold, bool italic)
    {
        faces_.insert(QStringLiteral("%1 %2 %3%4").arg(font).arg(halfPoints).arg(int(bold)).arg(int(italic)));
        if (faces_.size() > kMaxFaces)
            Refuse(QStringLiteral("it uses more than %1 font faces").arg(kMaxFaces));
    }

private:
    [[noreturn]] static void Refuse(const QString& why) { throw EDataError(why.toStdString()); }

    void AddWidth(double itemWidth, double width)
    {
        width = std::max(width, 1.0);
        lines_ += std::min(itemWidth, width) / width;
    }

    int shownChars_ = 0;
    int paragraphs_ = 0;
    int paragraphChars_ = 0;
    int wordChars_ = 0;
    double lines_ = 0;        // lines the paragraph in hand fills
    double fontPx_ = 0;       // its largest font
    double pictureHeight_ = 0; // its pictures, one above the other
    double height_ = 0;       // the paragraphs ended so far
    QSet<QString> formats_;
    QSet<QString> faces_;
};

// The side a word such as \clbrdrt or \trpaddl names after `prefix`, or -1.
int SideOf(std::string_view word, std::string_view prefix)
{
    if (word.size() != prefix.size() + 1 || !word.starts_with(prefix))
        return -1;
    switch (word.back()) {
    case 't': return kTop;
    case 'l': return kLeft;
    case 'b': return kBottom;
    case 'r': return kRight;
    default: return -1;
    }
}

class RtfReader {
public:
    explicit RtfReader(QTextDocument& document) : document_(document), cursor_(&document) {}

    void Read(std::string_view data);

private:
    Group& Top() { return stack_.back(); }
    Destination CurrentDestination() const { return stack_.empty() ? Destination::Skip : stack_.back().destination; }

    void OpenGroup();
    void CloseGroup();
    void OnWord(std::string_view word, bool hasParam, int param);
    void OnSymbol(char symbol);
    void OnText(std::string_view text);
    void OnByte(unsigned char byte);
    void OnUnicode(int param);
    void OnBinary(std::string_view data);

    bool CharacterWord(std::string_view word, bool hasParam, int param);
    bool CharacterFormatWord(std::string_view word, bool hasParam, int param);
    bool ParagraphWord(std::string_view word, bool hasParam, int param);
    bool TableWord(std::string_view word, bool hasParam, int param);
    bool DestinationWord(std::string_view word);

    // Output to the document.
    bool ShowsText() const { return CurrentDestination() == Destination::Text && !stack_.back().chars.hidden; }
    void AppendBytes(std::string_view bytes);
    void AppendChar(char16_t c);
    void Flush();
    void EnsureContext(bool openParagraph = true);
    void StartPendingRow();
    void EnterCell();
    bool ParagraphOpen() const;
    void ApplyBlockFormat(const ParaState& para, const CharState& chars);
    void EndParagraph();
    void PageBreak();
    void EndCell();
    void EndRow();
    void StartTable();
    void EndTable();
    void ApplyRowDefinition();
    QTextTableCellFormat CellFormat(const CellDefinition& cell) const;
    void FinishPicture();
    void StoreFont();
    double LineWidth() const;
    void CountChar(char16_t c);

    int FontCodePage(int font) const;
    bool IsSymbolFont(int font) const;
    QTextCharFormat CharFormat(const CharState& chars) const;
    QTextBlockFormat BlockFormat(const ParaState& para) const;
    QColor Colour(int index) const;

    QTextDocument& document_;
    QTextCursor cursor_;
    ByteDecoder decoder_;

    std::vector<Group> stack_;
    std::size_t overflowDepth_ = 0; // groups opened beyond the depth limit
    std::size_t lastSignificant_ = 0;
    bool starPending_ = false;
    int skipChars_ = 0; // fallback characters of \u still to skip

    // Document properties.
    int codePage_ = 1252;
    int defaultFont_ = -1;
    QHash<int, FontInfo> fonts_;
    std::vector<QColor> colours_;

    // Text waiting to be written, all in one format.
    TextSink pending_;
    CharState pendingChars_;
    bool pageBreakBefore_ = false;
    bool paragraphPending_ = false; // a \par whose next paragraph has not begun
    ParaState lastPara_; // of the paragraph that last received content

    // Font and colour table entries being read.
    int fontNumber_ = 0;
    int fontCharset_ = -1;
    TextSink fontName_;
    int red_ = -1, green_ = -1, blue_ = -1;

    std::vector<Field> fields_;
    TextSink fieldText_;
    Picture picture_;
    qint64 imagePixels_ = 0;
    int imageCount_ = 0;

    // The table being filled.
    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool rowEnded_ = false;
    int tableCells_ = 0;
    std::vector<int> cellRight_; // \cellx of the current row definition
    std::vector<CellDefinition> cells_; // one for each \cellx
    CellDefinition cellInHand_;         // the cell whose \cellx is still to come
    int borderSide_ = -1;               // the side \brdr words describe, -1 none
    std::array<int, 4> rowPadding_{-1, -1, -1, -1}; // \trpadd, twips
    int rowGap_ = 0;                    // \trgaph: padding left and right
    int rowLeft_ = 0;
    int rowCells_ = 0; // \cell since the row began

    LayoutBudget budget_;
};

void RtfReader::Read(std::string_view data)
{
    lastSignificant_ = data.size();
    while (lastSignificant_ > 0 && static_cast<unsigned char>(data[lastSignificant_ - 1]) <= ' ')
        --lastSignificant_;

    RtfTokenizer tokenizer(data);
    bool ended = false;
    for (RtfToken token = tokenizer.Next(); token.kind != RtfTokenKind::End && !ended; token = tokenizer.Next()) {
        // Groups nested beyond the depth limit are read past as a whole.
        if (overflowDepth_ > 0 && token.kind != RtfTokenKind::GroupOpen && token.kind != RtfTokenKind::GroupClose)
            continue;
        if (skipChars_ > 0) {
            switch (token.kind) {
            case RtfTokenKind::GroupOpen:
            case RtfTokenKind::GroupClose:
                skipChars_ = 0;
                break;
            case RtfTokenKind::Text: {
                const std::size_t skip = std::min(token.text.size(), static_cast<std::size_t>(skipChars_));
                skipChars_ -= static_cast<int>(skip);
                token.text.remove_prefix(skip);
                if (token.text.empty())
                    continue;
                break;
            }
            default:
                --skipChars_;
                continue;
            }
        }
        if (token.kind != RtfTokenKind::ControlWord)
            starPending_ = starPending_ && token.kind == RtfTokenKind::ControlSymbol && token.text == "*";

        switch (token.kind) {
        case RtfTokenKind::GroupOpen:
            OpenGroup();
            break;
        case RtfTokenKind::GroupClose:
            // A brace closing the outermost group ends the document only when
            // nothing but blanks follows it; otherwise it is a stray closer.
            if (stack_.size() == 1 && overflowDepth_ == 0 && tokenizer.Position() < lastSignificant_)
                break;
            CloseGroup();
            ended = stack_.empty();
            break;
        case RtfTokenKind::ControlWord:
            OnWord(token.text, token.hasParam, token.param);
            starPending_ = false;
            break;
        case RtfTokenKind::ControlSymbol:
            OnSymbol(token.text[0]);
            break;
        case RtfTokenKind::HexByte:
            OnByte(static_cast<unsigned char>(token.param));
            break;
        case RtfTokenKind::Binary:
            OnBinary(token.text);
            break;
        case RtfTokenKind::Text:
            OnText(token.text);
            break;
        case RtfTokenKind::End:
            break;
        }
    }
    // A file cut short: close what is still open.
    overflowDepth_ = 0;
    while (!stack_.empty())
        CloseGroup();
    Flush();
    // The last paragraph may have no \par of its own.
    if (ParagraphOpen()) {
        ApplyBlockFormat(lastPara_, pendingChars_);
        budget_.EndParagraph(lastPara_, FontPixels(pendingChars_.halfPoints));
    }
    if (table_)
        EndTable();
}

void RtfReader::OpenGroup()
{
    if (stack_.empty()) {
        stack_.emplace_back();
        return;
    }
    if (stack_.size() >= kMaxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    Flush();
    Group inner = stack_.back();
    stack_.push_back(std::move(inner));
}

void RtfReader::CloseGroup()
{
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.empty())
        return;
    Flush();
    const Group& top = stack_.back();
    if (top.destination == Destination::Picture && picture_.active && picture_.depth == stack_.size())
        FinishPicture();
    if (top.destination == Destination::FontTable)
        StoreFont();
    if (top.destination == Destination::FieldInstruction && top.field >= 0) {
        const bool outerAlsoInstruction = stack_.size() > 1
            && stack_[stack_.size() - 2].destination == Destination::FieldInstruction;
        if (!outerAlsoInstruction) {
            QString& instruction = fields_[static_cast<std::size_t>(top.field)].instruction;
            instruction += fieldText_.Take(decoder_, codePage_);
            instruction.truncate(kMaxFieldInstruction);
        }
    }
    stack_.pop_back();
}

void RtfReader::OnWord(std::string_view word, bool hasParam, int param)
{
    if (stack_.empty())
        return;
    Group& group = Top();
    switch (group.destination) {
    case Destination::Skip:
        return;
    case Destination::SkipAlternative:
        if (word == "result" || word == "ud")
            group.destination = Destination::Text;
        return;
    default:
        break;
    }
    if (starPending_ && word != "fldinst" && word != "shppict" && word != "ud") {
        group.destination = Destination::Skip;
        return;
    }

    if (word == "u") {
        OnUnicode(param);
        return;
    }
    if (word == "uc") {
        group.unicodeSkip = hasParam ? Clamp(param, 0, RtfTokenizer::kParamLimit) : 1;
        return;
    }

    switch (group.destination) {
    case Destination::FontTable:
        if (word == "f") {
            StoreFont();
            fontNumber_ = hasParam ? param : 0;
            fontCharset_ = -1;
        } else if (word == "fcharset") {
            fontCharset_ = CodePageOfCharset(param);
        } else if (word == "cpg" && param > 0) {
            fontCharset_ = param;
        } else if (SkippedDestination(word)) {
            group.destination = Destination::Skip; // \panose, \falt ...
        }
        return;
    case Destination::ColorTable:
        if (word == "red")
            red_ = Clamp(param, 0, 255);
        else if (word == "green")
            green_ = Clamp(param, 0, 255);
        else if (word == "blue")
            blue_ = Clamp(param, 0, 255);
        return;
    case Destination::Picture:
        if (word == "pngblip")
            picture_.png = true;
        else if (word == "jpegblip")
            picture_.jpeg = true;
        else if (word == "picw")
            picture_.width = param;
        else if (word == "pich")
            picture_.height = param;
        else if (word == "picwgoal")
            picture_.goalWidth = param;
        else if (word == "pichgoal")
            picture_.goalHeight = param;
        else if (word == "picscalex")
            picture_.scaleX = param;
        else if (word == "picscaley")
            picture_.scaleY = param;
        return;
    case Destination::FieldInstruction:
        if (SkippedDestination(word))
            group.destination = Destination::Skip;
        else if (word == "tab")
            fieldText_.text += u' ';
        return;
    default:
        break;
    }

    // Destination::Text
    if (CharacterWord(word, hasParam, param))
        return;
    Flush();
    if (DestinationWord(word) || CharacterFormatWord(word, hasParam, param) || ParagraphWord(word, hasParam, param)
        || TableWord(word, hasParam, param))
        return;

    if (word == "ansicpg") {
        codePage_ = param > 0 ? param : 1252;
    } else if (word == "ansi") {
        codePage_ = 1252;
    } else if (word == "mac") {
        codePage_ = 10000;
    } else if (word == "pc") {
        codePage_ = 437;
    } else if (word == "pca") {
        codePage_ = 850;
    } else if (word == "deff") {
        defaultFont_ = param;
    }
}

// Words that stand for a character.
bool RtfReader::CharacterWord(std::string_view word, bool, int)
{
    struct Special {
        std::string_view word;
        char16_t c;
    };
    static constexpr Special kSpecials[] = {
        {"tab", u'\t'},        {"bullet", 0x2022},    {"emdash", 0x2014},    {"endash", 0x2013},
        {"lquote", 0x2018},    {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003},   {"enspace", 0x2002},   {"qmspace", 0x2005},   {"line", 0x2028},
        {"zwj", 0x200D},       {"zwnj", 0x200C},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
        {"zwbo", 0x200B},      {"zwnbo", 0xFEFF},     {"nestcell", u'\t'},   {"nestrow", 0x2028},
    };
    for (const Special& special : kSpecials) {
        if (special.word == word) {
            AppendChar(special.c);
            return true;
        }
    }
    return false;
}

bool RtfReader::CharacterFormatWord(std::string_view word, bool hasParam, int param)
{
    CharState& chars = Top().chars;
    const bool on = !hasParam || param != 0;
    struct Underline {
        std::string_view word;
        QTextCharFormat::UnderlineStyle style;
    };
    static constexpr Underline kUnderlines[] = {
        {"ul", QTextCharFormat::SingleUnderline},      {"uld", QTextCharFormat::DotLine},
        {"uldash", QTextCharFormat::DashUnderline},    {"uldashd", QTextCharFormat::DashDotLine},
        {"uldashdd", QTextCharFormat::DashDotDotLine}, {"uldb", QTextCharFormat::SingleUnderline},
        {"ulth", QTextCharFormat::SingleUnderline},    {"ulw", QTextCharFormat::SingleUnderline},
        {"ulwave", QTextCharFormat::WaveUnderline},    {"ulhwave", QTextCharFormat::WaveUnderline},
        {"ululdbwave", QTextCharFormat::WaveUnderline}, {"ulthd", QTextCharFormat::DotLine},
        {"ulthdash", QTextCharFormat::DashUnderline},  {"ulldash", QTextCharFormat::DashUnderline},
    };
    for (const Underline& underline : kUnderlines) {
        if (underline.word == word) {
            chars.underline = on ? underline.style : QTextCharFormat::NoUnderline;
            return true;
        }
    }

    if (word == "plain") {
        const QString link = chars.link;
        chars = CharState();
        chars.link = link;
    } else if (word == "f") {
        chars.font = hasParam ? param : 0;
    } else if (word == "fs") {
        chars.halfPoints = hasParam && param > 0 ? Clamp(param, 2, 3276) : 24;
    } else if (word == "b") {
        chars.bold = on;
    } else if (word == "i") {
        chars.italic = on;
    } else if (word == "strike" || word == "striked") {
        chars.strike = on;
    } else if (word == "ulnone") {
        chars.underline = QTextCharFormat::NoUnderline;
    } else if (word == "v") {
        chars.hidden = on;
    } else if (word == "super") {
        chars.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
    } else if (word == "sub") {
        chars.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
    } else if (word == "up" || word == "dn") {
        // raised or lowered text, as word processors write super- and subscripts
        const bool shifted = !hasParam || param > 0;
        chars.vertical = !shifted       ? QTextCharFormat::AlignNormal
                       : word == "up" ? QTextCharFormat::AlignSuperScript
                                      : QTextCharFormat::AlignSubScript;
    } else if (word == "nosupersub") {
        chars.vertical = QTextCharFormat::AlignNormal;
    } else if (word == "cf") {
        chars.foreground = hasParam ? param : 0;
    } else if (word == "cb" || word == "chcbpat") {
        chars.background = hasParam ? param : 0;
    } else if (word == "highlight") {
        chars.highlight = hasParam ? param : 0;
    } else {
        return false;
    }
    return true;
}

bool RtfReader::ParagraphWord(std::string_view word, bool hasParam, int param)
{
    ParaState& para = Top().para;
    const int twips = hasParam ? Clamp(param, -kMaxTwips, kMaxTwips) : 0;
    if (word == "par" || word == "sect") {
        if (word == "par" || ParagraphOpen())
            EndParagraph();
    } else if (word == "page") {
        PageBreak();
    } else if (word == "pard") {
        para = ParaState();
    } else if (word == "ql") {
        para.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        para.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        para.alignment = Qt::AlignHCenter;
    } else if (word == "qj" || word == "qd") {
        para.alignment = Qt::AlignJustify;
    } else if (word == "li" || word == "lin") {
        para.leftIndent = twips;
    } else if (word == "ri" || word == "rin") {
        para.rightIndent = twips;
    } else if (word == "fi") {
        para.firstIndent = twips;
    } else if (word == "sb") {
        para.spaceBefore = std::max(twips, 0);
    } else if (word == "sa") {
        para.spaceAfter = std::max(twips, 0);
    } else if (word == "sl") {
        para.lineSpacing = twips;
    } else if (word == "slmult") {
        para.lineMultiple = hasParam && param != 0;
    } else if (word == "intbl") {
        para.inTable = true;
    } else if (word == "tx") {
        if (para.tabCount < kMaxTabs)
            para.tabs[static_cast<std::size_t>(para.tabCount++)] = {std::max(twips, 0), para.nextTabType};
        para.nextTabType = QTextOption::LeftTab;
    } else if (word == "tqr") {
        para.nextTabType = QTextOption::RightTab;
    } else if (word == "tqc") {
        para.nextTabType = QTextOption::CenterTab;
    } else if (word == "tqdec") {
        para.nextTabType = QTextOption::DelimiterTab;
    } else if (word == "pagebb") {
        para.pageBreakBefore = !hasParam || param != 0;
    } else {
        return false;
    }
    return true;
}

bool RtfReader::TableWord(std::string_view word, bool hasParam, int param)
{
    const int twips = hasParam ? Clamp(param, -kMaxTwips, kMaxTwips) : 0;
    if (word == "trowd") {
        cellRight_.clear();
        cells_.clear();
        cellInHand_ = CellDefinition();
        borderSide_ = -1;
        rowPadding_ = {-1, -1, -1, -1};
        rowGap_ = 0;
        rowLeft_ = 0;
    } else if (word == "cellx") {
        if (cellRight_.size() < static_cast<std::size_t>(kMaxTableColumns)) {
            cellRight_.push_back(twips);
            cells_.push_back(cellInHand_);
        }
        cellInHand_ = CellDefinition();
        borderSide_ = -1;
    } else if (word == "trgaph") {
        rowGap_ = std::max(twips, 0);
    } else if (const int side = SideOf(word, "trpadd"); side >= 0) {
        rowPadding_[static_cast<std::size_t>(side)] = std::max(twips, 0);
    } else if (const int padded = SideOf(word, "clpad"); padded >= 0) {
        cellInHand_.padding[static_cast<std::size_t>(padded)] = std::max(twips, 0);
    } else if (const int bordered = SideOf(word, "clbrdr"); bordered >= 0) {
        borderSide_ = bordered;
        cellInHand_.borders[static_cast<std::size_t>(bordered)] = CellBorder();
    } else if (word.starts_with("trbrdr") || word == "brdrt" || word == "brdrl" || word == "brdrb" || word == "brdrr"
               || word == "box" || word == "brdrbtw" || word == "brdrbar") {
        borderSide_ = -1; // borders of the row or of paragraphs, not drawn
    } else if (word.starts_with("brdr") && borderSide_ >= 0) {
        CellBorder& border = cellInHand_.borders[static_cast<std::size_t>(borderSide_)];
        if (word == "brdrw")
            border.width = std::max(twips, 0);
        else if (word == "brdrcf")
            border.colour = hasParam ? param : -1;
        else if (word == "brdrnone" || word == "brdrnil" || word == "brdrtbl")
            border.style = QTextFrameFormat::BorderStyle_None;
        else if (word == "brdrdb" || word == "brdrtriple")
            border.style = QTextFrameFormat::BorderStyle_Double;
        else if (word == "brdrdot")
            border.style = QTextFrameFormat::BorderStyle_Dotted;
        else if (word.starts_with("brdrdash"))
            border.style = QTextFrameFormat::BorderStyle_Dashed;
        else if (word != "brdrsp" && word != "brdrframe")
            border.style = QTextFrameFormat::BorderStyle_Solid; // \brdrs, \brdrth, \brdrhair and the like
    } else if (word == "trleft") {
        rowLeft_ = hasParam ? Clamp(param, -kMaxTwips, kMaxTwips) : 0;
    } else if (word == "cell") {
        EndCell();
    } else if (word == "row") {
        EndRow();
    } else {
        return false;
    }
    return true;
}

// Words that open a destination of their own; true when `word` was one.
bool RtfReader::DestinationWord(std::string_view word)
{
    Group& group = Top();
    if (word == "fonttbl") {
        group.destination = Destination::FontTable;
        fontName_ = TextSink();
        fontNumber_ = 0;
        fontCharset_ = -1;
    } else if (word == "colortbl") {
        group.destination = Destination::ColorTable;
        colours_.clear();
        red_ = green_ = blue_ = -1;
    } else if (word == "field") {
        if (fields_.size() < kMaxFields) {
            fields_.emplace_back();
            group.field = static_cast<int>(fields_.size() - 1);
        } else {
            group.field = -1;
        }
    } else if (word == "fldinst") {
        group.destination = Destination::FieldInstruction;
        fieldText_ = TextSink();
    } else if (word == "fldrslt") {
        if (group.field >= 0) {
            const QString target = HyperlinkTarget(fields_[static_cast<std::size_t>(group.field)].instruction);
            if (!target.isEmpty())
                group.chars.link = target;
        }
    } else if (word == "pict") {
        picture_ = Picture();
        picture_.active = true;
        picture_.shown = !group.chars.hidden;
        picture_.depth = stack_.size();
        group.destination = Destination::Picture;
    } else if (word == "object" || word == "upr") {
        group.destination = Destination::SkipAlternative;
    } else if (word == "pntext" || word == "listtext" || word == "shppict" || word == "ud" || word == "result") {
        // shown as written
    } else if (SkippedDestination(word)) {
        group.destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

void RtfReader::OnSymbol(char symbol)
{
    if (stack_.empty())
        return;
    const Destination destination = CurrentDestination();
    if (symbol == '*') {
        starPending_ = true;
        return;
    }
    if (destination == Destination::Skip || destination == Destination::SkipAlternative)
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}': {
        const char literal[1] = {symbol};
        OnText(std::string_view(literal, 1));
        return;
    }
    case '~':
        OnUnicode(0x00A0);
        skipChars_ = 0;
        return;
    case '-':
        OnUnicode(0x00AD);
        skipChars_ = 0;
        return;
    case '_':
        OnUnicode(0x2011);
        skipChars_ = 0;
        return;
    case '\t':
        OnUnicode('\t');
        skipChars_ = 0;
        return;
    case '\n':
    case '\r':
        if (destination == Destination::Text)
            EndParagraph();
        return;
    default:
        return; // \| \: and other symbols show nothing
    }
}

void RtfReader::OnText(std::string_view text)
{
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendBytes(text);
        return;
    case Destination::FontTable:
        for (char c : text) {
            if (c == ';')
                StoreFont();
            else if (fontName_.bytes.size() < kMaxFontName)
                fontName_.bytes += c;
        }
        return;
    case Destination::ColorTable:
        for (char c : text) {
            if (c != ';')
                continue;
            if (colours_.size() >= static_cast<std::size_t>(kMaxColours))
                return;
            if (red_ < 0 && green_ < 0 && blue_ < 0)
                colours_.emplace_back(); // the automatic colour
            else
                colours_.emplace_back(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0));
            red_ = green_ = blue_ = -1;
        }
        return;
    case Destination::FieldInstruction:
        if (fieldText_.bytes.size() + fieldText_.text.size() < kMaxFieldInstruction)
            fieldText_.bytes.append(text.data(), static_cast<qsizetype>(std::min<std::size_t>(text.size(), kMaxFieldInstruction)));
        return;
    case Destination::Picture:
        for (char c : text) {
            int value = -1;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (c >= 'a' && c <= 'f')
                value = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value = c - 'A' + 10;
            if (value < 0)
                continue;
            if (picture_.pendingNibble < 0) {
                picture_.pendingNibble = value;
                continue;
            }
            if (picture_.data.size() >= kMaxPictureBytes) {
                picture_.tooLarge = true;
                return;
            }
            picture_.data += static_cast<char>(picture_.pendingNibble * 16 + value);
            picture_.pendingNibble = -1;
        }
        return;
    default:
        return;
    }
}

void RtfReader::OnByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendBytes(std::string_view(&c, 1));
        return;
    case Destination::FontTable:
        if (fontName_.bytes.size() < kMaxFontName)
            fontName_.bytes += c;
        return;
    case Destination::FieldInstruction:
        if (fieldText_.bytes.size() + fieldText_.text.size() < kMaxFieldInstruction)
            fieldText_.bytes += c;
        return;
    default:
        return;
    }
}

void RtfReader::OnUnicode(int param)
{
    if (stack_.empty())
        return;
    int value = param < 0 ? param + 65536 : param;
    if (value < 0 || value > 0xFFFF)
        value = 0xFFFD;
    const auto c = static_cast<char16_t>(value);
    switch (CurrentDestination()) {
    case Destination::Text:
        AppendChar(c);
        break;
    case Destination::FontTable:
        fontName_.DecodeBytes(decoder_, codePage_);
        if (fontName_.text.size() < kMaxFontName)
            fontName_.text += QChar(c);
        break;
    case Destination::FieldInstruction:
        fieldText_.DecodeBytes(decoder_, codePage_);
        if (fieldText_.text.size() < kMaxFieldInstruction)
            fieldText_.text += QChar(c);
        break;
    default:
        break;
    }
    skipChars_ = Top().unicodeSkip;
}

void RtfReader::OnBinary(std::string_view data)
{
    if (CurrentDestination() != Destination::Picture)
        return;
    if (picture_.data.size() + static_cast<qsizetype>(data.size()) > kMaxPictureBytes) {
        picture_.tooLarge = true;
        return;
    }
    picture_.data.append(data.data(), static_cast<qsizetype>(data.size()));
}

void RtfReader::AppendBytes(std::string_view bytes)
{
    if (!ShowsText())
        return;
    // Blanks between the last cell of a row and \row belong to no cell.
    if (table_ && column_ >= table_->columns() && !rowEnded_ && Top().para.inTable
        && std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; }))
        return;
    EnsureContext();
    if (pending_.Empty())
        pendingChars_ = Top().chars;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\t') {
            CountChar(u'\t');
            pending_.DecodeBytes(decoder_, FontCodePage(pendingChars_.font));
            pending_.text += u'\t';
        } else if (byte >= 0x20) {
            CountChar(byte);
            pending_.bytes += c;
        }
    }
}

void RtfReader::AppendChar(char16_t c)
{
    if (!ShowsText())
        return;
    EnsureContext();
    if (pending_.Empty())
        pendingChars_ = Top().chars;
    CountChar(c);
    pending_.DecodeBytes(decoder_, FontCodePage(pendingChars_.font));
    pending_.text += QChar(c);
}

// Spaces, tabs, line breaks and zero-width spaces end a word. A word too long
// to lay out quickly gets a zero-width space, where a line may break.
void RtfReader::CountChar(char16_t c)
{
    const bool breaksWord = c == u' ' || c == u'\t' || c == 0x2028 || c == kZeroWidthSpace;
    if (budget_.Char(breaksWord, FontPixels(Top().chars.halfPoints), LineWidth())) {
        pending_.DecodeBytes(decoder_, FontCodePage(pendingChars_.font));
        pending_.text += QChar(kZeroWidthSpace);
    }
}

// The width the text in hand is laid out in: the box or the table cell, less
// the paragraph's indents.
double RtfReader::LineWidth() const
{
    double width = kBoxWidth;
    if (table_) {
        const auto column = static_cast<std::size_t>(column_);
        if (column < cellRight_.size()) {
            const int left = column == 0 ? rowLeft_ : cellRight_[column - 1];
            width = std::min(width, TwipsToPixels(cellRight_[column] - left));
        } else {
            width /= std::max(1, table_->columns());
        }
    }
    const ParaState& para = stack_.back().para;
    width -= std::max(0.0, TwipsToPixels(para.leftIndent)) + std::max(0.0, TwipsToPixels(para.rightIndent))
        + std::max(0.0, TwipsToPixels(para.firstIndent));
    return std::max(width, 1.0);
}

void RtfReader::Flush()
{
    if (pending_.Empty())
        return;
    const QString text = pending_.Take(decoder_, FontCodePage(pendingChars_.font));
    if (!text.isEmpty()) {
        const CharState& chars = pendingChars_;
        budget_.Format(QStringLiteral("c%1 %2 %3%4%5%6 %7 %8 %9 %10 %11 %12")
                           .arg(chars.font).arg(chars.halfPoints)
                           .arg(int(chars.bold)).arg(int(chars.italic)).arg(int(chars.strike)).arg(int(chars.hidden))
                           .arg(int(chars.underline)).arg(int(chars.vertical))
                           .arg(chars.foreground).arg(chars.background).arg(chars.highlight).arg(chars.link));
        budget_.Face(chars.font, chars.halfPoints, chars.bold, chars.italic);
        cursor_.insertText(text, CharFormat(chars));
    }
}

// Makes the cursor ready for content of the paragraph in hand: enters or leaves
// a table as the paragraph asks, opens the row and cell it goes to and, unless
// `openParagraph` is false, the paragraph that an earlier \par announced.
void RtfReader::EnsureContext(bool openParagraph)
{
    const bool wantTable = Top().para.inTable;
    if (wantTable != (table_ != nullptr) || (table_ && (rowEnded_ || column_ >= table_->columns()))
        || (openParagraph && paragraphPending_))
        Flush();
    if (wantTable && !table_)
        StartTable();
    else if (!wantTable && table_)
        EndTable();
    if (table_) {
        StartPendingRow();
        EnterCell();
    }
    if (openParagraph && paragraphPending_) {
        cursor_.insertBlock();
        paragraphPending_ = false;
    }
    lastPara_ = Top().para;
}

// After \row, the next content of the table opens a new row.
void RtfReader::StartPendingRow()
{
    if (!rowEnded_)
        return;
    rowEnded_ = false;
    paragraphPending_ = false;
    if (tableCells_ + table_->columns() <= kMaxPageCells) {
        table_->appendRows(1);
        tableCells_ += table_->columns();
        ++row_;
        budget_.Table(*table_);
    }
    column_ = 0;
    cursor_ = table_->cellAt(row_, 0).lastCursorPosition();
}

// Content after the last cell of a row opens one more column, within limits.
void RtfReader::EnterCell()
{
    if (column_ < table_->columns())
        return;
    if (table_->columns() < kMaxTableColumns && tableCells_ + table_->rows() <= kMaxPageCells) {
        table_->appendColumns(1);
        tableCells_ += table_->rows();
        budget_.Table(*table_);
        ApplyRowDefinition();
    }
    column_ = table_->columns() - 1;
    paragraphPending_ = false;
    cursor_ = table_->cellAt(row_, column_).lastCursorPosition();
}

void RtfReader::StartTable()
{
    if (tableCells_ >= kMaxPageCells)
        return;
    const int columns = std::max(1, static_cast<int>(cellRight_.size()));
    // Borders and padding are the cells' own, as the row definition gives them.
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    // Placed right after the paragraph before it, which a pending paragraph
    // break has already ended.
    table_ = cursor_.insertTable(1, columns, format);
    tableCells_ += columns;
    budget_.Table(*table_);
    row_ = 0;
    column_ = 0;
    rowEnded_ = false;
    paragraphPending_ = false;
    ApplyRowDefinition();
    cursor_ = table_->cellAt(0, 0).firstCursorPosition();
}

void RtfReader::EndTable()
{
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    rowEnded_ = false;
    paragraphPending_ = false;
}

void RtfReader::ApplyRowDefinition()
{
    if (!table_ || cellRight_.empty())
        return;
    QList<QTextLength> widths;
    int left = rowLeft_;
    for (int column = 0; column < table_->columns(); ++column) {
        if (column < static_cast<int>(cellRight_.size())) {
            const int right = cellRight_[static_cast<std::size_t>(column)];
            widths << QTextLength(QTextLength::FixedLength, std::max(1.0, TwipsToPixels(right - left)));
            left = right;
        } else {
            widths << QTextLength();
        }
    }
    QTextTableFormat format = table_->format();
    format.setColumnWidthConstraints(widths);
    table_->setFormat(format);
    const int columns = std::min(table_->columns(), static_cast<int>(cells_.size()));
    for (int column = 0; column < columns; ++column)
        table_->cellAt(row_, column).setFormat(CellFormat(cells_[static_cast<std::size_t>(column)]));
}

QTextTableCellFormat RtfReader::CellFormat(const CellDefinition& cell) const
{
    QTextTableCellFormat format;
    const auto padding = [&](Side side) {
        const auto i = static_cast<std::size_t>(side);
        const int twips = cell.padding[i] >= 0 ? cell.padding[i]
                        : rowPadding_[i] >= 0  ? rowPadding_[i]
                        : side == kLeft || side == kRight ? rowGap_ : 0;
        return TwipsToPixels(twips);
    };
    format.setTopPadding(padding(kTop));
    format.setLeftPadding(padding(kLeft));
    format.setBottomPadding(padding(kBottom));
    format.setRightPadding(padding(kRight));
    // A border shows at least one pixel wide, as a word processor draws it.
    const auto border = [&](Side side, auto setWidth, auto setStyle, auto setBrush) {
        const CellBorder& b = cell.borders[static_cast<std::size_t>(side)];
        const bool shown = b.style != QTextFrameFormat::BorderStyle_None && b.width > 0;
        const double width = std::max(1.0, TwipsToPixels(b.width));
        (format.*setWidth)(shown ? (b.style == QTextFrameFormat::BorderStyle_Double ? 3 * width : width) : 0);
        (format.*setStyle)(shown ? b.style : QTextFrameFormat::BorderStyle_None);
        const QColor colour = Colour(b.colour);
        (format.*setBrush)(QBrush(colour.isValid() ? colour : QColor(Qt::black)));
    };
    border(kTop, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle, &QTextTableCellFormat::setTopBorderBrush);
    border(kLeft, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle, &QTextTableCellFormat::setLeftBorderBrush);
    border(kBottom, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle, &QTextTableCellFormat::setBottomBorderBrush);
    border(kRight, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle, &QTextTableCellFormat::setRightBorderBrush);
    return format;
}

void RtfReader::EndCell()
{
    Flush();
    Top().para.inTable = true; // a cell even without \intbl before it
    EnsureContext(false);
    if (!table_)
        return;
    budget_.Cell(++rowCells_);
    ApplyBlockFormat(Top().para, Top().chars);
    budget_.EndParagraph(Top().para, FontPixels(Top().chars.halfPoints));
    paragraphPending_ = false;
    ++column_;
    if (column_ < table_->columns())
        cursor_ = table_->cellAt(row_, column_).lastCursorPosition();
}

void RtfReader::EndRow()
{
    Flush();
    if (!table_)
        return;
    ApplyRowDefinition();
    rowCells_ = 0;
    rowEnded_ = true;
    paragraphPending_ = false;
    column_ = 0;
}

// Gives the paragraph in hand its layout and, for an empty one, its height.
void RtfReader::ApplyBlockFormat(const ParaState& para, const CharState& chars)
{
    QString key = QStringLiteral("p%1 %2 %3 %4 %5 %6 %7 %8%9")
                      .arg(int(para.alignment)).arg(para.leftIndent).arg(para.rightIndent).arg(para.firstIndent)
                      .arg(para.spaceBefore).arg(para.spaceAfter).arg(para.lineSpacing)
                      .arg(int(para.lineMultiple)).arg(int(pageBreakBefore_ || para.pageBreakBefore));
    for (int i = 0; i < para.tabCount; ++i)
        key += QStringLiteral(" %1/%2").arg(para.tabs[static_cast<std::size_t>(i)].first).arg(int(para.tabs[static_cast<std::size_t>(i)].second));
    budget_.Format(key);
    QTextBlockFormat format = BlockFormat(para);
    if (pageBreakBefore_ || para.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor_.setBlockFormat(format);
    cursor_.setBlockCharFormat(CharFormat(chars));
}

// The paragraph ends here; the next one begins when content arrives, so that
// a table or the end of the page follows it directly.
void RtfReader::EndParagraph()
{
    Flush();
    EnsureContext();
    ApplyBlockFormat(Top().para, Top().chars);
    budget_.EndParagraph(Top().para, FontPixels(Top().chars.halfPoints));
    paragraphPending_ = true;
    pageBreakBefore_ = false;
}

bool RtfReader::ParagraphOpen() const { return !paragraphPending_ && cursor_.block().length() > 1; }

void RtfReader::PageBreak()
{
    Flush();
    if (ParagraphOpen())
        EndParagraph();
    pageBreakBefore_ = true;
}

void RtfReader::FinishPicture()
{
    Picture picture = std::move(picture_);
    picture_ = Picture();
    if ((!picture.png && !picture.jpeg) || picture.tooLarge || picture.data.isEmpty())
        return;
    if (!picture.shown)
        return;

    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.png ? "png" : "jpeg");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return;
    const qint64 pixels = static_cast<qint64>(size.width()) * size.height();
    if (pixels > kMaxImagePixels || imagePixels_ + pixels > kMaxDocumentImagePixels)
        return;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return;
    imagePixels_ += pixels;

    auto shownSize = [](int goalTwips, int natural, int scale) {
        double pixels = goalTwips > 0 ? static_cast<double>(std::min(goalTwips, kMaxTwips)) / kTwipsPerPixel : natural;
        if (scale > 0)
            pixels = pixels * std::min(scale, 10000) / 100.0;
        return std::clamp(pixels, 1.0, static_cast<double>(kMaxImageExtent));
    };
    const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(shownSize(picture.goalWidth, image.width(), picture.scaleX));
    format.setHeight(shownSize(picture.goalHeight, image.height(), picture.scaleY));
    EnsureContext();
    budget_.Picture(format.width(), format.height(), LineWidth());
    cursor_.insertImage(format);
}

void RtfReader::StoreFont()
{
    if (fontName_.Empty())
        return;
    const int codePage = fontCharset_ > 0 || fontCharset_ == kCodePageSymbol ? fontCharset_ : 0;
    QString name = fontName_.Take(decoder_, codePage > 0 ? codePage : codePage_).trimmed();
    if (name.isEmpty())
        return;
    FontInfo info;
    info.codePage = codePage;
    if (name.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        info.codePage = kCodePageSymbol;
    else if (name.startsWith(u"Wingdings", Qt::CaseInsensitive) || name.compare(u"Webdings", Qt::CaseInsensitive) == 0)
        info.codePage = kCodePageWingdings;
    info.name = name;
    fonts_.insert(fontNumber_, info);
    budget_.Fonts(fonts_.size());
}

int RtfReader::FontCodePage(int font) const
{
    const auto it = fonts_.constFind(font < 0 ? defaultFont_ : font);
    if (it != fonts_.constEnd() && it->codePage != 0)
        return it->codePage;
    return codePage_;
}

bool RtfReader::IsSymbolFont(int font) const
{
    const int codePage = FontCodePage(font);
    return codePage == kCodePageSymbol || codePage == kCodePageWingdings;
}

QColor RtfReader::Colour(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= colours_.size())
        return {};
    return colours_[static_cast<std::size_t>(index)];
}

QTextCharFormat RtfReader::CharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    const auto font = fonts_.constFind(chars.font < 0 ? defaultFont_ : chars.font);
    if (font != fonts_.constEnd() && !IsSymbolFont(chars.font))
        format.setFontFamilies({font->name});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontStrikeOut(chars.strike);
    format.setUnderlineStyle(chars.underline);
    format.setVerticalAlignment(chars.vertical);
    const QColor foreground = Colour(chars.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = chars.highlight >= 0 ? Colour(chars.highlight) : Colour(chars.background);
    if (background.isValid())
        format.setBackground(background);
    if (!chars.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(chars.link);
    }
    return format;
}

QTextBlockFormat RtfReader::BlockFormat(const ParaState& para) const
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(std::max(0.0, TwipsToPixels(para.leftIndent)));
    format.setRightMargin(std::max(0.0, TwipsToPixels(para.rightIndent)));
    format.setTextIndent(TwipsToPixels(para.firstIndent));
    format.setTopMargin(TwipsToPixels(para.spaceBefore));
    format.setBottomMargin(TwipsToPixels(para.spaceAfter));
    // Tab stops count from the start of the first line. The left indent of a
    // hanging paragraph is a stop too, which is where list items put their text.
    const int firstLine = Clamp(para.leftIndent, -kMaxTwips, kMaxTwips) + Clamp(para.firstIndent, -kMaxTwips, kMaxTwips);
    QList<QTextOption::Tab> tabs;
    for (int i = 0; i < para.tabCount; ++i) {
        const auto& [position, type] = para.tabs[static_cast<std::size_t>(i)];
        if (position > firstLine)
            tabs << QTextOption::Tab(TwipsToPixels(position - firstLine), type, type == QTextOption::DelimiterTab ? u'.' : QChar());
    }
    if (para.firstIndent < 0)
        tabs << QTextOption::Tab(TwipsToPixels(-para.firstIndent), QTextOption::LeftTab);
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    tabs.erase(std::unique(tabs.begin(), tabs.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position == b.position; }), tabs.end());
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    if (para.lineSpacing > 0 && para.lineMultiple)
        format.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (para.lineSpacing > 0)
        format.setLineHeight(TwipsToPixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (para.lineSpacing < 0)
        format.setLineHeight(TwipsToPixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    return format;
}

bool StartsAsRtf(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

} // namespace

bool LoadRtfDocument(const QByteArray& data, QTextDocument& document)
{
    document.clear();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    const bool rtf = StartsAsRtf(data);
    if (rtf) {
        QTextCursor batch(&document);
        batch.beginEditBlock();
        try {
            RtfReader reader(document);
            reader.Read(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
        } catch (const EDataError&) {
            batch.endEditBlock();
            document.clear();
            document.setUndoRedoEnabled(undo);
            throw;
        }
        batch.endEditBlock();
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(data);
        if (utf8.hasError()) {
            ByteDecoder decoder;
            text = decoder.Decode(data, 1252);
        }
        document.setPlainText(text);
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
        throw EDataError(("Cannot show the page " + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()))
                             .toStdString() + ": " + refused.what());
    }
}

} // namespace kelvaro
