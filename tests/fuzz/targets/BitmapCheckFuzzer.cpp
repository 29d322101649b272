// libFuzzer entry: a card picture file of any bytes, checked and read as the
// picture control reads it. The check keeps out a bitmap whose pixels do not
// all lie in the file; so a picture the control shows is the same picture
// whatever follows the file's last byte, and a picture the check refuses is
// never shown. Only a bitmap of at most 142 x 192 is shown, and a larger one
// is refused before its pixels are decoded (the runs' allocation limit is
// far below what a picture that large would take).
#include "platform/qt/BitmapCheck.h"
#include "platform/qt/ImageControl.h"
#include "tests/fuzz/targets/FuzzFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

QImage ReadAsControl(const QByteArray& bytes, const char* name)
{
    const std::filesystem::path file = kelvaro::fuzz::Folder() / name;
    kelvaro::fuzz::WriteFile(file, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return kelvaro::TImage::readPicture(QString::fromStdString(file.string()), 1);
}

std::uint32_t Little32(const QByteArray& bytes, int at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A pixel as the picture stores it: its index in an indexed picture (an index
// may lie past the colour table), else its colour.
QRgb Stored(const QImage& image, int x, int y)
{
    const QImage::Format f = image.format();
    const bool indexed =
        f == QImage::Format_Mono || f == QImage::Format_MonoLSB || f == QImage::Format_Indexed8;
    return indexed ? static_cast<QRgb>(image.pixelIndex(x, y)) : image.pixel(x, y);
}

// Whether two pictures show the same. QImage's own comparison looks up the
// colour of an index past the colour table, which a bitmap may hold.
bool SamePicture(const QImage& a, const QImage& b)
{
    if (a.format() != b.format() || a.size() != b.size() || a.colorTable() != b.colorTable())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Stored(a, x, y) != Stored(b, x, y))
                return false;
    return true;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "bitmap check fuzzer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kelvaro::fuzz::MakeFolder("kelvaro-bitmap");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool holds = kelvaro::HoldsItsPixels(bytes);
    if (holds != kelvaro::HoldsItsPixels(bytes))
        Fail("the check gives two answers for one file");
    const QImage shown = ReadAsControl(bytes, "6D.bmp");
    if (!holds) {
        if (!shown.isNull())
            Fail("a picture the check refuses was shown");
        return 0;
    }
    if (shown.isNull())
        return 0;
    if (!bytes.startsWith("BM"))
        Fail("a picture that is no bitmap was shown");
    if (shown.width() > 142 || shown.height() > 192)
        Fail("a picture larger than a card was shown");
    if (!SamePicture(ReadAsControl(bytes, "6D-again.bmp"), shown))
        Fail("one bitmap read twice gives two pictures");
    // The codes of a compressed bitmap run on to their end code or to the end
    // of the file, so what follows the file may add codes; the rows of any
    // other lie wholly in the file. Followed by bytes in two patterns, its
    // picture would differ if it were made of what lies past the file.
    const bool compressed = bytes.size() >= 34 && Little32(bytes, 14) >= 40 && Little32(bytes, 30) != 0 &&
                            Little32(bytes, 30) != 3 && Little32(bytes, 30) != 6;
    if (compressed) {
        // Read once more into a picture filled beforehand with a mark: a pixel
        // where the two differ is one the codes never wrote, and is blank.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        QImageReader reader(&buffer, "bmp");
        QImage marked(shown.size(), shown.format());
        marked.fill(0xa5a5a5a5u);
        if (!reader.read(&marked))
            Fail("a bitmap read once is not read again");
        QImage blankPicture(1, 1, shown.format());
        blankPicture.fill(0);
        const QRgb blank = Stored(blankPicture, 0, 0);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (Stored(shown, x, y) != Stored(marked, x, y) && Stored(shown, x, y) != blank)
                    Fail("a pixel the codes of a compressed bitmap never wrote is not blank");
        return 0;
    }
    for (const char fill : {'\0', '\xa5'}) {
        const QImage longer = ReadAsControl(bytes + QByteArray(4096, fill), "6D-longer.bmp");
        if (!SamePicture(longer, shown))
            Fail("a picture the check lets through reads past the end of its file");
    }
    return 0;
}
