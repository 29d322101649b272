// The built data directory holds every file the program can ask for, in the
// form it reads them.
#include "RtfDocument.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

QString DataFile(const QString& relative)
{
    return QString(KELVARO_DATA_DIR) + "/" + relative;
}

QByteArray ReadAll(const QString& relative)
{
    QFile file(DataFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::vector<QString> PlayingCardCodes()
{
    std::vector<QString> codes;
    for (const char* suit : {"H", "C", "D", "S"})
        for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            codes.push_back(QString(rank) + suit);
    return codes;
}

std::uint16_t Word(const QByteArray& bytes, int at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

TEST(DataDirectory, CardPicturesAre24BitBitmapsOf71By96AndDoubleSize)
{
    std::vector<QString> codes = PlayingCardCodes();
    codes.push_back("JOK");
    ASSERT_EQ(codes.size(), 53u);
    struct Size {
        const char* suffix;
        int width, height;
    };
    for (const Size& size : {Size{".bmp", 71, 96}, Size{"@2x.bmp", 142, 192}}) {
        for (const QString& code : codes) {
            const QString name = "bmps/" + code + size.suffix;
            SCOPED_TRACE(name.toStdString());
            const QByteArray bytes = ReadAll(name);
            ASSERT_GE(bytes.size(), 54) << "missing or truncated";
            EXPECT_EQ(bytes.left(2), QByteArray("BM"));
            EXPECT_EQ(Word(bytes, 28), 24) << "bits per pixel";

            QImageReader reader(DataFile(name));
            EXPECT_EQ(reader.format(), QByteArray("bmp"));
            const QImage picture = reader.read();
            ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(picture.width(), size.width);
            EXPECT_EQ(picture.height(), size.height);
        }
    }
}

TEST(DataDirectory, BirthCardDescriptionsForEveryBirthCard)
{
    for (int card = 1; card <= 53; ++card) {
        const QString name = QString("BCards/%1.txt").arg(card);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ReadAll(name).trimmed().isEmpty()) << "missing or empty";
    }
}

TEST(DataDirectory, BasicDescriptionsForEveryPlayingCard)
{
    for (const QString& code : PlayingCardCodes()) {
        const QString name = "basic/" + code + ".txt";
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ReadAll(name).trimmed().isEmpty()) << "missing or empty";
    }
}

TEST(DataDirectory, InformationPagesLoadAsRichText)
{
    for (const char* page : {"Intro", "About", "ORV", "QY", "Brindle", "Kinloft", "Specials", "contact"}) {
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
    const QByteArray bytes = ReadAll("Verticle.DTA");
    ASSERT_EQ(bytes.size(), 52 * 14);
    std::array<int, 7> record47{};
    for (int i = 0; i < 7; ++i)
        record47[i] = static_cast<std::int16_t>(Word(bytes, 46 * 14 + 2 * i));
    EXPECT_EQ(record47, (std::array<int, 7>{40, 33, 26, 19, 12, 5, 52}));
    for (int at = 0; at < bytes.size(); at += 2) {
        const int row = static_cast<std::int16_t>(Word(bytes, at));
        EXPECT_TRUE(row >= 0 && row <= 52) << "entry " << at / 2 << " is " << row;
    }
}

} // namespace
