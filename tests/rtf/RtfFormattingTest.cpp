// Character and paragraph formatting, special characters, encodings, skipped
// destinations, lists and loading files: tables of small handmade pages.
#include "platform/core/Errors.h"
#include "tests/rtf/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextTable>

namespace kelvaro {
namespace {

using test::BlockWith;
using test::FormatOf;
using test::Load;
using test::ShownText;

const QByteArray kHead =
    R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset0 Arial;}{\f2\fmodern Courier New;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;})rtf";

QByteArray Page(const char* body)
{
    return kHead + body + "}";
}

// ---------------------------------------------------------------- characters

// One property of a format, read as text so that a failing row shows what
// the page gave.
template <typename Format> struct Property {
    const char* name;
    QString (*read)(const Format&);
};

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString ColourOf(const QTextFormat& format, QTextFormat::Property property)
{
    return format.hasProperty(property) ? format.brushProperty(property).color().name()
                                        : QStringLiteral("none");
}

QString UnderlineName(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return "none";
    case QTextCharFormat::SingleUnderline:
        return "single";
    case QTextCharFormat::DashUnderline:
        return "dash";
    case QTextCharFormat::DotLine:
        return "dot";
    case QTextCharFormat::DashDotLine:
        return "dash-dot";
    case QTextCharFormat::DashDotDotLine:
        return "dash-dot-dot";
    case QTextCharFormat::WaveUnderline:
        return "wave";
    default:
        return QString::number(int(style));
    }
}

QString VerticalName(QTextCharFormat::VerticalAlignment alignment)
{
    switch (alignment) {
    case QTextCharFormat::AlignNormal:
        return "normal";
    case QTextCharFormat::AlignSuperScript:
        return "super";
    case QTextCharFormat::AlignSubScript:
        return "sub";
    default:
        return QString::number(int(alignment));
    }
}

using CharProperty = Property<QTextCharFormat>;

const CharProperty kWeight{"weight",
                           [](const QTextCharFormat& f) { return QString::number(f.fontWeight()); }};
const CharProperty kItalic{"italic", [](const QTextCharFormat& f) { return YesNo(f.fontItalic()); }};
const CharProperty kUnderline{"underline",
                              [](const QTextCharFormat& f) { return UnderlineName(f.underlineStyle()); }};
const CharProperty kStrike{"strike-out", [](const QTextCharFormat& f) { return YesNo(f.fontStrikeOut()); }};
const CharProperty kFamilies{"font families", [](const QTextCharFormat& f) {
                                 return f.hasProperty(QTextFormat::FontFamilies)
                                            ? f.fontFamilies().toStringList().join(u',')
                                            : QStringLiteral("none");
                             }};
const CharProperty kSize{"point size",
                         [](const QTextCharFormat& f) { return QString::number(f.fontPointSize()); }};
const CharProperty kForeground{
    "foreground", [](const QTextCharFormat& f) { return ColourOf(f, QTextFormat::ForegroundBrush); }};
const CharProperty kBackground{
    "background", [](const QTextCharFormat& f) { return ColourOf(f, QTextFormat::BackgroundBrush); }};
const CharProperty kVertical{"vertical alignment",
                             [](const QTextCharFormat& f) { return VerticalName(f.verticalAlignment()); }};
const CharProperty kLink{
    "link", [](const QTextCharFormat& f) { return f.isAnchor() ? f.anchorHref() : QStringLiteral("none"); }};

struct CharCase {
    const char* name;
    const char* body; // the page after the font and colour tables
    const char* text; // a piece of text to look at
    CharProperty property;
    const char* expected;
};

void PrintTo(const CharCase& row, std::ostream* out)
{
    *out << row.name;
}

