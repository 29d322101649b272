#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kelvaro {

namespace {

constexpr const char* kLastFrame = "kelvaroLastFrame";
// The outer size a window is to be given once its own frame is known.
constexpr const char* kOuterSize = "kelvaroOuterSize";

// Asked before the window manager has framed a window, Qt on X11 measures
// the window against itself: it reports no margin on the left and at the top
// and, on the right and at the bottom, whatever the size it asked for differs
// from the size the X server has yet, negative margins included. A frame
// drawn by a window manager has a top edge, a title bar or at least a border.
bool FramedByWindowManager(QMargins frame)
{
    return frame.top() > 0 && frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

// The frame of a visible window, as far as the window manager has told it;
// the last one known is kept with the window, for its next showing.
QMargins KnownFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->isVisible())
        return {};
    const QMargins frame = handle->frameMargins();
    if (!FramedByWindowManager(frame))
        return {};
    const_cast<QWidget*>(window)->setProperty(kLastFrame, QVariant::fromValue(frame));
    return frame;
}

} // namespace

void UseDialogFrame(QWidget* window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QMargins FrameMargins(const QWidget* window)
{
    const QMargins own = KnownFrame(window);
    if (!own.isNull())
        return own;
    const QVariant last = window->property(kLastFrame);
    if (last.isValid())
        return last.value<QMargins>();
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        const Qt::WindowType type = other->windowType();
        if (other == window || (type != Qt::Dialog && type != Qt::Window))
            continue;
        const QMargins frame = KnownFrame(other);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

QSize ClientSizeForOuter(QSize outer, QMargins frame)
{
    const QSize client = outer.shrunkBy(frame);
    return {std::max(client.width(), 1), std::max(client.height(), 1)};
}

namespace {

void Centre(QWidget* window, QMargins frame)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frame);
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area: a move() would place the frame only where Qt
    // already knows this window's own frame, and take the position for the
    // client area's while it does not (a window not yet shown, centred with
    // the frame of another window).
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

// Watches a window placed before its frame was known. The window manager
// frames a window a moment after it is shown, without telling the window so;
// the watch looks for the frame for a few seconds and, once it is there,
// gives the window the outer size it was asked to have and centres it again,
// as far as either was asked for and the assumed frame was not its own.
class FrameWatch : public QObject {
public:
    // The window's watch, started when it has none.
    static FrameWatch* of(QWidget* window, QMargins assumed)
    {
        if (auto* watch = window->findChild<FrameWatch*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
            return watch;
        return new FrameWatch(window, assumed);
    }

    void centreWhenFramed() { centre_ = true; }

private:
    static constexpr const char* kName = "FrameWatch";

    FrameWatch(QWidget* window, QMargins assumed) : QObject(window), window_(window), assumed_(assumed)
    {
        setObjectName(QLatin1String(kName));
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &FrameWatch::look);
        timer_.start();
    }

    void look()
    {
        const QMargins frame = KnownFrame(window_);
        if (frame.isNull() && ++looks_ < kMostLooks)
            return;
        timer_.stop();
        const QVariant outer = window_->property(kOuterSize);
        window_->setProperty(kOuterSize, QVariant());
        if (!frame.isNull() && frame != assumed_) {
            if (outer.isValid())
                window_->resize(ClientSizeForOuter(outer.toSize(), frame));
            if (centre_)
                Centre(window_, frame);
        }
        deleteLater();
    }

    static constexpr int kMostLooks = 150; // three seconds
    QWidget* window_;
    QMargins assumed_;
    bool centre_ = false;
    QTimer timer_;
    int looks_ = 0;
};

} // namespace

void CentreOnScreen(QWidget* window)
{
    const QMargins frame = FrameMargins(window);
    Centre(window, frame);
    if (KnownFrame(window).isNull())
        FrameWatch::of(window, frame)->centreWhenFramed();
}

void ResizeToOuter(QWidget* window, QSize outer)
{
    const QMargins frame = FrameMargins(window);
    window->resize(ClientSizeForOuter(outer, frame));
    if (KnownFrame(window).isNull()) {
        window->setProperty(kOuterSize, outer);
        FrameWatch::of(window, frame);
    }
}

} // namespace kelvaro
