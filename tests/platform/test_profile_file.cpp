// The profile file: reads, writes that change one key only, and failures.
#include "Errors.h"
#include "ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using kelvaro::TIniFile;

namespace {

// Runs TIniFile on real files in a temporary directory and checks the value read, the exact bytes
// left on disk and the error of a write that cannot be done. ReadAll and WriteAll go around the
// class under test, so its reading and writing are each held against raw bytes. ReadAll gives an
// empty array for a file it cannot open, so a missing file and an empty one look alike to it. Qt
// Test calls init before each test function and data row, which removes the file; a row that needs
// one has it written first.
QByteArray ReadAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE leave the function they stand in with a bare return, so this has to return
// void. The file is closed as f goes out of scope, which puts the bytes on disk before the caller
// goes on.
void WriteAll(const QString& name, const QByteArray& data)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("Kelvaro.ini"));
        QFile::remove(file_);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray usual = "[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n";
        QTest::newRow("no file gives the default") << QByteArray("-") << "Main" << "Name" << "DEFAULT";
        QTest::newRow("exact names") << usual << "Main" << "Birthday" << "3/17/1972";
        QTest::newRow("names in any case") << usual << "mAIN" << "BIRTHDAY" << "3/17/1972";
        QTest::newRow("missing key") << usual << "Main" << "Age" << "DEFAULT";
        QTest::newRow("missing section") << usual << "Other" << "Name" << "DEFAULT";
        // A key that is present with nothing after the equals sign counts as found, so the default
        // must not replace it.
        QTest::newRow("present empty value is empty") << QByteArray("[Main]\nName=\n") << "Main" << "Name" << "";
        QTest::newRow("spaces around the value") << QByteArray("[Main]\r\nName =  Ada  \r\n") << "Main" << "Name"
                                                 << "Ada";
        // The three bytes before [Main] are the UTF-8 byte-order mark; read as part of the line,
        // they would keep the section name from matching.
        QTest::newRow("utf-8 text") << QByteArray("\xEF\xBB\xBF[Main]\nName=Zo\xC3\xAB \xE6\x9D\xB1\n") << "Main"
                                    << "Name" << QString::fromUtf8("Zo\xC3\xAB \xE6\x9D\xB1");
        // The search has to stay within its section: Name stands in [Other], ahead of a [Main]
        // that lacks it.
        QTest::newRow("a key of another section") << QByteArray("[Other]\nName=X\n[Main]\nBirthday=1/1/2000\n")
                                                  << "Main" << "Name" << "DEFAULT";
        QTest::newRow("longest value kept whole") << "[Main]\nName=" + QByteArray(2047, 'a') + "\n" << "Main"
                                                  << "Name" << QString(2047, QLatin1Char('a'));
        // With the row above this pins the limit from both sides: 2047 characters come back whole,
        // and of 3000 the first 2047.
        QTest::newRow("longer value cut to 2047") << "[Main]\nName=" + QByteArray(3000, 'b') + "\n" << "Main"
                                                  << "Name" << QString(2047, QLatin1Char('b'));
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        if (content != "-")
            WriteAll(file_, content);
        QCOMPARE(TIniFile(file_).ReadString(section, key, QStringLiteral("DEFAULT")), expected);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before"); // "-" for no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("creates the file") << QByteArray("-") << "Main" << "Name" << "Lena Parvik"
                                          << QByteArray("[Main]\nName=Lena Parvik\n");
        QTest::newRow("adds a key after the others")
            << QByteArray("[Main]\nName=Lena Parvik\n") << "Main" << "Birthday" << "3/17/1972"
            << QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n");
        QTest::newRow("changes only its own line")
            << QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n") << "Main" << "Name" << "Ada"
            << QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n");
        // The lookup ignores case, so "Name" finds NAME in [main]; the names on disk stay and just
        // the value changes.
        QTest::newRow("keeps the spelling of the file")
            << QByteArray("[main]\nNAME=Lena\nBirthday=3/17/1972\n") << "Main" << "Name" << "Ada"
            << QByteArray("[main]\nNAME=Ada\nBirthday=3/17/1972\n");
        QTest::newRow("writes an empty value")
            << QByteArray("[Main]\nName=Lena\n") << "Main" << "Name" << ""
            << QByteArray("[Main]\nName=\n");
        QTest::newRow("adds a section, other sections and comments stay")
            << QByteArray("; top\n\n\n[Other]\n\n; kept\nx=1\n") << "Main" << "Name" << "Ada"
            << QByteArray("; top\n\n\n[Other]\n\n; kept\nx=1\n\n\n[Main]\nName=Ada\n");
        // Keeping the other entries does not mean keeping their bytes: CR LF becomes LF, "x = 1"
        // becomes "x=1", and empty lines are put after [Other] and before [Main].
        QTest::newRow("a hand-laid file keeps every entry and comment in the library's layout")
            << QByteArray("[Other]\r\n; kept\r\nx = 1\r\n[Main]\r\nName=Lena\r\n") << "Main" << "Name" << "Ada"
            << QByteArray("[Other]\n\n; kept\nx=1\n\n\n[Main]\nName=Ada\n");
        QTest::newRow("utf-8 value") << QByteArray("-") << "Main" << "Name" << QString::fromUtf8("Zo\xC3\xAB")
                                     << QByteArray("[Main]\nName=Zo\xC3\xAB\n");
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        if (before != "-")
            WriteAll(file_, before);
        TIniFile(file_).WriteString(section, key, value);
        QCOMPARE(ReadAll(file_), after);
        // A new TIniFile reads the value back, so the answer cannot rest on state held by the
        // object that wrote it.
        QCOMPARE(TIniFile(file_).ReadString(section, key, QStringLiteral("DEFAULT")), value);
        // Nothing but the file itself is left in the directory.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Kelvaro.ini")});
    }

    // A write puts a new file in place in one step: a second name of the old
    // file still sees the old content, never a mixture.
    void writeReplacesTheFileAsAWhole()
    {
        const QByteArray before = "[Main]\nName=Lena\nBirthday=3/17/1972\n";
        WriteAll(file_, before);
        const QString link = dir_.filePath(QStringLiteral("old.ini"));
        // link() fails if the new name exists, and init removes only file_, so a leftover from a
        // stopped run of this test has to go first.
        QFile::remove(link);
        // A hard link gives the same file a second name. Writing into the file in place would show
        // "Ada" under both names; putting a new file under file_ leaves old.ini with "Lena".
        QVERIFY(::link(QFile::encodeName(file_).constData(), QFile::encodeName(link).constData()) == 0);
        TIniFile(file_).WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Ada"));
        QCOMPARE(ReadAll(link), before);
        QCOMPARE(ReadAll(file_), QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n"));
        // This name would otherwise stay in dir_, where write() expects to list Kelvaro.ini alone.
        QFile::remove(link);
    }

    void failedWrite_data()
    {
        QTest::addColumn<QString>("blocker"); // what stands in the way
        QTest::newRow("the name is a directory") << "directory";
        QTest::newRow("the parent is a file") << "parent file";
    }

    void failedWrite()
    {
        QFETCH(QString, blocker);
        QString target = file_;
        QTemporaryDir scratch;
        if (blocker == QLatin1String("directory")) {
            target = scratch.filePath(QStringLiteral("Kelvaro.ini"));
            // A directory now holds the very name the file needs. This blocker and the one below
            // stop root as well, which permission bits would not.
            QVERIFY(QDir().mkpath(target));
        } else {
            const QString parent = scratch.filePath(QStringLiteral("plain"));
            WriteAll(parent, "not a directory");
            // The path leads through a plain file, so nothing can be created beneath it.
            target = parent + QStringLiteral("/Kelvaro.ini");
        }
        const TIniFile ini(target);
        try {
            ini.WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Ada"));
            QFAIL("the write should fail");
        } catch (const kelvaro::EWriteError& e) {
            // The message ends in the full path, so both blockers are checked against their own
            // target.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + target);
        }
        // The read falls back to the default, and nothing else was created.
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("D")), QStringLiteral("D"));
        // The listing counts files, not directories: the blocking directory gives 0, and the file
        // "plain" gives 1. A temporary file left by the failed write would raise either number.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(), blocker == "directory" ? 0 : 1);
    }

private:
    QTemporaryDir dir_;
    QString file_;
};

// The guiless main sets up a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "test_profile_file.moc"
