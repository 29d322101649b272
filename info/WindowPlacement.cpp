/*
 * Converts a window's outer size, frame included, to its client size and centres windows by the
 * outer size. The frame is the window's own once that is known, else one borrowed from another
 * visible dialog or window, else zero.
 */
#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kelvaro {

namespace {

QMargins KnownFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->isVisible())
        return {};
    return handle->frameMargins();
}

} // namespace

void UseDialogFrame(QWidget* window)
{
    // Replaces all earlier flags; Qt hides a visible window when they change, so call this before
    // showing it.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
}

QMargins FrameMargins(const QWidget* window)
{
    const QMargins own = KnownFrame(window);
    if (!own.isNull())
        return own;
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
    // Outer 646 by 504 with margins of 30 at the top and 1 elsewhere gives 644 by 473; an
    // oversized frame still leaves 1 by 1.
    return {std::max(client.width(), 1), std::max(client.height(), 1)};
}

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(FrameMargins(window));
    // For a top-level window move() places the frame's corner: an outer width of 646 in an area
    // 1920 wide starting at 0 gives x 637.
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

} // namespace kelvaro
