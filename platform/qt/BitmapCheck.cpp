#include "platform/qt/BitmapCheck.h"

#include <cstdint>

namespace kelvaro {

namespace {

std::uint32_t Little(const QByteArray& bytes, int at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

bool HoldsItsPixels(const QByteArray& picture)
{
    const QByteArray head = picture.left(54);
    if (!head.startsWith("BM"))
        return true;
    if (head.size() < 26)
        return false;
    const qint64 fileSize = picture.size();
    const std::uint32_t offset = Little(head, 10, 4);
    const std::uint32_t infoSize = Little(head, 14, 4);

    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0, colours = 0, colourBytes = 4;
    qint64 masks = 0;     // the bit-field masks after a header that does not hold them
    if (infoSize == 12) { // the OS/2 header
        width = Little(head, 18, 2);
        height = Little(head, 20, 2);
        bits = Little(head, 24, 2);
        colourBytes = 3;
    } else {
        if (infoSize < 40 || head.size() < 38)
            return false;
        width = static_cast<std::int32_t>(Little(head, 18, 4));
        height = static_cast<std::int32_t>(Little(head, 22, 4));
        bits = Little(head, 28, 2);
        compression = Little(head, 30, 4);
        imageSize = Little(head, 34, 4);
        if (head.size() >= 50)
            colours = Little(head, 46, 4);
        if (infoSize == 40)
            masks = compression == 3 ? 12 : (compression == 6 ? 16 : 0);
    }
    if (colours == 0 && bits <= 8)
        colours = qint64(1) << bits;
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    // The reader takes the pixels from where the colour table ends when that
    // is past the offset: a table that runs into the pixels is damage.
    if (width < 0 || offset < 14 + infoSize + masks + colours * colourBytes || offset > fileSize)
        return false;

    // Uncompressed rows (plain or with bit-field masks) are padded to four
    // bytes; compressed data is as long as the header says.
    const qint64 room = fileSize - offset;
    // Compressed rows only run from the bottom up: a top-down compressed
    // bitmap is damage, and the reader would leave the rows the codes skip
    // holding whatever memory held.
    if (compression != 0 && compression != 3 && compression != 6)
        return !topDown && imageSize <= room;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return height == 0 || rowBytes <= room / height;
}

} // namespace kelvaro
