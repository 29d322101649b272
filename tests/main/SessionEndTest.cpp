// The desktop ends the program without its window being closed: a logout, a
// shutdown, `kill`. What was typed is written as a close writes it, once, and
// the program ends normally. The data is the build's data directory.
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/ShowRecorder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace kelvaro;

namespace {

QByteArray ReadFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& name, const QByteArray& data)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString start_;
    test::ShowRecorder shows_;

    // Starts the program in a copy of the data directory at `folder`, with
    // the environment's `names` set to their values, and waits until it
    // catches SIGTERM.
    void StartProgram(QProcess& program, const QString& folder, const QList<QPair<QString, QString>>& names)
    {
        QVERIFY(test::CopyDataFolder(QStringLiteral(KELVARO_DATA_DIR), folder));
        program.setWorkingDirectory(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp_->path());
        for (const auto& [name, value] : names)
            env.insert(name, value);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KELVARO_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(test::CatchesTerm(program.processId()), 20000);
    }

    QString Settings() const { return temp_->filePath(QStringLiteral("data-home/kelvaro/Kelvaro.ini")); }

private slots:
    void initTestCase() { InitApplication(*qApp); }

    void init()
    {
        start_ = QDir::currentPath();
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        qputenv("XDG_DATA_HOME", temp_->filePath(QStringLiteral("data-home")).toUtf8());
        QDir::setCurrent(temp_->path());
        EnterDataDirectory(QStringLiteral(KELVARO_DATA_DIR));
        shows_.errors.clear();
    }

    void cleanup()
    {
        QDir::setCurrent(start_);
        temp_.reset();
    }

    void signalWritesWhatWasTyped_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalWritesWhatWasTyped()
    {
        QFETCH(int, signal);
        TProgramWindows windows;
        QVERIFY(windows.Create());
        windows.EndWithTheSession();
        TForm1* main = windows.MainWindow();
        main->show();
        main->Edit1->clear();
        QTest::keyClicks(main->Edit1, QStringLiteral("Ada Lovelace"));
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(main->isHidden());
        QVERIFY(shows_.errors.isEmpty());
        QCOMPARE(ReadFile(Settings()), QByteArray("[Main]\nName=Ada Lovelace\nBirthday=3/17/1972\n"));
    }

    // The logout's save is the one write: the close after it writes nothing
    // more while nothing changed (here the file was changed by another
    // program, which stays), and writes what changed when the logout was
    // cancelled and the user went on typing.
    void logoutSavesOnce()
    {
        TProgramWindows windows;
        QVERIFY(windows.Create());
        TForm1* main = windows.MainWindow();
        main->show();
        main->Edit1->setText(QStringLiteral("Ada"));
        main->SaveForSessionEnd();
        QVERIFY(ReadFile(Settings()).contains("Name=Ada\n"));
        WriteFile(Settings(), "[Main]\nName=Another\n");
        main->close();
        QCOMPARE(ReadFile(Settings()), QByteArray("[Main]\nName=Another\n"));

        main->show();
        main->SaveForSessionEnd();
        main->Edit1->setText(QStringLiteral("Ada Lovelace"));
        main->close();
        QVERIFY(ReadFile(Settings()).contains("Name=Ada Lovelace\n"));
        QVERIFY(shows_.errors.isEmpty());
    }

    // The program itself, ended by `kill -TERM`: status 0 and the settings
    // written.
    void theProgramEndsNormallyOnTerm()
    {
        const QString folder = temp_->filePath(QStringLiteral("cards"));
        QProcess program;
        StartProgram(program, folder, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
        if (QTest::currentTestFailed())
            return;
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(ReadFile(folder + QStringLiteral("/Kelvaro.ini")),
                 QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n"));
    }

    // The X server ends under the program (a session that ends without a
    // word, a server that crashes): Qt ends the program, the settings are
    // written first.
    void theDisplayGoing()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            QSKIP("no Xvfb");
        QProcess display;
        display.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("640x480x24")});
        QVERIFY(display.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), 20000);
        const QString number = QString::fromLatin1(display.readLine()).trimmed();

        const QString folder = temp_->filePath(QStringLiteral("cards"));
        QProcess program;
        StartProgram(program, folder,
                     {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                      {QStringLiteral("DISPLAY"), QLatin1Char(':') + number}});
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(500); // the window is shown
        display.terminate();
        QVERIFY(display.waitForFinished(20000));
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(ReadFile(folder + QStringLiteral("/Kelvaro.ini")),
                 QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n"));
    }
};

QTEST_MAIN(TestSessionEnd)
#include "SessionEndTest.moc"
