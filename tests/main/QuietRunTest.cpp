// Nothing on standard error in normal use: the start and the first showing of
// every window pass no message to Qt's message handler (which would write it
// to standard error), on the platform and at the scale the environment names
// (QT_QPA_PLATFORM, QT_SCALE_FACTOR); CTest runs this at several of each.
// The data is the build's data directory, reached from the user's own folder
// in a temporary XDG_DATA_HOME, as an installed program reaches it.
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "main/Unit2.h"
#include "platform/qt/DataDirectory.h"
#include "tests/support/ShowRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace kelvaro;

namespace {

// Every message passed to the handler while recording, with its category.
QStringList messages;

void Record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    messages.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), text));
}

// Records the messages of its lifetime; the test's own handler is back after.
class Recording {
public:
    Recording() : previous_(qInstallMessageHandler(Record)) {}
    ~Recording() { qInstallMessageHandler(previous_); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    QtMessageHandler previous_;
};

// A modal window shown for real: on the screen until it is exposed and its
// pictures are drawn, then closed.
void ShowUntilDrawn(QDialog* dialog, const std::function<void()>& whileShown = {})
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->grab(); // draws every picture of the window at the screen's scale
    QCoreApplication::processEvents();
    if (whileShown)
        whileShown();
    dialog->hide();
}

} // namespace

class TestQuietRun : public QObject {
    Q_OBJECT

private slots:
    void startAndEveryWindowWriteNothing()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qputenv("XDG_DATA_HOME", temp.filePath(QStringLiteral("data-home")).toUtf8());
        QVERIFY(QDir(temp.path()).mkpath(QStringLiteral("start")));
        QDir::setCurrent(temp.filePath(QStringLiteral("start")));

        test::ShowRecorder shows;
        {
            const Recording recording;
            InitApplication(*qApp);
            EnterDataDirectory(QStringLiteral(KELVARO_DATA_DIR));
            TProgramWindows windows;
            QVERIFY(windows.Create());
            TForm1* main = windows.MainWindow();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            main->grab();

            // Each window opened as a user opens it, and shown the first time.
            QStringList opened;
            shows.whileOpen = [&](QDialog* dialog) {
                opened << dialog->metaObject()->className();
                if (dialog == Form3 && !Form3->RadioGroup1->isHidden()) // the catalogue
                    ShowUntilDrawn(dialog, [] {
                        Form3->SetItemIndex(0);
                        Form3->RadioGroup1Click();
                        Form3->BitBtn2Click();
                    });
                else
                    ShowUntilDrawn(dialog);
                return int(QDialog::Rejected);
            };
            main->Image2Click();             // a card's interpretation
            main->Button2Click();            // the programs, and a screenshot
            main->Image1Click();             // the about page
            main->SpeedButton1Click();       // yesterday
            main->SpeedButton2Click();       // back to today
            main->SpinEdit3->setValue(1972); // a birthday on a cusp
            main->SpinEdit1->setValue(1);
            main->SpinEdit2->setValue(21);
            main->Button1Click(); // the cusp question
            main->grab();
            main->close();
            QCoreApplication::processEvents();
            QCOMPARE(opened, QStringList({"kelvaro::TForm2", "kelvaro::TForm3", "kelvaro::TForm4",
                                          "kelvaro::TForm3", "kelvaro::TGetRuler"}));
        }
        QVERIFY2(shows.errors.isEmpty(), qPrintable(shows.errors.join(QLatin1Char('\n'))));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }
};

// The handler is in place before the application object is made: the start
// of the platform counts too. A desktop session has a runtime folder of the
// user's own; a test run may not.
int main(int argc, char** argv)
{
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qInstallMessageHandler(Record);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    TestQuietRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "QuietRunTest.moc"
