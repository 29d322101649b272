// Links, pictures and tables: tables of small handmade pages.
#include "tests/rtf/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableCellFormat>

namespace kelvaro {
namespace {

using test::BlockWith;
using test::FormatOf;
using test::Images;
using test::Load;
using test::ShownText;
using test::TableCount;

// --------------------------------------------------------------------- links

struct LinkCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the table and
    // made of letters, digits or underscores; gtest refuses other names.
    const char* name;
    // The whole page as raw RTF. The raw string leaves backslashes alone, so a doubled one in a
    // row, as before the o of a tooltip switch, reaches the parser as RTF's escaped backslash and
    // stands for a single one in the field instruction.
    const char* rtf;
    const char* text; // result text to look at
    // The rows keep http, https and mailto targets. They expect an empty string for file: and
    // javascript: targets, a drive path, a relative page name, a bookmark and an http address
    // without a host: the result text still shows there, but carries no link.
    const char* href; // expected target, empty when it is no link
};

// gtest finds this overload through the namespace of the argument's type and uses it to describe
// the parameter; without it a failure would print the struct as raw bytes.
void PrintTo(const LinkCase& row, std::ostream* out)
{
    *out << row.name;
}

// Adds nothing to the gtest base; it exists because a parameterised suite needs a class of its own
// to tie TEST_P to the INSTANTIATE_TEST_SUITE_P with the same name.
class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, Case)
{
    const auto document = Load(GetParam().rtf);
    // The format is read at the result text itself, so a row can look at one part of a page.
    // TextAfterLinkIsPlain looks at "after" to see that the link ends with its field, and
    // PlainAfterPlainInLink looks at "still" to see that \plain drops the bold but not the link.
    const QTextCharFormat format = FormatOf(*document, QString::fromUtf8(GetParam().text));
    const QString href = QString::fromUtf8(GetParam().href);
    // Both checks are needed: a run marked as an anchor with an empty target would pass the
    // comparison of targets alone.
    EXPECT_EQ(format.isAnchor(), !href.isEmpty());
    EXPECT_EQ(format.anchorHref(), href);
}

