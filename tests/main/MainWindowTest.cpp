// The main window and the card interpretation window: start-up and settings,
// the reading panel, the daily card and its day views, the birthday controls,
// card descriptions and hover texts. A fixed clock, a temporary data directory
// with small fixture files, and hooks that answer every modal window.
#include "engine/CardNames.h"
#include "engine/GetRPDlg.h"
#include "info/Unit3.h"
#include "info/Unit4.h"
#include "main/Javatest.h"
#include "main/Program.h"
#include "main/Unit2.h"
#include "platform/core/DateText.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/Icons.h"
#include "platform/qt/PreDrawnPictures.h"
#include "platform/qt/ProfileFile.h"
#include "tests/support/ShowRecorder.h"
#include "tests/support/TextFits.h"
#include "tests/support/VerticalTable.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#if KELVARO_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>
#include <sys/stat.h>
// The folder's changes and special files as Linux has them.
#if !defined(Q_OS_WIN)
#include <sys/inotify.h>
#include <unistd.h>
#endif
#include <vector>

using namespace kelvaro;
using namespace kelvaro::test;

namespace {

// Each fixture card picture is filled with a colour that names its card.
QColor CardColour(int card)
{
    // Red grows and blue falls by 4 for each card, so cards 1 to 53 get 53 different colours and
    // every channel stays within 0..255: card 32 gives (128, 80, 127), card 53 gives (212, 80,
    // 43). A card number above 63 would leave the range.
    return QColor(card * 4, 80, 255 - card * 4);
}

// Tells which card a label shows by looking its colour up among the fixture colours. 0 means the
// label holds no picture, -1 a picture that is none of the fixtures, so a comparison with a card
// number fails in both cases and the printed value tells them apart.
int CardShown(const QLabel* image)
{
    const QPixmap pixmap = image->pixmap();
    if (pixmap.isNull())
        return 0;
    // A pixel some way inside the 71 x 96 picture, clear of a frame drawn along its edge. The
    // comparison below is exact, which holds because the fixtures are filled with one colour and
    // stored as BMP, without lossy compression.
    const QColor c = pixmap.toImage().pixelColor(10, 10);
    for (int card = 1; card <= 53; ++card)
        if (CardColour(card) == c)
            return card;
    return -1;
}

// Replaces the whole content of a file, or creates it. The checks return from this helper alone: a
// failure is recorded for the running test, but the caller goes on with its next line.
void WriteFile(const QString& name, const QByteArray& data)
{
    // QFile does not create folders, so the first file written to bmps, BCards or basic needs its
    // folder made here. For a folder that is there already, mkpath does nothing.
    QDir().mkpath(QFileInfo(name).path());
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// Gives the marker "<missing>" for a file that cannot be opened, so that a test comparing contents
// tells a missing file from an empty one.
QByteArray ReadFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The card's short code as the engine spells it, for instance "6D" for card 32 and "9C" for card
// 22. The names of the card pictures and of the texts in the basic folder are built from it.
QString Code(int card)
{
    return QString::fromStdString(CardCode(static_cast<std::int16_t>(card)));
}

// Stands before each of the seven daily sentences; the space at its end separates the two. The
// sentence for a day without a card is shown without it.
const QString kPrefix =
    QStringLiteral("Using an advanced technique, here is your personal card for this day in time. ");
// The sentences below are compared character by character with what the window shows, so the
// doubled spaces in them count and must not be tidied up.
const QString kJupiterDay = QStringLiteral("Today is your Jupiter Day, the day of the week you are most "
                                           "likely to have financial gains and rewards.  "
                                           "Open yourself up to the abundance of life.");
const QString kMarsDay = QStringLiteral("Today is your Mars Day.  You are feeling energetic and competitive. "
                                        " Watch out for arguments.  Sex could be "
                                        "great!");
const QString kSaturnDay = QStringLiteral("Today is your Saturn Day, usually the hardest day of the week but "
                                          "also one where a lot can get accomplished "
                                          "if you work hard.");
const QString kVenusDay =
    QStringLiteral("Today is your Venus Day.  This is a good day to have some fun, spend "
                   "time with those you love or buy yourself a nice gift.");
const QString kUranusDay = QStringLiteral("Today is your Uranus Day.  Unexpected events may rock your "
                                          "expectations but may also bring in good things you have not "
                                          "thought about.");
const QString kNeptuneDay =
    QStringLiteral("Today is your Neptune Day.  Go to a movie or read a book. Today is "
                   "good for creative and imaginative work, meditation and escape "
                   "from the norm.");
// Shown on its own, without kPrefix in front, when the day in view lies before the birth date. The
// picture of the daily card is then empty and CardShown gives 0.
const QString kNoDailyCard = QStringLiteral("There is no daily card before the birth date.");
const QString kMercuryDay = QStringLiteral("Today is your Mercury Day, the day of the week you were born.  "
                                           "Usually we have a lot of communications on that "
                                           "day of the week.");

} // namespace

// Runs the windows in the test's own process. initTestCase builds a template folder of fixtures
// and installs the hooks; each test calls Start, which copies the template, sets the clock and
// makes the windows, then works the controls and reads labels, pictures, the engine object Magi1
// and the settings file. What would have stopped for a user lands in boxes_ (error messages) and
// shown_ (modal windows), and most tests end by counting them. cleanup empties both after each
// test and each data row.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // One error message as the program reported it. The hook fills it by position, caption first.
    struct Box {
        QString caption, text;
    };
    // A modal window as it stood at the moment it was opened. Which fields are filled depends on
    // the kind of window: title and text for the card interpretation, the signs and the fields
    // after them for the cusp question. Any other window leaves its pointer alone as the evidence.
    struct Shown {
        // For comparing addresses, as in the checks against Form2 and Form3. A cusp question is
        // destroyed once it is answered, so this pointer must not be followed afterwards.
        QDialog* dialog;
        QString title, text; // the card interpretation window
        QStringList signs;   // the cusp question
        // The sign picked when the question opened. -1 stands for a window that is no cusp
        // question, -2 for a cusp question that the global GetRuler did not point to.
        int preselected = -1;
        bool signsFit = false; // the cusp question shows both signs whole
    };

    // The working directory the test program was started in. Start moves into a temporary folder
    // that is deleted later, so cleanup returns here.
    QString startDir_;
    // The fixtures, written once. Tests delete and damage files in their copy under data_, never
    // here, so the next Start finds the full set again.
    QTemporaryDir template_;
    // The data directory of the running test. A pointer, because each Start replaces it by a new
    // folder and cleanup deletes it before the next test.
    std::unique_ptr<QTemporaryDir> data_;
    // The time the windows see. They are given its address, so it has to outlive them: it is
    // declared before windows_ and therefore destroyed after it. Changing `now` moves the day of
    // the next reading without a restart.
    FixedClock clock_;
    // The program's windows, made by its start; form_ is the main window.
    std::unique_ptr<TProgramWindows> windows_;
    // Borrowed from windows_, and null between Stop and the next MakeWindows. A test that needs a
    // control after Stop has to take its pointer first.
    TForm1* form_ = nullptr;
    // Holds the two hooks set in initTestCase, onError for messages and whileOpen for modal
    // windows. Without an answer from them a modal window would wait for a user who is not there.
    ShowRecorder shows_;
    // Messages since the test began, in the order they came. Tests compare the size as well as the
    // text, so an unexpected extra message fails them too.
    std::vector<Box> boxes_;
    // Modal windows since the test began or since the test last cleared the list. Tests that open
    // several in a row clear it before each, so that size 1 means the one just opened.
    std::vector<Shown> shown_;
    // The sign the hook picks in a cusp question, 0 for the first and 1 for the second. When the
    // stored birthday is itself a cusp day the question comes during Start, so the value has to be
    // set before that call.
    int cuspAnswer_ = 0;

    // A path inside the running test's data directory. Needs data_, so hooks passed to Start may
    // call it but code before Start may not.
    QString DataFile(const QString& relative) const { return data_->filePath(relative); }

    // A fresh data directory, a settings file ("-" for none), the clock at noon
    // of `today`, and the main window created and shown.
    void Start(const QByteArray& settings, const QString& today = QStringLiteral("2/21/2000"),
               const std::function<void()>& prepare = {})
    {
        // The old windows go before the folder they were reading from is replaced.
        Stop();
        data_ = std::make_unique<QTemporaryDir>();
        QVERIFY(data_->isValid());
        // Copies the files found below the template one by one. Folders are not listed themselves;
        // each is made when the first file inside it is copied.
        QDirIterator it(template_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            // The path relative to the template keeps the subfolders: bmps/6D.bmp in the template
            // becomes bmps/6D.bmp in the data directory.
            const QString to = DataFile(QDir(template_.path()).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            // QFile::copy refuses to overwrite, which does not matter here because the target
            // folder was created empty a few lines above.
            QVERIFY(QFile::copy(from, to));
        }
        // "-" is a marker and not content: an empty byte array would write an empty settings file,
        // which is a different case from having none.
        if (settings != "-")
            WriteFile(DataFile(QStringLiteral("Kelvaro.ini")), settings);
        // Runs after the fixtures and the settings are in place and before the windows exist, so a
        // test can remove or replace exactly what the start is going to read.
        if (prepare)
            prepare();
        // The program takes its data directory from the current folder (startWithoutSettingsFile
        // checks this), so the move has to come before the windows are made.
        QVERIFY(QDir::setCurrent(data_->path()));
        // A date converts to a whole number of days, and the added 0.5 makes it noon. The reading
        // is made while the windows are created, so the clock has to be right before MakeWindows.
        clock_.now = StrToDate(today.toStdString()) + 0.5;
        MakeWindows();
        form_->show();
    }

    // A second start on the same data directory. Unlike Start it copies nothing and writes no
    // settings, so the new windows read exactly what the close before it left in the file.
    void Restart(const QString& today = QStringLiteral("2/21/2000"))
    {
        Stop();
        MakeWindows();
        clock_.now = StrToDate(today.toStdString()) + 0.5;
        form_->show();
    }

    // The four windows as the program's start makes and connects them.
    void MakeWindows()
    {
        // A whole new set of windows, with nothing carried over from an earlier start except what
        // is in the files.
        windows_ = std::make_unique<TProgramWindows>();
        // Create reports a start that failed by returning false; unreadableVerticalTable shows
        // that case. The address of clock_ is kept in use by the windows for as long as they live.
        QVERIFY(windows_->Create(&clock_));
        form_ = windows_->MainWindow();
    }

    // Destroys the windows without closing them first, which destroyedWhileAYearIsTyped depends
    // on. Calling it with no windows made, or twice in a row, does no harm: resetting an empty
    // pointer does nothing.
    void Stop()
    {
        form_ = nullptr;
        windows_.reset();
    }

    // Puts the pointer over a card without moving the real one: a move event with no button down
    // goes straight to the widget. sendEvent returns after the handler has run, so the message
    // area can be read on the next line.
    void Hover(QWidget* image)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), image->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &move);
    }

    // Sets the day last, because the month and the year decide how many days the day box allows.
    // For 2/29/1972 the maximum is already 29 when the day arrives.
    void SetBirthdayControls(int month, int day, int year)
    {
        form_->SpinEdit3->setValue(year);
        form_->SpinEdit1->setValue(month);
        form_->SpinEdit2->setValue(day);
    }

    // Keyboard focus and shortcuts belong to the active window. The activation is asked for and
    // then waited on, since the window system may grant it later.
    void Activate()
    {
        QApplication::setActiveWindow(form_);
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    // Types over the whole year in the focused year box; nothing typed erases it.
    void TypeOverTheYear(const QString& typed)
    {
        // The window has to be active first: in an inactive window the editor would not report
        // that it has the focus, and the wait below would run out.
        Activate();
        form_->SpinEdit3->setFocus();
        // The year box hands the focus on to the line editor inside it, so the editor is the
        // widget to wait for and the one that receives the keys.
        QTRY_VERIFY(form_->SpinEdit3->editor()->hasFocus());
        // With everything selected the first key replaces the old year, so "197" leaves 197 in the
        // box and not 1972197. A single Backspace then erases the whole year.
        form_->SpinEdit3->editor()->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(form_->SpinEdit3->editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(form_->SpinEdit3->editor(), typed);
    }

    // A key pressed and released as a keyboard does: at whatever has the focus.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up anew for each key. A test that tabbed to the wrong place sends its key to the
        // wrong control, as a user would, and its checks notice.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    // Sends the characters to the widget that has the focus now. It selects nothing itself:
    // whether the text replaces or extends the old content depends on the selection already there.
    static void Type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        QTest::keyClicks(focus, text);
    }

    // Tab to the next control, which has to be `expected`.
    static void TabTo(QWidget* expected)
    {
        // For a birthday box the expected widget is its editor, not the box around it. A wrong
        // stop is reported with the object names of both, and "nothing" stands for no focus at
        // all.
        Key(Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(QStringLiteral("Tab reached %1 instead of %2")
                                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : QStringLiteral("nothing"),
                                     expected->objectName())));
    }

    // Joins the texts of the three boxes as they stand, not their values. A half typed year
    // therefore shows as "2/29/197" and an erased one as "2/28/", which the tests of typing
    // compare.
    QString ShownBirthday() const
    {
        return form_->SpinEdit1->text() + QLatin1Char('/') + form_->SpinEdit2->text() + QLatin1Char('/') +
               form_->SpinEdit3->text();
    }

    // The four cards of the reading with the titles of their descriptions.
    std::array<std::pair<TImage*, const char*>, 4> Cards() const
    {
        // In tab order, left to right, which DescribeEachCardByKeys relies on when it tabs from
        // one to the next. The pointers belong to the current main window, so the array must not
        // be kept across a Restart.
        return {{{form_->Image2, "Your Birth Card"},
                 {form_->Image6, "Your Long Range Card"},
                 {form_->Image4, "Your 52 Day Period Card"},
                 {form_->Image3, "Your Daily Card"}}};
    }

    // The hook of a test worked with the keys alone: each window opened on the
    // way is noted by `recorded`, shown, and closed with keys (Tab and Enter,
    // or the arrows and Enter); the caption of each one the keys closed goes
    // to `closedByKeys`.
    std::function<int(QDialog*)> AnsweredByKeys(std::function<int(QDialog*)> recorded,
                                                QStringList& closedByKeys)
    {
        // `recorded` is copied into the hook, but the list is held by reference and has to outlive
        // it; keyboardOnly puts the old hook back before its list goes away.
        return [this, recorded, &closedByKeys](QDialog* dialog) {
            // The recorder runs first, while the window is untouched. For a cusp question it also
            // picks the sign of cuspAnswer_, so the arrow key below starts from that sign.
            int result = recorded(dialog);
            // The dialog is shown here because it needs to be a visible, active window before any
            // of its controls can take the keyboard focus.
            dialog->show();
            QApplication::setActiveWindow(dialog);
            if (dialog == Form2) {
                // From the description, Tab goes on to Close.
                if (QApplication::focusWidget() == Form2->Memo1)
                    QTest::keyClick(Form2->Memo1, Qt::Key_Tab);
                // Enter is sent only if Close has the focus. If Tab went elsewhere the window
                // stays open, its caption is not noted, and the test sees that it is missing.
                if (QApplication::focusWidget() == Form2->BitBtn1)
                    QTest::keyClick(Form2->BitBtn1, Qt::Key_Return);
            } else if (dialog == Form3) {
                if (QApplication::focusWidget() == Form3->BitBtn1)
                    QTest::keyClick(Form3->BitBtn1, Qt::Key_Return);
            } else if (auto* cusp = qobject_cast<TGetRuler*>(dialog)) {
                // Down moves from the first sign to the second. The focus is looked up again for
                // Enter because the arrow key may have moved it to the other item.
                if (QWidget* focus = QApplication::focusWidget()) {
                    QTest::keyClick(focus, Qt::Key_Down);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                }
                // The question's result is the sign picked by the keys, in place of the 0 the
                // recorder returned.
                result = cusp->ItemIndex();
            }
            // Has to be read before the hide below: a window still visible at this point was not
            // closed by the keys.
            if (!dialog->isVisible())
                closedByKeys << dialog->windowTitle();
            // Hides a window that the keys failed to close as well, so that the main window can
            // become active again and the test can go on to report the failure.
            dialog->hide();
            // The window system's news of the dialog, then the main window
            // back in front.
            QCoreApplication::processEvents();
            // The keys that follow in the test are meant for the main window, so it has to be
            // active again before the hook returns.
            Activate();
            return result;
        };
    }

    // Each card reached with Tab and described with Enter and Space in turn;
    // its description closed, the focus is back on the card.
    void DescribeEachCardByKeys()
    {
        // Enter and Space alternate along the row: the first and third cards are opened with
        // Enter, the second and fourth with Space.
        int key = Qt::Key_Return;
        for (const auto& [card, title] : Cards()) {
            TabTo(card);
            // Emptied for each card, so that the size check means exactly one window was opened by
            // this key.
            shown_.clear();
            Key(key);
            key = key == Qt::Key_Return ? Qt::Key_Space : Qt::Key_Return;
            QCOMPARE(shown_.size(), std::size_t{1});
            QCOMPARE(shown_[0].title, QString::fromLatin1(title));
            // More than a nicety: the next TabTo counts from this card, so a focus left elsewhere
            // would break the rest of the walk.
            QCOMPARE(QApplication::focusWidget(), card);
        }
    }

    // Yesterday, today, tomorrow and today again with the hands, pressed with
    // Space and Enter, then with Alt+Left and Alt+Right: the focus stays on a
    // hand that can be pressed.
    void StepTheDaysByKeys()
    {
        // Expects the focus on the daily card, the last of the four, from which one Tab reaches
        // the left hand.
        TabTo(form_->SpeedButton1);
        const std::pair<int, const char*> days[] = {{Qt::Key_Space, "Yesterday"},
                                                    {Qt::Key_Return, "Today"},
                                                    {Qt::Key_Space, "Tomorrow"},
                                                    {Qt::Key_Return, "Today"}};
        // The focus after each press. Yesterday disables the left hand, so the focus passes to the
        // right one; Enter there leads back to Today and Space on to Tomorrow, which disables the
        // right hand and sends the focus to the left.
        QWidget* const expectedFocus[] = {form_->SpeedButton2, form_->SpeedButton2, form_->SpeedButton1,
                                          form_->SpeedButton1};
        for (int i = 0; i < 4; ++i) {
            // Goes to whichever hand has the focus at that moment. The four steps work only
            // because the focus moved as the table below the keys expects.
            Key(days[i].first);
            QCOMPARE(form_->Label2->text(), QString::fromLatin1(days[i].second));
            QCOMPARE(QApplication::focusWidget(), expectedFocus[i]);
        }
        // The same four views with the shortcuts, which do not depend on which hand has the focus.
        const std::pair<int, const char*> shortcuts[] = {{Qt::Key_Left, "Yesterday"},
                                                         {Qt::Key_Right, "Today"},
                                                         {Qt::Key_Right, "Tomorrow"},
                                                         {Qt::Key_Left, "Today"}};
        // A shortcut goes to the active window; under load Wine may be slow to
        // give the activation back after the descriptions' windows closed.
        QVERIFY(QTest::qWaitForWindowActive(form_));
        for (const auto& [arrow, day] : shortcuts) {
            Key(arrow, Qt::AltModifier);
            // Polled, since the effect of a shortcut may not have arrived when the key call
            // returns.
            QTRY_COMPARE(form_->Label2->text(), QString::fromLatin1(day));
        }
        // The label could say Today while the engine still stood on another day, so the date of
        // the reading is checked as well.
        QCOMPARE(form_->Magi1.CurDate(), std::string("2/21/2000"));
    }

    // "Ada Vell", born 11/22/1985, typed into the name and the birthday's
    // boxes, each reached with Tab from the one before it (the name from the
    // emblem).
    void TypeNameAndBirthdayByKeys()
    {
        // No text is selected by hand here. The name and birthday that keyboardOnly expects
        // afterwards come out right only if arriving with Tab selects the old content, so that
        // typing replaces it.
        TabTo(form_->Edit1);
        Type(QStringLiteral("Ada Vell"));
        TabTo(form_->SpinEdit1->editor());
        Type(QStringLiteral("11"));
        TabTo(form_->SpinEdit2->editor());
        Type(QStringLiteral("22"));
        TabTo(form_->SpinEdit3->editor());
        Type(QStringLiteral("1985"));
    }

    // The controls of `window` that take the focus but give a screen reader
    // no name or no role, by object name (parent/class when they have none).
    static QStringList UnnamedControls(QWidget* window)
    {
        // Collects the names instead of stopping at the first fault, so one failing run lists them
        // together.
        QStringList faults;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // isVisibleTo asks whether the control would be visible if the window were, so windows
            // that have not been opened can be checked too.
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window))
                continue;
            // The editors inside the birthday boxes may have no object name of their own; the
            // parent's name with the class name then says which one is meant.
            const QString name = w->objectName().isEmpty()
                                     ? w->parentWidget()->objectName() + QLatin1Char('/') +
                                           QLatin1String(w->metaObject()->className())
                                     : w->objectName();
            // Four faults count: no accessible object, an empty name, no role, and the role
            // Client, which Qt gives a plain widget that has said nothing about what it is.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).isEmpty() || a->role() == QAccessible::Client ||
                a->role() == QAccessible::NoRole)
                faults << name;
        }
        return faults;
    }

    // The birthday's spin edits: spin boxes with their names, values and
    // range, and arrows with names.
    void CheckSpinEditsForScreenReaders()
    {
        // clang-format off
        const std::tuple<TSpinEdit*, const char*, int, int, int, const char*, const char*> spinEdits[] = {
            {form_->SpinEdit1, "Month", 3, 1, 12, "Next month", "Previous month"},
            {form_->SpinEdit2, "Day", 17, 1, 31, "Next day", "Previous day"},
            {form_->SpinEdit3, "Year", 1972, 1900, 2050, "Next year", "Previous year"}};
        // clang-format on
        for (const auto& [spinEdit, name, value, min, max, up, down] : spinEdits) {
            // Expects the sample birthday 3/17/1972 in the boxes, as after Start("-"). The day's
            // maximum of 31 is that of March and would differ for another month.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(spinEdit);
            QCOMPARE(a->role(), QAccessible::SpinBox);
            QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(name));
            QAccessibleValueInterface* v = a->valueInterface();
            QVERIFY(v);
            QCOMPARE(v->currentValue().toInt(), value);
            QCOMPARE(v->minimumValue().toInt(), min);
            QCOMPARE(v->maximumValue().toInt(), max);
            // The arrows are widgets with accessible names of their own. "Next" goes with the
            // upper one, which raises the value.
            QCOMPARE(QAccessible::queryAccessibleInterface(spinEdit->upButton())->text(QAccessible::Name),
                     QString::fromLatin1(up));
            QCOMPARE(QAccessible::queryAccessibleInterface(spinEdit->downButton())->text(QAccessible::Name),
                     QString::fromLatin1(down));
        }
    }

