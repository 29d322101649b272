// The programs information window: layout, openers, program list, screenshot
// button, Enter key and printing.
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Program.h"
#include "platform/qt/ButtonKeys.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/rtf/RtfLimits.h"
#include "tests/info/InfoTestData.h"
#include "tests/info/PdfText.h"
#include "tests/support/Contrast.h"
#include "tests/support/TextFits.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <memory>
#include <sys/stat.h>

using kelvaro::Form3;
using kelvaro::Form4;
using kelvaro::TForm3;
using kelvaro::TForm4;
using kelvaro::TProgramWindows;
using kelvaro::test::Contrast;
using kelvaro::test::FaceOf;
using kelvaro::test::FarthestFrom;
using kelvaro::test::InfoTestData;
using kelvaro::test::PdfPages;
using kelvaro::test::PdfSheets;
using kelvaro::test::ShowRecorder;

namespace {

// Orvanel and Quillory cost the same, so their rows share this text. The tests compare it in full,
// currency sign and spacing included.
const QString kOrvanelPrice = QStringLiteral("Price: $299 plus shipping");

// The plain text of the page box. Tests take it before an action and compare it afterwards to
// prove that the page was replaced or left alone.
QString Page()
{
    return Form3->RichEdit1->toPlainText();
}

// Error messages name files with the platform's own separators, so an expected message has to be
// built from this form and not from the slashes the tests write.
QString Native(const InfoTestData& data, const QString& relativeName)
{
    return QDir::toNativeSeparators(data.Path(relativeName));
}

// The left edge, in points, of each word pdftotext finds in the file.
QMap<QString, double> PdfWordLefts(const QString& fileName)
{
    // The program runs as a child process and its answer is read from standard output, which the
    // final "-" asks for. If it cannot start or takes longer than 30 seconds the map is empty, so
    // callers first check that it is installed and then that their word is in the map.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    QMap<QString, double> lefts;
    // Group 1 is the word's left edge and group 2 its text; the attributes between them are
    // skipped. A line such as <word xMin="198.0" yMin="80.0" ...>Indented</word> gives "Indented"
    // -> 198.0.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())); it.hasNext();) {
        const auto match = it.next();
        // Inserting replaces an earlier entry, so for a word that occurs more than once the last
        // place counts. Look up words that occur once on the page.
        lefts.insert(match.captured(2), match.captured(1).toDouble());
    }
    return lefts;
}

