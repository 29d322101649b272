// Pages written by a word processor (LibreOffice Writer): each shows with its
// formatting: headings bold and large, list items, tables, links, pictures.
#include "tests/rtf/RtfTestSupport.h"

#include <QFile>
#include <QTextCursor>
#include <QTextTable>

namespace kelvaro {
namespace {

using test::BlockWith;
using test::FormatOf;
using test::Images;
using test::ShownText;

// Loads RTF pages saved by a word processor into text documents and checks the resulting character
// formats, paragraph formats, tables, links and pictures. Each test loads its own copy of a page,
// so no state passes from one test to the next and they can run in any order. Most checks find
// their place by a piece of the page's wording, so rewording a fixture means changing the strings
// here too. The fixture folder comes from a macro that has to be a string literal, since it is
// joined to the slash at compile time.
std::unique_ptr<QTextDocument> LoadFixture(const char* name)
{
    auto document = std::make_unique<QTextDocument>();
    LoadRtfFile(QStringLiteral(KELVARO_RTF_FIXTURES "/") + name, *document);
    return document;
}

// Gives null both for no table and for two or more, so a stray extra table fails the caller's null
// check instead of passing unnoticed. The table belongs to the document, which must outlive the
// pointer.
QTextTable* OnlyTable(const QTextDocument& document)
{
    QTextTable* found = nullptr;
    int count = 0;
    // Only direct children of the root frame are visited, so a table nested in a cell is not
    // counted.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            found = table;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

// Selects from the first to the last cursor position of the cell and reads the selection. The row
// and column must exist, so callers check the table's size first. In a cell of several paragraphs,
// Qt separates them with U+2029, not a newline.
QString CellText(QTextTable* table, int row, int column)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(WordProcessorPages, CatalogueHeadings)
{
    const auto document = LoadFixture("catalogue.rtf");
    const QTextCharFormat title = FormatOf(*document, "Orvanel Reading System");
    const QTextCharFormat subtitle = FormatOf(*document, "What it does");
    const QTextCharFormat body = FormatOf(*document, "reading program");
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(subtitle.fontWeight(), QFont::Bold);
    // Qt also reports Normal when no weight is set, so this holds whether the page states the
    // weight or leaves it out.
    EXPECT_EQ(body.fontWeight(), QFont::Normal);
    EXPECT_EQ(title.fontPointSize(), 24.0);
    EXPECT_EQ(subtitle.fontPointSize(), 18.0);
    EXPECT_EQ(body.fontPointSize(), 12.0);
    // The font table names Times New Roman as the alternative.
    EXPECT_EQ(body.fontFamilies().toStringList(), (QStringList{"Liberation Serif", "Times New Roman"}));
}

TEST(WordProcessorPages, CatalogueCharacterFormats)
{
    const auto document = LoadFixture("catalogue.rtf");
    EXPECT_EQ(FormatOf(*document, "complete").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(*document, "professional").fontItalic());
    EXPECT_TRUE(FormatOf(*document, "printed reports").fontUnderline());
}

TEST(WordProcessorPages, CatalogueBulletItems)
{
    const auto document = LoadFixture("catalogue.rtf");
    for (const char* item : {"Birth cards and yearly spreads", "Planetary periods with their dates",
                             "Printed reports for clients"}) {
        const QTextBlock block = BlockWith(*document, item);
        // The bullet and its tab are characters of the paragraph itself, not a Qt list marker, so
        // they appear in the block's text.
        EXPECT_TRUE(block.text().startsWith(QString::fromUtf8("\u2022\t"))) << item;
        // Margins are in pixels at 96 to the inch: a half-inch indent of 720 twips gives 48, which
        // passes. The negative first-line indent then hangs the bullet out to the left of the
        // text.
        EXPECT_GT(block.blockFormat().leftMargin(), 40);
        EXPECT_LT(block.blockFormat().textIndent(), 0);
    }
}

TEST(WordProcessorPages, CatalogueLink)
{
    const auto document = LoadFixture("catalogue.rtf");
    const QTextCharFormat link = FormatOf(*document, "our web site");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "http://www.example.com/orvanel");
    EXPECT_TRUE(link.fontUnderline());
    // Text after the link shows that the anchor ends with the link and does not run on.
    EXPECT_FALSE(FormatOf(*document, "for more details").isAnchor());
}

TEST(WordProcessorPages, CatalogueTable)
{
    const auto document = LoadFixture("catalogue.rtf");
    QTextTable* table = OnlyTable(*document);
    // This and the two size checks stop the test at once, because the lines below dereference the
    // table and address its cells.
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 2);
    EXPECT_EQ(CellText(table, 0, 0), "Edition");
    EXPECT_EQ(CellText(table, 0, 1), "Price");
    EXPECT_EQ(CellText(table, 1, 0), "Standard");
    EXPECT_EQ(CellText(table, 2, 1), "$99");
    EXPECT_EQ(FormatOf(*document, "Edition").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(*document, "Standard").fontWeight(), QFont::Normal);
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
}

TEST(WordProcessorPages, CatalogueSpecialCharactersCentred)
{
    const auto document = LoadFixture("catalogue.rtf");
    const QTextBlock block = BlockWith(*document, "quoted");
    EXPECT_EQ(block.text(), QString::fromUtf8("Caf\u00e9 \u2014 \u201cquoted\u201d \u2022 \u20ac 10"));
    EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter);
}