private slots:
    void initTestCase()
    {
        // Taken before anything changes the working directory; later it would name a temporary
        // folder.
        startDir_ = QDir::currentPath();
        // The same set-up the program gives its application object, here applied to the one
        // QTEST_MAIN made, so that fonts and styles match when the windows are measured.
        InitApplication(*qApp);
        QVERIFY(template_.isValid());

        // The vertical table, from the generator the build uses.
        const QString table = template_.filePath(QStringLiteral("Verticle.DTA"));
        // Under Wine on a loaded machine a program now and then fails to
        // start at all (-2); that says nothing of the generator, so it is
        // tried again, a few times.
        int generated = -2;
        // QProcess::execute returns -2 if the program could not be started, and that value alone
        // is tried again, three attempts at most. A crash (-1) or an exit code of the generator
        // ends the loop and fails the check below.
        for (int attempt = 0; attempt < 3 && generated == -2; ++attempt)
            generated = QProcess::execute(QStringLiteral(KELVARO_MAKE_VERTICLE), {table});
        QCOMPARE(generated, 0);
        // Reads the generated file back as 16-bit numbers. Its length has to be the number of
        // records times the number of columns, so a table cut short fails here and not in the
        // middle of some reading.
        const std::vector<std::int16_t> records = ReadVerticalTable(table.toStdString());
        QCOMPARE(records.size(), kVerticalRecords * kVerticalColumns);
        // One record compared with known numbers shows that the content is right and not just the
        // size.
        QVERIFY(RecordOf(records, 47) == kRecord47);

        // Three fixtures for each card: a picture named by its code, a birth card text named by
        // its number and, up to card 52, a basic text named by its code. The Joker, card 53, has
        // no basic text here; the test that needs it copies the shipped one.
        for (int card = 1; card <= 53; ++card) {
            // 71 x 96 is the size of the picture labels in the layout table, so a fixture fills
            // its label from edge to edge.
            QImage picture(71, 96, QImage::Format_RGB888);
            picture.fill(CardColour(card));
            const QString name = template_.filePath(QStringLiteral("bmps/%1.bmp").arg(Code(card)));
            QDir().mkpath(QFileInfo(name).path());
            QVERIFY(picture.save(name, "BMP"));
            // The number inside the text tells which file was opened. The CR LF pairs have to come
            // out as single line breaks in the description box.
            WriteFile(template_.filePath(QStringLiteral("BCards/%1.txt").arg(card)),
                      QStringLiteral("Birth card %1\r\nsecond line\r\n").arg(card).toUtf8());
            // The basic texts mix the three kinds of line end, CR LF, CR alone and LF alone, and
            // each has to become one break: the box shows "Basic 6D", "CR LF", "CR" and "LF" on
            // four lines.
            if (card <= 52)
                WriteFile(template_.filePath(QStringLiteral("basic/%1.txt").arg(Code(card))),
                          QStringLiteral("Basic %1\r\nCR LF\rCR\nLF").arg(Code(card)).toUtf8());
        }

        // Takes the place of the error box: nothing is shown and nobody has to press OK, the
        // caption and the text are just kept for the test.
        shows_.onError = [this](const QString& caption, const QString& text) {
            boxes_.push_back({caption, text});
        };
        // Runs while a modal window is open, in the user's place. The texts are copied at once
        // because Form2 is filled anew for each description and a cusp question does not live on
        // after its answer.
        shows_.whileOpen = [this](QDialog* dialog) {
            // Starts with preselected at -1 and signsFit false, the values that remain for a
            // window that is no cusp question.
            Shown shown{dialog, {}, {}, {}, -1};
            if (auto* card = qobject_cast<TForm2*>(dialog)) {
                shown.title = card->Label1->text();
                shown.text = card->Memo1->toPlainText();
            } else if (auto* cusp = qobject_cast<TGetRuler*>(dialog)) {
                shown.signs = {cusp->ItemText(0), cusp->ItemText(1)};
                // Read before the answer is put in below; afterwards it would give back the test's
                // own choice.
                shown.preselected = cusp->ItemIndex();
                // Measured while the window exists, for cuspSignsFitTheirItems.
                shown.signsFit = TextFits(*cusp->Item0) && TextFits(*cusp->Item1);
                if (GetRuler != cusp)
                    shown.preselected = -2;
                // The answer goes in through the item index, the way a click on a sign would leave
                // it, and the program reads it from there when the window closes.
                cusp->SetItemIndex(cuspAnswer_);
            }
            shown_.push_back(shown);
            // The result of the modal window, 0 in each case. The hook of AnsweredByKeys replaces
            // it with the index of the sign.
            return 0;
        };
    }

    // Qt Test calls this after each test function and each data row, failed ones included, so a
    // test that stopped half way leaves neither windows nor messages to the next.
    void cleanup()
    {
        // The windows go before the data directory they were started in is deleted.
        Stop();
        data_.reset();
        QDir::setCurrent(startDir_);
        boxes_.clear();
        shown_.clear();
        // Back to the first sign, so a test that does not set the answer gets the same one
        // whatever ran before it.
        cuspAnswer_ = 0;
    }

    // One row for each control, with its object name as the row's name. The geometry is relative
    // to the control's parent, so the picture Image2 stands at (5, 5) inside Panel1.
    void layoutOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("shown");
        const QString card = QStringLiteral("Click here to see a description of this card.");
        // Builds a row from plain literals. `shown` is true unless given; Label9 and Label11 are
        // the two rows that pass false.
        const auto row = [](const char* name, QRect g, const char* text, QString hint, int px,
                            bool shown = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << g << QString::fromLatin1(text) << hint << px
                                << shown;
        };
        row("Edit1", {5, 6, 198, 21}, "Edit1", "Type Your Name in Here", 11);
        row("SpinEdit1", {233, 6, 40, 22}, "1", "Your Month of Birth", 11);
        row("SpinEdit2", {277, 6, 40, 22}, "1", "Day of Birth", 11);
        row("SpinEdit3", {320, 6, 61, 22}, "1970", "Year of Birth", 11);
        row("Button1", {387, 6, 46, 22}, "GO!", "Do your reading!", 13);
        row("Panel6", {9, 40, 480, 72}, "", "", 12);
        row("Label13", {6, 7, 95, 16}, "Today's Date", "", 13);
        row("Label7", {7, 28, 179, 33}, "Label7", "", 13);
        row("Label5", {214, 6, 70, 16}, "Begins on", "", 13);
        row("Label8", {214, 23, 239, 37}, "Label8", "", 13);
        row("Panel4", {9, 118, 480, 96}, "", "", 12);
        row("Label6", {4, 4, 472, 88}, "Label6", "", 13);
        row("Label1", {22, 220, 57, 13}, "Birth Card", "", 11);
        row("Label4", {116, 220, 55, 13}, "This Year", "", 11);
        row("Label3", {201, 220, 75, 13}, "This 52 Days", "", 11);
        row("Label2", {290, 220, 78, 13}, "Today", "", 11);
        row("Panel1", {11, 240, 79, 105}, "", card, 12);
        row("Image2", {5, 5, 71, 96}, "", "", 12);
        row("Panel5", {104, 240, 79, 105}, "", card, 12);
        row("Image6", {4, 5, 71, 96}, "", "", 12);
        row("Panel3", {197, 240, 79, 105}, "", card, 12);
        row("Image4", {4, 6, 71, 96}, "", "", 12);
        row("Panel2", {290, 240, 79, 105}, "", card, 12);
        row("Image3", {5, 5, 71, 96}, "", "", 12);
        row("Image1", {386, 241, 98, 95}, "", "", 12);
        row("Button2", {11, 355, 265, 25}, "Our Professional Software Programs!",
            "Click here for information about software you can use!", 13);
        row("Label9", {144, 361, 32, 13}, "Label9", "", 12, false);
        row("Label11", {179, 361, 38, 13}, "Label11", "", 12, false);
        row("SpeedButton1", {294, 356, 35, 22}, "", "Yesterday", 12);
        row("SpeedButton2", {332, 356, 35, 22}, "", "Tomorrow", 12);
        row("BitBtn1", {410, 355, 75, 25}, "&Close", "", 12);
    }

    // The window as created, before it is shown.
    void layoutOfTheMainWindow()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(int, pixels);
        QFETCH(bool, shown);
        // The window reads its files from the current folder, and the template holds a complete
        // set. Nothing is written here, so no copy is needed.
        QDir::setCurrent(template_.path());
        // Made by itself and not through the program's start, so the texts are those the window is
        // created with, "Label7" for instance, before a reading replaces them.
        TForm1 form(&clock_);
        auto* w = form.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), geometry);
        // The birthday boxes give their text through their own method, other controls through the
        // Qt property "text". A control with neither, such as a panel, has no text to compare.
        if (auto* spin = qobject_cast<TSpinEdit*>(w))
            QCOMPARE(spin->text(), text);
        else if (w->property("text").isValid())
            QCOMPARE(w->property("text").toString(), text);
        QCOMPARE(w->toolTip(), hint);
        QCOMPARE(w->font().pixelSize(), pixels);
        // The window has not been shown, so isVisible would be false for each control; isVisibleTo
        // asks what it would be.
        QCOMPARE(w->isVisibleTo(&form), shown);
        // In this layout the size tells the weight: 12 pixels is the plain font, and the 11 and 13
        // pixel texts are bold.
        if (pixels != 12)
            QCOMPARE(w->font().bold(), true);
    }

    // A main window made without the program's start has no windows to open:
    // its cards, emblem and programs button open nothing, and nothing fails.
    void madeAloneOpensNothing()
    {
        QDir::setCurrent(template_.path());
        TForm1 form(&clock_);
        form.show();
        // The reading works without the other windows: the birth card has its picture, so the
        // clicks below land on cards that would have something to open.
        QVERIFY(!form.Image2->pixmap().isNull());
        for (QWidget* w :
             std::initializer_list<QWidget*>{form.Image2, form.Image3, form.Image1, form.Button2})
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
        // Neither a window nor an error message: the clicks are ignored quietly, not refused with
        // a box.
        QCOMPARE(shown_.size(), std::size_t{0});
        QCOMPARE(boxes_.size(), std::size_t{0});
        form.hide();
    }

    void windowFramesAndOrder()
    {
        QDir::setCurrent(template_.path());
        TForm1 form(&clock_);
        QCOMPARE(form.size(), QSize(500, 388));
        // Equal limits mean the window cannot be resized, which is why the layout can use fixed
        // positions.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.windowTitle().startsWith(QStringLiteral("Kelvaro")));
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                !flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::black));
        // The message area is green text on blue and the reading panel plain green. The colours
        // are read from the palette, not from drawn pixels.
        QCOMPARE(form.Label6->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(form.Label6->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(form.Panel6->palette().color(QPalette::Window), QColor(0, 255, 0));
        // The catalogue button's black text has a light face of its own, which
        // a dark palette does not darken.
        QCOMPARE(form.Button2->palette().color(QPalette::ButtonText), QColor(Qt::black));
        QCOMPARE(form.Button2->palette().color(QPalette::Button), QColor(240, 240, 240));
        QCOMPARE(form.Panel6->frameShadow(), QFrame::Sunken);
        QCOMPARE(form.Panel6->lineWidth(), 2);
        // The name box takes the focus by click and by Tab; the pictures and
        // the hands by Tab only, so a click shows no focus on them.
        QCOMPARE(form.Edit1->focusPolicy(), Qt::StrongFocus);
        for (QWidget* w : std::initializer_list<QWidget*>{form.Image2, form.Image6, form.Image4, form.Image3,
                                                          form.Image1, form.SpeedButton1, form.SpeedButton2})
            QVERIFY2(w->focusPolicy() == Qt::TabFocus, qPrintable(w->objectName()));
        QCOMPARE(form.Label2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(form.Image2->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(form.Image1->pixmap().size(), QSize(96, 96));

        // The tab order of the controls that take the focus by tab.
        QStringList order;
        // The focus chain is a ring that links each widget to the next, so starting at one of them
        // and walking until it comes round again visits them all once.
        QWidget* w = form.SpinEdit1;
        do {
            // Leaves out what Tab would not stop at: controls without tab focus or hidden, widgets
            // of other windows, and the birthday boxes themselves, which pass their focus on.
            // Their editors are the stops, and are listed under the parent's name.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&form) && !w->focusProxy() &&
                w->window() == &form && w != &form)
                order << (w->objectName().isEmpty() ? w->parentWidget()->objectName() : w->objectName());
            w = w->nextInFocusChain();
        } while (w != form.SpinEdit1);
        // Widgets with no name of their own and an unnamed parent would show as empty strings;
        // they say nothing about the order.
        order.removeAll(QString());
        // Turns the list until the month comes first. The chain has no beginning, so this makes
        // the comparison independent of where in the ring the month's editor lies; the loop ends
        // because SpinEdit1 is in the list.
        while (order.first() != QLatin1String("SpinEdit1"))
            order.move(0, order.size() - 1);
        // The date, GO!, the programs and Close first, then the cards, the
        // hands and the emblem, and the name box just before the month.
        QCOMPARE(order, QStringList({"SpinEdit1", "SpinEdit2", "SpinEdit3", "Button1", "Button2", "BitBtn1",
                                     "Image2", "Image6", "Image4", "Image3", "SpeedButton1", "SpeedButton2",
                                     "Image1", "Edit1"}));

        // The card interpretation window.
        TForm2 card;
        // A card window of its own, not Form2, to see the texts it is created with before any
        // description is put in.
        QCOMPARE(card.windowTitle(), QStringLiteral("Card Interpretation"));
        QCOMPARE(card.Label1->geometry(), QRect(9, 14, 357, 24));
        QCOMPARE(card.Label1->font().pixelSize(), 19);
        QCOMPARE(card.Label1->font().bold(), false);
        QCOMPARE(card.Memo1->geometry(), QRect(10, 48, 355, 184));
        QCOMPARE(card.Memo1->font().bold(), true);
        QCOMPARE(card.Memo1->toPlainText(), QStringLiteral("Memo1"));
        QCOMPARE(card.BitBtn1->geometry(), QRect(293, 241, 75, 25));
        QVERIFY(card.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        // The cusp question.
        TGetRuler cusp;
        QCOMPARE(cusp.windowTitle(), QStringLiteral("Cusp Date"));
        QCOMPARE(cusp.size(), QSize(154, 95));
        QCOMPARE(cusp.ItemText(0), QStringLiteral("Capricorn"));
        QCOMPARE(cusp.ItemIndex(), 0);
        // Constructing the question is enough to make the global point to it; the recording hook
        // uses that to tell that the question it sees is the current one.
        QCOMPARE(GetRuler, &cusp);
    }

    void startWithoutSettingsFile()
    {
        // No settings file at all: the program has to come up with its sample name and birthday,
        // without a complaint.
        Start("-");
        QCOMPARE(boxes_.size(), std::size_t{0});
        // The data directory is where the program was started, with a slash at the end so that
        // file names can be appended directly.
        QCOMPARE(DataDirectory(), QDir::currentPath() + QLatin1Char('/'));
        QCOMPARE(form_->Edit1->text(), QStringLiteral("Lena Parvik"));
        QCOMPARE(ShownBirthday(), QStringLiteral("3/17/1972"));
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/1972"));
        // Card 32 is the Six of Diamonds, the birth card of the sample birthday 3/17/1972. Other
        // tests remove or damage bmps/6D.bmp because of it.
        QCOMPARE(CardShown(form_->Image2), 32);
        QCOMPARE(form_->Label6->text(), kPrefix + kJupiterDay);
        // The sentence is kept apart from the label, so that a hover text can replace the label
        // and the sentence can be put back.
        QCOMPARE(form_->DailySentence(), form_->Label6->text());
        QCOMPARE(form_->Magi1.SpreadType(), TSpreadType::sp7Day);
        QCOMPARE(form_->Magi1.CurDate(), std::string("2/21/2000"));
        // The birthday was a Friday and 2/21/2000 is a Monday. Counting from the birth weekday as
        // Mercury, Monday is the fourth day, Jupiter, so the daily picture has to be Jup() of the
        // seven-day spread.
        QCOMPARE(CardShown(form_->Image3), int{form_->Magi1.Jup()});

        // The close creates the file that was missing. There is no line for the sun sign, because
        // 3/17 is no cusp day.
        form_->close();
        QCOMPARE(ReadFile(DataFile(QStringLiteral("Kelvaro.ini"))),
                 QByteArray("[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n"));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // The dates of neighbouring periods touch: 1/24/2000 is the end shown for Uranus and the
    // beginning shown for Neptune. The rows for 1/24 and 1/23 pin down that the shared day already
    // counts as the new period.
    void panelTexts_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("alive");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("dates");
        // clang-format off
        QTest::newRow("Neptune period") << "3/17/1972" << "2/21/2000" << "You have been alive for 10202 days."
                                        << "Neptune" << "which begins on 1/24/2000 and ends on 3/17/2000";
        QTest::newRow("Mercury period") << "3/17/1972" << "4/1/2000" << "You have been alive for 10242 days."
                                        << "Mercury" << "which begins on 3/17/2000 and ends on 5/8/2000";
        QTest::newRow("a period's first day") << "3/17/1972" << "1/24/2000" << "You have been alive for 10174 days."
                                              << "Neptune" << "which begins on 1/24/2000 and ends on 3/17/2000";
        QTest::newRow("the day before") << "3/17/1972" << "1/23/2000" << "You have been alive for 10173 days."
                                        << "Uranus" << "which begins on 12/2/1999 and ends on 1/24/2000";
        QTest::newRow("born today") << "2/21/2000" << "2/21/2000" << "You have been alive for 0 days."
                                    << "Mercury" << "which begins on 2/21/2000 and ends on 4/14/2000";
        QTest::newRow("Neptune ends on 28 February after a leap-day start")
            << "2/29/1972" << "2/27/2001" << "You have been alive for 10591 days." << "Neptune"
            << "which begins on 1/7/2001 and ends on 2/28/2001";
        // clang-format on
    }

    void panelTexts()
    {
        QFETCH(QString, birthday);
        QFETCH(QString, today);
        QFETCH(QString, alive);
        QFETCH(QString, period);
        QFETCH(QString, dates);
        // The reading is made during the start, so the panel holds its final texts when Start
        // returns; no button is pressed.
        Start("[Main]\nName=Ada\nBirthday=" + birthday.toUtf8() + "\n", today);
        QCOMPARE(boxes_.size(), std::size_t{0});
        QCOMPARE(form_->Label13->text(), QStringLiteral("Today is %1.").arg(today));
        // For 3/17/1972 and 2/21/2000: 28 years of 365 days and 7 leap days make 10227 days up to
        // 3/17/2000, less the 25 days still missing, which is 10202.
        QCOMPARE(form_->Label7->text(), alive);
        QCOMPARE(form_->Label5->text(), QStringLiteral("You are now in your %1 Period").arg(period));
        QCOMPARE(form_->Label8->text(), dates);
        // The two hidden labels hold the halves of the sentence, "begins on ..." and "ends on
        // ...". mid(6) drops the leading "which " from the expected text.
        QCOMPARE(form_->Label9->text() + QStringLiteral(" and ") + form_->Label11->text(), dates.mid(6));
        // The label is as wide as its text needs, so a long period name is not cut off.
        QCOMPARE(form_->Label5->width(), form_->Label5->sizeHint().width());
        QCOMPARE(CardShown(form_->Image2), int{form_->Magi1.BC()});

        // The period and long range pictures are those of the yearly reading.
        form_->Magi1.SetSpreadType(TSpreadType::spYearly);
        // Maps the name of the period to the accessor of its card. Each accessor answers for the
        // spread chosen last, so the switch to the yearly spread has to come first; after the
        // start the seven-day spread is set and would give other cards.
        const std::map<QString, std::int16_t (TMagi::*)() const> cards = {
            {"Mercury", &TMagi::Mer}, {"Venus", &TMagi::Ven},  {"Mars", &TMagi::Mar},
            {"Jupiter", &TMagi::Jup}, {"Saturn", &TMagi::Sat}, {"Uranus", &TMagi::Ura},
            {"Neptune", &TMagi::Nep}};
        // A period name that is not in the table makes at() throw, so a misspelt row cannot pass
        // unnoticed.
        QCOMPARE(CardShown(form_->Image4), int{(form_->Magi1.*cards.at(period))()});
        QCOMPARE(CardShown(form_->Image6), int{form_->Magi1.LR()});
    }

    // Every text the program puts into a label of the fixed layout fits the
    // label's box, and a label sized to its text stays within its panel:
    // the longest dates (12/31/2050), the most days alive either way, each
    // period and its dates through a whole year, each daily sentence and
    // hover text, the day captions and the description titles. A row reads
    // from `first` for `days` days, pressing GO! on each and then `action`.
    void textsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("label"); // Form2's own, after a "describe:" action
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("days");
        // What to do after GO! on each day: nothing, "hover:" or "describe:" with the name of a
        // picture, or the names of buttons to press in turn, separated by spaces.
        QTest::addColumn<QString>("action");
        const auto row = [](const char* name, const char* label, const char* birthday, const char* first,
                            int days = 1, const char* action = "") {
            QTest::newRow(name) << QString::fromLatin1(label) << QString::fromLatin1(birthday)
                                << QString::fromLatin1(first) << days << QString::fromLatin1(action);
        };
        row("Label13 today 12/31/2050", "Label13", "1/1/1900", "12/31/2050");
        row("Label7 most days alive", "Label7", "1/1/1900", "12/31/2050");
        row("Label7 most days before birth", "Label7", "12/31/2050", "1/1/1900");
        // The stored year 1950 becomes 2049 for the first day read, so the row starts on the 99th
        // birthday. 366 days from 12/31/2049 end on 12/31/2050, taking in each period and the
        // change to the next year of life.
        for (const char* birthday : {"12/31/1950", "11/30/1950", "10/29/1950", "12/28/1950"}) {
            const QByteArray year = QByteArray(birthday).replace("1950", "2049");
            row(qPrintable(QStringLiteral("Label5 a year from %1").arg(birthday)), "Label5", birthday, year,
                366);
            row(qPrintable(QStringLiteral("Label8 a year from %1").arg(birthday)), "Label8", birthday, year,
                366);
        }
        // Seven days from 2/18/2000, the Mercury day of this birthday, go through the seven
        // sentences once.
        row("Label6 seven daily sentences", "Label6", "3/17/1972", "2/18/2000", 7);
        // Born the day after the one read, so the text measured is the one that says there is no
        // daily card.
        row("Label6 no daily card", "Label6", "2/22/2000", "2/21/2000");
        for (const char* image : {"Image2", "Image6", "Image4", "Image3"}) {
            row(qPrintable(QStringLiteral("Label6 hover %1").arg(image)), "Label6", "3/17/1972", "2/18/2000",
                7, qPrintable(QStringLiteral("hover:%1").arg(image)));
            row(qPrintable(QStringLiteral("title of %1").arg(image)), "Label1", "3/17/1972", "2/21/2000", 1,
                qPrintable(QStringLiteral("describe:%1").arg(image)));
        }
        row("Label2 yesterday", "Label2", "3/17/1972", "2/21/2000", 1, "SpeedButton1");
        row("Label2 tomorrow", "Label2", "3/17/1972", "2/21/2000", 1, "SpeedButton2");
        row("Label2 today again", "Label2", "3/17/1972", "2/21/2000", 1, "SpeedButton1 SpeedButton2");
    }

    void textsFitTheirBoxes()
    {
#if defined(Q_OS_WIN)
        QSKIP("the boxes are measured with the fonts the windows are drawn with on Linux; Wine has others");
#endif
        QFETCH(QString, label);
        QFETCH(QString, birthday);
        QFETCH(QString, first);
        QFETCH(int, days);
        QFETCH(QString, action);
        Start("[Main]\nName=Ada\nBirthday=" + birthday.toUtf8() + "\n", first);
        // Both windows have a label called Label1, so the action decides which is meant: a
        // description's title lies in Form2, everything else in the main window.
        const bool ofForm2 = action.startsWith(QLatin1String("describe:"));
        auto* shown = ofForm2 ? Form2->Label1 : form_->findChild<QLabel*>(label);
        QVERIFY(shown);
        for (int day = 0; day < days; ++day) {
            // Moves the clock to noon of the next day without a restart; the GO! below makes the
            // reading for it. Without the reading the labels would keep the texts of the day
            // before.
            clock_.now = StrToDate(first.toStdString()) + day + 0.5;
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
            if (action.startsWith(QLatin1String("hover:")))
                Hover(form_->findChild<QWidget*>(action.mid(6)));
            else if (ofForm2)
                QTest::mouseClick(form_->findChild<QWidget*>(action.mid(9)), Qt::LeftButton, {},
                                  QPoint(10, 10));
            else if (!action.isEmpty())
                for (const QString& button : action.split(u' '))
                    QTest::mouseClick(form_->findChild<QWidget*>(button), Qt::LeftButton);
            // Names the text and the date in the failure message, since one row covers up to 366
            // days.
            const QString where = QStringLiteral("\"%1\" on %2")
                                      .arg(shown->text(), QString::fromStdString(DateToStr(clock_.now)));
            // An empty label would fit any box, so the measurement counts only if there is text.
            QVERIFY2(!shown->text().isEmpty(), qPrintable(where));
            QVERIFY2(TextFits(*shown), qPrintable(where));
        }
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // The cusp question of each month shows its two signs whole, the
    // longest ("Sagittarius") among them.
    void cuspSignsFitTheirItems()
    {
#if defined(Q_OS_WIN)
        QSKIP("the boxes are measured with the fonts the windows are drawn with on Linux; Wine has others");
#endif
        Start("-");
        // One cusp day for each month of the year, so each pair of neighbouring signs is asked
        // about once, in the leap year 1972.
        const char* const cuspDays[12] = {"1/21", "2/20", "3/20", "4/20",  "5/20",  "6/22",
                                          "7/23", "8/22", "9/22", "10/23", "11/22", "12/21"};
        for (const char* day : cuspDays) {
            const QStringList parts = QString::fromLatin1(day).split(u'/');
            SetBirthdayControls(parts[0].toInt(), parts[1].toInt(), 1972);
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
            // Each day is a birthday not asked about before, so GO! has to open the question; its
            // two signs were recorded while it was open.
            QVERIFY2(!shown_.empty() && shown_.back().signs.size() == 2, day);
            QVERIFY2(shown_.back().signsFit, qPrintable(shown_.back().signs.join(u'/')));
            // Emptied so that back() on the next day cannot be the question of this one.
            shown_.clear();
        }
    }

    void storedBirthdayThatDoesNotConvert()
    {
        Start("[Main]\nName=Zed\nBirthday=x\n");
        // One message in all: the text that is no date is reported once, and the start goes on to
        // show the window.
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("Kelvaros"));
        QCOMPARE(boxes_[0].text, QStringLiteral("'x' is not a valid date."));
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->Edit1->text(), QStringLiteral("Zed"));
        // The boxes still hold the values they were created with. They differ from the birthday in
        // the engine, which stays at the sample 3/17/1972, because no date reached either.
        QCOMPARE(ShownBirthday(), QStringLiteral("1/1/1970"));
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/1972"));
        // The labels keep the texts they were created with: no reading was made, so nothing filled
        // them in.
        QCOMPARE(form_->Label13->text(), QStringLiteral("Today's Date"));
        QCOMPARE(form_->Label7->text(), QStringLiteral("Label7"));
        QCOMPARE(form_->Label5->text(), QStringLiteral("Begins on"));
        QCOMPARE(form_->Label8->text(), QStringLiteral("Label8"));
        QCOMPARE(form_->Label6->text(), QStringLiteral("Label6"));
        QCOMPARE(CardShown(form_->Image2), 0);
        QCOMPARE(CardShown(form_->Image3), 0);
        // No reading yet: the daily card's hover empties the message area.
        Hover(form_->Image3);
        QCOMPARE(form_->Label6->text(), QString());
        // "GO!" makes a reading of what the controls show.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // GO! takes its date from the boxes and not from the settings file, so the start's failure
        // does not stand in its way.
        QCOMPARE(form_->Magi1.Birthday(), std::string("1/1/1970"));
        QCOMPARE(form_->Label13->text(), QStringLiteral("Today is 2/21/2000."));
        // 1/1/1970 is the birthday of card 52, the King of Spades. The message count stays at the
        // one from the start.
        QCOMPARE(CardShown(form_->Image2), 52);
        QCOMPARE(boxes_.size(), std::size_t{1});
    }

    void birthdayAfterToday_data()
    {
        // "alive" follows from the clock standing at noon: 3/2/2000 begins 9.5 days later and
        // counts as -9, 2/22/2000 begins half a day later and counts as 0. The fraction is dropped
        // toward zero.
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<bool>("readBefore"); // another birthday read first, then this one by "GO!"
        QTest::addColumn<QString>("alive");
        // clang-format off
        QTest::newRow("tomorrow") << "2/22/2000" << false << "You have been alive for 0 days.";
        QTest::newRow("ten days ahead") << "3/2/2000" << false << "You have been alive for -9 days.";
        QTest::newRow("ten days ahead, after another reading") << "3/2/2000" << true
                                                               << "You have been alive for -9 days.";
        QTest::newRow("decades ahead, after another reading") << "6/1/2030" << true
                                                              << "You have been alive for -11057 days.";
        // clang-format on
    }

    void birthdayAfterToday()
    {
        QFETCH(QString, birthday);
        QFETCH(bool, readBefore);
        QFETCH(QString, alive);
        if (readBefore) {
            Start("-");
            // Makes sure a daily card is on show first, so that the empty picture checked later
            // proves the old card was taken away.
            QCOMPARE(CardShown(form_->Image3), int{form_->Magi1.Jup()});
            const QStringList parts = birthday.split(u'/');
            SetBirthdayControls(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
            QCOMPARE(form_->Magi1.Birthday(), birthday.toStdString());
        } else {
            Start("[Main]\nBirthday=" + birthday.toUtf8() + "\n");
        }
        QCOMPARE(boxes_.size(), std::size_t{0});
        QCOMPARE(form_->Label7->text(), alive);
        // None of the seven days is today: no card, and none of the card or
        // the sentence shown before.
        QCOMPARE(form_->Label6->text(), kNoDailyCard);
        // The kept sentence has to change along with the label, or hovering over the daily card
        // would bring back the sentence of the reading before.
        QCOMPARE(form_->DailySentence(), kNoDailyCard);
        QCOMPARE(CardShown(form_->Image3), 0);
        // The empty card says why it is empty, and opens nothing: not by a
        // click, not by the keyboard, not by a screen reader, which is offered
        // nothing to press.
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(form_->Image3);
        // The name gives the day in view and the reason, so a listener does not meet a button with
        // no explanation.
        QCOMPARE(card->text(QAccessible::Name),
                 QStringLiteral("Daily Card for today: none before the birth date"));
        const QString press = QAccessibleActionInterface::pressAction();
        // The press action is looked up by Qt's own name for it. The empty card does not offer it
        // at all, which is stronger than offering it and then ignoring it.
        QVERIFY(!card->actionInterface()->actionNames().contains(press));
        shown_.clear();
        QTest::mouseClick(form_->Image3, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(form_->Image3, Qt::Key_Return);
        QTest::keyClick(form_->Image3, Qt::Key_Space);
        // Asked for in spite of not being offered, as a careless client might. It has to do
        // nothing.
        card->actionInterface()->doAction(press);
        // A press through the accessibility interface may take effect a little later, so the test
        // gives a window time to appear before it counts none.
        QTest::qWait(50);
        QCOMPARE(shown_.size(), std::size_t{0});
        Hover(form_->Image2);
        // The hover over the birth card replaced the message, and the hover over the empty daily
        // card has to bring the right one back.
        Hover(form_->Image3);
        QCOMPARE(form_->Label6->text(), kNoDailyCard);
        // The day the birth date is is the first with a card.
        QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
        // The right hand was just pressed, so the view is tomorrow. For a birth on 2/22/2000 that
        // is the birth date itself: a Mercury day, with a card that can be pressed again. The
        // other birthdays are still ahead, so the card stays empty and its name says tomorrow.
        if (birthday == QLatin1String("2/22/2000")) {
            QCOMPARE(form_->Label6->text(), kPrefix + kMercuryDay);
            QVERIFY(card->actionInterface()->actionNames().contains(press));
            QTest::mouseClick(form_->Image3, Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(shown_.size(), std::size_t{1});
        } else {
            QCOMPARE(card->text(QAccessible::Name),
                     QStringLiteral("Daily Card for tomorrow: none before the birth date"));
        }
    }

    void dayViews()
    {
        Start("-");
        // One step of the walk: the click to make and what the window has to show after it. `card`
        // is the engine's accessor for the planet whose day is in view.
        struct Step {
            int click; // 0: none, 1: left hand, 2: right hand
            const char* label;
            bool leftEnabled, rightEnabled;
            const char* leftHint;
            const char* rightHint;
            bool leftShowsHint, rightShowsHint;
            const char* date;
            QString sentence;
            std::int16_t (TMagi::*card)() const;
        };
        // clang-format off
        const Step steps[] = {
            {0, "Today", true, true, "Yesterday", "Tomorrow", true, true, "2/21/2000", kJupiterDay, &TMagi::Jup},
            {1, "Yesterday", false, true, "Yesterday", "Today", false, true, "2/20/2000", kMarsDay, &TMagi::Mar},
            {2, "Today", true, true, "Yesterday", "Tomorrow", true, true, "2/21/2000", kJupiterDay, &TMagi::Jup},
            {2, "Tomorrow", true, false, "Today", "Tomorrow", true, false, "2/22/2000", kSaturnDay, &TMagi::Sat},
            {1, "Today", true, true, "Yesterday", "Tomorrow", true, true, "2/21/2000", kJupiterDay, &TMagi::Jup},
        };
        // clang-format on
        for (const Step& s : steps) {
            // Puts a different text in the message area first, so that the check of the day's
            // sentence cannot pass on a text left from the step before.
            Hover(form_->Image2); // a hover text, replaced by the click
            if (s.click == 1)
                QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
            else if (s.click == 2)
                QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
            else
                form_->Image3MouseMove();
            // The caption, the hands, their hints, the engine's date, the sentence and the picture
            // are checked together, because a change of day has to move all of them.
            QCOMPARE(form_->Label2->text(), QString::fromLatin1(s.label));
            QCOMPARE(form_->SpeedButton1->isEnabled(), s.leftEnabled);
            QCOMPARE(form_->SpeedButton2->isEnabled(), s.rightEnabled);
            QCOMPARE(form_->SpeedButton1->toolTip(), QString::fromLatin1(s.leftHint));
            QCOMPARE(form_->SpeedButton2->toolTip(), QString::fromLatin1(s.rightHint));
            // The hand that can go no further keeps its hint text but does not show it; in the
            // table its flag follows the enabled state.
            QCOMPARE(form_->SpeedButton1->showHint(), s.leftShowsHint);
            QCOMPARE(form_->SpeedButton2->showHint(), s.rightShowsHint);
            // The view is more than a caption: the engine's current date moves with it, and the
            // accessor below is asked for that date.
            QCOMPARE(form_->Magi1.CurDate(), std::string(s.date));
            QCOMPARE(form_->Label6->text(), kPrefix + s.sentence);
            QCOMPARE(form_->DailySentence(), kPrefix + s.sentence);
            QCOMPARE(CardShown(form_->Image3), int{(form_->Magi1.*s.card)()});
        }
        // A disabled hand cannot be clicked.
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        // The steps end at Today, so the first of these two clicks leads to Yesterday and disables
        // the hand; this second one has to change nothing.
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        QCOMPARE(form_->Label2->text(), QStringLiteral("Yesterday"));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // Birthday 3/17/1972, a Friday: its seven days from Friday 2/18/2000 each
    // show their planet's card of the spread of week 1457 with their
    // sentence, and the card opens its own description.
    void dailyCardOnEachOfTheSevenDays_data()
    {
        // Week 1457 is reached because 2/18/2000 lies 10199 days after the birth, and 10199 / 7 =
        // 1457 exactly. The seven rows are therefore the days of one spread, each with a different
        // planet.
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("code");
        // clang-format off
        QTest::newRow("Mercury") << "2/18/2000" << kMercuryDay << "4H";
        QTest::newRow("Venus") << "2/19/2000" << kVenusDay << "3C";
        QTest::newRow("Mars") << "2/20/2000" << kMarsDay << "3D";
        QTest::newRow("Jupiter") << "2/21/2000" << kJupiterDay << "5C";
        QTest::newRow("Saturn") << "2/22/2000" << kSaturnDay << "KS";
        QTest::newRow("Uranus") << "2/23/2000" << kUranusDay << "10H";
        QTest::newRow("Neptune") << "2/24/2000" << kNeptuneDay << "2H";
        // clang-format on
    }

    void dailyCardOnEachOfTheSevenDays()
    {
        QFETCH(QString, today);
        QFETCH(QString, sentence);
        QFETCH(QString, code);
        Start("-", today);
        QCOMPARE(form_->Label6->text(), kPrefix + sentence);
        // The picture is turned back into a code, so the expected cards can be written the way the
        // files are named.
        QCOMPARE(Code(CardShown(form_->Image3)), code);
        QTest::mouseClick(form_->Image3, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].title, QStringLiteral("Your Daily Card"));
        // The description belongs to the same card as the picture: the text came from the file of
        // that code, with its three kinds of line end shown as line breaks.
        QCOMPARE(shown_[0].text, QStringLiteral("Basic %1\nCR LF\nCR\nLF").arg(code));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void bornTodayYesterdayShowsToday()
    {
        // Born on the day the clock shows, so yesterday lies before the birth. The caption
        // changes, but the date of the reading stays at 2/21/2000 and the birth day's own sentence
        // is shown.
        Start("[Main]\nBirthday=2/21/2000\n");
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        QCOMPARE(form_->Label2->text(), QStringLiteral("Yesterday"));
        QCOMPARE(form_->Magi1.CurDate(), std::string("2/21/2000"));
        QCOMPARE(form_->Label6->text(), kPrefix + kMercuryDay);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void missingDayPictureKeepsTheDayView()
    {
        Start("-");
        // Yesterday, 2/20/2000, is the Mars day of the same seven days.
        const QString picture = DataFile(QStringLiteral("bmps/%1.bmp").arg(Code(form_->Magi1.Mar())));
        // Removed after the start, which had no need of it; the step to yesterday is the first to
        // look for this picture.
        QVERIFY(QFile::remove(picture));
        // Kept for comparison, because the failed step must leave the sentence that belongs to the
        // view still in force.
        const QString sentenceBefore = form_->DailySentence();
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(
            boxes_[0].text,
            QStringLiteral("Cannot open file %1. It does not exist.").arg(QDir::toNativeSeparators(picture)));
        // The message already shows the new day's sentence, while the kept sentence, the caption
        // and the hands stay with today. The failed step stops at the picture, between the two.
        QCOMPARE(form_->Label6->text(), kPrefix + kMarsDay);
        QCOMPARE(form_->DailySentence(), sentenceBefore);
        QCOMPARE(form_->Label2->text(), QStringLiteral("Today"));
        QVERIFY(form_->SpeedButton1->isEnabled());
    }

    void descriptions_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("title");
        // The spread the engine is left in by the click. Three of the cards are looked up in the
        // yearly spread, the daily card in the seven-day one.
        QTest::addColumn<int>("spread");
        QTest::addColumn<QString>("view"); // the day view when clicked
        // clang-format off
        QTest::newRow("birth card") << "Image2" << "Your Birth Card" << int(TSpreadType::spYearly) << "today";
        QTest::newRow("long range card") << "Image6" << "Your Long Range Card" << int(TSpreadType::spYearly)
                                         << "today";
        QTest::newRow("period card") << "Image4" << "Your 52 Day Period Card" << int(TSpreadType::spYearly)
                                     << "today";
        QTest::newRow("daily card") << "Image3" << "Your Daily Card" << int(TSpreadType::sp7Day) << "today";
        QTest::newRow("daily card, tomorrow") << "Image3" << "Your Daily Card" << int(TSpreadType::sp7Day)
                                              << "tomorrow";
        // clang-format on
    }

    void descriptions()
    {
        QFETCH(QString, image);
        QFETCH(QString, title);
        QFETCH(int, spread);
        QFETCH(QString, view);
        Start("-");
        if (view == QLatin1String("tomorrow"))
            QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
        auto* picture = form_->findChild<TImage*>(image);
        QVERIFY(picture);
        // Read before the click. The click may switch the engine to another spread, but the
        // description has to be that of the card the user saw.
        const int shownCard = CardShown(picture);
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(10, 10));

        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].dialog, static_cast<QDialog*>(Form2));
        QCOMPARE(shown_[0].title, title);
        // Checked before the accessors are used below, since LR() and CurPeriodCard() answer for
        // the spread the click has left behind.
        QCOMPARE(int(form_->Magi1.SpreadType()), spread);
        TMagi& magi = form_->Magi1;
        QString expected;
        if (image == QLatin1String("Image2")) {
            // The birth card has its own texts, numbered and not named by code, so its expected
            // text is built differently from the other three.
            QCOMPARE(shownCard, 32);
            expected = QStringLiteral("Birth card 32\nsecond line\n");
        } else {
            // CurPeriodCard serves two pictures: in the yearly spread it gives the 52 day card, in
            // the seven-day spread the card of the day in view, tomorrow's included.
            const int card = image == QLatin1String("Image6") ? magi.LR() : magi.CurPeriodCard();
            // The description is that of the card the picture shows.
            QCOMPARE(card, shownCard);
            expected = QStringLiteral("Basic %1\nCR LF\nCR\nLF").arg(Code(card));
        }
        QCOMPARE(shown_[0].text, expected);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void jokerBirthCard()
    {
        Start("[Main]\nBirthday=12/31/1970\n");
        // 31 December is the Joker's birthday, card 53. The fixtures include its birth card text,
        // but no basic text.
        QCOMPARE(CardShown(form_->Image2), 53);
        form_->Image2Click();
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].text, QStringLiteral("Birth card 53\nsecond line\n"));
    }

    // A 31 December birthday makes every card of the reading the Joker; each
    // of the four pictures opens its description from the shipped texts.
    void jokerBirthdayOpensEveryDescription()
    {
        // Passed to Start as `prepare`. It removes before it copies, because QFile::copy does not
        // overwrite; where there was no file, as with the Joker's basic text, the removal does
        // nothing.
        const auto shipped = [this] {
            for (const QString& name : {QStringLiteral("basic/JOK.txt"), QStringLiteral("BCards/53.txt")}) {
                QFile::remove(DataFile(name));
                QVERIFY2(QFile::copy(QStringLiteral(KELVARO_DATA_SOURCES "/") + name, DataFile(name)),
                         qPrintable(name));
            }
        };
        Start("[Main]\nBirthday=12/31/1970\n", QStringLiteral("2/21/2000"), shipped);
        // Three of the four share the Joker's basic text and the birth card has its own. A missing
        // file would show as an error message and no window.
        const std::vector<std::pair<TImage*, QString>> cards = {{form_->Image2, "BCards/53.txt"},
                                                                {form_->Image6, "basic/JOK.txt"},
                                                                {form_->Image4, "basic/JOK.txt"},
                                                                {form_->Image3, "basic/JOK.txt"}};
        for (const auto& [image, file] : cards) {
            QCOMPARE(CardShown(image), 53);
            shown_.clear();
            QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(boxes_.size(), std::size_t{0});
            QCOMPARE(shown_.size(), std::size_t{1});
            // The expected text is read from the copied file itself, so new wording in the shipped
            // texts needs no change here. CR LF becomes LF, as the description box shows it.
            QCOMPARE(shown_[0].text, QString::fromUtf8(ReadFile(DataFile(file))).replace("\r\n", "\n"));
        }
    }

    // What a close writes as the birthday: the stored date, in its own text,
    // while the date controls are as the start left them and "GO!" was not
    // pressed, else their date, never one that does not exist.
    void closeKeepsTheBirthday_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("change"); // month/day/year set in this order; empty for none
        // The birthday the engine holds after the start, in the spelling of the file: "03/07/1972"
        // keeps its zeros.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("saved");
        // clang-format off
        QTest::newRow("day past the end of February")
            << QByteArray("[Main]\nBirthday=3/31/1972\n") << "2" << "3/31/1972" << "2/29/1972";
        QTest::newRow("day past the end of February, common year")
            << QByteArray("[Main]\nBirthday=3/31/1973\n") << "2" << "3/31/1973" << "2/28/1973";
        QTest::newRow("day past the end of April")
            << QByteArray("[Main]\nBirthday=5/31/1980\n") << "4" << "5/31/1980" << "4/30/1980";
        QTest::newRow("year before the controls' range, untouched")
            << QByteArray("[Main]\nBirthday=3/17/1850\n") << "" << "3/17/1850" << "3/17/1850";
        QTest::newRow("year after the controls' range, untouched")
            << QByteArray("[Main]\nBirthday=12/31/9999\n") << "" << "12/31/9999" << "12/31/9999";
        QTest::newRow("year one, untouched")
            << QByteArray("[Main]\nBirthday=1/1/0001\n") << "" << "1/1/0001" << "1/1/0001";
        QTest::newRow("stored text with leading zeros, untouched")
            << QByteArray("[Main]\nBirthday=03/07/1972\n") << "" << "03/07/1972" << "03/07/1972";
        QTest::newRow("changed and changed back counts as untouched")
            << QByteArray("[Main]\nBirthday=3/17/1850\n") << "4,3" << "3/17/1850" << "3/17/1850";
        QTest::newRow("month changed: the controls' date")
            << QByteArray("[Main]\nBirthday=3/17/1850\n") << "4" << "3/17/1850" << "4/17/1900";
        QTest::newRow("GO! counts as a change")
            << QByteArray("[Main]\nBirthday=3/17/1850\n") << "go" << "3/17/1850" << "3/17/1900";
        // The start could not read the stored text: the controls still show
        // the values they were created with.
        QTest::newRow("no date, untouched: the controls' date")
            << QByteArray("[Main]\nBirthday=x\n") << "" << "3/17/1972" << "1/1/1970";
        QTest::newRow("no date, then GO! with the date shown")
            << QByteArray("[Main]\nBirthday=x\n") << "2,1,go" << "3/17/1972" << "1/1/1970";
        // clang-format on
    }

    void closeKeepsTheBirthday()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, change);
        QFETCH(QString, reading);
        QFETCH(QString, saved);
        Start(stored);
        // Checked before any change, so a failure here points to the start and not to the close.
        QCOMPARE(QString::fromStdString(form_->Magi1.Birthday()), reading);
        // One for the rows whose stored text is no date, otherwise none. The later checks compare
        // with this number and so notice just the messages that came after it.
        const std::size_t errorsAtStart = boxes_.size();
        // The steps are separated by commas. A number goes into the month box and "go" presses
        // GO!; the day and the year are not set here. "4,3" goes to April and back to March, and
        // "" gives no steps.
        for (const QString& step : change.split(u',', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("go"))
                QTest::mouseClick(form_->Button1, Qt::LeftButton);
            else
                form_->SpinEdit1->setValue(step.toInt());
        }
        QVERIFY(form_->close());
        QCOMPARE(TIniFile(DataFile(QStringLiteral("Kelvaro.ini"))).ReadString("Main", "Birthday", "<none>"),
                 saved);
        QCOMPARE(boxes_.size(), errorsAtStart);
        // The next start reads what was written without a complaint.
        Restart();
        // Still the count from the first start: what the close wrote is a date the program can
        // read, even where the old text was not.
        QCOMPARE(boxes_.size(), errorsAtStart);
    }

    // A typed year past the upper limit is the upper limit, however long.
    void goWithAYearOfManyDigits_data()
    {
        // 99999999999 is larger than an int can hold (2147483647), and the twenty digits are too
        // large for a signed 64-bit number as well. A conversion that failed and gave 0 would lead
        // to the lower limit instead of the upper one.
        QTest::addColumn<QString>("typed");
        // clang-format off
        QTest::newRow("five digits") << "99999";
        QTest::newRow("more digits than an int") << "99999999999";
        QTest::newRow("twenty digits") << "12345678901234567890";
        // clang-format on
    }

    void goWithAYearOfManyDigits()
    {
        QFETCH(QString, typed);
        Start("-");
        TypeOverTheYear(typed);
        // The click takes the focus out of the year box, and that brings the typed number to the
        // limit before the reading is made.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->SpinEdit3->text(), QStringLiteral("2050"));
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/2050"));
        QVERIFY(form_->close());
        QCOMPARE(TIniFile(DataFile(QStringLiteral("Kelvaro.ini"))).ReadString("Main", "Birthday", "<none>"),
                 QStringLiteral("3/17/2050"));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // The name box holds one line: line breaks and NUL pasted or set become
    // spaces, and the settings file keeps its one section.
    void nameIsOneLine_data()
    {
        // The two ways a text gets into the box without being typed: inserted over a selection,
        // and set by the program.
        QTest::addColumn<QString>("how");
        QTest::newRow("pasted") << "paste";
        QTest::newRow("set") << "set";
    }

    void nameIsOneLine()
    {
        QFETCH(QString, how);
        Start("[Main]\nName=Ada\nBirthday=3/17/1972\n");
        // Written as it stands, this text would add a birthday line and a section to the settings
        // file. QChar(0) is appended separately because a NUL inside the literal would be awkward
        // to read.
        const QString text =
            QStringLiteral("Eve\nBirthday=1/1/1900\r\n[Evil]\nX=1") + QChar(0) + QStringLiteral("!");
        if (how == QLatin1String("paste")) {
            form_->Edit1->selectAll();
            form_->Edit1->insert(text); // what a paste does with the clipboard's text
        } else {
            form_->Edit1->setText(text);
        }
        // Each line break character and the NUL become one space, so the CR LF pair leaves two:
        // "1/1/1900  [Evil]". Nothing is dropped, and the length stays the same.
        const QString oneLine = QStringLiteral("Eve Birthday=1/1/1900  [Evil] X=1 !");
        QCOMPARE(form_->Edit1->text(), oneLine);
        QVERIFY(form_->close());
        // The whole file is compared, not just the two values: the name stays on its one line and
        // the real birthday is the only one.
        QCOMPARE(ReadFile(DataFile(QStringLiteral("Kelvaro.ini"))),
                 "[Main]\nName=" + oneLine.toUtf8() + "\nBirthday=3/17/1972\n");
        Restart();
        QCOMPARE(form_->Edit1->text(), oneLine);
        QCOMPARE(ShownBirthday(), QStringLiteral("3/17/1972"));
    }

    // Enter and Return press the push button that has the focus.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The two keys differ in code and in modifier: the keypad's Enter arrives with
        // KeypadModifier set, and a button that accepts plain keys alone would miss it.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Start("-");
        Activate();
        // Sets a date other than the one read at the start, so that the birthday in the engine
        // shows whether GO! was pressed.
        SetBirthdayControls(7, 4, 1980);
        form_->Button1->setFocus();
        QTRY_VERIFY(form_->Button1->hasFocus());
        QTest::keyClick(form_->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form_->Magi1.Birthday(), std::string("7/4/1980"));

        // The same key on Close, in the same run: the window has to go away, which shows that the
        // focus decides which button is pressed.
        form_->BitBtn1->setFocus();
        QTRY_VERIFY(form_->BitBtn1->hasFocus());
        QTest::keyClick(form_->BitBtn1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!form_->isVisible());
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void missingDescription()
    {
        Start("-");
        const QString file = DataFile(QStringLiteral("BCards/32.txt"));
        QVERIFY(QFile::remove(file));
        // Opens another description first, so that the window holds a title and a text whose fate
        // can be checked after the failure.
        form_->Image6Click();
        QCOMPARE(shown_.size(), std::size_t{1});
        // The handlers are called directly, without a mouse; the point here is the missing file
        // and not the click.
        form_->Image2Click();
        QCOMPARE(shown_.size(), std::size_t{1}); // not opened again
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(
            boxes_[0].text,
            QStringLiteral("Cannot open file %1. It does not exist.").arg(QDir::toNativeSeparators(file)));
        // The title is already the new one while the box still has the text of the card before.
        // The title is set first and the file is read after it.
        QCOMPARE(Form2->Label1->text(), QStringLiteral("Your Birth Card"));
        QVERIFY(Form2->Memo1->toPlainText().startsWith(QStringLiteral("Basic ")));
        // The engine switched to the yearly spread for the birth card before the file turned out
        // to be missing.
        QCOMPARE(form_->Magi1.SpreadType(), TSpreadType::spYearly);
    }

    // The daily card has no fixed text: hovering brings back the sentence of the day in view.
    void hoverTexts_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("birth card")
            << "Image2"
            << "Your Birth Card is the most important symbol of your karma for this lifetime. It is also called your "
               "Soul Card or your Sun Card. You also have a Planetary Ruling Card, and Personality Cards that are "
               "symbols of you and your life. These are discussed fully in Quillory by Dorvane.";
        QTest::newRow("long range card")
            << "Image6"
            << "This is your Long Range Card which is one of the most important influences of the year - a place "
               "where a lot of your attention will go. This could also be the card of someone you know which would "
               "mean that they are very important in your current year. Marrowind by Dorvane will show you ALL of "
               "your year-long influence cards.";
        QTest::newRow("period card")
            << "Image4"
            << "This is the main card for your current 52-day planetary period. You may have as many as five other "
               "cards influencing you at this time, which are described in Marrowind by Dorvane. Your first 52-day "
               "period begins on your birthday and each is influenced by one of seven planetary influences.";
        QTest::newRow("daily card") << "Image3" << kPrefix + kJupiterDay;
        // clang-format on
    }

    void hoverTexts()
    {
        QFETCH(QString, image);
        QFETCH(QString, text);
        Start("-");
        // Starts from another card, so the message area is sure to hold a different text. For the
        // daily card that is the birth card, for the rest the daily card.
        Hover(image == QLatin1String("Image3") ? static_cast<QWidget*>(form_->Image2) : form_->Image3);
        Hover(form_->findChild<QWidget*>(image));
        QCOMPARE(form_->Label6->text(), text);
        // Nothing replaces it when the pointer leaves.
        QMouseEvent leave(QEvent::MouseMove, QPointF(200, 200), form_->mapToGlobal(QPointF(200, 200)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent to the window itself at a point outside the card, as when the pointer moves off it.
        QCoreApplication::sendEvent(form_, &leave);
        QCOMPARE(form_->Label6->text(), text);
    }

    void goWithADayTheMonthDoesNotHave()
    {
        Start("-");
        // The order matters: 31 is valid while the month is March, and turning to February
        // afterwards leaves a day that February does not have.
        form_->SpinEdit2->setValue(31);
        form_->SpinEdit1->setValue(2);
        // The month change lowers the maximum to 29 (1972 is a leap year) but leaves the day
        // alone, so the box shows a value above its own limit.
        QCOMPARE(form_->SpinEdit2->text(), QStringLiteral("31"));
        QCOMPARE(form_->SpinEdit2->maxValue(), 29);
        // A made-up text that shows whether the label was written again, since a reading on the
        // same day would give the same words.
        form_->Label13->setText(QStringLiteral("stale"));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // GO! finds that 2/31/1972 is no date and says so, once.
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("Kelvaros"));
        QCOMPARE(boxes_[0].text, QStringLiteral("Invalid or No Date.\nPlease enter a valid Date"));
        // The old birthday stays in the engine, and the panel is filled again from it: today's
        // date and the 10202 days of 3/17/1972.
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/1972"));
        QCOMPARE(form_->Label13->text(), QStringLiteral("Today is 2/21/2000."));
        QCOMPARE(form_->Label7->text(), QStringLiteral("You have been alive for 10202 days."));

        // Once the day box has had the focus and lost it, it shows at most the
        // month's length.
        Activate();
        // Goes into the day box and out again. It is the loss of the focus that brings 31 down to
        // 29; until then the box kept what it was given.
        form_->SpinEdit2->setFocus();
        QTRY_VERIFY(form_->SpinEdit2->editor()->hasFocus());
        form_->SpinEdit3->setFocus();
        QTRY_VERIFY(form_->SpinEdit3->editor()->hasFocus());
        QCOMPARE(form_->SpinEdit2->text(), QStringLiteral("29"));
    }

    // A year typed below the limit is brought to it when the click on "GO!"
    // takes the focus, before the reading.
    void goBringsTheTypedYearWithinLimits()
    {
        Start("-");
        Activate();
        form_->SpinEdit3->setFocus();
        QTRY_VERIFY(form_->SpinEdit3->editor()->hasFocus());
        form_->SpinEdit3->editor()->selectAll();
        QTest::keyClicks(form_->SpinEdit3->editor(), QStringLiteral("1899"));
        // While the box has the focus the typed number stands as it is, out of range or not, so
        // that a year can be typed digit by digit.
        QCOMPARE(form_->SpinEdit3->text(), QStringLiteral("1899"));
        // The mouse click moves the focus first and presses the button after that, so GO! reads a
        // year already raised to 1900.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->SpinEdit3->text(), QStringLiteral("1900"));
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/1900"));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void monthLengths_data()
    {
        // 1900 and 2000 are the two century cases: divisible by 100 means no leap year, unless 400
        // divides it too. So February has 28 days in 1900 and 29 in 2000.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("from"); // the month shown before
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        // clang-format off
        QTest::newRow("2/1972") << 1972 << 3 << 2 << 29;
        QTest::newRow("2/1973") << 1973 << 3 << 2 << 28;
        QTest::newRow("2/1900") << 1900 << 3 << 2 << 28;
        QTest::newRow("2/2000") << 2000 << 3 << 2 << 29;
        QTest::newRow("4/1973") << 1973 << 3 << 4 << 30;
        QTest::newRow("12/1973") << 1973 << 3 << 12 << 31;
        // The first and the last month, each from a shorter one.
        QTest::newRow("1/1972 from February") << 1972 << 2 << 1 << 31;
        QTest::newRow("1/1973 from April") << 1973 << 4 << 1 << 31;
        QTest::newRow("12/1972 from February") << 1972 << 2 << 12 << 31;
        QTest::newRow("12/1973 from November") << 1973 << 11 << 12 << 31;
        // clang-format on
    }

    void monthLengths()
    {
        QFETCH(int, year);
        QFETCH(int, from);
        QFETCH(int, month);
        QFETCH(int, days);
        Start("-");
        // First the month to come from, then the year, and the month under test last, so that the
        // final change is the one that has to work out the new maximum.
        form_->SpinEdit1->setValue(from);
        form_->SpinEdit3->setValue(year);
        form_->SpinEdit1->setValue(month);
        QCOMPARE(form_->SpinEdit2->maxValue(), days);
        // 17 exists in each month, so the change has no reason to alter it; only the maximum
        // moves.
        QCOMPARE(form_->SpinEdit2->text(), QStringLiteral("17")); // the day is not touched
        // A month outside 1..12 changes nothing.
        form_->SpinEdit1->editor()->setText(QStringLiteral("13"));
        // Put straight into the editor, 13 is a state that typing can pass through. The maximum
        // stays that of the last valid month.
        QCOMPARE(form_->SpinEdit2->maxValue(), days);
    }

    // January reached from February with the keyboard: Down in the month,
    // 31 typed in the day, Tab, "GO!": the reading of 1/31/1972 (9C).
    void januaryFromFebruaryByKeys()
    {
        // The day 10 exists in both months, so the step to January has nothing to correct, and the
        // maximum is the one thing that has to change.
        Start("[Main]\nBirthday=2/10/1972\n");
        Activate();
        // The month is where the focus stands when the window opens, so no Tab is needed before
        // the first key.
        QCOMPARE(QApplication::focusWidget(), form_->SpinEdit1->editor());
        Key(Qt::Key_Down);
        // Down lowers the month by one, from 2 to 1.
        QCOMPARE(ShownBirthday(), QStringLiteral("1/10/1972"));
        TabTo(form_->SpinEdit2->editor());
        // Selected by hand, so the typed 31 replaces the 10 whatever Tab does to the selection.
        form_->SpinEdit2->editor()->selectAll();
        Type(QStringLiteral("31"));
        TabTo(form_->SpinEdit3->editor());
        // Leaving the day box would cut 31 down to February's 29 if the maximum had not followed
        // the month.
        QCOMPARE(ShownBirthday(), QStringLiteral("1/31/1972"));
        TabTo(form_->Button1);
        Key(Qt::Key_Space);
        QCOMPARE(form_->Magi1.Birthday(), std::string("1/31/1972"));
        QCOMPARE(form_->Magi1.BCStr(), std::string("9C"));
        // Card 22 is the code 9C. The picture and the engine are checked separately, so a reading
        // that failed to reach the window shows up.
        QCOMPARE(CardShown(form_->Image2), 22);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // Closed by its close box while a year is being typed, the window saves
    // a day the month has in the year the box stands for: the next start
    // shows it without a complaint.
    void closeWhileAYearIsTyped_data()
    {
        // The year is brought into its range first and the day is then fitted to it: 197 stands
        // for 1900, no leap year, so 29 February becomes the 28th; 2100 stands for 2050, with the
        // same result. 31 March exists in 1900 too and stays.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // clang-format off
        QTest::newRow("half a year over 2/29/1972") << QByteArray("[Main]\nBirthday=2/29/1972\n") << "197"
                                                    << "2/28/1900";
        QTest::newRow("a year past the limit over 2/29/1972") << QByteArray("[Main]\nBirthday=2/29/1972\n")
                                                              << "2100" << "2/28/2050";
        QTest::newRow("a leap year typed over 2/29/1972") << QByteArray("[Main]\nBirthday=2/29/1972\n")
                                                          << "2000" << "2/29/2000";
        QTest::newRow("year erased over 3/31/1972") << QByteArray("[Main]\nBirthday=3/31/1972\n") << ""
                                                    << "3/31/1900";
        // clang-format on
    }

    void closeWhileAYearIsTyped()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Start(stored);
        TypeOverTheYear(typed);
        // The point of the test: no other control has taken the focus, so nothing has corrected
        // the year before the close.
        QVERIFY(form_->SpinEdit3->editor()->hasFocus());
        // The close box: a close event from the window system, the focus
        // still in the year.
        QCloseEvent closeBox;
        closeBox.setAccepted(false);
        // Sent to the native window object and not to the widget, so it takes the same way through
        // Qt as a click on the frame's close box. A call of close() is covered by other tests.
        QApplication::sendEvent(form_->windowHandle(), &closeBox);
        QVERIFY(!form_->isVisible());
        // The file never gets the half typed year: the value saved is the one the box stands for
        // at that moment.
        QCOMPARE(TIniFile(DataFile(QStringLiteral("Kelvaro.ini"))).ReadString("Main", "Birthday", "<none>"),
                 saved);
        Restart();
        // The saved text is shown unchanged, so the date was within the limits of the boxes and of
        // its month.
        QCOMPARE(ShownBirthday(), saved);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void leapDayFollowsTheYear()
    {
        Start("-");
        SetBirthdayControls(2, 29, 1972);
        QCOMPARE(ShownBirthday(), QStringLiteral("2/29/1972"));
        // Here the year is set whole and not typed, so the day follows at once: 1973 has no 29
        // February.
        form_->SpinEdit3->setValue(1973);
        QCOMPARE(ShownBirthday(), QStringLiteral("2/28/1973"));
        form_->SpinEdit1->setValue(3);
        // March allows 31 days again, but the day stays at 28. The cut made for February is not
        // undone.
        QCOMPARE(form_->SpinEdit2->maxValue(), 31);
        QCOMPARE(form_->SpinEdit2->text(), QStringLiteral("28"));
    }

    // While the year of 29 February is typed over, its first digits leave
    // the day alone; the whole year, or the box left, decides it.
    void leapDayWhileTheYearIsTyped_data()
    {
        // The expected text in `shown` is what the boxes read before GO!, and `reading` what the
        // engine gets after it. For "197" they differ: 2/29/197 on the screen, 2/28/1900 in the
        // reading.
        QTest::addColumn<QString>("typed"); // over the selected year; empty: the year erased
        QTest::addColumn<bool>("leave");    // the focus moves to the month
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reading"); // after "GO!"
        // clang-format off
        QTest::newRow("1976 over 1972") << "1976" << false << "2/29/1976" << "2/29/1976";
        QTest::newRow("1973 over 1972") << "1973" << false << "2/28/1973" << "2/28/1973";
        QTest::newRow("2000 over 1972") << "2000" << false << "2/29/2000" << "2/29/2000";
        QTest::newRow("half a year") << "197" << false << "2/29/197" << "2/28/1900";
        QTest::newRow("half a year, box left") << "1" << true << "2/28/1900" << "2/28/1900";
        QTest::newRow("year erased, box left") << "" << true << "2/28/" << "2/28/1900";
        // clang-format on
    }

    void leapDayWhileTheYearIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leave);
        QFETCH(QString, shown);
        QFETCH(QString, reading);
        Start("[Main]\nBirthday=2/29/1972\n");
        TypeOverTheYear(typed);
        if (leave) {
            // Leaves the year box without pressing anything, to see the correction by the loss of
            // focus alone.
            form_->SpinEdit1->setFocus();
            QTRY_VERIFY(form_->SpinEdit1->editor()->hasFocus());
        }
        // A box left empty stays empty ("2/28/") though the day has been fitted already: the empty
        // year counts as 1900, which is no leap year.
        QCOMPARE(ShownBirthday(), shown);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(form_->Magi1.Birthday()), reading);
        // No message about an invalid date in any row: by the time GO! makes the reading the day
        // exists in the year.
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // Destroyed with a year being typed, the year box corrects it as it loses
    // the focus; the window's handlers, half destroyed, are not run.
    void destroyedWhileAYearIsTyped()
    {
        Start("[Main]\nBirthday=2/29/1972\n");
        TypeOverTheYear(QStringLiteral("197"));
        // Taken now, because Stop clears form_ before it destroys the windows.
        TSpinEdit* year = form_->SpinEdit3;
        bool corrected = false;
        // Notes the correction from outside the window. The year box is also the context of the
        // connection, so the connection ends with it, and `corrected` lives in this function,
        // which outlasts the call of Stop.
        connect(year, &TSpinEdit::changed, year, [&] { corrected = year->text() == QLatin1String("1900"); });
        Stop();
        // Shows that the box did correct itself on the way down, so the handlers of the half
        // destroyed window had an occasion to run; getting here means they did no damage.
        QVERIFY(corrected);
    }

    void cuspQuestion_data()
    {
        // The planet tells which sign the reading used: Capricorn gives Saturn and Aquarius gives
        // Uranus.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("planet");
        QTest::newRow("first sign kept") << 0 << "Saturn";
        QTest::newRow("second sign picked") << 1 << "Uranus";
    }

    void cuspQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, planet);
        Start("-");
        // Early enough here, since the sample birthday is no cusp day and the question first comes
        // with the GO! below.
        cuspAnswer_ = answer;
        SetBirthdayControls(1, 21, 1972);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].signs, QStringList({"Capricorn", "Aquarius"}));
        // The first sign is picked beforehand, so closing the question without a choice gives
        // Capricorn.
        QCOMPARE(shown_[0].preselected, 0);
        QCOMPARE(GetRuler, nullptr); // destroyed after the question
        // The answer went from the hook through the question into the engine; the planet is where
        // it shows.
        QCOMPARE(QString::fromStdString(form_->Magi1.Planet()), planet);
        QCOMPARE(form_->Magi1.Birthday(), std::string("1/21/1972"));
        // The answer holds for this birthday: a new reading of it does not ask.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // Still one window in all, so the second reading took the sign it already had.
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(form_->Magi1.Planet()), planet);
    }

    // The sign chosen on a cusp day is kept with the birthday in the settings
    // file; another birthday on a cusp day, another year of the same day
    // included, is asked about again.
    void cuspAnswerKeptWithTheBirthday_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("answer"); // the answer a question would be given
        // "go" presses GO! with the boxes as they are. A date is put into the boxes and GO!
        // pressed; with " shown" after it the date is just put there. An empty action goes
        // straight to the close.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("asked"); // questions until the close
        QTest::addColumn<QString>("planet");
        QTest::addColumn<QString>("saved"); // the sign written at the close
        // 1 where the file was left with a cusp day and no sign for it, which happens when another
        // cusp day was set but never read.
        QTest::addColumn<int>("askedAtRestart");
        // A birthday whose question has been answered. Rows built on it give an answer of 0 where
        // a question would be wrong, so a needless question would also turn Uranus into Saturn.
        const QByteArray answered = "[Main]\nBirthday=1/21/1972\nSunSign=Aquarius\n";
        // clang-format off
        QTest::newRow("answered at start, kept across a restart")
            << QByteArray("[Main]\nBirthday=1/21/1972\n") << 1 << "" << 1 << "Uranus" << "Aquarius" << 0;
        QTest::newRow("kept answer, GO! with the same birthday")
            << answered << 0 << "go" << 0 << "Uranus" << "Aquarius" << 0;
        QTest::newRow("another cusp day asks again")
            << answered << 1 << "3/20/1972" << 1 << "Mars" << "Aries" << 0;
        QTest::newRow("the same day of another year asks again")
            << answered << 0 << "1/21/1980" << 1 << "Saturn" << "Capricorn" << 0;
        QTest::newRow("a day that is no cusp keeps no sign")
            << answered << 0 << "3/17/1972" << 0 << "Neptune" << "" << 0;
        QTest::newRow("a sign of another cusp asks")
            << QByteArray("[Main]\nBirthday=1/21/1972\nSunSign=Aries\n") << 0 << "" << 1 << "Saturn"
            << "Capricorn" << 0;
        QTest::newRow("another cusp day set without GO! drops the answer")
            << answered << 0 << "3/20/1972 shown" << 0 << "Uranus" << "" << 1;
        QTest::newRow("no cusp day, no sign written")
            << QByteArray("-") << 0 << "" << 0 << "Neptune" << "<none>" << 0;
        // clang-format on
    }

    void cuspAnswerKeptWithTheBirthday()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, answer);
        QFETCH(QString, action);
        QFETCH(int, asked);
        QFETCH(QString, planet);
        QFETCH(QString, saved);
        QFETCH(int, askedAtRestart);
        // Before Start on purpose: with a cusp day in the settings and no sign that fits it, the
        // question comes while the windows are being made.
        cuspAnswer_ = answer;
        Start(settings);
        if (action == QLatin1String("go")) {
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
        } else if (!action.isEmpty()) {
            // The part before the first space is the date; " shown" is looked for separately.
            const QStringList parts = action.section(u' ', 0, 0).split(u'/');
            SetBirthdayControls(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
            if (!action.endsWith(QLatin1String(" shown")))
                QTest::mouseClick(form_->Button1, Qt::LeftButton);
        }
        // Counts the question of the start, if there was one, together with that of GO!.
        QCOMPARE(shown_.size(), std::size_t(asked));
        QCOMPARE(QString::fromStdString(form_->Magi1.Planet()), planet);
        QVERIFY(form_->close());
        // Written at the close. The sign goes with the date in the boxes, so a cusp day that was
        // set but not read gets none: the answer held is for another birthday.
        QCOMPARE(TIniFile(DataFile(QStringLiteral("Kelvaro.ini"))).ReadString("Main", "SunSign", "<none>"),
                 saved);
        // Copied, because the engine object is destroyed with its window in the Restart below.
        const std::string planetBefore = form_->Magi1.Planet();
        Restart();
        // shown_ is not emptied in between, so the questions of both starts add up.
        QCOMPARE(shown_.size(), std::size_t(asked + askedAtRestart));
        // With the question not asked again, the sign from the file has to lead to the same planet
        // as the answer did.
        if (askedAtRestart == 0)
            QCOMPARE(form_->Magi1.Planet(), planetBefore);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    void closeWritesWhatTheControlsShow_data()
    {
        QTest::addColumn<QByteArray>("settings");
        // A word for what the user does before the close: "controls" sets another date, the others
        // empty one box. Nothing presses GO!.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shownAtStart");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("birthday");
        // clang-format off
        QTest::newRow("stored leap day written back") << QByteArray("[Main]\nName=Ada\nBirthday=2/29/1972\n") << ""
                                                      << "2/29/1972" << "Ada" << "2/29/1972";
        QTest::newRow("controls changed without GO!") << QByteArray("-") << "controls" << "3/17/1972"
                                                      << "Lena Parvik" << "7/4/1980";
        QTest::newRow("day emptied") << QByteArray("-") << "empty day" << "3/17/1972" << "Lena Parvik"
                                     << "3/1/1972";
        QTest::newRow("year emptied") << QByteArray("-") << "empty year" << "3/17/1972" << "Lena Parvik"
                                      << "3/17/1900";
        QTest::newRow("name emptied") << QByteArray("[Main]\nName=Ada\n") << "empty name" << "3/17/1972" << ""
                                      << "3/17/1972";
        QTest::newRow("other content kept") << QByteArray("; mine\n\n\n[Other]\nx=1\n\n\n[main]\nname=Ada\n") << ""
                                            << "3/17/1972" << "Ada" << "3/17/1972";
        // clang-format on
    }

    void closeWritesWhatTheControlsShow()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, change);
        QFETCH(QString, shownAtStart);
        QFETCH(QString, name);
        QFETCH(QString, birthday);
        Start(settings);
        QCOMPARE(ShownBirthday(), shownAtStart);
        // Kept to show that a close writes the boxes to the file but makes no new reading.
        const std::string reading = form_->Magi1.Birthday();
        if (change == QLatin1String("controls"))
            SetBirthdayControls(7, 4, 1980);
        else if (change == QLatin1String("empty day"))
            form_->SpinEdit2->editor()->clear();
        else if (change == QLatin1String("empty year"))
            form_->SpinEdit3->editor()->clear();
        else if (change == QLatin1String("empty name"))
            form_->Edit1->clear();
        // An emptied box is saved as its lowest value: no day gives 3/1/1972 and no year
        // 3/17/1900. An emptied name is saved as an empty name.
        QVERIFY(form_->close());
        // With "controls" the file gets 7/4/1980 while the engine still has 3/17/1972.
        QCOMPARE(form_->Magi1.Birthday(), reading); // the reading was not redone
        const TIniFile ini(DataFile(QStringLiteral("Kelvaro.ini")));
        QCOMPARE(ini.ReadString("Main", "Name", "<none>"), name);
        QCOMPARE(ini.ReadString("Main", "Birthday", "<none>"), birthday);
        // This file writes its section and key in small letters. They are found all the same, and
        // keep their spelling; the birthday is added under the name, and the comment, the blank
        // lines and the other section stay as they were.
        if (settings.contains("[Other]"))
            QCOMPARE(ReadFile(DataFile(QStringLiteral("Kelvaro.ini"))),
                     settings.replace("name=Ada", "name=Ada\nBirthday=" + birthday.toUtf8()));
        // The next start shows what was written.
        Restart();
        // An emptied name comes back empty. The sample name is for a file with no name in it, not
        // for a blank one.
        QCOMPARE(form_->Edit1->text(), name);
        QCOMPARE(ShownBirthday(), birthday);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

