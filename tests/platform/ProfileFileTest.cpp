// The profile file: reads, writes that change one key only, and failures.
#include "platform/qt/ProfileFile.h"
#include "platform/core/Errors.h"
#include "tests/support/AsUser.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
// Links, permission bits, locks and size limits as POSIX has them; Windows
// runs the rest, and its own read-only files.
#if !defined(Q_OS_WIN)
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using kelvaro::TIniFile;

namespace {

// A file that can't be opened gives the same empty result as an empty file, so comparing with this
// proves something only where the expected bytes are not empty.
QByteArray ReadAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of a literal, NUL bytes included.
template <std::size_t N> QByteArray Bytes(const char (&text)[N])
{
    // N counts the NUL that ends a literal, so it is left out. The length is given because a
    // QByteArray made from a bare pointer would stop at the first NUL: "\0tail" would come out
    // empty instead of five bytes long.
    return QByteArray(text, N - 1);
}

QByteArray Utf16(const char16_t* text, bool bigEndian)
{
    QStringEncoder encoder(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE);
    return encoder.encode(QStringView(text).toString());
}

#if !defined(Q_OS_WIN)
// What an open descriptor reads from its start: the file it was opened on,
// whatever name it now has.
QByteArray ReadOpen(int fd)
{
    // Reads up to 4096 bytes, more than the files compared this way hold. pread takes its own
    // offset, so the result does not depend on where the descriptor stands.
    QByteArray data(4096, '\0');
    const ssize_t n = ::pread(fd, data.data(), static_cast<size_t>(data.size()), 0);
    // A failed read gives -1 and ends as an empty result, which no caller expects, so it shows as
    // a failed comparison.
    data.truncate(n < 0 ? 0 : n);
    return data;
}
#endif

// The whole text of the error a failed write raises. The tests compare it word for word, so a
// change of wording in the program has to be made here too.
QString Unable(const QString& file, const QString& reason)
{
    return QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(file) + QStringLiteral(". ") +
           reason;
}

// The reason for a file that is there but can't be read. It goes inside Unable: the folder case
// gives "Unable to write to …/Kelvaro.ini. It exists but could not be read, so it is not written
// over. The name is a folder, not a file."
QString Unread(const QString& reason)
{
    return QStringLiteral("It exists but could not be read, so it is not written over. ") + reason;
}

// Puts a file in place as another program would have left it, replacing earlier content. The
// checks return from this helper only: when one fails the test is marked failed, but the caller
// goes on.
void WriteAll(const QString& name, const QByteArray& data)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The write may still be in the QFile's buffer here. The bytes are in the file once f is
    // destroyed at the end of the helper, so callers can read it straight after.
    QCOMPARE(f.write(data), data.size());
}

} // namespace

// The tests share one directory and one file name in it. Several of them compare the full list of
// files in that directory, so a test that puts another file there has to remove it before it ends.
class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row starts
    // without the file the row before it left. It removes a file or a link, but not a folder: a
    // test that makes a folder of this name removes it itself.
    void init()
    {
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("Kelvaro.ini"));
        QFile::remove(file_);
    }

    void read_data()
    {
        // "-" is needed as a marker because empty bytes would mean a file that exists and is
        // empty, which is another case.
        QTest::addColumn<QByteArray>("content"); // "-" for no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // "DEFAULT" is what the test passes as the fallback, and it stands in none of the
        // contents. A row expecting it therefore proves that nothing was found, while an empty
        // expected value proves that the key was found with nothing in it.
        const QByteArray usual = "[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n";
        // clang-format off
        QTest::newRow("no file gives the default") << QByteArray("-") << "Main" << "Name" << "DEFAULT";
        QTest::newRow("exact names") << usual << "Main" << "Birthday" << "3/17/1972";
        QTest::newRow("names in any case") << usual << "mAIN" << "BIRTHDAY" << "3/17/1972";
        QTest::newRow("missing key") << usual << "Main" << "Age" << "DEFAULT";
        QTest::newRow("missing section") << usual << "Other" << "Name" << "DEFAULT";
        QTest::newRow("present empty value is empty") << QByteArray("[Main]\nName=\n") << "Main" << "Name" << "";
        // Spaces before the equals sign are not part of the key, and spaces around the value and
        // the CR of the line end are not part of the value.
        QTest::newRow("spaces around the value") << QByteArray("[Main]\r\nName =  Ada  \r\n") << "Main" << "Name"
                                                 << "Ada";
        // The three bytes at the start are the UTF-8 signature. If they were taken as text, the
        // first line would not begin with a bracket and the section would not be found.
        QTest::newRow("utf-8 text") << QByteArray("\xEF\xBB\xBF[Main]\nName=Zo\xC3\xAB \xE6\x9D\xB1\n") << "Main"
                                    << "Name" << QString::fromUtf8("Zo\xC3\xAB \xE6\x9D\xB1");
        QTest::newRow("a key of another section") << QByteArray("[Other]\nName=X\n[Main]\nBirthday=1/1/2000\n")
                                                  << "Main" << "Name" << "DEFAULT";
        // The longest value that is returned in full has 2047 characters. The last row goes past
        // that bound: of 3000 characters the first 2047 are returned, and it is no error.
        QTest::newRow("longest value kept whole") << "[Main]\nName=" + QByteArray(2047, 'a') + "\n" << "Main"
                                                  << "Name" << QString(2047, QLatin1Char('a'));
        QTest::newRow("quoted value") << QByteArray("[Main]\nBirthday=\"3/17/1972\"\n") << "Main" << "Birthday"
                                      << "3/17/1972";
        // Outer spaces go first, then one pair of quotes. What stood between the quotes is not
        // trimmed again, so quoting is how a value keeps spaces at its ends.
        QTest::newRow("quotes inside spaces") << QByteArray("[Main]\nName = \" Ada \" \n") << "Main" << "Name"
                                              << " Ada ";
        // One pair is taken off and no more. A write depends on this when it puts an extra pair
        // around a value that is itself in quotes.
        QTest::newRow("one pair only") << QByteArray("[Main]\nName=\"\"Ada\"\"\n") << "Main" << "Name"
                                       << "\"Ada\"";
        QTest::newRow("empty quotes") << QByteArray("[Main]\nName=\"\"\n") << "Main" << "Name" << "";
        // A single quote can't be both the opening and the closing one, so a value one character
        // long stays as it is.
        QTest::newRow("a lone quote") << QByteArray("[Main]\nName=\"\n") << "Main" << "Name" << "\"";
        QTest::newRow("a quote at one end") << QByteArray("[Main]\nName=\"Ada\n") << "Main" << "Name" << "\"Ada";
        // Only the first and the last character are looked at, so the quote in the middle neither
        // ends the value nor is removed: "a"b" gives a"b.
        QTest::newRow("quotes inside") << QByteArray("[Main]\nName=\"a\"b\"\n") << "Main" << "Name" << "a\"b";
        QTest::newRow("single quotes stay") << QByteArray("[Main]\nName='Ada'\n") << "Main" << "Name" << "'Ada'";
        QTest::newRow("longer value cut to 2047") << "[Main]\nName=" + QByteArray(3000, 'b') + "\n" << "Main"
                                                  << "Name" << QString(2047, QLatin1Char('b'));
        // clang-format on
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // For "-" there is nothing to do, since init has already removed the file.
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
        // The expected file is compared byte for byte, so a row also covers the lines that the
        // write should leave alone.
        QTest::addColumn<QByteArray>("after");

        // clang-format off
        QTest::newRow("creates the file") << QByteArray("-") << "Main" << "Name" << "Lena Parvik"
                                          << QByteArray("[Main]\nName=Lena Parvik\n");
        // A new key goes on its own line after the last key of its section, not at the top and not
        // in order of name.
        QTest::newRow("adds a key after the others")
            << QByteArray("[Main]\nName=Lena Parvik\n") << "Main" << "Birthday" << "3/17/1972"
            << QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n");
        QTest::newRow("changes only its own line")
            << QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n") << "Main" << "Name" << "Ada"
            << QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n");
        // Section and key are matched without regard to case, and the names in the file are left
        // as they stand. Only the text after the equals sign is replaced.
        QTest::newRow("keeps the spelling of the file")
            << QByteArray("[main]\nNAME=Lena\nBirthday=3/17/1972\n") << "Main" << "Name" << "Ada"
            << QByteArray("[main]\nNAME=Ada\nBirthday=3/17/1972\n");
        QTest::newRow("writes an empty value")
            << QByteArray("[Main]\nName=Lena\n") << "Main" << "Name" << ""
            << QByteArray("[Main]\nName=\n");
        // A section that is missing is added at the end of the file. The blank lines and comments
        // before it are not tidied.
        QTest::newRow("adds a section, other sections and comments stay")
            << QByteArray("; top\n\n\n[Other]\n\n; kept\nx=1\n") << "Main" << "Name" << "Ada"
            << QByteArray("; top\n\n\n[Other]\n\n; kept\nx=1\n[Main]\nName=Ada\n");
        // The two spaces after the equals sign stay, while the one after Lena goes: what is
        // replaced runs from the first character of the value up to the line end, and the CR LF
        // itself is kept.
        QTest::newRow("a hand-laid file keeps every byte but the value")
            << QByteArray("[Other]\r\n; kept\r\nx = 1\r\n[Main]\r\nName =  Lena \r\n") << "Main" << "Name"
            << "Ada" << QByteArray("[Other]\r\n; kept\r\nx = 1\r\n[Main]\r\nName =  Ada\r\n");
        // Each CR and each LF becomes one space, so the LF gives one and the CR LF gives two. A
        // name that contains line breaks thus can't add a key or a section of its own.
        QTest::newRow("line breaks in the value become spaces")
            << QByteArray("[Main]\nName=Lena\n") << "Main" << "Name" << QString("Eve\nBirthday=1/1/1900\r\n[Evil]")
            << QByteArray("[Main]\nName=Eve Birthday=1/1/1900  [Evil]\n");
        // A read takes off one pair of quotes. A value that begins and ends with quotes is written
        // with another pair around it, so ""Bob"" reads back as "Bob".
        QTest::newRow("a quoted value keeps its quotes") << QByteArray("[Main]\nName=Lena\n") << "Main" << "Name"
            << "\"Bob\"" << QByteArray("[Main]\nName=\"\"Bob\"\"\n");
        // This value ends with a quote but does not begin with one. A read would take nothing off,
        // so no pair is added.
        QTest::newRow("a quote inside is written as it is") << QByteArray("[Main]\nName=Lena\n") << "Main"
            << "Name" << "Bob \"B\"" << QByteArray("[Main]\nName=Bob \"B\"\n");
        // A new file is written as UTF-8 without a signature.
        QTest::newRow("utf-8 value") << QByteArray("-") << "Main" << "Name" << QString::fromUtf8("Zo\xC3\xAB")
                                     << QByteArray("[Main]\nName=Zo\xC3\xAB\n");
        // clang-format on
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
        // The value read back is the one written with its line breaks turned to spaces and its
        // outer spaces gone. For the row with line breaks that is "Eve Birthday=1/1/1900  [Evil]".
        QCOMPARE(TIniFile(file_).ReadString(section, key, QStringLiteral("DEFAULT")),
                 kelvaro::OneLine(value).trimmed());
        // Nothing but the file itself is left in the directory.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Kelvaro.ini")});
    }

