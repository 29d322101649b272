// Pictures of the windows: the standard close picture and card pictures read
// from files, whatever format a file really holds.
#include "core/Errors.h"
#include "qt/FormSupport.h"
#include "qt/ImageControl.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using kelvaro::TImage;

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void closeIconIsTheStylesOwn()
    {
        QPushButton button;
        const QIcon ours = kelvaro::StandardCloseIcon(&button);
        const QIcon style = button.style()->standardIcon(QStyle::SP_DialogCloseButton);
        for (const int size : {16, 20, 24, 32, 64, 128})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                QCOMPARE(ours.pixmap(QSize(size, size), mode).toImage(),
                         style.pixmap(QSize(size, size), mode).toImage());
    }

    void pictureFiles_data()
    {
        QTest::addColumn<QByteArray>("format"); // empty: bytes that are no picture
        QTest::addColumn<bool>("loads");
        QTest::newRow("bitmap") << QByteArray("BMP") << true;
        QTest::newRow("PNG named .bmp") << QByteArray("PNG") << true;
        QTest::newRow("JPEG named .bmp") << QByteArray("JPEG") << true;
        QTest::newRow("no picture") << QByteArray() << false;
    }

    void pictureFiles()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("6D.bmp"));
        QImage picture(71, 96, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        if (format.isEmpty()) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("BM this is no picture at all");
        } else {
            QVERIFY(picture.save(name, format.constData()));
        }
        TImage image;
        if (!loads) {
            QVERIFY_THROWS_EXCEPTION(kelvaro::EFOpenError, image.LoadFromFile(name));
            QVERIFY(image.pixmap().isNull());
            return;
        }
        image.LoadFromFile(name);
        QCOMPARE(image.pixmap().size(), QSize(71, 96));
        const QColor centre = image.pixmap().toImage().pixelColor(35, 48);
        QVERIFY(qAbs(centre.red() - 200) < 8 && qAbs(centre.green() - 30) < 8 && qAbs(centre.blue() - 40) < 8);
    }

    void missingFileNamesItself()
    {
        TImage image;
        try {
            image.LoadFromFile(QStringLiteral("/nonexistent/bmps/6D.bmp"));
            QFAIL("no error");
        } catch (const kelvaro::EFOpenError& e) {
            QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Cannot open file /nonexistent/bmps/6D.bmp"));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "PicturesTest.moc"
