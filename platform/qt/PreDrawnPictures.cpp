/*
 * Reads a PNG drawn in advance where one fits and renders the SVG only as a fallback. RenderSvg
 * turns points into pixels and asks PreDrawnPicture first; a null image from there sends it on to
 * QSvgRenderer.
 */
#include "platform/qt/PreDrawnPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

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
    // A null image has size 0 x 0 and `pixels` is not empty here, so a missing or unreadable PNG
    // ends here too.
    if (image.size() != pixels)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPixmap RenderSvg(const QString& resource, const QSize& size)
{
    // Drawn with the pixels of the densest screen, so that it stays sharp
    // where one point is more than one pixel; it still takes `size` points.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // With a ratio of 2, 16 x 16 points look for the 32 x 32 picture.
    if (const QImage drawn = PreDrawnPicture(resource, size * ratio); !drawn.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(drawn, Qt::NoOpaqueDetection);
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    // The painter counts in points once the ratio is set, hence `size` and not the pixel size.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace kelvaro