#if !defined(Q_OS_WIN)
    // A write puts a new file in place in one step: a reader that has the old
    // file open still sees the old content, never a mixture.
    void writeReplacesTheFileAsAWhole()
    {
        // The old content is kept here to compare with what the open descriptor reads once the
        // write is done.
        const QByteArray before = "[Main]\nName=Lena\nBirthday=3/17/1972\n";
        WriteAll(file_, before);
        // Opened before the write, the descriptor stays with the file it was opened on even when
        // another file takes over the name. Had the write changed that file in place, the read
        // below would give the new bytes.
        const int reader = ::open(QFile::encodeName(file_).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(reader >= 0);
        TIniFile(file_).WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Ada"));
        QCOMPARE(ReadOpen(reader), before);
        ::close(reader);
        QCOMPARE(ReadAll(file_), QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n"));
    }

    // The user's other names of the settings file (hard links) stay names of
    // the same file, which holds the new content, and its extended
    // attributes stay.
    void otherNamesAndAttributesKept()
    {
        WriteAll(file_, "[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n");
        const QByteArray path = QFile::encodeName(file_);
        // Not all file systems take user attributes. Where setting one fails, the rest of the test
        // still runs and only the check of the attribute is left out. The 4 is the length of
        // "mine" without its NUL.
        const bool attributes = ::setxattr(path.constData(), "user.note", "mine", 4, 0) == 0;
        const QString other = dir_.filePath(QStringLiteral("my-settings.ini"));
        // After this both names stand for one file. Putting a new file in place under one of them
        // would leave the other with the old content, so a file with several names has to be
        // written in place.
        QVERIFY(::link(path.constData(), QFile::encodeName(other).constData()) == 0);
        struct stat before {};
        QCOMPARE(::stat(path.constData(), &before), 0);
        TIniFile(file_).WriteStrings("Main", {{"Name", "Ada"}, { "Birthday", "1/2/2000" }});
        const QByteArray after = "[Main]\nName=Ada\nBirthday=1/2/2000\n";
        QCOMPARE(ReadAll(file_), after);
        QCOMPARE(ReadAll(other), after);
        struct stat now {};
        QCOMPARE(::stat(path.constData(), &now), 0);
        // The same inode number shows that the file itself was rewritten. Equal content under both
        // names would not show it, as two separate files could hold the same bytes.
        QCOMPARE(now.st_ino, before.st_ino);
        QCOMPARE(int(now.st_nlink), 2);
        if (attributes) {
            char note[8] = {};
            // getxattr returns the length of the stored value, so 4 means the note is still there
            // in full length.
            QCOMPARE(int(::getxattr(path.constData(), "user.note", note, sizeof note)), 4);
        }
        // The directory is shared, and later tests expect to find nothing but the settings file in
        // it.
        QVERIFY(QFile::remove(other));
    }
#endif

    // What a close writes (the name as read, then a new birthday) to files
    // laid out by hand or by other programs: every byte but the two values
    // stays, in the file's own line ends and encoding.
    void closeKeepsTheRestOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The name column has two uses: it is what the first read should give, and then it is
        // written back, as a close does with a name nobody changed.
        QTest::addColumn<QString>("name"); // as read before the write
        QTest::addColumn<QByteArray>("after");

        // clang-format off
        QTest::newRow("comment after the last key")
            << Bytes("[Main]\nName=Lena\nBirthday=3/17/1972\n; mine\n") << "Lena"
            << Bytes("[Main]\nName=Lena\nBirthday=1/2/2000\n; mine\n");
        // Writing the value that is already there leaves its line untouched, even the spaces and
        // the tab behind it. The birthday does change, so the space after it goes while the one
        // before it stays.
        QTest::newRow("spaces around an unchanged value")
            << Bytes("[Main]\nName =  Lena  \t\nBirthday= 3/17/1972 \n") << "Lena"
            << Bytes("[Main]\nName =  Lena  \t\nBirthday= 1/2/2000\n");
        // The quotes around the unchanged name stay. The new birthday replaces the old one
        // together with its quotes, and it needs none of its own.
        QTest::newRow("quotes around an unchanged value")
            << Bytes("[Main]\nName=\"Lena\"\nBirthday=\"3/17/1972\"\n") << "Lena"
            << Bytes("[Main]\nName=\"Lena\"\nBirthday=1/2/2000\n");
        // The added line takes the line ends of the file. A bare LF would leave a file of mixed
        // line ends.
        QTest::newRow("CR LF line ends")
            << Bytes("[Main]\r\nName=Lena\r\n") << "Lena" << Bytes("[Main]\r\nName=Lena\r\nBirthday=1/2/2000\r\n");
        // The new key goes right after the last line that is a key, Name, and not at the end of
        // the section. The blank line and the words below it keep their place before the next
        // section.
        QTest::newRow("lines without an equals sign")
            << Bytes("[Main]\nsome words\nName=Lena\n\nmore words\n[Next]\n") << "Lena"
            << Bytes("[Main]\nsome words\nName=Lena\nBirthday=1/2/2000\n\nmore words\n[Next]\n");
        // A section that appears twice counts as one. Birthday is not in the first Main, and the
        // one in X belongs to another section, so the first one under MAIN is changed. The second
        // one there, with 9, is left.
        QTest::newRow("repeated sections and keys: the first of each")
            << Bytes("[Main]\nName=Lena\nName=Other\n[X]\nBirthday=0\n[MAIN]\nBirthday=3/17/1972\nBirthday=9\n")
            << "Lena" << Bytes("[Main]\nName=Lena\nName=Other\n[X]\nBirthday=0\n[MAIN]\nBirthday=1/2/2000\nBirthday=9\n");
        // A NUL byte ends neither a line nor the file. Code that handled the content as a C string
        // would lose everything from the first one on.
        QTest::newRow("NUL bytes")
            << Bytes("[Main]\nName=Lena\n\0\0junk\nBirthday=3/17/1972\n\0tail") << "Lena"
            << Bytes("[Main]\nName=Lena\n\0\0junk\nBirthday=1/2/2000\n\0tail");
        // The last line is first given the line end it lacks, or the new key would be joined to
        // the name. The end is CR LF, as on the line above.
        QTest::newRow("last line without a line end")
            << Bytes("[Main]\r\nName=Lena") << "Lena" << Bytes("[Main]\r\nName=Lena\r\nBirthday=1/2/2000\r\n");
        // Without a Main section the name reads as the default, and the close writes that default.
        // The section is added after the line x=1 has been given its line end.
        QTest::newRow("other section without a line end")
            << Bytes("[Other]\nx=1") << "DEFAULT" << Bytes("[Other]\nx=1\n[Main]\nName=DEFAULT\nBirthday=1/2/2000\n");
        // No line follows the changed value, so the file still ends without a line end.
        QTest::newRow("value without a line end")
            << Bytes("[Main]\nName=Lena\nBirthday=3/17/1972") << "Lena"
            << Bytes("[Main]\nName=Lena\nBirthday=1/2/2000");
        // \xe9 and \xfc as they stand here are not valid UTF-8, so the file is read as
        // Windows-1252. The literal is split after \xe9 because the e that follows is a hex digit
        // and would be read as part of the escape.
        QTest::newRow("Windows-1252")
            << Bytes("[Main]\r\nName=Ren\xe9" "e M\xfcller\r\nBirthday=3/17/1972\r\n") << QString::fromUtf8("Ren\xC3\xA9" "e M\xC3\xBCller")
            << Bytes("[Main]\r\nName=Ren\xe9" "e M\xfcller\r\nBirthday=1/2/2000\r\n");
        // The signature is no part of the first line, and the write puts it back at the start.
        QTest::newRow("UTF-8 with a signature")
            << Bytes("\xEF\xBB\xBF[Main]\r\nName=Zo\xC3\xAB\r\n") << QString::fromUtf8("Zo\xC3\xAB")
            << Bytes("\xEF\xBB\xBF[Main]\r\nName=Zo\xC3\xAB\r\nBirthday=1/2/2000\r\n");
        // The byte order mark tells the encoding and stays first in the file. The added line is
        // written in the same byte order, two bytes to a character.
        QTest::newRow("UTF-16 little-endian")
            << Utf16(u"\uFEFF[Main]\r\nName=Zo\u00EB \u6771\r\nBirthday=3/17/1972\r\n", false)
            << QString::fromUtf8("Zo\xC3\xAB \xE6\x9D\xB1")
            << Utf16(u"\uFEFF[Main]\r\nName=Zo\u00EB \u6771\r\nBirthday=1/2/2000\r\n", false);
        QTest::newRow("UTF-16 big-endian")
            << Utf16(u"\uFEFF; notes\n[Main]\nName=Ada\n", true) << "Ada"
            << Utf16(u"\uFEFF; notes\n[Main]\nName=Ada\nBirthday=1/2/2000\n", true);
        // clang-format on
    }

    void closeKeepsTheRestOfTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        WriteAll(file_, before);
        TIniFile ini(file_);
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), name);
        // This writes the value just read, so the line has to keep its bytes. The next call then
        // works on the file that this one left.
        ini.WriteString("Main", "Name", name);
        ini.WriteString("Main", "Birthday", "1/2/2000");
        QCOMPARE(ReadAll(file_), after);
        // The same object reads what it has just written, so it must not answer from content taken
        // before the write.
        QCOMPARE(ini.ReadString("Main", "Birthday", "DEFAULT"), QStringLiteral("1/2/2000"));
    }

    // Files that end in a cut character, an odd byte of UTF-16, or hold bytes
    // that only the whole file shows to be Windows-1252: the encoding is the
    // one of the whole file before the write, the cut character stays on its
    // line and an odd last byte stays last.
    void encodingOfTheWholeFileKept_data()
    {
        QTest::addColumn<QByteArray>("before");
        // Where a character is cut, the name read contains a replacement character, which is EF BF
        // BD in UTF-8, in place of the bytes that are missing their end. Writing this name back
        // must not put those three bytes into the file.
        QTest::addColumn<QString>("name"); // as read before the write
        QTest::addColumn<QByteArray>("after");

        // clang-format off
        QTest::newRow("UTF-8 cut in its last character")
            << Bytes("[Main]\nName=Ren\xc3\xa9" "e Dupr\xc3") << QString::fromUtf8("Ren\xC3\xA9" "e Dupr\xEF\xBF\xBD")
            << Bytes("[Main]\nName=Ren\xc3\xa9" "e Dupr\xc3\nBirthday=1/2/2000\n");
        // \xe6\x9d are the first two bytes of a three-byte character. They are read as one
        // replacement character, and since the line end follows directly, the file still counts as
        // UTF-8.
        QTest::newRow("UTF-8 cut in a three-byte character before a line end")
            << Bytes("[Main]\r\nName=Zo\xc3\xab \xe6\x9d\r\n") << QString::fromUtf8("Zo\xC3\xAB \xEF\xBF\xBD")
            << Bytes("[Main]\r\nName=Zo\xc3\xab \xe6\x9d\r\nBirthday=1/2/2000\r\n");
        // The cut character is on a line that is not written. Note is the last key, so it is given
        // a line end and the birthday follows it, with the three bytes unchanged.
        QTest::newRow("UTF-8 cut in a four-byte character, on another line")
            << Bytes("[Main]\nName=Zo\xc3\xab\nNote=\xf0\x9f\x98") << QString::fromUtf8("Zo\xC3\xAB")
            << Bytes("[Main]\nName=Zo\xc3\xab\nNote=\xf0\x9f\x98\nBirthday=1/2/2000\n");
        // \xe9 would begin a three-byte character in UTF-8, but this file has no complete
        // character beyond ASCII to show that it is UTF-8. It is read as Windows-1252, where the
        // byte is é. The first row does have such a character, and there the last byte counts as
        // cut.
        QTest::newRow("Notepad's ANSI: a last byte that would begin UTF-8 is Windows-1252")
            << Bytes("[Main]\r\nName=Jos\xe9") << QString::fromUtf8("Jos\xC3\xA9")
            << Bytes("[Main]\r\nName=Jos\xe9\r\nBirthday=1/2/2000\r\n");
        // Here \xc3 is followed by a space and not by a line end, so it is not taken as a cut
        // character. That makes the whole file Windows-1252, and even the valid pair \xc3\xa9 is
        // read as two characters.
        QTest::newRow("a cut character inside a line is Windows-1252")
            << Bytes("[Main]\nName=Ren\xc3\xa9 \xc3 x\n") << QString::fromUtf8("Ren\xC3\x83\xC2\xA9 \xC3\x83 x")
            << Bytes("[Main]\nName=Ren\xc3\xa9 \xc3 x\nBirthday=1/2/2000\n");
        QTest::newRow("UTF-8 cut, no Main section")
            << Bytes("[Other]\nx=caf\xc3") << "DEFAULT"
            << Bytes("[Other]\nx=caf\xc3\n[Main]\nName=DEFAULT\nBirthday=1/2/2000\n");
        // The characters take two bytes each, so the last byte has no partner. The new line goes
        // in before it: added after it, its bytes would pair up wrongly and read as other
        // characters.
        QTest::newRow("UTF-16 of an odd length: the odd byte stays last")
            << Utf16(u"\uFEFF[Main]\r\nName=Zo", false) + Bytes("\xEB") << "Zo"
            << Utf16(u"\uFEFF[Main]\r\nName=Zo\r\nBirthday=1/2/2000\r\n", false) + Bytes("\xEB");
        // Bytes gives one NUL byte here. The text before it already ends its line, so the birthday
        // needs no further line end and goes between the two.
        QTest::newRow("UTF-16 big-endian of an odd length after a line end")
            << Utf16(u"\uFEFF[Main]\nName=Zo\n", true) + Bytes("\x00") << "Zo"
            << Utf16(u"\uFEFF[Main]\nName=Zo\nBirthday=1/2/2000\n", true) + Bytes("\x00");
        // \x3D\xD8 is 0xD83D with the low byte first, the first half of a pair whose second half
        // is missing. It is kept as part of the name, and the line end comes after it.
        QTest::newRow("UTF-16 cut in a surrogate pair: the half stays on its line")
            << Utf16(u"\uFEFF[Main]\nName=A", false) + Bytes("\x3D\xD8") << QString("A") + QChar(0xD83D)
            << Utf16(u"\uFEFF[Main]\nName=A", false) + Bytes("\x3D\xD8") + Utf16(u"\nBirthday=1/2/2000\n", false);
        // clang-format on
    }

    void encodingOfTheWholeFileKept()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        WriteAll(file_, before);
        TIniFile ini(file_);
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), name);
        // Both keys go in one call, unlike the two calls of closeKeepsTheRestOfTheFile, so the
        // encoding is settled once for the pair.
        ini.WriteStrings("Main", {{"Name", name}, {"Birthday", "1/2/2000"}});
        QCOMPARE(ReadAll(file_), after);
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), name);
        QCOMPARE(ini.ReadString("Main", "Birthday", "DEFAULT"), QStringLiteral("1/2/2000"));
        // And once more: nothing drifts from one close to the next.
        ini.WriteStrings("Main", {{"Name", name}, {"Birthday", "1/2/2000"}});
        // The first write gave the last line its line end and added a key. The second finds both
        // there and has to leave the bytes as they are; an encoding judged differently the second
        // time would show here.
        QCOMPARE(ReadAll(file_), after);
    }

    // After any write, every key not written reads exactly as before.
    void otherKeysReadAsBefore_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key"); // written in "Main"
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("others"); // section/key=value, read before and after
        // A write can take away the very byte that told the encoding. In the first row \xe9 before
        // a space makes the file Windows-1252, so the note reads as two characters. With the name
        // gone, \xc3\xa9 would pass as UTF-8 and read as é. The file is therefore turned into
        // UTF-8, with the two characters written out as \xc3\x83\xc2\xa9.
        QTest::addColumn<QByteArray>("after");

        // clang-format off
        QTest::newRow("Windows-1252 whose only non-UTF-8 byte is on the rewritten line")
            << Bytes("[Main]\nName=Ren\xe9 x\nNote=Ren\xc3\xa9\n") << "Name" << "Ada"
            << QStringList{QString::fromUtf8("Main/Note=Ren\xC3\x83\xC2\xA9")}
            << Bytes("[Main]\nName=Ada\nNote=Ren\xc3\x83\xc2\xa9\n");
        // \xe9 stands at a line end, and the note has a complete character, so the file is UTF-8
        // before the write. It stays UTF-8 after it, and the note needs no change.
        QTest::newRow("UTF-8 whose cut character is at a line end")
            << Bytes("[Main]\nName=Ren\xe9\nNote=Ren\xc3\xa9\n") << "Name" << "Ada"
            << QStringList{QString::fromUtf8("Main/Note=Ren\xC3\xA9")}
            << Bytes("[Main]\nName=Ada\nNote=Ren\xc3\xa9\n");
        // The ë was the only complete character beyond ASCII. Without it the \xc3 at the end of
        // the note would be read as Windows-1252, giving Ã. Writing the replacement character in
        // its place keeps the note reading as it did.
        QTest::newRow("UTF-8 losing its last whole character keeps the cut one a replacement character")
            << Bytes("[Main]\nName=Zo\xc3\xab\nNote=caf\xc3\n") << "Name" << "Ada"
            << QStringList{QString::fromUtf8("Main/Note=caf\xEF\xBF\xBD")}
            << Bytes("[Main]\nName=Ada\nNote=caf\xef\xbf\xbd\n");
        // \xfc is still not valid UTF-8 after the write, so the file goes on being read as
        // Windows-1252 and no other line has to be converted.
        QTest::newRow("Windows-1252 whose non-UTF-8 bytes stay")
            << Bytes("[Main]\nName=Ren\xe9\nNote=M\xfcller\n") << "Name" << "Ada"
            << QStringList{QString::fromUtf8("Main/Note=M\xC3\xBCller")}
            << Bytes("[Main]\nName=Ada\nNote=M\xfcller\n");
        // What is left is ASCII, which has the same bytes in both encodings, so the change of
        // encoding alters no text.
        QTest::newRow("Windows-1252 made valid UTF-8, the other lines ASCII")
            << Bytes("[Main]\nName=Ren\xe9\nNote=plain\n") << "Name" << "Ada"
            << QStringList{"Main/Note=plain"}
            << Bytes("[Main]\nName=Ada\nNote=plain\n");
        // No complete character shows UTF-8 here, so \xc3 is read as Ã. The new key goes in before
        // the other section, the last byte stays last, and the value reads the same.
        QTest::newRow("cut UTF-8 in another section")
            << Bytes("[Main]\nName=x\n[Other]\nx=caf\xc3") << "Birthday" << "1/2/2000"
            << QStringList{QString::fromUtf8("Other/x=caf\xC3\x83"), "Main/Name=x"}
            << Bytes("[Main]\nName=x\nBirthday=1/2/2000\n[Other]\nx=caf\xc3");
        // The birthday goes into the middle of the file and moves all that follows by whole
        // characters. The odd byte has to stay at the very end, or the section after it would be
        // read from shifted pairs.
        QTest::newRow("odd UTF-16: the later lines keep their characters")
            << Utf16(u"\uFEFF[Main]\r\nName=Zo\u00EB\r\n[Other]\r\nx=1", false) + Bytes("\xEB") << "Birthday"
            << "1/2/2000" << QStringList{QString::fromUtf8("Main/Name=Zo\xC3\xAB"), "Other/x=1"}
            << Utf16(u"\uFEFF[Main]\r\nName=Zo\u00EB\r\nBirthday=1/2/2000\r\n[Other]\r\nx=1", false) + Bytes("\xEB");
        // clang-format on
    }

    void otherKeysReadAsBefore()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, others);
        QFETCH(QByteArray, after);
        WriteAll(file_, before);
        TIniFile ini(file_);
        // A check that fails in here returns from the lambda only, but the test still counts as
        // failed.
        const auto checkOthers = [&] {
            for (const QString& other : others) {
                // "Main/Note=plain" is split at the equals sign into the place and the value, then
                // the place at the slash into section and key.
                const QString place = other.section(u'=', 0, 0);
                QCOMPARE(ini.ReadString(place.section(u'/', 0, 0), place.section(u'/', 1), "DEFAULT"),
                         other.section(u'=', 1));
            }
        };
        // Run before the write too, this shows that the row's expected values are what the old
        // file gives. Without it the second run would not prove that nothing changed.
        checkOthers();
        ini.WriteString("Main", key, value);
        QCOMPARE(ReadAll(file_), after);
        QCOMPARE(ini.ReadString("Main", key, "DEFAULT"), value);
        checkOthers();
    }

