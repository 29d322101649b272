// The picture control: which file it shows for a screen's pixel density, and
// its error for a picture that cannot be read.
#include "platform/qt/ImageControl.h"
#include "platform/core/Errors.h"
#include "tests/support/CardPictures.h"

#include <QImage>
#include <QtTest>

using kelvaro::TImage;
using kelvaro::test::CardPictureFolder;

class TestImageControl : public QObject {
    Q_OBJECT

private:
    CardPictureFolder dir_;

    // A bitmap with a 40-byte header: `colours` is the count the header gives,
    // `palette` the bytes before the pixels.
    QString WriteBitmap(const char* name, int width, int height, int bits, int compression, int colours,
                        const QByteArray& palette, const QByteArray& pixels)
    {
        const auto little = [](quint32 v, int bytes) {
            QByteArray out;
            for (int i = 0; i < bytes; ++i)
                out += char(v >> (8 * i) & 0xff);
            return out;
        };
        const quint32 offset = 14 + 40 + quint32(palette.size());
        const QByteArray file =
            "BM" + little(offset + quint32(pixels.size()), 4) + little(0, 4) + little(offset, 4) +
            little(40, 4) + little(quint32(width), 4) + little(quint32(height), 4) + little(1, 2) +
            little(quint32(bits), 2) + little(quint32(compression), 4) + little(quint32(pixels.size()), 4) +
            little(0, 4) + little(0, 4) + little(quint32(colours), 4) + little(0, 4) + palette + pixels;
        QFile bitmap(dir_.filePath(QString::fromLatin1(name)));
        if (!bitmap.open(QIODevice::WriteOnly) || bitmap.write(file) != file.size())
            return {};
        return bitmap.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.IsReady());
        QFile damaged(dir_.filePath(QStringLiteral("8D@2x.bmp")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("BM not a bitmap");
        damaged.close();
        QVERIFY(kelvaro::test::WriteFilledBitmap(dir_.filePath(QStringLiteral("8D.bmp")), QSize(71, 96),
                                                 Qt::yellow));
    }

    void choosesThePictureForThePixelRatio_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("pixelWidth");
        QTest::addColumn<qreal>("pictureRatio");
        // clang-format off
        QTest::newRow("ratio 1: the normal file") << "6D.bmp" << 1.0 << QColor(Qt::red) << 71 << 1.0;
        QTest::newRow("ratio 2: the double-size file") << "6D.bmp" << 2.0 << QColor(Qt::green) << 142 << 2.0;
        QTest::newRow("ratio 1.5: the double-size file") << "6D.bmp" << 1.5 << QColor(Qt::green) << 142 << 2.0;
        QTest::newRow("no double-size file: the normal one") << "7D.bmp" << 2.0 << QColor(Qt::blue) << 71 << 1.0;
        QTest::newRow("damaged double-size file: the normal one")
            << "8D.bmp" << 2.0 << QColor(Qt::yellow) << 71 << 1.0;
        // clang-format on
    }

    void choosesThePictureForThePixelRatio()
    {
        QFETCH(QString, file);
        QFETCH(qreal, ratio);
        QFETCH(QColor, colour);
        QFETCH(int, pixelWidth);
        QFETCH(qreal, pictureRatio);
        const QImage image = TImage::readPicture(dir_.filePath(file), ratio);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), pixelWidth);
        QCOMPARE(image.devicePixelRatio(), pictureRatio);
        QCOMPARE(image.pixelColor(5, 5), colour);
        // Drawn on the screen, every picture takes the place of a 71 x 96 card.
        QCOMPARE(image.deviceIndependentSize(), QSizeF(71, 96));
    }

    // A compressed bitmap whose codes end before its last rows: the rows they
    // never reach are blank (the first colour), not whatever memory held.
    void rowsACompressedBitmapLeavesAreBlank()
    {
        QByteArray palette;
        for (int i = 0; i < 16; ++i)
            palette += QByteArray(3, char(i == 0 ? 0xff : i * 16)) + '\0';
        // Five pixels of colour 3 on the bottom row, then the end of the bitmap.
        const QByteArray codes("\x05\x03\x00\x00\x00\x01", 6);
        const QString file = WriteBitmap("rle.bmp", 5, 3, 8, 1, 16, palette, codes);
        const QImage image = TImage::readPicture(file, 1);
        QCOMPARE(image.size(), QSize(5, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(image.pixelColor(x, y), y == 2 ? QColor(48, 48, 48) : QColor(Qt::white));
        // Compressed rows cannot run from the top down; such a bitmap is refused.
        QVERIFY(TImage::readPicture(WriteBitmap("rle-top-down.bmp", 5, -3, 8, 1, 16, palette, codes), 1)
                    .isNull());
    }

    // The header counts more colours than lie before the pixels: the reader
    // would take the pixels from after the table, past the end of the file.
    void colourTableRunningIntoThePixelsIsRefused()
    {
        const QByteArray palette = QByteArray("\xff\xff\xff\x00\x00\x00\x00\x00", 8);
        const QByteArray rows(4 * 5, '\x55');
        QVERIFY(
            TImage::readPicture(WriteBitmap("six-colours.bmp", 9, 5, 1, 0, 6, palette, rows), 1).isNull());
        // The same bitmap with the two colours it holds is shown.
        QVERIFY(
            !TImage::readPicture(WriteBitmap("two-colours.bmp", 9, 5, 1, 0, 2, palette, rows), 1).isNull());
    }

    void missingFileIsAnErrorAtEveryRatio()
    {
        for (qreal ratio : {1.0, 2.0})
            QVERIFY(TImage::readPicture(dir_.filePath(QStringLiteral("9D.bmp")), ratio).isNull());
        TImage control;
        control.loadFromFile(dir_.filePath(QStringLiteral("6D.bmp")));
        try {
            control.loadFromFile(dir_.filePath(QStringLiteral("9D.bmp")));
            QFAIL("no error for a missing picture");
        } catch (const kelvaro::EFOpenError& e) {
            QVERIFY(QString::fromStdString(e.what()).startsWith(QStringLiteral("Cannot open file ")));
        }
        // The shown picture is unchanged.
        QCOMPARE(control.pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    }
};

QTEST_MAIN(TestImageControl)
#include "ImageControlTest.moc"
