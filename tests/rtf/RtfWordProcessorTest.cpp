// What word processors write beyond plain paragraphs and tables: text boxes,
// footnotes, running headers and footers, fields that show their
// instruction, and the formatting of headings, cells and tables as they
// write them. Each row is a small page and the blocks and tables it shows.
#include "platform/rtf/RtfLimits.h"
#include "tests/rtf/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextTableCellFormat>

namespace kelvaro {
namespace {

using test::BlockWith;
using test::FormatOf;
using test::Layout;
using test::Load;

struct ShownCase {
    const char* name;
    const char* rtf;
    const char* layout; // as test::Layout shows the document
};

void PrintTo(const ShownCase& row, std::ostream* out)
{
    *out << row.name;
}

class WordProcessorText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(WordProcessorText, Shown)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(Layout(*document).toStdString(), std::string(GetParam().layout));
}

// clang-format off
const ShownCase kShownCases[] = {
    // A text box shows in the flow where it is anchored, the shape's
    // properties and its drawn copy (\shprslt) not.
    {"TextBoxAtItsAnchor", R"rtf({\rtf1 before{\shp{\*\shpinst\shpleft0{\sp{\sn shapeType}{\sv 202}}{\shptxt \pard inside the box\par}}{\shprslt drawn copy}} after\par})rtf", "before\ninside the box\n after"},
    {"TextBoxAsLibreOfficeWritesIt", R"rtf({\rtf1\pard{\shp{\*\shpinst\shpwr3\shptop0{\sp{\sn shapeType}{\sv 202}}{\sp{\sn fLine}{\sv 0}}{\shptxt\s16\ql{\loch Enter your text here}\par}}}\par})rtf", "Enter your text here\n"},
    {"TextBoxWithParagraphs", R"rtf({\rtf1{\shp{\*\shpinst{\shptxt \pard First\par\pard Second\par}}}\pard Body\par})rtf", "First\nSecond\nBody"},
    {"TextBoxInACell", R"rtf({\rtf1\trowd\cellx2000\cellx4000\intbl a{\shp{\*\shpinst{\shptxt\pard boxed\par}}}\cell b\cell\row\pard end\par})rtf", "\n[a/boxed|b]\nend"},
    // Older Word writes a text box's text only in the drawing's result; it
    // shows where the box is anchored, once when the box has its text too.
    {"TextBoxTextInTheResult", R"rtf({\rtf1 before{\shp{\*\shpinst\shpleft0\shptop0\shpright3000\shpbottom1500{\sp{\sn shapeType}{\sv 202}}}{\shprslt{\*\do\dobxcolumn\dptxbx}\pard\plain inside the {\b box}\par}} after\par})rtf", "before\ninside the box\n after"},
    {"TextBoxTextInBoth", R"rtf({\rtf1 before{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}{\shptxt\pard inside\par}}{\shprslt\pard\plain inside\par}} after\par})rtf", "before\ninside\n after"},
    {"ResultOfBlanksShowsNothing", R"rtf({\rtf1 a{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}}{\shprslt \par\pard  \par}}b\par})rtf", "ab"},
    {"ResultTextInACell", R"rtf({\rtf1\trowd\cellx2000\cellx4000\intbl a{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}}{\shprslt\pard\plain boxed\par}}\cell b\cell\row\pard end\par})rtf", "\n[a/boxed|b]\nend"},
    {"ShapeWithoutText", R"rtf({\rtf1 a{\shp{\*\shpinst{\sp{\sn pib}{\sv x}}}{\shprslt{\*\do\dobxcolumn drawing}}}b\par})rtf", "ab"},
    // Footnotes follow the text under a rule, each after its number; the
    // mark in the text is the same number.
    {"Footnote", R"rtf({\rtf1 Text{\super\chftn}{\footnote\pard\plain{\super\chftn} The note.}\par More\par})rtf", "Text1\nMore\n\n1 The note."},
    {"FootnotesNumbered", R"rtf({\rtf1 A{\super\chftn}{\footnote\pard{\super\chftn} one\par} B{\super\chftn}{\footnote\pard{\super\chftn} two\par}\par})rtf", "A1 B2\n\n1 one\n2 two"},
    {"FootnoteAsPandocWritesIt", R"rtf({\rtf1 Text{\super\chftn}{\*\footnote\chftn\~\plain\pard {\pard \ql Help is open.\par}}\par})rtf", "Text1\n\n1\u00a0Help is open."},
    {"FootnoteAfterATable", R"rtf({\rtf1\trowd\cellx1000\intbl x{\super\chftn}{\footnote\pard{\super\chftn} in cell}\cell\row})rtf", "\n[x1]\n\n1 in cell"},
    {"FootnoteWithinFootnoteNotRepeated", R"rtf({\rtf1 A{\footnote outer{\footnote inner}}\par})rtf", "A\n\nouter"},
    // Headers and footers print; the page box shows the text only.
    {"HeaderAndFooterNotShown", R"rtf({\rtf1{\header\pard Head\par}{\footerr\pard Foot\par}Body\par})rtf", "Body"},
    // A field shows its result, or what its instruction shows.
    {"MacroButtonShowsItsPrompt", R"rtf({\rtf1 Dear {\field{\*\fldinst MACROBUTTON NoMacro [Name]}{\fldrslt }},\par})rtf", "Dear [Name],"},
    {"MacroButtonWithoutResult", R"rtf({\rtf1{\field{\*\fldinst MACROBUTTON  None Enter your text here}}\par})rtf", "Enter your text here"},
    // A SYMBOL field saved without a result shows its character; those of
    // Symbol and Wingdings as the Unicode characters they draw.
    {"SymbolFieldInSymbol", R"rtf({\rtf1 a{\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 10}{\fldrslt }}b\par})rtf", "a\u2022b"},
    {"SymbolFieldGreek", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 97 \\f "Symbol"}{\fldrslt }}\par})rtf", "\u03b1"},
    {"SymbolFieldInWingdings", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 223 \\f "Wingdings" \\s 12}{\fldrslt }} back{\field{\*\fldinst SYMBOL 224 \\f Wingdings}{\fldrslt }}\par})rtf", "\u2190 back\u2192"},
    {"SymbolFieldHex", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 0xF0E0 \\f "Wingdings"}}\par})rtf", "\u2192"},
    {"SymbolFieldUnicode", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 9786 \\u}{\fldrslt }}\par})rtf", "\u263a"},
    {"SymbolFieldOfTheText", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 169}{\fldrslt }}\par})rtf", "\u00a9"},
    {"SymbolFieldShowsItsResult", R"rtf({\rtf1{\field{\*\fldinst SYMBOL 183 \\f "Symbol"}{\fldrslt\f0 *}}\par})rtf", "*"},
    {"SymbolFieldWithoutNumber", R"rtf({\rtf1 a{\field{\*\fldinst SYMBOL \\f "Symbol"}{\fldrslt }}b\par})rtf", "ab"},
    // The fax template's page number, saved without a result.
    {"EmptyPageFieldShowsOne", R"rtf({\rtf1 #consist2#{\field\fldlock{\*\fldinst  PAGE \\* ARABIC }{\fldrslt }}. #consist3#\par})rtf", "#consist2#1. #consist3#"},
    {"MacroButtonInGroups", R"rtf({\rtf1{\field{\*\fldinst {MACROBUTTON }{DoFieldClick [Street address]}}{\fldrslt}}\par})rtf", "[Street address]"},
    {"OtherFieldShowsItsResult", R"rtf({\rtf1{\field{\*\fldinst DATE \\@ "M/d/yyyy"}{\fldrslt 1/2/2003}}\par})rtf", "1/2/2003"},
    // A list item without a number shows no tab either; one with a number
    // keeps it.
    {"HeadingWithoutNumber", R"rtf({\rtf1{\listtext\pard\plain \tab}Heading\par})rtf", "Heading"},
    {"ListTextOfBlanks", R"rtf({\rtf1{\listtext  }Item\par})rtf", "Item"},
    {"HeadingWithNumber", R"rtf({\rtf1{\listtext\pard\plain 1.\tab}Heading\par})rtf", "1.\tHeading"},
    {"OldListNumber", R"rtf({\rtf1{\pntext\f1 \'b7\tab}Item\par})rtf", "\u00b7\tItem"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, WordProcessorText, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordProcessorParts, FootnotesFollowARule)
{
    const auto document = Load(R"rtf({\rtf1 Text{\footnote note}\par})rtf");
    const QTextBlock rule = document->findBlockByNumber(1);
    EXPECT_EQ(rule.text(), QString());
    EXPECT_TRUE(rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    EXPECT_FALSE(
        document->firstBlock().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
}

// Each running header and footer is a document of its own for printing; the
// first page's counts only with \titlepg, the left pages' only with \facingp.
TEST(WordProcessorParts, HeadersAndFootersAreDocumentsOfTheirOwn)
{
    struct Row {
        const char* name;
        const char* rtf;
        const char *header, *headerFirst, *headerLeft, *footer; // nullptr: none
    };
    // clang-format off
    const Row rows[] = {
        {"Header", R"rtf({\rtf1{\header\pard\qc Head {\b bold}\par}Body})rtf", "Head bold", nullptr, nullptr, nullptr},
        {"RightIsEveryPage", R"rtf({\rtf1{\headerr Right}{\footerr Foot}Body})rtf", "Right", nullptr, nullptr, "Foot"},
        {"FirstOfTheSectionWins", R"rtf({\rtf1{\header One}{\header Two}Body})rtf", "One", nullptr, nullptr, nullptr},
        {"FirstPageWithTitlePage", R"rtf({\rtf1\titlepg{\headerf First}{\header All}Body})rtf", "All", "First", nullptr, nullptr},
        {"FirstPageWithoutTitlePage", R"rtf({\rtf1{\headerf First}{\header All}Body})rtf", "All", nullptr, nullptr, nullptr},
        {"LeftWithFacingPages", R"rtf({\rtf1\facingp{\headerl Left}{\headerr Right}Body})rtf", "Right", nullptr, "Left", nullptr},
        {"LeftWithoutFacingPages", R"rtf({\rtf1{\headerl Left}Body})rtf", nullptr, nullptr, nullptr, nullptr},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto document = Load(row.rtf);
        EXPECT_EQ(test::ShownText(*document), "Body");
        const auto part = [&](const char* name) {
            const auto* found = document->findChild<QTextDocument*>(QString::fromLatin1(name));
            return found ? found->toPlainText().trimmed().toStdString() : std::string("<none>");
        };
        const auto expected = [](const char* text) { return std::string(text ? text : "<none>"); };
        EXPECT_EQ(part(page_parts::kHeader), expected(row.header));
        EXPECT_EQ(part(page_parts::kHeaderFirst), expected(row.headerFirst));
        EXPECT_EQ(part(page_parts::kHeaderLeft), expected(row.headerLeft));
        EXPECT_EQ(part(page_parts::kFooter), expected(row.footer));
    }
}

// The result of a PAGE or NUMPAGES field is marked for printing to number;
// "1|N 2|C" is the text "1" marked as the sheet's number, then "2" as the
// number of sheets; unmarked text is left out.
TEST(WordProcessorParts, PageFieldsMarked)
{
    struct Row {
        const char* name;
        const char* rtf;
        const char* marked;
    };
    // clang-format off
    const Row rows[] = {
        {"Page", R"rtf({\rtf1 Page {\field{\*\fldinst PAGE}{\fldrslt 3}} end})rtf", "3|N"},
        {"PageWithSwitches", R"rtf({\rtf1{\field{\*\fldinst  PAGE \\* ARABIC }{\fldrslt 12}}})rtf", "12|N"},
        {"NumberOfPages", R"rtf({\rtf1 of {\field{\*\fldinst NUMPAGES}{\fldrslt{\b 9}}}})rtf", "9|C"},
        {"LowerCase", R"rtf({\rtf1{\field{\*\fldinst page}{\fldrslt 4}}})rtf", "4|N"},
        {"BothInOneLine", R"rtf({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 1}} / {\field{\*\fldinst NUMPAGES}{\fldrslt 5}}})rtf", "1|N 5|C"},
        {"OtherFieldsNot", R"rtf({\rtf1{\field{\*\fldinst PAGEREF here}{\fldrslt 7}}{\field{\*\fldinst DATE}{\fldrslt 8}}})rtf", ""},
        {"NotAfterTheResult", R"rtf({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 2}} 3})rtf", "2|N"},
        // Without a saved result, the first page's: 1.
        {"EmptyResult", R"rtf({\rtf1 a{\field\fldlock{\*\fldinst  PAGE \\* ARABIC }{\fldrslt }}b})rtf", "1|N"},
        {"NoResult", R"rtf({\rtf1 of {\field{\*\fldinst NUMPAGES}}})rtf", "1|C"},
        {"EmptyOtherField", R"rtf({\rtf1{\field\fldlock{\*\fldinst DOCVARIABLE Fax}{\fldrslt }}})rtf", ""},
        // The page number of a header or footer written as a control word.
        {"PageNumberWord", R"rtf({\rtf1 Page {\chpgn} of 3})rtf", "1|N"},
        {"PageNumberWordInField", R"rtf({\rtf1{\field{\*\fldinst PAGE}{\fldrslt\chpgn}}})rtf", "1|N"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto document = Load(row.rtf);
        QStringList marked;
        for (const QTextFragment& fragment : test::Fragments(*document)) {
            const auto field = static_cast<PageField>(fragment.charFormat().intProperty(kPageFieldProperty));
            if (field != PageField::None)
                marked << fragment.text() + (field == PageField::Number ? "|N" : "|C");
        }
        EXPECT_EQ(marked.join(u' ').toStdString(), row.marked);
    }
}

// A SYMBOL field's size (\s) in points, bounded as font sizes are.
TEST(WordProcessorFormat, SymbolFieldSize)
{
    const struct {
        const char* size;
        double points;
    } rows[] = {{"10", 10}, {"10.5", 10.5}, {"0.2", 1}, {"0", 12}, {"-3", 12}, {"99999", 1638}};
    for (const auto& row : rows) {
        const auto document =
            Load(QByteArray("{\\rtf1{\\field{\\*\\fldinst SYMBOL 65 \\\\s ") + row.size + "}}}");
        EXPECT_EQ(FormatOf(*document, "A").fontPointSize(), row.points) << row.size;
    }
}

TEST(WordProcessorParts, PageNumberWordInAFooter)
{
    const auto document = Load(R"rtf({\rtf1{\footer\pard\qc Page \chpgn\par}Body})rtf");
    const auto* footer = document->findChild<QTextDocument*>(QString::fromLatin1(page_parts::kFooter));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(test::ShownText(*footer), "Page 1");
    EXPECT_EQ(static_cast<PageField>(FormatOf(*footer, "1").intProperty(kPageFieldProperty)),
              PageField::Number);
}

TEST(WordProcessorParts, HeaderKeepsItsFormatting)
{
    const auto document = Load(R"rtf({\rtf1{\header\pard\qc Head {\b bold}\par}Body})rtf");
    const auto* header = document->findChild<QTextDocument*>(QString::fromLatin1(page_parts::kHeader));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(FormatOf(*header, "bold").fontWeight(), QFont::Bold);
}

TEST(WordProcessorParts, PageMarginsForPrinting)
{
    const auto given = Load(R"rtf({\rtf1\margl2880\margr720\margt360\margb1440 x})rtf");
    EXPECT_EQ(PrintMargins(*given), QMarginsF(144, 18, 36, 72));
    // RTF's defaults: 1.25 inches left and right, an inch at the top and bottom.
    const auto plain = Load(R"rtf({\rtf1 x})rtf");
    EXPECT_EQ(PrintMargins(*plain), QMarginsF(90, 72, 90, 72));
    // A page read after another has none of its margins.
    LoadRtfDocument(R"rtf({\rtf1 y})rtf", *given);
    EXPECT_EQ(PrintMargins(*given), QMarginsF(90, 72, 90, 72));
}

// ------------------------------------------------------------ formatting

TEST(WordProcessorFormat, PandocCellKeepsItsAlignment)
{
    const auto document = Load(
        R"rtf({\rtf1\trowd\cellx2000\cellx4000{{\pard\intbl\qr $299\par}\cell}{{\pard\intbl\qc mid\par}\cell}\row})rtf");
    EXPECT_EQ(Layout(*document), "\n[$299|mid]\n");
    EXPECT_EQ(BlockWith(*document, "$299").blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(BlockWith(*document, "mid").blockFormat().alignment(), Qt::AlignHCenter);
}

TEST(WordProcessorFormat, Capitals)
{
    const auto document = Load(R"rtf({\rtf1 {\caps all} {\scaps small} {\caps\caps0 mixed}})rtf");
    EXPECT_EQ(FormatOf(*document, "all").fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(FormatOf(*document, "small").fontCapitalization(), QFont::SmallCaps);
    EXPECT_EQ(FormatOf(*document, "mixed").fontCapitalization(), QFont::MixedCase);
}

TEST(WordProcessorFormat, ParagraphShading)
{
    const auto document =
        Load(R"rtf({\rtf1{\colortbl;\red255\green255\blue0;}\cbpat1 shaded\par\pard plain\par})rtf");
    EXPECT_EQ(BlockWith(*document, "shaded").blockFormat().background().color(), QColor(255, 255, 0));
    EXPECT_EQ(BlockWith(*document, "plain").blockFormat().background().style(), Qt::NoBrush);
}

TEST(WordProcessorFormat, SpaceBeforeTheParagraphAfterATable)
{
    const auto document = Load(R"rtf({\rtf1\trowd\cellx1000\intbl a\cell\row\pard\sb480 after\par})rtf");
    EXPECT_EQ(BlockWith(*document, "after").blockFormat().topMargin(), 32);
    document->setTextWidth(rtf_limits::kBoxWidth);
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    const double cellBottom = layout->blockBoundingRect(BlockWith(*document, "a")).bottom();
    const double afterTop = layout->blockBoundingRect(BlockWith(*document, "after")).top();
    EXPECT_NEAR(afterTop - cellBottom, 32, 0.5);
}

TEST(WordProcessorFormat, CellVerticalAlignment)
{
    const auto document = Load(
        R"rtf({\rtf1\trowd\clvertalc\cellx1000\clvertalb\cellx2000\clvertalt\cellx3000\cellx4000\intbl a\cell b\cell c\cell d\cell\row})rtf");
    QTextTable* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().front());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(table->cellAt(0, 1).format().verticalAlignment(), QTextCharFormat::AlignBottom);
    EXPECT_EQ(table->cellAt(0, 2).format().verticalAlignment(), QTextCharFormat::AlignTop);
    EXPECT_EQ(table->cellAt(0, 3).format().verticalAlignment(), QTextCharFormat::AlignTop);
}

TEST(WordProcessorFormat, CellShading)
{
    const auto document = Load(
        R"rtf({\rtf1{\colortbl;\red0\green0\blue255;}\trowd\clcbpat1\cellx1000\cellx2000\intbl a\cell b\cell\row})rtf");
    QTextTable* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().front());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(0, 0, 255));
    EXPECT_EQ(table->cellAt(0, 1).format().background().style(), Qt::NoBrush);
}

// East Asian text written as double-byte shows in the associated font.
TEST(WordProcessorFormat, AssociatedFontOfDoubleByteText)
{
    const auto document = Load(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}}\\f0\\af1 {\\dbch\\u20013?}{\\loch latin}"
        "{\\hich\\af1\\loch\\f0 low}}");
    EXPECT_EQ(FormatOf(*document, QString(QChar(0x4E2D))).fontFamilies().toStringList(),
              QStringList{"SimSun"});
    EXPECT_EQ(FormatOf(*document, "latin").fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(FormatOf(*document, "low").fontFamilies().toStringList(), QStringList{"Arial"});
}

// A table whose last row has no end takes the row definition's borders all
// the same.
TEST(WordProcessorFormat, LastRowWithoutEndKeepsItsBorders)
{
    const auto document = Load(
        R"rtf({\rtf1\trowd\clbrdrb\brdrs\brdrw30\cellx1000\clbrdrb\brdrs\brdrw30\cellx2000\intbl a\cell b\cell\row\intbl c\cell d\cell\pard end\par})rtf");
    QTextTable* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().front());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(table->cellAt(1, column).format().toTableCellFormat().bottomBorder(), 2) << column;
        EXPECT_EQ(table->cellAt(1, column).format().toTableCellFormat().bottomBorderStyle(),
                  QTextFrameFormat::BorderStyle_Solid)
            << column;
    }
}