#if !defined(Q_OS_WIN)
    // Several keys go to the file in one replacement: a reader of the old
    // file keeps the old content, and nothing is left beside the file.
    void severalKeysInOneReplacement()
    {
        const QByteArray before = "[Main]\nName=Lena\nBirthday=3/17/1972\n";
        WriteAll(file_, before);
        const int reader = ::open(QFile::encodeName(file_).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(reader >= 0);
        // Two of the keys are in the file and are changed on their lines; Note is not and is added
        // after them.
        TIniFile(file_).WriteStrings("Main", {{"Name", "Ada"}, {"Birthday", "1/2/2000"}, { "Note", "x" }});
        QCOMPARE(ReadOpen(reader), before);
        ::close(reader);
        QCOMPARE(ReadAll(file_), QByteArray("[Main]\nName=Ada\nBirthday=1/2/2000\nNote=x\n"));
        // Hidden files are listed as well, since the temporary's name begins with a dot.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Kelvaro.ini")});
    }
#endif

#if !defined(Q_OS_WIN)
    // The temporary of a write that was killed before its rename goes at the
    // next write; a write in progress, files of other names and files of
    // other users stay.
    void leftoverTemporariesRemoved_data()
    {
        // A temporary is named by a dot, the file's name, ".writing-" and six letters or digits.
        // The rows with five, seven, a "~" or an ending after the six each miss that by a little,
        // and the file stays.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "killed", "writing" (locked), "other user"
        QTest::addColumn<bool>("removed");
        // clang-format off
        QTest::newRow("killed write") << ".Kelvaro.ini.writing-Ab12Cd" << "killed" << true;
        QTest::newRow("killed write, letters only") << ".Kelvaro.ini.writing-abcdef" << "killed" << true;
        // The name is the same as in the killed write. Only the lock tells that a writer is still
        // at work.
        QTest::newRow("a write in progress") << ".Kelvaro.ini.writing-Ab12Cd" << "writing" << false;
        // The name fits and nobody holds a lock; the owner alone keeps this file from being
        // removed.
        QTest::newRow("another user's") << ".Kelvaro.ini.writing-Ab12Cd" << "other user" << false;
        QTest::newRow("the user's backup") << "Kelvaro.ini.backup" << "killed" << false;
        QTest::newRow("five letters") << ".Kelvaro.ini.writing-Ab12C" << "killed" << false;
        QTest::newRow("seven letters") << ".Kelvaro.ini.writing-Ab12Cde" << "killed" << false;
        QTest::newRow("a longer name") << ".Kelvaro.ini.writing-Ab12Cd.txt" << "killed" << false;
        QTest::newRow("not a letter") << ".Kelvaro.ini.writing-Ab12C~" << "killed" << false;
        // clang-format on
    }

    void leftoverTemporariesRemoved()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        WriteAll(file_, "[Main]\nName=Lena\n");
        const QString leftover = dir_.filePath(name);
        WriteAll(leftover, "[Main]\nName=half");
        const QByteArray path = QFile::encodeName(leftover);
        // -1 means that no lock is held, which is so for all kinds but "writing".
        int writer = -1;
        if (kind == "writing") {
            writer = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(writer >= 0);
            // A lock by flock belongs to the opened file, not to the process. The write below,
            // though it runs in this same process, therefore finds the file locked as if by
            // another program.
            QCOMPARE(::flock(writer, LOCK_EX), 0);
        } else if (kind == "other user") {
            // Only the superuser can give a file away, so the call has to succeed as root and fail
            // for others. For those the case can't be set up, and it is skipped.
            QCOMPARE(::chown(path.constData(), ::geteuid() + 4321, static_cast<gid_t>(-1)) == 0,
                     ::geteuid() == 0);
            if (::geteuid() != 0)
                QSKIP("only the superuser can give a file away");
        }
        TIniFile(file_).WriteString("Main", "Name", "Ada");
        // The lock is let go only after the write. Closed earlier, the file would look like one
        // left by a killed write.
        if (writer >= 0)
            ::close(writer);
        QCOMPARE(ReadAll(file_), QByteArray("[Main]\nName=Ada\n"));
        QCOMPARE(QFileInfo::exists(leftover), !removed);
        // Where the file was meant to stay it has to go now, as the directory is shared with the
        // other tests.
        QFile::remove(leftover);
    }
#endif

    // A write that would take the file past the size a read accepts is
    // refused, and the file left as it was.
    void sizeLimitHoldsForWrites_data()
    {
        // The padding counts the line end of the comment too, so the file before the write is 8
        // bytes longer than the padding. The first row makes it exactly 1 MiB, or 1048576 bytes,
        // and a further line no longer fits.
        QTest::addColumn<int>("padding"); // bytes of comment after "[Main]\n;"
        QTest::addColumn<bool>("written");
        const int line = 11; // "Name=Marta\n"
        const int start = 8; // "[Main]\n;"
        // clang-format off
        QTest::newRow("a file of 1 MiB gains a line") << (1 << 20) - start << false;
        // The file is 1048566 bytes long, and the 11 of the new line bring it to 1048577, one too
        // many.
        QTest::newRow("one byte past 1 MiB") << (1 << 20) - start - line + 1 << false;
        // One byte less: 1048565 and 11 make 1048576. The limit itself is still allowed, as it is
        // for a read.
        QTest::newRow("exactly 1 MiB after the write") << (1 << 20) - start - line << true;
        // clang-format on
    }

    void sizeLimitHoldsForWrites()
    {
        QFETCH(int, padding);
        QFETCH(bool, written);
        const QByteArray before = "[Main]\n;" + QByteArray(padding - 1, 'x') + "\n";
        WriteAll(file_, before);
        TIniFile ini(file_);
        // Stays empty when the write raises nothing, so one comparison covers both outcomes.
        QString error;
        try {
            ini.WriteString("Main", "Name", "Marta");
        } catch (const kelvaro::EWriteError& e) {
            error = QString::fromUtf8(e.what());
        }
        QCOMPARE(error, written
                            ? QString()
                            : Unable(file_, "The settings would be larger than 1 MiB, the most a settings "
                                            "file may hold."));
        // The section has no key yet, so the new line goes right under its header, before the
        // comment. mid(7) is the old content after "[Main]\n".
        QCOMPARE(ReadAll(file_), written ? "[Main]\nName=Marta\n" + before.mid(7) : before);
        // After a refused write the key is still missing, and the file, within the limit, can
        // still be read.
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), QString(written ? "Marta" : "DEFAULT"));
    }

