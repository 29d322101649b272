// Loading a card description: which encoding its bytes are read in and how
// its line endings come out.
#include "platform/qt/TextFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void loadsEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("UTF-8, CR LF") << QByteArray("Ren\xc3\xa9" "e\r\nDupr\xc3\xa9\r\n")
                                      << QStringLiteral(u"Renée\nDupré\n");
        QTest::newRow("UTF-8 after a byte-order mark, CR") << QByteArray("\xef\xbb\xbf" "caf\xc3\xa9\rx")
                                                           << QStringLiteral(u"café\nx");
        QTest::newRow("Windows-1252") << QByteArray("\x93" "caf\xe9\x94\n") << QStringLiteral(u"“café”\n");
        // A last byte that would begin a UTF-8 sequence ends no sequence: the
        // file is not UTF-8, and that byte is a character of its own.
        QTest::newRow("Windows-1252, ending in a lead byte") << QByteArray("the caf\xe9")
                                                             << QStringLiteral(u"the café");
        QTest::newRow("UTF-8 cut in its last character") << QByteArray("Ren\xc3\xa9" "e Dupr\xc3")
                                                         << QStringLiteral(u"RenÃ©e DuprÃ");
        QTest::newRow("a lone four-byte lead at the end") << QByteArray("x\xf0") << QStringLiteral(u"xð");
        QTest::newRow("empty") << QByteArray() << QString();
        // clang-format on
    }

    void loadsEveryCharacter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(dir_.isValid());
        QFile file(dir_.filePath(QStringLiteral("6D.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        QCOMPARE(kelvaro::LoadTextFile(file.fileName()), text);
    }
};

QTEST_MAIN(TestTextFile)
#include "TextFileTest.moc"