#if !defined(Q_OS_WIN)
    // A close puts the name and the birthday in the file in one replacement:
    // one rename into the folder, never a new name with the old birthday.
    void closeIsOneWrite()
    {
        Start("[Main]\nName=Lena\nBirthday=3/17/1972\n");
        // Non-blocking, so that reading ends when no events are left instead of waiting for more.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // Set up after the start and before the close, so it sees the close alone. IN_MOVED_TO
        // reports a file renamed into this folder, which is how a finished file takes the place of
        // the old one.
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(data_->path()).constData(), IN_MOVED_TO) >= 0);
        form_->Edit1->setText(QStringLiteral("Ada"));
        // Name and birthday both change, so a program that stored them one after the other would
        // rename twice.
        SetBirthdayControls(7, 4, 1980);
        QVERIFY(form_->close());
        int renames = 0;
        // The kernel writes whole event records into this buffer, and they are read in place
        // below; hence the alignment of the record type.
        alignas(inotify_event) char events[4096];
        // Renames made by close() are queued by the time it returns. The loop reads until nothing
        // is left, when read gives -1 on this non-blocking descriptor.
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                // A comparison adds 0 or 1. The length is checked first because an event may come
                // without a name; other files renamed in the folder are not counted.
                renames += event->len > 0 && QByteArray(event->name) == "Kelvaro.ini";
                // Records vary in size: the fixed part is followed by `len` bytes of name with its
                // padding, so the next record starts after both.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::close(watch);
        QCOMPARE(renames, 1);
        // Both new values are in the file that the one rename brought.
        QCOMPARE(ReadFile(DataFile(QStringLiteral("Kelvaro.ini"))),
                 QByteArray("[Main]\nName=Ada\nBirthday=7/4/1980\n"));
        QCOMPARE(boxes_.size(), std::size_t{0});
    }