// The top left corner, in points, of the first place pdftotext finds each
// word of the file.
QMap<QString, QPointF> PdfWordCorners(const QString& fileName)
{
    // The same call as in PdfWordLefts, with the same empty result on failure; here the top edge
    // is kept as well.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    QMap<QString, QPointF> corners;
    // Three groups: left edge, top edge and text. The pattern relies on yMin following xMin
    // directly, as pdftotext writes them.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())); it.hasNext();) {
        const auto match = it.next();
        // The first place wins, unlike in PdfWordLefts: a word repeated on later sheets still
        // reports its corner on the first one.
        if (!corners.contains(match.captured(3)))
            corners.insert(match.captured(3),
                           QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    return corners;
}

// A small JPEG whose header claims `width` x `height` pixels.
QByteArray JpegClaiming(int width, int height)
{
    // A real 8 x 8 picture is encoded first, so everything but the two patched numbers is a
    // well-formed JPEG. The file stays tiny whatever size it claims, and so it passes any limit on
    // the file's bytes.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // FF C0 is the marker that starts a baseline JPEG's frame header. After it come two bytes of
    // length and one of sample precision, so the height is at offsets 5 and 6 and the width at 7
    // and 8.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    Q_ASSERT(frame >= 0);
    // JPEG stores numbers with the high byte first. 11000 is 0x2AF8, so 0x2A goes to the first
    // byte and 0xF8 to the second. A value above 65535 would lose its upper bits.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just around each function, so every
// row starts with fresh files and fresh windows and may change both freely. Functions ending in
// _data fill the table that the function of the same name reads with QFETCH. The tests drive the
// window through Form3 and Form4, and a ShowRecorder on the stack stands in for showing dialogs
// and error messages: its whileOpen callback runs at the point where the user would be looking at
// the dialog.
class InformationWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The fonts the layouts name, as the program installs them at its start.
    void initTestCase() { kelvaro::InstallFontSubstitutes(); }

    // The data directory comes first, because making it also makes it the program's data
    // directory; whatever the windows read from then on comes from there.
    void init()
    {
        data_ = std::make_unique<InfoTestData>();
        windows_ = std::make_unique<TProgramWindows>();
        windows_->CreateInformationWindows();
    }

    // The reverse order of init(): the windows go while their data directory still exists.
    void cleanup()
    {
        windows_.reset();
        data_.reset();
    }

    // Equal minimum and maximum sizes are what keep the window from being resized, so all three
    // sizes are compared.
    void windowLooksAsDesigned()
    {
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Important Information"));
        QCOMPARE(Form3->size(), QSize(579, 336));
        QCOMPARE(Form3->minimumSize(), QSize(579, 336));
        QCOMPARE(Form3->maximumSize(), QSize(579, 336));
        const Qt::WindowFlags flags = Form3->windowFlags();
        // Qt::Dialog shares bits with other window types, so the type is cut out with its mask and
        // compared as a whole; testing single bits would accept other types too.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        const QImage background = Form3->grab().toImage();
        // Both points lie where no control covers the window. The title starts at (6, 13), so (2,
        // 2) is bare; the page box ends at y = 47 + 280 = 327, so (200, 332) is in the strip below
        // it in a window 336 pixels high.
        QCOMPARE(background.pixelColor(2, 2), QColor(Qt::black));
        QCOMPARE(background.pixelColor(200, 332), QColor(Qt::black));
    }

    // The places are in pixels relative to the window's inside. The price label shows how tight
    // they are: it starts at 397 and is 182 wide, so it ends at 579, exactly the window's width.
    void controlPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        // clang-format off
        QTest::newRow("Label1") << "Label1" << QRect(6, 13, 389, 24);
        QTest::newRow("RichEdit1") << "RichEdit1" << QRect(6, 47, 390, 280);
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(408, 11, 160, 182);
        QTest::newRow("Label2") << "Label2" << QRect(397, 198, 182, 16);
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(415, 229, 151, 25);
        QTest::newRow("BitBtn3") << "BitBtn3" << QRect(415, 259, 151, 25);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(492, 299, 75, 25);
        // clang-format on
    }

    void controlPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        auto* widget = Form3->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // geometry() is relative to the parent widget, so the numbers in the table hold only while
        // each control is a direct child of the window.
        QCOMPARE(widget->parentWidget(), Form3);
        QCOMPARE(widget->geometry(), place);
    }

    // These are the texts before anything is opened or chosen. The page box starts with its own
    // name as text, which the openers test relies on to recognise a page that was never loaded.
    // The "&" marks the shortcut letter and is part of the stored text.
    void controlTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("page") << "RichEdit1" << "RichEdit1";
        QTest::newRow("list") << "RadioGroup1" << "Select a Program!";
        QTest::newRow("item 0") << "RadioGroup1Item0" << "Orvanel";
        QTest::newRow("item 1") << "RadioGroup1Item1" << "Quillory";
        QTest::newRow("item 2") << "RadioGroup1Item2" << "Brindlemoor";
        QTest::newRow("item 3") << "RadioGroup1Item3" << "Kinloft";
        QTest::newRow("item 4") << "RadioGroup1Item4" << "Specials and Deals!";
        QTest::newRow("item 5") << "RadioGroup1Item5" << "Contact Us";
        QTest::newRow("screenshot") << "BitBtn2" << "&View Screen Shot";
        QTest::newRow("print") << "BitBtn3" << "&Print this Information";
        QTest::newRow("close") << "BitBtn1" << "&Close";
        // clang-format on
    }

    void controlTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        const QObject* widget = Form3->findChild<QObject*>(control);
        QVERIFY(widget != nullptr);
        // Each kind of control keeps its text elsewhere: a text edit in its document, a group box
        // in its title, buttons and radio buttons in the "text" property. A text edit and a group
        // box have no such property, so they must be sorted out before the last branch.
        if (auto* edit = qobject_cast<const QTextEdit*>(widget))
            QCOMPARE(edit->toPlainText(), text);
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            QCOMPARE(box->title(), text);
        else
            QCOMPARE(widget->property("text").toString(), text);
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        // clang-format off
        QTest::newRow("title") << "Label1" << "Arial" << 19 << false << QColor(Qt::blue);
        QTest::newRow("list") << "RadioGroup1" << "MS Sans Serif" << 11 << true << QColor(Qt::yellow);
        QTest::newRow("list item") << "RadioGroup1Item4" << "MS Sans Serif" << 11 << true << QColor(Qt::yellow);
        QTest::newRow("price") << "Label2" << "MS Sans Serif" << 13 << true << QColor(Qt::yellow);
        // clang-format on
    }

    void fonts()
    {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        // A widget may receive its font and palette only when it is polished, which normally
        // happens just before it is first shown. These windows are not shown here, so the window
        // and then the control are polished by hand.
        Form3->ensurePolished();
        auto* widget = Form3->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        widget->ensurePolished();
        // QFont::family() gives the family that was asked for, not the one the system found for
        // it, so this holds on machines without these fonts.
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pixelSize(), pixels);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
    }

    // Under every style and palette the page box is a word processor's
    // page, black text on white, and the buttons' texts are readable on
    // their faces; the list's items keep their yellow.
    void coloursUnderStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        // One row for each style in its light and its dark form, named like "Fusion" and "Fusion,
        // dark". Styles that are not installed are skipped in the test itself.
        for (const QString& style : kelvaro::test::TriedStyles())
            for (const bool dark : {false, true})
                QTest::addRow("%s%s", qPrintable(style), dark ? ", dark" : "") << style << dark;
    }

    void coloursUnderStyles()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        // The factory returns null for a style this Qt does not have.
        QStyle* desktop = QStyleFactory::create(style);
        if (desktop == nullptr)
            QSKIP("The style is not installed");
        // A failing QVERIFY returns from the function at once, so the restoring sits in a scope
        // guard. Without it the style and palette, which belong to the whole application, would
        // leak into the tests that follow.
        const auto restore = qScopeGuard([] {
            QApplication::setStyle(QStringLiteral("Fusion"));
            QApplication::setPalette(QApplication::style()->standardPalette());
        });
        // The application takes ownership of the style, so it is not deleted here. The palette is
        // set after the style so that it is the one in force when the windows are built.
        QApplication::setStyle(desktop);
        QApplication::setPalette(dark ? kelvaro::test::DarkPalette() : desktop->standardPalette());
        // The windows made by init() were built under the former style. New ones are made here, as
        // they would be when the program starts on such a desktop, and Form3 is used again only
        // after that.
        windows_ = std::make_unique<TProgramWindows>();
        windows_->CreateInformationWindows();
        ShowRecorder shows;
        // A page is read when its item is chosen, so writing it now, after the windows exist, is
        // early enough for the click below.
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), QStringLiteral("Words of the page\\par"));
        Form3->Item(0)->click();
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));

        // The viewport is the inner area that shows the text; taking the whole box would put its
        // frame and scroll bar into the picture as well.
        const QImage page = Form3->RichEdit1->viewport()->grab().toImage();
        QCOMPARE(FaceOf(page), QColor(Qt::white));
        // Smoothed letters have many shades between the ink and the paper. The colour farthest
        // from white stands for the ink, so the shades at the letters' edges do not spoil the
        // measurement.
        const QColor text = FarthestFrom(page, Qt::white);
        QVERIFY2(Contrast(text, Qt::white) >= 15, qPrintable(text.name()));
        // The buttons follow the desktop's style, so neither colour is known beforehand. Both are
        // taken from the picture: the face first, then whatever differs from it most.
        for (QPushButton* button : {Form3->BitBtn1, Form3->BitBtn2, Form3->BitBtn3}) {
            const QImage picture = button->grab().toImage();
            const QColor face = FaceOf(picture);
            const QColor ink = FarthestFrom(picture, face);
            QVERIFY2(Contrast(face, ink) >= 4.5,
                     qPrintable(button->objectName() + u' ' + face.name() + u' ' + ink.name()));
        }
        const QImage item = Form3->Item(4)->grab().toImage();
        QVERIFY2(kelvaro::test::InkOf(item, Qt::yellow, 60).width() > 60, "the item is not yellow");
        Form3->hide();
    }

    void titleIsBlueOnLime()
    {
        Form3->ensurePolished();
        QCOMPARE(Form3->Label1->font().family(), QStringLiteral("Arial"));
        const QImage title = Form3->Label1->grab().toImage();
        // Two opposite corners are sampled: the text is centred and does not reach them, so they
        // show the label's background.
        QCOMPARE(title.pixelColor(1, 1), QColor(Qt::green)); // lime
        QCOMPARE(title.pixelColor(title.width() - 2, title.height() - 2), QColor(Qt::green));
        QCOMPARE(Form3->Label1->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(Form3->Label2->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }

    void pageBoxAndButtons()
    {
        QCOMPARE(Form3->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // With this off, Tab is typed into the page instead of moving the focus, which is why
        // ctrlTabLeavesThePage checks another way out of the box.
        QVERIFY(!Form3->RichEdit1->tabChangesFocus());
        QVERIFY(!Form3->RichEdit1->isReadOnly());
        // The default button is the one Enter presses when no other button has the focus, so
        // exactly one of the three may be it; enterKey tests the effect.
        QVERIFY(Form3->BitBtn2->isDefault());
        QVERIFY(!Form3->BitBtn1->isDefault());
        QVERIFY(!Form3->BitBtn3->isDefault());
        QCOMPARE(Form3->ItemIndex(), -1);
        for (QPushButton* button : {Form3->BitBtn1, Form3->BitBtn2, Form3->BitBtn3})
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        for (QPushButton* button : {Form3->BitBtn2, Form3->BitBtn3}) {
            const QIcon icon = button->icon();
            // The picture must exist at 16 x 16 pixels, and its greyed version must differ from
            // the normal one, or a disabled button would look like one that can be pressed.
            QCOMPARE(icon.pixmap(16, QIcon::Normal).size(), QSize(16, 16));
            QVERIFY2(icon.pixmap(16, QIcon::Normal).toImage() != icon.pixmap(16, QIcon::Disabled).toImage(),
                     qPrintable(button->objectName()));
        }
    }

    void tabOrder()
    {
        const QList<QWidget*> expected{Form3->BitBtn1, Form3->RichEdit1, Form3->Item(0), Form3->Item(1),
                                       Form3->Item(2), Form3->Item(3),   Form3->Item(4), Form3->Item(5),
                                       Form3->BitBtn2, Form3->BitBtn3};
        // The focus chain is a ring through all widgets of the window, labels and inner parts
        // included. The walk starts at the close button, keeps the widgets that Tab can reach and
        // ends when it comes round again. The close button is therefore first in the list, and all
        // six items appear although the Tab key stops at just one of them, as tabKey shows.
        QList<QWidget*> chain;
        QWidget* widget = Form3->BitBtn1;
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                chain << widget;
            widget = widget->nextInFocusChain();
        } while (widget != Form3->BitBtn1);
        QCOMPARE(chain, expected);
    }

    // Tab and Shift+Tab between the controls; the list is one stop, on its
    // selected item.
    void tabKey_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        // clang-format off
        QTest::newRow("close button to page") << "BitBtn1" << false << "RichEdit1";
        QTest::newRow("list to screenshot button") << "RadioGroup1Item2" << false << "BitBtn2";
        QTest::newRow("screenshot button to print button") << "BitBtn2" << false << "BitBtn3";
        QTest::newRow("print button to close button") << "BitBtn3" << false << "BitBtn1";
        QTest::newRow("back from screenshot button to list") << "BitBtn2" << true << "RadioGroup1Item2";
        QTest::newRow("back from list to page") << "RadioGroup1Item2" << true << "RichEdit1";
        QTest::newRow("back from close button to print button") << "BitBtn1" << true << "BitBtn3";
        // clang-format on
    }

    void tabKey()
    {
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        // The third item is selected first, because the list's one stop is its selected item; the
        // rows name RadioGroup1Item2 for that reason.
        Form3->Item(2)->click();
        Form3->show();
        // QApplication::focusWidget() reports a widget of the active window only. Activating the
        // window by hand avoids depending on a window manager to do it.
        QApplication::setActiveWindow(Form3);
        Form3->findChild<QWidget*>(from)->setFocus();
        // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so both are sent for
        // the backward direction.
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), Form3->findChild<QWidget*>(to));
    }

    void focusStartsOnTheCloseButton_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("catalogue") << false;
        QTest::newRow("about page") << true;
    }

    void focusStartsOnTheCloseButton()
    {
        QFETCH(bool, about);
        ShowRecorder shows;
        QWidget* focus = nullptr;
        // The dialog is really shown for a moment, since its first focus is settled when it is
        // shown. It is hidden again before the callback returns, so the next row or test does not
        // find it open.
        shows.whileOpen = [&](QDialog* dialog) {
            dialog->show();
            // Unlike the application's focus widget, the dialog's own is known even when the
            // window is not the active one.
            focus = dialog->focusWidget();
            dialog->hide();
            return int(QDialog::Rejected);
        };
        if (about)
            Form3->OpenAbout();
        else
            Form3->OpenCatalogue();
        QCOMPARE(focus, Form3->BitBtn1);
    }

    // What each opener shows, after what the user chose before.
    void openers_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("pageMissing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("selection");

        // The rows differ in what happened before the opener ran. The catalogue clears the
        // selection (-1) while the about page leaves it (1 stays 1). When an opener's page is
        // missing, the page loaded before stays: "Page Brindle" after choice 2, "Page QY" after
        // choice 1, and the box's first text if nothing was ever loaded.
        const QString catalogue = QStringLiteral("Ondrel Professional Software");
        const QString aboutTitle = QStringLiteral("The Orvanel System");
        // clang-format off
        QTest::newRow("catalogue") << false << -1 << false << catalogue << "Page Intro" << -1;
        QTest::newRow("catalogue after a choice") << false << 2 << false << catalogue << "Page Intro" << -1;
        QTest::newRow("catalogue without its page") << false << 2 << true << catalogue << "Page Brindle" << -1;
        QTest::newRow("first catalogue without its page") << false << -1 << true << catalogue << "RichEdit1" << -1;
        QTest::newRow("about") << true << -1 << false << aboutTitle << "Page About" << -1;
        QTest::newRow("about after a choice") << true << 1 << false << aboutTitle << "Page About" << 1;
        QTest::newRow("about without its page") << true << 1 << true << aboutTitle << "Page QY" << 1;
        // clang-format on
    }

    void openers()
    {
        QFETCH(bool, about);
        QFETCH(int, choice);
        QFETCH(bool, pageMissing);
        QFETCH(QString, title);
        QFETCH(QString, page);
        QFETCH(int, selection);

        ShowRecorder shows;
        // Setting the index loads the item's page and price just as a click would, which gives the
        // opener something to replace. -1 selects nothing.
        Form3->SetItemIndex(choice);
        if (pageMissing)
            data_->Remove(about ? QStringLiteral("Texts/About.rtf") : QStringLiteral("Texts/Intro.rtf"));
        // What the window shows is copied while it is open, because closing it brings the list and
        // the button back. No opener yields a selection of -2, so a callback that never ran cannot
        // pass for a result.
        struct {
            QString title, page, price;
            int selection = -2;
            bool listVisible = false, buttonVisible = false;
        } open;
        shows.whileOpen = [&](QDialog*) {
            open = {Form3->Label1->text(),
                    Page(),
                    Form3->Label2->text(),
                    Form3->ItemIndex(),
                    Form3->RadioGroup1->isVisibleTo(Form3),
                    Form3->BitBtn2->isVisibleTo(Form3)};
            return int(QDialog::Rejected);
        };

        if (about)
            Form3->OpenAbout();
        else
            Form3->OpenCatalogue();

        QCOMPARE(shows.shown, QList<QDialog*>{Form3});
        // This holds for the rows with a missing page too: an opener keeps the old page without a
        // message, whereas choosing an item whose page is missing reports it.
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(open.title, title);
        QCOMPARE(open.page, page);
        // Choices 1 and 2 had set a price, so an empty one here means that the opener cleared it.
        QCOMPARE(open.price, QString());
        QCOMPARE(open.selection, selection);
        QCOMPARE(open.listVisible, !about);
        QCOMPARE(open.buttonVisible, !about);
        // Closed: the list and the button are back, the rest stays.
        QVERIFY(Form3->RadioGroup1->isVisibleTo(Form3));
        QVERIFY(Form3->BitBtn2->isVisibleTo(Form3));
        QCOMPARE(Form3->ItemIndex(), selection);
        QCOMPARE(Page(), page);
    }

    // The about page also names the program's version, its copyright, its
    // licence and where its credits are, in the list's place and inside the
    // window; the catalogue does not.
    void aboutNotice_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("about") << true;
        QTest::newRow("catalogue") << false;
    }

    void aboutNotice()
    {
#if defined(Q_OS_WIN)
        QSKIP("the notice's fit is measured with the fonts of Linux; Wine's are wider");
#endif
        QFETCH(bool, about);
        ShowRecorder shows;
        QString notice;
        bool shown = false;
        QRect place;
        // The notice shows only while the about page is open, so its visibility, text and place
        // are noted now and judged after the window has closed.
        shows.whileOpen = [&](QDialog*) {
            shown = Form3->AboutNotice->isVisibleTo(Form3);
            notice = Form3->AboutNotice->text();
            place = Form3->AboutNotice->geometry();
            return int(QDialog::Rejected);
        };
        about ? Form3->OpenAbout() : Form3->OpenCatalogue();
        QCOMPARE(shown, about);
        QVERIFY(!Form3->AboutNotice->isVisibleTo(Form3));
        QCOMPARE(Page(), about ? QStringLiteral("Page About") : QStringLiteral("Page Intro"));
        // The place is checked for the catalogue row as well: a hidden label still has a geometry,
        // and it must be right before the label is next shown.
        QVERIFY(Form3->rect().contains(place));
        QVERIFY(!place.intersects(Form3->RichEdit1->geometry()));
        QVERIFY(!place.intersects(Form3->BitBtn3->geometry()));
        // The notice is rich text. Loading it into a document drops the markup, and simplified()
        // turns line breaks and runs of spaces into single spaces, so the phrases below match
        // wherever the lines are broken.
        QTextDocument text;
        text.setHtml(notice);
        const QString plain = text.toPlainText().simplified();
        // The version is joined to the literal when the file is compiled, so KELVARO_VERSION must
        // be a string literal. The space behind it keeps a longer version that merely begins the
        // same from matching.
        QVERIFY2(plain.contains(QStringLiteral("Kelvaro " KELVARO_VERSION " ")), qPrintable(plain));
        QVERIFY2(plain.contains(QStringLiteral("Copyright (C) 2026 Ondrel")), qPrintable(plain));
        QVERIFY2(
            plain.contains(QStringLiteral(
                "free software under the GNU General Public License, version 3 or later, with no warranty")),
            qPrintable(plain));
        QVERIFY2(plain.contains(QStringLiteral("CREDITS")), qPrintable(plain));
        // Every line of it fits in its box.
        Form3->AboutNotice->show();
        // The text wraps, so its height depends on the width it gets. The first check asks how
        // tall it is at the box's width; the second makes sure that no unbreakable word is wider
        // than the box.
        QVERIFY(Form3->AboutNotice->heightForWidth(place.width()) <= place.height());
        QVERIFY(Form3->AboutNotice->minimumSizeHint().width() <= place.width());
    }

    // Each title and price the window shows fits its label's box.
    void titlesAndPricesFitTheirBoxes_data()
    {
        QTest::addColumn<int>("opener"); // 0 the catalogue, 1 about, 2 a choice of the list
        QTest::addColumn<int>("choice");
        QTest::newRow("catalogue title") << 0 << -1;
        QTest::newRow("about title") << 1 << -1;
        // Six rows, one for each item of the list, numbered as Item() numbers them.
        for (int item = 0; item < 6; ++item)
            QTest::newRow(qPrintable(QStringLiteral("price of item %1").arg(item))) << 2 << item;
    }

    void titlesAndPricesFitTheirBoxes()
    {
#if defined(Q_OS_WIN)
        QSKIP("the boxes are measured with the fonts the windows are drawn with on Linux; Wine has others");
#endif
        QFETCH(int, opener);
        QFETCH(int, choice);
        ShowRecorder shows;
        QString title, price;
        bool fits = false;
        // The item is chosen while the catalogue is open, because opening it clears the selection
        // and the price. The fit is measured in the same moment, with the texts the user would
        // see.
        shows.whileOpen = [&](QDialog*) {
            if (choice >= 0)
                Form3->Item(choice)->click();
            title = Form3->Label1->text();
            price = Form3->Label2->text();
            fits = kelvaro::test::TextFits(*Form3->Label1) && kelvaro::test::TextFits(*Form3->Label2);
            return int(QDialog::Rejected);
        };
        // Opener 2 also goes through the catalogue, as that is where the list can be used; the
        // callback then makes the choice.
        if (opener == 1)
            Form3->OpenAbout();
        else
            Form3->OpenCatalogue();
        QVERIFY(!title.isEmpty());
        // An empty label fits any box, so the texts must be there for the test to mean something.
        // Items 4 and 5, the specials and the contact page, have no price and are let off, and so
        // are the rows without a choice.
        QVERIFY(choice < 0 || choice >= 4 || !price.isEmpty());
        QVERIFY2(fits, qPrintable(title + QStringLiteral(" / ") + price));
        QCOMPARE(shows.errors, QStringList());
    }

    void catalogueAfterAboutShowsTheListUnselected()
    {
        ShowRecorder shows;
        // No callback is set, so each opener returns as soon as the recorder has noted it. The
        // click on item 3 then acts on the closed window, and the about page has to leave that
        // selection alone.
        Form3->OpenCatalogue();
        Form3->Item(3)->click();
        Form3->OpenAbout();
        QCOMPARE(Form3->ItemIndex(), 3);
        Form3->OpenCatalogue();
        QCOMPARE(shows.shown.size(), 3);
        // Opening the catalogue drops the selection that survived the about page, and shows the
        // list and the button that the about page had hidden.
        QCOMPARE(Form3->ItemIndex(), -1);
        QVERIFY(Form3->RadioGroup1->isVisibleTo(Form3));
        QVERIFY(Form3->BitBtn2->isVisibleTo(Form3));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Ondrel Professional Software"));
        QCOMPARE(Page(), QStringLiteral("Page Intro"));
    }

    // Choices in the list one after the other, and what the last one shows.
    void choices_data()
    {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("readerName"); // what a screen reader calls the picture
        // clang-format off
        QTest::newRow("Orvanel") << QList<int>{0} << "Page ORV" << kOrvanelPrice;
        QTest::newRow("Quillory") << QList<int>{1} << "Page QY" << kOrvanelPrice;
        QTest::newRow("Brindlemoor") << QList<int>{2} << "Page Brindle" << "Price: $149 plus shipping";
        QTest::newRow("Kinloft") << QList<int>{3} << "Page Kinloft" << "Price: $99 plus shipping";
        QTest::newRow("Specials") << QList<int>{4} << "Page Specials" << "";
        QTest::newRow("Contact") << QList<int>{5} << "Page contact" << "";
        QTest::newRow("Orvanel then Quillory") << QList<int>{0, 1} << "Page QY" << kOrvanelPrice;
        QTest::newRow("Kinloft then Specials") << QList<int>{3, 4} << "Page Specials" << "";
        QTest::newRow("Contact then Brindlemoor") << QList<int>{5, 2} << "Page Brindle"
                                                  << "Price: $149 plus shipping";
        // clang-format on
    }

    void choices()
    {
        QFETCH(QList<int>, items);
        QFETCH(QString, page);
        QFETCH(QString, price);
        ShowRecorder shows;
        // A price that no item sets. The specials and the contact page have none, so their rows
        // pass only if choosing them empties the label.
        Form3->Label2->setText(QStringLiteral("stale"));
        for (int item : items)
            Form3->Item(item)->click();
        QCOMPARE(Form3->ItemIndex(), items.last());
        QCOMPARE(Page(), page);
        QCOMPARE(Form3->Label2->text(), price);
        QCOMPARE(shows.errors, QStringList());
        // Choosing an item opens no dialog; the picture appears only when its button is pressed.
        QVERIFY(shows.shown.isEmpty());
    }

    void missingPageKeepsPageAndPrice_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("pageFile");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("kind"); // how the page file is wrong
        // clang-format off
        QTest::newRow("Kinloft after Orvanel") << 0 << 3 << "Texts/Kinloft.rtf" << kOrvanelPrice << "missing";
        QTest::newRow("Contact after Kinloft") << 3 << 5 << "Texts/contact.rtf" << "Price: $99 plus shipping"
                                               << "missing";
        QTest::newRow("page larger than 16 MiB") << 0 << 3 << "Texts/Kinloft.rtf" << kOrvanelPrice << "oversize";
