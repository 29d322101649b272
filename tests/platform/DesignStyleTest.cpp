// The program's own controls under the installed styles and a dark palette:
// a spin edit's number shows whole inside its box, and a button's fixed
// colours stay readable, whatever the desktop's style.
#include "platform/qt/DesignStyle.h"
#include "platform/qt/SpinEdit.h"
#include "tests/support/Contrast.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using kelvaro::TSpinEdit;
using kelvaro::test::Contrast;
using kelvaro::test::DarkPalette;
using kelvaro::test::FaceOf;
using kelvaro::test::InkOf;
using kelvaro::test::WithColour;

namespace {

// The box around the pixels of a picture that are more green than blue by
// far: lime text on a blue box.
QRect GreenInk(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QColor pixel = picture.pixelColor(x, y); pixel.green() > pixel.blue() + 60)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class DesignStyleTest : public QObject {
    Q_OBJECT

private:
    // Sets the application's style and palette for one row; false when the
    // style is not installed.
    static bool UseStyle(const QString& name, bool dark)
    {
        QStyle* style = QStyleFactory::create(name);
        if (style == nullptr)
            return false;
        QApplication::setStyle(style);
        QApplication::setPalette(dark ? DarkPalette() : style->standardPalette());
        return true;
    }

    static void Rows()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        for (const QString& style : kelvaro::test::TriedStyles())
            for (const bool dark : {false, true})
                QTest::addRow("%s%s", qPrintable(style), dark ? ", dark" : "") << style << dark;
    }

private slots:
    void cleanup()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The widest number of its limits shows whole in the box the layout
    // gives, lime on blue: the ink of its digits is as wide and as tall as
    // the font draws them.
    void spinEditShowsItsNumber_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        for (const QString& style : kelvaro::test::TriedStyles())
            for (const bool dark : {false, true}) {
                const QString name = style + (dark ? QStringLiteral(", dark") : QString());
                QTest::addRow("%s, month", qPrintable(name)) << style << dark << QSize(40, 22) << 1 << 12;
                QTest::addRow("%s, year", qPrintable(name)) << style << dark << QSize(61, 22) << 1900 << 2050;
            }
    }

    void spinEditShowsItsNumber()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        if (!UseStyle(style, dark))
            QSKIP("The style is not installed");
        QWidget window;
        TSpinEdit box(&window);
        QPalette palette = WithColour(box.palette(), QPalette::Base, Qt::blue);
        box.setPalette(WithColour(palette, QPalette::Text, Qt::green));
        QFont font = box.font();
        font.setBold(true);
        font.setPixelSize(11);
        box.setFont(font);
        box.setGeometry(QRect(QPoint(0, 0), size));
        box.setMinValue(lowest);
        box.setMaxValue(highest);
        for (const int value : {lowest, highest}) {
            box.setValue(value);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QImage picture = box.editor()->grab().toImage();
            const QRect ink = GreenInk(picture);
            const QRect drawn = QFontMetrics(box.editor()->font()).tightBoundingRect(QString::number(value));
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(value)));
            QVERIFY2(ink.width() >= drawn.width() - 2 && ink.height() >= drawn.height() - 2,
                     qPrintable(QStringLiteral("%1: ink %2 x %3, the font's %4 x %5")
                                    .arg(value)
                                    .arg(ink.width())
                                    .arg(ink.height())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
            QVERIFY(picture.rect().contains(ink));
        }
    }

    // A push button whose layout fixes black text on a light face is
    // readable, and a radio button's fixed yellow text shows yellow.
    void fixedColoursStay_data() { Rows(); }

    void fixedColoursStay()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        if (!UseStyle(style, dark))
            QSKIP("The style is not installed");
        QWidget window;
        window.setPalette(WithColour(window.palette(), QPalette::Window, Qt::black));
        window.setAutoFillBackground(true);
        auto* button = new QPushButton(QStringLiteral("Our Professional Software Programs!"), &window);
        QPalette face = WithColour(button->palette(), QPalette::ButtonText, Qt::black);
        button->setPalette(WithColour(face, QPalette::Button, QColor(240, 240, 240)));
        button->setGeometry(11, 10, 265, 25);
        // A list's items take the yellow of the list.
        auto* list = new QGroupBox(QStringLiteral("Select a Program!"), &window);
        list->setPalette(WithColour(list->palette(), QPalette::WindowText, Qt::yellow));
        list->setGeometry(0, 40, 200, 50);
        auto* item = new QRadioButton(QStringLiteral("Specials and Deals!"), list);
        item->setGeometry(11, 18, 150, 27);
        for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(item)}) {
            QFont font = control->font();
            font.setBold(true);
            font.setPixelSize(13);
            control->setFont(font);
        }
        kelvaro::KeepButtonColours(&window);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QImage buttonPicture = button->grab().toImage();
        const QColor buttonFace = FaceOf(buttonPicture);
        const QRect text = InkOf(buttonPicture, Qt::black, 60);
        QVERIFY2(text.width() > 100, qPrintable(QString::number(text.width())));
        QVERIFY2(Contrast(buttonFace, Qt::black) >= 4.5, qPrintable(buttonFace.name()));

        const QImage itemPicture = item->grab().toImage();
        const QRect yellow = InkOf(itemPicture, Qt::yellow, 60);
        QVERIFY2(yellow.width() > 60, qPrintable(QString::number(yellow.width())));
    }
};

QTEST_MAIN(DesignStyleTest)
#include "DesignStyleTest.moc"