#if !defined(Q_OS_WIN)
    // A settings file kept elsewhere through a link whose target is missing
    // (a stick not mounted): written through where the target's folder
    // exists, refused where it does not; the link always stays.
    void linkToAMissingFile_data()
    {
        QTest::addColumn<QString>("target"); // relative to a scratch folder
        QTest::addColumn<bool>("written");
        // clang-format off
        QTest::newRow("target's folder exists") << "stick/Kelvaro.ini" << true;
        QTest::newRow("target's folder missing") << "unmounted/Kelvaro.ini" << false;
        QTest::newRow("a link to a link to a missing file") << "chain" << true;
        QTest::newRow("a loop") << "loop" << false;
        // clang-format on
    }

    void linkToAMissingFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, written);
        QTemporaryDir scratch;
        // Only this folder is made. "unmounted" is not, and that is the whole difference between
        // the first two rows.
        QVERIFY(QDir().mkpath(scratch.filePath("stick")));
        // pointsTo is what the settings name links to, finalFile where the text should end up.
        // They differ only for the chain, where a second link stands between them.
        QString pointsTo = scratch.filePath(target);
        QString finalFile = pointsTo;
        if (target == "chain") {
            finalFile = scratch.filePath("stick/Kelvaro.ini");
            QVERIFY(QFile::link(finalFile, pointsTo));
        } else if (target == "loop") {
            // This link points back to the settings name, which does not exist yet. The link made
            // next, from that name to this one, closes the loop.
            QVERIFY(QFile::link(file_, pointsTo));
        }
        QVERIFY(QFile::link(pointsTo, file_));
        TIniFile ini(file_);
        // A link whose target is missing reads as if there were no file, with no error raised.
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), QStringLiteral("DEFAULT"));
        QString error;
        try {
            ini.WriteStrings("Main", {{"Name", "Ada"}, { "Birthday", "1/2/2000" }});
        } catch (const kelvaro::EWriteError& e) {
            error = QString::fromUtf8(e.what());
        }
        // The loop is reported as something that is there and can't be read. A missing folder is a
        // plain failure to write, as there is no content that could be lost.
        QCOMPARE(error, written            ? QString()
                        : target == "loop" ? Unable(file_, Unread("Its symbolic links form a loop."))
                                           : Unable(file_, "Its folder does not exist."));
        // The target of the first link is compared, so a write that put a file in place of the
        // link, or made it point straight to the end of the chain, would fail here.
        QCOMPARE(QFileInfo(file_).symLinkTarget(), QFileInfo(pointsTo).absoluteFilePath());
        QCOMPARE(QFileInfo(file_).isSymLink(), true);
        if (written)
            QCOMPARE(ReadAll(finalFile), QByteArray("[Main]\nName=Ada\nBirthday=1/2/2000\n"));
        else
            QVERIFY(!QFileInfo::exists(finalFile) || target == "loop");
        QVERIFY(QFile::remove(file_));
    }
