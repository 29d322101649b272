#include "FormSupport.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace kelvaro {

void InstallFontSubstitutes()
{
    // Liberation Sans has the metrics of Arial, the closest installed match
    // for the old dialog font as well.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void ApplyPixelSizes(QWidget* root)
{
    const auto apply = [](QWidget* w) {
        const QVariant size = w->property("pixelSize");
        if (!size.isValid())
            return;
        QFont font = w->font();
        font.setPixelSize(size.toInt());
        w->setFont(font);
    };
    apply(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        apply(child);
}

QPixmap RenderSvg(const QString& resource, const QSize& size)
{
    // Drawn with the pixels of the densest screen, so that it stays sharp
    // where one point is more than one pixel; it still takes `size` points.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace kelvaro
