// The icons of the windows' buttons, each picture made only when a size is
// first asked for: icons of SVG resources, and the platform's standard close
// picture.
#pragma once

class QIcon;
class QString;
class QWidget;

namespace kelvaro {

// An icon of SVG resources, drawn as Qt's own SVG icon engine draws them
// (kept in proportion within the size asked for, other states derived by the
// style), but only when a size is first asked for, and without loading that
// engine's plugin; a size the build drew in advance is read instead
// (PreDrawnPictures.h). `disabled`, when given, is the picture of the
// disabled state.
QIcon SvgIcon(const QString& normal);
QIcon SvgIcon(const QString& normal, const QString& disabled);

// The platform's standard close picture, as the style's standardIcon gives
// it when the desktop's icon theme has "window-close". Otherwise, and when
// the desktop names no theme but the fallback one ("hicolor", which holds
// application icons), it is the style's own set of pictures, read here as
// PNG by name (the style would let the reader guess the format, which loads
// every image plugin on the first call), and each only when a size first
// needs it.
QIcon StandardCloseIcon(const QWidget* widget);

// The resource of the close picture `side` pixels square in Qt's common
// style, which StandardCloseIcon reads for the sides 16, 32 and 128. This
// depends on Qt's internals: the name is no part of Qt's API but where Qt
// Widgets keeps its style's pictures among its own resources. A Qt that
// moves them makes StandardCloseIcon fall back to the style's standardIcon
// (slower, the same pictures), and PicturesTest fails.
QString QtClosePicture(int side);

} // namespace kelvaro
