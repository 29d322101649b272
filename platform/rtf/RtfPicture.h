// A picture (\pict) of a rich-text page: its data, written as hex digits or as
// \bin bytes, and the size it is shown at. PNG and JPEG pictures are shown.
// Metafiles and bitmaps, which Qt cannot draw, and pictures beyond the limits
// of RtfLimits.h are left out, and a placeholder of their size shows where
// they were; a picture whose data is not a picture shows nothing.
#pragma once

#include "platform/rtf/RtfWords.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvaro::rtf {

struct ShownImage {
    QImage image; // null: the picture is left out
    QSizeF size;  // pixels
};

// The name of a picture that has no alternative text.
inline constexpr char kPictureLabel[] = "Picture";

// The picture that shows in place of one left out, `size` pixels large:
// a frame around `label`. Its pixels count in `pagePixels`; once the page's
// pictures have taken them all, every further one is `spare`, a plain frame
// made once and shared.
QImage PlaceholderImage(QSizeF size, const QString& label, long long& pagePixels, QImage& spare);

class PictureReader {
public:
    // A picture group opens at group depth `depth`; `shown` when it is in
    // shown text.
    void Start(std::size_t depth, bool shown);
    // True when the group at `depth` that closes is the picture's own.
    bool EndsAt(std::size_t depth) const { return active_ && depth_ == depth; }

    void Word(std::string_view word, WordParam param);
    void HexText(std::string_view text);
    void Binary(std::string_view data);

    // Ends the picture: its image and shown size when it can be shown and its
    // pixels fit in what the page has left, which `pagePixels` counts; its
    // size alone when it is left out; nothing when it is hidden or its data
    // is no picture.
    std::optional<ShownImage> Finish(long long& pagePixels);

private:
    bool active_ = false;
    std::size_t depth_ = 0;
    bool shown_ = false;
    bool png_ = false;
    bool jpeg_ = false;
    bool undrawable_ = false; // a kind of picture that Qt cannot draw
    bool metafile_ = false;   // whose \picw and \pich are hundredths of a millimetre
    bool tooLarge_ = false;
    int width_ = 0, height_ = 0;         // \picw, \pich
    int goalWidth_ = 0, goalHeight_ = 0; // twips
    int scaleX_ = 100, scaleY_ = 100;    // per cent
    QByteArray data_;
    int pendingNibble_ = -1;
};

} // namespace kelvaro::rtf