#endif

    void unwritableSettingsFile()
    {
        Start("-");
        const QString settings = DataFile(QStringLiteral("Kelvaro.ini"));
        // Made after the start, which therefore found no settings and had nothing to report. The
        // message checked below comes from the close.
        QVERIFY(QDir().mkdir(settings)); // a directory stands where the file would go
        // The close goes through although the settings could not be saved; the user is told but
        // not kept in the window.
        QVERIFY(form_->close());
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("Kelvaros"));
        QCOMPARE(boxes_[0].text,
                 QStringLiteral("Unable to write to %1. It exists but could not be read, so it is "
                                "not written over. The name is a folder, not a file.")
                     .arg(QDir::toNativeSeparators(settings)));
        // With the message given, the window is gone: a failed save does not bring it back.
        QVERIFY(!form_->isVisible());
    }

#if !defined(Q_OS_WIN)
    // A settings file that exists and cannot be read is reported once at the
    // start, with why, and the close does not write over it, even once it
    // could be read.
    void unreadableSettingsFile_data()
    {
        // "oversize, then cut" starts like "oversize" and shrinks the file before the close, to
        // show that the refusal made at the start still holds.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString notAFile = "The name is not a regular file (a device, a pipe or a socket).";
        QTest::newRow("over 1 MiB") << "oversize"
                                    << "It is larger than 1 MiB, more than settings ever take.";
        QTest::newRow("over 1 MiB, cut to size before the close")
            << "oversize, then cut"
            << "It is larger than 1 MiB, more than settings ever take.";
        QTest::newRow("a FIFO") << "fifo" << notAFile;
        QTest::newRow("a folder") << "directory"
                                  << "The name is a folder, not a file.";
        QTest::newRow("a link to a device") << "device" << notAFile;
        QTest::newRow("a loop of links") << "loop"
                                         << "Its symbolic links form a loop.";
    }

    void unreadableSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The filler alone is 1 << 20 = 1048576 bytes, so the lines before it put the file over 1
        // MiB. It begins like good settings: a program that read just the first part would show
        // the name "Mine".
        const QByteArray oversize = "[Main]\nName=Mine\n;" + QByteArray(1 << 20, 'x') + "\n";
        // Runs inside Start, when the data directory exists and the windows do not. A FIFO would
        // make a plain open wait for a writer, /dev/zero has no end, and the last case is a link
        // that points to itself.
        const auto prepare = [&] {
            const QString name = DataFile(QStringLiteral("Kelvaro.ini"));
            const QByteArray path = QFile::encodeName(name);
            if (kind.startsWith("oversize"))
                WriteFile(name, oversize);
            else if (kind == "fifo")
                QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            else if (kind == "directory")
                QVERIFY(QDir().mkdir(name));
            else if (kind == "device")
                QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
            else
                QCOMPARE(::symlink(path.constData(), path.constData()), 0);
        };
        Start("-", QStringLiteral("2/21/2000"), prepare);
        const QString settings = DataFile(QStringLiteral("Kelvaro.ini"));
        // One message, although the start needs several values from the file.
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("Kelvaros"));
        QCOMPARE(boxes_[0].text,
                 QStringLiteral("Cannot read the settings file %1. %2 Kelvaro shows the sample name "
                                "and birthday, and does not write over the file.")
                     .arg(settings, reason));
        // The sample values are shown in place of those that could not be read. Saving them over
        // the file would lose the user's own, which is why the close has to refuse.
        QCOMPARE(form_->Edit1->text(), QStringLiteral("Lena Parvik"));
        QCOMPARE(ShownBirthday(), QStringLiteral("3/17/1972"));
        // The file is now small and readable, so nothing but the memory of the failed start can
        // keep the close from writing.
        if (kind == "oversize, then cut")
            WriteFile(settings, "[Main]\nName=Mine\n");
        QVERIFY(form_->close());
        // The second message comes from the close and repeats the reason found at the start, even
        // in the row where it no longer applies.
        QCOMPARE(boxes_.size(), std::size_t{2});
        QCOMPARE(boxes_[1].text,
                 QStringLiteral("Unable to write to %1. It could not be read when Kelvaro started, "
                                "so it is not written over. %2")
                     .arg(settings, reason));
        // Contents are compared for regular files alone; reading the FIFO or the device back here
        // would wait or never end.
        if (kind == "oversize")
            QCOMPARE(ReadFile(settings), oversize);
        if (kind == "oversize, then cut")
            QCOMPARE(ReadFile(settings), QByteArray("[Main]\nName=Mine\n"));
        // rmdir removes an empty folder and no other, so its success shows that nothing was put
        // inside.
        if (kind == "directory")
            QVERIFY(QDir().rmdir(settings));
    }
