// Where the program works when it is started: inside a folder that holds the
// data, that folder; anywhere else, the user's own folder under the XDG data
// location, linked to the installed data and holding the user's settings.
// The "installed" data is a copy of the build's data directory; XDG_DATA_HOME
// points into a temporary folder.
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/ImageControl.h"
#include "tests/support/AsUser.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/ShowRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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

    QByteArray home_; // HOME before the test
    QString UserFolder() const { return dataHome_ + QStringLiteral("/kelvaro"); }

    // A copy of the data files of `from` but its settings file.
    static void CopyData(const QString& from, const QString& to)
    {
        QVERIFY(kelvaro::test::CopyDataFolder(from, to));
    }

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

    // Starts the program as RunProgram does, from `folder`, with this test's
    // installed folder and its own application object; with `name` the name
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
        CopyData(QStringLiteral(KELVARO_DATA_DIR), installed_);
        qputenv("XDG_DATA_HOME", dataHome_.toUtf8());
        home_ = qgetenv("HOME");
        boxes_.clear();
    }

    void cleanup()
    {
        QDir::setCurrent(startDir_);
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", home_);
        // Qt cannot name the folders whose names are not UTF-8.
        std::error_code ec;
        std::filesystem::remove_all(QFile::encodeName(temp_->path()).toStdString(), ec);
        temp_.reset();
    }

    void folderWithTheDataStaysTheDataDirectory()
    {
        // A folder a user keeps with the data.
        const QString own = temp_->filePath(QStringLiteral("my-cards"));
        CopyData(installed_, own);
        QDir::setCurrent(own);
        QCOMPARE(EnterDataDirectory(installed_), own);
        QCOMPARE(QDir::currentPath(), own);
        QVERIFY(!QFileInfo::exists(dataHome_));

        QCOMPARE(RunProgram(own, QStringLiteral("Ada")), own);
        QVERIFY(boxes_.isEmpty());
        QVERIFY(ReadFile(own + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada"));
        QVERIFY(!QFileInfo::exists(dataHome_));
    }

    // A folder with the data where the settings cannot be kept (the installed
    // folder, a read-only medium) is not the data directory: the user's own
    // folder is, with the settings the user saved there.
    void folderWhereSettingsCannotBeKept_data()
    {
        QTest::addColumn<QString>("folder");
        // clang-format off
        QTest::newRow("the installed folder") << "installed";
        QTest::newRow("a read-only folder") << "read-only";
        QTest::newRow("a read-only settings file") << "read-only file";
        // clang-format on
    }

    void folderWhereSettingsCannotBeKept()
    {
        QFETCH(QString, folder);
        QString start = installed_;
        if (folder != QLatin1String("installed")) {
            start = temp_->filePath(QStringLiteral("medium"));
            CopyData(installed_, start);
        }
        const QString settings = start + QStringLiteral("/Kelvaro.ini");
        if (folder == QLatin1String("read-only file")) {
            WriteFile(settings, "[Main]\nName=Frozen\n");
            QVERIFY(QFile::setPermissions(settings, QFileDevice::ReadOwner));
            if (::geteuid() == 0)
                QSKIP("the superuser may write any file");
        }
        if (folder == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(start, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada Lovelace")), UserFolder());
        QString shown;
        QCOMPARE(RunProgram(start, QStringLiteral("Ada"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Ada Lovelace"));
        QVERIFY(boxes_.isEmpty());
        QVERIFY(ReadFile(UserFolder() + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada\n"));
        QCOMPARE(QFileInfo::exists(settings), folder == QLatin1String("read-only file"));
        QVERIFY(QFile::setPermissions(start, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner));
    }

    // A settings file the user may write, in a folder the user may not (a
    // shared folder): the program works there and writes the file in place.
    void writableSettingsFileInAReadOnlyFolder()
    {
        const QString start = temp_->filePath(QStringLiteral("shared"));
        CopyData(installed_, start);
        const QString settings = start + QStringLiteral("/Kelvaro.ini");
        WriteFile(settings, "[Main]\nName=Kept\nBirthday=3/17/1972\n");
        QVERIFY(QFile::setPermissions(start, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString shown;
        const QString chosen = RunProgram(start, QStringLiteral("Ada"), &shown);
        QVERIFY(QFile::setPermissions(start, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner));
        QCOMPARE(chosen, start);
        QCOMPARE(shown, QStringLiteral("Kept"));
        QVERIFY(boxes_.isEmpty());
        QCOMPARE(ReadFile(settings), QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n"));
    }

    // Root may write any file: the cases of what a user may not do run again
    // as the user "nobody", so that they check something in CI, which runs
    // as root.
    void permissionCasesRunAsAUser()
    {
        if (!kelvaro::testing::Privileged())
            QSKIP("the permission cases ran as this user");
        std::string output;
        QVERIFY2(kelvaro::testing::QtCasesPassAsUnprivilegedUser({"folderWhereSettingsCannotBeKept",
                                                                  "writableSettingsFileInAReadOnlyFolder",
                                                                  "readOnlyHomeNamesTheUsersFolder"},
                                                                 7, output),
                 output.c_str());
    }

    // A settings file in the installed folder is not linked into the user's:
    // the user's settings stay the user's, and the installed file unchanged.
    void installedSettingsFileIsNotLinked()
    {
        const QString installedSettings = installed_ + QStringLiteral("/Kelvaro.ini");
        WriteFile(installedSettings, "[Main]\nName=Everyone\n");
        QString shown;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Lena Parvik"));
        QVERIFY(boxes_.isEmpty());
        QVERIFY(!QFileInfo(UserFolder() + QStringLiteral("/Kelvaro.ini")).isSymLink());
        QVERIFY(ReadFile(UserFolder() + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada\n"));
        QCOMPARE(ReadFile(installedSettings), QByteArray("[Main]\nName=Everyone\n"));
    }

    // The links the user made in the folder stay, wherever they lead; a
    // settings file kept on a stick that is not mounted is written through
    // where its folder is, and otherwise refused, never replaced.
    void usersLinksAreKept_data()
    {
        QTest::addColumn<bool>("stickFolder"); // the folder of the linked settings exists
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("stick folder there") << true << QStringList{};
        QTest::newRow("stick folder missing")
            << false << QStringList{QStringLiteral("Unable to write to %1. Its folder does not exist.")};
    }

    void usersLinksAreKept()
    {
        QFETCH(bool, stickFolder);
        QFETCH(QStringList, boxes);
        const QString stick = temp_->filePath(QStringLiteral("media/stick"));
        const QString cards = temp_->filePath(QStringLiteral("mycards"));
        CopyData(installed_ + QStringLiteral("/bmps"), cards);
        if (stickFolder)
            QVERIFY(QDir().mkpath(stick));
        QVERIFY(QDir().mkpath(UserFolder()));
        const QList<QPair<QString, QString>> links{
            {QStringLiteral("Kelvaro.ini"), stick + QStringLiteral("/Kelvaro.ini")},
            {QStringLiteral("my-notes"), temp_->filePath(QStringLiteral("nowhere"))},
            {QStringLiteral("self"), UserFolder() + QStringLiteral("/self")},
            {QStringLiteral("bmps"), cards},
        };
        for (const auto& [name, target] : links)
            QVERIFY(QFile::link(target, UserFolder() + QLatin1Char('/') + name));

        QString shown;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Lena Parvik"));
        for (QString& box : boxes)
            box = box.arg(UserFolder() + QStringLiteral("/Kelvaro.ini"));
        QCOMPARE(boxes_, boxes);
        for (const auto& [name, target] : links) {
            const QFileInfo link(UserFolder() + QLatin1Char('/') + name);
            QVERIFY2(link.isSymLink(), qPrintable(name));
            QCOMPARE(link.symLinkTarget(), target);
        }
        QCOMPARE(ReadFile(stick + QStringLiteral("/Kelvaro.ini")),
                 stickFolder ? QByteArray("[Main]\nName=Ada\nBirthday=3/17/1972\n")
                             : QByteArray("<missing>"));
    }

    // The user's folder is a link to a folder elsewhere: the links the user
    // keeps there stay.
    void usersFolderThatIsALink()
    {
        const QString real = temp_->filePath(QStringLiteral("cards-folder"));
        const QString camera = temp_->filePath(QStringLiteral("camera/DCIM"));
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QDir().mkpath(dataHome_));
        QVERIFY(QFile::link(camera, real + QStringLiteral("/photos")));
        QVERIFY(QFile::link(real, UserFolder()));
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), real);
        QVERIFY(boxes_.isEmpty());
        QCOMPARE(QFileInfo(real + QStringLiteral("/photos")).symLinkTarget(), camera);
        QVERIFY(ReadFile(real + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada\n"));
    }

    // A relative XDG_DATA_HOME is no data home: the folder under the home
    // folder is used, never one under wherever the program was started.
    void relativeDataHomeIsIgnored()
    {
        const QString home = temp_->filePath(QStringLiteral("home"));
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", "relative/share");
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")),
                 home + QStringLiteral("/.local/share/kelvaro"));
        QVERIFY(boxes_.isEmpty());
        QVERIFY(!QFileInfo::exists(elsewhere_ + QStringLiteral("/relative")));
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

    // The user's folder cannot be made (a file stands where it would go) and
    // nothing can be written where the data is installed: the program works
    // in the installed folder, and the close names the user's folder, which
    // is where the settings belong, not the system's.
    void unwritableHomeNamesTheUsersFolder()
    {
        QVERIFY(QDir().mkpath(QFileInfo(dataHome_).path()));
        WriteFile(dataHome_, "not a folder");
        QVERIFY(QDir().mkdir(installed_ + QStringLiteral("/Kelvaro.ini")));

        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), installed_);
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(
            boxes_.front().startsWith(QStringLiteral("Unable to write to %1/Kelvaro.ini").arg(UserFolder())),
            qPrintable(boxes_.front()));
    }

    // A home the user may not write, the data installed where only the
    // system writes: the close names the user's folder that could not be
    // made, and nothing is made. Run as an unprivileged user
    // (permissionCasesRunAsAUser): the superuser may write anywhere.
    void readOnlyHomeNamesTheUsersFolder()
    {
        if (::geteuid() == 0)
            QSKIP("the superuser may write in any home");
        const QString home = temp_->filePath(QStringLiteral("home-ro"));
        QVERIFY(QDir().mkpath(home));
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", home.toUtf8());
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        QVERIFY(QFile::setPermissions(home, readOnly));
        QVERIFY(QFile::setPermissions(installed_, readOnly));

        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), installed_);
        QVERIFY(QFile::setPermissions(installed_, readOnly | QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(home, readOnly | QFileDevice::WriteOwner));
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(boxes_.front().startsWith(
                     QStringLiteral("Unable to write to %1/.local/share/kelvaro/Kelvaro.ini").arg(home)),
                 qPrintable(boxes_.front()));
        QVERIFY(QDir(home).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // The folders made for the user's settings are the user's alone.
    void foldersMadeForTheUserAreTheirsAlone()
    {
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), UserFolder());
        for (const QString& folder : {dataHome_, UserFolder()})
            QCOMPARE(QFileInfo(folder).permissions() & 0x7777,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }

    // The data was installed elsewhere when the user's folder was made, and
    // that folder is gone (a package removed for a build installed under
    // /usr/local): the program's links lead into the folder in use again,
    // and the user's settings are read and kept where they were.
    void anInstallationMovedKeepsTheUsersFolder()
    {
        const QString before = temp_->filePath(QStringLiteral("usr/local/share/kelvaro"));
        CopyData(installed_, before);
        const QString now = installed_;
        installed_ = before;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), UserFolder());
        QVERIFY(QDir(before).removeRecursively());
        installed_ = now;

        QString shown;
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada Lovelace"), &shown), UserFolder());
        QCOMPARE(shown, QStringLiteral("Ada"));
        QVERIFY(boxes_.isEmpty());
        QCOMPARE(QFileInfo(UserFolder() + QStringLiteral("/Verticle.DTA")).symLinkTarget(),
                 installed_ + QStringLiteral("/Verticle.DTA"));
        QVERIFY(ReadFile(UserFolder() + QStringLiteral("/Kelvaro.ini")).contains("Name=Ada Lovelace\n"));
    }

    // Folder names that are not UTF-8: the data folder started in, the XDG
    // data home and the home folder. Each is found, entered and read from,
    // and the settings are written into it.
    void folderNamesThatAreNotUtf8_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("data folder") << "data";
        QTest::newRow("XDG_DATA_HOME") << "xdg";
        QTest::newRow("HOME") << "home";
    }

    void folderNamesThatAreNotUtf8()
    {
        namespace fs = std::filesystem;
        QFETCH(QString, where);
        const fs::path base = fs::path(QFile::encodeName(temp_->path()).toStdString());
        const fs::path odd = base / "copy-caf\xe9";
        fs::path settings = odd / "Kelvaro.ini";
        fs::path start = QFile::encodeName(elsewhere_).toStdString();
        if (where == QLatin1String("data")) {
            fs::copy(QFile::encodeName(installed_).toStdString(), odd, fs::copy_options::recursive);
            start = odd;
        } else if (where == QLatin1String("xdg")) {
            qputenv("XDG_DATA_HOME", QByteArray::fromStdString(odd.native()));
            settings = odd / "kelvaro/Kelvaro.ini";
        } else {
            qunsetenv("XDG_DATA_HOME");
            qputenv("HOME", QByteArray::fromStdString(odd.native()));
            settings = odd / ".local/share/kelvaro/Kelvaro.ini";
        }
        fs::current_path(start);
        EnterDataDirectory(installed_);
        QCOMPARE(QByteArray::fromStdString(fs::current_path().native()),
                 QByteArray::fromStdString(settings.parent_path().native()));
        {
            TProgramWindows windows;
            QVERIFY(windows.Create());
            windows.MainWindow()->show();
            QVERIFY(!windows.MainWindow()->Image2->pixmap().isNull());
            windows.MainWindow()->Edit1->setText(QStringLiteral("Ada"));
            windows.MainWindow()->close();
        }
        QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.join(QLatin1Char('\n'))));
        std::ifstream in(settings);
        const std::string written((std::istreambuf_iterator<char>(in)), {});
        QVERIFY2(written.find("Name=Ada\n") != std::string::npos, written.c_str());
    }

    // A file that cannot be read in such a folder is named as the user
    // knows the folder, not by the name the program reaches it by.
    void errorsNameTheFolderAsTheUserKnowsIt()
    {
        namespace fs = std::filesystem;
        const fs::path odd = fs::path(QFile::encodeName(temp_->path()).toStdString()) / "copy-caf\xe9";
        fs::copy(QFile::encodeName(installed_).toStdString(), odd, fs::copy_options::recursive);
        fs::remove(odd / "bmps/JOK.bmp");
        fs::current_path(odd);
        EnterDataDirectory(installed_);
        FixDataDirectory();
        TImage image;
        QVERIFY(!Guarded([&] { image.loadFromFile(DataDirectoryFile("bmps/JOK.bmp")); }));
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(boxes_.front().contains(QFile::decodeName(QByteArray::fromStdString(odd.native())) +
                                         QStringLiteral("/bmps/JOK.bmp")),
                 qPrintable(boxes_.front()));
    }

    // Another program writes the settings while this one runs (a second
    // Kelvaro that could not reach this one, a text editor): the close keeps
    // what the other wrote where this window changed nothing, and writes what
    // was changed here.
    void anotherProgramsChangeIsKept_data()
    {
        QTest::addColumn<QByteArray>("other"); // what the other program wrote
        QTest::addColumn<QString>("typed");    // the name typed here; empty: none
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("nothing changed here")
            << QByteArray("[Main]\nName=Grace\nBirthday=1/2/1990\n") << QString()
            << QByteArray("[Main]\nName=Grace\nBirthday=1/2/1990\n");
        QTest::newRow("the name changed here")
            << QByteArray("[Main]\nName=Grace\nBirthday=1/2/1990\n") << QStringLiteral("Mary")
            << QByteArray("[Main]\nName=Mary\nBirthday=1/2/1990\n");
        QTest::newRow("the other changed the birthday")
            << QByteArray("[Main]\nName=Ada\nBirthday=5/6/1980\n") << QStringLiteral("Mary")
            << QByteArray("[Main]\nName=Mary\nBirthday=5/6/1980\n");
        QTest::newRow("nothing changed anywhere")
            << QByteArray("[Main]\nName=Ada\nBirthday=1/2/1990\n") << QString()
            << QByteArray("[Main]\nName=Ada\nBirthday=1/2/1990\n");
        QTest::newRow("the file removed")
            << QByteArray() << QString() << QByteArray("[Main]\nName=Ada\nBirthday=1/2/1990\n");
    }

    void anotherProgramsChangeIsKept()
    {
        QFETCH(QByteArray, other);
        QFETCH(QString, typed);
        QFETCH(QByteArray, kept);
        const QString own = temp_->filePath(QStringLiteral("my-cards"));
        CopyData(installed_, own);
        const QString settings = own + QStringLiteral("/Kelvaro.ini");
        WriteFile(settings, "[Main]\nName=Ada\nBirthday=1/2/1990\n");
        QDir::setCurrent(own);
        EnterDataDirectory(installed_);
        TProgramWindows windows;
        QVERIFY(windows.Create());
        TForm1* main = windows.MainWindow();
        main->show();
        QCOMPARE(main->Edit1->text(), QStringLiteral("Ada"));
        if (other.isEmpty())
            QVERIFY(QFile::remove(settings));
        else
            WriteFile(settings, other);
        if (!typed.isEmpty())
            main->Edit1->setText(typed);
        main->close();
        QVERIFY(boxes_.isEmpty());
        QCOMPARE(ReadFile(settings), kept);
    }

    void noDataAnywhereStaysInTheCurrentFolder()
    {
        QVERIFY(QDir(installed_).removeRecursively());
        QDir::setCurrent(elsewhere_);
        QCOMPARE(EnterDataDirectory(installed_), elsewhere_);
        QVERIFY(!QFileInfo::exists(dataHome_));
        // The error names the folders looked in.
        QCOMPARE(RunProgram(elsewhere_, QStringLiteral("Ada")), QStringLiteral("<not created>"));
        QCOMPARE(boxes_, QStringList{QStringLiteral("File not found: Verticle.DTA; looked in %1, %2.")
                                         .arg(elsewhere_, installed_)});
    }
};

QTEST_MAIN(TestDataFolder)
#include "DataFolderTest.moc"
