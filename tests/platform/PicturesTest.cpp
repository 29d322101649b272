// Pictures of the windows: the standard close picture, the icons drawn from
// vector images, card pictures read from files as bitmaps only, whatever a
// file's name; and the fonts a window's layout gives in pixels.
#include "platform/core/Errors.h"
#include "platform/qt/Icons.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/PreDrawnPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <vector>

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

    // The close pictures are read from Qt's internals (QtClosePicture): a Qt
    // that moves them fails here, where the icon would silently fall back.
    void qtsClosePicturesAreThere_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
        QTest::newRow("128") << 128;
    }

    void qtsClosePicturesAreThere()
    {
        QFETCH(int, side);
        const QString name = kelvaro::QtClosePicture(side);
        QVERIFY2(QFile::exists(name), qPrintable(name));
        QCOMPARE(QImage(name).size(), QSize(side, side));
    }

    // A theme the desktop names gives its own close picture; the fallback
    // theme, which holds application icons, is not asked.
    void closeIconOfTheDesktopTheme()
    {
        QTemporaryDir dir;
        QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        for (const char* theme : {"Desk", "hicolor"}) {
            const QString folder = dir.filePath(QStringLiteral("%1/16x16/actions").arg(theme));
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(red.save(folder + QStringLiteral("/window-close.png")));
            QFile index(dir.filePath(QStringLiteral("%1/index.theme").arg(theme)));
            QVERIFY(index.open(QIODevice::WriteOnly));
            index.write("[Icon Theme]\nName=" + QByteArray(theme) +
                        "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        }
        const QStringList paths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        const QString fallback = QIcon::fallbackThemeName();
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));

        QPushButton button;
        QIcon::setThemeName(QStringLiteral("hicolor"));
        const QPixmap own(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-16.png"));
        QCOMPARE(kelvaro::StandardCloseIcon(&button).pixmap(QSize(16, 16), 1.0).toImage(), own.toImage());
        QIcon::setThemeName(QStringLiteral("Desk"));
        QCOMPARE(kelvaro::StandardCloseIcon(&button).pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8),
                 QColor(Qt::red));

        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
        QIcon::setThemeSearchPaths(paths);
    }

    // Drawn when asked for, the icon has the pictures Qt's own SVG icon
    // engine draws: in proportion within the size, and the states without a
    // picture of their own derived by the style.
    void svgIconDrawsAsQtsOwn()
    {
#if !KELVARO_SVG
        QSKIP("SVG files are drawn only with Qt Svg");
#endif
        QTemporaryDir dir;
        const QString normal = dir.filePath(QStringLiteral("hand.svg"));
        const QString greyed = dir.filePath(QStringLiteral("hand-grey.svg"));
        for (const auto& [name, colour] : {std::pair{normal, "#d02030"}, std::pair{greyed, "#808080"}}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='16' "
                                  "viewBox='0 0 20 16'><path d='M1 8 L10 1 L19 8 L10 15 Z' fill='") +
                       colour + "' stroke='#000' stroke-width='0.7'/></svg>");
        }
        QIcon qts;
        qts.addFile(normal, {}, QIcon::Normal);
        qts.addFile(greyed, {}, QIcon::Disabled);
        const QIcon qtsNormalOnly(normal);
        const QIcon ours = kelvaro::SvgIcon(normal, greyed);
        const QIcon oursNormalOnly = kelvaro::SvgIcon(normal);
        QVERIFY(!ours.isNull());
        for (const QSize size : {QSize(16, 16), QSize(20, 16), QSize(24, 24), QSize(32, 32), QSize(128, 128)})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                QCOMPARE(ours.pixmap(size, mode).toImage(), qts.pixmap(size, mode).toImage());
                QCOMPARE(oursNormalOnly.pixmap(size, mode).toImage(),
                         qtsNormalOnly.pixmap(size, mode).toImage());
                QCOMPARE(ours.actualSize(size, mode), qts.actualSize(size, mode));
            }
    }

    // An icon reads its SVG only when a size is first asked for: made
    // before its file holds anything, it shows what the file holds then.
    void svgIconReadsItsFileWhenFirstDrawn()
    {
#if !KELVARO_SVG
        QSKIP("without Qt Svg only the pictures drawn in advance are shown");
#endif
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("late.svg"));
        const QIcon icon = kelvaro::SvgIcon(name);
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                   "<rect width='8' height='8' fill='#00ff00'/></svg>");
        file.close();
        QCOMPARE(icon.pixmap(QSize(8, 8), 1.0).toImage().pixelColor(4, 4), QColor(Qt::green));
    }

    // A layout gives a font first and its size in pixels after it; each
    // widget ends in its final font, a text box's text laid out in it.
    void layoutFontsArriveWhole()
    {
        struct Layout {
            QLineEdit* edit = nullptr;
            QLineEdit* plain = nullptr; // in the window's font
            QPlainTextEdit* memo = nullptr;
            QLabel* label = nullptr;
            void setupUi(QWidget* window)
            {
                window->setFont(QFont(QStringLiteral("DejaVu Sans")));
                window->setProperty("pixelSize", 15);
                QFont bold;
                bold.setBold(true);
                edit = new QLineEdit(window);
                edit->setFont(bold);
                edit->setProperty("pixelSize", 17);
                memo = new QPlainTextEdit(window);
                memo->setFont(bold);
                memo->setProperty("pixelSize", 19);
                label = new QLabel(window);
                plain = new QLineEdit(window);
                edit->setText(QStringLiteral("Lena Parvik"));
                plain->setText(QStringLiteral("Lena Parvik"));
                memo->setPlainText(QStringLiteral("Memo"));
            }
        } layout;
        QWidget window;
        kelvaro::SetUpLayout(layout, &window);

        QCOMPARE(window.font().pixelSize(), 15);
        QCOMPARE(layout.label->font().pixelSize(), 15);
        QCOMPARE(layout.edit->font().pixelSize(), 17);
        QVERIFY(layout.edit->font().bold());
        QCOMPARE(layout.memo->font().pixelSize(), 19);
        QCOMPARE(layout.memo->document()->defaultFont(), layout.memo->font());

        // The text of a line edit lies where it lies in a box made in its font.
        for (QLineEdit* edit : {layout.edit, layout.plain}) {
            QLineEdit same(edit->text());
            same.setFont(edit->font());
            for (QLineEdit* box : {edit, &same}) {
                box->resize(300, 30);
                box->setCursorPosition(int(box->text().size()));
            }
            QCOMPARE(edit->inputMethodQuery(Qt::ImCursorRectangle),
                     same.inputMethodQuery(Qt::ImCursorRectangle));
        }
    }

    // While a layout is built, no widget is told of a font it does not keep:
    // each is told at most once, and then in its final font. Built without
    // the holding back, a widget given a font and then its size in pixels
    // is told of both.
    void layoutFontsAreToldOnceInTheirFinalFont()
    {
        struct Layout {
            QList<QWidget*> widgets;
            void setupUi(QWidget* window)
            {
                window->setFont(QFont(QStringLiteral("DejaVu Sans")));
                window->setProperty("pixelSize", 15);
                QFont bold;
                bold.setBold(true);
                for (int i = 0; i < 3; ++i) {
                    auto* panel = new QWidget(window);
                    panel->setFont(bold);
                    panel->setProperty("pixelSize", 13 + i);
                    auto* edit = new QLineEdit(panel);
                    edit->setFont(QFont(QStringLiteral("DejaVu Serif")));
                    edit->setProperty("pixelSize", 11 + i);
                    edit->setText(QStringLiteral("Lena Parvik"));
                    widgets << panel << edit << new QLabel(QStringLiteral("in the panel's"), panel);
                }
            }
        } layout;
        struct Told {
            QObject* widget;
            QFont font;
        };
        class Listener : public QObject {
        public:
            std::vector<Told> told;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::FontChange && watched->isWidgetType())
                    told.push_back({watched, static_cast<QWidget*>(watched)->font()});
                return false;
            }
        } listener;
        // Installed first, it hears what the layout's fonts let through.
        qApp->installEventFilter(&listener);
        QWidget window;
        kelvaro::SetUpLayout(layout, &window);
        qApp->removeEventFilter(&listener);

        QCOMPARE(window.font().pixelSize(), 15);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(layout.widgets[3 * i]->font().pixelSize(), 13 + i);
            QVERIFY(layout.widgets[3 * i]->font().bold());
            QCOMPARE(layout.widgets[3 * i + 1]->font().pixelSize(), 11 + i);
            QCOMPARE(layout.widgets[3 * i + 1]->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(layout.widgets[3 * i + 2]->font().pixelSize(), 13 + i);
        }
        for (QWidget* widget : layout.widgets) {
            const auto count = std::count_if(listener.told.begin(), listener.told.end(),
                                             [&](const Told& t) { return t.widget == widget; });
            QVERIFY2(
                count <= 1,
                qPrintable(
                    QStringLiteral("%1 told %2 times").arg(widget->metaObject()->className()).arg(count)));
        }
        for (const Told& t : listener.told)
            if (const auto* widget = static_cast<QWidget*>(t.widget); layout.widgets.contains(widget))
                QCOMPARE(t.font, widget->font());
    }

    // A size the build drew in advance shows the drawn file, whatever the
    // pixel ratio asks for it; any other size is drawn from the SVG. The
    // test's drawn files are blue where its SVG is red.
    void drawnInAdvanceShowsAtItsSizes_data()
    {
        QTest::addColumn<QSize>("points");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("16 at 1") << QSize(16, 16) << 1.0 << QColor(Qt::blue);
        QTest::newRow("32 at 1") << QSize(32, 32) << 1.0 << QColor(Qt::blue);
        QTest::newRow("16 at 2") << QSize(16, 16) << 2.0 << QColor(Qt::blue);
        QTest::newRow("24 at 1: drawn") << QSize(24, 24) << 1.0 << QColor(Qt::red);
        QTest::newRow("16 at 1.5: drawn") << QSize(16, 16) << 1.5 << QColor(Qt::red);
        QTest::newRow("32 at 2: drawn") << QSize(32, 32) << 2.0 << QColor(Qt::red);
    }

    void drawnInAdvanceShowsAtItsSizes()
    {
        QFETCH(QSize, points);
        QFETCH(qreal, ratio);
        QFETCH(QColor, colour);
#if !KELVARO_SVG
        if (colour != QColor(Qt::blue))
            QSKIP("without Qt Svg a size nobody drew shows the nearest drawing");
#endif
        const QString svg = QStringLiteral(":/drawn/marker.svg");
        const QPixmap icon = kelvaro::SvgIcon(svg).pixmap(points, ratio);
        QCOMPARE(icon.size(), points * ratio);
        QCOMPARE(icon.toImage().pixelColor(icon.width() / 2, icon.height() / 2), colour);
        const QImage drawn = kelvaro::PreDrawnPicture(svg, points * ratio);
        QCOMPARE(drawn.isNull(), colour != QColor(Qt::blue));
        if (ratio == 1.0) {
            const QPixmap rendered = kelvaro::RenderSvg(svg, points);
            QCOMPARE(rendered.size(), points);
            QCOMPARE(rendered.toImage().pixelColor(points.width() / 2, points.height() / 2), colour);
        }
    }

    // A card picture is a bitmap no larger than the double-size card, whatever
    // the file's name; anything else is refused with the reason, before a
    // picture larger than a card is decoded.
    void pictureFiles_data()
    {
        QTest::addColumn<QByteArray>(
            "format"); // a format Qt writes, or one of "no picture", "SVG", "huge RLE"
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("why"); // empty: the picture loads
        const QString notBitmap = QStringLiteral("It is not a bitmap (BMP), the format of a card picture");
        const QString tooLarge = QStringLiteral(
            u"The picture is %1\u00a0×\u00a0%2 pixels; a card picture is at most 142\u00a0×\u00a0192");
        // clang-format off
        QTest::newRow("bitmap") << QByteArray("BMP") << QSize(71, 96) << QString();
        QTest::newRow("bitmap of the double-size card") << QByteArray("BMP") << QSize(142, 192) << QString();
        QTest::newRow("bitmap one pixel too wide") << QByteArray("BMP") << QSize(143, 192) << tooLarge.arg(143).arg(192);
        QTest::newRow("bitmap one pixel too high") << QByteArray("BMP") << QSize(142, 193) << tooLarge.arg(142).arg(193);
        QTest::newRow("1 KB bitmap declaring 11000 x 12000") << QByteArray("huge RLE") << QSize(11000, 12000)
                                                             << tooLarge.arg(11000).arg(12000);
        QTest::newRow("PNG named .bmp") << QByteArray("PNG") << QSize(71, 96) << notBitmap;
        QTest::newRow("JPEG named .bmp") << QByteArray("JPEG") << QSize(71, 96) << notBitmap;
        QTest::newRow("SVG named .bmp") << QByteArray("SVG") << QSize(71, 96) << notBitmap;
        QTest::newRow("no picture") << QByteArray("no picture") << QSize(71, 96)
                                    << QStringLiteral("The bitmap is damaged: it does not hold the pixels its header promises");
        // clang-format on
    }

    void pictureFiles()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("6D.bmp"));
        QImage picture(size.boundedTo(QSize(200, 200)), QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 40));
        QFile file(name);
        if (format == "no picture" || format == "SVG" || format == "huge RLE") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (format == "no picture") {
                file.write("BM this is no picture at all");
            } else if (format == "SVG") {
                file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"71\" height=\"96\">"
                           "<rect width=\"71\" height=\"96\" fill=\"#c81e28\"/></svg>");
            } else {
                // An 8-bit run-length bitmap whose few codes would fill a
                // picture of 132 million pixels.
                const auto little = [](quint32 v, int bytes) {
                    QByteArray out;
                    for (int i = 0; i < bytes; ++i)
                        out += char(v >> (8 * i) & 0xff);
                    return out;
                };
                const QByteArray palette(4 * 256, '\0');
                const QByteArray codes = QByteArray("\xff\x01", 2).repeated(10) + QByteArray("\x00\x01", 2);
                const quint32 offset = 14 + 40 + quint32(palette.size());
                file.write("BM" + little(offset + quint32(codes.size()), 4) + little(0, 4) +
                           little(offset, 4) + little(40, 4) + little(quint32(size.width()), 4) +
                           little(quint32(size.height()), 4) + little(1, 2) + little(8, 2) + little(1, 4) +
                           little(quint32(codes.size()), 4) + little(0, 4) + little(0, 4) + little(256, 4) +
                           little(0, 4) + palette + codes);
            }
            file.close();
        } else {
            QVERIFY(picture.save(name, format.constData()));
        }
        TImage image;
        if (!why.isEmpty()) {
            try {
                image.loadFromFile(name);
                QFAIL("the picture was shown");
            } catch (const kelvaro::EFOpenError& e) {
                QCOMPARE(QString::fromStdString(e.what()),
                         QStringLiteral("Cannot open file %1. %2").arg(QDir::toNativeSeparators(name), why));
            }
            QVERIFY(image.pixmap().isNull());
            return;
        }
        image.loadFromFile(name);
        QCOMPARE(image.pixmap().size(), size);
        const QColor centre = image.pixmap().toImage().pixelColor(35, 48);
        QVERIFY(qAbs(centre.red() - 200) < 8 && qAbs(centre.green() - 30) < 8 &&
                qAbs(centre.blue() - 40) < 8);
    }

    void missingFileNamesItself()
    {
        TImage image;
        try {
            image.loadFromFile(QStringLiteral("/nonexistent/bmps/6D.bmp"));
            QFAIL("no error");
        } catch (const kelvaro::EFOpenError& e) {
            // The full name, as the system writes it (Windows: its drive and backslashes).
            const QString full = QFileInfo(QStringLiteral("/nonexistent/bmps/6D.bmp")).absoluteFilePath();
            QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Cannot open file ") +
                                                           QDir::toNativeSeparators(full) +
                                                           QStringLiteral(". It does not exist"));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "PicturesTest.moc"