// ------------------------------------------------------------ wide tables

struct WidthCase {
    const char* name;
    const char* rtf;
    std::vector<QTextLength> columns;
};

void PrintTo(const WidthCase& row, std::ostream* out)
{
    *out << row.name;
}

class TableWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TableWidths, Columns)
{
    const auto document = Load(GetParam().rtf);
    QTextTable* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().front());
    ASSERT_NE(table, nullptr);
    const QList<QTextLength> columns = table->format().columnWidthConstraints();
    ASSERT_EQ(columns.size(), qsizetype(GetParam().columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].type(), GetParam().columns[std::size_t(i)].type()) << i;
        EXPECT_NEAR(columns[i].rawValue(), GetParam().columns[std::size_t(i)].rawValue(), 0.01) << i;
    }
    // However wide, the table fits the page box and its text wraps.
    document->setTextWidth(rtf_limits::kBoxWidth);
    EXPECT_LE(document->documentLayout()->frameBoundingRect(table).width(), rtf_limits::kBoxWidth);
}

const QTextLength::Type kFixed = QTextLength::FixedLength;
const QTextLength::Type kShare = QTextLength::PercentageLength;

INSTANTIATE_TEST_SUITE_P(
    Rtf, TableWidths,
    ::testing::Values(
        // 2,000 + 1,000 twips: 200 pixels, narrower than the box.
        WidthCase{"NarrowKeepsItsWidths",
                  R"rtf({\rtf1\trowd\cellx2000\cellx3000\intbl a\cell b\cell\row})rtf",
                  {QTextLength(kFixed, 2000.0 / 15), QTextLength(kFixed, 1000.0 / 15)}},
        // 6,000 + 3,000 twips: 600 pixels, two thirds and one third of the box.
        WidthCase{
            "WideTakesShares",
            R"rtf({\rtf1\trowd\cellx6000\cellx9000\intbl a long text that wraps inside its cell\cell b\cell\row})rtf",
            {QTextLength(kShare, 200.0 / 3), QTextLength(kShare, 100.0 / 3)}},
        // A word processor's table at the full text width, 6.5 inches.
        WidthCase{"FullTextWidth",
                  R"rtf({\rtf1\trowd\cellx2340\cellx4680\cellx9360\intbl a\cell b\cell c\cell\row})rtf",
                  {QTextLength(kShare, 25), QTextLength(kShare, 25), QTextLength(kShare, 50)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvaro
