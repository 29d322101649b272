// Printing the information page: the print dialog's range, order and
// selection, and printed text that reads as the page does (searchable,
// letter for letter, each line once). Reading the print needs pdftotext.
#include "info/Unit3.h"
#include "tests/info/InfoTestData.h"
#include "tests/info/PdfText.h"
#include "tests/support/Contrast.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>

using kelvaro::TForm3;
using kelvaro::test::InfoTestData;
using kelvaro::test::PdfSheets;
using kelvaro::test::PdfText;
using kelvaro::test::ShowRecorder;

namespace {

// A page of `lines` numbered paragraphs, "Line 1 of the page" and on.
QString NumberedLines(int lines)
{
    QStringList paragraphs;
    for (int i = 1; i <= lines; ++i)
        paragraphs << QStringLiteral("Line %1 of the page").arg(i);
    return paragraphs.join(QStringLiteral("\\par "));
}

// The numbers of the lines "Line N" in a text, in the order they stand.
QList<int> LineNumbers(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("Line (\\d+) of"));
    QList<int> numbers;
    for (auto it = line.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// A row of text of the bordered table below, at 100 dots an inch.
constexpr int kRowPixels = 24;

// A table of `rows` rows of three cells, each bordered on all four sides;
// every fifth row's first cell holds three lines; the cells' paragraphs are
// spaced as a word processor's often are.
QString BorderedRows(int rows)
{
    const QString border = QStringLiteral("\\brdrs\\brdrw20");
    QString row = QStringLiteral("\\trowd\\trgaph100");
    for (const int right : {3000, 6000, 9000})
        row += QStringLiteral("\\clbrdrt%1\\clbrdrl%1\\clbrdrb%1\\clbrdrr%1\\cellx%2").arg(border).arg(right);
    QString table;
    for (int i = 1; i <= rows; ++i) {
        table += row;
        const QString first = i % 5 == 0 ? QStringLiteral("Row %1 first\\line second\\line third").arg(i)
                                         : QStringLiteral("Row %1 first").arg(i);
        table +=
            QStringLiteral("\\pard\\intbl\\sa120\\sb240 %1\\cell Row %2 middle\\cell Row %2 last\\cell\\row ")
                .arg(first)
                .arg(i);
    }
    return table + QStringLiteral("\\pard After the table\\par");
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!kelvaro::test::HavePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        data_ = std::make_unique<InfoTestData>();
        window_ = std::make_unique<TForm3>();
    }

    void cleanup()
    {
        window_.reset();
        data_.reset();
    }

    // The range of the print dialog prints those sheets only, counted from
    // 1, as the whole print numbers them; a range past the end stops at the
    // last sheet.
    void pageRange_data()
    {
        QTest::addColumn<int>("from"); // 0: no range
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("sheets"); // from 1; -1: the last sheet
        // clang-format off
        QTest::newRow("2 to 3") << 2 << 3 << false << QList<int>{2, 3};
        QTest::newRow("one sheet") << 3 << 3 << false << QList<int>{3};
        QTest::newRow("1 to 1") << 1 << 1 << false << QList<int>{1};
        QTest::newRow("past the end") << 2 << 999 << false << QList<int>{2, 3, 4, -1};
        QTest::newRow("all") << 0 << 0 << false << QList<int>{1, 2, 3, 4, -1};
        QTest::newRow("2 to 3, last first") << 2 << 3 << true << QList<int>{3, 2};
        // clang-format on
    }

    void pageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, sheets);
        ShowRecorder shows;
        // Five sheets or a few more, whatever the fonts.
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), NumberedLines(220));
        window_->Item(0)->click();
        const QStringList whole = PdfSheets(PrintToPdf());
        QVERIFY2(whole.size() >= 5 && whole.size() <= 8, qPrintable(QString::number(whole.size())));
        if (sheets.back() == -1) {
            sheets.removeLast();
            for (int sheet = sheets.back() + 1; sheet <= whole.size(); ++sheet)
                sheets << sheet;
        }
        const QStringList printed = PdfSheets(PrintToPdf([&](QPrinter& printer) {
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        }));
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(printed.size(), sheets.size());
        for (int i = 0; i < sheets.size(); ++i)
            QCOMPARE(LineNumbers(printed[i]), LineNumbers(whole[sheets[i] - 1]));
    }

    // A range that holds none of the sheets prints nothing and says why.
    void rangePastTheLastSheet()
    {
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), NumberedLines(3));
        window_->Item(0)->click();
        const QString pdf = PrintToPdf([](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
        });
        QCOMPARE(shows.errors, QStringList{QStringLiteral(
                                   "There is nothing to print in the range chosen: the page has 1 sheet.")});
        QCOMPARE(kelvaro::test::PdfPages(pdf), -1);
    }

    // The dialog offers a range always, the selection only when text is
    // selected, and never a current page, which the page box does not have.
    void dialogChoices_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("text selected") << true;
    }

    void dialogChoices()
    {
        QFETCH(bool, selected);
        ShowRecorder shows;
        window_->Item(0)->click();
        if (selected) {
            QTextCursor cursor = window_->RichEdit1->textCursor();
            cursor.setPosition(0);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            window_->RichEdit1->setTextCursor(cursor);
        }
        QPrintDialog* seen = nullptr;
        bool range = false, selection = !selected, current = true;
        shows.whileOpen = [&](QDialog* dialog) {
            seen = qobject_cast<QPrintDialog*>(dialog);
            if (seen != nullptr) {
                range = seen->testOption(QAbstractPrintDialog::PrintPageRange);
                selection = seen->testOption(QAbstractPrintDialog::PrintSelection);
                current = seen->testOption(QAbstractPrintDialog::PrintCurrentPage);
            }
            return int(QDialog::Rejected);
        };
        window_->BitBtn3->click();
        QVERIFY(seen != nullptr);
        QVERIFY(range);
        QCOMPARE(selection, selected);
        QVERIFY(!current);
    }

    // Printing the selection prints the selected text only.
    void selectionPrinted()
    {
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), NumberedLines(40));
        window_->Item(0)->click();
        const QString page = window_->RichEdit1->toPlainText();
        QTextCursor cursor = window_->RichEdit1->textCursor();
        cursor.setPosition(int(page.indexOf(QStringLiteral("Line 12 "))));
        cursor.setPosition(int(page.indexOf(QStringLiteral("Line 15 "))), QTextCursor::KeepAnchor);
        window_->RichEdit1->setTextCursor(cursor);
        const QString text =
            PdfText(PrintToPdf([](QPrinter& printer) { printer.setPrintRange(QPrinter::Selection); }));
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(LineNumbers(text), (QList<int>{12, 13, 14}));
        QCOMPARE(window_->RichEdit1->toPlainText(), page);
    }

    // Each line of the page is printed once: a line that starts a sheet is
    // not also drawn, clipped away, at the foot of the sheet before; a table
    // row taller than a sheet breaks between its lines.
    void everyLineOnce_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("lines");
        QTest::newRow("plain") << NumberedLines(300) << 300;
        QTest::newRow("header and footer")
            << QStringLiteral("{\\header\\pard Runninghead\\par}{\\footer\\pard Runningfoot\\par}") +
                   NumberedLines(300)
            << 300;
        QTest::newRow("spaced paragraphs") << QStringLiteral("\\sa120\\sb60 ") + NumberedLines(300) << 300;
        QTest::newRow("table row taller than a sheet")
            << QStringLiteral("\\trowd\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx6000\\pard\\intbl ") +
                   NumberedLines(150) + QStringLiteral("\\cell\\row\\pard After\\par")
            << 150;
    }

    void everyLineOnce()
    {
        QFETCH(QString, page);
        QFETCH(int, lines);
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), page);
        window_->Item(0)->click();
        const QStringList sheets = PdfSheets(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        // About 60 lines fill a sheet.
        QVERIFY2(sheets.size() >= lines / 60, qPrintable(QString::number(sheets.size())));
        QList<int> expected;
        for (int i = 1; i <= lines; ++i)
            expected << i;
        QCOMPARE(LineNumbers(sheets.join(u'\n')), expected);
    }

    // A paragraph that starts a page starts a sheet.
    void pageBreakStartsASheet()
    {
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"),
                         QStringLiteral("Before the break\\par\\page After the break\\par"));
        window_->Item(0)->click();
        const QStringList sheets = PdfSheets(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(sheets.size(), 2);
        QVERIFY2(sheets[0].contains(QStringLiteral("Before the break")), qPrintable(sheets[0]));
        QVERIFY2(sheets[1].contains(QStringLiteral("After the break")), qPrintable(sheets[1]));
    }

    // Letters that a font joins into a ligature print as the letters, so
    // that the printed text can be searched and copied as the page reads.
    void plainLetters_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("spacing"); // the page's own, as RTF
        QTest::newRow("sans") << "DejaVu Sans"
                              << "";
        QTest::newRow("serif") << "DejaVu Serif"
                               << "";
        QTest::newRow("spaced by the page") << "DejaVu Sans"
                                            << "\\expndtw20 ";
    }

    void plainLetters()
    {
        QFETCH(QString, font);
        QFETCH(QString, spacing);
        ShowRecorder shows;
        const QString words = QStringLiteral("The files flow off the office fjord waffle");
        data_->WritePage(
            QStringLiteral("Texts/ORV.rtf"),
            QStringLiteral("{\\fonttbl{\\f1\\fswiss %1;}}\\f1 %2%3\\par").arg(font, spacing, words));
        window_->Item(0)->click();
        const QString text = PdfText(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        static const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
        QVERIFY2(!text.contains(ligature), qPrintable(text));
        QVERIFY2(text.simplified().contains(words), qPrintable(text));
    }

    // Characters no installed font has show as boxes on screen and on
    // paper, and the PDF holds them, so that it can be searched for them.
    void missingCharacters_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("system"); // a QFontDatabase::WritingSystem
        QTest::newRow("Korean") << "\\u54620?\\u44397?\\u50612?"
                                << QString::fromUtf8("\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4")
                                << int(QFontDatabase::Korean);
        QTest::newRow("Chinese") << "\\u20013?\\u25991?" << QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87")
                                 << int(QFontDatabase::SimplifiedChinese);
    }

    void missingCharacters()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QFETCH(int, system);
        if (!QFontDatabase::families(QFontDatabase::WritingSystem(system)).isEmpty())
            QSKIP("A font for these characters is installed");
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"),
                         QStringLiteral("{\\fonttbl{\\f1\\fnil\\fcharset129 Batang;}}\\f1\\fs28\\uc1 ") +
                             rtf + QStringLiteral(" Words\\par"));
        window_->Item(0)->click();
        QCOMPARE(window_->RichEdit1->toPlainText(), text + QStringLiteral(" Words"));
        const QString printed = PdfText(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        QVERIFY2(printed.contains(text + QStringLiteral(" Words")), qPrintable(printed));

        // Each character's place on screen holds the lines of a box.
        window_->resize(window_->size());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QImage page = window_->RichEdit1->viewport()->grab().toImage();
        const QTextLayout* layout = window_->RichEdit1->document()->firstBlock().layout();
        const QTextLine line = layout->lineAt(0);
        const QPointF origin = layout->position();
        for (int i = 0; i < text.size(); ++i) {
            const int left = int(origin.x() + line.cursorToX(i)),
                      right = int(origin.x() + line.cursorToX(i + 1));
            int dark = 0;
            for (int y = int(origin.y() + line.y()); y < int(origin.y() + line.y() + line.height()); ++y)
                for (int x = left; x < right; ++x)
                    dark += qGray(page.pixel(x, y)) < 128;
            QVERIFY2(dark >= right - left,
                     qPrintable(QStringLiteral("character %1: %2 dark pixels").arg(i).arg(dark)));
        }
        window_->hide();
    }

    // More such characters than one font of boxes holds, none of them next
    // to another in Unicode: every one is in the PDF.
    void manyMissingCharacters()
    {
        if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
            QSKIP("A font for these characters is installed");
        ShowRecorder shows;
        QString rtf, text;
        for (int i = 0; i < 9000; ++i) {
            const char16_t c = char16_t(0x4E00 + 2 * i);
            rtf += QStringLiteral("\\u%1?").arg(int(c));
            text += QChar(c);
            if (i % 40 == 39) {
                rtf += QStringLiteral("\\par ");
                text += u'\n';
            }
        }
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), QStringLiteral("\\uc1 ") + rtf);
        window_->Item(0)->click();
        QString printed = PdfText(PrintToPdf());
        QCOMPARE(shows.errors, QStringList());
        printed.remove(QRegularExpression(QStringLiteral("\\s")));
        text.remove(u'\n');
        QCOMPARE(printed.size(), text.size());
        QVERIFY(printed == text);
    }

    // Under a dark palette the page still prints as paper takes it: its
    // text black, not in the palette's light text colour.
    void blackOnPaperUnderADarkPalette()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        const auto restore =
            qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
        QApplication::setPalette(kelvaro::test::DarkPalette());
        window_ = std::make_unique<TForm3>();
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), QStringLiteral("\\fs48 Words of the page\\par"));
        window_->Item(0)->click();
        const QString pdf = PrintToPdf();
        QCOMPARE(shows.errors, QStringList());
        const QString sheet = data_->Path(QStringLiteral("sheet"));
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("50"),
                                    QStringLiteral("-singlefile"), pdf, sheet}),
                 0);
        const QImage picture(sheet + QStringLiteral(".pgm"));
        QVERIFY(!picture.isNull());
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
    }

    // A table broken across sheets breaks between its rows: the last row of
    // a sheet ends with its bottom border right below its text, the first
    // row of the next starts with its top border, and each row's text is
    // printed once, whole.
    void tableBrokenBetweenRows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        ShowRecorder shows;
        data_->WritePage(QStringLiteral("Texts/ORV.rtf"), BorderedRows(80));
        window_->Item(0)->click();
        const QString pdf = PrintToPdf();
        QCOMPARE(shows.errors, QStringList());
        const QStringList sheets = PdfSheets(pdf);
        QVERIFY2(sheets.size() >= 3, qPrintable(QString::number(sheets.size())));
        QList<int> expected, printed;
        static const QRegularExpression cell(QStringLiteral("Row (\\d+) (first|middle|last)"));
        for (int i = 1; i <= 80; ++i)
            expected << i << i << i;
        for (auto it = cell.globalMatch(sheets.join(u'\n')); it.hasNext();)
            printed << it.next().captured(1).toInt();
        std::sort(printed.begin(), printed.end());
        QCOMPARE(printed, expected);
        for (int sheet = 1; sheet < 3; ++sheet) {
            const Ink foot = InkOf(SheetPicture(pdf, sheet));
            const Ink top = InkOf(SheetPicture(pdf, sheet + 1));
            QVERIFY2(foot.lastIsRule, qPrintable(QStringLiteral("no bottom border on sheet %1").arg(sheet)));
            QVERIFY2(foot.bottom - foot.lastText < kRowPixels,
                     qPrintable(QStringLiteral("sheet %1 ends %2 pixels below its text")
                                    .arg(sheet)
                                    .arg(foot.bottom - foot.lastText)));
            QVERIFY2(top.firstIsRule, qPrintable(QStringLiteral("no top border on sheet %1").arg(sheet + 1)));
        }
    }

