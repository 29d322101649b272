// Pictures on a screen with two pixels to the point: the card picture shows
// its double-size variant and the drawn vector images have the screen's
// pixels, both at their normal size in points.
#include "platform/qt/ImageControl.h"
#include "platform/qt/PreDrawnPictures.h"
#include "tests/support/CardPictures.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QtTest>

using kelvaro::TImage;
using kelvaro::test::CardPictureFolder;

// Runs with Qt's scale factor forced to 2, so that each size asked for in points must come back
// with twice as many pixels. The main function sets the factor before the application exists, then
// hands the object to Qt Test, which calls the private slots. One group of checks loads bitmaps
// into a shown control, the other renders SVG pictures directly. Sampled colours tell which source
// was used, and sizes tell whether the density was kept.
class TestHighDensity : public QObject {
    Q_OBJECT

private:
    CardPictureFolder dir_;

private slots:
    // Qt Test calls this before the other slots and runs none of them if a check here fails.
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QVERIFY(dir_.IsReady());
    }

    // On this screen the picture drawn in advance at twice the size shows.
    void drawnInAdvanceAtTwiceTheSize()
    {
#if !KELVARO_SVG
        QSKIP("without Qt Svg only the pictures drawn in advance are shown");
#endif
        const QPixmap shown = kelvaro::RenderSvg(QStringLiteral(":/drawn/marker.svg"), QSize(16, 16));
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.toImage().pixelColor(16, 16), QColor(Qt::blue));
        // 32 points make 64 pixels, so (32, 32) is the middle; red rather than blue shows that a
        // different picture serves this size.
        const QPixmap drawn = kelvaro::RenderSvg(QStringLiteral(":/drawn/marker.svg"), QSize(32, 32));
        QCOMPARE(drawn.toImage().pixelColor(32, 32), QColor(Qt::red));
    }

    void cardPictureUsesTheDoubleSizeFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("pixelWidth");
        // 142 pixels are 71 points at ratio 2.
        QTest::newRow("double-size file") << "6D.bmp" << QColor(Qt::green) << 142;
        QTest::newRow("none: the normal file") << "7D.bmp" << QColor(Qt::blue) << 71;
    }

    void cardPictureUsesTheDoubleSizeFile()
    {
        QFETCH(QString, file);
        QFETCH(QColor, colour);
        QFETCH(int, pixelWidth);
        TImage control;
        control.show();
        // The window must be on a screen before its pixel ratio is checked and a file is chosen by
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QCOMPARE(control.devicePixelRatioF(), 2.0);
        control.loadFromFile(dir_.filePath(file));
        const QPixmap shown = control.pixmap();
        QCOMPARE(shown.width(), pixelWidth);
        QCOMPARE(shown.toImage().pixelColor(5, 5), colour);
        QCOMPARE(control.sizeHint(), QSize(71, 96));
    }

    void vectorImagesHaveTheScreensPixels()
    {
#if !KELVARO_SVG
        QSKIP("SVG files are drawn only with Qt Svg");
#endif
        const QString svg = dir_.filePath(QStringLiteral("disc.svg"));
        QFile f(svg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                "<circle cx='5' cy='5' r='5' fill='#ff0000'/></svg>");
        // Closing flushes the buffered bytes, which the renderer reads back by path.
        f.close();
        const QPixmap pixmap = kelvaro::RenderSvg(svg, QSize(20, 16));
        QCOMPARE(pixmap.size(), QSize(40, 32));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(20, 16));
        // The whole drawing is scaled, not just its top-left quarter.
        QCOMPARE(pixmap.toImage().pixelColor(20, 16), QColor(Qt::red));
    }
};

int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is constructed, so setting it later
    // would leave the ratio unchanged.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
