// The colours of an information page: black text on white, as a word
// processor shows a page and as paper takes it, whatever the desktop's
// palette. Colours the page gives its own text and background stay its own.
#pragma once

#include <QPalette>

namespace kelvaro {

// `base` with the page's colours in the roles a page box and the page's
// layout draw with: its background, its text, and its links.
QPalette PagePalette(QPalette base);

} // namespace kelvaro
