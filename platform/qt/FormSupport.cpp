#include "FormSupport.h"

#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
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
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon StandardCloseIcon(const QWidget* widget)
{
    if (QIcon::hasThemeIcon(QStringLiteral("window-close")))
        return widget->style()->standardIcon(QStyle::SP_DialogCloseButton);
    // Each picture is decoded once for all the windows.
    QIcon icon;
    for (const int size : {16, 32, 128}) {
        const QString name =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-close-%1.png").arg(size);
        QPixmap picture;
        if (!QPixmapCache::find(name, &picture)) {
            QImageReader reader(name, "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
            if (picture.isNull())
                return widget->style()->standardIcon(QStyle::SP_DialogCloseButton);
            QPixmapCache::insert(name, picture);
        }
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace kelvaro
