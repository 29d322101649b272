// The program started twice on the same settings: the second start asks the
// running program to the front and ends with status 0; a start on other
// settings runs beside it. The programs run offscreen in copies of the
// build's data directory, with a runtime folder of the test's own.
#include "tests/support/ProgramProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

// Runs the built program as child processes and judges it from outside, by process state, exit
// code and standard error. Start gives its children one shared runtime folder and the working
// folder asked for, so two starts differ by that folder alone. Running asks whether a child
// catches SIGTERM yet. initTestCase must have made the runtime folder and the two data copies
// before the first start.
class TestSecondStart : public QObject {
    Q_OBJECT

private:
    QTemporaryDir temp_;

    // Returns at once, without waiting for the program to start. QProcess kills a child that still
    // runs when it is destroyed, so a check that fails and leaves the test early leaves no program
    // behind.
    std::unique_ptr<QProcess> Start(const QString& folder)
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp_.filePath(QStringLiteral("runtime")));
        program->setProcessEnvironment(env);
        program->setWorkingDirectory(folder);
        program->start(QStringLiteral(KELVARO_PROGRAM), {});
        return program;
    }

    static bool Running(QProcess& program) { return kelvaro::test::CatchesTerm(program.processId()); }

private slots:
    void initTestCase()
    {
        QVERIFY(temp_.isValid());
        QVERIFY(QDir(temp_.path()).mkdir(QStringLiteral("runtime")));
        // Mode 0700, as a runtime folder must have: Qt warns on standard error about other
        // permissions, and the second start has to leave that empty.
        QVERIFY(QFile::setPermissions(temp_.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                                     QFileDevice::WriteOwner |
                                                                                     QFileDevice::ExeOwner));
        for (const char* folder : {"cards", "other-cards"})
            QVERIFY(kelvaro::test::CopyDataFolder(QStringLiteral(KELVARO_DATA_DIR),
                                                  temp_.filePath(QLatin1String(folder))));
    }

    void secondStartOnTheSameSettingsEnds()
    {
        const auto first = Start(temp_.filePath(QStringLiteral("cards")));
        QTRY_VERIFY_WITH_TIMEOUT(Running(*first), 20000);
        // Catching SIGTERM does not prove that the socket is there, and a second start needs it to
        // reach the first. QDir lists sockets only with the System filter.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(temp_.filePath(QStringLiteral("runtime")))
                                      .entryList({QStringLiteral("*.socket")}, QDir::System)
                                      .isEmpty(),
                                 20000);

        const auto second = Start(temp_.filePath(QStringLiteral("cards")));
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardError(), QByteArray());

        const auto beside = Start(temp_.filePath(QStringLiteral("other-cards")));
        // A program that ended also ends the wait, so a wrong exit fails on the next line and not
        // after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Running(*beside) || beside->state() == QProcess::NotRunning, 20000);
        QCOMPARE(beside->state(), QProcess::Running);

        for (QProcess* program : {first.get(), beside.get()}) {
            QCOMPARE(program->state(), QProcess::Running);
            ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
            QVERIFY(program->waitForFinished(20000));
            QCOMPARE(program->exitCode(), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestSecondStart)
#include "SecondStartTest.moc"
