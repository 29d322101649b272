// Loading a card description: which encoding its bytes are read in and how
// its line endings come out.
#include "platform/qt/TextFile.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    // Every byte reads as the code page has it (as Qt reads it where it has
    // ICU, as on Linux) and writes back the same; a character the code page
    // lacks has no bytes.
    void windows1252EveryByte()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all += char(byte);
        const QString text = kelvaro::FromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x7F], QChar(0x7F));
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0x8E], QChar(0x017D));
        QCOMPARE(text[0x9F], QChar(0x0178));
        QCOMPARE(text[0xA0], QChar(0xA0));
        QStringDecoder icu("windows-1252");
        if (icu.isValid())
            QCOMPARE(text, QString(icu.decode(all)));
        QCOMPARE(kelvaro::ToWindows1252(text), std::optional<QByteArray>(all));
        QCOMPARE(kelvaro::ToWindows1252(QStringLiteral(u"\u6771")), std::nullopt);
        QCOMPARE(kelvaro::ToWindows1252(QStringLiteral(u"\u0100")), std::nullopt);
    }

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