#endif

    void missingBirthCardPicture()
    {
        // 6D is the birth card of the sample birthday, the first picture the reading loads. It
        // goes missing before the windows are made.
        const auto remove = [this] { QVERIFY(QFile::remove(DataFile(QStringLiteral("bmps/6D.bmp")))); };
        Start("-", QStringLiteral("2/21/2000"), remove);
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].text, QStringLiteral("Cannot open file %1. It does not exist.")
                                     .arg(QDir::toNativeSeparators(DataFile(QStringLiteral("bmps/6D.bmp")))));
        // The reading stops at the picture. Date and days alive come before it and are filled in;
        // the period, the message and the other cards come after it and keep their first state.
        QCOMPARE(form_->Label13->text(), QStringLiteral("Today is 2/21/2000."));
        QCOMPARE(form_->Label7->text(), QStringLiteral("You have been alive for 10202 days."));
        QCOMPARE(form_->Label5->text(), QStringLiteral("Begins on"));
        QCOMPARE(form_->Label6->text(), QStringLiteral("Label6"));
        QCOMPARE(CardShown(form_->Image4), 0);
        QCOMPARE(CardShown(form_->Image3), 0);
    }

    // A card picture cut short is refused like a missing one, before the
    // reader would fill the missing rows with whatever memory held.
    void damagedCardPicture_data()
    {
        // Each kind keeps some of the file right, so that the header promises more than is there
        // in a different way.
        QTest::addColumn<QString>("damage");
        // clang-format off
        QTest::newRow("half the file") << "half";
        QTest::newRow("pixel data offset past the end") << "offset";
        QTest::newRow("last row one byte short") << "byte";
        QTest::newRow("headers only") << "headers";
        // clang-format on
    }

    void damagedCardPicture()
    {
        QFETCH(QString, damage);
        QString picture;
        // The path is set in here and not outside, because the data directory does not exist until
        // Start calls this; the message check below needs the path afterwards.
        const auto spoil = [&] {
            picture = DataFile(QStringLiteral("bmps/6D.bmp"));
            QByteArray bytes = ReadFile(picture);
            if (damage == QLatin1String("half")) {
                // A whole fixture has 54 bytes of headers and 96 rows of 216 bytes, since 71
                // pixels of 3 bytes make 213 and rows are padded to a multiple of four. That is
                // 20790 bytes; half of it is 10395, with headers intact.
                bytes.truncate(bytes.size() / 2);
            } else if (damage == QLatin1String("offset")) {
                // Bytes 10 to 13 of a BMP say where the pixels start, lowest byte first. The new
                // value lies 10 bytes past the end: 20790 + 10 = 20800, stored as 40 51 00 00 in
                // hexadecimal. The file keeps its full length.
                const quint32 offset = quint32(bytes.size()) + 10;
                for (int i = 0; i < 4; ++i)
                    bytes[10 + i] = char(offset >> (8 * i));
            } else if (damage == QLatin1String("byte")) {
                // The smallest damage possible: one byte less than the rows need, so a check that
                // was off by one would let it through.
                bytes.chop(1);
            } else {
                // 14 bytes of file header and 40 of picture header, with no pixel after them.
                bytes.truncate(54);
            }
            WriteFile(picture, bytes);
        };
        Start("-", QStringLiteral("2/21/2000"), spoil);
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].text,
                 QStringLiteral(
                     "Cannot open file %1. The bitmap is damaged: it does not hold the pixels its header "
                     "promises.")
                     .arg(QDir::toNativeSeparators(picture)));
        // The label stays empty: a picture that is refused is not shown in part.
        QCOMPARE(CardShown(form_->Image2), 0);
    }

    // A description that is not a regular file or is larger than 1 MiB is
    // refused like a missing one, and so is one that the box would take long
    // to lay out; the largest allowed still opens.
    void descriptionOfAnyKindOfFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        // The reason as it appears in the message, without the full stop that the message adds.
        // The row that opens has none.
        QTest::addColumn<QString>("why");
        const QString notRegular =
            QStringLiteral("It is not a regular file but a device, a FIFO or a socket");
        // clang-format off
        QTest::newRow("1 MiB") << "largest" << true << QString();
        QTest::newRow("one byte over 1 MiB") << "oversize" << false
                                             << "It holds 1048577 bytes, more than the 1048576 this file may hold";
        QTest::newRow("a folder") << "folder" << false << "It is a folder, not a file";
