// The document builder on its own, driven with the events the parser sends:
// the table cases that are hard to reach through RTF text.
#include "platform/rtf/RtfBuilder.h"
#include "platform/core/Errors.h"
#include "platform/rtf/RtfLayoutBudget.h"
#include "tests/rtf/RtfTestSupport.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace kelvaro::rtf {
namespace {

using test::Layout;

// Drives a builder with a script of events separated by blanks:
//   def:N   a row definition of N cells, each 1000 twips wide
//   t:X     text X of a paragraph in a table;   p:X  of a paragraph outside
//   img     a picture in a table;               pimg one outside
//   tpar    a paragraph end in a table;         par  one outside
//   cell    a cell end;                         row  a row end
// and ends the page.
class Script {
public:
    // The whole script runs here, so Document() is complete once the object exists. An error
    // thrown by the builder leaves through this constructor, which the test of the 64-cell limit
    // relies on.
    explicit Script(const QString& script)
    {
        // This flag is the one difference between the two paragraph states, and it must be set
        // before the first step runs.
        inTable_.inTable = true;
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts))
            Run(step);
        builder_.Finish(format_);
    }

    // The document belongs to the Script, so the reference is good only while that object lives.
    const QTextDocument& Document() const { return document_; }

private:
    // The colon keeps "t:par" (text) apart from "tpar" (a paragraph end). Since blanks separate
    // the steps, a text cannot contain one. An unknown step marks the test as failed, and the
    // script goes on.
    void Run(const QString& step)
    {
        if (step.startsWith(u"def:"))
            builder_.DefineRow(Definition(step.mid(4).toInt()));
        else if (step.startsWith(u"t:"))
            builder_.Text(step.mid(2), format_, inTable_);
        else if (step.startsWith(u"p:"))
            builder_.Text(step.mid(2), format_, outside_);
        else if (step == u"img" || step == u"pimg")
            builder_.Image(Picture(), QSizeF(2, 2), step == u"img" ? inTable_ : outside_);
        else if (step == u"tpar" || step == u"par")
            builder_.EndParagraph(step == u"tpar" ? inTable_ : outside_, format_);
        else if (step == u"cell")
            builder_.EndCell(inTable_, format_);
        else if (step == u"row")
            builder_.EndRow();
        else
            ADD_FAILURE() << "unknown step " << step.toStdString();
    }

    static RowDefinition Definition(int cells)
    {
        RowDefinition row;
        for (int i = 1; i <= cells; ++i) {
            CellDefinition cell;
            // This is the cell's right edge, not its width: three cells end at 1000, 2000 and
            // 3000, so each is 1000 wide.
            cell.right = 1000 * i;
            row.cells.push_back(cell);
        }
        return row;
    }

    static QImage Picture()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        // A QImage made from a size starts with undefined pixels, so it is filled before use.
        image.fill(Qt::red);
        return image;
    }

    QTextDocument document_;
    LayoutBudget budget_;
    // Members are built in the order they are declared, so the document and the budget must stay
    // above the builder that is given them.
    Builder builder_{document_, budget_};
    QTextCharFormat format_;
    ParaState inTable_;
    ParaState outside_;
};

// Cells("x", 2) gives "t:x1 cell t:x2 cell". The row end is left to the caller, who can so put
// more cells behind it.
QString Cells(const char* word, int count)
{
    QStringList steps;
    for (int i = 1; i <= count; ++i)
        steps << QStringLiteral("t:%1%2 cell").arg(word).arg(i);
    return steps.join(u' ');
}

