// The platform the program draws on, started as a desktop starts it. Without
// Qt's Wayland plugin a Wayland session falls back to X11 without a word; with
// no X11 display either, the one line on standard error says what is missing
// and which package provides it. Run under an X server (DISPLAY set), with the
// build's data directory as the folder started in.
#include "tests/support/ProgramProcess.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestDisplayChoice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
        if (!platforms.entryList({QStringLiteral("libqwayland*")}).isEmpty())
            QSKIP("Qt's Wayland plugin is installed here");
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server to fall back to");
    }

    void waylandWithoutItsPlugin_data()
    {
        QTest::addColumn<bool>("x11"); // an X server is there to fall back to
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("X11 there") << true << 0 << QString();
        QTest::newRow("Wayland only")
            << false << 1
            << QStringLiteral("kelvaro: cannot open a display: Qt's Wayland platform plugin is not installed "
                              "(the package qt6-wayland provides it)");
    }

    void waylandWithoutItsPlugin()
    {
        QFETCH(bool, x11);
        QFETCH(int, status);
        QFETCH(QString, error);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("kelvaro-test-no-compositor"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), runtime.filePath(QStringLiteral("data-home")));
        if (!x11)
            env.remove(QStringLiteral("DISPLAY"));
        QProcess program;
        program.setProcessEnvironment(env);
        const QString folder = runtime.filePath(QStringLiteral("cards"));
        QVERIFY(kelvaro::test::CopyDataFolder(QStringLiteral(KELVARO_DATA_DIR), folder));
        program.setWorkingDirectory(folder);
        program.start(QStringLiteral(KELVARO_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        if (x11) {
            QTRY_VERIFY_WITH_TIMEOUT(kelvaro::test::CatchesTerm(program.processId()) ||
                                         program.state() == QProcess::NotRunning,
                                     20000);
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        }
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), status);
        const QString written = QString::fromLocal8Bit(program.readAllStandardError());
        if (error.isEmpty())
            QCOMPARE(written, QString());
        else
            QVERIFY2(written.startsWith(error) && written.count(QLatin1Char('\n')) == 1, qPrintable(written));
    }
};

QTEST_GUILESS_MAIN(TestDisplayChoice)
#include "DisplayChoiceTest.moc"