#endif

    // A name Windows-1252 has no byte for turns the file into UTF-8, the
    // other lines keeping their text.
    void windows1252FileTakesAnyName()
    {
        // The literal is split because the e after \xe9 is a hex digit and would be taken into the
        // escape.
        WriteAll(file_, Bytes("[Main]\nName=Ren\xe9"
                              "e\nNote=M\xfcller\n"));
        TIniFile ini(file_);
        ini.WriteString("Main", "Name", QString::fromUtf8("\xE6\x9D\xB1"));
        // The file has one encoding for all its lines, so the note is converted as well: its \xfc
        // becomes \xc3\xbc, the same ü in UTF-8.
        QCOMPARE(ReadAll(file_), Bytes("[Main]\nName=\xE6\x9D\xB1\nNote=M\xC3\xBCller\n"));
    }

#if !defined(Q_OS_WIN)
    // Anything but a regular file of at most 1 MiB reads as no file, and a
    // write refuses it and leaves it as it was.
    void specialFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("reason");
        const QString notAFile = "The name is not a regular file (a device, a pipe or a socket).";
        // clang-format off
        QTest::newRow("FIFO") << "fifo" << false << notAFile;
        // The settings name itself is a link here, so what counts is the kind of thing the link
        // leads to.
        QTest::newRow("link to /dev/zero") << "device" << false << notAFile;
        QTest::newRow("a directory") << "directory" << false << "The name is a folder, not a file.";
        QTest::newRow("one byte over 1 MiB") << "oversize" << false
                                             << "It is larger than 1 MiB, more than settings ever take.";
        QTest::newRow("exactly 1 MiB") << "largest" << true << "";
        // clang-format on
    }

    void specialFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        QFETCH(QString, reason);
        const QByteArray path = QFile::encodeName(file_);
        // The text ends in an open comment, which the two large kinds fill up with x. The padding
        // is 1048576 less these 17 bytes, and one more for "oversize".
        QByteArray content = "[Main]\nName=Big\n;";
        if (kind == "fifo") {
            // Opening a FIFO to read normally waits until someone opens it to write, and nobody
            // does here. The test would hang, not fail, if a read or write waited on it.
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (kind == "device") {
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        } else if (kind == "directory") {
            QVERIFY(QDir().mkdir(file_));
        } else {
            content += QByteArray((1 << 20) - content.size() + (kind == "oversize" ? 1 : 0), 'x');
            WriteAll(file_, content);
        }
        TIniFile ini(file_);
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), QString(readable ? "Big" : "DEFAULT"));
        const std::optional<std::string> problem = ini.ReadProblem();
        // A problem is reported exactly where the read fell back to the default, so a caller can
        // tell a refused file from one without the key.
        QCOMPARE(problem.has_value(), !readable);
        QCOMPARE(QString::fromStdString(problem.value_or("")), reason);
        if (readable) {
            ini.WriteString("Main", "Name", "Ada");
            // Big and Ada have the same length, so the file is still exactly 1 MiB after the write
            // and within the limit.
            QCOMPARE(ReadAll(file_), content.replace("Name=Big", "Name=Ada"));
        } else {
            try {
                ini.WriteString("Main", "Name", "Ada");
                // QFAIL notes the failure and returns from the test; it throws nothing that the
                // catch below could take for the expected error.
                QFAIL("the write should fail");
            } catch (const kelvaro::EWriteError& e) {
                QCOMPARE(QString::fromUtf8(e.what()), Unable(file_, Unread(reason)));
            }
            struct stat st {};
            // lstat looks at the name itself. stat would follow the link to the device and could
            // not show whether the link is still there.
            QCOMPARE(::lstat(path.constData(), &st), 0);
            if (kind == "fifo")
                QVERIFY(S_ISFIFO(st.st_mode));
            else if (kind == "device")
                QCOMPARE(QFile::symLinkTarget(file_), QStringLiteral("/dev/zero"));
            else if (kind == "oversize")
                QCOMPARE(ReadAll(file_), content);
        }
        // QDir leaves out pipes unless System is asked for, and folders unless Dirs is. With both,
        // the one entry counted is the thing the row made, and there is no temporary beside it.
        QCOMPARE(QDir(dir_.path())
                     .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)
                     .size(),
                 1);
        // init removes files and links only, so a folder left here would stand in the way of the
        // next row.
        if (kind == "directory")
            QVERIFY(QDir().rmdir(file_));
    }
