// The program's one start, RunProgram, as main and the start-up benchmark run
// it: the command line is answered before any application object or window
// is made, and the windows it makes are connected, so that a card opens its
// description and the emblem and the programs button open the information
// window with nothing wired by the caller. Each case runs the whole start, so
// the suite makes its own application objects (no QApplication of its own).
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "main/Unit2.h"
#include "tests/support/ShowRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace kelvaro;

namespace {

// What the program writes to the file descriptor `fd` (standard output or
// error) while `run` runs.
QByteArray WrittenTo(int fd, const std::function<void()>& run)
{
    QTemporaryFile file;
    if (!file.open())
        return "<no file>";
    std::fflush(nullptr);
    const int saved = ::dup(fd);
    ::dup2(file.handle(), fd);
    run();
    std::fflush(nullptr);
    ::dup2(saved, fd);
    ::close(saved);
    file.seek(0);
    return file.readAll();
}

// RunProgram with the command line `arguments` after the program's name.
int Run(const QList<QByteArray>& arguments, const TStartHooks& hooks)
{
    QByteArray name("kelvaro");
    std::vector<char*> argv{name.data()};
    QList<QByteArray> kept = arguments;
    for (QByteArray& argument : kept)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return RunProgram(int(argv.size()) - 1, argv.data(), hooks);
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    void commandLineAnsweredBeforeAnyWindow_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("printed"); // how standard output begins
        QTest::addColumn<QByteArray>("said");    // how standard error begins
        QTest::newRow("--version") << QByteArray("--version") << 0
                                   << QByteArray("kelvaro " KELVARO_VERSION "\n") << QByteArray();
        QTest::newRow("--help") << QByteArray("--help") << 0 << QByteArray("usage: kelvaro [--help]")
                                << QByteArray();
        QTest::newRow("unknown option") << QByteArray("--no-such-option") << 2 << QByteArray()
                                        << QByteArray("kelvaro: unknown option '--no-such-option'\nusage:");
    }

    void commandLineAnsweredBeforeAnyWindow()
    {
        QFETCH(QByteArray, argument);
        QFETCH(int, status);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, said);
        QStringList steps;
        TStartHooks hooks;
        hooks.passed = [&](const char* step) { steps << QString::fromLatin1(step); };
        hooks.shown = [&](TForm1&) {
            steps << QStringLiteral("shown");
            return 99;
        };
        int returned = -1;
        QByteArray out;
        const QByteArray error = WrittenTo(STDERR_FILENO, [&] {
            out = WrittenTo(STDOUT_FILENO, [&] { returned = Run({argument}, hooks); });
        });
        QCOMPARE(returned, status);
        QVERIFY2(out.startsWith(printed), out.constData());
        if (said.isEmpty())
            QCOMPARE(error, QByteArray());
        else
            QVERIFY2(error.startsWith(said), error.constData());
        QCOMPARE(steps, QStringList());
        QCOMPARE(QCoreApplication::instance(), nullptr);
        QCOMPARE(Form1, nullptr);
    }

    // Started in a folder of the data with no settings file (the birthday
    // 3/17/1972, birth card 32), the windows open one another as a user
    // opens them, and are gone when the start returns.
    void windowsOpenOneAnother()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qputenv("XDG_RUNTIME_DIR", temp.path().toUtf8());
        qputenv("XDG_DATA_HOME", temp.filePath(QStringLiteral("data-home")).toUtf8());
        const QDir data(QStringLiteral(KELVARO_DATA_DIR));
        QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("start")));
        const QDir start(temp.filePath(QStringLiteral("start")));
        for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY(QFile::link(data.filePath(entry), start.filePath(entry)));
        const QString startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(start.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(startDir); });

        QFile description(start.filePath(QStringLiteral("BCards/32.txt")));
        QVERIFY(description.open(QIODevice::ReadOnly));
        const QString birthCardText = QString::fromUtf8(description.readAll()).remove(u'\r');

        struct Opened {
            QString window, title, text;
        };
        std::vector<Opened> opened;
        test::ShowRecorder shows;
        shows.whileOpen = [&](QDialog* dialog) {
            if (auto* card = qobject_cast<TForm2*>(dialog)) {
                opened.push_back(
                    {QStringLiteral("TForm2"), card->Label1->text(), card->Memo1->toPlainText()});
            } else if (auto* information = qobject_cast<TForm3*>(dialog)) {
                const bool catalogue = !information->RadioGroup1->isHidden();
                opened.push_back({QStringLiteral("TForm3"), information->Label1->text(),
                                  catalogue ? QStringLiteral("catalogue") : QStringLiteral("about")});
                if (catalogue) {
                    information->Item(0)->click();
                    information->BitBtn2->click();
                }
            } else if (auto* viewer = qobject_cast<TForm4*>(dialog)) {
                opened.push_back({QStringLiteral("TForm4"), viewer->windowTitle(),
                                  viewer->Image1->pixmap().isNull() ? QString() : QStringLiteral("picture")});
            }
            return int(QDialog::Rejected);
        };
        TStartHooks hooks;
        bool globals = false;
        hooks.shown = [&](TForm1& main) {
            globals = Form1 == &main && Form2 && Form3 && Form4;
            QTest::mouseClick(main.Image2, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseClick(main.Image1, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseClick(main.Button2, Qt::LeftButton);
            main.close();
            return 7;
        };
        QCOMPARE(Run({}, hooks), 7);
        QVERIFY(globals);
        QCOMPARE(shows.errors, QStringList());
        QCOMPARE(opened.size(), std::size_t{4});
        QCOMPARE(opened[0].window, QStringLiteral("TForm2"));
        QCOMPARE(opened[0].title, QStringLiteral("Your Birth Card"));
        QCOMPARE(opened[0].text, birthCardText);
        QCOMPARE(opened[1].window, QStringLiteral("TForm3"));
        QCOMPARE(opened[1].title, QStringLiteral("The Orvanel System"));
        QCOMPARE(opened[1].text, QStringLiteral("about"));
        QCOMPARE(opened[2].window, QStringLiteral("TForm3"));
        QCOMPARE(opened[2].title, QStringLiteral("Ondrel Professional Software"));
        QCOMPARE(opened[2].text, QStringLiteral("catalogue"));
        QCOMPARE(opened[3].window, QStringLiteral("TForm4"));
        QCOMPARE(opened[3].title, QStringLiteral("Software Screen Shots"));
        QCOMPARE(opened[3].text, QStringLiteral("picture"));
        // The close wrote the settings where the start worked.
        QVERIFY(start.exists(QStringLiteral("Kelvaro.ini")));
        QCOMPARE(Form1, nullptr);
        QCOMPARE(Form2, nullptr);
        QCOMPARE(Form3, nullptr);
        QCOMPARE(Form4, nullptr);
        QCOMPARE(QCoreApplication::instance(), nullptr);
    }
};

QTEST_APPLESS_MAIN(TestProgramStart)

#include "ProgramStartTest.moc"
