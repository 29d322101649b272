// One program for each settings file: a later start on the same settings
// reaches the running one and asks it to the front; on other settings, or
// with the running one gone, a start is the first. The runtime folder is a
// temporary one.
#include "platform/qt/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#if KELVARO_LOCAL_SOCKETS
#include <QLocalSocket>
#endif

#include <filesystem>
#include <memory>

using namespace kelvaro;
using Start = TSingleInstance::Start;

class TestSingleInstance : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString runtime_;

    std::filesystem::path File(const char* name) const
    {
        return std::filesystem::path(QFile::encodeName(temp_->path()).toStdString()) / name;
    }

private slots:
    void init()
    {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        runtime_ = temp_->filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime_));
        QVERIFY(QDir().mkpath(temp_->filePath(QStringLiteral("a"))));
        QVERIFY(QDir().mkpath(temp_->filePath(QStringLiteral("b"))));
        QVERIFY(QFile::link(temp_->filePath(QStringLiteral("a/Kelvaro.ini")),
                            temp_->filePath(QStringLiteral("b/linked.ini"))));
    }

    void cleanup() { temp_.reset(); }

    void laterStarts_data()
    {
        QTest::addColumn<QString>("second"); // the later start's settings file
        QTest::addColumn<bool>("reached");   // it asks the first to the front
        QTest::newRow("the same settings") << "a/Kelvaro.ini" << true;
#if !defined(_WIN32) // QFile::link makes a shortcut there, which files are not opened through
        QTest::newRow("the same, through a link") << "b/linked.ini" << true;
#endif
        QTest::newRow("the same, named another way") << "b/../a/Kelvaro.ini" << true;
        QTest::newRow("other settings") << "b/Kelvaro.ini" << false;
    }

    void laterStarts()
    {
        QFETCH(QString, second);
        QFETCH(bool, reached);
        TSingleInstance first(File("a/Kelvaro.ini"), runtime_);
        QSignalSpy front(&first, &TSingleInstance::frontRequested);
        QCOMPARE(first.Begin(), Start::kFirst);
        TSingleInstance later(File(second.toUtf8().constData()), runtime_);
        // Without local sockets the lock alone tells of the first.
        QCOMPARE(later.Begin(), !reached                ? Start::kFirst
                                : KELVARO_LOCAL_SOCKETS ? Start::kAnother
                                                        : Start::kSecond);
        if (reached && KELVARO_LOCAL_SOCKETS)
            QTRY_COMPARE(front.size(), 1);
        QTest::qWait(50);
        QCOMPARE(front.size(), reached && KELVARO_LOCAL_SOCKETS ? 1 : 0);
    }

    // The desktop's activation token of the later start reaches the first;
    // what cannot be a token is not passed on, and the request still holds.
    void activationTokenPassedOn_data()
    {
        QTest::addColumn<QByteArray>("given"); // the later start's XDG_ACTIVATION_TOKEN
        QTest::addColumn<QString>("received");
        QTest::newRow("none") << QByteArray() << QString();
        QTest::newRow("a token") << QByteArray("kwin-4711_a/B=") << QStringLiteral("kwin-4711_a/B=");
        QTest::newRow("the longest") << QByteArray(256, 't') << QString(256, u't');
        QTest::newRow("too long") << QByteArray(257, 't') << QString();
        QTest::newRow("with a space") << QByteArray("two words") << QString();
        QTest::newRow("with a line end") << QByteArray("front\nfront") << QString();
        QTest::newRow("not ASCII") << QByteArray("jet\xc3\xb3n") << QString();
    }

    void activationTokenPassedOn()
    {
        if (!KELVARO_LOCAL_SOCKETS)
            QSKIP("Without local sockets a later start cannot reach the first");
        QFETCH(QByteArray, given);
        QFETCH(QString, received);
        TSingleInstance first(File("a/Kelvaro.ini"), runtime_);
        QSignalSpy front(&first, &TSingleInstance::frontRequested);
        QCOMPARE(first.Begin(), Start::kFirst);
        const QByteArray before = qgetenv("XDG_ACTIVATION_TOKEN");
        if (given.isNull())
            qunsetenv("XDG_ACTIVATION_TOKEN");
        else
            qputenv("XDG_ACTIVATION_TOKEN", given);
        TSingleInstance later(File("a/Kelvaro.ini"), runtime_);
        const Start start = later.Begin();
        qputenv("XDG_ACTIVATION_TOKEN", before);
        QCOMPARE(start, Start::kAnother);
        QTRY_COMPARE(front.size(), 1);
        QCOMPARE(front.front().front().toString(), received);
    }

    // What another program may write to the socket: only a request line
    // asks to the front, with its token when it has one.
    void requestsReadFromTheSocket_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("token");
        QTest::newRow("a request") << QByteArray("front\n") << 1 << QString();
        QTest::newRow("with a token") << QByteArray("front abc\n") << 1 << QStringLiteral("abc");
        QTest::newRow("with the longest token") << "front " + QByteArray(256, 'x') + '\n'
                                                << 1 << QString(256, u'x');
        QTest::newRow("a line too long") << "front " + QByteArray(257, 'x') + '\n' << 0 << QString();
        QTest::newRow("with two words") << QByteArray("front a b\n") << 1 << QString();
        QTest::newRow("another word") << QByteArray("fronts\n") << 0 << QString();
        QTest::newRow("no line end") << QByteArray("front") << 0 << QString();
        QTest::newRow("nothing but bytes") << QByteArray(4096, '\0') << 0 << QString();
    }

    void requestsReadFromTheSocket()
    {
#if !KELVARO_LOCAL_SOCKETS
        QSKIP("The running program is found by its lock alone here");
#else
        QFETCH(QByteArray, sent);
        QFETCH(int, requests);
        QFETCH(QString, token);
        TSingleInstance first(File("a/Kelvaro.ini"), runtime_);
        QSignalSpy front(&first, &TSingleInstance::frontRequested);
        QCOMPARE(first.Begin(), Start::kFirst);
        const QStringList sockets = QDir(runtime_).entryList({QStringLiteral("*.socket")}, QDir::System);
        QCOMPARE(sockets.size(), 1);
        QLocalSocket socket;
        socket.connectToServer(QDir(runtime_).filePath(sockets.front()));
        QVERIFY(socket.waitForConnected(1000));
        socket.write(sent);
        QVERIFY(socket.waitForBytesWritten(1000));
        // The first hangs up once it has read a line, or more than a request.
        if (socket.state() == QLocalSocket::ConnectedState && requests == 1)
            QTRY_COMPARE(front.size(), 1);
        QTest::qWait(50);
        QCOMPARE(front.size(), requests);
        if (requests == 1)
            QCOMPARE(front.front().front().toString(), token);
#endif
    }

    // The first is gone: its socket and lock are no one's, and the next
    // start is the first again.
    void afterTheFirstEndsTheNextIsFirst()
    {
        {
            TSingleInstance first(File("a/Kelvaro.ini"), runtime_);
            QCOMPARE(first.Begin(), Start::kFirst);
        }
        TSingleInstance next(File("a/Kelvaro.ini"), runtime_);
        QCOMPARE(next.Begin(), Start::kFirst);
    }

    // The lock is held by a program that does not answer: the start goes on
    // as a second one, after a short wait.
    void aProgramThatDoesNotAnswer()
    {
        QString lockName;
        {
            TSingleInstance first(File("a/Kelvaro.ini"), runtime_);
            QCOMPARE(first.Begin(), Start::kFirst);
            const QStringList locks = QDir(runtime_).entryList({QStringLiteral("*.lock")});
            QCOMPARE(locks.size(), 1);
            lockName = QDir(runtime_).filePath(locks.front());
        }
        QLockFile held(lockName);
        QVERIFY(held.tryLock(0));
        TSingleInstance later(File("a/Kelvaro.ini"), runtime_);
        QCOMPARE(later.Begin(), Start::kSecond);
    }

    // Without XDG_RUNTIME_DIR the folder in the temporary folder is the
    // user's alone; one that others may write is not used.
    void runtimeFolderIsTheUsersAlone()
    {
#if defined(_WIN32)
        QSKIP("Windows keeps the socket and lock in the user's own temporary folder");
#endif
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        const QString folder = TSingleInstance::RuntimeFolder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        QVERIFY(QFile::setPermissions(folder, QFileInfo(folder).permissions() | QFileDevice::WriteOther));
        QCOMPARE(TSingleInstance::RuntimeFolder(), QString());
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        QCOMPARE(TSingleInstance::RuntimeFolder(), folder);
        qputenv("XDG_RUNTIME_DIR", runtime_.toUtf8());
        QCOMPARE(TSingleInstance::RuntimeFolder(), runtime_);
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "SingleInstanceTest.moc"