#if !defined(Q_OS_WIN)
        QTest::newRow("FIFO") << "fifo" << false << notRegular;
        QTest::newRow("link to /dev/zero") << "device" << false << notRegular;
#endif
        QTest::newRow("1 MiB without a line break")
            << "one line" << false << "Line 1 holds more than 10000 characters";
        QTest::newRow("a word of 5000 letters")
            << "long word" << false << "Line 1 has a word of more than 2000 characters, with no place to break it";
        // clang-format on
    }

    void descriptionOfAnyKindOfFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QFETCH(QString, why);
        Start("-");
        const QString file = DataFile(QStringLiteral("BCards/32.txt"));
        // The fixture has to go first, because a folder, a FIFO or a link cannot be made under a
        // name that is taken.
        QVERIFY(QFile::remove(file));
        // The last branch writes lines of 63 letters and a line feed, 64 bytes each, 1 << 14 of
        // them: 64 * 16384 = 1048576, exactly 1 MiB. "oversize" adds a single byte. The 5000
        // letters of "long word" stay under the 10000 allowed for a line, so it is the rule for
        // words that refuses them.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(file));
#if !defined(Q_OS_WIN)
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QCOMPARE(::symlink("/dev/zero", QFile::encodeName(file).constData()), 0);
#endif
        else if (kind == QLatin1String("one line"))
            WriteFile(file, QByteArray(1 << 20, 'a'));
        else if (kind == QLatin1String("long word"))
            WriteFile(file, QByteArray(5000, 'a'));
        else // lines of 63 letters
            WriteFile(file, (QByteArray(63, 'a') + '\n').repeated(1 << 14) +
                                QByteArray(kind == QLatin1String("oversize") ? 1 : 0, 'a'));
        // Puts a known text in the box, so that the refusal can be seen to leave it alone. The
        // call opens the window, and the list is emptied afterwards so as not to count it.
        Form2->ShowDescription(QStringLiteral("before"), [] { return QStringLiteral("previous text"); });
        shown_.clear();
        form_->Image2Click();
        QCOMPARE(shown_.size(), std::size_t(opens ? 1 : 0));
        if (opens) {
            // The whole text arrived: with plain line feeds there is nothing to shorten, so the
            // number of characters equals the number of bytes.
            QCOMPARE(shown_[0].text.size(), 1 << 20);
        } else {
            QCOMPARE(boxes_.size(), std::size_t{1});
            QCOMPARE(boxes_[0].text,
                     QStringLiteral("Cannot open file %1. %2.").arg(QDir::toNativeSeparators(file), why));
            QCOMPARE(Form2->Memo1->toPlainText(), QStringLiteral("previous text"));
        }
    }

