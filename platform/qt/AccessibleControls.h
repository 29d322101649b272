// What screen readers are told of the controls Qt has no accessible
// description for:
// - a picture (TImage) acts on a click: a button with the press action, which
//   clicks it once the request has been answered (the click may open a modal
//   window, which would otherwise hold the screen reader's request open);
// - a spin edit (TSpinEdit) is a spin button with its value and limits, its
//   text box and its two arrow buttons;
// - a window made of a plain widget is a frame, with its caption as its name.
// The controls install it themselves when they are made; installing it again
// does nothing.
#pragma once

namespace kelvaro {

void InstallAccessibleControls();

} // namespace kelvaro
