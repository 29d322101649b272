// Pages as word processors and converters write them, printed by Kelvaro:
// every word that the word processor prints of a page is in Kelvaro's print.
// The pages and the word processor's words come from
// tools/rtfpages/make-pages.sh; reading Kelvaro's print needs pdftotext.
#include "info/PagePrinter.h"
#include "platform/rtf/RtfDocument.h"
#include "tests/info/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// The words of a text as pdftotext gives it, each sheet's apart: the runs of
// letters and digits, in the compatibility form (ligatures as their
// letters), so that a note's number set against its word counts apart as it
// does in the other print. A word broken at a line's end with a hyphen is
// joined with its rest.
QList<QStringList> SheetWords(const QString& text)
{
    static const QRegularExpression brokenAtLineEnd(QStringLiteral("(\\p{L})-\\s*\\n\\s*(\\p{L})"));
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"));
    QList<QStringList> sheets;
    QString joined = text.normalized(QString::NormalizationForm_KC);
    joined.replace(brokenAtLineEnd, QStringLiteral("\\1\\2"));
    for (const QString& sheet : joined.split(u'\f')) {
        const QStringList words = sheet.split(between, Qt::SkipEmptyParts);
        if (!words.isEmpty())
            sheets << words;
    }
    return sheets;
}

QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class PrintedPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!kelvaro::test::HavePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void everyWordPrinted_data()
    {
        QTest::addColumn<QString>("page");
        const QDir pages(QStringLiteral(KELVARO_RTF_PAGES));
        const QStringList names = pages.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 9);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << pages.filePath(name);
    }

    // Each of the word processor's sheets is whole when all its words are in
    // Kelvaro's print; a word counts as often as it is printed.
    void everyWordPrinted()
    {
        QFETCH(QString, page);
        QTextDocument document;
        kelvaro::LoadRtfFile(page, document);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        kelvaro::PrintPage(document, printer);

        QHash<QString, int> printed;
        for (const QStringList& sheet : SheetWords(kelvaro::test::PdfText(pdf)))
            for (const QString& word : sheet)
                ++printed[word];
        QVERIFY(!printed.isEmpty());

        const QString expectedName = page.chopped(4) + QStringLiteral(".txt");
        const QList<QStringList> sheets = SheetWords(ReadText(expectedName));
        QVERIFY2(!sheets.isEmpty(), qPrintable(expectedName));
        QStringList missing;
        int words = 0, kept = 0, whole = 0;
        for (const QStringList& sheet : sheets) {
            bool sheetWhole = true;
            for (const QString& word : sheet) {
                ++words;
                if (printed.value(word) > 0) {
                    --printed[word];
                    ++kept;
                } else {
                    missing << word;
                    sheetWhole = false;
                }
            }
            whole += sheetWhole;
        }
        qInfo("%s: %d of %d words kept, %d of %d sheets whole; missing: %s",
              qPrintable(QFileInfo(page).fileName()), kept, words, whole, int(sheets.size()),
              qPrintable(missing.join(u' ')));
        QCOMPARE(missing, QStringList());
    }
};

QTEST_MAIN(PrintedPagesTest)
#include "PrintedPagesTest.moc"