#if !defined(Q_OS_WIN)
        QTest::newRow("page that is a FIFO") << 0 << 3 << "Texts/Kinloft.rtf" << kOrvanelPrice << "fifo";
#endif
        // clang-format on
    }

    void missingPageKeepsPageAndPrice()
    {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(QString, pageFile);
        QFETCH(QString, price);
        QFETCH(QString, kind);
        ShowRecorder shows;
        Form3->Item(before)->click();
        const QString page = Page();
        // The file goes in each case. For "missing" that is all; for "fifo" it has to, because
        // mkfifo fails when the name is already taken.
        data_->Remove(pageFile);
        if (kind == QLatin1String("oversize"))
            data_->WriteBytes(pageFile, "{\\rtf1 " + QByteArray(16 << 20, 'x') + "}");
#if !defined(Q_OS_WIN)
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(data_->Path(pageFile)).constData(), 0600), 0);
#endif
        // With a FIFO in place this click must come back. Opening one for reading waits for a
        // writer, and there is none, so the kind of file has to be checked before it is opened.
        Form3->Item(chosen)->click();
        // The page's size: "{\rtf1 ", 16 MiB and "}".
        const QString why = kind == QLatin1String("missing") ? QStringLiteral("It does not exist")
                            : kind == QLatin1String("fifo")
                                ? QStringLiteral("It is not a regular file but a device, a FIFO or a socket")
                                : QStringLiteral("It holds %1 bytes, more than the %2 this file may hold")
                                      .arg((16 << 20) + 8)
                                      .arg(16 << 20);
        // Path and reason are filled in by one call of arg(), so a percent sign followed by a
        // digit in the path cannot be mistaken for the second place.
        QCOMPARE(shows.errors,
                 QStringList{QStringLiteral("Cannot open file %1. %2.").arg(Native(*data_, pageFile), why)});
        QCOMPARE(shows.captions, QStringList{QApplication::applicationDisplayName()});
        QCOMPARE(Page(), page);
        QCOMPARE(Form3->Label2->text(), price);
        // The list does move on to the chosen item although the page and the price stay behind;
        // the message tells the user why they differ.
        QCOMPARE(Form3->ItemIndex(), chosen);
    }

    // A page too costly to lay out is refused like a page that cannot be read.
    void refusedPageKeepsPageAndPrice()
    {
        ShowRecorder shows;
        Form3->Item(0)->click();
        const QString page = Page();
        // Space before a paragraph is given in twentieths of a point: 31680 is 22 inches, or 2112
        // pixels at 96 to the inch. 4000 such paragraphs make about 8.4 million pixels from a file
        // of 56008 bytes, so the limit on the file's size does not catch it and the limit on the
        // page's height must.
        data_->WriteBytes(QStringLiteral("Texts/Kinloft.rtf"),
                          "{\\rtf1 " + QByteArray("\\sb31680 x\\par").repeated(4000) + "}");
        Form3->Item(3)->click();
        // The limit is written without decimals, as the message has it, and is taken from the
        // constant so that the test follows when it changes.
        QCOMPARE(shows.errors,
                 QStringList{QStringLiteral("Cannot show the page %1: it would be more than %2 pixels long.")
                                 .arg(Native(*data_, QStringLiteral("Texts/Kinloft.rtf")))
                                 .arg(kelvaro::rtf_limits::kMaxPageHeight, 0, 'f', 0)});
        QCOMPARE(Page(), page);
        QCOMPARE(Form3->Label2->text(), kOrvanelPrice);
        // As with a page that cannot be read, the selection has moved although the old page is
        // still shown.
        QCOMPARE(Form3->ItemIndex(), 3);
    }

    void screenshotButtonIdle_data()
    {
        QTest::addColumn<int>("item");
        // clang-format off
        QTest::newRow("Kinloft") << 3;
        QTest::newRow("Specials") << 4;
        QTest::newRow("Contact") << 5;
        QTest::newRow("none") << -1;
        // clang-format on
    }

    void screenshotButtonIdle()
    {
        QFETCH(int, item);
        ShowRecorder shows;
        // These items have no screenshot. The button stays enabled for them and a click on it does
        // nothing at all: no viewer, no message, no new size for the viewer and no change to the
        // price.
        Form3->SetItemIndex(item);
        Form3->Label2->setText(QStringLiteral("stale"));
        const QSize viewerSize = Form4->size();
        Form3->BitBtn2->click();
        QVERIFY(shows.shown.isEmpty());
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(Form4->size(), viewerSize);
        QVERIFY(Form3->BitBtn2->isEnabled());
        QCOMPARE(Form3->Label2->text(), QStringLiteral("stale"));
        QCOMPARE(Form3->ItemIndex(), item);
    }

    void screenshotViewer_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("picture");
        // The viewer's size with its frame, which is fixed for each program. The price is expected
        // to change in the first row only: the button sets Orvanel's price again, while for the
        // other two it leaves the label as it was.
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("readerName"); // what a screen reader calls the picture
        // clang-format off
        QTest::newRow("Orvanel") << 0 << "bmps/orv1.jpg" << QSize(646, 504) << kOrvanelPrice
                                 << "Screen shot of Orvanel";
        QTest::newRow("Quillory") << 1 << "bmps/qy1.jpg" << QSize(653, 501) << "stale"
                                  << "Screen shot of Quillory";
        QTest::newRow("Brindlemoor") << 2 << "bmps/brindle20.jpg" << QSize(758, 631) << "stale"
                                     << "Screen shot of Brindlemoor";
        // clang-format on
    }

    void screenshotViewer()
    {
        QFETCH(int, item);
        QFETCH(QString, picture);
        QFETCH(QSize, outer);
        QFETCH(QString, price);
        QFETCH(QString, readerName);
        ShowRecorder shows;
        Form3->Item(item)->click();
        // Choosing the item has just set its price. Overwriting it here shows whether pressing the
        // button writes it again.
        Form3->Label2->setText(QStringLiteral("stale"));
        const QString page = Page();
        QSize shownOuter, shownPicture;
        QString priceWhileOpen, nameWhileOpen;
        bool closedByClick = false;
        shows.whileOpen = [&](QDialog* dialog) {
            // The frame's size is known once the window has been shown, so this comes before the
            // measurement.
            dialog->show();
            shownOuter = dialog->frameGeometry().size();
            shownPicture = Form4->Image1->pixmap().size();
            priceWhileOpen = Form3->Label2->text();
            // The picture's name for a screen reader has to say which program it shows, so it is
            // read while this program's picture is up.
            nameWhileOpen = QAccessible::queryAccessibleInterface(Form4->Image1)->text(QAccessible::Name);
            // A click on the picture closes the viewer. The point (5, 5) lies well inside every
            // screenshot, and what the click did is read straight afterwards.
            QTest::mouseClick(Form4->Image1, Qt::LeftButton, {}, QPoint(5, 5));
            closedByClick = !dialog->isVisible();
            return int(QDialog::Rejected);
        };
        Form3->BitBtn2->click();
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(shows.shown, QList<QDialog*>{Form4});
        QCOMPARE(shownOuter, outer);
        // The picture must have the size of the file itself, not one scaled to the window.
        QCOMPARE(shownPicture, InfoTestData::ScreenshotSize(picture));
        QCOMPARE(priceWhileOpen, price);
        QCOMPARE(nameWhileOpen, readerName);
        QVERIFY(closedByClick);
        // Back in the information window: nothing changed there.
        QCOMPARE(Page(), page);
        QCOMPARE(Form3->ItemIndex(), item);
        QCOMPARE(Form3->Label2->text(), price);
    }

    void screenshotsOneAfterTheOther()
    {
        ShowRecorder shows;
        QList<QSize> outers;
        shows.whileOpen = [&](QDialog* dialog) {
            dialog->show();
            outers << dialog->frameGeometry().size();
            dialog->hide();
            return int(QDialog::Rejected);
        };
        // The order takes the largest viewer first. The second must then shrink in both
        // directions, and the third, from 646 x 504 to 653 x 501, must grow wider and less tall,
        // so a viewer that could only grow or that kept its first size would fail.
        for (int item : {2, 0, 1}) {
            Form3->Item(item)->click();
            Form3->BitBtn2->click();
        }
        QCOMPARE(outers, (QList<QSize>{{758, 631}, {646, 504}, {653, 501}}));
    }

    void screenshotFailures_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QByteArray>("content"); // empty: the file is missing
        QTest::addColumn<QString>("error");      // %1: the picture's full name
        QTest::addColumn<QSize>("outer");

        // The message ends in a colon because the reason follows it. The reasons are the image
        // reader's own words, so the rows give only the part before them.
        const QString broken = QStringLiteral("The picture %1 is not a readable JPEG image: ");
        // clang-format off
        QTest::newRow("missing") << 0 << "bmps/orv1.jpg" << QByteArray() << "Cannot open file %1." << QSize(646, 504);
        QTest::newRow("text in place of a picture")
            << 0 << "bmps/orv1.jpg" << QByteArray("not a picture") << broken << QSize(646, 504);
        QTest::newRow("JPEG header then junk")
            << 2 << "bmps/brindle20.jpg" << QByteArray("\xFF\xD8\xFF\xE0junkjunkjunk") << broken
            << QSize(758, 631);
        // An array made from a pointer and length 0 is empty but not null. The test tells the two
        // apart: null removes the file, empty writes one of no bytes.
        QTest::newRow("empty file") << 1 << "bmps/qy1.jpg" << QByteArray("", 0) << broken << QSize(653, 501);
        QTest::newRow("larger than 16 MiB")
            << 0 << "bmps/orv1.jpg" << "\xFF\xD8\xFF\xE0" + QByteArray(16 << 20, 'x')
            << "Cannot open file %1. It holds 16777220 bytes, more than the 16777216 this file may hold."
            << QSize(646, 504);
        // Qt refuses to decode a picture that would take more than its
        // allocation limit; the message says so.
        QTest::newRow("too large to decode")
            << 0 << "bmps/orv1.jpg" << JpegClaiming(11000, 11000)
            << "The picture %1 is too large to show: it is 11000 \u00d7 11000 pixels." << QSize(646, 504);
        // clang-format on
    }

    void screenshotFailures()
    {
        QFETCH(int, item);
        QFETCH(QString, picture);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QSize, outer);
        ShowRecorder shows;
        // A screenshot seen before stays in the viewer.
        const int earlier = item == 1 ? 2 : 1;
        Form3->Item(earlier)->click();
        Form3->BitBtn2->click();
        QCOMPARE(shows.shown.size(), 1);
        // Compared with the viewer's content at the end, to show that a failure replaces nothing.
        const QImage earlierPicture = Form4->Image1->pixmap().toImage();

        Form3->Item(item)->click();
        Form3->Label2->setText(QStringLiteral("stale"));
        const QString page = Page();
        // isNull() and not isEmpty(), or the row with the empty file would remove it instead and
        // get the message for a missing one.
        if (content.isNull())
            data_->Remove(picture);
        else
            data_->WriteBytes(picture, content);
        Form3->BitBtn2->click();

        QCOMPARE(shows.shown.size(), 1); // the viewer is not shown
        QCOMPARE(shows.errors.size(), 1);
        const QString expected = error.arg(Native(*data_, picture));
        // Only the beginning is compared, since the rest of some messages is the image reader's
        // reason.
        QVERIFY2(shows.errors.first().startsWith(expected), qPrintable(shows.errors.first()));
        // A message that announces a reason must also give one: more than one further character
        // has to follow. Messages whose expected part ends in a full stop are complete and need
        // nothing more.
        QVERIFY2(shows.errors.first().size() > expected.size() + 1 || expected.endsWith(QLatin1Char('.')),
                 qPrintable(shows.errors.first()));
        // The viewer takes the program's size before it reads the picture, so the size is the new
        // one even though the picture is the old one.
        QCOMPARE(Form4->frameGeometry().size(), outer); // already sized
        QCOMPARE(Form4->Image1->pixmap().toImage(), earlierPicture);
        QCOMPARE(Form3->Label2->text(), QStringLiteral("stale"));
        QCOMPARE(Page(), page);
        QCOMPARE(Form3->ItemIndex(), item);
    }

    // Enter presses the push button that has the focus; from any other
    // control but the page box it presses the screenshot button, while that
    // button shows.
    void enterKey_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("pressed"); // "viewer", "print", "close" or "none"
        // clang-format off
        QTest::newRow("close button") << false << "BitBtn1" << "close";
        QTest::newRow("print button") << false << "BitBtn3" << "print";
        QTest::newRow("screenshot button") << false << "BitBtn2" << "viewer";
        QTest::newRow("list item") << false << "RadioGroup1Item0" << "viewer";
        QTest::newRow("page box") << false << "RichEdit1" << "none";
        QTest::newRow("about page, close button") << true << "BitBtn1" << "close";
        QTest::newRow("about page, print button") << true << "BitBtn3" << "print";
        QTest::newRow("about page, page box") << true << "RichEdit1" << "none";
        // clang-format on
    }

    void enterKey()
    {
        QFETCH(bool, about);
        QFETCH(QString, focus);
        QFETCH(QString, pressed);
        // The handling of Enter is installed on the application, not on the window, so it has to
        // be in place before the key is sent.
        kelvaro::InstallButtonKeys(*qApp);
        ShowRecorder shows;
        bool printAsked = false;
        // Stands in for the print dialog: it notes that printing was asked for, and returning
        // false cancels it, so nothing is printed.
        Form3->SetPrintDialog([&](QPrinter&) {
            printAsked = true;
            return false;
        });
        bool closed = false;
        // Chosen before opening, for the sake of the about rows, where the list is hidden. Opening
        // the catalogue clears the selection, so the callback chooses the item again there.
        Form3->Item(0)->click();
        shows.whileOpen = [&](QDialog* dialog) {
            // The callback also runs for the viewer when the key opens it, inside the call for the
            // information window. It must do nothing then but let the viewer close, or it would
            // send the key again.
            if (dialog == Form3) {
                Form3->show();
                QApplication::setActiveWindow(Form3);
                if (!about)
                    Form3->Item(0)->click();
                QWidget* target = Form3->findChild<QWidget*>(focus);
                target->setFocus(Qt::TabFocusReason);
                QTest::keyClick(target, Qt::Key_Return);
                // Read before the window is hidden below; afterwards it would be closed in every
                // row.
                closed = !Form3->isVisible();
                Form3->hide();
            }
            return int(QDialog::Rejected);
        };
        if (about)
            Form3->OpenAbout();
        else
            Form3->OpenCatalogue();
        QCOMPARE(shows.errors, QStringList());
        // All three outcomes are compared in each row, so a key that does the right thing and
        // something else besides fails too. For "none" all three have to be false.
        QCOMPARE(shows.shown.contains(Form4), pressed == QLatin1String("viewer"));
        QCOMPARE(printAsked, pressed == QLatin1String("print"));
        QCOMPARE(closed, pressed == QLatin1String("close"));
    }

    // The page box takes Tab as a character; Ctrl+Tab and Ctrl+Shift+Tab
    // leave it, forwards to the list's selected item and back to the close
    // button.
    void ctrlTabLeavesThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed");
        // Keys and modifiers travel as plain numbers, because a column of the table needs a type
        // that Qt's meta-type system knows; the test turns them back.
        const int ctrl = int(Qt::ControlModifier);
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        // clang-format off
        QTest::newRow("Tab types a tab") << int(Qt::Key_Tab) << 0 << "RichEdit1" << "\t";
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << "RadioGroup1Item2" << "";
        // Ctrl+Shift+Tab may arrive as Backtab or as Tab with Shift held, so both forms have a row
        // and must lead to the same place.
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << "BitBtn1" << "";
        QTest::newRow("Ctrl+Shift+Tab as Tab") << int(Qt::Key_Tab) << ctrlShift << "BitBtn1" << "";
        // clang-format on
    }

    void ctrlTabLeavesThePage()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        // Ctrl+Tab goes to the list's selected item, so one is selected here, and it is not the
        // first: landing on item 0 would be noticed.
        Form3->Item(2)->click();
        Form3->show();
        QApplication::setActiveWindow(Form3);
        Form3->RichEdit1->setFocus(Qt::TabFocusReason);
        // With the cursor at the start, a typed tab lands in front of the text. The page then
        // reads typed + before, which also covers the rows where nothing is typed.
        Form3->RichEdit1->moveCursor(QTextCursor::Start);
        const QString before = Page();
        QTest::keyClick(Form3->RichEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), Form3->findChild<QWidget*>(to));
        QCOMPARE(Page(), typed + before);
    }

    // With nothing selected, an arrow key selects the item it moves to (the
    // same item at either end of the list), and the page of that item shows.
    void arrowKeysSelect_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        // clang-format off
        QTest::newRow("down from the first") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("right from the first") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("up from the first") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("up from the third") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("left from the third") << 2 << int(Qt::Key_Left) << 1;
        // The list does not wrap round: down from the last item stays on it, and up from the first
        // stays there too. The item is selected all the same.
        QTest::newRow("down from the last") << 5 << int(Qt::Key_Down) << 5;
        // clang-format on
    }

    void arrowKeysSelect()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, selected);
        const QStringList pages{"Page ORV",     "Page QY",       "Page Brindle",
                                "Page Kinloft", "Page Specials", "Page contact"};
        // Nothing is selected, so even staying on the same item is a change from -1 that must load
        // its page.
        Form3->SetItemIndex(-1);
        Form3->show();
        QApplication::setActiveWindow(Form3);
        Form3->Item(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form3->Item(from), Qt::Key(key));
        // Selection, focus and page are checked together, since the key has to move all three to
        // the same item.
        QCOMPARE(Form3->ItemIndex(), selected);
        QCOMPARE(QApplication::focusWidget(), Form3->Item(selected));
        QCOMPARE(Page(), pages[selected]);
    }

    // What a screen reader finds in the window: a dialog with its caption,
    // and a name and a role for every control that takes the focus and every
    // label, the empty price too.
    // While the screenshot viewer is open, what a screen reader asks of the
    // information window does nothing, as a click does nothing there: no
    // other program chosen, no second viewer, no close; the viewer's own
    // picture still closes it.
    void screenReaderBehindTheViewer()
    {
        ShowRecorder shows;
        Form3->show();
        Form3->Item(0)->click();
        const QString page = Page();
        // Does what a screen reader does: it asks a control for one of its named actions, without
        // the mouse or keyboard. Such requests do not pass through the input events that a modal
        // window holds back, so the window has to refuse them itself.
        const auto act = [](QWidget* w, const QString& action) {
            QAccessible::queryAccessibleInterface(w)->actionInterface()->doAction(action);
        };
        int opened = 0;
        bool viewerClosedByItsPicture = false;
        shows.whileOpen = [&](QDialog* dialog) {
            // Counted before anything else, so that a second viewer opened from in here ends at
            // once instead of running the whole callback again; the count then gives it away.
            if (++opened > 1)
                return int(QDialog::Rejected); // a second viewer over the first
            // Modality is set by hand, since the recorder's callback shows the dialog with show(),
            // which does not make it modal. It has to be set before show() to take effect.
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            // QVERIFY returns without a value when it fails, which would not compile in a callback
            // that returns a number. The small function around it takes that return, so the
            // callback itself carries on.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(dialog)); }();
            // Four attempts from behind the viewer: choose another program in two ways, open a
            // second viewer, and close the information window. The checks after the viewer has
            // closed cover each of them.
            act(Form3->Item(3), QAccessibleActionInterface::toggleAction());
            act(Form3->Item(1), QAccessibleActionInterface::pressAction());
            act(Form3->BitBtn2, QAccessibleActionInterface::pressAction());
            act(Form3->BitBtn1, QAccessibleActionInterface::pressAction());
            QTest::qWait(300); // the time a pressed button is seen down
            // The same kind of action on the viewer's own picture does work, so it is the open
            // viewer that blocks the others and not the way they are sent.
            act(Form4->Image1, QAccessibleActionInterface::pressAction());
            QTest::qWait(100);
            viewerClosedByItsPicture = !dialog->isVisible();
            dialog->hide();
            // Undone after hiding, so that the viewer, which is kept and used again, does not stay
            // modal.
            dialog->setWindowModality(Qt::NonModal);
            return int(QDialog::Rejected);
        };
        Form3->BitBtn2->click();
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(opened, 1);
        QVERIFY(viewerClosedByItsPicture);
        QCOMPARE(Form3->ItemIndex(), 0);
        QCOMPARE(Form3->Label2->text(), kOrvanelPrice);
        QCOMPARE(Page(), page);
        QVERIFY(Form3->isVisible());
        // With the viewer closed, the toggle chooses again.
        act(Form3->Item(3), QAccessibleActionInterface::toggleAction());
        QCOMPARE(Form3->ItemIndex(), 3);
        QCOMPARE(Form3->Label2->text(), QStringLiteral("Price: $99 plus shipping"));
        Form3->hide();
    }

    void namesForScreenReaders()
    {
        ShowRecorder shows;
        QStringList unnamed;
        QString priceName, chosenPriceName;
        shows.whileOpen = [&](QDialog* dialog) {
            dialog->show();
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                // Controls the user can reach by keyboard or click need a name, and so do labels,
                // although they take no focus. Other parts without focus, such as the inner area
                // of the page box, are passed over, as is whatever is hidden.
                if (!w->isVisible() || (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(w)))
                    continue;
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                // Client is the role a widget gets when nothing better is known about it, so a
                // control with that role counts as unnamed even if it has a name.
                if (!a || a->text(QAccessible::Name).isEmpty() || a->role() == QAccessible::Client)
                    unnamed << w->objectName();
            }
            // The label is empty when the catalogue opens. A screen reader must still have
            // something to say for it, and once an item is chosen it must read the price itself.
            priceName = QAccessible::queryAccessibleInterface(Form3->Label2)->text(QAccessible::Name);
            Form3->Item(3)->click();
            chosenPriceName = QAccessible::queryAccessibleInterface(Form3->Label2)->text(QAccessible::Name);
            dialog->hide();
            return int(QDialog::Rejected);
        };
        Form3->OpenCatalogue();
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(priceName, QStringLiteral("No price"));
        QCOMPARE(chosenPriceName, QStringLiteral("Price: $99 plus shipping"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form3);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Important Information"));
    }

    void printing_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("fewestPages"); // 0: nothing printed
        // The number of sheets depends on the fonts of the machine, so the long page has a range
        // instead of one number: at least 3, to prove that it was split, and at most 40.
        QTest::addColumn<int>("mostPages");
        // clang-format off
        QTest::newRow("short page") << 1 << true << 1 << 1;
        QTest::newRow("long page") << 400 << true << 3 << 40;
        QTest::newRow("cancelled") << 400 << false << 0 << 0;
        // clang-format on
    }

    void printing()
    {
        QFETCH(int, paragraphs);
        QFETCH(bool, confirmed);
        QFETCH(int, fewestPages);
        QFETCH(int, mostPages);
        ShowRecorder shows;
        QStringList lines;
        for (int i = 1; i <= paragraphs; ++i)
            lines << QStringLiteral("Line %1 of the page").arg(i);
        // The line texts are joined by paragraph marks, so each becomes a paragraph of its own and
        // the page grows with their number.
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), lines.join(QStringLiteral("\\par ")));
        Form3->Item(0)->click();
        const QString page = Page();
        const QString pdf = data_->Path(QStringLiteral("printed.pdf"));
        // Starts as a text the program would not set, so the comparison with an empty title fails
        // if the dialog's replacement never ran.
        QString jobTitle = QStringLiteral("unset");
        int copies = 0, dialogs = 0;
        // The replacement gets the printer before anything is printed. It reads what the program
        // has preset, then sends the output to a PDF file in the test's own directory, which goes
        // away with the test. Its answer stands for the user's OK or Cancel.
        Form3->SetPrintDialog([&](QPrinter& printer) {
            ++dialogs;
            jobTitle = printer.docName();
            copies = printer.copyCount();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirmed;
        });
        Form3->BitBtn3->click();
        QCOMPARE(dialogs, 1);
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(jobTitle, QString());
        QCOMPARE(copies, 1);
        // Printing must not change the page on the screen.
        QCOMPARE(Page(), page);
        if (fewestPages == 0) {
            // After a cancel there must be no file at all, although the printer had already been
            // given the file's name.
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const int pages = PdfPages(pdf);
        QVERIFY2(pages >= fewestPages && pages <= mostPages, qPrintable(QString::number(pages)));
    }

    // Indents print where the screen shows them: the first line of a page
    // indented 1 inch with a first-line indent of half an inch starts 1.5
    // inches past the margin, the next line 1 inch, to within a pixel at 1200
    // dpi.
    void printedIndents()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ShowRecorder shows;
        // Measures are in twentieths of a point: 1440 is 1 inch and 720 half an inch. "\line"
        // breaks the line without ending the paragraph, so the second line gets the paragraph's
        // indent but not the extra one of its first line.
        data_->WritePage(
            QStringLiteral("Texts/ORV.rtf"),
            QStringLiteral("\\li1440\\fi720 Indented words of the first line\\line Following\\par"));
        Form3->Item(0)->click();
        const QString pdf = PrintToPdf();
        QCOMPARE(shows.errors, QStringList());
        const QMap<QString, double> lefts = PdfWordLefts(pdf);
        QVERIFY2(lefts.contains(QStringLiteral("Indented")) && lefts.contains(QStringLiteral("Following")),
                 qPrintable(QStringList(lefts.keys()).join(u' ')));
        // The page's left margin is RTF's default, 1.25 inches.
        const double pixel = 72.0 / 1200; // one printer pixel, in points
        // The left margin is 90 points and the indent 1.5 x 72 = 108, so the first line should
        // start at 198 points and the second at 90 + 72 = 162.
        QVERIFY2(qAbs(lefts[QStringLiteral("Indented")] - 90 - 108) < pixel,
                 qPrintable(QString::number(lefts[QStringLiteral("Indented")])));
        QVERIFY2(qAbs(lefts[QStringLiteral("Following")] - 90 - 72) < pixel,
                 qPrintable(QString::number(lefts[QStringLiteral("Following")])));
        // The screen shows the same lines at the same offsets (96 pixels an inch).
        const QTextLayout* layout = Form3->RichEdit1->document()->firstBlock().layout();
        // In screen pixels, 1.5 x 96 = 144 and 1 x 96 = 96; the layout counts from the text's left
        // edge, so no margin is added.
        QCOMPARE(layout->lineAt(0).x(), 144.0);
        QCOMPARE(layout->lineAt(1).x(), 96.0);
    }

    // A page prints within its own margins, or RTF's defaults, and never
    // closer to the edge than the printer can print (nothing, for a PDF).
    void printedMargins_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top"); // of the first line's box, at most this far down
        // clang-format off
        QTest::newRow("defaults") << "Margin" << 90.0 << 72.0;
        QTest::newRow("own") << "\\margl2880\\margt720 Margin" << 144.0 << 36.0;
        QTest::newRow("none asked") << "\\margl0\\margt0 Margin" << 0.0 << 0.0;
        // clang-format on
    }

    void printedMargins()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, page);
        QFETCH(double, left);
        QFETCH(double, top);
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), page);
        Form3->Item(0)->click();
        const QString pdf = PrintToPdf();
        QCOMPARE(shows.errors, QStringList());
        // If the word is missing the corner is (-1, -1). That is at least a whole point off each
        // expected left edge, so the check below fails instead of passing by chance, even where 0
        // is expected.
        const QPointF corner = PdfWordCorners(pdf).value(QStringLiteral("Margin"), QPointF(-1, -1));
        QVERIFY2(qAbs(corner.x() - left) < 0.1, qPrintable(QString::number(corner.x())));
        // The line's box starts at the margin; the word's glyphs a little lower.
        QVERIFY2(corner.y() >= top && corner.y() < top + 12, qPrintable(QString::number(corner.y())));
    }

    // The running header and footer print on every sheet, the footnotes
    // after the text.
    void printedHeaderFooterAndNotes()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ShowRecorder shows;
        QStringList lines;
        // 150 lines fill several sheets, so there are first, middle and last ones to look at.
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Line %1 of the page").arg(i);
        // The marker texts are single words that occur nowhere else on the page, so finding one on
        // a sheet tells which part was printed there. The note is attached to the last line.
        data_->WritePage(
            QStringLiteral("Texts/ORV.rtf"),
            QStringLiteral("{\\header\\pard Runninghead\\par}{\\footer\\pard Runningfoot\\par}") +
                lines.join(QStringLiteral("\\par ")) +
                QStringLiteral("{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Thenote}\\par"));
        Form3->Item(0)->click();
        // On the screen the header is not part of the page's text; it appears in print.
        QVERIFY(!Page().contains(QStringLiteral("Runninghead")));
        const QStringList sheets = PdfSheets(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        QVERIFY2(sheets.size() >= 3, qPrintable(QString::number(sheets.size())));
        for (const QString& sheet : sheets) {
            QVERIFY2(sheet.contains(QStringLiteral("Runninghead")), qPrintable(sheet));
            QVERIFY2(sheet.contains(QStringLiteral("Runningfoot")), qPrintable(sheet));
            // The header is above the text and the footer below it.
            QVERIFY(sheet.indexOf(QStringLiteral("Runninghead")) < sheet.indexOf(QStringLiteral("Line")));
            QVERIFY(sheet.indexOf(QStringLiteral("Runningfoot")) > sheet.lastIndexOf(QStringLiteral("Line")));
        }
        // The note stands after the whole text, so it is on the last sheet and not on the first.
        QVERIFY(sheets.back().contains(QStringLiteral("Thenote")));
        QVERIFY(!sheets.front().contains(QStringLiteral("Thenote")));
    }

    // A PAGE field in a running header or footer prints each sheet's number,
    // a NUMPAGES field the number of sheets; the page shows the saved ones.
    void printedPageNumbers_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("sheetText"); // %1: the sheet's number, %2: the sheets
        // The saved result is 7, a number that the first sheet does not have: printing the saved
        // text instead of the sheet's number would give "Sheet 7" and fail at once.
        QTest::newRow("page in the header")
            << "{\\header\\pard Sheet {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}"
            << "Sheet %1";
        // Four backslashes here are two in the file, which is RTF's way of writing one. The
        // field's instruction thus reads PAGE \* ARABIC, with a format switch and extra spaces
        // around it, and must still be taken as a page number.
        QTest::newRow("page of pages in the footer")
            << "{\\footer\\pard {\\field{\\*\\fldinst  PAGE \\\\* ARABIC }{\\fldrslt 1}} of "
               "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
            << "%1 of %2";
        // A page with a header of its own for the first sheet: that one prints "First", and the
        // numbered header starts with "Sheet 2" on the second.
        QTest::newRow("first page's own header") << "\\titlepg{\\headerf\\pard First}{\\header\\pard Sheet "
                                                    "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
                                                 << "Sheet %1";
    }

    void printedPageNumbers()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, parts);
        QFETCH(QString, sheetText);
        ShowRecorder shows;
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Line %1 of the page").arg(i);
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), parts + lines.join(QStringLiteral("\\par ")));
        Form3->Item(0)->click();
        const QStringList sheets = PdfSheets(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        QVERIFY2(sheets.size() >= 3, qPrintable(QString::number(sheets.size())));
        const bool firstOwn = parts.contains(QStringLiteral("headerf"));
        for (int sheet = 0; sheet < sheets.size(); ++sheet) {
            // Sheets count from 1 while the index counts from 0. With four sheets, "%1 of %2"
            // becomes "1 of 4" up to "4 of 4". A text without %2 is left as it is by the second
            // arg().
            const QString expected = firstOwn && sheet == 0 ? QStringLiteral("First")
                                                            : sheetText.arg(sheet + 1).arg(sheets.size());
            QVERIFY2(sheets[sheet].contains(expected), qPrintable(expected + u'\n' + sheets[sheet]));
        }
    }

    // Printing to a file suggests the user's documents folder and a file named
    // after the program shown.
    void printFileName_data()
    {
        // With an item selected the file takes its name, and with none the title of the catalogue.
        // Where there is no documents folder, the file goes into the home folder itself.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("documents"); // the user has a documents folder
        QTest::addColumn<QString>("name");
        QTest::newRow("a program") << 0 << true << "Documents/Orvanel.pdf";
        QTest::newRow("another") << 4 << true << "Documents/Specials and Deals!.pdf";
        QTest::newRow("none selected") << -1 << true << "Documents/Ondrel Professional Software.pdf";
        QTest::newRow("no documents folder") << 0 << false << "Orvanel.pdf";
    }

    void printFileName()
    {
#if defined(Q_OS_WIN)
        QSKIP("Windows names the documents folder itself, whatever HOME says");
#endif
        QFETCH(int, item);
        QFETCH(bool, documents);
        QFETCH(QString, name);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The documents folder is looked up through the home folder and the user's configuration,
        // which may name another folder. Both point into an empty temporary directory now, so the
        // settings of whoever runs the test have no say.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        if (documents)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        ShowRecorder shows;
        // Opening the catalogue sets the title that the row without a selection expects, and
        // clears the selection; an item is therefore chosen afterwards.
        Form3->OpenCatalogue();
        if (item >= 0)
            Form3->Item(item)->click();
        QString suggested;
        Form3->SetPrintDialog([&](QPrinter& printer) {
            suggested = printer.outputFileName();
            // Returning false cancels the printing: the suggested name is all that is wanted, and
            // no file is written.
            return false;
        });
        Form3->BitBtn3->click();
        // Put back before the comparison, because a failing QCOMPARE returns from the function and
        // later tests would then run with the temporary home.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        // Putting back a variable that was not set would leave it set but empty, so it is removed
        // instead.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(suggested, home.filePath(name));
    }

    // A table wider than the page box is narrowed to it, so paging down moves
    // the view down only.
    void pageDownStaysLeft()
    {
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("Line %1 of the page").arg(i);
        // The table's right edge is at 9600 twentieths of a point, that is 6.67 inches or 640
        // pixels at 96 to the inch, in a page box 390 pixels wide. The 60 lines after it give the
        // page something to scroll down.
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"),
                         QStringLiteral("\\trowd\\cellx4000\\cellx9600\\intbl left cell\\cell "
                                        "right cell of a table as wide as a sheet\\cell\\row\\pard ") +
                             lines.join(QStringLiteral("\\par ")));
        Form3->Item(0)->click();
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        Form3->RichEdit1->setFocus();
        // A range of 0 means that nothing sticks out at the right: the table was narrowed to the
        // box and not just cut off.
        QCOMPARE(Form3->RichEdit1->horizontalScrollBar()->maximum(), 0);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(Form3->RichEdit1, Qt::Key_PageDown);
        // The view must have moved down, or the check that it did not move sideways would prove
        // nothing.
        QVERIFY(Form3->RichEdit1->verticalScrollBar()->value() > 0);
        QCOMPARE(Form3->RichEdit1->horizontalScrollBar()->value(), 0);
        Form3->hide();
    }

    // Without a replacement the platform's print dialog is shown modally;
    // confirming it prints on the printer it was given.
    void printDialog_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printDialog()
    {
        QFETCH(bool, confirmed);
        ShowRecorder shows;
        const QString pdf = data_->Path(QStringLiteral("printed.pdf"));
        bool printDialogShown = false;
        // No SetPrintDialog here, so the platform's own dialog is made and reaches the recorder.
        // The callback sets up the dialog's printer, which must be the one that is printed on
        // afterwards: the PDF file appears only if it is.
        shows.whileOpen = [&](QDialog* dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
            printDialogShown = printDialog != nullptr;
            if (printDialog == nullptr)
                return int(QDialog::Rejected);
            printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            printDialog->printer()->setOutputFileName(pdf);
            return int(confirmed ? QDialog::Accepted : QDialog::Rejected);
        };
        Form3->BitBtn3->click();
        QVERIFY(printDialogShown);
        QCOMPARE(shows.errors, QStringList());
        // PdfPages gives -1 where there is no file to count, so the cancelled row checks that
        // nothing was printed. The confirmed one prints the box's first text, which fits on one
        // sheet.
        QCOMPARE(PdfPages(pdf), confirmed ? 1 : -1);
    }

    void printingFailureIsReported()
    {
        ShowRecorder shows;
        // The dialog is confirmed, but the folder for the file does not exist, so the printer
        // cannot start. That has to end in a message and not in silence.
        Form3->SetPrintDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(data_->Path(QStringLiteral("no such folder/printed.pdf")));
            return true;
        });
        Form3->BitBtn3->click();
        QCOMPARE(shows.errors, QStringList{QStringLiteral("The page could not be printed.")});
    }

private:
    // Prints the page shown to a PDF file; returns the file's name.
    QString PrintToPdf()
    {
        // Each call uses the same name, so a second print in one test replaces the first. The
        // directory belongs to the test, so tests do not see each other's files.
        const QString pdf = data_->Path(QStringLiteral("printed.pdf"));
        // Confirms without asking, after turning the printer into a PDF writer; the click on the
        // print button below then runs the program's normal path to the end before the name is
        // returned.
        Form3->SetPrintDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        Form3->BitBtn3->click();
        return pdf;
    }

    // Declared before the windows and therefore destroyed after them, the same order as in
    // cleanup().
    std::unique_ptr<InfoTestData> data_;
    // The information window and its viewer, made as the program's start
    // makes them.
    std::unique_ptr<TProgramWindows> windows_;
};

// Makes the main function with a QApplication, which widgets need, and runs the tests above. The
// class is defined in a source file and not in a header, so the code that Qt's moc generates for
// it has to be included below it.
QTEST_MAIN(InformationWindowTest)
#include "InformationWindowTest.moc"
