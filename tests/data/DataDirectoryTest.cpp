// The built data directory holds every file the program can ask for, in the
// form it reads them.
#include "engine/Magi.h"
#include "platform/rtf/RtfDocument.h"
#include "tests/support/VerticalTable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// KELVARO_DATA_DIR comes from the build, so the tests do not depend on the directory they are
// started in.
QString DataFile(const QString& relative)
{
    return QString(KELVARO_DATA_DIR) + "/" + relative;
}

// A file that cannot be opened gives the same empty array as an empty file, which is why the
// callers report "missing or empty" together.
QByteArray ReadAll(const QString& relative)
{
    QFile file(DataFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The rich-text pages of the information window.
const std::vector<const char*> kPages{"Intro",   "About",   "ORV",      "QY",
                                      "Brindle", "Kinloft", "Specials", "contact"};

// Gives the 52 codes with the rank before the suit, such as AH or 10S, as the picture files are
// named. The Joker has no suit and is added by the caller.
std::vector<QString> PlayingCardCodes()
{
    std::vector<QString> codes;
    for (const char* suit : {"H", "C", "D", "S"})
        for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            codes.push_back(QString(rank) + suit);
    return codes;
}

// Reads a little-endian 16-bit value: the bytes 18 00 in hexadecimal give 24. The casts stop a
// byte above 127 from being sign-extended into the high bits. The caller must make sure that at +
// 1 lies inside the array.
std::uint16_t Word(const QByteArray& bytes, int at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The colour depth is read from the file's own header, since a decoded QImage may use another
// pixel format than the file. Picture size and readability are then checked through Qt.
TEST(DataDirectory, CardPicturesAre24BitBitmapsOf71By96AndDoubleSize)
{
    std::vector<QString> codes = PlayingCardCodes();
    codes.push_back("JOK");
    // 4 suits of 13 ranks and the Joker; a short list would let missing pictures go unnoticed.
    ASSERT_EQ(codes.size(), 53u);
    struct Size {
        const char* suffix;
        int width, height;
    };
    // Every card needs both files, the second with twice the width and height: 53 cards in 2 sizes
    // make 106 pictures.
    for (const Size& size : {Size{".bmp", 71, 96}, Size{"@2x.bmp", 142, 192}}) {
        for (const QString& code : codes) {
            const QString name = "bmps/" + code + size.suffix;
            SCOPED_TRACE(name.toStdString());
            const QByteArray bytes = ReadAll(name);
            // Has to stop the test here, because the header reads below would otherwise go past
            // the end of a short file.
            ASSERT_GE(bytes.size(), 54) << "missing or truncated";
            EXPECT_EQ(bytes.left(2), QByteArray("BM"));
            EXPECT_EQ(Word(bytes, 28), 24) << "bits per pixel";

            QImageReader reader(DataFile(name));
            EXPECT_EQ(reader.format(), QByteArray("bmp"));
            const QImage picture = reader.read();
            // Stops at a picture that did not decode, so the reader's error is shown instead of a
            // misleading size of 0.
            ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(picture.width(), size.width);
            EXPECT_EQ(picture.height(), size.height);
        }
    }
}

TEST(DataDirectory, BirthCardDescriptionsForEveryBirthCard)
{
    // These files are named by card number, unlike those in "basic", which go by card code.
    // Trimming makes a file that holds only blanks or line ends fail too.
    for (int card = 1; card <= 53; ++card) {
        const QString name = QString("BCards/%1.txt").arg(card);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ReadAll(name).trimmed().isEmpty()) << "missing or empty";
    }
}

// LR, CurPeriodCard and CurDayCard can each hold any card 1..53, the Joker
// (53) included: a 31 December birthday makes every card of the reading the
// Joker.
TEST(DataDirectory, BasicDescriptionsForEveryCardTheEngineCanReport)
{
    for (std::int16_t card = 1; card <= 53; ++card) {
        const QString code = QString::fromStdString(kelvaro::CardCode(card));
        // Checked first, because an empty code would send the test looking for a file called
        // ".txt" and hide the real cause.
        ASSERT_FALSE(code.isEmpty()) << "card " << card;
        const QString name = "basic/" + code + ".txt";
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ReadAll(name).trimmed().isEmpty()) << "missing or empty";
    }
}

// A true result from the loader is not enough: the page must also show some text, and "\rtf" in
// that text would mean the markup itself came through as content.
TEST(DataDirectory, InformationPagesLoadAsRichText)
{
    for (const char* page : kPages) {
        const QString name = QString("Texts/%1.rtf").arg(page);
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadAll(name);
        ASSERT_FALSE(bytes.isEmpty()) << "missing or empty";
        QTextDocument document;
        EXPECT_TRUE(kelvaro::LoadRtfDocument(bytes, document));
        EXPECT_FALSE(document.toPlainText().trimmed().isEmpty());
        EXPECT_FALSE(document.toPlainText().contains("\\rtf")) << "control words shown as text";
    }
}

// The loader's result is dropped here; InformationPagesLoadAsRichText is the test that checks it
// for the same pages.
QString PagePlainText(const QString& page)
{
    QTextDocument document;
    kelvaro::LoadRtfDocument(ReadAll("Texts/" + page + ".rtf"), document);
    return document.toPlainText();
}

// The common British spellings of words the texts use; the maker writes
// American English ("color", "favor", "center", "organize", "toward").
QStringList BritishSpellingsIn(const QString& text)
{
    // The word boundaries at both ends force whole words. The "is" endings are tied to listed
    // stems, so "promise" and "exercise" pass while "organise" is found. "analyses" passes as
    // well, being also the plural of "analysis", and "emphasis" lacks the ending. A new stem needs
    // a look at its correct neighbours and a row in the test below.
    static const QRegularExpression british(
        "\\b((colour|favour|labour|honour|behaviour|neighbour|humour|ardour|vigour|rumour|savour|endeavour|"
        "harbour|flavour|armour|clamour|candour|splendour)\\w*|(centre|theatre|metre|fibre)[sd]?|"
        "fulfil|fulfils|fulfilment|(organ|recogn|real|apolog|critic|priorit|memor|special|visual|sympath|"
        "summar|minim|maxim|optim|util|custom|categor|emphas|harmon|ideal|energ|stabil|final|familiar)"
        "is(e|ed|es|ing|ation|ations|er|ers)|(analys|paralys)(e|ed|ing)|(counsell|travell)\\w*|"
        "(cancell|modell|labell|marvell)(ed|ing|er|ers|ous)|jeweller\\w*|judgements?|towards|"
        "practis(e|ed|es|ing)|(licen|defen|offen)ces?|programmes?|cheques?|whilst|amongst|learnt|spelt|"
        "enrol|enrols|enrolment|skilful|wilful|instalments?|aeroplanes?|tyres?|plough\\w*|mould\\w*|"
        "sceptic\\w*)\\b",
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    // Matches come in text order and repeated words are listed each time, so the expected lists
    // must follow the order of the sentence.
    for (auto it = british.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

TEST(DataDirectory, BritishSpellingCheckFindsTheCommonForms)
{
    struct Case {
        const char* text;
        QStringList found;
    };
    // The last two rows expect nothing: one holds the American forms, the other correct words that
    // merely resemble the British ones.
    for (const Case& c : {
             Case{"Colours in the centre of the room", {"Colours", "centre"}},
             Case{"a favourite labour, honoured", {"favourite", "labour", "honoured"}},
             Case{"He recognised, organises and realises it", {"recognised", "organises", "realises"}},
             Case{"counselling travellers towards fulfilment",
                  {"counselling", "travellers", "towards", "fulfilment"}},
             Case{"good judgement, well practised", {"judgement", "practised"}},
             Case{"color, center, toward, organize, counseling, fulfillment, judgment", {}},
             Case{"emphasis, analyses, realist, wise, promise, exercise, hour, four, your", {}},
         }) {
        SCOPED_TRACE(c.text);
        // Joined into one string so that a failure prints the words themselves.
        EXPECT_EQ(BritishSpellingsIn(c.text).join(", ").toStdString(), c.found.join(", ").toStdString());
    }
}

// Gathers all texts with their names first, then runs the spelling check over them, so one run
// reports every file with a finding.
TEST(DataDirectory, TextsPagesAndWindowStringsUseAmericanSpelling)
{
    std::vector<std::pair<QString, QString>> texts; // name, text
    // Latin-1 gives each byte one character, so decoding cannot fail, and the words searched for
    // are plain ASCII.
    for (const char* folder : {"BCards", "basic"})
        for (const QString& file : QDir(DataFile(folder)).entryList({"*.txt"}, QDir::Files))
            texts.emplace_back(QString("%1/%2").arg(folder, file),
                               QString::fromLatin1(ReadAll(QString("%1/%2").arg(folder, file))));
    for (const char* page : kPages)
        texts.emplace_back(QString("Texts/%1.rtf").arg(page), PagePlainText(page));
    // The form files are searched as raw XML, so names and attributes in them are checked along
    // with the visible strings.
    for (const char* folder : {"main", "info", "engine"})
        for (const QString& file :
             QDir(QString(KELVARO_SOURCE_DIR) + "/" + folder).entryList({"*.ui"}, QDir::Files)) {
            QFile ui(QString("%1/%2/%3").arg(KELVARO_SOURCE_DIR, folder, file));
            ASSERT_TRUE(ui.open(QIODevice::ReadOnly)) << file.toStdString();
            texts.emplace_back(QString("%1/%2").arg(folder, file), QString::fromUtf8(ui.readAll()));
        }
    // An unreadable or empty folder yields no files and would pass unnoticed. The floor is 53 + 53
    // descriptions, 8 pages and 3 forms, 117 texts in all; more are welcome.
    ASSERT_GE(texts.size(), 53u + 53u + kPages.size() + 3u);
    for (const auto& [name, text] : texts)
        EXPECT_EQ(BritishSpellingsIn(text).join(", ").toStdString(), "") << name.toStdString();
}

TEST(DataDirectory, CatalogNamesEveryTitleTheProgramMentions)
{
    QString all;
    // A title may stand on any page. The line break between pages keeps the end of one and the
    // start of the next from forming a title together.
    for (const char* page : kPages)
        all += PagePlainText(page) + "\n";
    for (const char* title : {"Orvanel", "Quillory", "Brindlemoor", "Kinloft", "Marrowind"})
        EXPECT_TRUE(all.contains(title)) << title;
    EXPECT_TRUE(all.contains("Marrowind by Dorvane"));
    EXPECT_TRUE(all.contains("CREDITS")) << "where the card art is credited";
}

TEST(DataDirectory, PagesKeepToTheirWindowTitleFictionalNumbersAndNoGapAfterLists)
{
    // The window's own title is not repeated as the page's first line.
    EXPECT_FALSE(PagePlainText("Intro").trimmed().startsWith("Ondrel Professional Software"));
    // Trimming first means that empty paragraphs ahead of the title do not hide it.
    EXPECT_FALSE(PagePlainText("About").trimmed().startsWith("The Orvanel System"));

    // Telephone and fax numbers come from the range kept for fiction.
    static const QRegularExpression number("\\(\\d{3}\\) \\d{3}-\\d{4}");
    // Accepts any area code with 555-0100 to 555-0199. Both patterns are 14 characters long, so a
    // number found by the first must fit this one in full.
    static const QRegularExpression fictional("\\(\\d{3}\\) 555-01\\d\\d");
    int numbers = 0;
    for (const char* page : kPages)
        for (auto it = number.globalMatch(PagePlainText(page)); it.hasNext(); ++numbers) {
            const QString found = it.next().captured(0);
            EXPECT_TRUE(fictional.match(found).hasMatch()) << page << ": " << found.toStdString();
        }
    // Without a count, numbers written in another form would match nothing and the loop above
    // would pass without checking any.
    EXPECT_GE(numbers, 2) << "telephone and fax on the contact page";

    // An empty paragraph after a list shows as a gap.
    for (const char* page : kPages) {
        QTextDocument document;
        ASSERT_TRUE(kelvaro::LoadRtfDocument(ReadAll(QString("Texts/%1.rtf").arg(page)), document));
        // Stops at the last but one paragraph, because each step looks at the one after. An empty
        // paragraph at the very end is still seen as the successor of the item before it.
        for (QTextBlock block = document.begin(); block.isValid() && block.next().isValid();
             block = block.next()) {
            // An item is either a paragraph in a real Qt list or one that starts with a typed
            // bullet (U+2022) or middle dot (U+00B7).
            const bool item = block.textList() != nullptr || block.text().startsWith(QChar(0x2022)) ||
                              block.text().startsWith(QChar(0x00B7));
            if (item) {
                EXPECT_FALSE(block.next().text().trimmed().isEmpty())
                    << page << ": empty paragraph after \"" << block.text().toStdString() << "\"";
            }
        }
    }
}

// A picture may not exceed the viewer's outer size, and must be more than half of it each way so
// that it does not look lost. For 646 by 504 that allows widths of 324 to 646 and heights of 253
// to 504.
TEST(DataDirectory, ScreenShotsAreJpegPicturesThatFitTheirViewer)
{
    struct Shot {
        const char* name;
        int windowWidth, windowHeight; // the viewer's outer size for this picture
    };
    for (const Shot& shot : {Shot{"bmps/orv1.jpg", 646, 504}, Shot{"bmps/qy1.jpg", 653, 501},
                             Shot{"bmps/brindle20.jpg", 758, 631}}) {
        SCOPED_TRACE(shot.name);
        QImageReader reader(DataFile(shot.name));
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        EXPECT_GT(picture.width(), shot.windowWidth / 2);
        EXPECT_GT(picture.height(), shot.windowHeight / 2);
        EXPECT_LE(picture.width(), shot.windowWidth);
        EXPECT_LE(picture.height(), shot.windowHeight);
    }
}

TEST(DataDirectory, VerticalTableHas52RecordsOfSevenRows)
{
    using namespace kelvaro::test;
    const std::vector<std::int16_t> values = ReadVerticalTable(DataFile("Verticle.DTA").toStdString());
    // Must hold before RecordOf is used, since the records are taken from this flat list of 52
    // times 7 values.
    ASSERT_EQ(values.size(), kVerticalRecords * kVerticalColumns);
    // One record is compared in full, because values shifted by a row or column could still pass
    // the range check below. Records count from 1.
    EXPECT_EQ(RecordOf(values, 47), kRecord47);
    // A row number everywhere; only Neptune, the last column, may be empty (0).
    for (std::size_t record = 1; record <= kVerticalRecords; ++record) {
        const VerticalRecord rows = RecordOf(values, record);
        for (std::size_t column = 0; column < kVerticalColumns; ++column) {
            // Columns count from 0 here, so column + 1 equals the column count for the last one
            // alone; there 0 is allowed, elsewhere the lowest row is 1.
            const int lowest = column + 1 == kVerticalColumns ? 0 : 1;
            EXPECT_TRUE(rows[column] >= lowest && rows[column] <= 52)
                << "record " << record << " column " << column + 1 << " is " << rows[column];
        }
    }
}

} // namespace
