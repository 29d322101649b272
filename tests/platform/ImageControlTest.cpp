// The picture control: which file it shows for a screen's pixel density, and
// its error for a picture that cannot be read.
#include "qt/ImageControl.h"
#include "core/Errors.h"
#include "support/CardPictures.h"

#include <QImage>
#include <QtTest>

using kelvaro::TImage;
using kelvaro::test::CardPictureFolder;

class TestImageControl : public QObject {
    Q_OBJECT

private:
    CardPictureFolder dir_;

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
        const QImage image = TImage::ReadPicture(dir_.filePath(file), ratio);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), pixelWidth);
        QCOMPARE(image.devicePixelRatio(), pictureRatio);
        QCOMPARE(image.pixelColor(5, 5), colour);
        // Drawn on the screen, every picture takes the place of a 71 x 96 card.
        QCOMPARE(image.deviceIndependentSize(), QSizeF(71, 96));
    }

    void missingFileIsAnErrorAtEveryRatio()
    {
        for (qreal ratio : {1.0, 2.0})
            QVERIFY(TImage::ReadPicture(dir_.filePath(QStringLiteral("9D.bmp")), ratio).isNull());
        TImage control;
        control.LoadFromFile(dir_.filePath(QStringLiteral("6D.bmp")));
        try {
            control.LoadFromFile(dir_.filePath(QStringLiteral("9D.bmp")));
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
