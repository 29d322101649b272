// What screen readers are told of Kelvaro's own controls and of Qt's buttons:
// - a picture (TImage) acts on a click: a button with the press action, which
//   clicks it once the request has been answered (the click may open a modal
//   window, which would otherwise hold the screen reader's request open);
// - a spin edit (TSpinEdit) is a spin button with its value and limits, its
//   text box and its two arrow buttons;
// - a window made of a plain widget is a frame, with its caption as its name;
// - a push button, tool button, check box or radio button without a menu is
//   told as Qt tells it;
// - an announcer (TAnnouncer) is a notification named with its news.
// The actions a screen reader asks of these controls (press, toggle, focus, a
// new value) do nothing while a modal window blocks their window, as a click
// does nothing there. A picture that shows nothing offers no press action.
// Kelvaro's controls install it themselves when they are made, and so does the
// program's start; installing it again does nothing.
#pragma once

namespace kelvaro {

void InstallAccessibleControls();

} // namespace kelvaro
