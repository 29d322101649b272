/*
 * Gathers the data and measurements of one picture group and turns them into an image with a size
 * on the page. Start clears the reader, Word, HexText and Binary then fill it as the group's
 * content arrives, and Finish decodes the data and empties the reader again. Finish and
 * PlaceholderImage both add to a pixel count that the caller passes in, so decoded pictures and
 * drawn frames draw on one allowance. A result whose image is null still has the size that a
 * placeholder needs.
 */
#include "platform/rtf/RtfPicture.h"

#include "platform/rtf/RtfHex.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace kelvaro::rtf {

using namespace rtf_limits;

namespace {

// The shown extent of one side: the goal size in twips if the file gives one,
// else the image's own, times the scale.
double ShownExtent(int goalTwips, int natural, int scale)
{
    // A natural extent of 200 with no goal and a scale of 50 gives 100 pixels. A scale of zero or
    // less is ignored, so it cannot make the picture vanish.
    double pixels = goalTwips > 0 ? TwipsToPixels(goalTwips) : natural;
    if (scale > 0)
        pixels = pixels * std::min(scale, kMaxPictureScale) / 100.0;
    // At least one pixel remains each way, however small the goal or the scale.
    return std::clamp(pixels, 1.0, static_cast<double>(kMaxImageExtent));
}

// The size of a picture that gives none: an inch each way.
constexpr int kUnknownExtent = 96;
// The most pixels a placeholder is drawn with each way; it is stretched to a
// larger size.
constexpr double kPlaceholderResolution = 400;

// Hundredths of a millimetre in pixels.
int MetricPixels(int hundredths)
{
    // An inch is 2540 hundredths of a millimetre, so 2540 gives 96 pixels. Negative sizes become
    // 0, which Finish takes as unknown.
    return static_cast<int>(std::lround(std::clamp(hundredths, 0, kMaxParam / 96) * 96.0 / 2540.0));
}

void DrawPlaceholder(QImage& image, const QString& label, double scale)
{
    image.fill(QColor(245, 245, 245));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    // A one-pixel pen is centred on its line, so the half-pixel inset puts the frame exactly on
    // the outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, image.width() - 1.0, image.height() - 1.0));
    if (label.isEmpty())
        return;
    QFont font = painter.font();
    // Font and margin shrink with the image, so that the label has its normal size again once the
    // image is stretched.
    font.setPixelSize(std::max(4, static_cast<int>(std::lround(12 * scale))));
    painter.setFont(font);
    painter.setPen(QColor(64, 64, 64));
    const int margin = std::max(1, static_cast<int>(std::lround(4 * scale)));
    painter.drawText(image.rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, label);
}

} // namespace

QImage PlaceholderImage(QSizeF size, const QString& label, long long& pagePixels, QImage& spare)
{
    // A size of 800 by 200 gives a scale of 0.5 and an image of 400 by 100. The 1.0 in the maximum
    // prevents a division by zero.
    const double scale = std::min(1.0, kPlaceholderResolution / std::max({size.width(), size.height(), 1.0}));
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(size.height() * scale))));
    const long long count = static_cast<long long>(pixels.width()) * pixels.height();
    // The shared frame has no label and is not counted, so the count stays within the limit
    // however often it is returned.
    if (pagePixels + count > kMaxDocumentImagePixels) {
        if (spare.isNull()) {
            spare = QImage(16, 16, QImage::Format_RGB32);
            DrawPlaceholder(spare, QString(), 1);
        }
        return spare;
    }
    pagePixels += count;
    QImage image(pixels, QImage::Format_RGB32);
    DrawPlaceholder(image, label, scale);
    return image;
}

// Assigning a fresh reader drops the data, sizes and half-read byte of an earlier picture, even
// one that was never finished.
void PictureReader::Start(std::size_t depth, bool shown)
{
    *this = PictureReader();
    active_ = true;
    depth_ = depth;
    shown_ = shown;
}

void PictureReader::Word(std::string_view word, WordParam param)
{
    // Goals and scales are stored as given, since ShownExtent treats values of zero or less as
    // absent. Words that match no branch change nothing.
    if (word == "pngblip")
        png_ = true;
    else if (word == "jpegblip")
        jpeg_ = true;
    else if (word == "wmetafile" || word == "emfblip" || word == "pmmetafile")
        undrawable_ = metafile_ = true;
    else if (word == "macpict" || word == "dibitmap" || word == "wbitmap")
        undrawable_ = true;
    else if (word == "picw")
        width_ = std::max(param.value, 0);
    else if (word == "pich")
        height_ = std::max(param.value, 0);
    else if (word == "picwgoal")
        goalWidth_ = param.value;
    else if (word == "pichgoal")
        goalHeight_ = param.value;
    else if (word == "picscalex")
        scaleX_ = param.value;
    else if (word == "picscaley")
        scaleY_ = param.value;
}

void PictureReader::HexText(std::string_view text)
{
    for (char c : text) {
        const int value = HexDigitValue(c);
        if (value < 0)
            continue;
        // The first digit of a pair waits in a member, so a pair may be split between two calls: a
        // run ending in 4 and one starting with 1 give the byte 0x41.
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
            continue;
        }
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
    // A block that would pass the limit is refused whole, not cut short.
    if (data_.size() + static_cast<qsizetype>(data.size()) > kMaxPictureBytes) {
        tooLarge_ = true;
        return;
    }
    data_.append(data.data(), static_cast<qsizetype>(data.size()));
}

std::optional<ShownImage> PictureReader::Finish(long long& pagePixels)
{
    // The state is moved out first, so that every return below leaves the reader inactive and
    // empty.
    PictureReader picture = std::move(*this);
    *this = PictureReader();
    const bool drawable = picture.png_ || picture.jpeg_;
    // Empty data together with tooLarge_ means that the first binary block was refused. That is
    // still a picture, and it goes on to get a size.
    if (!picture.shown_ || (!drawable && !picture.undrawable_) ||
        (picture.data_.isEmpty() && !picture.tooLarge_))
        return std::nullopt;

    QSize natural = picture.metafile_ ? QSize(MetricPixels(picture.width_), MetricPixels(picture.height_))
                                      : QSize(picture.width_, picture.height_);
    ShownImage shown;
    if (drawable && !picture.tooLarge_) {
        QBuffer buffer(&picture.data_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, picture.png_ ? "png" : "jpeg");
        reader.setDecideFormatFromContent(false);
        // The size is read ahead of the pixels, so that a picture beyond the limits is never
        // decoded.
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return std::nullopt;
        natural = size;
        const long long pixels = static_cast<long long>(size.width()) * size.height();
        // When this fails, the image stays null but its true size is already in natural, which
        // gives the placeholder the right proportions.
        if (pixels <= kMaxImagePixels && pagePixels + pixels <= kMaxDocumentImagePixels) {
            if (!reader.read(&shown.image) || shown.image.isNull())
                return std::nullopt;
            pagePixels += pixels;
            natural = shown.image.size();
        }
    }
    const auto extent = [](int pixels) { return pixels > 0 ? pixels : kUnknownExtent; };
    shown.size = QSizeF(ShownExtent(picture.goalWidth_, extent(natural.width()), picture.scaleX_),
                        ShownExtent(picture.goalHeight_, extent(natural.height()), picture.scaleY_));
    return shown;
}

} // namespace kelvaro::rtf