#if !defined(Q_OS_WIN)
    // The start's reading cannot read the vertical table: the box names the
    // file and says why, and a FIFO is refused rather than waited on.
    void unreadableVerticalTable_data()
    {
        // The messages begin differently: a missing file is "not found", while a FIFO is there but
        // is refused as an I/O error. Through a link the FIFO is recognised as well, and the
        // message names the link.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("missing") << "missing" << "File not found. %1 does not exist.";
        QTest::newRow("FIFO") << "fifo" << "I/O error 22. %1 is a FIFO (a named pipe), not a file of records.";
        QTest::newRow("link to a FIFO") << "link" << "I/O error 22. %1 is a FIFO (a named pipe), not a file of records.";
        // clang-format on
    }

    void unreadableVerticalTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Does not use Start, which expects the windows to be made. The folder is left empty,
        // because the start is meant to fail at the table.
        data_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(data_->path()));
        const QString table = data_->filePath(QStringLiteral("Verticle.DTA"));
        // The FIFO is made under a name of its own and then either renamed to the table's name or
        // linked to from it.
        const QByteArray fifo = QFile::encodeName(data_->filePath(QStringLiteral("pipe")));
        if (kind != QLatin1String("missing"))
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(QFile::rename(QFile::decodeName(fifo), table));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(QFile::decodeName(fifo), table));
        // Local, so the remains of the failed start are cleaned up when the test ends and windows_
        // is not involved.
        TProgramWindows windows;
        // Create returns false instead of throwing or ending the program, after the message has
        // been given.
        QVERIFY(!windows.Create(&clock_));
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("Kelvaros"));
        QCOMPARE(boxes_[0].text, text.arg(table));
        // No window is left over from the failed start, neither in the object nor in the globals,
        // so later code cannot come upon a half made one.
        QCOMPARE(windows.MainWindow(), nullptr);
        QCOMPARE(Form1, nullptr);
        QCOMPARE(Form2, nullptr);
    }
#endif

#if !defined(Q_OS_WIN)
    // The vertical table replaced by a FIFO while the program runs: "GO!"
    // reports it at once instead of waiting on the FIFO, and the name typed
    // meanwhile is saved at the close.
    void verticalTableReplacedByAFifo()
    {
        Start("-");
        const QString table = DataFile(QStringLiteral("Verticle.DTA"));
        // Taken away after a good start. The table is read again for the next reading, so GO!
        // meets the FIFO.
        QVERIFY(QFile::remove(table));
        QCOMPARE(::mkfifo(QFile::encodeName(table).constData(), 0600), 0);
        // Typed before the failure and not saved anywhere yet; the close has to write it in spite
        // of the failed reading.
        form_->Edit1->setText(QStringLiteral("Typed meanwhile"));
        // Returns with the error in hand. An open that waited for a writer to the FIFO would hang
        // the test here.
        form_->Button1Click();
        QCOMPARE(boxes_.size(), std::size_t{1});
        QCOMPARE(
            boxes_[0].text,
            QStringLiteral("I/O error 22. %1 is a FIFO (a named pipe), not a file of records.").arg(table));
        QVERIFY(form_->close());
        const TIniFile ini(DataFile(QStringLiteral("Kelvaro.ini")));
        // The failed reading has not marked the settings as unusable: the name is saved as usual.
        QCOMPARE(ini.ReadString("Main", "Name", "<none>"), QStringLiteral("Typed meanwhile"));
    }