TEST(WordProcessorPages, CatalogueShowsOnlyTheBody)
{
    const auto document = LoadFixture("catalogue.rtf");
    const QString text = ShownText(*document);
    // The newline proves that the title is a whole paragraph, and the start of the text that
    // nothing was shown before it.
    EXPECT_TRUE(text.startsWith("Orvanel Reading System\n"));
    EXPECT_FALSE(text.contains("Catalogue page")); // the title of the document information
    EXPECT_FALSE(text.contains("Heading"));        // style names
    EXPECT_FALSE(text.contains("Liberation"));     // font names
    EXPECT_FALSE(text.contains("HYPERLINK"));      // field instructions
    EXPECT_FALSE(text.contains("LibreOffice"));    // the generator
}

TEST(WordProcessorPages, ContactPage)
{
    const auto document = LoadFixture("contact.rtf");
    EXPECT_EQ(FormatOf(*document, "Contact Us").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(*document, "Contact Us").fontPointSize(), 18.0);
    const QTextCharFormat mail = FormatOf(*document, "orders@example.com");
    EXPECT_EQ(mail.anchorHref(), "mailto:orders@example.com");
    // Looks for the number, tab and words side by side, but allows other text before them in the
    // paragraph.
    EXPECT_TRUE(
        BlockWith(*document, "Choose a program").text().contains(QString::fromUtf8("1.\tChoose a program")));
    EXPECT_TRUE(
        BlockWith(*document, "Receive the disk").text().contains(QString::fromUtf8("3.\tReceive the disk")));
    EXPECT_EQ(FormatOf(*document, "Special prices").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(BlockWith(*document, "Ondrel Software").blockFormat().alignment(), Qt::AlignRight);
}

TEST(WordProcessorPages, PicturePage)
{
    const auto document = LoadFixture("picture.rtf");
    const auto images = Images(*document);
    ASSERT_EQ(images.size(), 1u);
    // The shown size and the stored pixels are separate: the format asks for 64 by 32, while the
    // image below keeps its own 16 by 8, a scale of four each way.
    EXPECT_DOUBLE_EQ(images[0].width(), 64);
    EXPECT_DOUBLE_EQ(images[0].height(), 32);
    // The format holds only a name, under which the picture must be registered in the document. An
    // unknown name would give a null image, and the size check would fail.
    const QImage image =
        document->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_EQ(image.size(), QSize(16, 8));
    // U+FFFC is the character Qt puts in the text where an inline image stands.
    EXPECT_EQ(BlockWith(*document, "Before the picture").text(),
              QString::fromUtf8("Before the picture \ufffc after the picture."));
}

TEST(WordProcessorPages, SpecialsPage)
{
    const auto document = LoadFixture("specials.rtf");
    EXPECT_EQ(BlockWith(*document, "Specials and Deals").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(FormatOf(*document, "Specials and Deals").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(*document, "$399").fontStrikeOut());
    EXPECT_EQ(FormatOf(*document, "$299").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOf(*document, "Large print").fontPointSize(), 20.0);
    EXPECT_EQ(FormatOf(*document, "small print").fontPointSize(), 8.0);
    // Raised and lowered digits stay ordinary characters in the text, hence mc2 and H2O; their
    // position is a matter of format only.
    EXPECT_EQ(BlockWith(*document, "E = mc").text(), "Large print and small print, E = mc2, H2O.");
    // Two centimetres are 2 / 2.54 * 96 = 75.59 pixels, while whole twips give 1134 / 15 = 75.6,
    // so the tolerance covers the rounding.
    EXPECT_NEAR(BlockWith(*document, "two centimetres").blockFormat().leftMargin(), 75.6, 0.1);
    // A page break is kept on the paragraph that follows it, and the next check shows that another
    // paragraph is left without one.
    EXPECT_EQ(BlockWith(*document, "next page").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(BlockWith(*document, "two centimetres").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_Auto);
}

TEST(WordProcessorPages, SuperscriptInSpecialsPage)
{
    const auto document = LoadFixture("specials.rtf");
    const QTextBlock block = BlockWith(*document, "E = mc");
    bool raised = false;
    bool lowered = false;
    // Both digits read "2", so a search by text could not tell them apart. A fragment is a run of
    // one format, so each digit is a fragment of its own only if its format differs from its
    // neighbours'.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.text() == "2" &&
            fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript)
            raised = true;
        if (fragment.text() == "2" &&
            fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript)
            lowered = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(lowered);
}

} // namespace
} // namespace kelvaro
