// Whether a picture file holds what its header promises. The image reader
// fills the missing rows of a cut-off bitmap with whatever memory held, so a
// damaged BMP is refused before it reaches the reader.
#pragma once

#include <QByteArray>

namespace kelvaro {

// False for a BMP whose pixel data (at the offset and of the size its headers
// give) does not lie wholly inside `picture`, the file's whole content, or
// whose colour table runs past that offset; true for any other picture.
bool HoldsItsPixels(const QByteArray& picture);

} // namespace kelvaro
