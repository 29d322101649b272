// The style the windows were designed with, Fusion, for the program's own
// controls where the desktop's style cannot draw them as their layout says
// (a number that does not fit its box, a fixed colour that the style
// replaces by colours of its own). Everywhere else the desktop's style stays.
#pragma once

#include <QPalette>

class QStyle;
class QWidget;

namespace kelvaro {

// The one Fusion style of the program, made at the first call and living
// as long as the application.
QStyle* DesignStyle();

// Whether `style` draws a control of the kind of `control` (a push button, a
// radio button, ...) with the colour of `role` in its palette, found by
// drawing one; the answer is kept for each style, kind and role.
bool DrawsPaletteColour(QStyle* style, const QWidget& control, QPalette::ColorRole role);

// Each button of `window` (push, radio, check) whose layout fixes its text
// or face colours gets the design style when its own style would draw
// colours of its own in their place, which may not be readable together.
void KeepButtonColours(QWidget* window);

} // namespace kelvaro
