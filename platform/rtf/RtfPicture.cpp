/*
 * Gathers a picture's kind, goal size, scale and bytes while its group is read, then turns them
 * into an image and a shown size. Start clears whatever an earlier picture left. Word, HexText and
 * Binary then add to the same state in the order the file gives them, and Finish takes that state
 * out and decodes it. The caller's pixel count links the pictures of a page, so that they share
 * one limit.
 */
#include "platform/rtf/RtfPicture.h"

#include "platform/rtf/RtfHex.h"

#include <QBuffer>
#include <QImageReader>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

// The shown extent of one side: the goal size in twips if the file gives one,
// else the image's own, times the scale.
double ShownExtent(int goalTwips, int natural, int scale)
{
    double pixels = goalTwips > 0 ? TwipsToPixels(goalTwips) : natural;
    // A scale of zero or less leaves the size as it is. A side of 200 pixels at scale 50 becomes
    // 100.
    if (scale > 0)
        pixels = pixels * std::min(scale, kMaxPictureScale) / 100.0;
    return std::clamp(pixels, 1.0, static_cast<double>(kMaxImageExtent));
}

} // namespace

void PictureReader::Start(std::size_t depth, bool shown)
{
    *this = PictureReader();
    active_ = true;
    depth_ = depth;
    shown_ = shown;
}

void PictureReader::Word(std::string_view word, WordParam param)
{
    if (word == "pngblip")
        png_ = true;
    else if (word == "jpegblip")
        jpeg_ = true;
    else if (word == "picwgoal")
        goalWidth_ = param.value;
    else if (word == "pichgoal")
        goalHeight_ = param.value;
    else if (word == "picscalex")
        scaleX_ = param.value;
    else if (word == "picscaley")
        scaleY_ = param.value;
}

// The first digit of a byte waits in pendingNibble_, also between calls, since a line break in the
// file can split a byte over two texts: "4" and then "1" give 4 * 16 + 1 = 65.
void PictureReader::HexText(std::string_view text)
{
    for (char c : text) {
        const int value = HexDigitValue(c);
        if (value < 0)
            continue;
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
            continue;
        }
        // One byte too many marks the whole picture, and Finish then drops it instead of showing a
        // part.
        if (data_.size() >= kMaxPictureBytes) {
            tooLarge_ = true;
            return;
        }
        data_ += static_cast<char>(pendingNibble_ * 16 + value);
        pendingNibble_ = -1;
    }
}

void PictureReader::Binary(std::string_view data)
{
    if (data_.size() + static_cast<qsizetype>(data.size()) > kMaxPictureBytes) {
        tooLarge_ = true;
        return;
    }
    data_.append(data.data(), static_cast<qsizetype>(data.size()));
}

std::optional<ShownImage> PictureReader::Finish(long long& pagePixels)
{
    // The state moves out before the first return, so the reader is inactive again whichever way
    // Finish ends.
    PictureReader picture = std::move(*this);
    *this = PictureReader();
    if ((!picture.png_ && !picture.jpeg_) || picture.tooLarge_ || picture.data_.isEmpty() || !picture.shown_)
        return std::nullopt;

    QBuffer buffer(&picture.data_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.png_ ? "png" : "jpeg");
    reader.setDecideFormatFromContent(false);
    // The size comes from the image's header, so the limits below apply before memory is spent on
    // decoding.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    // Widened before multiplying, because 70000 by 70000 pixels would overflow an int.
    const long long pixels = static_cast<long long>(size.width()) * size.height();
    if (pixels > kMaxImagePixels || pagePixels + pixels > kMaxDocumentImagePixels)
        return std::nullopt;
    ShownImage shown;
    if (!reader.read(&shown.image) || shown.image.isNull())
        return std::nullopt;
    // Only a picture that was decoded counts against the page.
    pagePixels += pixels;
    shown.size = QSizeF(ShownExtent(picture.goalWidth_, shown.image.width(), picture.scaleX_),
                        ShownExtent(picture.goalHeight_, shown.image.height(), picture.scaleY_));
    return shown;
}

} // namespace kelvaro::rtf