// clang-format off
const LinkCase kLinkCases[] = {
    {"Web", R"rtf({\rtf1 See {\field{\*\fldinst HYPERLINK "http://example.com/"}{\fldrslt our site}}.})rtf", "our site", "http://example.com/"},
    {"Secure", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "https://example.com/a?b=c"}{\fldrslt secure}}})rtf", "secure", "https://example.com/a?b=c"},
    {"Mail", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "mailto:info@example.com"}{\fldrslt write}}})rtf", "write", "mailto:info@example.com"},
    {"Unquoted", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK http://example.com/x }{\fldrslt bare}}})rtf", "bare", "http://example.com/x"},
    {"LowerCaseInstruction", R"rtf({\rtf1 {\field{\*\fldinst hyperlink "http://example.com/"}{\fldrslt low}}})rtf", "low", "http://example.com/"},
    {"WithTooltip", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://example.com/" \\o "Tip"}{\fldrslt tip}}})rtf", "tip", "http://example.com/"},
    {"TooltipFirst", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK \\o "Tip" "http://example.com/"}{\fldrslt tip}}})rtf", "tip", "http://example.com/"},
    {"WordStyleGroups", R"rtf({\rtf1 {\field{\*\fldinst {\rtlch\fcs1 \ltrch\insrsid1 HYPERLINK "http://example.com/" }{\rtlch\fcs1 {\*\datafield 00d0c9ea}}}{\fldrslt {\rtlch\fcs1 \ul\cf2 styled}}}})rtf", "styled", "http://example.com/"},
    {"ResultKeepsItsFormat", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://example.com/"}{\fldrslt \b bold link}}})rtf", "bold link", "http://example.com/"},
    {"TextAfterLinkIsPlain", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://example.com/"}{\fldrslt link}} after})rtf", "after", ""},
    {"LocalBookmarkIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK \\l "top"}{\fldrslt up}}})rtf", "up", ""},
    {"FileIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "file:///etc/passwd"}{\fldrslt file}}})rtf", "file", ""},
    {"ScriptIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "javascript:alert(1)"}{\fldrslt script}}})rtf", "script", ""},
    {"ProgramIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "C:\\\\Windows\\\\calc.exe"}{\fldrslt program}}})rtf", "program", ""},
    {"RelativeIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "page.html"}{\fldrslt relative}}})rtf", "relative", ""},
    {"WebWithoutHostIsNoLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http:nowhere"}{\fldrslt hostless}}})rtf", "hostless", ""},
    {"OtherFieldIsPlainText", R"rtf({\rtf1 Page {\field{\*\fldinst PAGE}{\fldrslt 3}}})rtf", "3", ""},
    {"FieldInsideHyperlinkResult", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://a.example/"}{\fldrslt go {\field{\*\fldinst PAGE}{\fldrslt 7}}}}})rtf", "7", "http://a.example/"},
    {"NestedHyperlinkWins", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://a.example/"}{\fldrslt {\field{\*\fldinst HYPERLINK "http://b.example/"}{\fldrslt inner}}}}})rtf", "inner", "http://b.example/"},
    {"PlainAfterPlainInLink", R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://example.com/"}{\fldrslt \b a\plain still}}})rtf", "still", "http://example.com/"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, Links, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field without a \fldrslt group has nothing to display. Its neighbours must join up as "ab",
// with neither the address nor a gap between them.
TEST(LinkFields, FieldWithoutResultShowsNothing)
{
    const auto document = Load(R"rtf({\rtf1 a{\field{\*\fldinst HYPERLINK "http://example.com/"}}b})rtf");
    EXPECT_EQ(ShownText(*document), "ab");
}

// The instruction sits in an ignorable \* group that the loader still has to read for the target.
// This checks that reading it does not also put its text on the page.
TEST(LinkFields, InstructionIsNotShown)
{
    const auto document =
        Load(R"rtf({\rtf1 {\field{\*\fldinst HYPERLINK "http://example.com/"}{\fldrslt shown}}})rtf");
    EXPECT_EQ(ShownText(*document), "shown");
}

// ------------------------------------------------------------------ pictures

QByteArray Encoded(int width, int height, const char* format)
{
    // The qualification is needed, because the unqualified name finds this three-argument function
    // first. The solid red matters too: the drawing tests look for it to tell a decoded picture
    // from a placeholder.
    return test::Encoded(test::Filled(width, height, Qt::red), format);
}

// Gives lower-case digits without any breaks, so the row that tests upper case and white space has
// to make its own variant.
QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

// One \pict page and the pictures expected from it. The bytes are a QByteArray rather than a C
// string because the rows are put together at run time and the \bin row holds raw PNG data, zero
// bytes included.
struct PictureCase {
    const char* name;
    QByteArray rtf;
    // With 0 here the test stops after the text checks, so the two sizes below are not read and
    // stand as 0 in those rows.
    int images;
    double width; // of the first image, in pixels
    double height;
};

void PrintTo(const PictureCase& row, std::ostream* out)
{
    *out << row.name;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

// Runs for drawable, undrawable and broken pictures alike. Whatever becomes of the picture, the
// words around it must survive, which shows that the parser found the end of the picture group.
TEST_P(Pictures, Case)
{
    const auto document = Load(GetParam().rtf);
    const auto images = Images(*document);
    // An ASSERT, because the lines below index the first image and must not run when the count is
    // wrong. The cast avoids comparing a signed with an unsigned number.
    ASSERT_EQ(static_cast<int>(images.size()), GetParam().images);
    // Picture data taken for text would sit between the two words and escape these two checks, but
    // data that swallowed a closing brace or ran past its group would spoil the start or the end.
    EXPECT_TRUE(ShownText(*document).startsWith("before"));
    EXPECT_TRUE(ShownText(*document).endsWith("after"));
    if (images.empty())
        return;
    EXPECT_DOUBLE_EQ(images[0].width(), GetParam().width);
    EXPECT_DOUBLE_EQ(images[0].height(), GetParam().height);
    // The image format in the text holds just a name; the pixels are a separate resource of the
    // document under that name. A format without a matching resource would have the right size and
    // still show nothing, so both are checked.
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(images[0].name()));
    EXPECT_FALSE(resource.value<QImage>().isNull());
}

// The argument follows \pict directly, so it must begin with a backslash or a brace; a letter or
// digit there would be read as part of the control word. Hex data needs a space after the last
// control word for the same reason.
QByteArray PictPage(const QByteArray& pict)
{
    return "{\\rtf1 before{\\pict" + pict + "}after}";
}

// Builds the table at run time, since its pictures are encoded by Qt's image writers. The two
// sources differ in size, 4 x 3 and 8 x 6, so a mix-up of them shows in the natural sizes.
std::vector<PictureCase> PictureCases()
{
    const QByteArray png = Encoded(4, 3, "PNG");
    const QByteArray jpeg = Encoded(8, 6, "JPEG");
    // Hex digits broken up by white space. A space follows digits 0, 7, 14 and so on, and a line
    // break follows digits 63, 127 and so on. The space after digit 0 splits the two digits of the
    // first byte, so the parser has to skip white space inside a byte as well as between bytes.
    const QByteArray spacedHex = [&] {
        QByteArray hex = Hex(png), spaced;
        for (qsizetype i = 0; i < hex.size(); ++i) {
            spaced += hex[i];
            // Tested before the spaces because some positions match both: 63 is a multiple of 7
            // and gets the line break alone.
            if (i % 64 == 63)
                spaced += "\r\n";
            else if (i % 7 == 0)
                spaced += ' ';
        }
        return spaced;
    }();
    // Goals are in twips, 15 to a pixel at 96 pixels an inch: 1500 x 750 gives 100 x 50, and
    // scales of 50 and 200 percent turn that into 50 x 100. The huge goal is held at 2112 pixels,
    // or 22 inches, while the negative one counts as none and leaves the natural height of 3. The
    // huge scale is held at a hundredfold, 4 to 400. Without a goal, a metafile 1270 wide is 12.7
    // mm, half an inch, hence 48 pixels.
    return {
        {"PngNaturalSize", PictPage("\\pngblip " + Hex(png)), 1, 4, 3},
        {"PngGoalSize", PictPage("\\pngblip\\picw4\\pich3\\picwgoal1500\\pichgoal750 " + Hex(png)), 1, 100,
         50},
        {"PngScaled", PictPage("\\pngblip\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley200 " + Hex(png)),
         1, 50, 100},
        {"JpegNaturalSize", PictPage("\\jpegblip " + Hex(jpeg)), 1, 8, 6},
        {"JpegGoalSize", PictPage("\\jpegblip\\picwgoal300\\pichgoal150 " + Hex(jpeg)), 1, 20, 10},
        {"UpperCaseHexWithBreaks", PictPage("\\pngblip " + spacedHex.toUpper()), 1, 4, 3},
        {"BinaryData", PictPage("\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png), 1, 4, 3},
        {"ShapePicture",
         "{\\rtf1 before{\\*\\shppict{\\pict\\pngblip " + Hex(png) +
             "}}{\\nonshppict{\\pict\\wmetafile8 0102}}after}",
         1, 4, 3},
        {"IgnorableGroupsInside",
         PictPage("{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}}{\\*\\blipuid 0123}\\pngblip " + Hex(png)), 1,
         4, 3},
        {"HugeGoalClamped", PictPage("\\pngblip\\picwgoal999999999\\pichgoal-5 " + Hex(png)), 1, 2112, 3},
        {"HugeScaleClamped", PictPage("\\pngblip\\picscalex2000000000 " + Hex(png)), 1, 400, 3},
        // Pictures that Qt cannot draw show a placeholder of their size: the
        // goal, else a metafile's size in hundredths of a millimetre, a
        // bitmap's in pixels, else an inch.
        {"Metafile", PictPage("\\wmetafile8\\picw1270\\pich2540 0102030405060708"), 1, 48, 96},
        {"MetafileGoalSize", PictPage("\\wmetafile8\\picw1270\\pich2540\\picwgoal1500\\pichgoal750 0102"), 1,
         100, 50},
        {"Bitmap", PictPage("\\dibitmap0\\picw30\\pich20 0102030405060708"), 1, 30, 20},
        {"Emf", PictPage("\\emfblip 0102030405060708"), 1, 96, 96},
        {"MetafileWithoutData", PictPage("\\wmetafile8\\picw100\\pich100"), 0, 0, 0},
        {"NotAPicture", PictPage("\\pngblip 00112233445566778899"), 0, 0, 0},
        {"JpegLabelledPng", PictPage("\\pngblip " + Hex(jpeg)), 0, 0, 0},
        {"CutShortPng", PictPage("\\pngblip " + Hex(png.left(png.size() / 2))), 0, 0, 0},
        {"NoData", PictPage("\\pngblip"), 0, 0, 0},
        {"HiddenPicture", "{\\rtf1 before{\\v{\\pict\\pngblip " + Hex(png) + "}}after}", 0, 0, 0},
        {"PictureInSkippedGroup", "{\\rtf1 before{\\*\\unknown{\\pict\\pngblip " + Hex(png) + "}}after}", 0,
         0, 0},
    };
}

// The second argument turns the row's name into the test's name; without it gtest would number the
// cases, and adding a row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Rtf, Pictures, ::testing::ValuesIn(PictureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same data is used twice on purpose. Resources are looked up by name, so two pictures under
// one name would share whichever image was stored last; equal content must not lead to equal
// names.
TEST(PictureResources, EachPictureHasItsOwnResource)
{
    const QByteArray hex = Hex(Encoded(4, 3, "PNG"));
    const auto document =
        Load("{\\rtf1 before{\\pict\\pngblip " + hex + "} and {\\pict\\pngblip " + hex + "}after}");
    const auto images = Images(*document);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_NE(images[0].name(), images[1].name());
}

// Loads two pages into the same document, as a program does that reuses one view. The first load
// must leave neither an image in the text nor its pixels among the resources.
TEST(PictureResources, ResourcesClearedOnReload)
{
    QTextDocument document;
    LoadRtfDocument("{\\rtf1{\\pict\\pngblip " + Hex(Encoded(4, 3, "PNG")) + "}}", document);
    // Makes sure there was a picture to clear; otherwise the checks after the second load would
    // pass without showing anything.
    ASSERT_EQ(Images(document).size(), 1u);
    LoadRtfDocument("{\\rtf1 text}", document);
    EXPECT_TRUE(Images(document).empty());
    // Asked for by a literal name, since the second page has no image format left to take a name
    // from. The name has to follow the loader's own naming.
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl("rtfimage:1")).isNull());
}

// ------------------------------------------------------------------ drawings

// Word saves a picture placed in front of or around the text as a drawing
// (\shp) whose property "pib" is the picture and whose result (\shprslt) is a
// copy, often a metafile. It shows where it is anchored.
struct DrawingCase {
    // Like the other tables' names, this ends up in the test's name and must be unique there.
    const char* name;
    QByteArray rtf;
    // The rows show the notation: <img> stands for a picture, a newline parts the paragraphs, and
    // a table row is put in square brackets. It shows the picture's place in the text as well as
    // the number of pictures.
    const char* layout; // Layout() of the page
    // Zero means that no picture is expected; the height and the placeholder text are then not
    // looked at.
    double width;       // of the picture, pixels
    double height;
    const char* placeholder; // its text; empty for a picture that is drawn
};

void PrintTo(const DrawingCase& row, std::ostream* out)
{
    *out << row.name;
}

class Drawings : public ::testing::TestWithParam<DrawingCase> {};

// The layout is compared first, for rows without a picture too. It catches a picture shown twice,
// once from the drawing and once from its result, and paragraph breaks that leak out of the
// result.
TEST_P(Drawings, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(test::Layout(*document), QString::fromUtf8(GetParam().layout));
    const auto images = Images(*document);
    // Comparing with zero is exact here, because the value comes straight from a literal in the
    // table.
    if (GetParam().width == 0) {
        EXPECT_TRUE(images.empty());
        return;
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_DOUBLE_EQ(images[0].width(), GetParam().width);
    EXPECT_DOUBLE_EQ(images[0].height(), GetParam().height);
    // A picture that was drawn carries no such property; the missing value reads as an empty
    // string, which equals the row's empty placeholder.
    EXPECT_EQ(images[0].property(kPlaceholderProperty).toString(), QString::fromUtf8(GetParam().placeholder));
    const QImage image =
        document->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    ASSERT_FALSE(image.isNull());
    // A drawn picture keeps its own pixels; a placeholder is pale grey.
    if (*GetParam().placeholder == 0) {
        // The source pictures are solid red, but JPEG is lossy, so the middle pixel is held to a
        // range rather than to one exact colour.
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_TRUE(middle.red() > 200 && middle.green() < 50) << middle.name().toStdString();
    } else {
        // Takes a pixel by the corner, away from the middle of the picture, and expects the
        // placeholder's exact background grey.
        EXPECT_EQ(image.pixelColor(1, 1), QColor(245, 245, 245));
    }
}

// A drawing whose picture is `pib` and whose result is `result`.
QByteArray Shape(const QByteArray& instance, const QByteArray& pib, const QByteArray& result)
{
    // Opens two groups, \shp and \shpinst. The instance text lands right behind \shpinst, so it
    // has to be empty or start with a control word or a group.
    QByteArray shape = "{\\shp{\\*\\shpinst" + instance + "{\\sp{\\sn shapeType}{\\sv 75}}";
    // An empty picture leaves out the whole pib property rather than writing an empty \pict, so
    // the rows can tell "no picture" from "a picture that cannot be decoded".
    if (!pib.isEmpty())
        shape += "{\\sp{\\sn pib}{\\sv {\\pict" + pib + "}}}";
    // Closes \shpinst, not the drawing: the result is a sibling of the instance inside \shp and
    // has to come after it.
    shape += "}";
    // The result has paragraph marks of its own around the picture. They must not reach the page
    // even when the picture is taken from here, which is why ResultWithoutPicture still expects a
    // single line.
    if (!result.isEmpty())
        shape += "{\\shprslt\\par\\pard\\ql {\\pict" + result + "}\\par}";
    return shape + "}";
}

// A page with the drawing between two words.
QByteArray Drawing(const QByteArray& instance, const QByteArray& pib, const QByteArray& result)
{
    // There is a space on either side of the drawing, so a drawing that shows nothing leaves two
    // in a row: "before  after".
    return "{\\rtf1 before " + Shape(instance, pib, result) + " after\\par}";
}

// The rows go through an order of choice: the drawing's own picture if it can be drawn, else the
// result's, else a placeholder. The size is the drawing's place if it has one, else the picture's
// own.
std::vector<DrawingCase> DrawingCases()
{
    // A goal of 600 x 300 twips is 40 x 20 pixels. It differs from the size of the drawing's
    // place, so a row's expected size tells which of the two was used.
    const QByteArray png = "\\pngblip\\picwgoal600\\pichgoal300 " + Hex(Encoded(4, 3, "PNG"));
    const QByteArray jpeg = "\\jpegblip\\picwgoal600\\pichgoal300 " + Hex(Encoded(8, 6, "JPEG"));
    // The goal of 1500 x 750 twips gives 100 x 50 pixels, the size expected where a metafile
    // stands in a drawing without a place.
    const QByteArray metafile = "\\wmetafile8\\picw2540\\pich1270\\picwgoal1500\\pichgoal750 0102030405";
    // The place runs from 0 to 3000 and from 0 to 1500 twips, which makes 200 x 100 pixels and
    // takes precedence over the picture's goal.
    const QByteArray place = "\\shpleft0\\shptop0\\shpright3000\\shpbottom1500\\shpwr3";
    // The description has a formatted group inside it. The placeholder must read "Sales by month",
    // so text from nested groups is gathered and their formatting dropped; without a description
    // the text is "Picture".
    const QByteArray described = place + "{\\sp{\\sn wzDescription}{\\sv Sales by {\\i month}}}";
    return {
        {"PictureAtTheDrawingsSize", Drawing(place, png, metafile), "before <img> after", 200, 100, ""},
        {"JpegPicture", Drawing(place, jpeg, metafile), "before <img> after", 200, 100, ""},
        {"PictureAtItsOwnSize", Drawing("\\shpwr3", png, metafile), "before <img> after", 40, 20, ""},
        {"ResultWithoutPicture", Drawing(place, "", png), "before <img> after", 200, 100, ""},
        {"ResultWhenThePictureIsNoPicture", Drawing(place, "\\pngblip 00112233", png), "before <img> after",
         200, 100, ""},
        {"MetafileOnlyWithAltText", Drawing(described, metafile, metafile), "before <img> after", 200, 100,
         "Sales by month"},
        {"MetafileOnly", Drawing(place, metafile, metafile), "before <img> after", 200, 100, "Picture"},
        {"MetafileOnlyAtItsOwnSize", Drawing("", metafile, ""), "before <img> after", 100, 50, "Picture"},
        {"MetafileResultOnly", Drawing("", "", metafile), "before <img> after", 100, 50, "Picture"},
        {"NoPicture", Drawing(place, "", ""), "before  after", 0, 0, ""},
        {"DrawingOfLines",
         "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 20}}}{\\shprslt{\\*\\do\\dobxcolumn}}}b}",
         "ab", 0, 0, ""},
        // A text box shows its text; its result copies it, pictures and all.
        {"TextBoxResultNotShown",
         "{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt\\pard boxed\\par}}{\\shprslt{\\pict" + png + "}}}b\\par}",
         "a\nboxed\nb", 0, 0, ""},
        {"HiddenDrawing", "{\\rtf1 a{\\v " + Shape(place, png, "") + "}b}", "ab", 0, 0, ""},
        {"InACell",
         "{\\rtf1\\trowd\\cellx3000\\intbl x" + Shape(place, png, metafile) + "\\cell\\row\\pard end}",
         "\n[x<img>]\nend", 200, 100, ""},
    };
}

INSTANTIATE_TEST_SUITE_P(Rtf, Drawings, ::testing::ValuesIn(DrawingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Word saves pictures grouped together as a group of drawings (\shpgrp):
// its place, its own coordinates (groupLeft ...), its members, each placed
// in those coordinates (relLeft ...), and its result, a copy of them all.
// Each member's picture shows once, at the member's size, the result not.
struct GroupCase {
    // Used for the test's name through the generator passed at the instantiation.
    const char* name;
    QByteArray rtf;
    const char* layout;
    // Width x height of the pictures in the order they stand in the text, parted by spaces. A
    // single string checks their number, order and sizes together.
    const char* sizes; // of the pictures, in pixels
};

void PrintTo(const GroupCase& row, std::ostream* out)
{
    *out << row.name;
}

class DrawingGroups : public ::testing::TestWithParam<GroupCase> {};

// Compares the layout and then the list of sizes, so a failure shows the whole list that was found
// instead of the first size that differs.
TEST_P(DrawingGroups, Case)
{
    const auto document = Load(GetParam().rtf);
    EXPECT_EQ(test::Layout(*document).toStdString(), std::string(GetParam().layout));
    QStringList sizes;
    for (const QTextImageFormat& image : Images(*document)) {
        // The sizes are doubles, but a whole one is written without decimals: 200.0 becomes "200".
        // A fractional size would show its decimals and fail the comparison.
        sizes << QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        // No row of this table expects a placeholder. Where a member is a metafile, the group's
        // result must be drawn instead of a grey box.
        EXPECT_FALSE(image.hasProperty(kPlaceholderProperty)) << image.name().toStdString();
    }
    EXPECT_EQ(sizes.join(u' ').toStdString(), std::string(GetParam().sizes));
}

// Writes one name and value pair of a drawing. The functions below use it for places in group
// coordinates, which are properties and not control words like the outer \shpleft.
QByteArray Property(const char* name, int value)
{
    return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + QByteArray::number(value) + "}}";
}

// A member of a group placed at `place` in the group's coordinates.
QByteArray Member(std::array<int, 4> place, const QByteArray& pib)
{
    // The four numbers are left, top, right and bottom, in that order. They count in the enclosing
    // group's units, not in twips, so the same member comes out in different sizes in different
    // groups.
    QByteArray member = "{\\shp{\\*\\shpinst" + Property("relLeft", place[0]) + Property("relTop", place[1]) +
                        Property("relRight", place[2]) + Property("relBottom", place[3]) +
                        Property("shapeType", 75);
    // Without a picture the member still has a place and a shape type, which gives the row where
    // the group's result has to step in.
    if (!pib.isEmpty())
        member += "{\\sp{\\sn pib}{\\sv {\\pict" + pib + "}}}";
    // Closes \shpinst and \shp, the two groups opened on the first line of the member.
    return member + "}}";
}

// A group 400 by 100 pixels whose coordinates run from 0 to 1000 across and
// down, between two words.
QByteArray Group(const QByteArray& members, const QByteArray& result)
{
    // 6000 x 1500 twips are 400 x 100 pixels, spread over 1000 units each way: a unit is 0.4
    // pixels across but 0.1 down. A member from 0 to 500 across and 0 to 1000 down is therefore
    // 200 x 100 pixels. The unequal scales reveal a mix-up of width and height.
    QByteArray group = "{\\shpgrp{\\*\\shpinst\\shpleft0\\shptop0\\shpright6000\\shpbottom1500" +
                       Property("groupLeft", 0) + Property("groupTop", 0) + Property("groupRight", 1000) +
                       Property("groupBottom", 1000) + members + "}";
    // Stands after the closing brace of \shpinst, as in a single drawing; the brace added on the
    // next step closes \shpgrp itself.
    if (!result.isEmpty())
        group += "{\\shprslt\\par\\pard\\ql {\\pict" + result + "}\\par}";
    return "{\\rtf1 before " + group + "} after\\par}";
}

std::vector<GroupCase> GroupCases()
{
    const QByteArray png = "\\pngblip\\picwgoal600\\pichgoal300 " + Hex(Encoded(4, 3, "PNG"));
    const QByteArray jpeg = "\\jpegblip\\picwgoal600\\pichgoal300 " + Hex(Encoded(8, 6, "JPEG"));
    const QByteArray metafile = "\\wmetafile8\\picw2540\\pich1270\\picwgoal1500\\pichgoal750 0102030405";
    // The left half of the group at full height, 200 x 100 pixels in the plain group.
    const QByteArray left = Member({0, 0, 500, 1000}, png);
    // The right half at half height: 500 units across make 200 pixels, 500 down make 50.
    const QByteArray right = Member({500, 0, 1000, 500}, jpeg);
    // In GroupInAGroup the inner group covers the same 400 x 100 pixels with 2000 units each way,
    // so a unit is 0.2 by 0.05 pixels and the members shrink to 100 x 50 and 100 x 25. A member
    // without a place falls back to its goal, 40 x 20. A result that stands in for the members
    // takes the size of the whole group, 400 x 100, not its own goal.
    return {
        {"EachMemberOnce", Group(left + right, metafile), "before <img><img> after", "200x100 200x50"},
        {"ResultOfAPngNotShown", Group(left, png), "before <img> after", "200x100"},
        {"MemberWithoutPlace", Group("{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict" + png + "}}}}}", png),
         "before <img> after", "40x20"},
        // The inner group fills the outer one, in coordinates twice as fine.
        {"GroupInAGroup",
         Group("{\\shpgrp{\\*\\shpinst" + Property("relLeft", 0) + Property("relTop", 0) +
                   Property("relRight", 1000) + Property("relBottom", 1000) + Property("groupLeft", 0) +
                   Property("groupTop", 0) + Property("groupRight", 2000) + Property("groupBottom", 2000) +
                   left + right + "}}",
               metafile),
         "before <img><img> after", "100x50 100x25"},
        {"ResultWhenNoMemberCanBeDrawn", Group(Member({0, 0, 1000, 1000}, metafile), png),
         "before <img> after", "400x100"},
        {"ResultWhenNoMemberHasAPicture", Group(Member({0, 0, 1000, 1000}, ""), png), "before <img> after",
         "400x100"},
    };
}

INSTANTIATE_TEST_SUITE_P(Rtf, DrawingGroups, ::testing::ValuesIn(GroupCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------------------- tables

QTextTable* FirstTable(const QTextDocument& document)
{
    // QTextCursor takes a pointer to a non-const document because it can edit. This one is moved
    // and read but changes nothing, so the cast keeps the promise of the const parameter.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    while (!cursor.atEnd()) {
        // Null while the cursor is outside a table, so the walk goes on block by block until it
        // enters one.
        if (QTextTable* table = cursor.currentTable())
            return table;
        // Needed to end the loop: at the start of a last block that has text, the cursor is not at
        // the document's end but has no next block to move to.
        if (!cursor.movePosition(QTextCursor::NextBlock))
            break;
    }
    // Callers have to check for null before they use the table, which the tests do with ASSERT_NE.
    return nullptr;
}

// The table's text: cells joined by |, rows by /.
QString TableText(QTextTable* table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // For a position covered by a span, cellAt returns the spanning cell, whose column is
            // the first one it covers. Skipping on a difference lists a merged cell once instead
            // of once for each column.
            if (cell.column() != c)
                continue; // spanned by the cell before
            // Selects from the first to the last position inside the cell, so the text of all its
            // paragraphs is taken and none of the next cell's.
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // A selection marks paragraph breaks with U+2029 rather than a newline. They become ~
            // so that a cell with two paragraphs reads "one~two".
            QString text = cursor.selectedText().replace(QChar::ParagraphSeparator, u'~');
            // Marks a merged cell with the number of columns it covers: "c(2)" covers two. A cell
            // of one column gets no mark, and empty columns show as empty entries, as in
            // "Title(2)||".
            if (cell.columnSpan() > 1)
                text += QStringLiteral("(%1)").arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(u'|');
    }
    return rows.join(u'/');
}

struct TableCase {
    const char* name;
    const char* rtf;
    // In the notation of TableText. In MergedRowsBetweenFullRows the rows' edges together are
    // 2160, 3877, 4320, 6480, 6978 and 8640, which makes six columns. Cell b runs from 2160 to
    // 4320, across the edge at 3877, and so reads b(2); g runs from 3877 to 6978 and reads g(3).
    // Edges up to 30 twips apart count as one, so 1000 and 1030 merge while 1000 and 1031 do not.
    const char* cells;
    const char* before; // text of the paragraph before the table
    // Empty where the page ends with the table: the paragraph Qt keeps after a table has no text.
    const char* after;  // text of the paragraph after it
};

void PrintTo(const TableCase& row, std::ostream* out)
{
    *out << row.name;
}

class Tables : public ::testing::TestWithParam<TableCase> {};

TEST_P(Tables, Case)
{
    const auto document = Load(GetParam().rtf);
    QTextTable* table = FirstTable(*document);
    // Stops the case here, since the lines below would otherwise use a null table.
    ASSERT_NE(table, nullptr);
    // Rows with different edges must be joined in one table. Split into several, the first could
    // still look right by itself.
    EXPECT_EQ(TableCount(*document), 1);
    EXPECT_EQ(TableText(table), QString::fromUtf8(GetParam().cells));
    // The table's first position lies in its first cell, so the block before that one is the
    // paragraph in front of the table; the last position and the next block work the same way at
    // the end. This checks that no stray paragraph is put between text and table.
    const QTextBlock beforeTable = document->findBlock(table->firstPosition()).previous();
    const QTextBlock afterTable = document->findBlock(table->lastPosition()).next();
    EXPECT_EQ(beforeTable.text(), QString::fromUtf8(GetParam().before));
    EXPECT_EQ(afterTable.text(), QString::fromUtf8(GetParam().after));
}

// clang-format off
const TableCase kTableCases[] = {
    {"TwoByTwo", R"rtf({\rtf1 Before\par
\trowd\cellx1440\cellx2880\pard\intbl a\cell b\cell\row
\trowd\cellx1440\cellx2880\pard\intbl c\cell d\cell\row
\pard After\par})rtf", "a|b/c|d", "Before", "After"},
    {"RowDefinitionAfterCells", R"rtf({\rtf1 Before\par
\pard\intbl a\cell b\cell{\trowd\cellx1440\cellx2880\row}
\pard\intbl c\cell d\cell{\trowd\cellx1440\cellx2880\row}
\pard After\par})rtf", "a|b/c|d", "Before", "After"},
    {"NoRowAtEnd", R"rtf({\rtf1 Before\par\trowd\cellx1000\cellx2000\intbl a\cell b\cell})rtf", "a|b", "Before", ""},
    {"NoRowBeforeParagraph", R"rtf({\rtf1 Before\par\trowd\cellx1000\cellx2000\intbl a\cell b\cell\pard After\par})rtf", "a|b", "Before", "After"},
    {"MoreCellsThanDefined", R"rtf({\rtf1 Before\par\trowd\cellx1000\intbl a\cell b\cell c\cell\row\pard After})rtf", "a|b|c", "Before", "After"},
    {"ShortRow", R"rtf({\rtf1 Before\par\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row\trowd\cellx2000\intbl c\cell\row\pard After})rtf", "a|b/c(2)", "Before", "After"},
    // Rows of merged cells between full rows, as a word processor's templates
    // have them: the columns lie between the edges of all rows' cells.
    {"MergedRowsBetweenFullRows", R"rtf({\rtf1 Before\par
\trowd\cellx2160\cellx4320\cellx6480\cellx8640\intbl a\cell b\cell c\cell d\cell\row
\trowd\cellx8640\intbl e\cell\row
\trowd\cellx3877\cellx6978\cellx8640\intbl f\cell g\cell h\cell\row
\trowd\cellx2160\cellx4320\cellx6480\cellx8640\intbl i\cell j\cell k\cell l\cell\row
\pard After})rtf", "a|b(2)|c|d(2)/e(6)/f(2)|g(3)|h/i|j(2)|k|l(2)", "Before", "After"},
    {"NearestEdgeInTheMiddle", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx2000\cellx3000\cellx4000\intbl a\cell b\cell c\cell d\cell\row
\trowd\cellx2900\cellx4000\intbl x\cell y\cell\row\pard After})rtf", "a|b|c(2)|d/x(3)|y(2)", "Before", "After"},
    {"EachCellKeepsAColumn", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx2000\cellx3000\intbl a\cell b\cell c\cell\row
\trowd\cellx2900\cellx3000\intbl x\cell y\cell\row\pard After})rtf", "a|b|c(2)/x(3)|y", "Before", "After"},
    // A title row above the others spans the columns below it.
    {"TitleRowOnTop", R"rtf({\rtf1 Before\par
\trowd\cellx6000\intbl Title\cell\row
\trowd\cellx2000\cellx4000\cellx6000\intbl a\cell b\cell c\cell\row\pard After})rtf", "Title(3)/a|b|c", "Before", "After"},
    // A row that ends left of the others leaves empty columns after it.
    {"TitleRowEndsFirst", R"rtf({\rtf1 Before\par
\trowd\cellx3000\intbl Title\cell\row
\trowd\cellx2000\cellx4000\cellx6000\intbl a\cell b\cell c\cell\row\pard After})rtf", "Title(2)||/a|b(2)|c", "Before", "After"},
    {"SameCountOtherEdges", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx5000\intbl a\cell b\cell\row
\trowd\cellx4000\cellx5000\intbl c\cell d\cell\row\pard After})rtf", "a|b(2)/c(2)|d", "Before", "After"},
    {"RowWithAnEdgeBetween", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx3000\intbl a\cell b\cell\row
\trowd\cellx2000\cellx3000\intbl c\cell d\cell\row
\trowd\cellx1000\cellx3000\intbl e\cell f\cell\row\pard After})rtf", "a|b(2)/c(2)|d/e|f(2)", "Before", "After"},
    // Edges a rounding apart are one edge.
    {"NearEdgesAreOne", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row
\trowd\cellx1030\cellx1980\intbl c\cell d\cell\row\pard After})rtf", "a|b/c|d", "Before", "After"},
    {"EdgesOneApart", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row
\trowd\cellx1031\cellx2000\intbl c\cell d\cell\row\pard After})rtf", "a|b(2)/c(2)|d", "Before", "After"},
    {"ParagraphsInMergedCell", R"rtf({\rtf1 Before\par
\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row
\trowd\cellx2000\intbl\qc one\par\ql two\cell\row\pard After})rtf", "a|b/one~two(2)", "Before", "After"},
    {"ParagraphsInCell", R"rtf({\rtf1 Before\par\trowd\cellx3000\intbl one\par two\cell\row\pard After})rtf", "one~two", "Before", "After"},
    {"EmptyCells", R"rtf({\rtf1 Before\par\trowd\cellx1000\cellx2000\cellx3000\intbl\cell x\cell\cell\row\pard After})rtf", "|x|", "Before", "After"},
    {"CellWithoutIntbl", R"rtf({\rtf1 Before\par\trowd\cellx1000\cell\row\pard After})rtf", "", "Before", "After"},
    {"WordStyleGroups", R"rtf({\rtf1 Before\par
\trowd\trgaph108\trleft-108\cellx1000\cellx2000\pard\plain\intbl{\b a}\cell\pard\plain\intbl{b}\cell\pard\plain\intbl{\trowd\trgaph108\trleft-108\cellx1000\cellx2000\row}
\pard\plain After\par})rtf", "a|b", "Before", "After"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, Tables, ::testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableLayout, ColumnWidthsFromCellBoundaries)
{
    // \cellx gives the right edge of a cell, not its width. The first column is 1440 twips or 96
    // pixels, the second is 4320 - 1440 = 2880 twips or 192 pixels.
    const auto document = Load(R"rtf({\rtf1\trowd\cellx1440\cellx4320\intbl a\cell b\cell\row})rtf");
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 96));
    EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, 192));
}