class CharacterFormatting : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharacterFormatting, Case)
{
    const auto document = Load(Page(GetParam().body));
    const QTextCharFormat format = FormatOf(*document, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(GetParam().property.read(format).toStdString(), GetParam().expected)
        << GetParam().property.name << " of \"" << GetParam().text << "\" in " << GetParam().body;
}

// clang-format off
const CharCase kCharCases[] = {
    {"Bold", R"rtf({\b Bold} plain)rtf", "Bold", kWeight, "700"},
    {"BoldEndsWithGroup", R"rtf({\b Bold} plain)rtf", "plain", kWeight, "400"},
    {"BoldOff", R"rtf(\b on\b0 off)rtf", "off", kWeight, "400"},
    {"Italic", R"rtf(\i slanted)rtf", "slanted", kItalic, "yes"},
    {"ItalicOff", R"rtf(\i a\i0 upright)rtf", "upright", kItalic, "no"},
    {"Underline", R"rtf(\ul under)rtf", "under", kUnderline, "single"},
    {"UnderlineNone", R"rtf(\ul a\ulnone plain)rtf", "plain", kUnderline, "none"},
    {"UnderlineZero", R"rtf(\ul a\ul0 plain)rtf", "plain", kUnderline, "none"},
    {"UnderlineDouble", R"rtf(\uldb twice)rtf", "twice", kUnderline, "single"},
    {"UnderlineWave", R"rtf(\ulwave wave)rtf", "wave", kUnderline, "wave"},
    {"UnderlineDotted", R"rtf(\uld dots)rtf", "dots", kUnderline, "dot"},
    {"UnderlineColourIsNoUnderline", R"rtf(\ulc1 plain)rtf", "plain", kUnderline, "none"},
    {"Strike", R"rtf(\strike gone)rtf", "gone", kStrike, "yes"},
    {"StrikeOff", R"rtf(\strike a\strike0 kept)rtf", "kept", kStrike, "no"},
    {"DefaultFont", R"rtf(default)rtf", "default", kFamilies, "Times New Roman"},
    {"FontChange", R"rtf(\f1 sans)rtf", "sans", kFamilies, "Arial"},
    {"FontInGroup", R"rtf({\f2 mono} serif)rtf", "serif", kFamilies, "Times New Roman"},
    {"UnknownFontKeepsDefault", R"rtf(\f77 text)rtf", "text", kFamilies, "none"},
    {"DefaultSize", R"rtf(normal)rtf", "normal", kSize, "12"},
    {"Size", R"rtf(\fs36 large)rtf", "large", kSize, "18"},
    {"HalfPointSize", R"rtf(\fs21 odd)rtf", "odd", kSize, "10.5"},
    {"SizeZeroIsDefault", R"rtf(\fs0 zero)rtf", "zero", kSize, "12"},
    {"HugeSizeClamped", R"rtf(\fs99999999999 huge)rtf", "huge", kSize, "1638"},
    {"Colour", R"rtf(\cf1 red)rtf", "red", kForeground, "#ff0000"},
    {"AutoColour", R"rtf(\cf1 a\cf0 auto)rtf", "auto", kForeground, "none"},
    {"ColourOutOfTable", R"rtf(\cf99 none)rtf", "none", kForeground, "none"},
    {"Background", R"rtf(\cb3 marked)rtf", "marked", kBackground, "#ffff00"},
    {"Highlight", R"rtf(\highlight3 marked)rtf", "marked", kBackground, "#ffff00"},
    {"HighlightBeforeBackground", R"rtf(\cb2\highlight3 marked)rtf", "marked", kBackground, "#ffff00"},
    {"CharacterShading", R"rtf(\chcbpat2 shaded)rtf", "shaded", kBackground, "#0000ff"},
    {"Superscript", R"rtf(x{\super 2})rtf", "2", kVertical, "super"},
    {"Subscript", R"rtf(H{\sub 2}O)rtf", "2", kVertical, "sub"},
    {"Raised", R"rtf(mc{\up8 2})rtf", "2", kVertical, "super"},
    {"Lowered", R"rtf(H{\dn2 2}O)rtf", "2", kVertical, "sub"},
    {"RaisedZero", R"rtf(\up8 a\up0 level)rtf", "level", kVertical, "normal"},
    {"PlainResetsWeight", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kWeight, "400"},
    {"PlainResetsItalic", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kItalic, "no"},
    {"PlainResetsUnderline", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kUnderline, "none"},
    {"PlainResetsSize", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kSize, "12"},
    {"PlainResetsFont", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kFamilies, "Times New Roman"},
    {"PlainResetsColour", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", kForeground, "none"},
    {"CombinedWeight", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kWeight, "700"},
    {"CombinedItalic", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kItalic, "yes"},
    {"CombinedUnderline", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kUnderline, "single"},
    {"CombinedSize", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kSize, "14"},
    {"CombinedFont", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kFamilies, "Arial"},
    {"CombinedColour", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", kForeground, "#0000ff"},
    {"NotALink", R"rtf(plain)rtf", "plain", kLink, "none"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, CharacterFormatting, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterFormattingTables, FontTableWithoutGroups)
{
    const auto document =
        Load(R"rtf({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 mono\f0 sans})rtf");
    EXPECT_EQ(FormatOf(*document, "mono").fontFamilies().toStringList(), QStringList{"Courier"});
    EXPECT_EQ(FormatOf(*document, "sans").fontFamilies().toStringList(), QStringList{"Helvetica"});
}

TEST(CharacterFormattingTables, FontAlternativesAreNotPartOfTheName)
{
    const auto document = Load(
        R"rtf({\rtf1{\fonttbl{\f0\fnil{\*\panose 02020603050405020304}{\*\falt Times}Georgia;}}\f0 text})rtf");
    EXPECT_EQ(FormatOf(*document, "text").fontFamilies().toStringList(), (QStringList{"Georgia", "Times"}));
}

// A font's family in the font table chooses a font like it when the named
// one is missing.
TEST(CharacterFormattingTables, FamilyChoosesTheFallback)
{
    const auto document =
        Load(R"rtf({\rtf1{\fonttbl{\f0\froman\fcharset204 Times New Roman CYR;}{\f1\fswiss Nonesuch Grotesk;}
{\f2\fmodern Nonesuch Typewriter;}{\f3\fnil Nonesuch;}{\f4\fscript Nonesuch Script;}{\f5\fdecor Nonesuch Display;}}
\f0 serif \f1 sans \f2 mono \f3 none \f4 script \f5 display})rtf");
    const struct {
        const char* text;
        QFont::StyleHint hint;
    } kCases[] = {{"serif", QFont::Serif},   {"sans", QFont::SansSerif}, {"mono", QFont::Monospace},
                  {"none", QFont::AnyStyle}, {"script", QFont::Cursive}, {"display", QFont::Fantasy}};
    for (const auto& row : kCases) {
        const QTextCharFormat format = FormatOf(*document, row.text);
        EXPECT_EQ(format.hasProperty(QTextFormat::FontStyleHint), row.hint != QFont::AnyStyle) << row.text;
        if (row.hint != QFont::AnyStyle) {
            EXPECT_EQ(format.fontStyleHint(), row.hint) << row.text;
        }
    }
    // As fontconfig finds them: a serif font for the missing serif one.
    const QString serif = QFontInfo(FormatOf(*document, "serif").font()).family();
    const QString mono = QFontInfo(FormatOf(*document, "mono").font()).family();
    EXPECT_TRUE(serif.contains(u"Serif") && !serif.contains(u"Sans")) << serif.toStdString();
    EXPECT_TRUE(QFontInfo(FormatOf(*document, "mono").font()).fixedPitch()) << mono.toStdString();
}

TEST(CharacterFormattingTables, ColourTableWithoutAutoEntry)
{
    const auto document = Load(R"rtf({\rtf1{\colortbl\red0\green128\blue0;}\cf0 green})rtf");
    EXPECT_EQ(FormatOf(*document, "green").foreground().color(), QColor(0, 128, 0));
}

// ---------------------------------------------------------------- paragraphs

QString AlignmentName(Qt::Alignment alignment)
{
    switch (alignment) {
    case Qt::AlignLeft:
        return "left";
    case Qt::AlignRight:
        return "right";
    case Qt::AlignHCenter:
        return "centre";
    case Qt::AlignJustify:
        return "justify";
    default:
        return QString::number(int(alignment));
    }
}

QString LineHeightOf(const QTextBlockFormat& f)
{
    switch (f.lineHeightType()) {
    case QTextBlockFormat::SingleHeight:
        return "single";
    case QTextBlockFormat::ProportionalHeight:
        return "proportional " + QString::number(f.lineHeight());
    case QTextBlockFormat::MinimumHeight:
        return "minimum " + QString::number(f.lineHeight());
    case QTextBlockFormat::FixedHeight:
        return "fixed " + QString::number(f.lineHeight());
    default:
        return QString::number(f.lineHeightType()) + ' ' + QString::number(f.lineHeight());
    }
}

// Tab stops as "96 left, 192 right".
QString TabStopsOf(const QTextBlockFormat& f)
{
    static const char* const kTypes[] = {"left", "right", "centre", "delimiter"};
    QStringList stops;
    for (const QTextOption::Tab& tab : f.tabPositions())
        stops << QString::number(tab.position) + ' ' + kTypes[tab.type];
    return stops.isEmpty() ? QStringLiteral("none") : stops.join(", ");
}

using ParaProperty = Property<QTextBlockFormat>;

const ParaProperty kAlignment{"alignment",
                              [](const QTextBlockFormat& f) { return AlignmentName(f.alignment()); }};
const ParaProperty kLeftMargin{"left margin",
                               [](const QTextBlockFormat& f) { return QString::number(f.leftMargin()); }};
const ParaProperty kRightMargin{"right margin",
                                [](const QTextBlockFormat& f) { return QString::number(f.rightMargin()); }};
const ParaProperty kTextIndent{"text indent",
                               [](const QTextBlockFormat& f) { return QString::number(f.textIndent()); }};
const ParaProperty kTopMargin{"top margin",
                              [](const QTextBlockFormat& f) { return QString::number(f.topMargin()); }};
const ParaProperty kBottomMargin{"bottom margin",
                                 [](const QTextBlockFormat& f) { return QString::number(f.bottomMargin()); }};
const ParaProperty kLineHeight{"line height", LineHeightOf};
const ParaProperty kTabStops{"tab stops", TabStopsOf};
const ParaProperty kPageBreak{"page break", [](const QTextBlockFormat& f) {
                                  return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore
                                             ? QStringLiteral("before")
                                         : f.pageBreakPolicy() == QTextFormat::PageBreak_Auto
                                             ? QStringLiteral("auto")
                                             : QString::number(f.pageBreakPolicy());
                              }};

struct ParaCase {
    const char* name;
    const char* body;
    const char* text;
    ParaProperty property;
    const char* expected;
};

void PrintTo(const ParaCase& row, std::ostream* out)
{
    *out << row.name;
}

class ParagraphFormatting : public ::testing::TestWithParam<ParaCase> {};

TEST_P(ParagraphFormatting, Case)
{
    const auto document = Load(Page(GetParam().body));
    const QTextBlock block = BlockWith(*document, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(GetParam().property.read(block.blockFormat()).toStdString(), GetParam().expected)
        << GetParam().property.name << " of \"" << GetParam().text << "\" in " << GetParam().body;
}

// clang-format off
const ParaCase kParaCases[] = {
    {"LeftByDefault", R"rtf(plain\par)rtf", "plain", kAlignment, "left"},
    {"Centre", R"rtf(\qc middle\par)rtf", "middle", kAlignment, "centre"},
    {"Right", R"rtf(\qr right\par)rtf", "right", kAlignment, "right"},
    {"Justify", R"rtf(\qj both\par)rtf", "both", kAlignment, "justify"},
    {"LeftAfterCentre", R"rtf(\qc a\par\ql left\par)rtf", "left", kAlignment, "left"},
    {"PardResetsAlignment", R"rtf(\qc\li720 a\par\pard reset\par)rtf", "reset", kAlignment, "left"},
    {"PardResetsIndent", R"rtf(\qc\li720 a\par\pard reset\par)rtf", "reset", kLeftMargin, "0"},
    {"PropertiesCarryToNextParagraph", R"rtf(\qc a\par carried\par)rtf", "carried", kAlignment, "centre"},
    {"LastPropertyBeforeParWins", R"rtf(text\qr\par)rtf", "text", kAlignment, "right"},
    {"LeftIndent", R"rtf(\li720 indented\par)rtf", "indented", kLeftMargin, "48"},
    {"RightIndent", R"rtf(\ri1440 narrow\par)rtf", "narrow", kRightMargin, "96"},
    {"FirstLineIndent", R"rtf(\fi360 first\par)rtf", "first", kTextIndent, "24"},
    {"HangingIndentLeft", R"rtf(\li720\fi-360 hanging\par)rtf", "hanging", kLeftMargin, "48"},
    {"HangingIndentFirstLine", R"rtf(\li720\fi-360 hanging\par)rtf", "hanging", kTextIndent, "-24"},
    {"NegativeLeftIndentClamped", R"rtf(\li-720 out\par)rtf", "out", kLeftMargin, "0"},
    {"HugeIndentClamped", R"rtf(\li999999999 far\par)rtf", "far", kLeftMargin, "2112"},
    {"SpaceBefore", R"rtf(\sb240 spaced\par)rtf", "spaced", kTopMargin, "16"},
    {"SpaceAfter", R"rtf(\sa120 spaced\par)rtf", "spaced", kBottomMargin, "8"},
    // The space after one paragraph and before the next add up; Qt keeps the
    // larger of the bottom and the top margin, so the top has both.
    {"SpaceAfterAndBeforeAddUp", R"rtf(\sa240 a\par\pard\sb240 b\par)rtf", "b", kTopMargin, "32"},
    {"SpaceAfterAddsToNoSpaceBefore", R"rtf(\sa240 a\par\pard b\par)rtf", "b", kTopMargin, "16"},
    {"SpaceAfterStaysBelow", R"rtf(\sa240 a\par\pard\sb120 b\par)rtf", "a", kBottomMargin, "16"},
    {"SpaceAfterInOtherCellNotAdded", R"rtf(\trowd\cellx2000\cellx4000\pard\intbl\sa240 a\cell\pard\intbl\sb120 b\cell\row)rtf", "b", kTopMargin, "8"},
    {"SpaceAfterBeforeTableNotAdded", R"rtf(\sa240 a\par\trowd\cellx2000\pard\intbl\sb120 b\cell\row)rtf", "b", kTopMargin, "8"},
    {"SingleSpacing", R"rtf(\sl0 single\par)rtf", "single", kLineHeight, "single"},
    {"MultipleSpacing", R"rtf(\sl360\slmult1 airy\par)rtf", "airy", kLineHeight, "proportional 150"},
    {"AtLeastSpacing", R"rtf(\sl300\slmult0 least\par)rtf", "least", kLineHeight, "minimum 20"},
    {"ExactSpacing", R"rtf(\sl-300\slmult0 exact\par)rtf", "exact", kLineHeight, "fixed 20"},
    {"TabStops", R"rtf(\tx1440\tqr\tx2880 a\tab b\tab c\par)rtf", "a", kTabStops, "96 left, 192 right"},
    {"CentreAndDecimalTabStops", R"rtf(\tqc\tx1440\tqdec\tx2880 a\par)rtf", "a", kTabStops, "96 centre, 192 delimiter"},
    {"HangingIndentIsTabStop", R"rtf(\li720\fi-360 x\par)rtf", "x", kTabStops, "24 left"},
    {"TabStopsCountFromFirstLine", R"rtf(\li720\fi-360\tx720\tx1440 x\par)rtf", "x", kTabStops, "24 left, 72 left"},
    {"PardClearsTabStops", R"rtf(\tx1440 a\par\pard b\par)rtf", "b", kTabStops, "none"},
    {"PageBreak", R"rtf(one\par\page two\par)rtf", "two", kPageBreak, "before"},
    {"PageBreakInsideParagraph", R"rtf(one\page two\par)rtf", "two", kPageBreak, "before"},
    {"PageBreakBeforeParagraph", R"rtf(one\par\pagebb two\par)rtf", "two", kPageBreak, "before"},
    {"PageBreakBeforeEndsWithPard", R"rtf(\pagebb one\par\pard two\par)rtf", "two", kPageBreak, "auto"},
    {"NoPageBreakBeforeFirst", R"rtf(one\par\page two\par)rtf", "one", kPageBreak, "auto"},
    {"LastParagraphWithoutPar", R"rtf(\qc end)rtf", "end", kAlignment, "centre"},
    {"ParagraphPropertiesInGroup", R"rtf({\qr grouped\par}plain\par)rtf", "plain", kAlignment, "left"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, ParagraphFormatting, ::testing::ValuesIn(kParaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParagraphFormattingBlocks, ParagraphsAndLineBreaks)
{
    const auto document = Load(Page(R"rtf(one\par two\line three\par
four\
five)rtf"));
    EXPECT_EQ(ShownText(*document), QString::fromUtf8("one\ntwo\u2028three\nfour\nfive"));
}

// The gap between two paragraphs as laid out: the space after the first and
// the space before the second.
TEST(ParagraphFormattingBlocks, SpaceAfterAndBeforeMakeTheGap)
{
    const auto document = Load(Page(R"rtf(\sa240 first\par\pard\sb240 second\par)rtf"));
    document->setTextWidth(390);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QRectF first = layout->blockBoundingRect(BlockWith(*document, "first"));
    const QRectF second = layout->blockBoundingRect(BlockWith(*document, "second"));
    const QTextLayout* firstLines = BlockWith(*document, "first").layout();
    const QTextLayout* secondLines = BlockWith(*document, "second").layout();
    const double firstText = first.top() + firstLines->lineAt(0).y() + firstLines->lineAt(0).height();
    const double secondText = second.top() + secondLines->lineAt(0).y();
    EXPECT_NEAR(secondText - firstText, 32, 0.5);
}

// Default tab stops are half an inch apart unless the page says otherwise.
TEST(ParagraphFormattingBlocks, DefaultTabStops)
{
    EXPECT_EQ(Load(Page("a\\tab b"))->defaultTextOption().tabStopDistance(), 48);
    EXPECT_DOUBLE_EQ(Load("{\\rtf1\\deftab1134 a\\tab b}")->defaultTextOption().tabStopDistance(), 75.6);
    EXPECT_EQ(Load("{\\rtf1\\deftab0 a}")->defaultTextOption().tabStopDistance(), 48);
    EXPECT_EQ(Load("{\\rtf1\\deftab99999999 a}")->defaultTextOption().tabStopDistance(), 2112);
    const auto withHeader = Load("{\\rtf1\\deftab1440{\\header a\\tab b}body}");
    const auto* header = withHeader->findChild<QTextDocument*>(page_parts::kHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->defaultTextOption().tabStopDistance(), 96);
}

TEST(ParagraphFormattingBlocks, DefaultTabStopsReachTheText)
{
    const auto document = Load("{\\rtf1\\deftab720 \\tab x}");
    document->setTextWidth(390);
    document->documentLayout();
    const QTextBlock block = document->begin();
    const QTextLine line = block.layout()->lineAt(0);
    EXPECT_NEAR(line.cursorToX(1), 48, 0.5);
}

TEST(ParagraphFormattingBlocks, EmptyParagraphKeepsItsSize)
{
    const auto document = Load(Page(R"rtf(a\par\fs48\par b\par)rtf"));
    const QTextBlock empty = document->begin().next();
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_EQ(empty.charFormat().fontPointSize(), 24.0);
}

// Paragraph borders: a paragraph with borders, or a run of them with the same
// borders, is a cell of a table of one column, which draws them; a run with
// other borders right after it is the next row. Like a table, a box that
// opens the page follows an empty paragraph.
struct BorderCase {
    const char* name;
    const char* body;
    const char* layout; // Layout(): a paragraph or "[box]" a line
    const char* look;   // of the first box's cell: width and style of each side, padding
};

void PrintTo(const BorderCase& row, std::ostream* out)
{
    *out << row.name;
}

// "T1s L- B3d R-, 2 0 2 0": the top, left, bottom and right borders (pixels;
// s solid, d double, - none; a colour other than black after it), then the
// paddings in the same order.
QString CellLook(const QTextTableCellFormat& cell)
{
    const auto side = [](const char* name, double width, QTextFrameFormat::BorderStyle style,
                         const QBrush& brush) {
        if (style == QTextFrameFormat::BorderStyle_None)
            return QStringLiteral("%1-").arg(QLatin1String(name));
        QString text = QStringLiteral("%1%2%3")
                           .arg(QLatin1String(name))
                           .arg(width)
                           .arg(style == QTextFrameFormat::BorderStyle_Double  ? QChar(u'd')
                                : style == QTextFrameFormat::BorderStyle_Solid ? QChar(u's')
                                                                               : QChar(u'?'));
        if (brush.color() != QColor(Qt::black))
            text += brush.color().name();
        return text;
    };
    return QStringList{side("T", cell.topBorder(), cell.topBorderStyle(), cell.topBorderBrush()),
                       side("L", cell.leftBorder(), cell.leftBorderStyle(), cell.leftBorderBrush()),
                       side("B", cell.bottomBorder(), cell.bottomBorderStyle(), cell.bottomBorderBrush()),
                       side("R", cell.rightBorder(), cell.rightBorderStyle(), cell.rightBorderBrush())}
               .join(u' ') +
           QStringLiteral(", %1 %2 %3 %4")
               .arg(cell.topPadding())
               .arg(cell.leftPadding())
               .arg(cell.bottomPadding())
               .arg(cell.rightPadding());
}

// The look of the first cell of each row of the page's tables, split by " / ".
QString BoxLook(const QTextDocument& document)
{
    QStringList looks;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            for (int row = 0; row < table->rows(); ++row)
                looks << CellLook(table->cellAt(row, 0).format().toTableCellFormat());
    return looks.join(QStringLiteral(" / "));
}

class ParagraphBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ParagraphBorders, Case)
{
    const auto document = Load(Page(GetParam().body));
    EXPECT_EQ(test::Layout(*document), QString::fromUtf8(GetParam().layout));
    EXPECT_EQ(BoxLook(*document), QString::fromUtf8(GetParam().look));
}

// clang-format off
const BorderCase kBorderCases[] = {
    {"BottomRule", R"rtf(a\par\pard\brdrb\brdrs\brdrw15 b\par\pard c\par)rtf", "a\n[b]\nc", "T- L- B1s R-, 0 0 0 0"},
    {"BoxWithSpace", R"rtf(\pard\box\brdrs\brdrw30\brsp60 a\par\pard b)rtf", "\n[a]\nb", "T2s L2s B2s R2s, 4 4 4 4"},
    {"RunKeepsOneBox", R"rtf(\pard\brdrt\brdrs a\par b\par\pard\brdrt\brdrs c\par\pard d)rtf", "\n[a/b/c]\nd", "T1s L- B- R-, 0 0 0 0"},
    {"OtherBordersNextRow", R"rtf(\pard\brdrt\brdrs a\par\pard\brdrb\brdrs b\par\pard c)rtf", "\n[a][b]\nc", "T1s L- B- R-, 0 0 0 0 / T- L- B1s R-, 0 0 0 0"},
    {"DoubleInColour", R"rtf(\pard\brdrb\brdrdb\brdrw15\brdrcf1 a\par\pard b)rtf", "\n[a]\nb", "T- L- B3d#ff0000 R-, 0 0 0 0"},
    {"EmptyParagraphAsARule", R"rtf(a\par\pard\brdrb\brdrs\brdrw15\par\pard b\par)rtf", "a\n[]\nb", "T- L- B1s R-, 0 0 0 0"},
    {"NoneDrawsNothing", R"rtf(\pard\brdrt\brdrnone a\par\pard b)rtf", "a\nb", ""},
    // The word processor's headings: hairlines above and below, none beside.
    {"HairlinesAboveAndBelow", R"rtf(\pard\brdrt\brdrhair\brdrw1\brdrcf2\brsp30\brdrl\brdrnone\brdrb\brdrhair\brdrw1\brdrcf2\brsp30\brdrr\brdrnone Education\par\pard b)rtf",
     "\n[Education]\nb", "T1s#0000ff L- B1s#0000ff R-, 2 0 2 0"},
    // Borders between paragraphs are not drawn, and take no words meant for others.
    {"BetweenIsNotDrawn", R"rtf(\pard\brdrt\brdrs\brdrbtw\brdrdb a\par\pard b)rtf", "\n[a]\nb", "T1s L- B- R-, 0 0 0 0"},
    {"EndOfPageEndsTheBox", R"rtf(a\par\pard\brdrl\brdrs b)rtf", "a\n[b]\n", "T- L1s B- R-, 0 0 0 0"},
    // In a table the cells' borders are drawn, and the paragraphs' not.
    {"InTableNotDrawn", R"rtf(a\par\trowd\cellx1000\pard\intbl\brdrb\brdrs b\cell\row\pard c)rtf", "a\n[b]\nc", "T- L- B- R-, 0 0 0 0"},
    // A list item with a bar beside it: its bullet comes before its borders.
    {"BulletedParagraphWithLeftBar", R"rtf(a\par{\listtext\pard\plain \bullet\tab}\pard\brdrl\brdrs\brdrw15\fi-360\li720 item\par\pard b)rtf", "a\n[\u2022\titem]\nb", "T- L1s B- R-, 0 0 0 0"},
    {"BulletedParagraphsWithLeftBar", R"rtf(a\par{\listtext \bullet\tab}\pard\brdrl\brdrs\fi-360\li720 one\par{\listtext \bullet\tab}two\par\pard b)rtf", "a\n[\u2022\tone/\u2022\ttwo]\nb", "T- L1s B- R-, 0 0 0 0"},
    // Paragraphs of other indents have boxes of their own.
    {"OtherIndentsOtherBox", R"rtf(a\par\pard\box\brdrs\li720 b\par\pard\box\brdrs\li1440 c\par\pard d)rtf", "a\n[b]\n\n[c]\nd", "T1s L1s B1s R1s, 0 0 0 0 / T1s L1s B1s R1s, 0 0 0 0"},
    // Two tables have a paragraph between them.
    {"TableEndsTheBox", R"rtf(\pard\brdrb\brdrs a\par\trowd\cellx1000\pard\intbl b\cell\row\pard c)rtf", "\n[a]\n\n[b]\nc", "T- L- B1s R-, 0 0 0 0 / T- L- B- R-, 0 0 0 0"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, ParagraphBorders, ::testing::ValuesIn(kBorderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box spans its paragraph's indents, the first line's where that hangs
// out, and its paragraphs are indented from its edges.
TEST(ParagraphBoxes, FollowTheIndents)
{
    struct Row {
        const char* name;
        const char* body;
        double boxLeft, boxRight;    // the box's margins, pixels
        double textLeft, textIndent; // the paragraph's in the box
    };
    const Row rows[] = {
        {"Indented", R"rtf(\pard\box\brdrs\li1440\ri720 a\par\pard b)rtf", 96, 48, 0, 0},
        {"Hanging", R"rtf(\pard\box\brdrs\li720\fi-360 a\par\pard b)rtf", 24, 0, 24, -24},
        {"FirstLineIn", R"rtf(\pard\box\brdrs\li720\fi360 a\par\pard b)rtf", 48, 0, 0, 24},
        {"HangingPastTheMargin", R"rtf(\pard\box\brdrs\li180\fi-360 a\par\pard b)rtf", 0, 0, 12, -24},
        {"NotIndented", R"rtf(\pard\brdrb\brdrs a\par\pard b)rtf", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto document = Load(Page(row.body));
        const auto* box = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().value(0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->format().leftMargin(), row.boxLeft);
        EXPECT_EQ(box->format().rightMargin(), row.boxRight);
        const QTextBlockFormat text = BlockWith(*document, "a").blockFormat();
        EXPECT_EQ(text.leftMargin(), row.textLeft);
        EXPECT_EQ(text.rightMargin(), 0);
        EXPECT_EQ(text.textIndent(), row.textIndent);
    }
}

// Laid out, the box's left border is where the paragraph is indented to.
TEST(ParagraphBoxes, BorderAtTheIndent)
{
    const auto document = Load(Page(R"rtf(\pard\brdrl\brdrs\brdrw15\li1440 indented text\par\pard b)rtf"));
    document->setTextWidth(390);
    const QTextBlock block = BlockWith(*document, "indented");
    const QRectF rect = document->documentLayout()->blockBoundingRect(block);
    const double x = rect.left() + block.layout()->lineAt(0).x();
    EXPECT_NEAR(x, 4 + 96 + 1, 1.5); // the document's margin, the indent, the border
}

// ------------------------------------------------------ characters and codes

struct TextCase {
    const char* name;
    QByteArray rtf;
    const char* text; // UTF-8
};

void PrintTo(const TextCase& row, std::ostream* out)
{
    *out << row.name;
}

class SpecialCharacters : public ::testing::TestWithParam<TextCase> {};

TEST_P(SpecialCharacters, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(ShownText(*document), QString::fromUtf8(GetParam().text));
}

// clang-format off
const TextCase kTextCases[] = {
    {"Bullet", R"rtf({\rtf1 \bullet  x})rtf", "\u2022 x"},
    {"Dashes", R"rtf({\rtf1 a\emdash b\endash c})rtf", "a\u2014b\u2013c"},
    {"Quotes", R"rtf({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote})rtf", "\u2018a\u2019 \u201cb\u201d"},
    {"NonBreakingSpace", R"rtf({\rtf1 a\~b})rtf", "a\u00a0b"},
    {"OptionalHyphen", R"rtf({\rtf1 a\-b})rtf", "a\u00adb"},
    {"NonBreakingHyphen", R"rtf({\rtf1 a\_b})rtf", "a\u2011b"},
    {"EscapedSpecials", R"rtf({\rtf1 \\ \{ \}})rtf", "\\ { }"},
    {"Tab", R"rtf({\rtf1 a\tab b})rtf", "a\tb"},
    {"LiteralTab", "{\\rtf1 a\tb}", "a\tb"},
    {"LineBreaksOfTheFileIgnored", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"ControlCharactersDropped", QByteArray("{\\rtf1 a\x01\x00" "b}", 11), "ab"},
    {"SpaceEndsWordOnlyOnce", R"rtf({\rtf1 \b  two})rtf", " two"},
    {"Cp1252ByDefault", R"rtf({\rtf1 caf\'e9 \'80 \'93x\'94})rtf", "caf\u00e9 \u20ac \u201cx\u201d"},
    {"Cp1252Explicit", R"rtf({\rtf1\ansi\ansicpg1252 \'e9\'9c})rtf", "\u00e9\u0153"},
    {"Cp1251", R"rtf({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})rtf", "\u041f\u0440\u0438\u0432\u0435\u0442"},
    {"Cp1250", R"rtf({\rtf1\ansi\ansicpg1250 \'b9})rtf", "\u0105"},
    {"ShiftJis", R"rtf({\rtf1\ansi\ansicpg932 \'82\'a0})rtf", "\u3042"},
    {"UnknownCodePageReadsLatin1", R"rtf({\rtf1\ansi\ansicpg99999 \'e9})rtf", "\u00e9"},
    {"FontCharset", R"rtf({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'c0\f0\'c0})rtf", "\u0410\u00c0"},
    // A font of the ANSI character set reads Windows' Western code page in a
    // document of another; one of the default set reads the document's.
    {"AnsiFontInChineseDocument", R"rtf({\rtf1\ansi\ansicpg936 {\fonttbl\f0\fnil\fcharset0 Menlo-Regular;}} \f0 \'93data\'94})rtf", " \u201cdata\u201d"},
    {"DefaultCharsetFontInChineseDocument", R"rtf({\rtf1\ansi\ansicpg936 {\fonttbl\f0\fnil\fcharset1 SimSun;}}\f0 \'c4\'e3})rtf", "\u4f60"},
    {"FontWithoutCharsetInChineseDocument", R"rtf({\rtf1\ansi\ansicpg936 {\fonttbl\f0\fnil SimSun;}}\f0 \'c4\'e3})rtf", "\u4f60"},
    {"AnsiFontInCyrillicDocument", R"rtf({\rtf1\ansi\ansicpg1251 {\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}}\f0\'c0\f1\'c0})rtf", "\u00c0\u0410"},
    {"SymbolFontBullet", R"rtf({\rtf1{\fonttbl{\f0 Arial;}{\f3\ftech\fcharset2 Symbol;}}{\f3\'b7}\tab x})rtf", "\u2022\tx"},
    {"SymbolFontGreek", R"rtf({\rtf1{\fonttbl{\f3 Symbol;}}\f3 abg})rtf", "\u03b1\u03b2\u03b3"},
    {"WingdingsBullet", R"rtf({\rtf1{\fonttbl{\f4\fcharset2 Wingdings;}}\f4\'a7})rtf", "\u25aa"},
    {"Unicode", R"rtf({\rtf1 \u8364?})rtf", "\u20ac"},
    {"UnicodeNegative", R"rtf({\rtf1 \u-3913?})rtf", "\uf0b7"},
    {"UnicodeSkipsHexFallback", R"rtf({\rtf1 \u233\'e9x})rtf", "\u00e9x"},
    {"UnicodeSkipCount", R"rtf({\rtf1 \uc2\u8364??x})rtf", "\u20acx"},
    {"UnicodeNoFallback", R"rtf({\rtf1 \uc0\u8364 x})rtf", "\u20acx"},
    {"UnicodeSkipStopsAtGroup", R"rtf({\rtf1 \uc5\u8364{x}})rtf", "\u20acx"},
    {"UnicodeSkipIsGroupScoped", R"rtf({\rtf1 {\uc0 \u8364}\u8364?x})rtf", "\u20ac\u20acx"},
    {"UnicodeSurrogatePair", R"rtf({\rtf1 \u-10179?\u-8704?})rtf", "\U0001F600"},
    {"UnicodeLoneSurrogate", R"rtf({\rtf1 \u55357?x})rtf", "\ufffdx"},
    {"UnicodeOutOfRange", R"rtf({\rtf1 \u99999999?})rtf", "\ufffd"},
    {"HiddenText", R"rtf({\rtf1 shown{\v hidden} too})rtf", "shown too"},
    {"HiddenTextOff", R"rtf({\rtf1 \v a\v0 b})rtf", "b"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, SpecialCharacters, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- destinations

class SkippedDestinations : public ::testing::TestWithParam<TextCase> {};

TEST_P(SkippedDestinations, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(ShownText(*document), QString::fromUtf8(GetParam().text));
}

// clang-format off
const TextCase kDestinationCases[] = {
    {"FontTable", R"rtf({\rtf1{\fonttbl{\f0 Arial;}}Body})rtf", "Body"},
    {"ColourTable", R"rtf({\rtf1{\colortbl;\red1\green2\blue3;}Body})rtf", "Body"},
    {"StyleSheet", R"rtf({\rtf1{\stylesheet{\s0 Normal;}{\s1\b heading 1;}}Body})rtf", "Body"},
    {"Info", R"rtf({\rtf1{\info{\title T}{\author A}{\creatim\yr2001}}Body})rtf", "Body"},
    {"HeaderAndFooter", R"rtf({\rtf1{\header Head}{\footer Foot}{\headerl L}{\footerf F}Body})rtf", "Body"},
    // Footnotes are not skipped: they follow the text, after an empty
    // paragraph that holds the rule above them.
    {"Footnote", R"rtf({\rtf1 Body{\footnote Note}})rtf", "Body\n\nNote"},
    {"Annotation", R"rtf({\rtf1 Body{\*\atnid me}{\annotation Remark}})rtf", "Body"},
    {"IgnorableUnknown", R"rtf({\rtf1{\*\madeup Hidden {nested}}Body})rtf", "Body"},
    {"IgnorableKnownWord", R"rtf({\rtf1{\*\b Hidden}Body})rtf", "Body"},
    {"Generator", R"rtf({\rtf1{\*\generator Writer;}Body})rtf", "Body"},
    {"ListTables", R"rtf({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}}}}{\*\listoverridetable{\listoverride\ls1}}Body})rtf", "Body"},
    {"OldListProperties", R"rtf({\rtf1{\*\pn\pnlvlblt{\pntxtb B}}{\pn\pnlvlbody{\pntxta .}}Body})rtf", "Body"},
    {"Bookmarks", R"rtf({\rtf1{\*\bkmkstart top}Body{\*\bkmkend top}})rtf", "Body"},
    // A metafile, which cannot be drawn, shows a placeholder.
    {"OtherPictureKinds", R"rtf({\rtf1{\pict\wmetafile8\picw10\pich10 0102030405}Body})rtf", "\ufffcBody"},
    {"NonShapePicture", R"rtf({\rtf1{\nonshppict{\pict\wmetafile8 0102}}Body})rtf", "Body"},
    {"Shape", R"rtf({\rtf1{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}}}Body})rtf", "Body"},
    {"ObjectShowsResult", R"rtf({\rtf1{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result Shown}}})rtf", "Shown"},
    {"UnicodeAlternative", R"rtf({\rtf1{\upr{ansi}{\*\ud{Unicode}}}})rtf", "Unicode"},
    {"BinaryInSkippedGroup", "{\\rtf1{\\*\\blob\\bin4 }}{}}Body}", "Body"},
    {"Themes", R"rtf({\rtf1{\*\themedata 504b03}{\*\colorschememapping 3c3f}{\*\datastore 0105}Body})rtf", "Body"},
    {"NestedUnknownGroupShown", R"rtf({\rtf1{\unknownword Shown}})rtf", "Shown"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, SkippedDestinations, ::testing::ValuesIn(kDestinationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------------------------- lists

TEST(Lists, OldStyleBulletsShownAsWritten)
{
    const auto document = Load(R"rtf({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}
\pard\fi-360\li720{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent360{\pntxtb\'b7}}Apples\par
{\pntext\f1\'b7\tab}Pears\par})rtf");
    EXPECT_EQ(ShownText(*document), QString::fromUtf8("\u2022\tApples\n\u2022\tPears"));
    const QTextBlockFormat format = BlockWith(*document, "Apples").blockFormat();
    EXPECT_EQ(format.leftMargin(), 48);
    EXPECT_EQ(format.textIndent(), -24);
}

TEST(Lists, NumberedListTextShownAsWritten)
{
    const auto document =
        Load(R"rtf({\rtf1{\*\listtable{\list\listid1{\listlevel\levelnfc0{\leveltext\'02\'00.;}}}}
{\listtext\pard\plain 1.\tab}\pard\ls1\fi-360\li720 First\par
{\listtext\pard\plain 2.\tab}Second\par})rtf");
    EXPECT_EQ(ShownText(*document), QString::fromUtf8("1.\tFirst\n2.\tSecond"));
    EXPECT_EQ(BlockWith(*document, "Second").blockFormat().leftMargin(), 48);
}

// Lists whose list table says what each item shows: the level's bullet or
// number, whatever the saved list text holds.
const QByteArray kListHead =
    R"rtf({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset2 Symbol;}}
{\*\listtable
{\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1\levelfollow0{\leveltext\'01\'b7;}{\levelnumbers;}\f1\fi-360\li720}\listid10}
{\list\listtemplateid2{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}
{\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}{\levelnumbers\'01;}\fi-360\li1440}\listid20}
{\list{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}\f1}{\listlevel\levelnfc2\levelstartat3\levelfollow1{\leveltext\'02\'01.;}}\listid30}
{\list{\listlevel\levelnfc255\levelfollow0{\leveltext\'00;}}\listid40}}
{\*\listoverridetable{\listoverride\listid10\listoverridecount0\ls1}{\listoverride\listid20\listoverridecount0\ls2}
{\listoverride\listid30\listoverridecount0\ls3}{\listoverride\listid40\listoverridecount0\ls4}}
)rtf";

struct ListCase {
    const char* name;
    const char* body;
    const char* text; // UTF-8
};

void PrintTo(const ListCase& row, std::ostream* out)
{
    *out << row.name;
}

class ListItems : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListItems, Case)
{
    const auto document = Load(kListHead + GetParam().body + "}");
    EXPECT_EQ(ShownText(*document), QString::fromUtf8(GetParam().text));
}

// clang-format off
const ListCase kListCases[] = {
    // A rich-edit control's bullets, saved with numbers as their list text.
    {"BulletsSavedWithNumbers", R"rtf(\pard{\listtext\f0\u10625?\tab}\ls1\fi-360\li720 One\par{\listtext\f0 1\tab}Two\par{\listtext\f0 2\tab}Three\par)rtf",
     "\u2022\tOne\n\u2022\tTwo\n\u2022\tThree"},
    // Word saves list text that agrees with its table.
    {"NumbersAsWordSavesThem", R"rtf({\listtext\pard\plain 1.\tab}\pard\ls2\fi-360\li720 First\par{\listtext\pard\plain 2.\tab}Second\par)rtf",
     "1.\tFirst\n2.\tSecond"},
    {"NumbersWithoutListText", R"rtf(\pard\ls2 First\par Second\par Third\par)rtf", "1.\tFirst\n2.\tSecond\n3.\tThird"},
    {"LevelsBelowStartAfresh", R"rtf(\pard\ls2 A\par\ilvl1 a\par b\par\ilvl0 B\par\ilvl1 c\par)rtf",
     "1.\tA\na)\ta\nb)\tb\n2.\tB\na)\tc"},
    {"BulletAsUnicodeInSymbol", R"rtf(\pard\ls3 dot\par)rtf", "\u2022\tdot"},
    {"RomanFromStartWithSpace", R"rtf(\pard\ls3\ilvl1 x\par y\par)rtf", "iii. x\niv. y"},
    {"NoNumberNoTab", R"rtf(\pard\ls4 plain\par)rtf", "plain"},
    {"ListsCountApart", R"rtf(\pard\ls2 a\par\pard\ls1 dot\par\pard\ls2 b\par)rtf", "1.\ta\n\u2022\tdot\n2.\tb"},
    // A list the table does not define shows the saved text.
    {"UnknownListShowsListText", R"rtf(\pard{\listtext 7.\tab}\ls9 seven\par)rtf", "7.\tseven"},
    {"OldStyleShowsListText", R"rtf(\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}item\par)rtf", "\u2022\titem"},
    {"NotAnItem", R"rtf(\pard\ls2 a\par\pard plain\par)rtf", "1.\ta\nplain"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, ListItems, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lists, BulletInTheLevelsFont)
{
    const auto document = Load(kListHead + R"rtf(\pard\ls1 \b One\par})rtf");
    const QTextCharFormat bullet = FormatOf(*document, QString::fromUtf8("\u2022"));
    EXPECT_FALSE(bullet.hasProperty(QTextFormat::FontFamilies)); // the Symbol font's character, in Unicode
    EXPECT_EQ(FormatOf(*document, "One").fontWeight(), QFont::Bold);
}

TEST(Lists, ListTextPlainDoesNotLeakIntoItem)
{
    const auto document = Load(R"rtf({\rtf1\b{\listtext\pard\plain 1.\tab}Bold item\par})rtf");
    EXPECT_EQ(FormatOf(*document, "1.").fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatOf(*document, "Bold item").fontWeight(), QFont::Bold);
}

// ------------------------------------------------------------------- loading

TEST(Loading, NotRtfIsPlainText)
{
    bool isRtf = true;
    const auto document = Load("Hello {\\b world}", &isRtf);
    EXPECT_FALSE(isRtf);
    EXPECT_EQ(document->toPlainText(), "Hello {\\b world}");
}

TEST(Loading, NotRtfInLatin1)
{
    bool isRtf = true;
    const auto document = Load("caf\xe9", &isRtf);
    EXPECT_FALSE(isRtf);
    EXPECT_EQ(document->toPlainText(), QString::fromUtf8("caf\u00e9"));
}

TEST(Loading, EmptyIsNotRtf)
{
    bool isRtf = true;
    const auto document = Load("", &isRtf);
    EXPECT_FALSE(isRtf);
    EXPECT_TRUE(document->isEmpty());
}

TEST(Loading, LeadingBlanksAllowed)
{
    bool isRtf = false;
    const auto document = Load(" \r\n{\\rtf1 x}", &isRtf);
    EXPECT_TRUE(isRtf);
    EXPECT_EQ(ShownText(*document), "x");
}

TEST(Loading, ReplacesEarlierContent)
{
    QTextDocument document;
    document.setPlainText("RichEdit1");
    EXPECT_TRUE(LoadRtfDocument("{\\rtf1 new}", document));
    EXPECT_EQ(document.toPlainText(), "new");
}

TEST(Loading, KeepsUndoSetting)
{
    QTextDocument document;
    EXPECT_TRUE(document.isUndoRedoEnabled());
    LoadRtfDocument("{\\rtf1 new}", document);
    EXPECT_TRUE(document.isUndoRedoEnabled());
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST(Loading, File)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("page.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 {\\b From} a file}");
    file.close();
    QTextDocument document;
    LoadRtfFile(file.fileName(), document);
    EXPECT_EQ(document.toPlainText(), "From a file");
    EXPECT_EQ(FormatOf(document, "From").fontWeight(), QFont::Bold);
}

TEST(Loading, MissingFileRaisesOpenError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("Texts/none.rtf");
    QTextDocument document;
    document.setPlainText("kept");
    try {
        LoadRtfFile(name, document);
        FAIL() << "no error raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  "Cannot open file " + QDir::toNativeSeparators(name) + ". It does not exist");
    }
    EXPECT_EQ(document.toPlainText(), "kept");
}

TEST(Loading, DirectoryRaisesOpenError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTextDocument document;
    EXPECT_THROW(LoadRtfFile(dir.path(), document), EFOpenError);
}

} // namespace
} // namespace kelvaro
