// Loading a card description: which encoding its bytes are read in, how its
// line endings come out, and which texts are refused because the text box
// would take long to lay them out.
#include "platform/qt/TextFile.h"
#include "platform/core/Errors.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // The description file holding `bytes`; the empty name when it cannot be
    // written.
    QString Write(const QByteArray& bytes)
    {
        QFile file(dir_.filePath(QStringLiteral("6D.txt")));
        if (!dir_.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return {};
        return file.fileName();
    }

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
        const QString file = Write(bytes);
        QVERIFY(!file.isEmpty());
        QCOMPARE(kelvaro::LoadTextFile(file), text);
    }

    // Each bound lets its largest text through and refuses one character
    // more, naming the line.
    void refusesTextsTooSlowToShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why"); // empty: the text loads
        const auto word = [](qsizetype letters, char letter = 'a') { return QByteArray(letters, letter); };
        const QByteArray accent = "\xcc\x81";          // U+0301, a combining acute accent
        const QByteArray musical = "\xf0\x9d\x85\xa7"; // U+1D167, a combining mark past U+FFFF
        const QString longWord =
            QStringLiteral("Line %1 has a word of more than 2000 characters, with no place to break it");
        const QString longLine = QStringLiteral("Line %1 holds more than 10000 characters");
        const QString heavyLetter =
            QStringLiteral("Line 1 has a letter of more than 31 characters (a letter and its accents)");
        const QString manyLines = QStringLiteral("It holds more than 20000 lines");
        // clang-format off
        QTest::newRow("word of 2000 letters") << word(2000) + " " + word(2000) << QString();
        QTest::newRow("word of 2001 letters") << "x " + word(2001) + " y" << longWord.arg(1);
        QTest::newRow("word of 2001 letters on line 3") << "a\nb\r\n" + word(2001) << longWord.arg(3);
        QTest::newRow("2001 NUL bytes") << word(2001, '\0') << longWord.arg(1);
        QTest::newRow("word of 2000 letters ended by five spaces") << word(2000) + "     " + word(2000) << QString();
        QTest::newRow("3000 ideographs, each a place to break")
            << QByteArray("\xe4\xb8\x80").repeated(3000) << QString();
        QTest::newRow("line of 10000 characters") << (word(9) + " ").repeated(1000) << QString();
        QTest::newRow("line of 10001 characters") << "\n" + (word(9) + " ").repeated(1000) + "x\n" << longLine.arg(2);
        QTest::newRow("1 MiB of NUL bytes on one line") << word(1 << 20, '\0') << longLine.arg(1);
        QTest::newRow("letter with 30 accents") << "a" + accent.repeated(30) << QString();
        QTest::newRow("letter with 31 accents") << "a" + accent.repeated(31) << heavyLetter;
        QTest::newRow("letter with 30 marks past U+FFFF") << "a" + musical.repeated(30) << QString();
        QTest::newRow("letter with 31 marks past U+FFFF") << "a" + musical.repeated(31) << heavyLetter;
        QTest::newRow("20000 lines") << QByteArray("line\n").repeated(20000) << QString();
        QTest::newRow("20000 lines, the last unended") << QByteArray("line\n").repeated(19999) + "line" << QString();
        QTest::newRow("20001 lines") << QByteArray("line\n").repeated(20000) + "x" << manyLines;
        QTest::newRow("20001 empty lines ended by CR") << QByteArray(20001, '\r') << manyLines;
        // clang-format on
    }

    void refusesTextsTooSlowToShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString file = Write(bytes);
        QVERIFY(!file.isEmpty());
        try {
            const QString text = kelvaro::LoadTextFile(file);
            QVERIFY2(why.isEmpty(), "the text was loaded");
            QCOMPARE(text.size(), QString::fromUtf8(bytes).replace(u'\r', u'\n').size());
        } catch (const kelvaro::EFOpenError& e) {
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("Cannot open file %1. %2").arg(QDir::toNativeSeparators(file), why));
        }
    }
};

QTEST_MAIN(TestTextFile)
#include "TextFileTest.moc"
