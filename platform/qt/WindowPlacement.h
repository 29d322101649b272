// Placement of the program's windows: fixed dialog frames with only a close
// box, outer sizes that include the frame, centring on the screen.
#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace kelvaro {

// Gives the window a dialog frame whose title bar has only a close box.
void UseDialogFrame(QWidget* window);

// The widths of the frame the window manager draws around the window. While
// the window has not been shown its own frame is unknown; the frame of another
// visible window of the program stands in for it. Without a window manager
// (or with none of the windows shown) the frame is empty.
QMargins FrameMargins(const QWidget* window);

// The client size that gives the window the outer size (frame included).
QSize ClientSizeForOuter(QSize outer, QMargins frame);

// Gives the window the outer size (frame included). A window not yet framed
// by the window manager is sized with the frame FrameMargins stands in with,
// and sized again for its own frame as soon as the window manager has framed
// it, should that differ (a resizable window's frame is often thicker than
// a fixed dialog's).
void ResizeToOuter(QWidget* window, QSize outer);

// Moves the window so that its frame is centred on its screen. A window that
// is about to be shown for the first time has no frame yet; it is centred with
// the frame of another window of the program (or none), and centred again as
// soon as the window manager has framed it, should its frame differ.
void CentreOnScreen(QWidget* window);

} // namespace kelvaro