// In a layout, brackets enclose a row, | separates its cells, / the paragraphs within a cell, and
// <img> marks a picture. A table that opens the document has an empty paragraph before it, hence
// the leading line break.
struct BuilderCase {
    const char* name;
    QString script;
    QString layout; // what Layout() shows
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// BuilderCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const BuilderCase& builderCase, std::ostream* out)
{
    *out << builderCase.name;
}

class TableBuilding : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(TableBuilding, Case)
{
    const Script script(GetParam().script);
    // Both sides become std::string, which GoogleTest prints as readable text; the script is added
    // so a failure can be replayed by hand.
    EXPECT_EQ(Layout(script.Document()).toStdString(), GetParam().layout.toStdString())
        << GetParam().script.toStdString();
}

// clang-format off
const BuilderCase kBuilderCases[] = {
    {"DefinedRow", "def:2 t:a cell t:b cell row", "\n[a|b]\n"},
    {"TwoRows", "def:2 t:a cell t:b cell row t:c cell t:d cell row", "\n[a|b][c|d]\n"},
    {"CellEndWithoutRowDefinition", "t:a cell t:b cell row", "\n[a|b]\n"},
    {"CellEndOfAnEmptyCell", "def:2 cell t:b cell row", "\n[|b]\n"},
    {"MoreCellsThanDefined", "def:2 t:a cell t:b cell t:c cell row", "\n[a|b|c]\n"},
    {"FewerCellsThanDefined", "def:3 t:a cell row t:b cell t:c cell t:d cell row", "\n[a||][b|c|d]\n"},
    {"MoreCellsInALaterRow", "def:1 t:a cell row t:b cell t:c cell row", "\n[a|][b|c]\n"},
    {"RowEndInsideNoTable", "p:x row p:y par", "xy"},
    {"RowEndTwice", "def:1 t:a cell row row t:b cell row", "\n[a][b]\n"},
    {"RowEndBeforeAnyCell", "def:2 row t:a cell row", "\n[a|]\n"},
    {"ContentAfterTheLastCellOpensAColumn", "def:1 t:a cell t:b row", "\n[a|b]\n"},
    {"ImageInsideACell", "def:2 t:a img cell t:b cell row", "\n[a<img>|b]\n"},
    {"ImageAloneInACell", "def:2 img cell t:b cell row", "\n[<img>|b]\n"},
    {"ParagraphEndInsideACell", "def:2 t:a tpar t:b cell t:c cell row", "\n[a/b|c]\n"},
    {"ParagraphEndClosingACell", "def:1 t:a tpar cell row", "\n[a]\n"},
    {"TableEndedByAPlainParagraph", "p:before par def:1 t:a cell row p:after par", "before\n[a]\nafter"},
    {"TableEndedWithoutRowEnd", "def:2 t:a cell p:after par", "\n[a|]\nafter"},
    {"TableEndedByAPicture", "def:1 t:a cell row pimg", "\n[a]\n<img>"},
    {"TwoTables", "def:1 t:a cell row p:between par def:1 t:b cell row", "\n[a]\nbetween\n[b]\n"},
    {"AllColumnsAllowed", "def:1 " + Cells("c", 64) + " row",
     "\n[" + Cells("c", 64).remove(" cell").remove("t:").replace(' ', '|') + "]\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, TableBuilding, ::testing::ValuesIn(kBuilderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableBuildingLimits, CellsOfARowPastTheLimitAreRefused)
{
    try {
        // One cell more than the case AllColumnsAllowed, which passes with 64. The exception comes
        // out of the constructor, so the next line is reached only if nothing was refused.
        const Script script("def:1 " + Cells("c", 65) + " row");
        ADD_FAILURE() << "not refused: " << Layout(script.Document()).toStdString();
    } catch (const EDataError& refused) {
        EXPECT_STREQ(refused.what(), "a table row has more than 64 cells");
    }
}

// Once the page holds as many cells as it may, rows are no longer added and
// the text of further rows goes to the last row there is.
TEST(TableBuildingLimits, RowsPastThePageLimitShareTheLastRow)
{
    QString script;
    // Five tables of 50 rows with 20 cells make 5 x 50 x 20 = 5000 cells. The paragraph after each
    // keeps it from running on into the next.
    for (int table = 0; table < 5; ++table) {
        script += " def:20";
        for (int row = 0; row < 50; ++row)
            script += ' ' + Cells("x", 20) + " row";
        script += QStringLiteral(" p:after%1 par").arg(table);
    }
    // This sixth table is the one that finds no room: its text is expected as plain text after the
    // last table, where "end" joins it to give "beyondend".
    script += " def:1 t:beyond cell row p:end";
    const Script built(script);
    int tables = 0;
    for (QTextFrame* frame : built.Document().rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr);
        // All five must be whole, 50 x 20 = 1000 cells, so 5000 cells still fit on the page.
        EXPECT_EQ(table->rows() * table->columns(), 1000);
        ++tables;
    }
    EXPECT_EQ(tables, 5);
    const QStringList lines = Layout(built.Document()).split(u'\n');
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"after4", "beyondend"}));
}

// Builds its row by hand, since the definitions a Script makes carry right edges and nothing else.
// The expected pixels come from 15 twips each, which is 1440 twips to the inch at 96 pixels.
TEST(TableBuildingLimits, RowDefinitionGivesWidthsBordersAndPadding)
{
    QTextDocument document;
    LayoutBudget budget;
    Builder builder(document, budget);
    RowDefinition row;
    row.left = 150;
    row.gap = 30;
    CellDefinition cell;
    cell.right = 1650;
    cell.borders[kTop].style = QTextFrameFormat::BorderStyle_Double;
    cell.borders[kTop].colour = QColor(0, 0, 255);
    cell.padding[kTop] = 45;
    row.cells = {cell};
    builder.DefineRow(row);
    ParaState para;
    para.inTable = true;
    builder.Text("a", QTextCharFormat(), para);
    builder.EndCell(para, QTextCharFormat());
    builder.EndRow();
    builder.Finish(QTextCharFormat());

    // value(0) gives null for an empty list, so a missing table fails the check below and is not
    // read out of range.
    auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 1);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    // The width is the right edge less the row's left edge: 1650 - 150 = 1500 twips, and 1500 / 15
    // = 100.
    EXPECT_EQ(widths[0].rawValue(), 100); // 1500 twips
    const QTextTableCellFormat format = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(format.topBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(format.topBorder(), 3); // three lines of one pixel
    EXPECT_EQ(format.topBorderBrush().color(), QColor(0, 0, 255));
    EXPECT_EQ(format.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);
    // 45 / 15 = 3; the cell's own padding applies on the side where it is set.
    EXPECT_EQ(format.topPadding(), 3);  // the cell's own 45 twips
    // 30 / 15 = 2; the cell sets no left padding, so the gap supplies it.
    EXPECT_EQ(format.leftPadding(), 2); // the row's gap of 30 twips
    // The gap does not reach the bottom side, and the cell sets nothing there either.
    EXPECT_EQ(format.bottomPadding(), 0);
}

} // namespace
} // namespace kelvaro::rtf
