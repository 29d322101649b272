// Characters of a page that no installed font has (Korean or Chinese on a
// desktop without such fonts) show as a box each, on screen and on paper,
// and stay the page's characters in a printed PDF, which can be searched and
// copied: they take a font of the program's own, made for them, with a box
// for each of them under its own character.
//
// Limits: characters of the Basic Multilingual Plane only (a PDF names
// Qt's glyphs by those); others are left as Qt draws them.
#pragma once

#include <QString>

class QTextDocument;

namespace kelvaro {

// Gives each character of `page` that no installed font has the font of
// boxes. Returns the number of characters it gave the font to.
int ShowMissingCharacters(QTextDocument& page);

// The family of the font of boxes; each set of characters gets its own font,
// whose family starts with this.
inline constexpr char kMissingCharactersFamily[] = "Kelvaro Missing Characters";

} // namespace kelvaro
