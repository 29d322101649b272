// Whether a picture file holds what its header promises. The image reader
// fills the missing rows of a cut-off bitmap with whatever memory held, so a
// damaged BMP is refused before it reaches the reader.
#pragma once

#include <QString>

namespace kelvaro {

// False for a BMP file whose pixel data (at the offset and of the size its
// headers give) does not lie wholly inside the file; true for any other file.
bool HoldsItsPixels(const QString& fileName);

} // namespace kelvaro
