// The spin edit: its value, typing, arrows, limits and change signal.
#include "platform/qt/SpinEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using kelvaro::TSpinEdit;

// Drives a spin edit from outside, through its text box, arrow buttons, wheel and setters, and
// checks the text, value and signals that result. Qt Test runs the private slots by itself, and a
// slot with a partner ending in _data runs once for each row of that partner's table. Tests build
// their own box, so none depends on what another left behind. Text is often put straight into the
// inner editor, which gets past both the key filter and the limits and so sets up states that
// setValue would not allow.
class TestSpinEdit : public QObject {
    Q_OBJECT

private:
    // The limits go in before the value because setValue brings its argument within the limits in
    // force at that moment. Set first, the value would be held to whatever limits the box had
    // before.
    static void Limits(TSpinEdit& box, int lo, int hi, int value)
    {
        box.setMinValue(lo);
        box.setMaxValue(hi);
        box.setValue(value);
    }

    // A turn of the wheel in eighths of a degree; one notch is 120.
    static void Wheel(QWidget* over, int turn)
    {
        const QPointF at(5, 5);
        // The turn goes in as the vertical angle delta, and the pixel delta stays null.
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the caller can check the text right away.
        QApplication::sendEvent(over, &event);
    }

private slots:
    // The layout's colours are set on the text box itself, where Windows'
    // style looks for them (an inherited palette draws a white box there).
    void textBoxHasTheLayoutsColours()
    {
        TSpinEdit box;
        QPalette colours = box.palette();
        colours.setColor(QPalette::Base, Qt::blue);
        colours.setColor(QPalette::Text, Qt::green);
        box.setPalette(colours);
        // Inherited colours would satisfy the two comparisons below as well. This attribute is
        // what shows that the editor was given a palette of its own.
        QVERIFY(box.editor()->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(box.editor()->palette().color(QPalette::Base), QColor(Qt::blue));
        QCOMPARE(box.editor()->palette().color(QPalette::Text), QColor(Qt::green));
    }

    void valueReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("number") << "17" << 17;
        QTest::newRow("plus sign") << "+7" << 7;
        // Reading does not clamp: 40 comes back as 40 although the upper limit is 31.
        QTest::newRow("outside the limits, as typed") << "40" << 40;
        QTest::newRow("negative") << "-3" << -3;
        // The box held 5 before the text was set, so a result of 1 shows the fallback is the lower
        // limit and not the last good value.
        QTest::newRow("empty: lower limit") << "" << 1;
        QTest::newRow("decimal: lower limit") << "1.5" << 1;
        QTest::newRow("lone sign: lower limit") << "-" << 1;
        QTest::newRow("more digits than an int: upper limit") << "99999999999" << 31;
        // This number is past the signed 64-bit range too, so the upper limit must come out even
        // where parsing into a wider integer fails.
        QTest::newRow("twenty digits: upper limit") << "+12345678901234567890" << 31;
        QTest::newRow("more digits than an int, negative: lower limit") << "-99999999999" << 1;
        // clang-format on
    }