#endif

#if !defined(Q_OS_WIN)
    // Settings kept elsewhere through a symbolic link: the file it points to
    // changes in its two keys only, and the link stays.
    void symbolicLinkKeepsItsTarget()
    {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("my-settings.txt"));
        // The text before the first section and after the last key is no setting. It shows that a
        // write through the link keeps what it does not understand.
        WriteAll(target, "My own notes.\n[Main]\nName=Lena\nBirthday=3/17/1972\n\nMore of my text.\n");
        QVERIFY(QFile::link(target, file_));
        TIniFile ini(file_);
        QCOMPARE(ini.ReadString("Main", "Name", "DEFAULT"), QStringLiteral("Lena"));
        ini.WriteString("Main", "Name", "Ada");
        ini.WriteString("Main", "Birthday", "1/2/2000");
        QCOMPARE(QFileInfo(file_).symLinkTarget(), target);
        QCOMPARE(ReadAll(target),
                 QByteArray("My own notes.\n[Main]\nName=Ada\nBirthday=1/2/2000\n\nMore of my text.\n"));
        // The listing is of the target's folder: nothing is left beside the real file either.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"my-settings.txt"});
    }
#endif

#if !defined(Q_OS_WIN)
    // The file keeps its mode, and its owner where the process may keep it;
    // a read-only file is written only by a process that may write it anyway.
    void ownerAndModeKept_data()
    {
        QTest::addColumn<int>("mode");
        // clang-format off
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        // With no write bit the file can be written by root only. For others the write has to be
        // refused, although they own the file and its folder.
        QTest::newRow("0444") << 0444;
        // clang-format on
    }

    void ownerAndModeKept()
    {
        QFETCH(int, mode);
        const QByteArray before = "[Main]\nName=Lena\n";
        WriteAll(file_, before);
        const QByteArray path = QFile::encodeName(file_);
        const bool root = ::geteuid() == 0;
        // As root the file is given to another user and group. If the write put a new file in
        // place and did not restore them, it would belong to root and the checks below would fail.
        // Other users can't give files away, so they keep their own ids.
        const uid_t owner = root ? 4321 : ::geteuid();
        const gid_t group = root ? 4321 : ::getegid();
        QCOMPARE(::chown(path.constData(), owner, group), 0);
        QCOMPARE(::chmod(path.constData(), static_cast<mode_t>(mode)), 0);
        TIniFile ini(file_);
        // 0200 is the owner's right to write. Root is not bound by it.
        const bool writable = root || (mode & 0200);
        try {
            ini.WriteString("Main", "Name", "Ada");
            QVERIFY(writable);
        } catch (const kelvaro::EWriteError&) {
            QVERIFY(!writable);
        }
        // A refused write has to leave the old content, and the checks of mode and owner below
        // apply to both outcomes.
        QCOMPARE(ReadAll(file_), writable ? QByteArray("[Main]\nName=Ada\n") : before);
        struct stat st {};
        QCOMPARE(::stat(path.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(st.st_uid, owner);
        QCOMPARE(st.st_gid, group);
        QCOMPARE(::chmod(path.constData(), 0600), 0);
    }
#endif

#if !defined(Q_OS_WIN)
    // A settings file the user may write, in a folder the user may not: the
    // file is written in place. As root, whose rights have no bounds, the
    // case runs as a user through permissionCasesRunAsAUser as well.
    void readOnlyFolderWrittenInPlace()
    {
        // A folder of its own, because its rights are taken away below and the shared one has to
        // stay writable.
        QTemporaryDir scratch;
        const QString file = scratch.filePath(QStringLiteral("Kelvaro.ini"));
        WriteAll(file, "[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n");
        const QByteArray folder = QFile::encodeName(scratch.path());
        // Without the right to write in the folder no temporary can be made there and no file
        // renamed, so changing the file in place is the only way left.
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
        QString error;
        try {
            TIniFile(file).WriteStrings("Main", {{"Name", "Ada"}, { "Birthday", "1/2/2000" }});
        } catch (const kelvaro::EWriteError& e) {
            error = QString::fromUtf8(e.what());
        }
        // The right is given back before anything is checked. A failed check returns at once, and
        // the folder could then not be emptied when it is cleaned up.
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        QCOMPARE(error, QString());
        QCOMPARE(ReadAll(file), QByteArray("[Main]\nName=Ada\nBirthday=1/2/2000\n"));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Kelvaro.ini"});
    }

    // A file the user may not read is reported with why, never written over;
    // a read-only file is not written and the reason says so.
    void rightsSayWhy()
    {
        if (kelvaro::testing::Privileged())
            QSKIP("runs as a user through permissionCasesRunAsAUser");
        const QByteArray path = QFile::encodeName(file_);
        WriteAll(file_, "[Main]\nName=Lena\n");
        QCOMPARE(::chmod(path.constData(), 0000), 0);
        // One object is used while the rights of the file change under it, so each call has to
        // look at the file again.
        TIniFile ini(file_);
        QCOMPARE(QString::fromStdString(ini.ReadProblem().value_or("")),
                 QStringLiteral("You do not have the right to read it."));
        try {
            ini.WriteString("Main", "Name", "Ada");
            QFAIL("the write should fail");
        } catch (const kelvaro::EWriteError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     Unable(file_, Unread("You do not have the right to read it.")));
        }
        // The file can now be read, so the reason is about writing alone. The folder would let the
        // user put a new file in its place, yet a read-only file is still refused.
        QCOMPARE(::chmod(path.constData(), 0444), 0);
        QVERIFY(!ini.ReadProblem());
        try {
            ini.WriteString("Main", "Name", "Ada");
            QFAIL("the write should fail");
        } catch (const kelvaro::EWriteError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     Unable(file_, "You do not have the right to write this file or its folder."));
        }
        QCOMPARE(::chmod(path.constData(), 0600), 0);
        // Neither of the two attempts has changed the content.
        QCOMPARE(ReadAll(file_), QByteArray("[Main]\nName=Lena\n"));
    }

    // Root may write any file: the cases of what a user may not do run again
    // as the user "nobody", so that they check something in CI, which runs
    // as root.
    void permissionCasesRunAsAUser()
    {
        if (!kelvaro::testing::Privileged())
            QSKIP("the permission cases ran as this user");
        std::string output;
        // The cases are named by strings, so the compiler does not notice when one of them is
        // renamed: the name has to be changed here as well. What the run printed becomes the
        // message if it fails.
        QVERIFY2(kelvaro::testing::QtCasesPassAsUnprivilegedUser(
                     {"ownerAndModeKept", "readOnlyFolderWrittenInPlace", "rightsSayWhy"}, 7, output),
                 output.c_str());
    }

    // A disk that fills during the write: the error is raised and the old
    // file stays byte for byte, with no leftovers beside it.
    void fullDiskKeepsTheOldFile()
    {
        QByteArray before = "[Main]\r\nName=Lena\r\nBirthday=3/17/1972\r\n[Notes]\r\n";
        // The notes bring the file to a little over 4 KiB. The new content is only one byte
        // shorter, so it can't be written within the limit of 1 KiB.
        for (int i = 0; i < 150; ++i)
            before += "line " + QByteArray::number(i) + "=some note of mine\r\n";
        WriteAll(file_, before);
        // Writes past 1 KiB fail as on a full disk.
        QString error;
        // The old file is written before the limit applies. Inside, the error is only noted; the
        // comparisons come after the callback.
        QVERIFY(kelvaro::testing::WithFileSizeLimit(1024, [&] {
            try {
                TIniFile(file_).WriteString("Main", "Name", "Ada");
            } catch (const kelvaro::EWriteError& e) {
                error = QString::fromUtf8(e.what());
            }
        }));
        QCOMPARE(error, Unable(file_, "The file would pass the largest size this program may write."));
        QCOMPARE(ReadAll(file_), before);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Kelvaro.ini")});
    }

    // A disk that is really full, then a medium that is really read-only:
    // the close says which, and the file stays as it was.
    void fullDiskAndReadOnlyMediumSayWhy()
    {
        QTemporaryDir disk;
        const QString file = disk.filePath(QStringLiteral("Kelvaro.ini"));
        // The callback answers with a number: 0 for success, 1 when the full disk went wrong, 2
        // for the read-only one. Qt's checks can't be used directly in it, as they return without
        // a value.
        const int failed =
            kelvaro::testing::OnSmallDisk(QFile::encodeName(disk.path()).toStdString(), "64k", [&] {
                const QByteArray before = "[Main]\nName=Lena Parvik\n";
                WriteAll(file, before);
                // The old file has to be there before the disk is filled, or there would be no
                // room for it.
                kelvaro::testing::FillDisk(QFile::encodeName(disk.path()).toStdString());
                const auto error = [&] {
                    try {
                        // 8000 characters are far more than the old content, so the write needs
                        // space that the full disk does not have.
                        TIniFile(file).WriteString("Main", "Name", QString(8000, u'n'));
                    } catch (const kelvaro::EWriteError& e) {
                        return QString::fromUtf8(e.what());
                    }
                    // An empty text means that the write succeeded, which matches neither of the
                    // expected reasons.
                    return QString();
                };
                if (error() != Unable(file, "The disk is full.") || ReadAll(file) != before)
                    return 1;
                if (!kelvaro::testing::MakeReadOnly(QFile::encodeName(disk.path()).toStdString()))
                    return kelvaro::testing::kNoSmallDisk;
                // The same write is tried again on a disk that nothing has emptied. The reason
                // given now has to be that it is read-only.
                if (error() != Unable(file, "The disk or medium is read-only.") || ReadAll(file) != before)
                    return 2;
                return 0;
            });
        // A system that can't make such a disk, or can't make it read-only, skips the test, so a
        // pass means that both reasons were really seen.
        if (failed == kelvaro::testing::kNoSmallDisk)
            QSKIP("no mount namespace can be made here");
        QCOMPARE(failed, 0);
    }
