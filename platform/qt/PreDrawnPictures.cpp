/*
 * Turns SVG names into pictures, preferring PNG resources drawn beforehand over drawing at run
 * time. RenderSvg converts points to pixels and calls DrawSvg, which asks PreDrawnPicture for the
 * exact size first. Failing that, it draws with Qt Svg or, in a build without it, scales what
 * NearestPreDrawnPicture picks. Sizes are matched through the resource names alone, so the naming
 * pattern in PreDrawnPicture and the one in NearestPreDrawnPicture must stay the same.
 */
#include "platform/qt/PreDrawnPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#if KELVARO_SVG
#include <QSvgRenderer>
#endif

namespace kelvaro {

QImage ReadPng(const QString& resource)
{
    if (!QFile::exists(resource))
        return {};
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage PreDrawnPicture(const QString& svg, const QSize& pixels)
{
    if (!svg.startsWith(QLatin1String(":/")) || !svg.endsWith(QLatin1String(".svg")) || pixels.isEmpty())
        return {};
    const QImage image =
        ReadPng(svg.chopped(4) + QStringLiteral("-%1x%2.png").arg(pixels.width()).arg(pixels.height()));
    // A missing resource gives a null image of size 0 x 0, which fails here too, since `pixels` is
    // not empty.
    if (image.size() != pixels)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage NearestPreDrawnPicture(const QString& svg, const QSize& pixels)
{
    if (const QImage exact = PreDrawnPicture(svg, pixels); !exact.isNull())
        return exact;
    // The null above does not tell a missing size from an unsuitable name or an empty size, so
    // these are tested again before the folder is searched.
    if (!svg.startsWith(QLatin1String(":/")) || !svg.endsWith(QLatin1String(".svg")) || pixels.isEmpty())
        return {};
    const QFileInfo info(svg);
    // Anchored and escaped, so that for emblem.svg the entry emblem-small-32x32.png does not
    // match.
    const QRegularExpression drawn(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.completeBaseName()) + QStringLiteral("-(\\d+)x(\\d+)\\.png")));
    QSize best;
    const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
    for (const QString& entry : QDir(info.path()).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = drawn.match(entry);
        if (!match.hasMatch())
            continue;
        const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
        const bool covers = size.width() >= pixels.width() && size.height() >= pixels.height();
        const bool bestCovers =
            best.isValid() && best.width() >= pixels.width() && best.height() >= pixels.height();
        // A size that covers the request beats one that does not; among covering sizes the
        // smallest area wins, among the others the largest. With 16, 32, 48 and 64 square drawn, a
        // request for 40 x 40 takes 48 and one for 100 x 100 takes 64.
        if (!best.isValid() || (covers && (!bestCovers || area(size) < area(best))) ||
            (!covers && !bestCovers && area(size) > area(best)))
            best = size;
    }
    if (!best.isValid())
        return {};
    const QImage picture = PreDrawnPicture(svg, best);
    // Keeping the proportions can leave the result smaller than asked: 48 x 48 scaled for 40 x 30
    // becomes 30 x 30.
    return picture.isNull() ? picture : picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage DrawSvg(const QString& svg, const QSize& pixels)
{
#if KELVARO_SVG
    if (const QImage drawn = PreDrawnPicture(svg, pixels); !drawn.isNull())
        return drawn;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the SVG is blended over whatever is there.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
#else
    return NearestPreDrawnPicture(svg, pixels);
#endif
}

QPixmap RenderSvg(const QString& resource, const QSize& size)
{
    // Drawn with the pixels of the densest screen, so that it stays sharp
    // where one point is more than one pixel; it still takes `size` points.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 1.5, 24 x 24 points are drawn as 36 x 36 pixels; setting the ratio on the
    // pixmap afterwards brings it back to 24 points.
    QPixmap pixmap = QPixmap::fromImage(DrawSvg(resource, size * ratio), Qt::NoOpaqueDetection);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace kelvaro
