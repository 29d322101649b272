// The programs on the command line, run as a user runs them, with no display
// in their environment: "--help" and "--version" answer, an argument neither
// the program nor Qt takes is an error with the usage, arguments that are no
// options are ignored with one line saying so, and a start that finds no
// display ends with one line saying so.
#include <QProcess>
#include <QtTest>

// Starts two built programs as child processes and checks what a shell user would see: exit
// status, standard output and standard error. The expectations are a table: answers_data fills it,
// and Qt Test then calls answers once for each row, matching the pair by name. The columns are
// fetched by name and type, so a changed column must change in both methods. The help wording has
// a test of its own, which takes no rows. No state is shared, as each run has its own QProcess.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE added to one without a display
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");        // the first line on standard output
        QTest::addColumn<QStringList>("errors"); // every line on standard error

        const QString kelvaro = QStringLiteral(KELVARO_PROGRAM);
        const QString reading = QStringLiteral(KELVARO_READING_PROGRAM);
        const QString usage = QStringLiteral("usage: kelvaro [--help] [--version] [Qt options] [FILE...]");
        const QString version = QStringLiteral(KELVARO_VERSION);
        const QStringList none;
        // Values are streamed in column order and must have the column's type; a bare "" is stored
        // as a QString. The statuses used below are 0 for an answer, 1 for a start without a
        // display and 2 for a usage error.
        QTest::newRow("help") << kelvaro << QStringList{"--help"} << none << 0 << usage << none;
        QTest::newRow("version") << kelvaro << QStringList{"--version"} << none << 0 << "kelvaro " + version
                                 << none;
        // The empty error list matters here: if "fusion" were taken for a file name, an "ignoring"
        // line would fail the row.
        QTest::newRow("version after a Qt option") << kelvaro << QStringList{"-style", "fusion", "--version"}
                                                   << none << 0 << "kelvaro " + version << none;
        // The same environment without "--version" ends with status 1 further down, so the answer
        // must come before a display is needed.
        QTest::newRow("version on X11 without a display")
            << kelvaro << QStringList{"--version"} << QStringList{"QT_QPA_PLATFORM=xcb"} << 0
            << "kelvaro " + version << none;
        QTest::newRow("unknown option") << kelvaro << QStringList{"--bogus"} << none << 2 << ""
                                        << QStringList{"kelvaro: unknown option '--bogus'", usage};
        QTest::newRow("unknown option with a value")
            << kelvaro << QStringList{"-bogus=1"} << none << 2 << ""
            << QStringList{"kelvaro: unknown option '-bogus=1'", usage};
        // A file passed by "Open with" or a launcher does not stop the start:
        // here it goes on to find that there is no display.
        const QString noDisplay =
            QStringLiteral("kelvaro: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        const QString ignored = QStringLiteral(": Kelvaro opens no file named on its command line");
        QTest::newRow("file name") << kelvaro << QStringList{"notes.txt"} << none << 1 << ""
                                   << QStringList{"kelvaro: ignoring 'notes.txt'" + ignored, noDisplay};
        // Three names share one line, and "-" alone counts as a name, while "-style" takes
        // "fusion" with it. No shell splits the arguments, so the path with a space arrives whole.
        QTest::newRow("files among Qt options, told once")
            << kelvaro << QStringList{"/tmp/a b.txt", "-style", "fusion", "-", "c"} << none << 1 << ""
            << QStringList{"kelvaro: ignoring '/tmp/a b.txt', '-', 'c'" + ignored, noDisplay};
        // After "--" the same "--bogus" that gives status 2 above is only a name.
        QTest::newRow("names after --") << kelvaro << QStringList{"--", "--bogus"} << none << 1 << ""
                                        << QStringList{"kelvaro: ignoring '--bogus'" + ignored, noDisplay};
        // The error stands alone, without an "ignoring" line for notes.txt, so the later arguments
        // must be looked at before that line is printed.
        QTest::newRow("file name, then an unknown option")
            << kelvaro << QStringList{"notes.txt", "--bogus"} << none << 2 << ""
            << QStringList{"kelvaro: unknown option '--bogus'", usage};
        QTest::newRow("help after a file name")
            << kelvaro << QStringList{"notes.txt", "--help"} << none << 0 << usage << none;
        QTest::newRow("Qt option without its value") << kelvaro << QStringList{"-style"} << none << 2 << ""
                                                     << QStringList{"kelvaro: -style needs a value", usage};
        QTest::newRow("no display") << kelvaro << none << none << 1 << ""
                                    << QStringList{"kelvaro: cannot open a display: neither DISPLAY nor "
                                                   "WAYLAND_DISPLAY is set"};
        // Covers a value joined by "=", an option without a value, and a double dash with a
        // separate value; "1234" must not be reported as a file.
        QTest::newRow("no display, Qt options given")
            << kelvaro << QStringList{"-style=fusion", "-reverse", "--session", "1234"} << none << 1 << ""
            << QStringList{"kelvaro: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"};
        // With xcb chosen, WAYLAND_DISPLAY cannot help, so the message names DISPLAY only.
        QTest::newRow("X11 without DISPLAY")
            << kelvaro << none << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << ""
            << QStringList{"kelvaro: cannot open a display: DISPLAY is not set"};
        QTest::newRow("-platform xcb without DISPLAY")
            << kelvaro << QStringList{"-platform", "xcb"} << none << 1 << ""
            << QStringList{"kelvaro: cannot open a display: DISPLAY is not set"};
        // No X server answers there: Qt finds out, and its words name it.
        QTest::newRow("X11 display that does not answer")
            << kelvaro << none << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:4711"} << 1 << ""
            << QStringList{"kelvaro: cannot open a display: could not connect to display :4711"};
        QTest::newRow("display that does not answer, no platform named")
            << kelvaro << none << QStringList{"DISPLAY=:4711"} << 1 << ""
            << QStringList{"kelvaro: cannot open a display: could not connect to display :4711"};
        // The words after the second colon are Qt's own, so a Qt that phrases them differently
        // fails this row.
        QTest::newRow("platform that is not there")
            << kelvaro << none << QStringList{"QT_QPA_PLATFORM=nosuchplatform"} << 1 << ""
            << QStringList{"kelvaro: cannot open a display: Could not find the Qt platform plugin "
                           "\"nosuchplatform\" in \"\""};

        QTest::newRow("reading tool version")
            << reading << QStringList{"--version"} << none << 0 << "kelvaro-reading " + version << none;
        QTest::newRow("reading tool help")
            << reading << QStringList{"--help"} << none << 0
            << "usage: kelvaro-reading --birthday TEXT [--today M/D/YYYY] [--data-dir DIR]" << none;
    }

    // The help says where the settings file is kept: in the folder the
    // program works in, not in the installed data folder.
    void helpSaysWhereTheSettingsAre()
    {
        QProcess process;
        // Unlike answers, this run inherits the test's environment unchanged.
        process.start(QStringLiteral(KELVARO_PROGRAM), {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(60000));
        // simplified() turns line breaks and runs of spaces into single spaces, so the sentence is
        // found however the help is wrapped.
        const QString help = QString::fromLocal8Bit(process.readAllStandardOutput()).simplified();
        QVERIFY2(help.contains(QStringLiteral("Kelvaro.ini, the name and birthday, is kept in the folder it "
                                              "works in, never in the installed data folder.")),
                 qPrintable(help));
        QVERIFY2(!help.contains(QStringLiteral("where Kelvaro.ini")), qPrintable(help));
    }

    void answers()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QStringList, errors);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A desktop session's own values would otherwise reach the child, which could then open a
        // window and run until the wait gives up. The removal comes before the row's entries are
        // added, or it would delete those too.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(QString::fromLatin1(name));
        // Splits at the first "=" only: "DISPLAY=:4711" gives DISPLAY and ":4711", and a further
        // "=" would stay in the value.
        for (const QString& entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // Also false when the program could not be started. QVERIFY then returns from the method,
        // and the QProcess destructor kills a child still running.
        QVERIFY(process.waitForFinished(60000));
        const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(stdOut.section(QLatin1Char('\n'), 0, 0), out);
        // Text ending in a line break splits into a last empty piece, which is dropped: "a\nb\n"
        // gives "a", "b". Empty output gives one empty piece, so last() has an element and the
        // list ends up equal to an empty expectation.
        QStringList errorLines = stdErr.split(QLatin1Char('\n'));
        if (errorLines.last().isEmpty())
            errorLines.removeLast();
        QCOMPARE(errorLines, errors);
        QCOMPARE(process.exitCode(), status);
    }
};

// Creates a QCoreApplication, so the test itself runs without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "CommandLineTest.moc"