// A row of merged cells keeps the table's columns; its cells take the borders
// of its own definition.
// A row is placed by its left edge (\trleft), or centred or to the right.
TEST(TableLayout, RowPlace)
{
    // A plain loop over local rows instead of a parameterised suite; the name serves the trace
    // message.
    struct Row {
        const char* name;
        const char* definition;
        Qt::Alignment alignment;
        double left; // margin, pixels
    };
    // The cells are 1440 twips wide in each row, so the width is 96 pixels throughout and just the
    // place varies. An indent of 720 twips gives a margin of 48 pixels. With -108 the margin is
    // held at 0 while the width still counts from the negative edge: 1332 + 108 = 1440. A centred
    // row drops its indent, and a later \trql overrides \trqc.
    const Row rows[] = {
        {"Plain", "\\trowd\\cellx1440", Qt::AlignLeft, 0},
        {"Indented", "\\trowd\\trleft720\\cellx2160", Qt::AlignLeft, 48},
        {"IntoTheMargin", "\\trowd\\trgaph108\\trleft-108\\cellx1332", Qt::AlignLeft, 0},
        {"Centred", "\\trowd\\trqc\\trleft720\\cellx2160", Qt::AlignHCenter, 0},
        {"Right", "\\trowd\\trqr\\cellx1440", Qt::AlignRight, 0},
        {"LeftAgain", "\\trowd\\trqc\\trql\\cellx1440", Qt::AlignLeft, 0},
    };
    for (const Row& row : rows) {
        // Adds the row's name to failures inside the loop, which would otherwise give the same
        // source line for each row.
        SCOPED_TRACE(row.name);
        const auto document = Load(QByteArray("{\\rtf1 ") + row.definition + "\\intbl a\\cell\\row\\pard b}");
        QTextTable* table = FirstTable(*document);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->format().alignment(), row.alignment);
        EXPECT_EQ(table->format().leftMargin(), row.left);
        // value(0) yields a default length of 0 when there are no constraints, so that case fails
        // the comparison instead of reading past the end of the list.
        EXPECT_EQ(table->format().columnWidthConstraints().value(0).rawValue(), 96);
    }
    // Laid out, a centred row is as far from the right as from the left.
    const auto document = Load("{\\rtf1 \\trowd\\trqc\\cellx1440\\intbl a\\cell\\row\\pard b}");
    // Centring needs a known page width, and the positions read below exist after a layout for
    // that width.
    document->setTextWidth(390);
    const QTextBlock cell = BlockWith(*document, "a");
    const double x = document->documentLayout()->blockBoundingRect(cell).left();
    // A table of 96 pixels on a page of 390 leaves 147 on either side. The tolerance of 3 leaves
    // room for small offsets between the table's edge and the text of its cell.
    EXPECT_NEAR(x, (390 - 96) / 2.0, 3);
}

