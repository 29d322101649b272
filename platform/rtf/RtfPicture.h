// A picture (\pict) of a rich-text page: its data, written as hex digits or as
// \bin bytes, and the size it is shown at. PNG and JPEG pictures are shown;
// others, and pictures beyond the limits of RtfLimits.h, are left out.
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
    QImage image;
    QSizeF size; // pixels
};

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
    // pixels fit in what the page has left, which `pagePixels` counts.
    std::optional<ShownImage> Finish(long long& pagePixels);

private:
    bool active_ = false;
    std::size_t depth_ = 0;
    bool shown_ = false;
    bool png_ = false;
    bool jpeg_ = false;
    bool tooLarge_ = false;
    int goalWidth_ = 0, goalHeight_ = 0; // twips
    int scaleX_ = 100, scaleY_ = 100;    // per cent
    QByteArray data_;
    int pendingNibble_ = -1;
};

} // namespace kelvaro::rtf
