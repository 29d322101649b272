// The bound of a page's height: pages that would be taller than Qt can lay
// out are refused before any layout, and for every page that is accepted the
// laid-out height stays within the bound.
#include "platform/rtf/RtfPageHeight.h"
#include "platform/core/Errors.h"
#include "platform/rtf/RtfLimits.h"
#include "tests/rtf/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextTable>

#include <QDir>
#include <QFile>

#include <random>

namespace kelvaro {
namespace {

using test::Load;

QByteArray Page(const QByteArray& piece, int times, const QByteArray& start = {})
{
    return "{\\rtf1\\ansi\\pard" + start + " " + piece.repeated(times) + "\\par}";
}

// Pages whose every way of being tall is a construct of its own; each is
// refused whatever the ways of writing it.
struct TallPage {
    const char* name;
    QByteArray rtf;
};

void PrintTo(const TallPage& row, std::ostream* out)
{
    *out << row.name;
}

class TallPages : public ::testing::TestWithParam<TallPage> {};

TEST_P(TallPages, RefusedBeforeLayout)
{
    QTextDocument document;
    try {
        LoadRtfDocument(GetParam().rtf, document);
        ADD_FAILURE() << "not refused";
    } catch (const EDataError& refused) {
        EXPECT_TRUE(std::string(refused.what()).find("pixels long") != std::string::npos) << refused.what();
    }
    EXPECT_TRUE(document.isEmpty());
}

QByteArray CombiningAccents(int count)
{
    return "{\\rtf1\\ansi\\uc0 a" + QByteArray("\\u769 ").repeated(count) + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, TallPages,
    ::testing::Values(
        // 4,000 lines of 22 inches: far past what the layout can place.
        TallPage{"ExactLinesOfForcedBreaks", Page("\\line ", 4000, "\\sl-31680\\fs2")},
        TallPage{"AtLeastLinesOfForcedBreaks", Page("\\line ", 4000, "\\sl31680\\fs2")},
        TallPage{"ProportionalLinesOfForcedBreaks", Page("\\line ", 4000, "\\sl31680\\slmult1\\fs24")},
        TallPage{"ForcedBreaksOfAHugeFont", Page("x\\line ", 4000, "\\fs3276")},
        // Each \line in a cell of its own row, one row after another.
        TallPage{"ForcedBreaksInCells",
                 Page("\\trowd\\cellx2000\\intbl" + QByteArray("\\line ").repeated(100) + "x\\cell\\row", 200,
                      "\\sl-31680\\fs2")},
        TallPage{"EmptyParagraphsOfExactLines", Page("\\par ", 19000, "\\sl-2000")}),
    [](const auto& info) { return std::string(info.param.name); });

// The same page with a few lines is shown: the bound refuses no more than
// the height that is too much.
TEST(PageHeight, FewForcedBreaksShown)
{
    const auto document = Load(Page("\\line ", 20, "\\sl-31680\\fs2"));
    EXPECT_EQ(document->begin().text(), QString(20, QChar::LineSeparator));
}

// The combining marks on one letter are one cluster that a line can never
// break, which took seconds to lay out.
TEST(PageHeight, CombiningAccentsOnOneLetterAreBounded)
{
    const auto document = Load(CombiningAccents(90000));
    const QString text = document->begin().text();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.front(), u'a');
    EXPECT_LE(text.size(), 1 + rtf_limits::kMaxCombiningMarks);
}

// A picture of a small PNG shown `width` by `height` twips.
QByteArray Pict(int width, int height)
{
    static const QByteArray png = test::Encoded(test::Filled(2, 2, Qt::red));
    return "{\\pict\\pngblip\\picwgoal" + QByteArray::number(width) + "\\pichgoal" +
           QByteArray::number(height) + " " + png.toHex() + "}";
}

// Laid out at the narrowest text and wider, no higher than its bound.
void ExpectWithinBound(const QByteArray& rtf)
{
    const auto document = Load(rtf);
    const double bound = rtf::PageHeightBound(*document, rtf_limits::kMinTextWidth);
    for (const int width : {rtf_limits::kMinTextWidth, rtf_limits::kBoxWidth, 700}) {
        document->setTextWidth(width);
        EXPECT_LE(document->documentLayout()->documentSize().height(), bound) << "at width " << width;
    }
}

// Each line of a word broken before a picture is as high as the picture.
TEST(PageHeight, PictureAfterALongWord)
{
    ExpectWithinBound("{\\rtf1 " + QByteArray(1000, 'm') + " " + Pict(6771, 10814) + "\\par}");
}

// A long word that breaks after each hyphen, its pieces nearly as wide as a
// line each and short ones between them: every piece takes a line of its
// own, though two pieces fill less than two lines.
TEST(PageHeight, LongWordOfHyphenatedPieces)
{
    for (const int letters : {16, 19, 22, 25, 28, 31, 34}) {
        SCOPED_TRACE(letters);
        ExpectWithinBound("{\\rtf1 " + ("a-" + QByteArray(letters, 'm') + "-").repeated(40) + "\\par}");
    }
}

// Pages put together from every construct that makes a page taller, at
// random; the seed of each is its index.
class PageMaker {
public:
    explicit PageMaker(unsigned seed) : random_(seed) {}

