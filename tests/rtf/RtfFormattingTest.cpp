// Character and paragraph formatting, special characters, encodings, skipped
// destinations, lists and loading files: tables of small handmade pages.
#include "core/Errors.h"
#include "RtfTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kelvaro {
namespace {

using test::BlockWith;
using test::FormatOf;
using test::Load;
using test::ShownText;

const QByteArray kHead = R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset0 Arial;}{\f2\fmodern Courier New;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;})rtf";

QByteArray Page(const char* body) { return kHead + body + "}"; }

// ---------------------------------------------------------------- characters

struct CharCase {
    const char* name;
    const char* body; // the page after the font and colour tables
    const char* text; // a piece of text to look at
    bool (*check)(const QTextCharFormat&);
};

class CharacterFormatting : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharacterFormatting, Case)
{
    const auto document = Load(Page(GetParam().body));
    const QTextCharFormat format = FormatOf(*document, QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(GetParam().check(format)) << GetParam().body;
}

const CharCase kCharCases[] = {
    {"Bold", R"rtf({\b Bold} plain)rtf", "Bold", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
    {"BoldEndsWithGroup", R"rtf({\b Bold} plain)rtf", "plain", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Normal; }},
    {"BoldOff", R"rtf(\b on\b0 off)rtf", "off", [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Normal; }},
    {"Italic", R"rtf(\i slanted)rtf", "slanted", [](const QTextCharFormat& f) { return f.fontItalic(); }},
    {"ItalicOff", R"rtf(\i a\i0 upright)rtf", "upright", [](const QTextCharFormat& f) { return !f.fontItalic(); }},
    {"Underline", R"rtf(\ul under)rtf", "under", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
    {"UnderlineNone", R"rtf(\ul a\ulnone plain)rtf", "plain", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
    {"UnderlineZero", R"rtf(\ul a\ul0 plain)rtf", "plain", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
    {"UnderlineDouble", R"rtf(\uldb twice)rtf", "twice", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::SingleUnderline; }},
    {"UnderlineWave", R"rtf(\ulwave wave)rtf", "wave", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::WaveUnderline; }},
    {"UnderlineColourIsNoUnderline", R"rtf(\ulc1 plain)rtf", "plain", [](const QTextCharFormat& f) { return f.underlineStyle() == QTextCharFormat::NoUnderline; }},
    {"Strike", R"rtf(\strike gone)rtf", "gone", [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
    {"StrikeOff", R"rtf(\strike a\strike0 kept)rtf", "kept", [](const QTextCharFormat& f) { return !f.fontStrikeOut(); }},
    {"DefaultFont", R"rtf(default)rtf", "default", [](const QTextCharFormat& f) { return f.fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
    {"FontChange", R"rtf(\f1 sans)rtf", "sans", [](const QTextCharFormat& f) { return f.fontFamilies().toStringList() == QStringList{"Arial"}; }},
    {"FontInGroup", R"rtf({\f2 mono} serif)rtf", "serif", [](const QTextCharFormat& f) { return f.fontFamilies().toStringList() == QStringList{"Times New Roman"}; }},
    {"UnknownFontKeepsDefault", R"rtf(\f77 text)rtf", "text", [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::FontFamilies); }},
    {"DefaultSize", R"rtf(normal)rtf", "normal", [](const QTextCharFormat& f) { return f.fontPointSize() == 12.0; }},
    {"Size", R"rtf(\fs36 large)rtf", "large", [](const QTextCharFormat& f) { return f.fontPointSize() == 18.0; }},
    {"HalfPointSize", R"rtf(\fs21 odd)rtf", "odd", [](const QTextCharFormat& f) { return f.fontPointSize() == 10.5; }},
    {"SizeZeroIsDefault", R"rtf(\fs0 zero)rtf", "zero", [](const QTextCharFormat& f) { return f.fontPointSize() == 12.0; }},
    {"HugeSizeClamped", R"rtf(\fs99999999999 huge)rtf", "huge", [](const QTextCharFormat& f) { return f.fontPointSize() == 1638.0; }},
    {"Colour", R"rtf(\cf1 red)rtf", "red", [](const QTextCharFormat& f) { return f.foreground().color() == QColor(255, 0, 0); }},
    {"AutoColour", R"rtf(\cf1 a\cf0 auto)rtf", "auto", [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
    {"ColourOutOfTable", R"rtf(\cf99 none)rtf", "none", [](const QTextCharFormat& f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
    {"Background", R"rtf(\cb3 marked)rtf", "marked", [](const QTextCharFormat& f) { return f.background().color() == QColor(255, 255, 0); }},
    {"Highlight", R"rtf(\highlight3 marked)rtf", "marked", [](const QTextCharFormat& f) { return f.background().color() == QColor(255, 255, 0); }},
    {"CharacterShading", R"rtf(\chcbpat2 shaded)rtf", "shaded", [](const QTextCharFormat& f) { return f.background().color() == QColor(0, 0, 255); }},
    {"Superscript", R"rtf(x{\super 2})rtf", "2", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    {"Subscript", R"rtf(H{\sub 2}O)rtf", "2", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    {"Raised", R"rtf(mc{\up8 2})rtf", "2", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    {"Lowered", R"rtf(H{\dn2 2}O)rtf", "2", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    {"RaisedZero", R"rtf(\up8 a\up0 level)rtf", "level", [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignNormal; }},
    {"PlainResets", R"rtf(\b\i\ul\f1\fs40\cf1 a\plain reset)rtf", "reset", [](const QTextCharFormat& f) {
         return f.fontWeight() == QFont::Normal && !f.fontItalic() && f.underlineStyle() == QTextCharFormat::NoUnderline
             && f.fontPointSize() == 12.0 && f.fontFamilies().toStringList() == QStringList{"Times New Roman"}
             && !f.hasProperty(QTextFormat::ForegroundBrush);
     }},
    {"Combined", R"rtf(\b\i\ul\f1\fs28\cf2 all)rtf", "all", [](const QTextCharFormat& f) {
         return f.fontWeight() == QFont::Bold && f.fontItalic() && f.fontUnderline() && f.fontPointSize() == 14.0
             && f.fontFamilies().toStringList() == QStringList{"Arial"} && f.foreground().color() == QColor(0, 0, 255);
     }},
    {"NotALink", R"rtf(plain)rtf", "plain", [](const QTextCharFormat& f) { return !f.isAnchor(); }},
};

INSTANTIATE_TEST_SUITE_P(Rtf, CharacterFormatting, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterFormattingTables, FontTableWithoutGroups)
{
    const auto document = Load(R"rtf({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 mono\f0 sans})rtf");
    EXPECT_EQ(FormatOf(*document, "mono").fontFamilies().toStringList(), QStringList{"Courier"});
    EXPECT_EQ(FormatOf(*document, "sans").fontFamilies().toStringList(), QStringList{"Helvetica"});
}

TEST(CharacterFormattingTables, FontAlternativesAreNotPartOfTheName)
{
    const auto document = Load(
        R"rtf({\rtf1{\fonttbl{\f0\fnil{\*\panose 02020603050405020304}{\*\falt Times}Georgia;}}\f0 text})rtf");
    EXPECT_EQ(FormatOf(*document, "text").fontFamilies().toStringList(), QStringList{"Georgia"});
}

TEST(CharacterFormattingTables, ColourTableWithoutAutoEntry)
{
    const auto document = Load(R"rtf({\rtf1{\colortbl\red0\green128\blue0;}\cf0 green})rtf");
    EXPECT_EQ(FormatOf(*document, "green").foreground().color(), QColor(0, 128, 0));
}

// ---------------------------------------------------------------- paragraphs

struct ParaCase {
    const char* name;
    const char* body;
    const char* text;
    bool (*check)(const QTextBlockFormat&);
};

class ParagraphFormatting : public ::testing::TestWithParam<ParaCase> {};

TEST_P(ParagraphFormatting, Case)
{
    const auto document = Load(Page(GetParam().body));
    const QTextBlock block = BlockWith(*document, QString::fromUtf8(GetParam().text));
    EXPECT_TRUE(GetParam().check(block.blockFormat())) << GetParam().body;
}

const ParaCase kParaCases[] = {
    {"LeftByDefault", R"rtf(plain\par)rtf", "plain", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignLeft; }},
    {"Centre", R"rtf(\qc middle\par)rtf", "middle", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignHCenter; }},
    {"Right", R"rtf(\qr right\par)rtf", "right", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignRight; }},
    {"Justify", R"rtf(\qj both\par)rtf", "both", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignJustify; }},
    {"LeftAfterCentre", R"rtf(\qc a\par\ql left\par)rtf", "left", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignLeft; }},
    {"PardResets", R"rtf(\qc\li720 a\par\pard reset\par)rtf", "reset", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignLeft && f.leftMargin() == 0; }},
    {"PropertiesCarryToNextParagraph", R"rtf(\qc a\par carried\par)rtf", "carried", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignHCenter; }},
    {"LastPropertyBeforeParWins", R"rtf(text\qr\par)rtf", "text", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignRight; }},
    {"LeftIndent", R"rtf(\li720 indented\par)rtf", "indented", [](const QTextBlockFormat& f) { return f.leftMargin() == 48; }},
    {"RightIndent", R"rtf(\ri1440 narrow\par)rtf", "narrow", [](const QTextBlockFormat& f) { return f.rightMargin() == 96; }},
    {"FirstLineIndent", R"rtf(\fi360 first\par)rtf", "first", [](const QTextBlockFormat& f) { return f.textIndent() == 24; }},
    {"HangingIndent", R"rtf(\li720\fi-360 hanging\par)rtf", "hanging", [](const QTextBlockFormat& f) { return f.leftMargin() == 48 && f.textIndent() == -24; }},
    {"NegativeLeftIndentClamped", R"rtf(\li-720 out\par)rtf", "out", [](const QTextBlockFormat& f) { return f.leftMargin() == 0; }},
    {"HugeIndentClamped", R"rtf(\li999999999 far\par)rtf", "far", [](const QTextBlockFormat& f) { return f.leftMargin() == 2112; }},
    {"SpaceBefore", R"rtf(\sb240 spaced\par)rtf", "spaced", [](const QTextBlockFormat& f) { return f.topMargin() == 16; }},
    {"SpaceAfter", R"rtf(\sa120 spaced\par)rtf", "spaced", [](const QTextBlockFormat& f) { return f.bottomMargin() == 8; }},
    {"SingleSpacing", R"rtf(\sl0 single\par)rtf", "single", [](const QTextBlockFormat& f) { return f.lineHeightType() == QTextBlockFormat::SingleHeight; }},
    {"MultipleSpacing", R"rtf(\sl360\slmult1 airy\par)rtf", "airy", [](const QTextBlockFormat& f) {
         return f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 150;
     }},
    {"AtLeastSpacing", R"rtf(\sl300\slmult0 least\par)rtf", "least", [](const QTextBlockFormat& f) {
         return f.lineHeightType() == QTextBlockFormat::MinimumHeight && f.lineHeight() == 20;
     }},
    {"ExactSpacing", R"rtf(\sl-300\slmult0 exact\par)rtf", "exact", [](const QTextBlockFormat& f) {
         return f.lineHeightType() == QTextBlockFormat::FixedHeight && f.lineHeight() == 20;
     }},
    {"TabStops", R"rtf(\tx1440\tqr\tx2880 a\tab b\tab c\par)rtf", "a", [](const QTextBlockFormat& f) {
         const auto tabs = f.tabPositions();
         return tabs.size() == 2 && tabs[0].position == 96 && tabs[0].type == QTextOption::LeftTab
             && tabs[1].position == 192 && tabs[1].type == QTextOption::RightTab;
     }},
    {"HangingIndentIsTabStop", R"rtf(\li720\fi-360 x\par)rtf", "x", [](const QTextBlockFormat& f) {
         const auto tabs = f.tabPositions();
         return tabs.size() == 1 && tabs[0].position == 24;
     }},
    {"TabStopsCountFromFirstLine", R"rtf(\li720\fi-360\tx720\tx1440 x\par)rtf", "x", [](const QTextBlockFormat& f) {
         const auto tabs = f.tabPositions();
         return tabs.size() == 2 && tabs[0].position == 24 && tabs[1].position == 72;
     }},
    {"PardClearsTabStops", R"rtf(\tx1440 a\par\pard b\par)rtf", "b", [](const QTextBlockFormat& f) { return f.tabPositions().isEmpty(); }},
    {"PageBreak", R"rtf(one\par\page two\par)rtf", "two", [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore; }},
    {"PageBreakInsideParagraph", R"rtf(one\page two\par)rtf", "two", [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore; }},
    {"PageBreakBeforeParagraph", R"rtf(one\par\pagebb two\par)rtf", "two", [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore; }},
    {"PageBreakBeforeEndsWithPard", R"rtf(\pagebb one\par\pard two\par)rtf", "two", [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_Auto; }},
    {"NoPageBreakBeforeFirst", R"rtf(one\par\page two\par)rtf", "one", [](const QTextBlockFormat& f) { return f.pageBreakPolicy() == QTextFormat::PageBreak_Auto; }},
    {"LastParagraphWithoutPar", R"rtf(\qc end)rtf", "end", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignHCenter; }},
    {"ParagraphPropertiesInGroup", R"rtf({\qr grouped\par}plain\par)rtf", "plain", [](const QTextBlockFormat& f) { return f.alignment() == Qt::AlignLeft; }},
};

INSTANTIATE_TEST_SUITE_P(Rtf, ParagraphFormatting, ::testing::ValuesIn(kParaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParagraphFormattingBlocks, ParagraphsAndLineBreaks)
{
    const auto document = Load(Page(R"rtf(one\par two\line three\par
four\
five)rtf"));
    EXPECT_EQ(ShownText(*document), QString::fromUtf8("one\ntwo\u2028three\nfour\nfive"));
}

TEST(ParagraphFormattingBlocks, EmptyParagraphKeepsItsSize)
{
    const auto document = Load(Page(R"rtf(a\par\fs48\par b\par)rtf"));
    const QTextBlock empty = document->begin().next();
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_EQ(empty.charFormat().fontPointSize(), 24.0);
}

// ------------------------------------------------------ characters and codes

struct TextCase {
    const char* name;
    QByteArray rtf;
    const char* text; // UTF-8
};

class SpecialCharacters : public ::testing::TestWithParam<TextCase> {};

TEST_P(SpecialCharacters, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(ShownText(*document), QString::fromUtf8(GetParam().text));
}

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

INSTANTIATE_TEST_SUITE_P(Rtf, SpecialCharacters, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- destinations

class SkippedDestinations : public ::testing::TestWithParam<TextCase> {};

TEST_P(SkippedDestinations, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(ShownText(*document), QString::fromUtf8(GetParam().text));
}

const TextCase kDestinationCases[] = {
    {"FontTable", R"rtf({\rtf1{\fonttbl{\f0 Arial;}}Body})rtf", "Body"},
    {"ColourTable", R"rtf({\rtf1{\colortbl;\red1\green2\blue3;}Body})rtf", "Body"},
    {"StyleSheet", R"rtf({\rtf1{\stylesheet{\s0 Normal;}{\s1\b heading 1;}}Body})rtf", "Body"},
    {"Info", R"rtf({\rtf1{\info{\title T}{\author A}{\creatim\yr2001}}Body})rtf", "Body"},
    {"HeaderAndFooter", R"rtf({\rtf1{\header Head}{\footer Foot}{\headerl L}{\footerf F}Body})rtf", "Body"},
    {"Footnote", R"rtf({\rtf1 Body{\footnote Note}})rtf", "Body"},
    {"Annotation", R"rtf({\rtf1 Body{\*\atnid me}{\annotation Remark}})rtf", "Body"},
    {"IgnorableUnknown", R"rtf({\rtf1{\*\madeup Hidden {nested}}Body})rtf", "Body"},
    {"IgnorableKnownWord", R"rtf({\rtf1{\*\b Hidden}Body})rtf", "Body"},
    {"Generator", R"rtf({\rtf1{\*\generator Writer;}Body})rtf", "Body"},
    {"ListTables", R"rtf({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}}}}{\*\listoverridetable{\listoverride\ls1}}Body})rtf", "Body"},
    {"OldListProperties", R"rtf({\rtf1{\*\pn\pnlvlblt{\pntxtb B}}{\pn\pnlvlbody{\pntxta .}}Body})rtf", "Body"},
    {"Bookmarks", R"rtf({\rtf1{\*\bkmkstart top}Body{\*\bkmkend top}})rtf", "Body"},
    {"OtherPictureKinds", R"rtf({\rtf1{\pict\wmetafile8\picw10\pich10 0102030405}Body})rtf", "Body"},
    {"NonShapePicture", R"rtf({\rtf1{\nonshppict{\pict\wmetafile8 0102}}Body})rtf", "Body"},
    {"Shape", R"rtf({\rtf1{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}}}Body})rtf", "Body"},
    {"ObjectShowsResult", R"rtf({\rtf1{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result Shown}}})rtf", "Shown"},
    {"UnicodeAlternative", R"rtf({\rtf1{\upr{ansi}{\*\ud{Unicode}}}})rtf", "Unicode"},
    {"BinaryInSkippedGroup", "{\\rtf1{\\*\\blob\\bin4 }}{}}Body}", "Body"},
    {"Themes", R"rtf({\rtf1{\*\themedata 504b03}{\*\colorschememapping 3c3f}{\*\datastore 0105}Body})rtf", "Body"},
    {"NestedUnknownGroupShown", R"rtf({\rtf1{\unknownword Shown}})rtf", "Shown"},
};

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
    const auto document = Load(R"rtf({\rtf1{\*\listtable{\list\listid1{\listlevel\levelnfc0{\leveltext\'02\'00.;}}}}
{\listtext\pard\plain 1.\tab}\pard\ls1\fi-360\li720 First\par
{\listtext\pard\plain 2.\tab}Second\par})rtf");
    EXPECT_EQ(ShownText(*document), QString::fromUtf8("1.\tFirst\n2.\tSecond"));
    EXPECT_EQ(BlockWith(*document, "Second").blockFormat().leftMargin(), 48);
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
        EXPECT_EQ(QString::fromStdString(error.what()), "Cannot open file " + QDir::toNativeSeparators(name));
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