    void valueReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        TSpinEdit box;
        Limits(box, 1, 31, 5);
        box.editor()->setText(text);
        QCOMPARE(box.value(), value);
        // Asking for the value must leave the text as typed, even when the value came from a
        // fallback.
        QCOMPARE(box.text(), text);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // The number of keyRefused signals, one for each character turned away: "1a2b" loses a and
        // b, which makes 2.
        QTest::addColumn<int>("refused");
        // clang-format off
        QTest::newRow("digits and signs") << "+12-3" << "+12-3" << 0;
        QTest::newRow("decimal separator") << "1.5" << "1.5" << 0;
        QTest::newRow("letters refused") << "1a2b" << "12" << 2;
        QTest::newRow("space and slash refused") << "1 /2" << "12" << 2;
        // clang-format on
    }

    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refused);
        TSpinEdit box;
        Limits(box, 1, 12, 1);
        // Limits leaves "1" in the box, and the typed keys would otherwise be added to it.
        box.editor()->clear();
        QSignalSpy spy(&box, &TSpinEdit::keyRefused);
        QTest::keyClicks(box.editor(), keys);
        QCOMPARE(box.text(), text);
        QCOMPARE(spy.count(), refused);
    }

    void controlKeysPassEnterIsRefused()
    {
        TSpinEdit box;
        Limits(box, 1, 100, 42);
        QSignalSpy refused(&box, &TSpinEdit::keyRefused);
        // The cursor goes to the end with nothing selected, so Backspace takes just the 2 of "42".
        box.editor()->end(false);
        QTest::keyClick(box.editor(), Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("4"));
        QTest::keyClick(box.editor(), Qt::Key_Home);
        QTest::keyClick(box.editor(), Qt::Key_Delete);
        QCOMPARE(box.text(), QString());
        QCOMPARE(refused.count(), 0);
        // Return and the keypad's Enter are separate key codes, so each is pressed and each must
        // add one refusal.
        QTest::keyClick(box.editor(), Qt::Key_Return);
        QTest::keyClick(box.editor(), Qt::Key_Enter);
        QCOMPARE(refused.count(), 2);
    }

    void stepping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("up key") << "5" << "up key" << "6";
        QTest::newRow("down key") << "5" << "down key" << "4";
        QTest::newRow("up arrow") << "5" << "up arrow" << "6";
        QTest::newRow("down arrow") << "5" << "down arrow" << "4";
        QTest::newRow("up stops at the upper limit") << "31" << "up key" << "31";
        QTest::newRow("down stops at the lower limit") << "1" << "down arrow" << "1";
        // The step is taken first and then clamped: 40 goes to 39, which is still above 31, so 31
        // is shown.
        QTest::newRow("above the limits, down comes within") << "40" << "down key" << "31";
        // The x gets in through setText, past the key filter. It reads as the lower limit 1, and
        // one step up gives 2.
        QTest::newRow("not a number counts from the lower limit") << "x" << "up arrow" << "2";
        QTest::newRow("wheel up") << "5" << "wheel 120" << "6";
        QTest::newRow("wheel down") << "5" << "wheel -120" << "4";
        QTest::newRow("wheel down over an arrow") << "5" << "wheel over arrow -120" << "4";
        QTest::newRow("wheel, two notches at once") << "5" << "wheel 240" << "7";
        // Partial turns add up across events: 60 and 60 make the 120 of one notch. The next row
        // shows that 60 alone moves nothing.
        QTest::newRow("wheel, two half notches") << "5" << "wheel 60,60" << "6";
        QTest::newRow("wheel, half a notch") << "5" << "wheel 60" << "5";
        QTest::newRow("wheel stops at the upper limit") << "31" << "wheel 120" << "31";
        QTest::newRow("above the limits, the wheel down comes within") << "40" << "wheel -120" << "31";
        // clang-format on
    }

    void stepping()
    {
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QString, after);
        TSpinEdit box;
        Limits(box, 1, 31, 1);
        box.resize(40, 22);
        box.editor()->setText(text);
        // The order of the branches matters for the wheel. "wheel over arrow -120" must be caught
        // before the last branch, which takes all that follows the first space and would find no
        // number there. For "wheel 60,60" that branch sends two events of 60 each.
        if (how == QLatin1String("up key"))
            QTest::keyClick(box.editor(), Qt::Key_Up);
        else if (how == QLatin1String("down key"))
            QTest::keyClick(box.editor(), Qt::Key_Down);
        else if (how == QLatin1String("up arrow"))
            QTest::mouseClick(box.upButton(), Qt::LeftButton);
        else if (how == QLatin1String("down arrow"))
            QTest::mouseClick(box.downButton(), Qt::LeftButton);
        else if (how.startsWith(QLatin1String("wheel over arrow ")))
            // Qt hands the arrow's wheel event on to the box.
            Wheel(&box, how.section(u' ', -1).toInt());
        else
            for (const QString& turn : how.section(u' ', 1).split(u','))
                Wheel(box.editor(), turn.toInt());
        QCOMPARE(box.text(), after);
    }

    void assignmentAndLimits()
    {
        TSpinEdit box;
        Limits(box, 1900, 2050, 1970);
        box.setValue(1899);
        QCOMPARE(box.text(), QStringLiteral("1900"));
        box.setValue(3000);
        QCOMPARE(box.text(), QStringLiteral("2050"));
        // A new limit leaves the shown value alone.
        box.setMaxValue(2000);
        QCOMPARE(box.text(), QStringLiteral("2050"));
        // The value is not clamped either: it stays 2050 while the upper limit is 2000.
        QCOMPARE(box.value(), 2050);
    }

    // The value within the limits is what bringing it within them shows,
    // the text left as it is; an upper limit given takes the box's place.
    void valueWithinLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("upper"); // 0: the box's own
        QTest::addColumn<int>("within");
        // clang-format off
        QTest::newRow("above") << "31" << 0 << 29;
        QTest::newRow("upper limit") << "29" << 0 << 29;
        QTest::newRow("below") << "0" << 0 << 1;
        QTest::newRow("lower limit") << "1" << 0 << 1;
        QTest::newRow("more digits than an int") << "99999999999" << 0 << 29;
        QTest::newRow("empty") << "" << 0 << 1;
        QTest::newRow("above an upper given") << "30" << 28 << 28;
        // The argument replaces the box's limit of 29 and does not merely narrow it, so 30 passes
        // under 31.
        QTest::newRow("within an upper given above the box's") << "30" << 31 << 30;
        // An upper limit of -5 lies below the lower limit of 1. No value fits such a range, so 30
        // comes back unclamped.
        QTest::newRow("limits crossed: as it is") << "30" << -5 << 30;
        // clang-format on
    }

    void valueWithinLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, upper);
        QFETCH(int, within);
        TSpinEdit box;
        Limits(box, 1, 31, 1);
        box.editor()->setText(text);
        // Lowering the limit after the text is set leaves 30 or 31 standing above it, since a new
        // limit does not touch the text.
        box.setMaxValue(29);
        QCOMPARE(upper ? box.valueWithinLimits(upper) : box.valueWithinLimits(), within);
        QCOMPARE(box.text(), text);
        // bringWithinLimits is called without an upper limit and works with the box's own, so rows
        // that give one have nothing to compare here.
        if (!upper) {
            box.bringWithinLimits();
            // An empty text stays empty when brought within the limits, and counts as the lower
            // limit.
            QCOMPARE(box.text().isEmpty() ? box.minValue() : box.text().toInt(), within);
        }
    }

    void focusLossBringsWithinLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("above") << "31" << "29";
        QTest::newRow("below") << "0" << "1";
        QTest::newRow("more digits than an int") << "99999999999" << "29";
        QTest::newRow("within") << "12" << "12";
        QTest::newRow("empty stays empty") << "" << "";
        // clang-format on
    }

    void focusLossBringsWithinLimits()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QWidget window;
        // The window owns both children and deletes them when it leaves scope.
        auto* box = new TSpinEdit(&window);
        auto* other = new QLineEdit(&window);
        box->setGeometry(0, 0, 40, 22);
        other->setGeometry(0, 30, 40, 22);
        Limits(*box, 1, 31, 1);
        box->editor()->setText(text);
        box->setMaxValue(29);
        window.show();
        // Keyboard focus is given only in an active window, so the test waits for activation
        // before it moves the focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QTRY_VERIFY(box->editor()->hasFocus());
        // Gaining the focus changes nothing; the correction comes when the focus moves to the
        // other field.
        QCOMPARE(box->text(), text);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(box->text(), after);
    }

    void everyTextChangeSignals()
    {
        TSpinEdit box;
        Limits(box, 1, 12, 1);
        // The spy starts after Limits, so signals from setting up are not counted.
        QSignalSpy changed(&box, &TSpinEdit::changed);
        box.setValue(2); // by the program
        box.setValue(2); // no change, no signal
        QTest::keyClick(box.editor(), Qt::Key_Up);
        QTest::keyClicks(box.editor(), QStringLiteral("0")); // typed: "30"
        box.setMaxValue(5);                                  // a limit is no change of the text
        // The three changes are 1 to 2 by setValue, 2 to 3 by the Up key, and "3" to "30" by
        // typing. Typing is not held to the limits, so "30" stands above both 12 and the later 5.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(box.text(), QStringLiteral("30"));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestSpinEdit)
#include "SpinEditTest.moc"
