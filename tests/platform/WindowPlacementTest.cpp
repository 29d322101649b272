// Centring on the screen: the window's outer frame, not its client area, sits
// in the middle of the screen's free area, on the first showing and on later
// ones. Offscreen there is no frame; under a window manager (the test script
// runs this under Xvfb with openbox) the frame arrives after the showing.
#include "platform/qt/WindowPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QtTest>

namespace {

// A fixed dialog centred whenever it is shown, as the program's windows are.
class CentredDialog : public QDialog {
public:
    CentredDialog()
    {
        kelvaro::UseDialogFrame(this);
        resize(579, 336);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous())
            kelvaro::CentreOnScreen(this);
        QDialog::showEvent(event);
    }
};

// A resizable window that opens with the outer size 383 x 309, frame included,
// as the card window does; the window manager may frame it otherwise than the
// program's fixed dialogs.
class OuterSizedWindow : public QDialog {
public:
    static constexpr QSize kOuter{383, 309};

    OuterSizedWindow()
        : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous()) {
            if (!sized_) {
                sized_ = true;
                kelvaro::ResizeToOuter(this, kOuter);
            }
            kelvaro::CentreOnScreen(this);
        }
        QDialog::showEvent(event);
    }

private:
    bool sized_ = false;
};

// The frame: the client area grown by the frame the window manager drew,
// which Qt reports only at times (not while it reframes a window).
QRect Frame(const QWidget& window, QMargins frame)
{
    return window.geometry().marginsAdded(frame);
}

QString Describe(const QWidget& window, QMargins frame)
{
    const QRect outer = Frame(window, frame);
    const QRect area = window.screen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

// Within a pixel each way: odd leftovers are split down.
bool FrameCentred(const QWidget& window, QMargins frame)
{
    const QRect outer = Frame(window, frame);
    const QRect area = window.screen()->availableGeometry();
    const int dx = 2 * (outer.x() - area.x()) + outer.width() - area.width();
    const int dy = 2 * (outer.y() - area.y()) + outer.height() - area.height();
    return qAbs(dx) <= 2 && qAbs(dy) <= 2;
}

bool FramedByWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void frameCentred_data()
    {
        QTest::addColumn<int>("showings");
        QTest::addColumn<bool>("besideAnother");
        QTest::newRow("first showing") << 1 << false;
        QTest::newRow("second showing") << 2 << false;
        // Another framed window of the program is open: its frame stands in
        // for the new window's until the window manager has framed that one.
        QTest::newRow("first showing beside another window") << 1 << true;
        QTest::newRow("second showing beside another window") << 2 << true;
    }

    void frameCentred()
    {
        QFETCH(int, showings);
        QFETCH(bool, besideAnother);
        CentredDialog other;
        if (besideAnother) {
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            if (FramedByWindowManager())
                QTRY_VERIFY_WITH_TIMEOUT(!other.windowHandle()->frameMargins().isNull(), 5000);
        }
        CentredDialog window;
        window.resize(500, 300);
        QMargins frame;
        for (int i = 0; i < showings; ++i) {
            window.hide();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            if (FramedByWindowManager()) {
                QTRY_VERIFY_WITH_TIMEOUT(!window.windowHandle()->frameMargins().isNull(), 5000);
                frame = window.windowHandle()->frameMargins();
            }
        }
        QTRY_VERIFY2_WITH_TIMEOUT(FrameCentred(window, frame), qPrintable(Describe(window, frame)), 5000);
        // It stays there: the correction happens once.
        QTest::qWait(300);
        QVERIFY2(FrameCentred(window, frame), qPrintable(Describe(window, frame)));
    }

    void outerSizeWithItsOwnFrame_data()
    {
        QTest::addColumn<bool>("besideAnother");
        QTest::newRow("alone") << false;
        // The fixed dialog's frame stands in until the window is framed.
        QTest::newRow("beside a fixed dialog") << true;
    }

    void outerSizeWithItsOwnFrame()
    {
        QFETCH(bool, besideAnother);
        // Fixed in size like the main window, which a window manager frames
        // without the grips of a resizable window.
        CentredDialog other;
        other.setFixedSize(other.size());
        if (besideAnother) {
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            if (FramedByWindowManager())
                QTRY_VERIFY_WITH_TIMEOUT(!other.windowHandle()->frameMargins().isNull(), 5000);
        }
        OuterSizedWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto frame = [&window] { return window.windowHandle()->frameMargins(); };
        if (FramedByWindowManager())
            QTRY_VERIFY_WITH_TIMEOUT(frame().top() > 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(Frame(window, frame()).size(), OuterSizedWindow::kOuter, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(FrameCentred(window, frame()), qPrintable(Describe(window, frame())), 5000);
        // A size the user gives the window is kept on its next showing.
        window.resize(500, 400);
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        QCOMPARE(window.size(), QSize(500, 400));
    }

    void outerSizeIncludesTheFrame()
    {
        QCOMPARE(kelvaro::ClientSizeForOuter(QSize(646, 504), QMargins(1, 20, 1, 5)), QSize(644, 479));
        QCOMPARE(kelvaro::ClientSizeForOuter(QSize(10, 10), QMargins(10, 20, 10, 5)), QSize(1, 1));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "WindowPlacementTest.moc"