    QByteArray Make()
    {
        QByteArray page =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}"
            "{\\f3 Noto Sans CJK SC;}{\\f4 NoSuchFont;}{\\f5\\fcharset2 Symbol;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\pard ";
        const int pieces = Pick(1, 60);
        for (int i = 0; i < pieces; ++i)
            page += Piece();
        return page + "\\par}";
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    QByteArray Word()
    {
        static const char* const kWords[] = {"a",
                                             "word",
                                             "Wwwwwwwww",
                                             "MMMMMMMMMMMMMMMM",
                                             "\\u20013?\\u22269?",
                                             "\\u769?",
                                             "e\\u769?\\u770?",
                                             "\\u-10179?\\u-8704?",
                                             "\\'e9t\\'e9",
                                             "\\u65021?",
                                             "\\u3675?",
                                             "-",
                                             "\\~",
                                             "\\emdash"};
        QByteArray word;
        const int parts = Pick(1, 4);
        for (int i = 0; i < parts; ++i)
            word += kWords[Pick(0, int(std::size(kWords)) - 1)];
        if (Pick(0, 30) == 0)
            word += QByteArray(Pick(100, 3000), 'm');
        // A long word that breaks after its hyphens, in pieces of up to a
        // line.
        if (Pick(0, 30) == 0)
            word += ("a-" + QByteArray(Pick(5, 40), 'm') + "-").repeated(Pick(2, 10));
        return word;
    }

    QByteArray Number(const char* word, int low, int high)
    {
        return "\\" + QByteArray(word) + QByteArray::number(Pick(low, high)) + " ";
    }

    QByteArray Piece()
    {
        switch (Pick(0, 23)) {
        case 0:
            return Number("fs", 1, 400);
        case 1:
            return Number("sl", -3000, 3000) + (Pick(0, 1) ? "\\slmult1 " : "\\slmult0 ");
        case 2:
            return "\\line ";
        case 3:
            return "\\tab ";
        case 4:
            return "\\par ";
        case 5:
            return Number("sb", 0, 3000) + Number("sa", 0, 3000);
        case 6:
            return Number("li", -2000, 6000) + Number("ri", -2000, 6000) + Number("fi", -3000, 3000);
        case 7:
            return Number("f", 0, 5);
        case 8:
            return Pick(0, 1) ? "\\b " : "\\i ";
        case 9:
            return Table();
        case 10:
            return Picture();
        case 11:
            return "\\pard ";
        case 12:
            return Number("tx", 0, 12000);
        case 13:
            return "\\qc ";
        case 14:
            return Pick(0, 1) ? "\\super " : "\\nosupersub ";
        case 15:
            return Pick(0, 1) ? "\\caps " : "\\scaps ";
        case 16:
            return Number(Pick(0, 1) ? "up" : "dn", 0, 40);
        default:
            return Word() + (Pick(0, 3) ? " " : "");
        }
    }

    QByteArray Table()
    {
        QByteArray row = "\\trowd" + Number("trgaph", 0, 300) + Number("trleft", -500, 500);
        // Some tables have many narrow columns, whose cells wrap every few
        // characters.
        const bool narrow = Pick(0, 3) == 0;
        const int cells = narrow ? Pick(9, 40) : Pick(1, 8);
        int right = 0;
        for (int i = 0; i < cells; ++i) {
            right += narrow ? Pick(1, 600) : Pick(1, 4000);
            row += "\\clbrdrt\\brdrs\\brdrw" + QByteArray::number(Pick(1, 100)) + "\\clpadt" +
                   QByteArray::number(Pick(0, 500)) + "\\clpadft3\\cellx" + QByteArray::number(right);
        }
        QByteArray rows;
        const int count = Pick(1, 4);
        for (int r = 0; r < count; ++r) {
            rows += row;
            for (int i = 0; i < cells; ++i) {
                rows += "\\intbl ";
                const int words = Pick(0, 6);
                for (int w = 0; w < words; ++w)
                    rows += (Pick(0, 5) ? Word() + " " : Piece());
                rows += "\\cell ";
            }
            if (Pick(0, 8))
                rows += "\\row ";
        }
        return rows + "\\pard ";
    }

    QByteArray Picture() { return Pict(Pick(1, 12000), Pick(1, 12000)); }