#endif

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
            QVERIFY(QDir().mkpath(target));
        } else {
            const QString parent = scratch.filePath(QStringLiteral("plain"));
            WriteAll(parent, "not a directory");
            // The path goes through a plain file as if it were a folder, so the settings file
            // can't exist or be made.
            target = parent + QStringLiteral("/Kelvaro.ini");
        }
        TIniFile ini(target);
        try {
            ini.WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Ada"));
            QFAIL("the write should fail");
        } catch (const kelvaro::EWriteError& e) {
#if defined(Q_OS_WIN)
            // Windows tells only that the folder is not there.
            const QString parentIsAFile = QStringLiteral("Its folder does not exist.");
#else
            const QString parentIsAFile =
                QStringLiteral("A part of its folder's name is a file, not a folder.");
#endif
            // A folder of that name is something that exists and can't be read, so its reason is
            // wrapped in Unread. With a file as the parent nothing exists under the name, and the
            // reason stands alone.
            QCOMPARE(QString::fromUtf8(e.what()),
                     Unable(target, blocker == "directory" ? Unread("The name is a folder, not a file.")
                                                           : parentIsAFile));
        }
        // The read falls back to the default, and nothing else was created.
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("D")),
                 QStringLiteral("D"));
        // Only files are counted. The folder is none, which gives 0; in the other case the plain
        // file is the one.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 blocker == "directory" ? 0 : 1);
    }

    // A file with the read-only attribute is not written over, and a folder
    // named outside the ANSI code page is written and read by its own name.
    void windowsNames()
    {
#if !defined(Q_OS_WIN)
        QSKIP("Windows only");
#else
        // Greek letters beside a Latin ë, a mix that neither Windows-1252 nor Windows-1253 can
        // hold. A name passed through such a code page would lose characters and lead to another
        // folder.
        const QString folder = dir_.filePath(QString::fromUtf8("\xCE\x96\xCF\x89\xCE\xAE Zo\xC3\xAB"));
        QVERIFY(QDir().mkpath(folder));
        const QString name = folder + QStringLiteral("/Kelvaro.ini");
        TIniFile ini(name);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Ada"));
        QCOMPARE(ReadAll(name), QByteArray("[Main]\nName=Ada\n"));
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Name"), QString()),
                 QStringLiteral("Ada"));

        // On Windows, leaving out the rights to write sets the file's read-only attribute.
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadUser));
        try {
            ini.WriteString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("Eve"));
            QFAIL("a read-only file should not be written");
        } catch (const kelvaro::EWriteError& e) {
            QCOMPARE(
                QString::fromUtf8(e.what()),
                Unable(name, QStringLiteral("You do not have the right to write this file or its folder.")));
        }
        QCOMPARE(ReadAll(name), QByteArray("[Main]\nName=Ada\n"));
        // Windows does not delete a file that has the read-only attribute, so it is cleared before
        // the directory is cleaned up.
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
#endif
    }

private:
    // Made once with the test object and removed with it, so what one test leaves in it is there
    // for the next.
    QTemporaryDir dir_;
    // Set again by init before each row; it is a path in dir_, and most tests begin with no file
    // there.
    QString file_;
};

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "ProfileFileTest.moc"
