// Where the program works when it is started: inside a folder that holds the
// data, that folder; anywhere else, the user's own folder under the XDG data
// location, linked to the installed data and holding the user's settings.
// The "installed" data is a copy of the build's data directory; XDG_DATA_HOME
// points into a temporary folder.
#include "main/Javatest.h"
#include "main/Program.h"
#include "qt/ErrorBox.h"
#include "support/ShowRecorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace kelvaro;

class TestDataFolder : public QObject {
    Q_OBJECT

private:
    QString startDir_;
    std::unique_ptr<QTemporaryDir> temp_;
    QString installed_; // the installed data folder
    QString elsewhere_; // a folder without data to start in
    QString dataHome_;  // XDG_DATA_HOME
    kelvaro::test::ShowRecorder shows_;
    QStringList& boxes_ = shows_.errors;

    QString UserFolder() const { return dataHome_ + QStringLiteral("/kelvaro"); }

    static QByteArray ReadFile(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static void WriteFile(const QString& name, const QByteArray& data)
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), data.size());
    }

    // Starts the program as main() does, from `folder`; with `name` the name
    // typed before closing. Returns the folder the program worked in.
    QString RunProgram(const QString& folder, const QString& name, QString* nameShown = nullptr)
    {
        QDir::setCurrent(folder);
        const QString chosen = EnterDataDirectory(installed_);
        TProgramWindows windows;
        if (!windows.Create())
            return QStringLiteral("<not created>");
        windows.MainWindow()->show();
        if (nameShown)
            *nameShown = windows.MainWindow()->Edit1->text();
        if (windows.MainWindow()->Image2->pixmap().isNull())
            boxes_.append(QStringLiteral("<no birth card picture>"));
        windows.MainWindow()->Edit1->setText(name);
        windows.MainWindow()->close();
        return chosen;
    }

private slots:
    void initTestCase()
    {
        startDir_ = QDir::currentPath();
        InitApplication(*qApp);
    }

    void init()
    {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        installed_ = temp_->filePath(QStringLiteral("usr/share/kelvaro"));
        elsewhere_ = temp_->filePath(QStringLiteral("somewhere"));
        dataHome_ = temp_->filePath(QStringLiteral("home/.local/share"));
        QVERIFY(QDir().mkpath(elsewhere_));
        const QDir shipped(QStringLiteral(KELVARO_DATA_DIR));
        QDirIterator it(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString relative = shipped.relativeFilePath(from);
            if (relative == QStringLiteral("Kelvaro.ini"))
                continue;
            const QString to = installed_ + QLatin1Char('/') + relative;
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            QVERIFY(QFile::copy(from, to));
        }
        qputenv("XDG_DATA_HOME", dataHome_.toUtf8());
        boxes_.clear();
    }

    void cleanup()
    {
        QDir::setCurrent(startDir_);
        qunsetenv("XDG_DATA_HOME");
        temp_.reset();
    }

    void folderWithTheDataStaysTheDataDirectory()
    {
        // The installed folder stands for any folder a user keeps with the data.
        QDir::setCurrent(installed_);
        QCOMPARE(EnterDataDirectory(installed_), installed_);
        QCOMPARE(QDir::currentPath(), installed_);
        QVERIFY(!QFileInfo::exists(dataHome_));

        QCOMPARE(RunProgram(installed_, QStringLiteral("Ada")), installed_);
        QVERIFY(boxes_.isEmpty());
        QVERIFY(ReadFile(installed_ + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada"));
        QVERIFY(!QFileInfo::exists(dataHome_));
    }

    void elsewhereTheUsersFolderKeepsTheSettings()
    {
        QString shown;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada Lovelace"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Lena Parvik"));
        QVERIFY(boxes_.isEmpty());
        // The shipped files are read where they are installed.
        for (const char* name : {"Verticle.DTA", "bmps", "BCards", "basic", "Texts"}) {
            const QFileInfo link(UserFolder() + QLatin1Char('/') + QLatin1String(name));
            QVERIFY2(link.isSymLink(), name);
            QCOMPARE(link.symLinkTarget(), installed_ + QLatin1Char('/') + QLatin1String(name));
        }
        QVERIFY(ReadFile(UserFolder() + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada Lovelace"));
        QVERIFY(!QFileInfo::exists(installed_ + QStringLiteral("/Kelvaro.ini")));

        // The next start, from yet another folder, shows what was kept.
        QCOMPARE(RunProgram(temp_->path(), QStringLiteral("Ada"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Ada Lovelace"));
        QVERIFY(boxes_.isEmpty());
    }

    void anUpgradeIsUsedAtOnceAndTheSettingsKept()
    {
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), UserFolder());
        // The user keeps a picture of their own; the upgrade changes a text,
        // adds a file and drops another.
        QVERIFY(QFile::rename(UserFolder() + QStringLiteral("/Texts"),
                              UserFolder() + QStringLiteral("/Texts.old")));
        QVERIFY(QDir().mkpath(UserFolder() + QStringLiteral("/Texts")));
        WriteFile(installed_ + QStringLiteral("/BCards/32.txt"), "new text");
        WriteFile(installed_ + QStringLiteral("/Added.txt"), "added");
        WriteFile(installed_ + QStringLiteral("/Dropped.txt"), "dropped");
        QCOMPARE(EnterDataDirectory(installed_), UserFolder());
        QVERIFY(QFile::remove(installed_ + QStringLiteral("/Dropped.txt")));

        QString shown;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Ada"));
        QVERIFY(boxes_.isEmpty());
        QCOMPARE(ReadFile(UserFolder() + QStringLiteral("/BCards/32.txt")), QByteArray("new text"));
        QCOMPARE(ReadFile(UserFolder() + QStringLiteral("/Added.txt")), QByteArray("added"));
        QVERIFY(!QFileInfo(UserFolder() + QStringLiteral("/Dropped.txt")).isSymLink());
        QVERIFY(!QFileInfo(UserFolder() + QStringLiteral("/Texts")).isSymLink());
    }

    void unwritableHomeReportsOnlyTheFailedWrite()
    {
        // The data location cannot be made (a file stands where the folder
        // would go) and nothing can be written where the data is installed.
        QVERIFY(QDir().mkpath(QFileInfo(dataHome_).path()));
        WriteFile(dataHome_, "not a folder");
        QVERIFY(QDir().mkdir(installed_ + QStringLiteral("/Kelvaro.ini")));

        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), installed_);
        QCOMPARE(boxes_, QStringList{QStringLiteral("Unable to write to %1/Kelvaro.ini.").arg(installed_)});
    }

    void noDataAnywhereStaysInTheCurrentFolder()
    {
        QVERIFY(QDir(installed_).removeRecursively());
        QDir::setCurrent(elsewhere_);
        QCOMPARE(EnterDataDirectory(installed_), elsewhere_);
        QVERIFY(!QFileInfo::exists(dataHome_));
    }
};

QTEST_MAIN(TestDataFolder)
#include "DataFolderTest.moc"