// An empty paragraph right after a table or a bordered box is a blank line,
// as tall as one that holds a no-break space, though Qt hides the empty
// paragraph it keeps after every table; one empty paragraph is a line, two
// are two.
TEST(TableLayout, EmptyParagraphAfterATableIsABlankLine)
{
    struct Row {
        const char* name;
        const char* before; // what the empty paragraphs follow
        // The same number of lines as in spaced, but with nothing in them; spaced puts a no-break
        // space in each and serves as the measure.
        const char* blank;
        const char* spaced;
    };
    // clang-format off
    const Row rows[] = {
        {"Table", "\\trowd\\cellx1440\\intbl a\\cell\\row", "\\pard\\par", "\\pard\\~\\par"},
        {"Box", "\\pard\\box\\brdrs boxed\\par", "\\pard\\par", "\\pard\\~\\par"},
        {"TwoAfterATable", "\\trowd\\cellx1440\\intbl a\\cell\\row", "\\pard\\par\\par", "\\pard\\~\\par\\~\\par"},
        {"TableInAGroup", "{\\trowd\\cellx1440\\pard\\intbl a\\cell\\row}", "\\pard{\\par}", "\\pard{\\~\\par}"},
    };
    // clang-format on
    const auto top = [](const QByteArray& rtf) {
        // Gives the vertical place of the paragraph "After". Whatever height the lines above it
        // take shows up there, so blank lines are measured without asking for the hidden
        // paragraphs themselves.
        const auto document = Load(rtf);
        document->setTextWidth(390);
        return document->documentLayout()->blockBoundingRect(BlockWith(*document, "After")).top();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray start = QByteArray("{\\rtf1 Before\\par") + row.before;
        const double blank = top(start + row.blank + "\\pard After\\par}");
        EXPECT_DOUBLE_EQ(blank, top(start + row.spaced + "\\pard After\\par}"));
        // Guards the comparison before it: if neither kind of line took up any height, the two
        // would be equal as well. A page without the blank line must have "After" more than 10
        // pixels higher up.
        EXPECT_GT(blank, top(start + "\\pard After\\par}") + 10);
    }
}

