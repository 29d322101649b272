// The screenshot viewer: its window, its outer sizes, the picture drawn at its
// own size from the top-left corner, and the click, key or screen reader's
// action that closes it.
#include "info/Unit4.h"
#include "platform/qt/WindowPlacement.h"
#include "tests/info/InfoTestData.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

using kelvaro::TForm4;
using kelvaro::test::InfoTestData;

namespace {

// JPEG compression shifts colours a little, so each channel may differ from the expected one by up
// to 39. Against pure red, a pixel of (230, 20, 10) passes with differences of 25, 20 and 10,
// while a red of 215 is 40 away and fails.
bool Near(QColor colour, QColor expected)
{
    return qAbs(colour.red() - expected.red()) < 40 && qAbs(colour.green() - expected.green()) < 40 &&
           qAbs(colour.blue() - expected.blue()) < 40;
}

} // namespace

class ScreenshotViewerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for each data row, so no size,
    // picture or closed window carries over from one row to the next.
    void init()
    {
        data_ = std::make_unique<InfoTestData>();
        viewer_ = std::make_unique<TForm4>();
    }

    void cleanup()
    {
        // The reverse of init: the viewer goes before the test data its pictures are loaded from.
        viewer_.reset();
        data_.reset();
    }

    void windowLooksAsDesigned()
    {
        QCOMPARE(viewer_->windowTitle(), QStringLiteral("Software Screen Shots"));
        QCOMPARE(viewer_->size(), QSize(645, 474));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(viewer_->minimumSize(), viewer_->maximumSize());
        const Qt::WindowFlags flags = viewer_->windowFlags();
        // The mask strips the hint bits and leaves the window type, which can then be compared
        // exactly; the hints are tested one by one below.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(
            viewer_->Image1->toolTip(),
            QStringLiteral("Click on Image to Close! Click on Image to Close! Click on Image to Close!"));
        QCOMPARE(viewer_->Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!viewer_->Image1->hasScaledContents());
    }

    void clientSizeForOuter_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("client");
        // clang-format off
        QTest::newRow("no window manager") << QSize(646, 504) << QMargins() << QSize(646, 504);
        // Margins are left, top, right, bottom: 653 - 3 - 3 gives 647 and 501 - 22 - 3 gives 476.
        QTest::newRow("title bar and borders") << QSize(653, 501) << QMargins(3, 22, 3, 3) << QSize(647, 476);
        // The subtraction would give -6 by -28 here; the result must stop at 1 by 1, so that a
        // window never gets an empty or negative size.
        QTest::newRow("frame larger than the window") << QSize(10, 10) << QMargins(8, 30, 8, 8) << QSize(1, 1);
        // clang-format on
    }

    void clientSizeForOuter()
    {
        QFETCH(QSize, outer);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        QCOMPARE(kelvaro::ClientSizeForOuter(outer, frame), client);
    }

    // The outer size holds before the window is shown, once it is shown and
    // when the next screenshot sets another one.
    void outerSize_data()
    {
        QTest::addColumn<QSize>("outer");
        // clang-format off
        QTest::newRow("Orvanel") << QSize(646, 504);
        QTest::newRow("Quillory") << QSize(653, 501);
        QTest::newRow("Brindlemoor") << QSize(758, 631);
        // clang-format on
    }

    void outerSize()
    {
        QFETCH(QSize, outer);
        viewer_->SetOuterSize(outer.width(), outer.height());
        QCOMPARE(viewer_->frameGeometry().size(), outer);
        viewer_->show();
        // A window manager may add its frame only once the window is mapped, so the outer size is
        // measured again after the wait.
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        QCOMPARE(viewer_->frameGeometry().size(), outer);
        QCOMPARE(viewer_->Image1->geometry(), viewer_->rect());
        // Resizing a visible window takes another path than sizing it before it is shown; the
        // picture's label has to follow and fill the client area again.
        viewer_->SetOuterSize(500, 400);
        QCOMPARE(viewer_->frameGeometry().size(), QSize(500, 400));
        QCOMPARE(viewer_->Image1->geometry(), viewer_->rect());
    }

    void centredOnTheScreen()
    {
        viewer_->SetOuterSize(646, 504);
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        const QRect area = viewer_->screen()->availableGeometry();
        const QPoint offset = viewer_->frameGeometry().center() - area.center();
        // The two offsets are added, so one pixel off in both directions passes and (2, 1) fails.
        // This leaves room for the rounding of centres to whole pixels.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    // A picture is drawn unscaled from the top-left corner: cut off when it is
    // larger than the window, the window's own colour around it when smaller.
    void pictureAtItsOwnSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("smaller than the window") << QSize(100, 60);
        QTest::newRow("larger than the window") << QSize(900, 700);
    }

    // The picture is red on the left and blue on the right, so the place of the seam shows whether
    // it was scaled. For 900 by 700 the seam belongs at x = 450; shrunk to a window 646 wide it
    // would lie near 323, and the red expected at x = 446 would be blue.
    void pictureAtItsOwnSize()
    {
        QFETCH(QSize, picture);
        data_->WriteJpeg(QStringLiteral("bmps/shot.jpg"), picture, Qt::red, Qt::blue);
        viewer_->SetOuterSize(646, 504);
        viewer_->LoadPicture(data_->Path(QStringLiteral("bmps/shot.jpg")));
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        const QImage shown = viewer_->grab().toImage();
        const int half = picture.width() / 2;
        // The lowest row to probe lies just inside whichever ends first, picture or window: 60 - 2
        // = 58 for the small picture. The probes keep 4 pixels away from the seam, where JPEG
        // blends the colours.
        const int bottom = std::min(picture.height(), shown.height()) - 2;
        QVERIFY(Near(shown.pixelColor(1, 1), Qt::red));
        QVERIFY(Near(shown.pixelColor(half - 4, bottom), Qt::red));
        QVERIFY(Near(shown.pixelColor(half + 4, 1), Qt::blue));
        const QColor plain = viewer_->palette().color(QPalette::Window);
        if (picture.width() < shown.width()) {
            // The surroundings are not part of the JPEG, so their colour must match exactly. For
            // the 100 by 60 picture the probes are at (102, 1) and (1, 62).
            QCOMPARE(shown.pixelColor(picture.width() + 2, 1), plain);
            QCOMPARE(shown.pixelColor(1, picture.height() + 2), plain);
        } else {
            // Blue in the last corner shows that the larger picture runs on to the window's edge
            // and is cut off there.
            QVERIFY(Near(shown.pixelColor(shown.width() - 1, shown.height() - 1), Qt::blue));
        }
    }

    // Where the screen's available area is smaller than the window asked for
    // (200 % on a small screen; the entries info.ScreenshotViewerTest.scale2
    // run this so), the window fills that area and the picture scrolls to its
    // far corner; where the area has room, the window has its own size and
    // nothing scrolls.
    void fitsTheScreen()
    {
        const QSize outer(758, 631);
        data_->WriteJpeg(QStringLiteral("bmps/shot.jpg"), outer, Qt::red, Qt::blue);
        viewer_->SetOuterSize(outer.width(), outer.height());
        viewer_->LoadPicture(data_->Path(QStringLiteral("bmps/shot.jpg")));
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        // Lets pending resize and layout events run, so that the geometry and the scroll bars'
        // ranges are settled before they are read.
        QCoreApplication::processEvents();
        const QRect area = viewer_->screen()->availableGeometry();
        // Each side is limited by itself: an area of 640 by 480 gives 640 by 480, one of 1000 by
        // 600 gives 758 by 600. Either case sets `fitted`, and then both scroll bars must have a
        // range.
        const QSize expected = outer.boundedTo(area.size());
        QCOMPARE(viewer_->frameGeometry().size(), expected);
        QVERIFY(area.contains(viewer_->frameGeometry()));
        const bool fitted = expected != outer;
        QScrollBar* across = viewer_->Image1Scroll->horizontalScrollBar();
        QScrollBar* down = viewer_->Image1Scroll->verticalScrollBar();
        QCOMPARE(across->maximum() > 0, fitted);
        QCOMPARE(down->maximum() > 0, fitted);
        // The keyboard scrolls it too, from the picture, which keeps the focus.
        viewer_->Image1->setFocus();
        // The keys go to the label, not to the scroll area, so they move the bars only if the
        // label passes them on or handles them. With nothing to scroll, both values must stay 0.
        QTest::keyClick(viewer_->Image1, Qt::Key_Right);
        QTest::keyClick(viewer_->Image1, Qt::Key_Down);
        QCOMPARE(across->value() > 0, fitted);
        QCOMPARE(down->value() > 0, fitted);
        QVERIFY(viewer_->Image1->hasFocus());
        across->setValue(0);
        down->setValue(0);
        const QImage start = viewer_->Image1Scroll->viewport()->grab().toImage();
        QVERIFY(Near(start.pixelColor(1, 1), Qt::red));
        // When the window has its full size the maximum is 0 and nothing moves; the same view then
        // has to show the blue far corner too.
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        const QImage end = viewer_->Image1Scroll->viewport()->grab().toImage();
        QVERIFY(Near(end.pixelColor(end.width() - 3, end.height() - 3), Qt::blue));
    }

    void clickOnThePicture_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("closes");
        // clang-format off
        QTest::newRow("top-left corner") << QPoint(0, 0) << Qt::LeftButton << true;
        // This point is beyond the loaded picture but still on the label, which fills the window,
        // so a click there closes it as well.
        QTest::newRow("outside the picture") << QPoint(600, 450) << Qt::LeftButton << true;
        QTest::newRow("on the picture") << QPoint(20, 20) << Qt::LeftButton << true;
        QTest::newRow("right button") << QPoint(20, 20) << Qt::RightButton << false;
        // clang-format on
    }

    void clickOnThePicture()
    {
        QFETCH(QPoint, place);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, closes);
        viewer_->SetOuterSize(646, 504);
        viewer_->LoadPicture(data_->Path(QStringLiteral("bmps/orv1.jpg")));
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        QTest::mouseClick(viewer_->Image1, button, {}, place);
        // Read straight after the click with no waiting, so the window must close while the click
        // is being handled.
        QCOMPARE(viewer_->isVisible(), !closes);
    }

    // Without a mouse: Enter or Space on the picture, or its press action
    // for a screen reader, closes the window as a click does.
    void closeWithoutAMouse_data()
    {
        // No Qt::Key has the value 0, which leaves it free to stand for the press action. Return
        // is the main key and Enter the one on the keypad; Qt reports them as different keys, so
        // each needs its own row.
        QTest::addColumn<int>("key"); // 0: the press action
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("press action") << 0;
    }

    void closeWithoutAMouse()
    {
        QFETCH(int, key);
        viewer_->SetOuterSize(646, 504);
        viewer_->LoadPicture(data_->Path(QStringLiteral("bmps/orv1.jpg")));
        viewer_->NamePicture(QStringLiteral("Orvanel"));
        viewer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer_.get()));
        // Qt keeps and owns the returned interface, so it must not be deleted here.
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(viewer_->Image1);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Screen shot of Orvanel"));
        if (key == 0) {
            QAccessibleActionInterface* action = picture->actionInterface();
            // The pointer is null for a widget that offers no actions; QVERIFY leaves the test
            // then, before the pointer is used.
            QVERIFY(action);
            QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
            action->doAction(QAccessibleActionInterface::pressAction());
        } else {
            viewer_->Image1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(viewer_->Image1, Qt::Key(key));
        }
        // Keeps processing events until the window is hidden or the time runs out, so a close that
        // comes only after the key or action call has returned also passes.
        QTRY_VERIFY(!viewer_->isVisible());
    }

private:
    // Declared before the viewer, so that the data is destroyed after it even without cleanup.
    std::unique_ptr<InfoTestData> data_;
    std::unique_ptr<TForm4> viewer_;
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it; without that its meta-object would be undefined when linking.
QTEST_MAIN(ScreenshotViewerTest)
#include "ScreenshotViewerTest.moc"
