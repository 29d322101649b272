// The desktop's language: Qt's own dialogs and buttons speak it (Debian's
// qt6-translations-l10n), and the program's own texts come from its
// translation in the data's "translations" folder, here a pseudo-translation
// made for the test (kelvaro_test_de.ts: "[de] " before the English). Each
// case is a start of its own, in a child process with the case's LANG,
// LANGUAGE and command line, in a copy of the build's data directory;
// standard error stays empty in every case. Without a translation everything
// reads exactly as written in the sources. lupdate finds the program's texts
// where they are written, and the real program, started as a user starts it,
// shows a translated window.
#include "platform/qt/Translations.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/ProfileFile.h"
#include "platform/qt/SpinEdit.h"
#include "tests/support/ProgramProcess.h"

#include "info/Unit3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstdio>
#include <cstring>

using namespace kelvaro;

namespace {

using Texts = QMap<QString, QString>;

// The first argument that makes this executable act as a child start and not as the test run.
// eachStartSpeaksItsLanguage starts the test's own file with it, so that a case's environment and
// command line are there before its QApplication is made.
constexpr char kChild[] = "--child";

// What a child start shows, one "<what>=<text>" a line on standard output.
int ChildMain(int argc, char** argv)
{
    // QApplication takes Qt's own options, such as -reverse, out of argv and keeps a reference to
    // argc, which as a parameter here outlives it.
    QApplication app(argc, argv);
    // Before the windows are made: tr() looks a text up at the moment it is called, so a text set
    // earlier would stay English until something set it again.
    const TranslationsFound found = InstallTranslations(app);
    InitApplication(app);
    EnterDataDirectory();
    // An error text becomes an "error=" line among the others, and the parent fails a case that
    // has one.
    SetErrorBoxHook([](const QString&, const QString& text) { std::printf("error=%s\n", qPrintable(text)); });
    QString printTitle;
    // Answers Rejected in place of a user, so BitBtn3Click below comes back by itself, and keeps
    // the dialog's title. printTitle is held by reference and must live as long as the hook can be
    // called.
    SetModalHook([&printTitle](QDialog* dialog) {
        printTitle = dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    Texts texts;
    // Reported apart from the texts, so that a case also shows what was accepted as a translation:
    // a damaged kelvaro_de.qm on a German desktop has to give "1,0", Qt's found and the program's
    // own not.
    texts[QStringLiteral("loaded")] = QStringLiteral("%1,%2").arg(int(found.qt)).arg(int(found.own));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    // The box is never shown: adding the standard button is enough for Qt to give it its text in
    // the current language.
    texts[QStringLiteral("cancel")] = box.button(QMessageBox::Cancel)->text();
    {
        TProgramWindows windows;
        if (!windows.Create())
            return 1;
        // Must come before the title is read, as the expected titles carry the "(second window)"
        // part.
        windows.ShowAsSecond();
        TForm1* main = windows.MainWindow();
        texts[QStringLiteral("title")] = main->windowTitle();
        texts[QStringLiteral("label")] = main->Label13->text();
        texts[QStringLiteral("month")] = main->SpinEdit1->accessibleName();
        texts[QStringLiteral("next")] = main->SpinEdit1->upButton()->accessibleName();
        main->show();
        // Qt tells the windows of a new language on the event loop.
        QCoreApplication::processEvents();
        // Keeps what stands before the first colon, so that the rest of the name, whatever it
        // says, stays out of the comparison.
        texts[QStringLiteral("daily")] = main->Image3->accessibleName().section(u':', 0, 0);
        Form3->BitBtn3Click();
        texts[QStringLiteral("print")] = printTitle;
        texts[QStringLiteral("direction")] = QGuiApplication::layoutDirection() == Qt::RightToLeft
                                                 ? QStringLiteral("rtl")
                                                 : QStringLiteral("ltr");
        // The English text names the file first and the reason after it; the pseudo-translation
        // expects "Why." first and the path last. The case so proves that a translation may change
        // the order of the inserted parts.
        texts[QStringLiteral("settings")] =
            TIniFile(QStringLiteral("/none/Kelvaro.ini")).UnreadableMessage("Why.");
    }
    // One entry a line, which the parent splits at the line break and then at the first "=". A
    // value may hold "=" but no line break. Values go out as UTF-8 whatever LANG says, because the
    // parent reads them so; the Hebrew button text depends on it.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        std::printf("%s=%s\n", qPrintable(it.key()), it.value().toUtf8().constData());
    return 0;
}

// The texts as written in the sources.
const Texts kEnglish{
    {QStringLiteral("title"), QStringLiteral("Kelvaro  (c) 2026 Ondrel (second window)")},
    {QStringLiteral("label"), QStringLiteral("Today's Date")},
    {QStringLiteral("month"), QStringLiteral("Month")},
    {QStringLiteral("next"), QStringLiteral("Next month")},
    {QStringLiteral("daily"), QStringLiteral("Daily Card for today")},
    {QStringLiteral("settings"),
     QStringLiteral("Cannot read the settings file /none/Kelvaro.ini. Why. Kelvaro "
                    "shows the sample name and birthday, and does not write over the "
                    "file.")},
};

// The same texts through the pseudo-translation.
const Texts kPseudo{
    {QStringLiteral("title"), QStringLiteral("[de] (second window) [de] Kelvaro  (c) 2026 Ondrel")},
    {QStringLiteral("label"), QStringLiteral("[de] Today's Date")},
    {QStringLiteral("month"), QStringLiteral("[de] Month")},
    {QStringLiteral("next"), QStringLiteral("[de] Next month")},
    {QStringLiteral("daily"), QStringLiteral("[de] Daily Card for today")},
    {QStringLiteral("settings"), QStringLiteral("[de] Why. | /none/Kelvaro.ini")},
};

// `base` with `more` put over it.
Texts With(Texts base, const Texts& more)
{
    // The later map wins and new keys are added. With(hebrew, {direction: rtl}) keeps the Hebrew
    // "cancel" and turns "direction" from "ltr" to "rtl".
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base[it.key()] = it.value();
    return base;
}

// The entries that kEnglish and kPseudo leave out because they do not come from the program's own
// texts. A case puts them over one of those two maps with With.
Texts QtTexts(const QString& cancel, const QString& print, const QString& direction = QStringLiteral("ltr"))
{
    return {{QStringLiteral("cancel"), cancel},
            {QStringLiteral("print"), print},
            {QStringLiteral("direction"), direction}};
}

const Texts kQtEnglish = QtTexts(QStringLiteral("Cancel"), QStringLiteral("Print"));
const Texts kQtGerman = QtTexts(QStringLiteral("Abbrechen"), QStringLiteral("Drucken"));

// The "loaded" entry in the form ChildMain prints it: Loaded(true, false) gives "1,0".
Texts Loaded(bool qt, bool own)
{
    return {{QStringLiteral("loaded"), QStringLiteral("%1,%2").arg(int(qt)).arg(int(own))}};
}

QByteArray ReadFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every (context, source) pair of a .ts file.
QSet<QString> Messages(const QString& tsFile)
{
    // A pair is stored as one string, "TForm1|Today's Date" for example, and the same pair met
    // twice counts once. A file that cannot be opened gives an empty set, which the caller has to
    // check.
    QSet<QString> messages;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    // atEnd() is also true after a parse error, so malformed XML ends the loop and the pairs read
    // up to there are returned.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // In a .ts file a context's name stands before its messages, so the name read last belongs
        // to the sources that follow. readElementText also turns "&amp;" back into "&", as in
        // "&Print this Information".
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages.insert(context + u'|' + xml.readElementText());
    }
    return messages;
}

} // namespace

// The cases share one data copy, and Folder rewrites its translations for the case at hand. That
// works because a case waits for its process to finish before the next one begins; two children at
// once would see each other's files.
class TestTranslations : public QObject {
    Q_OBJECT

private:
    // Also the children's XDG_RUNTIME_DIR. QTemporaryDir makes the folder for its owner alone,
    // which is what Qt asks of a runtime folder.
    QTemporaryDir temp_;
    QString data_; // a copy of the build's data directory

