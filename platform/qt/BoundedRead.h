// The read loop of ReadBoundedFile (BoundedFile.h), shared by the system's
// own reads of each platform (BoundedFile.cpp, BoundedFileWindows.cpp).
#pragma once

#include <QByteArray>

#include <algorithm>
#include <optional>

namespace kelvaro {

// Everything `read` gives until it gives 0, into a buffer made for
// `expected` bytes that grows as the file does; nothing when more than
// `limit` bytes come or `read` fails (gives a negative count). `read(into,
// room)` reads at most `room` bytes to `into`.
template <class Read> std::optional<QByteArray> ReadUpToLimit(qint64 expected, qint64 limit, Read read)
{
    // The file may grow while it is read: never more than the limit is taken.
    QByteArray data;
    data.resize(static_cast<qsizetype>(std::min(expected, limit)) + 1);
    qsizetype total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > limit)
                return std::nullopt;
            data.resize(static_cast<qsizetype>(std::min<qint64>(limit + 1, total * 2 + 4096)));
        }
        const qint64 n = read(data.data() + total, data.size() - total);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        total += static_cast<qsizetype>(n);
    }
    if (total > limit)
        return std::nullopt;
    data.truncate(total);
    return data;
}

} // namespace kelvaro
