// Helpers the window layouts share.
#pragma once

#include <memory>

class QCoreApplication;
class QIcon;
class QKeyEvent;
class QWidget;
class QString;
class QPixmap;
class QSize;

namespace kelvaro {

// The fonts the layouts ask for by name, mapped to installed look-alikes.
void InstallFontSubstitutes();

// Enter and Return press the push button that has the keyboard focus, as
// Space does, in every window of the application; in a dialog they go to the
// default button only when the focus is on something other than a button.
void InstallButtonKeys(QCoreApplication& app);

// Whether the key is Enter or Return with no modifier (the keypad's own aside):
// the key that presses a button.
bool IsEnterKey(const QKeyEvent& key);

// Layouts give font sizes in pixels through the dynamic property "pixelSize";
// this sets them on the widget and its children.
void ApplyPixelSizes(QWidget* root);

// While it lives, the widgets of a window being laid out get the pixel sizes
// of their fonts as soon as the layout gives them, and each widget is told
// of its font changes once it has its final font: when its size in pixels
// arrives, else at the end. A layout's font otherwise reaches its widgets in
// two steps (the font, then its size in pixels), and every text box lays out
// its text, loading the font, at each of them.
class TLayoutFonts {
public:
    explicit TLayoutFonts(QWidget* window);
    TLayoutFonts(const TLayoutFonts&) = delete;
    TLayoutFonts& operator=(const TLayoutFonts&) = delete;
    ~TLayoutFonts();

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

// Builds a window's generated layout with the pixel sizes of its fonts.
template <typename Layout, typename Window> void SetUpLayout(Layout& layout, Window* window)
{
    const TLayoutFonts fonts(window);
    layout.setupUi(window);
    // The window's own size, and any size the layout gave before its font.
    ApplyPixelSizes(window);
}

// The SVG drawings below read, instead, the picture the build drew in advance
// at the size in pixels asked for ("emblem-32x32.png" beside "emblem.svg"),
// when there is one: it has the same pixels and is much quicker to read.

// An SVG resource drawn at the given size, in points: with the pixel density
// of the screen.
QPixmap RenderSvg(const QString& resource, const QSize& size);

// An icon of SVG resources, drawn as Qt's own SVG icon engine draws them
// (kept in proportion within the size asked for, other states derived by the
// style), but only when a size is first asked for, and without loading that
// engine's plugin. `disabled`, when given, is the picture of the disabled
// state.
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

} // namespace kelvaro
