// Damaged and hostile pages: each loads without crashing, in bounded time and
// memory, and shows what could be read.
#include "platform/core/Errors.h"
#include "platform/rtf/RtfLimits.h"
#include "tests/rtf/RtfTestSupport.h"

#include <QImage>
#include <QTextTable>

#include <random>

namespace kelvaro {
namespace {

using test::Encoded;
using test::Filled;
using test::Images;
using test::Load;
using test::ShownText;
using test::TableCount;

// Takes a QByteArray so that the plain literals in the case tables convert on the way in. That
// conversion stops at a zero byte, so a piece holding one must be built with its length.
QByteArray Repeat(const QByteArray& piece, int times)
{
    return piece.repeated(times);
}

// The C++ standard fixes the sequence of mt19937 for a given seed, so a seed gives the same bytes
// on every platform. The block counts expected of the junk cases rest on this: another seed or
// size needs them worked out again.
QByteArray Junk(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The CRC-32 that PNG puts after each chunk, worked out bit by bit, lowest bit first, without a
// table.
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast stops sign extension: where char is signed, 0x89 would otherwise widen to
        // 0xFFFFFF89 and flip the upper 24 bits as well.
        crc ^= static_cast<unsigned char>(c);
        // The mask is all ones when the lowest bit is set and zero when it is not, so the
        // polynomial is applied only for a one bit being shifted out, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the highest byte first. 100000 is 0x000186A0 and becomes 00 01 86
// A0, with shifts of 24, 16, 8 and 0.
QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// A PNG whose header claims a huge picture; decoding it would need gigabytes.
QByteArray HugePngHeader()
{
    // The chunk type is kept together with the data because the checksum covers both.
    QByteArray header = "IHDR" + BigEndian(100000) + BigEndian(100000);
    // The length is given because the literal holds zero bytes, at the first of which a plain
    // conversion would end. At 8 bits for each of three colours, the claimed picture comes to
    // about 30 GB.
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    // 13 counts the data alone: two sizes of 4 bytes and these 5, without the 4 letters of the
    // type. The checksum matches, so a decoder that checks it does not drop the header before
    // reading the size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header));
}

// What a damaged page shows: its whole text (ShownText, without the places to
// break long words), the blocks and tables of the document; or the reason it
// is refused with.
struct DamagedCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Left empty in rows that set `make`.
    QByteArray rtf;
    QString shown;
    int blocks = 1; // table cells included
    int tables = 0;
    bool junkFollows = false; // `shown` is the start; bytes of junk show after it
    // When set, only the refusal is checked; `shown`, `blocks` and `tables` are not looked at.
    const char* refusal = nullptr;
    // GoogleTest keeps the parameters of every row from registration on, so a page stored in `rtf`
    // takes memory even in runs that skip its test.
    QByteArray (*make)() = nullptr; // makes `rtf` when the row runs, for pages of many megabytes
};

QByteArray SmallPng()
{
    return Encoded(Filled(4, 3, Qt::blue));
}

// Starts with a complete picture, so that size and not broken data is what leaves it out; the two
// show differently, as a placeholder or as nothing. The zeros add 17 MiB of picture data, which is
// 34 MiB of hex digits.
QByteArray HexPictureTooLarge()
{
    return "{\\rtf1 a{\\pict\\pngblip " + SmallPng().toHex() + Repeat("00", 17 * 1024 * 1024) + "}b}";
}

// The number after \bin must equal the count of raw bytes that follow its one blank. With a larger
// number the closing braces and the b would be taken as picture data; with a smaller one the rest
// would be read as RTF.
QByteArray BinaryPictureTooLarge()
{
    return "{\\rtf1 a{\\pict\\pngblip\\bin20000000 " + Repeat("x", 20000000) + "}b}";
}

DamagedCase ShowsMade(const char* name, QByteArray (*make)(), const QString& shown)
{
    DamagedCase row{name, {}, shown};
    row.make = make;
    return row;
}

DamagedCase Shows(const char* name, const QByteArray& rtf, const QString& shown, int blocks = 1,
                  int tables = 0)
{
    return {name, rtf, shown, blocks, tables};
}

// Only the start of the text is compared, but the block count still covers the whole document,
// junk included.
DamagedCase StartsWith(const char* name, const QByteArray& rtf, const QString& start, int blocks)
{
    return {name, rtf, start, blocks, 0, true};
}

// The zeros for blocks and tables are fillers, since a refused row returns before they are
// compared.
DamagedCase Refused(const char* name, const QByteArray& rtf, const char* reason)
{
    return {name, rtf, {}, 0, 0, false, reason};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DamagedCase& row, std::ostream* out)
{
    *out << row.name;
}

// Loads `rtf`, which must be refused with a reason holding `reason`; the
// document is then left empty.
void ExpectRefused(const QByteArray& rtf, const char* reason)
{
    QTextDocument document;
    // Old content makes the last check mean something: an untouched document would fail it, so the
    // refusal has to clear what was there.
    document.setPlainText(QStringLiteral("old"));
    try {
        LoadRtfDocument(rtf, document);
        // Reached only if loading did not throw. The failure is not fatal, so the check for an
        // empty document still runs.
        ADD_FAILURE() << "not refused, expected \"" << reason << "\"";
    } catch (const EDataError& refused) {
        // Looks for a part of the message, so a row can leave out the figure of a limit, as "it
        // would be more than" does.
        EXPECT_TRUE(std::string(refused.what()).find(reason) != std::string::npos) << refused.what();
    }
    EXPECT_TRUE(document.isEmpty());
}

class DamagedInput : public ::testing::TestWithParam<DamagedCase> {};

// Runs one row: a refused one through ExpectRefused, any other by loading the page and comparing
// text, blocks and tables.
TEST_P(DamagedInput, Case)
{
    const DamagedCase& row = GetParam();
    if (row.refusal) {
        ExpectRefused(row.rtf, row.refusal);
        return;
    }
    const auto document = Load(row.make ? row.make() : row.rtf);
    QString text = ShownText(*document);
    // U+200B is the place to break that loading puts into long words. Rows such as
    // ManyFormatChanges show thousands of letters without a blank, and their expected text is
    // written without it.
    text.remove(QChar(0x200B));
    // Text shorter than the expected start is left as it is by truncate, so a page that shows too
    // little still fails.
    if (row.junkFollows)
        text.truncate(row.shown.size());
    EXPECT_EQ(text.toStdString(), row.shown.toStdString());
    EXPECT_EQ(document->blockCount(), row.blocks);
    EXPECT_EQ(TableCount(*document), row.tables);
}

// Pages cut short, or with braces and parameters no word processor writes.
std::vector<DamagedCase> CutShortCases()
{
    const QString replaced(QChar::ReplacementCharacter);
    // Qt keeps a block before and after a table, and these count even when empty. CutInTable has
    // x, the cells a and b, and the block after the table: 4. HugeParameters has ab, cd, the cell
    // e, an empty second cell from its second \cellx, and the last line: 5.
    return {
        Shows("ExtraClosers", "{\\rtf1 a}}} b}", "a b"),
        Shows("ExtraClosersAtEnd", "{\\rtf1 a}}}}}", "a"),
        Shows("TrailingBlanksAfterEnd", "{\\rtf1 a}\r\n \r\n", "a"),
        Shows("UnclosedGroups", "{\\rtf1 {\\b bold {\\i more", "bold more"),
        Shows("CutInControlWord", "{\\rtf1 text\\pa", "text"),
        Shows("CutInParameter", "{\\rtf1 text\\fs2", "text"),
        Shows("CutInHex", "{\\rtf1 text\\'e", "text"),
        Shows("CutAfterBackslash", "{\\rtf1 text\\", "text"),
        Shows("CutInFontTable", "{\\rtf1{\\fonttbl{\\f0 Ari", ""),
        Shows("CutInColourTable", "{\\rtf1{\\colortbl;\\red255", ""),
        Shows("CutInField", "{\\rtf1 x{\\field{\\*\\fldinst HYPERLINK \"http://a", "x"),
        Shows("CutInFieldResult",
              "{\\rtf1 x{\\field{\\*\\fldinst HYPERLINK \"http://a.example/\"}{\\fldrslt li", "xli"),
        Shows("CutInPicture", "{\\rtf1 x{\\pict\\pngblip 89504e47", "x"),
        Shows("CutInTable", "{\\rtf1 x\\par\\trowd\\cellx100\\intbl a\\cell b", "x\na\nb", 4, 1),
        Shows("OnlyTheStart", "{\\rtf", ""),
        Shows("OnlyTheStartAndBrace", "{\\rtf1}", ""),
        Shows("HugeParameters",
              "{\\rtf1 \\fs99999999999999999999 a\\li-99999999999999\\fi-2147483648\\sb2147483647 b\\par"
              "\\cf2147483647\\f-2147483648\\highlight-5\\deff99999999999 c\\sl-2147483648 d\\par"
              "\\trowd\\cellx99999999999\\cellx-99999999999\\trleft2147483647\\intbl e\\cell\\row"
              "\\pard\\ansicpg-5 f\\uc-7\\u-99999999 g}",
              "ab\ncd\ne\n\nf" + replaced + "g", 5, 1),
    };
}

// Groups nested too deep, bytes that are no page, and runs of characters that
// skip what follows them.
std::vector<DamagedCase> NestingAndJunkCases()
{
    const QString euro(QChar(0x20AC));
    const QString replaced(QChar::ReplacementCharacter);
    // Each level of the junk opens three groups and shows a brace and a U+0000.
    const int junkLevels = static_cast<int>(rtf_limits::kMaxGroupDepth - 1) / 3;
    return {
        // Groups nested deeper than a thousand levels are read past.
        Shows("DeepNesting", "{\\rtf1 in" + Repeat("{", 100000) + "deep" + Repeat("}", 100000) + " out}",
              "in out"),
        Shows("DeepNestingUnclosed", "{\\rtf1 start" + Repeat("{\\b ", 50000) + "deep", "start"),
        Shows("ShallowNestingShown", "{\\rtf1 " + Repeat("{", 900) + "\\b x" + Repeat("}", 900) + " y}",
              "x y"),
        Shows("ManyClosers", "{\\rtf1 a" + Repeat("}", 100000) + "b}", "ab"),
        StartsWith("BinaryJunk", "{\\rtf1 start " + Junk(65536, 1) + "}", "start ", 4),
        StartsWith("BinaryJunkInFontTable", "{\\rtf1{\\fonttbl " + Junk(8192, 2) + "}}", "", 2),
        StartsWith("BinaryJunkInPicture", "{\\rtf1 a{\\pict\\pngblip " + Junk(8192, 3) + "}}", "a", 1),
        Shows("JunkWithBraces", "{\\rtf1 a" + Repeat("{\\}\\'{\\u{", 5000) + "}",
              "a" + (QStringLiteral("}") + QChar(0)).repeated(junkLevels)),
        Shows("HugeBinLength", "{\\rtf1 a\\bin999999999999 xyz}", "a"),
        Shows("NegativeBinLength", "{\\rtf1 a\\bin-99 xyz}", "axyz"),
        Shows("BinWithoutLength", "{\\rtf1 a\\bin xyz}", "axyz"),
        Shows("HugeUnicodeSkip", "{\\rtf1 \\uc2147483647\\u8364 swallowed{x}}", euro + "x"),
        Shows("NegativeUnicodeSkip", "{\\rtf1 \\uc-5\\u8364 x}", euro + "x"),
        Shows("UnicodeSkipAtEnd", "{\\rtf1 a\\uc9\\u8364", "a" + euro),
        Shows("ManyUnicode", "{\\rtf1 " + Repeat("\\u-10179?", 10000) + "}", replaced.repeated(10000)),
        Shows("StarAtEnd", "{\\rtf1 a{\\*", "a"),
        Shows("StarWithoutWord", "{\\rtf1 a{\\* b}c}", "a bc"),
    };
}

// Fields, pictures and tables in numbers or shapes past what a page holds, and
// runs of anything else that cost time.
std::vector<DamagedCase> FieldPictureAndTableCases()
{
    const QByteArray png = SmallPng();
    // Qt holds a picture in the text as this one character, and a placeholder is a picture too, so
    // both read alike here. Data that does not decode leaves no character at all.
    const QString picture(QChar::ObjectReplacementCharacter);
    // Each nested field opens two groups: 300 of them make 600, within the depth limit, so "in"
    // shows; 3000 make 6000, and only the text after them does. ManyColumns keeps 64 columns: an
    // empty block before the table, 64 cells and "end" make 66. ManyTables has the empty first
    // block, a cell and a paragraph for each of 5000 tables, and "end": 10002. NulBytes gives its
    // length, 16, since a plain conversion would stop at the first zero byte.
    return {
        Shows("FieldInstructionNeverClosed",
              "{\\rtf1 a{\\field{\\*\\fldinst " + Repeat("HYPERLINK ", 10000) + "}}", "a"),
        Shows("ManyFields",
              "{\\rtf1 " +
                  Repeat("{\\field{\\*\\fldinst HYPERLINK \"http://e.example/\"}{\\fldrslt x}}", 5000) +
                  "end}",
              QString(5000, u'x') + "end"),
        Shows("NestedFields",
              "{\\rtf1 " + Repeat("{\\field{\\*\\fldinst PAGE}{\\fldrslt ", 300) + "in" + Repeat("}}", 300) +
                  "end}",
              "inend"),
        Shows("NestedFieldsTooDeep",
              "{\\rtf1 " + Repeat("{\\field{\\*\\fldinst PAGE}{\\fldrslt ", 3000) + "in" +
                  Repeat("}}", 3000) + "end}",
              "end"),
        Shows("PictureNotDecoding", "{\\rtf1 a{\\pict\\jpegblip ffd8ffe000104a464946}b}", "ab"),
        Shows("PictureClaimingHugeSize", "{\\rtf1 a{\\pict\\pngblip " + HugePngHeader().toHex() + "}b}",
              "ab"),
        // A picture left out shows a placeholder.
        ShowsMade("PictureTooLarge", HexPictureTooLarge, "a" + picture + "b"),
        ShowsMade("PictureBinaryTooLarge", BinaryPictureTooLarge, "a" + picture + "b"),
        Shows("ManyPictures", "{\\rtf1 " + Repeat("{\\pict\\pngblip " + png.toHex() + "}", 2000) + "end}",
              picture.repeated(2000) + "end"),
        Shows("NestedPictures", "{\\rtf1 a{\\pict\\pngblip{\\pict\\jpegblip 00}" + png.toHex() + "}b}", "ab"),
        Shows("TableWithoutRow", "{\\rtf1 \\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell c\\cell",
              "\na\nb\nc", 5, 1),
        Shows("RowWithoutTable", "{\\rtf1 a\\row\\row b}", "ab"),
        Refused("ManyCells", "{\\rtf1 \\trowd\\cellx100\\intbl" + Repeat(" x\\cell", 100000) + "\\pard end}",
                "a table row has more than 64 cells"),
        Refused("ManyRows",
                "{\\rtf1 \\trowd\\cellx100\\cellx200\\cellx300" +
                    Repeat("\\intbl a\\cell b\\cell c\\cell\\row", 20000) + "\\pard end}",
                "a table has more than 1000 cells"),
        // Cell boundaries past the most columns a row may have are not read.
        Shows("ManyColumns",
              "{\\rtf1 \\trowd" + Repeat("\\cellx100", 5000) + "\\intbl a\\cell\\row\\pard end}",
              "\na" + QString(64, u'\n') + "end", 66, 1),
        Shows("ManyTables",
              "{\\rtf1 " + Repeat("\\trowd\\cellx100\\intbl a\\cell\\row\\pard b\\par ", 5000) + "end}",
              QStringLiteral("\na\nb").repeated(5000) + "\nend", 10002, 5000),
        Refused("ManyParagraphs", "{\\rtf1 " + Repeat("\\par", 100000) + " end}", "it would be more than"),
        Shows("ManyFormatChanges", "{\\rtf1 " + Repeat("\\b a\\b0 b\\fs30 c\\fs20 ", 20000) + "end}",
              QStringLiteral("abc").repeated(20000) + "end"),
        Shows("ManyFonts", "{\\rtf1{\\fonttbl" + Repeat("{\\f1 X;}", 20000) + "}end}", "end"),
        Shows("ManyColours", "{\\rtf1{\\colortbl" + Repeat("\\red1;", 20000) + "}end}", "end"),
        Shows("PageBreaks", "{\\rtf1 " + Repeat("\\page", 1000) + " end}", "end"),
        Shows("NulBytes", QByteArray("{\\rtf1 a\0b\0\\b\0c}", 16), "abc"),
        Shows("ControlWordsOnly", "{\\rtf1 " + Repeat("\\qwertyuiop", 10000) + "}", ""),
    };
}

std::vector<DamagedCase> DamagedCases()
{
    std::vector<DamagedCase> cases = CutShortCases();
    // The elements of a braced list are const, so the rows are copied out of it and not moved.
    for (auto&& more : {NestingAndJunkCases(), FieldPictureAndTableCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// DamagedCases() runs when the tests are registered, so every `rtf` is built even if a filter then
// picks a single test.
INSTANTIATE_TEST_SUITE_P(Rtf, DamagedInput, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes a \pict group of the given pixel size that is shown at 150 twips, which is 150 / 1440 inch
// or 10 pixels at 96 dpi. One bit a pixel keeps even 2048 x 2048 at 512 KiB in memory.
QByteArray PngPict(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    // A new QImage has uninitialised pixels; filling them makes the encoded bytes the same on each
    // run.
    image.fill(0);
    const QByteArray bytes = Encoded(image);
    return "{\\pict\\pngblip\\picwgoal150\\pichgoal150\\bin" + QByteArray::number(bytes.size()) + " " +
           bytes + "}";
}

TEST(DamagedLimits, PicturesBeyondTheBudgetAreLeftOut)
{
    // 2048 x 2048 is the largest single picture; four of them fill the budget.
    // The others show placeholders, which once the budget is spent are all
    // one small picture.
    const auto document = Load("{\\rtf1 " + PngPict(2048, 2048).repeated(10) + PngPict(2049, 2048) + "}");
    // In page order, which the loop below relies on: the first four are shown, the next six are
    // past the budget, and the last, one column too wide, is past the limit for a single picture.
    const auto images = Images(*document);
    ASSERT_EQ(images.size(), 11u);
    const auto shown =
        static_cast<std::size_t>(rtf_limits::kMaxDocumentImagePixels / rtf_limits::kMaxImagePixels);
    // Copies of a QImage that share their data have the same cacheKey, so one entry at the end
    // means that the seven placeholders share one picture.
    QSet<qint64> placeholderPictures;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage image =
            document->resource(QTextDocument::ImageResource, QUrl(images[i].name())).value<QImage>();
        EXPECT_EQ(images[i].hasProperty(kPlaceholderProperty), i >= shown) << "picture " << i;
        // Holds for placeholders as well: they take the width the page asked for, so the layout
        // does not shift.
        EXPECT_EQ(images[i].width(), 10) << "picture " << i;
        if (i >= shown) {
            placeholderPictures.insert(image.cacheKey());
        } else {
            EXPECT_EQ(image.size(), QSize(2048, 2048)) << "picture " << i;
        }
    }
    EXPECT_EQ(placeholderPictures.size(), 1);
}

// Loading must succeed here: cells past the cap are dropped and the page is not refused. One-point
// text keeps the thousands of lines short, as a page too many pixels long would be refused.
TEST(DamagedLimits, CellsAreCapped)
{
    // Tables of one cell each, more than a page may hold together.
    const auto document =
        Load("{\\rtf1 " +
             QByteArray("\\trowd\\cellx100\\intbl x\\cell\\row\\pard\\fs2 y\\par ").repeated(6000) + "}");
    int cells = 0;
    // childFrames gives direct children only, which is enough because these tables are not nested.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            cells += table->rows() * table->columns();
    // Without this, a page that lost all its tables would pass the check of the cap.
    EXPECT_GT(cells, 0);
    EXPECT_LE(cells, rtf_limits::kMaxPageCells);
}

// Pages that would freeze the program or take its memory, each just past the
// limit that stops it.
struct CostlyPage {
    const char* name;
    QByteArray rtf;
    // Part of the message, chosen to tell which limit stopped the page, since a page could also
    // run into a different one first.
    const char* refusal;
};

void PrintTo(const CostlyPage& row, std::ostream* out)
{
    *out << row.name;
}

class PageLimits : public ::testing::TestWithParam<CostlyPage> {};

TEST_P(PageLimits, Refused)
{
    ExpectRefused(GetParam().rtf, GetParam().refusal);
}

// Pieces that end in a control word may be joined directly, because the backslash or the closing
// brace that follows ends the word.
QByteArray Page(const QByteArray& piece, int times)
{
    return "{\\rtf1 " + piece.repeated(times) + "}";
}

std::vector<CostlyPage> CostlyPages()
{
    using namespace rtf_limits;
    QByteArray fonts = "{\\rtf1{\\fonttbl";
    // Runs up to and including the limit, so it declares one font too many, each with its own
    // number and name. The loop over formats counts the same way.
    for (int i = 0; i <= kMaxFonts; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    fonts += "}x}";
    QByteArray formats = "{\\rtf1 ";
    for (int i = 0; i <= kMaxFormats; ++i)
        formats += "\\cf" + QByteArray::number(i) + " x";
    formats += "}";
    QByteArray faces = "{\\rtf1 ";
    // Counts through combinations so that no two are alike: 60 sizes, then bold on and off, then
    // italic, and a new font every 240. For i = 185 the size is 2 + 5 = 7, 185 / 60 = 3 is odd and
    // gives bold, 185 / 120 = 1 gives italic, and the font is 0.
    for (int i = 0; i <= kMaxFaces; ++i)
        faces += "\\fs" + QByteArray::number(2 + i % 60) + (i / 60 % 2 ? "\\b" : "\\b0") +
                 (i / 120 % 2 ? "\\i" : "\\i0") + "\\f" + QByteArray::number(i / 240) + " x";
    faces += "}";
    // Each page has to reach its own limit before another. A space of 31680 twips is 22 inches or
    // 2112 pixels at 96 dpi, so 4000 of them pass 8 million pixels. TinyParagraphs uses one-point
    // text so that the count and not the length refuses it. A piece of LongParagraph shows two
    // characters, "x" and a blank, hence half the limit plus one. LongText stays 10 characters
    // under the paragraph limit. ColumnsOfOneTable has four cells a row: with 1000 allowed, 251
    // rows make 1004.
    return {
        {"SpaceBeforeOf22Inches", Page("\\sb31680 x\\par", 4000), "pixels long"},
        {"SpaceBeforeOfAnInch", Page("\\sb1440 x\\par", 75000), "pixels long"},
        {"SpaceAfter", Page("\\sa31680 x\\par", 4000), "pixels long"},
        {"ShortParagraphs", Page("x\\par ", 200000), "pixels long"},
        {"TinyParagraphs", Page("\\fs2 x\\par", kMaxParagraphs + 1), "paragraphs"},
        {"LongParagraph", Page("\\fs2 x ", kMaxParagraphChars / 2 + 1), "a paragraph holds more than"},
        {"LongText",
         Page("\\fs2 " + QByteArray(kMaxParagraphChars - 10, 'x') + "\\par",
              kMaxShownChars / kMaxParagraphChars + 1),
         "characters"},
        {"HugeFontOneCharacterALine", Page("\\fs3276 x", 200), "pixels long"},
        {"IndentOneCharacterALine", "{\\rtf1 \\li31680 " + QByteArray(30000, 'x') + "}", "pixels long"},
        {"NarrowCells", Page("\\trowd\\cellx1\\intbl abcdefghijklmnopqrstuvwxyz\\cell\\row", 900),
         "pixels long"},
        {"ExactLineHeight", Page("\\sl-31680 x\\par", 200), "pixels long"},
        {"ProportionalLineHeight", Page("\\sl31680\\slmult1 x\\par", 200), "pixels long"},
        {"TallPictures", Page(PngPict(1, 1).replace("pichgoal150", "pichgoal31680"), 200), "pixels long"},
        {"CellsWithoutRow", Page("\\cell", kMaxTableColumns + 1), "a table row has more than"},
        {"RowsOfOneTable", Page("\\trowd\\cellx100\\intbl a\\cell\\row", kMaxTableCells + 1),
         "a table has more than"},
        {"ColumnsOfOneTable",
         Page("\\trowd\\cellx100\\intbl a\\cell b\\cell c\\cell d\\cell\\row", kMaxTableCells / 4 + 1),
         "a table has more than"},
        {"Fonts", fonts, "fonts"},
        {"Formats", formats, "text formats"},
        {"FontFaces", faces, "font faces"},
    };
}

// GoogleTest joins the prefix with the fixture's name, as in Rtf/PageLimits.Refused/Fonts, so both
// suites can use Rtf.
INSTANTIATE_TEST_SUITE_P(Rtf, PageLimits, ::testing::ValuesIn(CostlyPages()),
                         [](const auto& info) { return std::string(info.param.name); });

// A word too long to break quickly gets a place to break; nothing is lost.
TEST(DamagedLimits, LongWordGetsBreaks)
{
    // Two full stretches and 10 letters more: a break falls after each full stretch, and the short
    // rest needs none, which makes two.
    const int length = 2 * rtf_limits::kMaxWordChars + 10;
    const auto document = Load("{\\rtf1 " + QByteArray(length, 'x') + " end}");
    QString text = ShownText(*document);
    EXPECT_EQ(text.count(QChar(0x200B)), 2);
    EXPECT_EQ(text.indexOf(QChar(0x200B)), rtf_limits::kMaxWordChars);
    text.remove(QChar(0x200B));
    EXPECT_EQ(text, QString(length, u'x') + " end");
}

// Groups past the depth limit must still be matched with their closing braces. If the count were
// off by one, "bold" would end up in the wrong group and take its format from there.
TEST(DamagedLimits, DeepNestingKeepsOuterFormat)
{
    const auto document = Load("{\\rtf1 {\\b " + QByteArray("{\\i\\fldinst").repeated(5000) + "x" +
                               QByteArray("}").repeated(5000) + "bold} plain}");
    EXPECT_EQ(ShownText(*document), "bold plain");
    EXPECT_EQ(test::FormatOf(*document, "bold").fontWeight(), QFont::Bold);
    // The skipped groups set \i, which must not leak into the text after them.
    EXPECT_FALSE(test::FormatOf(*document, "bold").fontItalic());
    EXPECT_EQ(test::FormatOf(*document, "plain").fontWeight(), QFont::Normal);
}

} // namespace
} // namespace kelvaro