    // The data folder a case starts in: the copy, with the program's
    // translations folder made as the case says.
    QString Folder(const QString& own)
    {
        const QString translations = QDir(data_).filePath(QStringLiteral("translations"));
        // A file left by the case before would turn "none" into a translated start, and
        // QFile::copy does not overwrite. The removal is recursive because the "folder" case
        // leaves a directory under the name kelvaro_de.qm.
        QDir(translations).removeRecursively();
        if (!QDir().mkpath(translations))
            return {};
        const QString pseudo = QStringLiteral(KELVARO_TEST_QM);
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(QDir(translations).filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        // "none" matches no branch and leaves the folder empty with made still true. The Hebrew
        // case gets the same file under another name, so its texts also begin with "[de] ". "cut
        // short" keeps the first 40 bytes of the real file, so unlike "damaged" it begins as a
        // translation does.
        bool made = true;
        if (own == QLatin1String("pseudo"))
            made = QFile::copy(pseudo, QDir(translations).filePath(QStringLiteral("kelvaro_de.qm")));
        else if (own == QLatin1String("pseudo as Hebrew"))
            made = QFile::copy(pseudo, QDir(translations).filePath(QStringLiteral("kelvaro_he.qm")));
        else if (own == QLatin1String("damaged"))
            made = write(QStringLiteral("kelvaro_de.qm"), "This is no translation.\n");
        else if (own == QLatin1String("cut short"))
            made = write(QStringLiteral("kelvaro_de.qm"), ReadFile(pseudo).left(40));
        else if (own == QLatin1String("empty"))
            made = write(QStringLiteral("kelvaro_de.qm"), {});
        else if (own == QLatin1String("folder"))
            made = QDir(translations).mkdir(QStringLiteral("kelvaro_de.qm"));
        // An empty string says that the folder could not be prepared; callers check for it before
        // they start a process.
        return made ? data_ : QString();
    }

    static QProcessEnvironment Environment(const QString& lang, const QString& language,
                                           const QString& runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES go before LANG, and LANGUAGE before them all, so values from the
        // tester's own desktop would decide the language in place of the case. keys() returns a
        // list of its own, which makes removing inside the loop harmless.
        for (const QString& name : env.keys())
            if (name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_")))
                env.remove(name);
        env.insert(QStringLiteral("LANG"), lang);
        // Without a value the variable stays unset, so that LANG alone decides.
        if (!language.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(temp_.isValid());
        data_ = temp_.filePath(QStringLiteral("data"));
        QVERIFY(test::CopyDataFolder(QStringLiteral(KELVARO_DATA_DIR), data_));
        // Without the package the German, French and Hebrew cases would fail one by one on their
        // texts; this names the cause once, before they run. The German file is looked for on
        // behalf of the whole package.
        QVERIFY2(QFile::exists(QStringLiteral("/usr/share/qt6/translations/qtbase_de.qm")),
                 "Qt's translations (qt6-translations-l10n) are not installed");
    }

    void eachStartSpeaksItsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("own");
        QTest::addColumn<Texts>("expected");
        const QString german = QStringLiteral("de_DE.UTF-8");
        const QStringList none;
        const Texts english = With(With(kEnglish, kQtEnglish), Loaded(false, false));
        // The folder does hold kelvaro_de.qm here, so the case shows that a start in the C locale
        // leaves it alone: "loaded" must be "0,0".
        QTest::newRow("C: as written") << QStringLiteral("C") << QString() << none << "pseudo" << english;
        QTest::newRow("German") << german << QString() << none << "pseudo"
                                << With(With(kPseudo, kQtGerman), Loaded(true, true));
        // LANG asks for French, but the list "de:fr" in LANGUAGE is asked first and German is
        // there, so both translations must be the German ones.
        QTest::newRow("LANGUAGE before LANG")
            << QStringLiteral("fr_FR.UTF-8") << QStringLiteral("de:fr") << none << "pseudo"
            << With(With(kPseudo, kQtGerman), Loaded(true, true));
        // The only translation of the program's own in the folder is German. It must not step in
        // for the French one: Qt's buttons turn French and the program's texts stay English.
        QTest::newRow("French: Qt's only")
            << QStringLiteral("fr_FR.UTF-8") << QString() << none << "pseudo"
            << With(With(kEnglish, QtTexts(QStringLiteral("Annuler"), QStringLiteral("Imprimer"))),
                    Loaded(true, false));
        // A translation that is absent or cannot be used costs the program's own texts and nothing
        // more: Qt's stay German, and the start still has to write nothing to standard error.
        const Texts qtOnly = With(With(kEnglish, kQtGerman), Loaded(true, false));
        for (const char* own : {"none", "damaged", "cut short", "empty", "folder"})
            QTest::addRow("German, own translation %s", own) << german << QString() << none << own << qtOnly;
        // Right to left only when the program's own texts are translated.
        const QString hebrewCancel = QStringLiteral("\u05d1\u05d9\u05d8\u05d5\u05dc");
        // Holds no "print" entry, and neither do kEnglish and kPseudo. As the test compares the
        // keys of the expected map, the print dialog's title is not compared in the Hebrew rows.
        const Texts hebrew{{QStringLiteral("cancel"), hebrewCancel}, {QStringLiteral("direction"), "ltr"}};
        QTest::newRow("Hebrew: Qt's only, drawn left to right")
            << QStringLiteral("he_IL.UTF-8") << QString() << none << "none"
            << With(With(kEnglish, hebrew), Loaded(true, false));
        QTest::newRow("Hebrew with its own translation: right to left")
            << QStringLiteral("he_IL.UTF-8") << QString() << none << "pseudo as Hebrew"
            << With(With(With(kPseudo, hebrew), {{QStringLiteral("direction"), QStringLiteral("rtl")}}),
                    Loaded(true, true));
        // -reverse is an option of Qt itself. It has to hold although the program's own texts are
        // untranslated, a state in which the other rows expect left to right.
        const Texts reversed{{QStringLiteral("direction"), QStringLiteral("rtl")}};
        QTest::newRow("-reverse") << QStringLiteral("C") << QString()
                                  << QStringList{QStringLiteral("-reverse")} << "none"
                                  << With(english, reversed);
        QTest::newRow("-reverse, German") << german << QString() << QStringList{QStringLiteral("-reverse")}
                                          << "none" << With(qtOnly, reversed);
    }

    void eachStartSpeaksItsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, language);
        QFETCH(QStringList, arguments);
        QFETCH(QString, own);
        QFETCH(Texts, expected);
        const QString folder = Folder(own);
        QVERIFY(!folder.isEmpty());
        QProcess child;
        child.setWorkingDirectory(folder);
        child.setProcessEnvironment(Environment(lang, language, temp_.path()));
        // main looks for kChild in the first argument, so the case's own arguments follow it.
        // applicationFilePath() is absolute and still holds in the child's other working
        // directory.
        child.start(QCoreApplication::applicationFilePath(), QStringList{QLatin1String(kChild)} + arguments);
        QVERIFY(child.waitForFinished(120000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        // Checked before the exit code, so that a child that failed with a message has that
        // message in the report.
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(child.exitCode(), 0);
        Texts shown;
        for (const QString& line :
             QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            shown[line.section(u'=', 0, 0)] = line.section(u'=', 1);
        // Compares the expected keys and ignores others the child printed. "<nothing>" tells a key
        // that never came from one that came with an empty text.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(shown.value(it.key(), QStringLiteral("<nothing>")), it.value());
        QVERIFY2(!shown.contains(QStringLiteral("error")), qPrintable(shown.value(QStringLiteral("error"))));
    }

    // lupdate, run on the sources as the build's kelvaro_lupdate runs it,
    // finds the texts in their contexts, and not the names and stand-ins
    // the windows replace; the test's own translation holds no text the
    // sources have lost.
    void lupdateFindsTheProgramsTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("found");
        const auto row = [](const char* context, const QString& source, bool found = true) {
            // Just the row's name is cut to 40 characters; the source column keeps the whole text,
            // which is what the search uses.
            QTest::addRow("%s: %s", context, qPrintable(source.left(40)))
                << QString::fromLatin1(context) << source << found;
        };
        // Contexts are matched letter for letter: "TForm1" and "kelvaro::TForm1" are two contexts,
        // and a text found under one does not count for the other.
        row("TForm1", QStringLiteral("Kelvaro  (c) 2026 Ondrel"));
        row("TForm1", QStringLiteral("Today's Date"));
        row("TForm1", QStringLiteral("Label6"), false);
        row("TForm1", QStringLiteral("Edit1"), false);
        row("TForm3", QStringLiteral("&Print this Information"));
        row("TForm3", QStringLiteral("Orvanel"), false);
        row("TGetRuler", QStringLiteral("Select a Sun Sign"));
        row("TGetRuler", QStringLiteral("Capricorn"), false);
        row("kelvaro::TForm1", QStringLiteral("There is no daily card before the birth date."));
        row("kelvaro::TForm1", QStringLiteral("Daily Card for %1"));
        row("kelvaro::TForm1", QStringLiteral("Birth Card"));
        row("kelvaro::TForm1", QStringLiteral("Show the card of %1"));
        row("kelvaro::TForm1", QStringLiteral("Lena Parvik"), false);
        // The section heading of Kelvaro.ini. Translated, it would no longer match the heading in
        // files already written.
        row("kelvaro::TForm1", QStringLiteral("Main"), false);
        row("kelvaro::TForm2", QStringLiteral("Card description"));
        row("kelvaro::TForm3", QStringLiteral("Price: $149 plus shipping"));
        row("kelvaro::TForm3", QStringLiteral("No price"));
        row("kelvaro::TForm4",
            QStringLiteral("The picture %1 is too large to show: it is %2 \u00d7 %3 pixels"));
        row("kelvaro::PagePrinter",
            QStringLiteral("There is nothing to print in the range chosen: the page has "
                           "%1 sheets"));
        row("kelvaro::BoundedFile", QStringLiteral("Cannot open file %1"));
        row("kelvaro::DataDirectory", QStringLiteral("Cannot enter the folder %1: %2"));
        // The no-break spaces belong to the text: with plain spaces in their place the pair would
        // not be found.
        row("kelvaro::TImage",
            QStringLiteral("The picture is %1\u00a0\u00d7\u00a0%2 pixels; a card picture is at "
                           "most %3\u00a0\u00d7\u00a0%4"));
        row("kelvaro::TIniFile", QStringLiteral("Unable to write to %1. %2"));
        row("kelvaro::TextFile", QStringLiteral("It holds more than %1 lines"));
        row("kelvaro::TSpinEdit", QStringLiteral("Up"));
        row("kelvaro::TProgramWindows", QStringLiteral("%1 (second window)"));
    }

    void lupdateFindsTheProgramsTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(bool, found);
        // Static, so lupdate runs for the first row and later rows search the same set. If that
        // run fails before the set is filled, the next row tries again.
        static QSet<QString> messages;
        if (messages.isEmpty()) {
            const QString ts = temp_.filePath(QStringLiteral("kelvaro_xx.ts"));
            const QDir root(QStringLiteral(KELVARO_SOURCE_DIR));
            QProcess lupdate;
            lupdate.start(QStringLiteral(KELVARO_LUPDATE),
                          {QStringLiteral("-silent"), QStringLiteral("-I"), root.path(),
                           root.filePath(QStringLiteral("main")), root.filePath(QStringLiteral("info")),
                           root.filePath(QStringLiteral("platform/qt")),
                           root.filePath(QStringLiteral("engine/GetRPDlg.ui")), QStringLiteral("-ts"), ts});
            QVERIFY(lupdate.waitForFinished(120000));
            QCOMPARE(lupdate.exitCode(), 0);
            messages = Messages(ts);
            QVERIFY(!messages.isEmpty());
            const QString pseudo = QStringLiteral(KELVARO_TEST_TS);
            // A text reworded in the sources but not in the test's .ts file fails here with its
            // context and source. Otherwise its translation would just stop being used, as lookup
            // goes by the exact source text.
            for (const QString& message : Messages(pseudo))
                QVERIFY2(messages.contains(message), qPrintable(message));
        }
        // Rows with found set to false pass when the pair is absent, which guards against names
        // and data being offered for translation.
        QCOMPARE(messages.contains(context + u'|' + source), found);
    }

    // The program as shipped, started in the data folder with a German
    // desktop, shows its window's texts from the translation beside the data.
    void theProgramShowsTheTranslation_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::newRow("German") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("Label4=[de] This Year");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("Label4=This Year");
    }