TEST(TableLayout, MergedRowKeepsTheColumns)
{
    // The second row has a single cell that ends at the first row's last edge. Its own definition
    // asks for a top border of 30 twips, which is 2 pixels.
    const auto document = Load(
        R"rtf({\rtf1\trowd\cellx1440\cellx2880\intbl a\cell b\cell\row\trowd\clbrdrt\brdrs\brdrw30\cellx2880\intbl c\cell\row})rtf");
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // The merged row adds no edge at 1440 but must not take it away either, so both columns stay
    // 96 pixels wide.
    EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 96));
    EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, 96));
    const QTextTableCell merged = table->cellAt(1, 0);
    EXPECT_EQ(merged.columnSpan(), 2);
    EXPECT_DOUBLE_EQ(merged.format().toTableCellFormat().topBorder(), 2);
    // The border belongs to the second row's definition and must not spread to the row above.
    EXPECT_DOUBLE_EQ(table->cellAt(0, 0).format().toTableCellFormat().topBorder(), 0);
}

// Rows of the same number of cells keep their own widths: the columns lie
// between all their edges, and the text of a wide cell does not wrap.
TEST(TableLayout, RowsKeepTheirWidths)
{
    // The edges of both rows together are 600, 4500 and 6000 twips, so the columns are 600, 3900
    // and 1500 wide although each row has two cells.
    const auto document = Load(R"rtf({\rtf1\trowd\cellx4500\cellx6000\intbl widest\cell b\cell\row
\trowd\cellx600\cellx6000\intbl c\cell d\cell\row})rtf");
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // Ratios to the first column, 3900 / 600 = 6.5 and 1500 / 600 = 2.5, hold whatever unit the
    // widths are stored in.
    EXPECT_DOUBLE_EQ(widths[1].rawValue() / widths[0].rawValue(), 6.5);
    EXPECT_DOUBLE_EQ(widths[2].rawValue() / widths[0].rawValue(), 2.5);
    document->setTextWidth(600);
    // Called for its effect, not its value: asking for the size makes Qt finish the layout, and
    // the line count below is read from that layout.
    document->documentLayout()->documentSize();
    EXPECT_EQ(BlockWith(*document, "widest").layout()->lineCount(), 1);
}