#endif

    // Every picture the windows show is drawn in advance at every screen
    // scale from 100 % to 200 %, and the icon or the picture asked for those
    // pixels is exactly that drawing: sharp at each scale, with Qt Svg or
    // without it (Windows). A size nobody drew is the nearest drawing shrunk.
    void picturesAtEveryScale_data()
    {
        // `points` is the size in the layout; the pixels follow from it with each scale below.
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QSize>("points");
        QTest::newRow("small window icon") << ":/images/emblem.svg" << QSize(16, 16);
        QTest::newRow("large window icon") << ":/images/emblem.svg" << QSize(32, 32);
        QTest::newRow("emblem of the main window") << ":/images/emblem.svg" << QSize(96, 96);
        for (const char* name : {"hand-left", "hand-left-grey", "hand-right", "hand-right-grey"})
            QTest::newRow(name) << QStringLiteral(":/images/%1.svg").arg(QLatin1String(name))
                                << QSize(20, 16);
        for (const char* name : {"view", "view-grey", "print", "print-grey"})
            QTest::newRow(name) << QStringLiteral(":/info/%1.svg").arg(QLatin1String(name)) << QSize(16, 16);
    }

    void picturesAtEveryScale()
    {
        QFETCH(QString, svg);
        QFETCH(QSize, points);
        const QIcon icon = SvgIcon(svg);
        // Each size used comes out in whole pixels at these scales: 20 x 16 points at 1.75 are 35
        // x 28 pixels, 96 at 1.25 are 120.
        for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            const QSize pixels = points * scale;
            // chopped(4) takes off ".svg", so the emblem at 16 points and scale 1.25 is looked up
            // as ":/images/emblem-20x20.png".
            const QString name =
                svg.chopped(4) + QStringLiteral("-%1x%2.png").arg(pixels.width()).arg(pixels.height());
            // Brought to the same pixel format as the drawings, because images in different
            // formats are not compared bit for bit.
            const QImage advance = QImage(name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Fails with the file's name for a drawing that is missing, since an image that cannot
            // be loaded has no size, and for one of the wrong size.
            QVERIFY2(advance.size() == pixels, qPrintable(name));
            QCOMPARE(DrawSvg(svg, pixels), advance);
            // The ratio 1.0 makes the size given a size in pixels, whatever screen the test runs
            // on.
            QCOMPARE(icon.pixmap(pixels, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     advance);
        }
        // A tenth more than the points, rounded, falls between two drawings: 96 becomes 106, with
        // drawings at 96 and 120. The result has to have the size asked for and not that of a
        // drawing.
        const QSize between = points * 1.1;
        QCOMPARE(NearestPreDrawnPicture(svg, between).size(), between);
    }

#if KELVARO_SVG
    // The pictures a start shows come drawn in advance: each has exactly the
    // pixels the SVG draws at that size, as the icons and the main window
    // would draw them.
    void picturesDrawnInAdvance_data()
    {
        QTest::addColumn<QString>("name");
        // The sizes in pixels for each picture, checked one after the other in the same row.
        QTest::addColumn<QList<QSize>>("sizes");
        const QList<QSize> hand{{20, 16}, {40, 32}};
        QTest::newRow("emblem") << "emblem" << QList<QSize>{{16, 16}, {32, 32},   {64, 64},
                                                            {96, 96}, {128, 128}, {192, 192}};
        for (const char* name : {"hand-left", "hand-left-grey", "hand-right", "hand-right-grey"})
            QTest::newRow(name) << name << hand;
    }

    void picturesDrawnInAdvance()
    {
        QFETCH(QString, name);
        QFETCH(QList<QSize>, sizes);
        const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
        QSvgRenderer renderer(svg);
        // Qt's renderer for an SVG that cannot be loaded draws nothing, so the comparison would be
        // with blank pictures.
        QVERIFY(renderer.isValid());
        // The reference: the SVG drawn afresh at the given size. The image is cleared first,
        // because a new QImage has undefined content and the parts the SVG leaves open must be
        // transparent.
        const auto draw = [&](const QSize& size) {
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(0);
            QPainter painter(&drawn);
            renderer.render(&painter);
            return drawn;
        };
        const QIcon icon = SvgIcon(svg);
        for (const QSize& size : sizes) {
            const QImage advance(
                QStringLiteral(":/images/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
            QCOMPARE(advance.size(), size);
            QCOMPARE(advance.convertToFormat(QImage::Format_ARGB32_Premultiplied), draw(size));
            // The reference goes through a pixmap as well, so a change of format made by that step
            // is on both sides and does not count as a difference.
            QCOMPARE(icon.pixmap(size, 1.0).toImage(), QPixmap::fromImage(draw(size)).toImage());
        }
        // A size not drawn in advance is drawn from the SVG.
        QCOMPARE(icon.pixmap(sizes.front() * 3, 1.0).toImage(),
                 QPixmap::fromImage(draw(sizes.front() * 3)).toImage());
    }

    // The main window's emblem is 96 points, with the screen's pixels.
    void emblemOfTheMainWindow()
    {
        const QString svg = QStringLiteral(":/images/emblem.svg");
        // The screen's ratio of pixels to points, 1 on an ordinary screen. The test follows it and
        // so holds on scaled screens too.
        const qreal ratio = qGuiApp->devicePixelRatio();
        const QPixmap emblem = RenderSvg(svg, QSize(96, 96));
        QCOMPARE(emblem.devicePixelRatio(), ratio);
        // Has 96 points' worth of pixels, 192 on a screen of ratio 2. With the ratio set on the
        // image, the painter's coordinates are points, which is why the drawing goes into a 96 x
        // 96 rectangle.
        QImage points(QSize(96, 96) * ratio, QImage::Format_ARGB32_Premultiplied);
        points.setDevicePixelRatio(ratio);
        points.fill(0);
        QPainter painter(&points);
        QSvgRenderer(svg).render(&painter, QRectF(0, 0, 96, 96));
        // The painter has to be done with the image before it is compared.
        painter.end();
        QCOMPARE(emblem.toImage(), points);
    }

#endif

    // Everything the mouse does, with the keyboard alone: the four card
    // descriptions opened and closed, yesterday, tomorrow and back (with the
    // hands and with Alt+Left and Alt+Right), the about page opened and
    // closed, a new name and birthday with its cusp question, GO! and Close.
    void keyboardOnly()
    {
        Start("-");
        // The about page, which the emblem opens; it exists from the start and is shown when
        // needed.
        TForm3& info = *Form3;
        // The windows opened on the way are worked with keys too.
        QStringList closedByKeys;
        // A copy of the usual hook: the new one calls it to record each window, and it is put back
        // at the end.
        const auto recorded = shows_.whileOpen;
        // Puts the hook back on every way out, the early returns of failed checks included. The
        // replacement refers to the list above, which is gone once this function ends.
        const auto restore = qScopeGuard([&, recorded] { shows_.whileOpen = recorded; });
        shows_.whileOpen = AnsweredByKeys(recorded, closedByKeys);

        Activate();
        // The walk with Tab starts from the month, so the first stop checked below is the day.
        QCOMPARE(QApplication::focusWidget(), form_->SpinEdit1->editor());
        for (QWidget* w :
             std::initializer_list<QWidget*>{form_->SpinEdit2->editor(), form_->SpinEdit3->editor(),
                                             form_->Button1, form_->Button2, form_->BitBtn1})
            TabTo(w);

        // The four cards, each described and closed.
        DescribeEachCardByKeys();
        // A check that fails inside a helper returns from the helper and not from the test, so the
        // test asks and stops itself. Going on would press keys with the focus in the wrong place.
        if (QTest::currentTestFailed())
            return;
        // Four windows, each closed by its own button from the keyboard; one that had to be hidden
        // by the hook would be missing here.
        QCOMPARE(closedByKeys, QStringList(4, QStringLiteral("Card Interpretation")));

        StepTheDaysByKeys();
        if (QTest::currentTestFailed())
            return;

        // The emblem opens the about page.
        TabTo(form_->SpeedButton2);
        // The shortcuts ended with Tomorrow and Today, which leaves the focus on the left hand.
        // From there Tab passes the right hand and reaches the emblem.
        TabTo(form_->Image1);
        shown_.clear();
        Key(Qt::Key_Return);
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].dialog, static_cast<QDialog*>(&info));
        QCOMPARE(info.Label1->text(), QStringLiteral("The Orvanel System"));
        // Added to the list just now, so the about page too was closed by a key.
        QCOMPARE(closedByKeys.last(), QStringLiteral("Important Information"));

        // A new name and a new birthday, a cusp day: the question is answered
        // with the second sign.
        TypeNameAndBirthdayByKeys();
        // After the year, Tab reaches GO!, as at the start. Leaving the year box brings its value
        // within limits.
        TabTo(form_->Button1);
        shown_.clear();
        Key(Qt::Key_Space);
        QCOMPARE(form_->Magi1.Birthday(), std::string("11/22/1985"));
        QCOMPARE(shown_.size(), std::size_t{1});
        // 11/22 lies between Scorpio and Sagittarius. The keys move from the first to the second,
        // so the planet below is Jupiter.
        QCOMPARE(shown_[0].signs, QStringList({"Scorpio", "Sagittarius"}));
        QCOMPARE(form_->Magi1.Planet(), std::string("Jupiter"));
        QCOMPARE(closedByKeys.last(), QStringLiteral("Cusp Date"));

        // From GO! two Tabs lead to Close, past the programs button.
        TabTo(form_->Button2);
        TabTo(form_->BitBtn1);
        Key(Qt::Key_Return);
        QVERIFY(!form_->isVisible());
        QCOMPARE(boxes_.size(), std::size_t{0});
        const TIniFile ini(DataFile(QStringLiteral("Kelvaro.ini")));
        // The typed name and birthday are in the file, so the boxes took the keys and replaced
        // their old contents.
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Name"), {}),
                 QStringLiteral("Ada Vell"));
        QCOMPARE(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Birthday"), {}),
                 QStringLiteral("11/22/1985"));
    }

    // The focus frame of a card shows while the keyboard holds the card, and
    // never after a click.
    void focusFrameOnlyFromTheKeyboard()
    {
        Start("-");
        Activate();
        // The colour of the fixture for the sample birthday's card. The picture fills the label,
        // so its corner has this colour whenever no frame is drawn over it.
        const QColor card = CardColour(32);
        // Draws the label as it is now into an image and takes its top left pixel, where a focus
        // frame would begin.
        const auto corner = [this] { return form_->Image2->grab().toImage().pixelColor(0, 0); };
        QCOMPARE(corner(), card);
        QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(10, 10));
        // The click opens the description but does not take the focus, because the card accepts it
        // by Tab alone.
        QVERIFY(!form_->Image2->hasFocus());
        QCOMPARE(corner(), card);
        // Close comes just before the first card in the tab order, so a single Tab leads to the
        // card with the keyboard as the reason.
        form_->BitBtn1->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Tab);
        QVERIFY(form_->Image2->hasFocus());
        // The frame may begin with a dark or a light pixel; neither is the card's colour.
        QVERIFY(corner() == QColor(Qt::black) || corner() == QColor(Qt::white));
        // The hover text of the card comes with the focus.
        QCOMPARE(form_->Label6->text().left(28), QStringLiteral("Your Birth Card is the most "));
        Key(Qt::Key_Tab);
        // One Tab further the frame is gone again, with the focus on the next card.
        QCOMPARE(corner(), card);
    }

    // What a screen reader finds and can do: every window a frame or dialog
    // with its caption, every control that takes the focus with a name and a
    // role; the spin edits spin buttons with their values and named arrows;
    // the cards, the emblem and the hands pressed as a click presses them,
    // and a disabled hand told as disabled.
    void screenReader()
    {
        Start("-");
        // The windows made by the start, checked without being opened.
        TForm3& info = *Form3;
        TForm4& viewer = *Form4;
        // The program makes this window when it has a question to ask, so the test makes its own
        // to look at.
        TGetRuler cusp;
        const auto query = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
        const QString press = QAccessibleActionInterface::pressAction();

        // The main window counts as a window, the other four as dialogs, each with the caption its
        // frame shows.
        const std::tuple<QWidget*, QAccessible::Role, QString> windows[] = {
            {form_, QAccessible::Window, form_->windowTitle()},
            {Form2, QAccessible::Dialog, QStringLiteral("Card Interpretation")},
            {&info, QAccessible::Dialog, QStringLiteral("Important Information")},
            {&viewer, QAccessible::Dialog, QStringLiteral("Software Screen Shots")},
            {&cusp, QAccessible::Dialog, QStringLiteral("Cusp Date")}};
        for (const auto& [window, role, caption] : windows) {
            QCOMPARE(query(window)->role(), role);
            QCOMPARE(query(window)->text(QAccessible::Name), caption);
            // An empty list: no control that takes the focus lacks a name or a role. A failure
            // prints the names of those that do.
            QCOMPARE(UnnamedControls(window), QStringList());
        }

        // Relies on the boxes still holding the sample birthday, so it comes before anything below
        // changes the view or the reading.
        CheckSpinEditsForScreenReaders();
        if (QTest::currentTestFailed())
            return;

        for (const auto& [card, title] : Cards()) {
            QAccessibleInterface* a = query(card);
            QCOMPARE(a->role(), QAccessible::Button);
            QVERIFY(a->state().focusable);
            QAccessibleActionInterface* action = a->actionInterface();
            QVERIFY(action);
            QVERIFY(action->actionNames().contains(press));
            shown_.clear();
            // Takes effect after the call has returned, hence the waiting check that follows. The
            // caller is then not held up while the modal window is open.
            action->doAction(press);
            QTRY_COMPARE(shown_.size(), std::size_t{1});
            QCOMPARE(shown_[0].title, QString::fromLatin1(title));
        }
        shown_.clear();
        query(form_->Image1)->actionInterface()->doAction(press);
        QTRY_COMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].dialog, static_cast<QDialog*>(&info));

        // The hands, with their shortcuts in their hints.
        QAccessibleInterface* left = query(form_->SpeedButton1);
        // Both hands are asked for once; their states change with the view and are read anew each
        // time.
        QAccessibleInterface* right = query(form_->SpeedButton2);
        // The hint on the screen adds the shortcut to the plain text that toolTip gives, so both
        // forms are checked in this file.
        QCOMPARE(form_->SpeedButton1->shownHint(), QStringLiteral("Yesterday (Alt+Left)"));
        QCOMPARE(form_->SpeedButton2->shownHint(), QStringLiteral("Tomorrow (Alt+Right)"));
        QCOMPARE(left->actionInterface()->keyBindingsForAction(press), QStringList{"Alt+Left"});
        left->actionInterface()->doAction(press);
        QTRY_COMPARE(form_->Label2->text(), QStringLiteral("Yesterday"));
        // The left hand can go no further back than yesterday, and its accessible state says so;
        // the right one now leads to today, as its hint shows.
        QVERIFY(left->state().disabled);
        QVERIFY(!right->state().disabled);
        QCOMPARE(form_->SpeedButton2->shownHint(), QStringLiteral("Today (Alt+Right)"));
        right->actionInterface()->doAction(press);
        QTRY_COMPARE(form_->Label2->text(), QStringLiteral("Today"));
        // Back at Today both hands can be pressed again.
        QVERIFY(!left->state().disabled);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // A day change or a new reading is told to screen readers by the day's
    // news: a notification named with the daily card and the message, told
    // as shown again, whatever has the focus; the start and the pointer over
    // a card tell nothing.
    void dayNewsForScreenReaders()
    {
        Start("-");
        // The hidden messenger of the day views: its accessible name is the latest news, and a
        // signal tells when there is some.
        const TAnnouncer* news = form_->DayNews();
        QVERIFY(news);
        QStringList told;
        connect(news, &TAnnouncer::announced, this, [&](const QString& text) { told << text; });
        // Qt's query takes a pointer that is not const; nothing is changed through it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<TAnnouncer*>(news));
        QCOMPARE(a->role(), QAccessible::Notification);
        QCOMPARE(news->focusPolicy(), Qt::NoFocus);
        // Lies exactly over the message area, so a screen reader that shows where the news comes
        // from points there.
        QCOMPARE(news->geometry(), form_->Label6->geometry());
        // Has to count as visible, or screen readers would pass it over.
        QVERIFY(news->isVisibleTo(form_));
        // Puts together the beginning of the news: the day, the card's name in words and the
        // prefix. The caller adds the sentence of the day.
        const auto cardName = [](const char* day, std::int16_t card) {
            return QStringLiteral("Daily Card for %1: ").arg(QLatin1String(day)) +
                   QString::fromStdString(CardName(card)) + QStringLiteral(". ") + kPrefix;
        };
        TMagi& magi = form_->Magi1;
        Activate();
        QCOMPARE(QApplication::focusWidget(), form_->SpinEdit1->editor());
        Hover(form_->Image2);
        // Neither the start nor the hover has told anything. The list is connected after the
        // start, so the news object's empty record of the hover is what counts here.
        QCOMPARE(told, QStringList());

        Key(Qt::Key_Left, Qt::AltModifier);
        // Waits for the shortcut to work; the focus is still in the month box, so the news does
        // not depend on it.
        QTRY_COMPARE(told.size(), 1);
        QCOMPARE(told.last(), cardName("yesterday", magi.Mar()) + kMarsDay);
        QCOMPARE(a->text(QAccessible::Name), told.last());
        QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
        // The mouse click is handled at once, so the plain comparison is enough here.
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last(), cardName("today", magi.Jup()) + kJupiterDay);
        Key(Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(told.size(), 3);
        QCOMPARE(told.last(), cardName("tomorrow", magi.Sat()) + kSaturnDay);
        // GO! tells the news too, the same news again included.
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // Three so far, one for the way back to today and one for GO!. The last two are the same
        // words, told twice, since a reading the user asked for has to be heard even if nothing
        // changed.
        QCOMPARE(told.size(), 5);
        QCOMPARE(told[4], told[3]);
        QCOMPARE(told.last(), cardName("today", magi.Jup()) + kJupiterDay);
        // The name has to be the latest news too, for a screen reader that reads the object
        // instead of following the signal.
        QCOMPARE(a->text(QAccessible::Name), told.last());
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // GO! pressed by a screen reader while a typed value is outside its box's
    // limits reads the box as a click on GO!, which takes the focus, does.
    void goPressedByAScreenReader_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // Chooses the box to type in. The other two keep the stored or the sample birthday, and
        // the day is fitted to the result: "45" in March becomes 31.
        QTest::addColumn<int>("box"); // 1 month, 2 day, 3 year
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reading");
        // clang-format off
        QTest::newRow("year before the limit") << QByteArray("-") << 3 << "1850" << "3/17/1900";
        QTest::newRow("year past the limit") << QByteArray("-") << 3 << "3000" << "3/17/2050";
        QTest::newRow("half a year over 2/29/1972") << QByteArray("[Main]\nBirthday=2/29/1972\n") << 3 << "197"
                                                    << "2/28/1900";
        QTest::newRow("day past the month") << QByteArray("-") << 2 << "45" << "3/31/1972";
        QTest::newRow("month past the year") << QByteArray("-") << 1 << "13" << "12/17/1972";
        // clang-format on
    }

    void goPressedByAScreenReader()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, reading);
        Start(stored);
        Activate();
        // In the order of the column's numbers, so box 1 is at index 0.
        TSpinEdit* const boxes[] = {form_->SpinEdit1, form_->SpinEdit2, form_->SpinEdit3};
        TSpinEdit* edit = boxes[box - 1];
        edit->setFocus();
        QTRY_VERIFY(edit->editor()->hasFocus());
        edit->editor()->selectAll();
        QTest::keyClicks(edit->editor(), typed);
        // The value stands as typed, out of range. So far nothing has corrected it, and whatever
        // does must come from the press.
        QCOMPARE(edit->text(), typed);
        // Pressed through the accessibility interface, which does not move the focus as a mouse
        // click would. The boxes have to be brought within their limits all the same.
        QAccessible::queryAccessibleInterface(form_->Button1)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(QString::fromStdString(form_->Magi1.Birthday()), reading);
        // The boxes show the corrected date as well, not just the engine.
        QCOMPARE(ShownBirthday(), reading);
        QVERIFY(form_->close());
        QCOMPARE(TIniFile(DataFile(QStringLiteral("Kelvaro.ini"))).ReadString("Main", "Birthday", "<none>"),
                 reading);
        QCOMPARE(boxes_.size(), std::size_t{0});
    }

    // While a modal window is open over the main window, what a screen
    // reader asks of the main window's controls does nothing, as a click
    // does nothing there; the modal window itself still acts.
    void screenReaderBehindAModalWindow()
    {
        Start("-");
        TForm3& info = *Form3;
        // Makes the boxes differ from the reading, without GO!. If the press of GO! below got
        // through, the engine's birthday would turn into 7/4/1980.
        SetBirthdayControls(7, 4, 1980);
        const QString press = QAccessibleActionInterface::pressAction();
        const auto act = [](QWidget* w, const QString& action) {
            QAccessible::queryAccessibleInterface(w)->actionInterface()->doAction(action);
        };
        // The usual hook, put back on every way out, since its replacement refers to variables of
        // this test.
        const auto recorded = shows_.whileOpen;
        const auto restore = qScopeGuard([&, recorded] { shows_.whileOpen = recorded; });
        bool infoClosedByItsButton = false;
        // Runs while the information window is open: first it makes the requests to the main
        // window, which must be ignored, then the one to the open window, which must work.
        shows_.whileOpen = [&](QDialog* dialog) {
            const int result = recorded(dialog);
            // The recorder has already added this window, so more than one entry means that a
            // request got through and opened another. It is recorded and left, which the count
            // after the click reports.
            if (dialog != &info || shown_.size() > 1)
                return result; // another window, or the information window opened over itself
            // The hook stands in for the modal run of the dialog, so the window is made modal by
            // hand. Without that the main window would not be blocked and the test would prove
            // nothing.
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            // QVERIFY returns without a value, which this hook may not do; the small function
            // around it takes that return.
            [&] { QVERIFY(QTest::qWaitForWindowExposed(dialog)); }();
            for (QWidget* w :
                 std::initializer_list<QWidget*>{form_->Button2, form_->Image2, form_->Image1,
                                                 form_->SpeedButton1, form_->Button1, form_->BitBtn1})
                act(w, press);
            // Two more requests that are no presses: taking the focus, and putting 11 into the
            // month, which would show in the boxes.
            act(form_->SpinEdit1, QAccessibleActionInterface::setFocusAction());
            QAccessible::queryAccessibleInterface(form_->SpinEdit1)->valueInterface()->setCurrentValue(11);
            // Waits before anything is judged, so that a press that is carried out with a delay
            // has had its chance.
            QTest::qWait(300); // the time a pressed button is seen down
            // The same kind of press on the open window's own Close button. It has to act, or the
            // check could pass because presses never work.
            act(info.BitBtn1, press);
            QTest::qWait(300);
            // Read before the hide, which would make it true in any case.
            infoClosedByItsButton = !dialog->isVisible();
            dialog->hide();
            // The window is used again by others, so it goes back to what it was.
            dialog->setWindowModality(Qt::NonModal);
            return result;
        };
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        // One window: none of the cards, the emblem or the programs button opened another.
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].dialog, static_cast<QDialog*>(&info));
        QVERIFY(infoClosedByItsButton);
        // Each line answers one request: the view did not change, GO! made no reading, the month
        // is still 7 and not 11, and Close left the window open.
        QCOMPARE(form_->Label2->text(), QStringLiteral("Today"));
        QCOMPARE(form_->Magi1.Birthday(), std::string("3/17/1972"));
        QCOMPARE(ShownBirthday(), QStringLiteral("7/4/1980"));
        QVERIFY(form_->isVisible());
        QCOMPARE(boxes_.size(), std::size_t{0});
        // With the modal window closed, the same requests act again.
        act(form_->SpeedButton1, press);
        // The very request that was ignored before, so it was the modal window that stood in its
        // way.
        QTRY_COMPARE(form_->Label2->text(), QStringLiteral("Yesterday"));
    }

    // What a screen reader is told, read through Qt's accessibility interface.
    void accessibleNames()
    {
        const auto name = [](QWidget* w) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
        };
        // A picture is named with its caption and the card in words. The card comes from the
        // engine, so the name and the reading are compared with each other.
        const auto cardName = [](const char* caption, std::int16_t card) {
            return QString::fromLatin1(caption) + QStringLiteral(": ") +
                   QString::fromStdString(CardName(card));
        };
        Start("-");
        TMagi& magi = form_->Magi1;
        QCOMPARE(name(form_->Image2), QStringLiteral("Birth Card: Six of Diamonds"));
        // Compared before the spread is switched below: Jup() gives the card of the day while the
        // seven-day spread is set.
        QCOMPARE(name(form_->Image3), cardName("Daily Card for today", magi.Jup()));
        // LR() and Nep() are asked for the yearly spread, from which these two pictures come.
        // 2/21/2000 lies in the Neptune period of this birthday.
        magi.SetSpreadType(TSpreadType::spYearly);
        QCOMPARE(name(form_->Image6), cardName("This Year", magi.LR()));
        QCOMPARE(name(form_->Image4), cardName("This 52 Days", magi.Nep()));
        // The description is the same for the four cards; what sets them apart is in the name.
        for (QWidget* image : {form_->Image2, form_->Image6, form_->Image4, form_->Image3})
            QCOMPARE(QAccessible::queryAccessibleInterface(image)->text(QAccessible::Description),
                     QStringLiteral("Click to see a description of this card"));
        // clang-format off
        const std::pair<QWidget*, const char*> fixed[] = {
            {form_->SpinEdit1, "Month"},
            {form_->SpinEdit2, "Day"},
            {form_->SpinEdit3, "Year"},
            {form_->SpinEdit1->editor(), "Month"},
            {form_->Edit1, "Name"},
            {form_->Button1, "GO!"},
            {form_->SpeedButton1, "Show the card of yesterday"},
            {form_->SpeedButton2, "Show the card of tomorrow"},
            {form_->Image1, "Kelvaro emblem"},
            {form_->Panel6, "Your reading"},
            {form_->Panel4, "Message"},
            {form_->Panel1, "Birth Card"},
            {form_->Panel5, "This Year"},
            {form_->Panel3, "This 52 Days"},
            {form_->Panel2, "Daily Card"},
        };
        // clang-format on
        for (const auto& [widget, text] : fixed)
            QCOMPARE(name(widget), QString::fromLatin1(text));

        // The day buttons and the daily card follow the day view.
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);
        // The click has set the engine back to the seven-day spread, so Mar() is again the card of
        // a day, here of yesterday.
        QCOMPARE(name(form_->Image3), cardName("Daily Card for yesterday", magi.Mar()));
        // From yesterday the right hand leads to today, and its name follows the view.
        QCOMPARE(name(form_->SpeedButton2), QStringLiteral("Show the card of today"));
        QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
        QCOMPARE(name(form_->Image3), cardName("Daily Card for today", magi.Jup()));
        // Back at today both hands have the names they had at the start.
        QCOMPARE(name(form_->SpeedButton1), QStringLiteral("Show the card of yesterday"));
        QCOMPARE(name(form_->SpeedButton2), QStringLiteral("Show the card of tomorrow"));
        QTest::mouseClick(form_->SpeedButton2, Qt::LeftButton);
        QCOMPARE(name(form_->Image3), cardName("Daily Card for tomorrow", magi.Sat()));
        // A new reading in the Tomorrow view shows today's card under the
        // caption "Tomorrow": the name says the day the card is for.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Label2->text(), QStringLiteral("Tomorrow"));
        // GO! reads for the day the clock shows and leaves the caption alone, so the caption and
        // the card are for different days here.
        QCOMPARE(name(form_->Image3), cardName("Daily Card for today", magi.Jup()));
        QTest::mouseClick(form_->SpeedButton1, Qt::LeftButton);

        // A new reading renames the pictures: the Joker's birthday.
        SetBirthdayControls(12, 31, 1970);
        // Makes the reading for the new birthday; setting the boxes alone would leave the pictures
        // and their names as they were.
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(boxes_.size(), std::size_t{0});
        // The Joker has no suit, so its name is a single word.
        QCOMPARE(name(form_->Image2), QStringLiteral("Birth Card: Joker"));
    }
};

// Makes the application object and runs the tests of the class one after the other. The generated
// file has to be included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestMainWindow)
#include "MainWindowTest.moc"
