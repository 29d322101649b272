// Helpers the window layouts share.
#pragma once

class QCoreApplication;
class QIcon;
class QWidget;
class QString;
class QPixmap;
class QSize;

namespace kelvaro {

// The fonts the layouts ask for by name, mapped to installed look-alikes.
void InstallFontSubstitutes();

// Enter and Return press the push button that has the keyboard focus, as
// Space does, in every window of the application that has no default button
// (where Enter belongs to the default button).
void InstallButtonKeys(QCoreApplication& app);

// Layouts give font sizes in pixels through the dynamic property "pixelSize";
// this sets them on the widget and its children.
void ApplyPixelSizes(QWidget* root);

// An SVG resource drawn at the given size, in points: with the pixel density
// of the screen.
QPixmap RenderSvg(const QString& resource, const QSize& size);

// The platform's standard close picture, as the style's standardIcon gives
// it. Without an icon theme that has "window-close" it is the style's own
// set of pictures, read here as PNG by name: the style would let the reader
// guess the format, which loads every image plugin on the first call.
QIcon StandardCloseIcon(const QWidget* widget);

} // namespace kelvaro