    void theProgramShowsTheTranslation()
    {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        const QString folder = Folder(QStringLiteral("pseudo"));
        QVERIFY(!folder.isEmpty());
        // Qt looks for the plugins named by -plugin in the "generic" subfolder of its plugin
        // paths, so QT_PLUGIN_PATH below names the folder above this one.
        const QString plugins = temp_.filePath(QStringLiteral("plugins/generic"));
        QVERIFY(QDir().mkpath(plugins));
        const QString hook = QDir(plugins).filePath(QFileInfo(QStringLiteral(KELVARO_TEXTS_HOOK)).fileName());
        // The first row copies the plugin and the second finds it in place, where QFile::copy
        // would refuse to overwrite it.
        QVERIFY(QFile::exists(hook) || QFile::copy(QStringLiteral(KELVARO_TEXTS_HOOK), hook));
        const QString out = temp_.filePath(QStringLiteral("texts.txt"));
        // The rows share this file name; removing it makes sure that the lines read below come
        // from this run.
        QFile::remove(out);
        QProcess program;
        program.setWorkingDirectory(folder);
        QProcessEnvironment env = Environment(lang, QString(), temp_.path());
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), temp_.filePath(QStringLiteral("plugins")));
        program.setProcessEnvironment(env);
        // Qt splits the value at the colon: the plugin's name stands before it, and what follows,
        // here the output file, is handed to the plugin.
        program.start(QStringLiteral(KELVARO_PROGRAM), {QStringLiteral("-plugin"), "kelvarotexts:" + out});
        // Nothing in the test closes the program; it has to end by itself within two minutes.
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
        const QStringList lines = QString::fromUtf8(ReadFile(out)).split(u'\n');
        // The list is searched for a whole line, so "Label4=This Year" is not satisfied by
        // "Label4=[de] This Year".
        QVERIFY2(lines.contains(label), qPrintable(lines.join(u'\n')));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChild) == 0) {
        // Drops kChild and keeps the program's name in front: {test, --child, -reverse} becomes
        // {test, -reverse} with a count of 2. The child's QApplication then sees an ordinary
        // command line.
        argv[1] = argv[0];
        return ChildMain(argc - 1, argv + 1);
    }
    QApplication app(argc, argv);
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "TranslationsTest.moc"
