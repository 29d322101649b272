// The fonts of the window layouts: the names they ask for, mapped to
// installed look-alikes, and the sizes in pixels they give through the
// dynamic property "pixelSize", which uic sets but Qt does not read.
#pragma once

#include <memory>

class QWidget;

namespace kelvaro {

// The fonts the layouts ask for by name, mapped to installed look-alikes.
void InstallFontSubstitutes();

// Layouts give font sizes in pixels through the dynamic property "pixelSize";
// this sets them on the widget and its children.
void ApplyPixelSizes(QWidget* root);

// While it lives, the widgets of a window being laid out get the pixel sizes
// of their fonts as soon as the layout gives them, and each widget is told
// of its font changes once it has its final font: when its size in pixels
// arrives, else at the end. A layout's font otherwise reaches its widgets in
// two steps (the font, then its size in pixels), and every text box lays out
// its text, loading the font, at each of them. Holding the changes back
// saves about a millisecond, some 4 %, of the main window's start
// (bench_startup).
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

} // namespace kelvaro