private:
    // The sheet `number` (from 1) of the printed file, at 100 dots an inch in
    // grey.
    QImage SheetPicture(const QString& pdf, int number)
    {
        const QString sheet = data_->Path(QStringLiteral("sheet-%1").arg(number));
        const QString page = QString::number(number);
        if (QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"),
                               QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                               QStringLiteral("-singlefile"), pdf, sheet}) != 0)
            return {};
        return QImage(sheet + QStringLiteral(".pgm"));
    }

    // Where a sheet's ink is: its lowest and highest rows of dark pixels,
    // whether each is a rule (dark across the ink's whole width, as a
    // table's border), and the lowest row where letters start.
    struct Ink {
        int top = -1, bottom = -1, lastText = -1;
        bool firstIsRule = false, lastIsRule = false;
    };
    static Ink InkOf(const QImage& picture)
    {
        const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 160; };
        int left = picture.width(), right = -1;
        Ink ink;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (dark(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ink.bottom = y;
                    if (ink.top < 0)
                        ink.top = y;
                }
        if (right < 0)
            return ink;
        const auto rule = [&](int y) {
            int count = 0;
            for (int x = left; x <= right; ++x)
                count += dark(x, y);
            return count > 0.9 * (right - left + 1);
        };
        // Letters have dark pixels under light ones in the rows where they
        // start; the table's upright borders do not.
        const auto lettersStart = [&](int y) {
            for (int x = left + 3; x <= right - 3; ++x)
                if (y > 0 && dark(x, y) && !dark(x, y - 1))
                    return true;
            return false;
        };
        ink.firstIsRule = rule(ink.top);
        ink.lastIsRule = rule(ink.bottom) || rule(ink.bottom - 1);
        for (int y = ink.bottom; y >= ink.top && ink.lastText < 0; --y)
            if (!rule(y) && !rule(y + 1) && lettersStart(y))
                ink.lastText = y;
        return ink;
    }

    // Prints the page shown to a PDF file after `setUp` has set the printer
    // up as the print dialog would; returns the file's name.
    QString PrintToPdf(const std::function<void(QPrinter&)>& setUp = {})
    {
        const QString pdf = data_->Path(QStringLiteral("printed-%1.pdf").arg(++prints_));
        window_->SetPrintDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (setUp)
                setUp(printer);
            return true;
        });
        window_->BitBtn3->click();
        return pdf;
    }

    std::unique_ptr<InfoTestData> data_;
    std::unique_ptr<TForm3> window_;
    int prints_ = 0;
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