// The empty columns right of a short row have no borders, though the row's
// own cells have.
TEST(TableLayout, ColumnsRightOfARowAreBare)
{
    // The short rows stand above and below the full one, so the bare column is checked both before
    // and after a row that has borders there.
    const auto document = Load(R"rtf({\rtf1\trowd\clbrdrt\brdrs\brdrw30\cellx1000\intbl a\cell\row
\trowd\clbrdrt\brdrs\brdrw30\cellx1000\clbrdrt\brdrs\brdrw30\cellx2000\intbl b\cell c\cell\row
\trowd\clbrdrt\brdrs\brdrw30\cellx1000\intbl d\cell\row})rtf");
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 2);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(table->cellAt(row, 0).format().toTableCellFormat().topBorder(), 2);
        // The second column has a cell of its own in the middle row alone, where the border of 30
        // twips gives 2 pixels; in the other two rows it is filler.
        EXPECT_DOUBLE_EQ(table->cellAt(row, 1).format().toTableCellFormat().topBorder(), row == 1 ? 2 : 0);
    }
}

// Character and paragraph formatting work in a cell as they do outside: the bold ends with its
// group, and \qc centres the paragraph of the second cell.
TEST(TableLayout, FormattingInsideCells)
{
    const auto document =
        Load(R"rtf({\rtf1\trowd\cellx1440\cellx2880\intbl{\b bold}\cell\qc centred\cell\row})rtf");
    EXPECT_EQ(FormatOf(*document, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(BlockWith(*document, "centred").blockFormat().alignment(), Qt::AlignHCenter);
}

// A paragraph between two tables must keep them apart even though their definitions are the same;
// joined, the count would be 1 and "between" would be out of order.
TEST(TableLayout, TwoTablesSeparatedByText)
{
    const auto document = Load(
        R"rtf({\rtf1 start\par\trowd\cellx1000\intbl a\cell\row\pard between\par\trowd\cellx1000\intbl b\cell\row\pard end})rtf");
    EXPECT_EQ(TableCount(*document), 2);
    EXPECT_EQ(ShownText(*document), "start\na\nbetween\nb\nend");
}

// Borders and padding of the cells, as the row definition gives them.
struct CellLook {
    const char* name;
    const char* rtf;                                        // a row of two cells
    // Widths in twips divided by 15: 30 gives 2 pixels, 45 gives 3. A visible line is at least a
    // pixel, so a width of 1 twip still gives 1. A double line counts three widths, two lines and
    // the gap, before rounding: 15 twips give 3 pixels, while 5 give 15 twips and so a single
    // pixel.
    qreal leftBorder, topBorder, rightBorder, bottomBorder; // of the first cell, pixels
    QTextFrameFormat::BorderStyle topStyle;
    // Compared when a top border is expected; rows without one leave it as an invalid colour.
    QColor topColour;
    // The right padding is expected to equal the left. The row's half gap of 108 twips gives 7.2
    // pixels, unrounded. Padding of the cell goes before that of the row: 60 twips, 4 pixels,
    // replaces the row's 30, while the top, which the cell leaves open, takes the row's 15 twips,
    // 1 pixel.
    qreal leftPadding, topPadding;
};

void PrintTo(const CellLook& row, std::ostream* out)
{
    *out << row.name;
}

class TableCells : public ::testing::TestWithParam<CellLook> {};

TEST_P(TableCells, Case)
{
    const auto document = Load(GetParam().rtf);
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    // The table draws nothing of its own.
    EXPECT_EQ(table->format().border(), 0);
    // Padding has to sit on the cells, where it can differ from one to the next; a value on the
    // table as well would count for cells that ask for none.
    EXPECT_EQ(table->format().cellPadding(), 0);
    const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(cell.leftBorder(), GetParam().leftBorder);
    EXPECT_DOUBLE_EQ(cell.topBorder(), GetParam().topBorder);
    EXPECT_DOUBLE_EQ(cell.rightBorder(), GetParam().rightBorder);
    EXPECT_DOUBLE_EQ(cell.bottomBorder(), GetParam().bottomBorder);
    EXPECT_EQ(cell.topBorderStyle(), GetParam().topStyle);
    // A cell without a top border has no meaningful brush, so its colour is not compared.
    if (GetParam().topBorder > 0) {
        EXPECT_EQ(cell.topBorderBrush().color(), GetParam().topColour);
    }
    EXPECT_DOUBLE_EQ(cell.leftPadding(), GetParam().leftPadding);
    EXPECT_DOUBLE_EQ(cell.rightPadding(), GetParam().leftPadding);
    EXPECT_DOUBLE_EQ(cell.topPadding(), GetParam().topPadding);
    // The second cell has no borders of its own.
    const QTextTableCellFormat second = table->cellAt(0, 1).format().toTableCellFormat();
    // Widths are not negative, so a sum of zero means that the four sides are bare. It shows that
    // borders set before the first \cellx end with that cell.
    EXPECT_DOUBLE_EQ(second.topBorder() + second.leftBorder() + second.bottomBorder() + second.rightBorder(),
                     0);
}

constexpr auto kSolid = QTextFrameFormat::BorderStyle_Solid;
constexpr auto kNone = QTextFrameFormat::BorderStyle_None;

// clang-format off
const CellLook kCellLooks[] = {
    {"NoBordersAsked", R"rtf({\rtf1\trowd\trgaph108\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 0, 0, 0, kNone, {}, 7.2, 0},
    {"AllSides", R"rtf({\rtf1{\colortbl;\red255\green0\blue0;}\trowd\clbrdrt\brdrs\brdrw30\brdrcf1\clbrdrl\brdrs\brdrw15\clbrdrb\brdrs\brdrw45\clbrdrr\brdrs\brdrw15\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf",
     1, 2, 1, 3, kSolid, QColor(255, 0, 0), 0, 0},
    {"TopOnlyAutomaticColour", R"rtf({\rtf1\trowd\clbrdrt\brdrs\brdrw15\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 1, 0, 0, kSolid, QColor(Qt::black), 0, 0},
    {"HairlineShowsAPixel", R"rtf({\rtf1\trowd\clbrdrt\brdrs\brdrw1\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 1, 0, 0, kSolid, QColor(Qt::black), 0, 0},
    {"ExplicitlyNone", R"rtf({\rtf1\trowd\clbrdrt\brdrnone\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 0, 0, 0, kNone, {}, 0, 0},
    {"DoubleIsThreeWidths", R"rtf({\rtf1\trowd\clbrdrt\brdrdb\brdrw15\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 3, 0, 0, QTextFrameFormat::BorderStyle_Double, QColor(Qt::black), 0, 0},
    // Two lines of 5 twips with 5 between: a pixel, not three.
    {"ThinnestDoubleIsAPixel", R"rtf({\rtf1\trowd\clbrdrt\brdrdb\brdrw5\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 1, 0, 0, QTextFrameFormat::BorderStyle_Double, QColor(Qt::black), 0, 0},
    {"DoubleOfTwoPixelLines", R"rtf({\rtf1\trowd\clbrdrt\brdrdb\brdrw30\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 6, 0, 0, QTextFrameFormat::BorderStyle_Double, QColor(Qt::black), 0, 0},
    {"ParagraphBordersNotCells", R"rtf({\rtf1\trowd\cellx1440\cellx2880\pard\intbl\brdrt\brdrs\brdrw30 a\cell b\cell\row})rtf", 0, 0, 0, 0, kNone, {}, 0, 0},
    {"CellPaddingBeforeRowPadding", R"rtf({\rtf1\trowd\trgaph108\trpaddl30\trpaddr30\trpaddt15\clpadl60\clpadr60\cellx1440\cellx2880\intbl a\cell b\cell\row})rtf", 0, 0, 0, 0, kNone, {}, 4, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rtf, TableCells, ::testing::ValuesIn(kCellLooks),
                         [](const auto& info) { return std::string(info.param.name); });

// A table that ends the page keeps the look of the cell written last.
TEST(TableCells, LastCellOfThePageKeepsItsBorders)
{
    // Borders and padding come before the \cellx of the cell they describe, so those after
    // \cellx1440 belong to the second cell: 30 twips of border make 2 pixels, 60 of padding make
    // 4.
    const auto document = Load(
        R"rtf({\rtf1\trowd\cellx1440\clbrdrt\brdrs\brdrw30\clpadt60\cellx2880\intbl a\cell b\cell\row})rtf");
    QTextTable* table = FirstTable(*document);
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat last = table->cellAt(0, 1).format().toTableCellFormat();
    EXPECT_EQ(last.topBorderStyle(), kSolid);
    EXPECT_DOUBLE_EQ(last.topBorder(), 2);
    EXPECT_DOUBLE_EQ(last.topPadding(), 4);
}

// The shipped specials page defines no borders, and shows none.
TEST(TableCells, ShippedSpecialsHaveNoBorders)
{
    QTextDocument document;
    // The macro has to be a string literal supplied by the build, as it is joined to the file name
    // at compile time.
    LoadRtfFile(QStringLiteral(KELVARO_SHIPPED_TEXTS "/Specials.rtf"), document);
    QTextTable* table = FirstTable(document);
    // Also catches a file that was not read: the document would stay without a table, and the
    // loops below would have nothing to check.
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
            EXPECT_DOUBLE_EQ(cell.topBorder() + cell.leftBorder() + cell.bottomBorder() + cell.rightBorder(),
                             0);
        }
    }
}

} // namespace
} // namespace kelvaro