    std::mt19937 random_;
};

// A table is as high as its rows, each as high as its highest cell: rows of
// many narrow columns whose text wraps are not as high as all their cells.
TEST(PageHeight, RowsOfNarrowColumnsShown)
{
    const QByteArray row =
        "\\trowd\\cellx600\\cellx1200\\cellx1800\\cellx2400\\cellx3000\\cellx3600\\cellx4200"
        "\\cellx4800\\cellx9600" +
        QByteArray("\\intbl words that wrap in a narrow cell\\cell").repeated(9) + "\\row";
    const auto document = Load("{\\rtf1 " + row.repeated(100) + "}");
    const auto* table = qobject_cast<QTextTable*>(document->rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 100);
    EXPECT_EQ(table->columns(), 9);
}

// Plain paragraphs of a licence, `bytes` long, in `font` of `halfPoints`.
QByteArray OrdinaryPage(int bytes, const char* font, int halfPoints = 24)
{
    static const char* const kWords[] = {"the",      "licence", "grants",    "you",     "permission", "to",
                                         "use",      "copy",    "modify,",   "and",     "distribute", "this",
                                         "software", "for",     "any",       "purpose", "with",       "or",
                                         "without",  "fee.",    "Copyright", "(c)"};
    std::mt19937 random(1);
    QByteArray body;
    while (body.size() < bytes) {
        const int words = std::uniform_int_distribution<int>(20, 140)(random);
        for (int i = 0; i < words; ++i)
            body += QByteArray(kWords[random() % std::size(kWords)]) + ' ';
        body += "\\par\n";
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman " + QByteArray(font) + ";}}\\f0\\fs" +
           QByteArray::number(halfPoints) + " " + body + "}";
}

// Long pages of ordinary text are shown: 222 KB of paragraphs, about 71,000
// pixels, and 400 KB, about 160,000 to 200,000, whether the page's font is
// installed or not. Their bound is within about 1.5 times their height, so
// that pages under 150,000 pixels are far from being refused.
TEST(PageHeight, LongOrdinaryPagesShown)
{
    for (const int bytes : {222'000, 400'000})
        for (const char* font : {"Times New Roman", "Arial", "NoSuchFont"}) {
            SCOPED_TRACE(std::to_string(bytes) + " bytes in " + font);
            QTextDocument document;
            ASSERT_NO_THROW(LoadRtfDocument(OrdinaryPage(bytes, font), document));
            const double bound = rtf::PageHeightBound(document, rtf_limits::kMinTextWidth);
            document.setTextWidth(rtf_limits::kMinTextWidth);
            const double height = document.documentLayout()->documentSize().height();
            EXPECT_GT(height, bytes / 3.2);
            EXPECT_LE(height, bound);
            EXPECT_LE(bound, 1.6 * height);
        }
}

// A page of ordinary paragraphs in a large font, well over 300,000 pixels
// high, is still refused.
TEST(PageHeight, LongPageInALargeFontRefused)
{
    QTextDocument document;
    try {
        LoadRtfDocument(OrdinaryPage(300'000, "Arial", 60), document);
        ADD_FAILURE() << "not refused";
    } catch (const EDataError& refused) {
        EXPECT_TRUE(std::string(refused.what()).find("pixels long") != std::string::npos) << refused.what();
    }
}

// The pages of the fuzzer's corpus, among them rows of narrow cells in
// columns that Qt makes narrower than their share of the width, are no
// higher than their bound.
TEST(PageHeight, CorpusPagesWithinTheirBounds)
{
    const QDir corpus(QStringLiteral(KELVARO_RTF_CORPUS));
    const QStringList pages = corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        QTextDocument probe;
        try {
            LoadRtfDocument(rtf, probe);
        } catch (const EDataError&) {
            continue;
        }
        ExpectWithinBound(rtf);
    }
}

TEST(PageHeight, NoAcceptedPageIsTallerThanItsBound)
{
    int accepted = 0;
    for (unsigned seed = 0; seed < 200; ++seed) {
        const QByteArray rtf = PageMaker(seed).Make();
        QTextDocument document;
        try {
            LoadRtfDocument(rtf, document);
        } catch (const EDataError&) {
            continue;
        }
        ++accepted;
        const double bound = rtf::PageHeightBound(document, rtf_limits::kMinTextWidth);
        for (const int width : {rtf_limits::kMinTextWidth, rtf_limits::kBoxWidth, 700}) {
            document.setTextWidth(width);
            const double height = document.documentLayout()->documentSize().height();
            EXPECT_LE(height, bound) << "seed " << seed << " at width " << width << ": " << rtf.toStdString();
        }
    }
    // Most pages are accepted, so the property is tested on many.
    EXPECT_GT(accepted, 100);
}

} // namespace
} // namespace kelvaro
